#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "common/CommandKey.h"
#include "finder/PinyinInitials.h"

namespace catalogue {
class Catalogue;
}
namespace menu {
class MenuTree;
}

// Every command that 窗口_主's menu bar shows, in menu order, with what a typed query is
// compared with: its captions, the item codes its catalogue entry searches or writes and
// the pinyin initials of its captions.
namespace finder {

// How well a command matches a query; lower ranks are listed first.
enum class Rank {
  Caption,        // the command's own caption is the query, or one of its words
  CaptionPrefix,  // its caption begins with the query
  Initials,       // every word is in the initials of its caption
  Code,           // a word is one of (or part of) its item codes
  Other,          // the words are somewhere in its path
};

struct FinderCommand {
  common::CommandKey key;
  std::string caption;   // its own caption, as the menu shows it
  std::string location;  // the captions above it, joined by " › "
  std::string codes;     // its item codes, blank-separated (may be empty)
  // Compared forms: lower-cased Latin letters; levels separated by '\n', so that no word
  // is found across two captions.
  std::string captionKey;
  std::string pathKey;
  std::vector<InitialSet> initials;      // of its own caption
  std::vector<InitialSet> pathInitials;  // of every level, levels separated by an empty set
  std::string codeKey;
};

// A query: its blank-separated words, each once, and the whole text, both lower-cased and
// trimmed. Only the first kMaxQueryCharacters characters count: no caption path is longer,
// and a pasted page must not hold up every keystroke.
struct Query {
  static constexpr std::size_t kMaxQueryCharacters = 100;
  explicit Query(std::string_view text);
  std::string whole;
  std::vector<std::string> words;
  bool empty() const { return words.empty(); }
};

// Lower-cases ASCII letters only.
std::string LowerLatin(std::string_view text);

class CommandIndex {
 public:
  // The commands of `tree` outside hidden branches; codes from the entries of `catalogue`.
  CommandIndex(const menu::MenuTree& tree, const catalogue::Catalogue& catalogue);
  // For the program: 窗口_主's menu and the loaded catalogue, built once.
  static const CommandIndex& Main();

  const std::vector<FinderCommand>& commands() const { return commands_; }
  // The index of a command, or -1 when the menu bar does not show it.
  int Find(const common::CommandKey& key) const;

  // The matching commands, best rank first and menu order within a rank. An empty query
  // matches nothing.
  std::vector<int> Match(const Query& query) const;
  // How a command matches, or false when some word is found nowhere.
  static bool Matches(const FinderCommand& command, const Query& query, Rank& rank);

 private:
  std::vector<FinderCommand> commands_;
};

}  // namespace finder
