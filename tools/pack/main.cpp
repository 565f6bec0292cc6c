// pack <content folder> <bundle folder> [--contact-sheet FILE] [--types FILE]...
// Lints the content and packs it into bundles; exits 1 with "file:line:
// error: ..." lines when a check fails.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/pack/FileIo.h"
#include "tools/pack/Packer.h"
#include "tools/pack/TypeCatalog.h"

namespace {

// Returns 2, which keeps a wrong command line apart from the exit code 1 of a failed pack.
int Usage() {
  std::fprintf(stderr,
               "usage: pack <content folder> <out>/AssetBundles/Linux/ [--contact-sheet FILE] [--types FILE]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  pack::PackOptions options;
  std::vector<std::string> typeFiles, positional;
  for (int i = 1; i < argc; ++i) {
    // Options and folders may come in any order. An option that lacks its value as the last
    // argument fails the i + 1 test, falls through to the "--" branch and ends in the usage text.
    const std::string arg = argv[i];
    if (arg == "--types" && i + 1 < argc) {
      typeFiles.emplace_back(argv[++i]);
    } else if (arg == "--contact-sheet" && i + 1 < argc) {
      options.contactSheet = argv[++i];
    } else if (arg.starts_with("--")) {
      return Usage();
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) return Usage();
  options.content = positional[0];
  options.out = positional[1];

  // Types from the registry come first and each --types file adds to them, so the catalogue must
  // be complete before Pack checks content against it.
  pack::TypeCatalog catalog = pack::TypeCatalog::FromRegistry();
  for (const auto& file : typeFiles) {
    std::string text, error;
    if (!pack::ReadTextFile(file, text) || !catalog.AddJson(text, error)) {
      std::fprintf(stderr, "%s:0: error: type list cannot be read: %s\n", file.c_str(), error.c_str());
      return 1;
    }
  }
  if (catalog.Empty())
    std::fprintf(stderr, "pack: warning: no component types known; type, field and handler checks are skipped\n");

  pack::PackReport report;
  pack::Diagnostics diagnostics;
  const bool ok = pack::Pack(options, catalog, report, diagnostics);
  // Diagnostics are printed before the result is tested, so whatever a successful run reported is
  // shown too. They go to stderr, the summary to stdout.
  std::fputs(diagnostics.Text().c_str(), stderr);
  if (!ok) return 1;
  std::printf("pack: %d made, %d from cache; %zu bundle files written, %zu unchanged\n", report.productsMade,
              report.productsCached, report.written.size(), report.unchanged.size());
  return 0;
}
