#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/levels/Level20.h"

namespace {

// Buying takes the sticks off the seller's pole one at a time, each drawn from
// those left; with none left, buying takes nothing and does not fail.
TEST(Level20SticksTest, EachPurchaseHidesTheStickItTakesAndAnEmptyPoleIsLeftAlone) {
  for (const uint64_t seed : {1u, 2u, 7u, 11u}) {
    engine::World world;
    engine::Node* pole = engine::Node::Create("tanghuluRack");
    auto* level = engine::Node::Create("L20")->AddComponent<game::Level20>();
    const std::vector<engine::Node*> sticks = {engine::Node::Create("stick0", pole),
                                               engine::Node::Create("stick1", pole)};
    for (engine::Node* stick : sticks) level->tanghulu.emplace_back(stick);
    engine::Random::Instance().Seed(seed);

    level->SetL22Money();
    ASSERT_EQ(level->tanghulu.size(), 1u) << "seed " << seed;
    engine::Node* left = level->tanghulu[0].Get();
    for (engine::Node* stick : sticks)
      EXPECT_EQ(stick->ActiveSelf(), stick == left) << "seed " << seed << ": only the stick still offered shows";

    level->SetL22Money();
    EXPECT_TRUE(level->tanghulu.empty());
    EXPECT_FALSE(left->ActiveSelf());

    level->SetL22Money();
    EXPECT_TRUE(level->tanghulu.empty());
  }
}

}  // namespace
