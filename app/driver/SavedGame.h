#pragma once
// Reads the save file the way the game does, without touching it: for the
// monkey's check that it decodes and for the recorder's starting save.
#include <map>
#include <optional>
#include <string>

namespace app {

// The saved dictionary of the data folder's GameGlobal; empty when there is
// none; nullopt, with the reason, when it cannot be read or decoded.
std::optional<std::map<std::string, std::string>> ReadSavedGame(const std::string& dataFolder,
                                                                std::string* whyNot = nullptr);

}  // namespace app
