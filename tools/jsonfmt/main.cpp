// jsonfmt FILE...          rewrites each file in the house style
// jsonfmt --check FILE...  lists the files that are not in it; exit 1 if any
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/jsonfmt/JsonFormat.h"

namespace {

// Binary mode keeps line endings as they are for the later comparison. An empty file still counts
// as read: copying nothing sets the fail bit on `buffer`, while only `in` is tested.
bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// The text goes to a sibling file that is renamed over `path`, so a failed write leaves the old
// contents in place. The inner block closes the stream before the rename.
bool WriteText(const std::string& path, const std::string& text) {
  const std::string temp = path + ".jsonfmt-tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

// First differing line, so the check says where a file leaves the style.
int FirstDifferentLine(const std::string& a, const std::string& b) {
  int line = 1;
  for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i)
    if (a[i] == '\n') ++line;
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> files(argv + 1, argv + argc);
  // The flag is recognised only as the first argument; further on it is taken for a file name.
  const bool check = !files.empty() && files.front() == "--check";
  if (check) files.erase(files.begin());
  if (files.empty()) {
    std::fputs("usage: jsonfmt [--check] FILE...\n", stderr);
    return 2;
  }
  int bad = 0;
  for (const std::string& file : files) {
    std::string text, formatted, error;
    if (!ReadText(file, text)) {
      std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
      ++bad;
    } else if (!jsonfmt::FormatJson(text, formatted, error)) {
      std::fprintf(stderr, "%s: not JSON: %s\n", file.c_str(), error.c_str());
      ++bad;
    } else if (formatted != text) {
      // Without the flag a rewritten file is no failure, so it does not raise the exit code.
      if (check) {
        std::printf("%s:%d: not in the house style\n", file.c_str(), FirstDifferentLine(text, formatted));
        ++bad;
      } else if (!WriteText(file, formatted)) {
        std::fprintf(stderr, "%s: cannot be written\n", file.c_str());
        ++bad;
      }
    }
  }
  if (bad)
    std::printf("jsonfmt: %d of %zu files are not in the house style or cannot be formatted\n", bad, files.size());
  return bad ? 1 : 0;
}
