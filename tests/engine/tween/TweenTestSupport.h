#pragma once
// A world, a clean tween manager, and tiny graphics that record what tweens write.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace tweentest {

constexpr float kFrame = 1.0f / 60.0f;

struct TestGraphic : engine::Component, engine::ColorTarget, engine::FillTarget, engine::TextTarget {
  engine::Color color{0.2f, 0.4f, 0.6f, 1};
  float fill = 0;
  std::string text;
  int textWrites = 0;
  engine::Color GetColor() const override { return color; }
  void SetColor(const engine::Color& c) override { color = c; }
  float GetFillAmount() const override { return fill; }
  void SetFillAmount(float f) override { fill = f; }
  const std::string& GetText() const override { return text; }
  void SetText(std::string t) override {
    text = std::move(t);
    ++textWrites;
  }
};

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Random::Instance().Seed(7);
    Manager().SetDefaultEase(engine::Ease::OutQuad);
  }
  void TearDown() override {
    Manager().KillAll();
    engine::Log::SetQuiet(false);
  }
  static engine::TweenManager& Manager() { return engine::TweenManager::Instance(); }
  // One frame of the tween step; the first one after creating a tween is its start step.
  static void Frames(int count, float delta = kFrame, float unscaledDelta = -1) {
    for (int i = 0; i < count; ++i) Manager().Step(delta, unscaledDelta < 0 ? delta : unscaledDelta);
  }
  engine::Node* NewNode(const char* name = "node") { return engine::Node::Create(name); }

  engine::World m_world;
};

}  // namespace tweentest
