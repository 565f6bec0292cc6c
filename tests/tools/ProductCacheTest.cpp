// The product cache keys each kind of product on its maker's version alone: a
// new synthesiser remakes the sounds and keeps every rasterised sprite.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/pack/ProductCache.h"

namespace {
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;
using Versions = std::map<std::string, std::string, std::less<>>;

// Stands in for a real maker and counts how often the cache calls it. Its product is the input
// plus one byte, the length of the kind's name, so {1, 2, 3} as "sprite" gives {1, 2, 3, 6}. A
// request answered from the cache leaves made unchanged.
struct CountingMaker {
  int made = 0;
  Bytes Get(pack::ProductCache& cache, std::string_view kind, const Bytes& input) {
    Bytes product;
    std::string error;
    const auto make = [&](Bytes& out, std::string&) {
      ++made;
      out = input;
      out.push_back(uint8_t(kind.size()));
      return true;
    };
    EXPECT_TRUE(cache.Get(cache.Key(kind, input, "source.svg"), product, error, make)) << error;
    return product;
  }
};

// The two blocks share nothing but the folder: the first cache is gone before the second opens, so
// a hit must come from what was left there.
TEST(ProductCache, ANewMakerVersionRemakesOnlyItsOwnProducts) {
  const fs::path folder = fs::temp_directory_path() / ("closecall-product-cache-" + std::to_string(::getpid()));
  // Leftovers under the same process id would turn the first block's two makes into hits.
  fs::remove_all(folder);
  const Bytes svg = {1, 2, 3}, recipe = {4, 5};
  {
    pack::ProductCache cache(folder, Versions{{"sprite", "raster-1"}, {"sound", "synth-1"}});
    CountingMaker run;
    run.Get(cache, "sprite", svg);
    run.Get(cache, "sound", recipe);
    EXPECT_EQ(run.made, 2);
  }
  {
    pack::ProductCache cache(folder, Versions{{"sprite", "raster-1"}, {"sound", "synth-2"}});
    CountingMaker run;
    EXPECT_EQ(run.Get(cache, "sprite", svg), (Bytes{1, 2, 3, 6})) << "the cached sprite";
    EXPECT_EQ(run.made, 0);
    run.Get(cache, "sound", recipe);
    EXPECT_EQ(run.made, 1) << "the sound of the old synthesiser is not reused";
    EXPECT_EQ(cache.Hits(), 1);
    EXPECT_EQ(cache.Misses(), 1);
  }
  fs::remove_all(folder);
}

TEST(ProductCache, EveryKindOfProductHasAMakerVersion) {
  const auto versions = pack::MakerVersions();
  for (const char* kind : {"sprite", "pose", "sound", "font"}) {
    // Must stop the test on a missing kind, since at() below would throw.
    ASSERT_TRUE(versions.contains(kind)) << kind;
    EXPECT_EQ(versions.at(kind).size(), 64u) << kind << ": a digest of the maker's code";
  }
  // Equal versions would mean that a change to one maker also discards the other's products.
  EXPECT_NE(versions.at("sprite"), versions.at("sound"));
}

}  // namespace
