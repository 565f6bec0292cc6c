#pragma once
// Folders of the desktop and headless platforms.
#include <filesystem>
#include <string>

namespace engine {

// The user's pictures folder: XDG_PICTURES_DIR from the XDG user-dirs file
// ($XDG_CONFIG_HOME or ~/.config), else ~/Pictures.
std::filesystem::path UserPicturesFolder();

// A fresh, empty folder under the system temp folder; empty on failure.
std::filesystem::path MakeTempFolder(const std::string& prefix);

// The read-only content folder: the first of the executable's folder and
// <exe>/../share/<app name in lower case> that holds the bundles, else the
// executable's folder.
std::filesystem::path FindContentFolder(const std::filesystem::path& executableFolder, const std::string& appName);

// ASCII lower case ("CloseCall" -> "closecall").
std::string LowerCase(std::string text);

}  // namespace engine
