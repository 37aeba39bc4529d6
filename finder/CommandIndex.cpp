#include "finder/CommandIndex.h"

#include <algorithm>
#include <map>

#include "catalogue/Catalogue.h"
#include "finder/PinyinInitials.h"
#include "menu/MenuTree.h"

namespace finder {
namespace {

constexpr std::string_view kLocationSeparator = " › ";
constexpr std::string_view kFullWidthBlank = "\xE3\x80\x80";

// `i` must be inside the text. Near the end substr returns fewer than three bytes, which simply
// compare unequal to the full-width blank.
bool IsBlankAt(std::string_view text, std::size_t i) {
  const char c = text[i];
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || text.substr(i, kFullWidthBlank.size()) == kFullWidthBlank;
}

// Valid only where IsBlankAt is true: the byte 0xE3 also begins other characters, which this would
// take for a blank.
std::size_t BlankLength(std::string_view text, std::size_t i) {
  return text[i] == '\xE3' ? kFullWidthBlank.size() : 1;
}

// An item code as the catalogue writes it: lower-case letters, digits and '_', with at
// least one letter (numbers and hex byte texts are no codes).
bool IsItemCode(std::string_view text) {
  if (text.empty()) return false;
  bool letter = false;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') letter = true;
    else if (!((c >= '0' && c <= '9') || c == '_')) return false;
  }
  return letter;
}

std::string Trimmed(std::string_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsBlankAt(text, begin)) begin += BlankLength(text, begin);
  // Going backwards, the last three bytes are compared as a unit. This cannot hit the middle of
  // another character, since 0xE3 is a lead byte in UTF-8. The length test keeps `end` from
  // passing `begin`.
  while (end > begin) {
    if (text[end - 1] == ' ' || text[end - 1] == '\t') --end;
    else if (end - begin >= kFullWidthBlank.size() && text.substr(end - kFullWidthBlank.size(), kFullWidthBlank.size()) == kFullWidthBlank)
      end -= kFullWidthBlank.size();
    else break;
  }
  return std::string(text.substr(begin, end - begin));
}

bool Contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

}  // namespace

std::string LowerLatin(std::string_view text) {
  std::string out(text);
  // Works bytewise on UTF-8, because the bytes of a multi-byte character are all 0x80 or above and
  // never fall within A to Z. The length stays the same.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

namespace {

// The text up to its `count`-th character (UTF-8), never cutting one in two.
std::string_view FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < text.size(); ++end) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) continue;  // inside a character
    // Stops at the lead byte of the first character too many, so the continuation bytes before it
    // are kept. With a count of 2, "aéb" stops at b with `end` at 3 and gives "aé".
    if (seen++ == count) break;
  }
  return text.substr(0, end);
}

}  // namespace

Query::Query(std::string_view text) {
  // Cut first, so that the lower-casing and word splitting below handle a bounded text whatever
  // was pasted.
  const std::string lower = LowerLatin(FirstCharacters(text, kMaxQueryCharacters));
  whole = Trimmed(lower);
  std::string_view rest = lower;
  std::size_t i = 0, start = 0;
  // Runs one step past the last byte so that a word ending with the text is also stored.
  // Neighbouring blanks give empty words, which are dropped: "HP  MP hp" yields the words "hp" and
  // "mp", while `whole` stays "hp  mp hp".
  while (i <= rest.size()) {
    if (i == rest.size() || IsBlankAt(rest, i)) {
      const std::string_view word = rest.substr(start, i - start);
      if (!word.empty() && std::find(words.begin(), words.end(), word) == words.end()) words.emplace_back(word);
      if (i == rest.size()) break;
      i += BlankLength(rest, i);
      start = i;
    } else {
      ++i;
    }
  }
}

