// Prints the loaded catalogue as tab-separated UTF-8, one row per entry in menu order
// (--header puts the column names first), and reports on stderr every menu command
// without its one entry.
#include <cstdio>
#include <cstring>
#include <string>

#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueExport.h"
#include "menu/MenuTree.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

void Report(const char* what, const std::vector<common::CommandKey>& keys) {
  for (const common::CommandKey& key : keys) {
    std::fprintf(stderr, "%s: %s #%d\n", what, key.path.c_str(), key.occurrence);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bool withHeader = argc > 1 && std::strcmp(argv[1], "--header") == 0;
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);  // rows end in "\n" on every platform
#endif
  const catalogue::Catalogue& catalogue = catalogue::Catalogue::Loaded();
  const std::string table = catalogue::ExportTable(catalogue, withHeader);
  std::fwrite(table.data(), 1, table.size(), stdout);

  const std::vector<menu::MenuCommand> commands = menu::MainMenuCommands();
  const catalogue::MenuMismatch mismatch = catalogue::CompareWithMenu(catalogue, commands);
  Report("menu command without entry", mismatch.commandsWithoutEntry);
  Report("entry without menu command", mismatch.entriesWithoutCommand);
  Report("entry given twice", mismatch.duplicateEntries);
  std::fprintf(stderr, "%u entries\n", static_cast<unsigned>(catalogue.Entries().size()));
  return mismatch.empty() ? 0 : 1;
}
