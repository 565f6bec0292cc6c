/*
 * Finds folders from environment variables and the file system, with a fallback for settings that
 * are absent or unusable.
 */
#include "engine/platform/Folders.h"

#include <cstdlib>
#include <fstream>
#include <vector>

namespace engine {
namespace fs = std::filesystem;
namespace {

fs::path Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? fs::path(home) : fs::temp_directory_path();
}

// Reads XDG_PICTURES_DIR="$HOME/Pictures" from user-dirs.dirs.
fs::path PicturesFromUserDirs(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  const std::string key = "XDG_PICTURES_DIR=";
  while (std::getline(in, line)) {
    // The key must start the line, which also skips lines commented out with #.
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // Dropping the 5 characters of $HOME leaves "/Pictures"; relative_path removes the slash,
    // since joining an absolute path would discard the home folder.
    if (value.rfind("$HOME", 0) == 0) return Home() / fs::path(value.substr(5)).relative_path();
    // Other relative values are skipped and the search goes on.
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

}  // namespace

fs::path UserPicturesFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const fs::path configFolder = config && *config ? fs::path(config) : Home() / ".config";
  fs::path pictures = PicturesFromUserDirs(configFolder / "user-dirs.dirs");
  return pictures.empty() ? Home() / "Pictures" : pictures;
}

fs::path MakeTempFolder(const std::string& prefix) {
  std::string pattern = (fs::temp_directory_path() / (prefix + "XXXXXX")).string();
  // mkdtemp writes the generated name over the six X characters, so it needs a writable,
  // null-terminated buffer.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) return {};
  return fs::path(buffer.data());
}

fs::path FindContentFolder(const fs::path& executableFolder, const std::string& appName) {
  for (const fs::path& candidate : {executableFolder, executableFolder / ".." / "share" / LowerCase(appName)}) {
    std::error_code error;
    // The error code keeps a failed lookup from throwing. Resolving the path removes the ".." of
    // the second candidate.
    if (fs::is_directory(candidate / "AssetBundles", error)) return fs::weakly_canonical(candidate, error);
  }
  return executableFolder;
}

std::string LowerCase(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return text;
}

}  // namespace engine