CommandIndex::CommandIndex(const menu::MenuTree& tree, const catalogue::Catalogue& catalogue) {
  const auto& nodes = tree.nodes();
  // Counted in a pass of its own, because the first of several equal paths must already know that
  // others follow.
  std::map<std::string, int> commandsPerPath;
  for (const menu::MenuNode& node : nodes)
    if (node.kind == menu::MenuItemKind::Command && !node.hiddenInTree) ++commandsPerPath[node.path];

  for (std::size_t n = 0; n < nodes.size(); ++n) {
    const menu::MenuNode& node = nodes[n];
    if (node.kind != menu::MenuItemKind::Command || node.hiddenInTree) continue;
    FinderCommand command;
    command.key = common::CommandKey{node.path, node.occurrence};
    command.caption = node.caption;
    // A caption that stands twice in one menu is told apart by the command before it.
    if (commandsPerPath[node.path] > 1 && node.parent >= 0) {
      const auto& siblings = nodes[node.parent].children;
      auto at = std::find(siblings.begin(), siblings.end(), static_cast<int>(n));
      // Walks back over siblings that are neither commands nor menus. Two entries "Off" that
      // follow "A" and "B" become "Off（A）" and "Off（B）"; one with no such sibling before it keeps
      // its plain caption.
      for (auto it = at; it != siblings.begin();) {
        const menu::MenuNode& before = nodes[*--it];
        if (before.kind == menu::MenuItemKind::Command || before.kind == menu::MenuItemKind::Menu) {
          command.caption += "（" + before.caption + "）";
          break;
        }
      }
    }
    std::vector<std::string> levels;
    // Climbs from the command to the root, where the parent is negative, and inserts at the front
    // so that the outermost menu comes first.
    for (int p = static_cast<int>(n); p >= 0; p = nodes[p].parent) levels.insert(levels.begin(), nodes[p].caption);
    // For the levels A, B and C, `location` becomes "A › B" without the command itself, and
    // `pathKey` becomes "a\nb\nc".
    for (std::size_t i = 0; i < levels.size(); ++i) {
      if (i + 1 < levels.size()) {
        if (!command.location.empty()) command.location += kLocationSeparator;
        command.location += levels[i];
      }
      if (i > 0) {
        command.pathKey += '\n';
        // Keeps a run of initials from matching across two levels, as the '\n' does for the text.
        command.pathInitials.push_back(0);
      }
      command.pathKey += LowerLatin(levels[i]);
      const std::vector<InitialSet> initials = InitialsOf(levels[i]);
      command.pathInitials.insert(command.pathInitials.end(), initials.begin(), initials.end());
    }
    // Made from the node's caption and not from `command.caption`, so the addition in brackets
    // does not prevent an exact caption match.
    command.captionKey = LowerLatin(Trimmed(node.caption));
    command.initials = InitialsOf(node.caption);

    // A command without a catalogue entry stays in the index with empty codes and can still be
    // found by caption, path or initials.
    if (const catalogue::PatchEntry* entry = catalogue.Find(command.key)) {
      std::vector<std::string> codes;
      for (const catalogue::PatchStep& step : entry->steps) {
        if (step.kind != catalogue::PatchKind::RecordedText && step.kind != catalogue::PatchKind::PlainText) continue;
        for (const std::string* text : {&step.search, &step.replace})
          if (IsItemCode(*text) && std::find(codes.begin(), codes.end(), *text) == codes.end()) codes.push_back(*text);
      }
      for (const std::string& code : codes) {
        if (!command.codes.empty()) command.codes += ' ';
        command.codes += code;
        if (!command.codeKey.empty()) command.codeKey += '\n';
        // Stored without LowerLatin, since IsItemCode lets no capitals through. Query words hold
        // no '\n', so none can match across two codes.
        command.codeKey += code;
      }
    }
    commands_.push_back(std::move(command));
  }
}

const CommandIndex& CommandIndex::Main() {
  // Built on the first call and kept until the program ends. The records are copies, so later
  // changes to the tree or the catalogue would not appear here.
  static const CommandIndex index(menu::MainMenuTree(), catalogue::Catalogue::Loaded());
  return index;
}

int CommandIndex::Find(const common::CommandKey& key) const {
  for (std::size_t i = 0; i < commands_.size(); ++i)
    if (commands_[i].key == key) return static_cast<int>(i);
  return -1;
}

bool CommandIndex::Matches(const FinderCommand& command, const Query& query, Rank& rank) {
  if (query.empty()) return false;
  bool allInInitials = true;
  bool someInCodes = false;
  // "游戏速度 5倍": the menu above and the item itself; 5倍 must come before 0.5倍 and 1.5倍,
  // which only hold it.
  bool wordIsCaption = false;
  for (const std::string& word : query.words) {
    wordIsCaption = wordIsCaption || command.captionKey == word;
    const bool inInitials = ContainsInitials(command.initials, word);
    const bool inCodes = Contains(command.codeKey, word);
    if (!inInitials && !inCodes && !Contains(command.pathKey, word) && !ContainsInitials(command.pathInitials, word))
      return false;
    allInInitials = allInInitials && inInitials;
    someInCodes = someInCodes || inCodes;
  }
  if (command.captionKey == query.whole || wordIsCaption) rank = Rank::Caption;
  else if (command.captionKey.starts_with(query.whole)) rank = Rank::CaptionPrefix;
  else if (allInInitials) rank = Rank::Initials;
  else if (someInCodes) rank = Rank::Code;
  else rank = Rank::Other;
  return true;
}

std::vector<int> CommandIndex::Match(const Query& query) const {
  // One list per Rank value, indexed by the enum, so a new rank needs a larger array. Filling the
  // lists in index order keeps menu order within each rank.
  std::vector<int> byRank[5];
  Rank rank{};
  for (std::size_t i = 0; i < commands_.size(); ++i)
    if (Matches(commands_[i], query, rank)) byRank[static_cast<int>(rank)].push_back(static_cast<int>(i));
  std::vector<int> out;
  for (const auto& list : byRank) out.insert(out.end(), list.begin(), list.end());
  return out;
}

}  // namespace finder
