// textfit CONTENT_DIR: exits 1 and names every text that does not fit its label.
#include <iostream>

#include "engine/core/World.h"
#include "tools/textfit/TextFit.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: textfit CONTENT_DIR\n";
    return 2;
  }
  engine::World world;
  pack::Diagnostics diagnostics;
  textfit::CheckTextFit(argv[1], diagnostics);
  if (diagnostics.Empty()) return 0;
  std::cerr << diagnostics.Text();
  return 1;
}
