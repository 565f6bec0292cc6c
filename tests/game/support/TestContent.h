#pragma once
// What a test game is packed from: tables, clips, templates and pictures,
// written into small bundles by the fixture.
#include <string>
#include <utility>
#include <vector>

namespace gametest {

using Files = std::vector<std::pair<std::string, std::string>>;  // entry name, bytes
using Rows = std::vector<std::vector<std::string>>;

// The text of a data table in the game's format.
std::string TableText(const Rows& rows);
// A silent WAV of the given length, as the packer writes them.
std::string SilentWav(double seconds);
// The bytes of the game's own template of that name (content/shared/templates/<name>.json).
std::string ShippedTemplate(const std::string& name);

// The content every fixture starts from: a language table with the fixed ids
// in eight columns ("<id>-<language>"), an item table, and the clips bgm_main,
// bgm_guiyi and effect_uiclick (effect_fart is deliberately missing).
struct TestContent {
  Rows language;
  Rows items;
  Files sounds;
  Files prefabs;
  Files textures;
  static TestContent Default();

  // A language row whose seven texts are "<id>-<language>".
  void AddText(const std::string& id);
  // The same text in all seven languages, in the id's row (appended when missing).
  void SetText(const std::string& id, const std::string& text);
  // A silent clip "audio/<name>.wav".
  void AddSound(const std::string& name, double seconds);
  // A template "templates/<name>.json": the given JSON, or the game's own.
  void AddTemplate(const std::string& name, std::string json);
  void AddShippedTemplate(const std::string& name) { AddTemplate(name, ShippedTemplate(name)); }
};

}  // namespace gametest
