/*
 * Turns maps text into a list of mappings and answers address queries against that list. Line
 * parsing works on a string_view that each helper shortens from the front, so the helpers must run
 * in the order of the fields. ParseMaps keeps its list ascending and free of overlaps, and
 * DescribeAddress depends on that for its binary search. Nothing is kept between calls.
 */
#include "engine/ProcMaps.h"

#include <algorithm>

#include "engine/MemoryConstants.h"

namespace engine {

namespace {

// Consumes the leading hex digits and leaves the first other character in front. A 17th digit
// fails even after leading zeros, and the text is then left unshortened.
bool ParseHex(std::string_view& text, TargetAddress& value) {
  std::size_t i = 0;
  value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    if (i >= 16) return false;  // more digits than an address holds
    value = value * 16 + static_cast<TargetAddress>(digit);
  }
  text.remove_prefix(i);
  return i > 0;
}

bool Expect(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Skips one blank-delimited field and the blanks after it; false when the field is missing.
bool SkipField(std::string_view& text) {
  // A blank in front means the field is missing; no blank at all means the field runs to the end
  // of the line.
  const std::size_t end = text.find(' ');
  if (end == 0 || text.empty()) return false;
  text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return true;
}

bool IsPrivateMemoryName(const std::string& path) {
  return path.empty() || path == "[heap]" || path.rfind("[stack", 0) == 0 || path.rfind("[anon:", 0) == 0;
}

std::uint32_t ProtectOf(const MapsEntry& e) {
  // Writes to a private file mapping land in the process's own copy, so rw-p on a library gives
  // WriteCopy, while on [heap] it gives ReadWrite.
  const bool copyOnWrite = e.write && !e.shared && !IsPrivateMemoryName(e.path);
  if (e.execute) {
    if (e.write) return copyOnWrite ? Protect::ExecuteWriteCopy : Protect::ExecuteReadWrite;
    return e.read ? Protect::ExecuteRead : Protect::Execute;
  }
  if (e.write) return copyOnWrite ? Protect::WriteCopy : Protect::ReadWrite;
  return e.read ? Protect::ReadOnly : Protect::None;
}

std::uint32_t TypeOf(const MapsEntry& e) {
  if (e.shared) return RegionType::Mapped;
  // Bracketed names outside that list, such as [vdso], count as Image.
  return IsPrivateMemoryName(e.path) ? RegionType::Private : RegionType::Image;
}

}  // namespace

bool ParseMapsLine(std::string_view line, MapsEntry& entry) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  // The length check makes the four permission characters below safe to index.
  if (!ParseHex(line, entry.start) || !Expect(line, '-') || !ParseHex(line, entry.end) ||
      !Expect(line, ' ') || entry.end <= entry.start || line.size() < 4)
    return false;
  const std::string_view perms = line.substr(0, 4);
  entry.read = perms[0] == 'r';
  entry.write = perms[1] == 'w';
  entry.execute = perms[2] == 'x';
  entry.shared = perms[3] == 's';
  line.remove_prefix(4);
  if (!Expect(line, ' ')) return false;
  // offset, device, inode; the rest of the line, blanks included, is the path.
  for (int field = 0; field < 3; ++field)
    if (!SkipField(line)) return false;
  // Empty when the line ends after the inode, since SkipField has then consumed everything.
  entry.path.assign(line);
  return true;
}

std::vector<MapsEntry> ParseMaps(std::string_view text) {
  std::vector<MapsEntry> maps;
  while (!text.empty()) {
    const std::size_t eol = text.find('\n');
    const std::string_view line = text.substr(0, eol);
    text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    MapsEntry entry;
    // A mapping may start exactly where the last one ended, but not before.
    if (ParseMapsLine(line, entry) && (maps.empty() || entry.start >= maps.back().end))
      maps.push_back(std::move(entry));
  }
  return maps;
}

bool DescribeAddress(const std::vector<MapsEntry>& maps, TargetAddress address, RegionRecord& region) {
  // First mapping that ends above the address: it holds the address or lies above it.
  auto it = std::upper_bound(maps.begin(), maps.end(), address,
                             [](TargetAddress a, const MapsEntry& e) { return a < e.end; });
  if (it == maps.end()) return false;
  region = RegionRecord{};
  region.BaseAddress = address;
  if (it->start > address) {
    // With mappings 1000-3000 and 5000-6000 (hex), address 3000 gives a free region of size 2000,
    // as ends are exclusive.
    region.RegionSize = it->start - address;
    region.State = RegionState::Free;
    region.Protect = Protect::NoAccess;
    return true;
  }
  region.AllocationBase = it->start;
  // Counted from the queried address, not the mapping's start: 2000 in 1000-3000 gives 1000.
  region.RegionSize = it->end - address;
  region.Protect = ProtectOf(*it);
  region.AllocationProtect = region.Protect;
  region.State = region.Protect == Protect::None ? RegionState::Reserve : RegionState::Commit;
  region.Type = TypeOf(*it);
  return true;
}

}  // namespace engine
