#include "engine/testing/PlantedChild.h"

#include <cstdio>
#include <sstream>

namespace engine {
namespace {

std::vector<std::string> HexArguments(const std::vector<ByteString>& patterns) {
  std::vector<std::string> args;
  for (const ByteString& p : patterns) args.push_back(Hex(p));
  return args;
}

}  // namespace

std::string Hex(const ByteString& bytes) {
  std::string out;
  char two[3];
  for (std::uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%02x", b);
    out += two;
  }
  return out;
}

PlantedChild::PlantedChild(const std::string& program, const std::vector<ByteString>& patterns)
    : process_(program, HexArguments(patterns)) {
  if (!process_.Started()) return;
  std::istringstream line(process_.ReadLine());
  std::string name;
  line >> name >> block_ >> blockSize_;
}

std::string PlantedChild::PeekHex(TargetAddress address, std::size_t count) {
  process_.WriteLine("peek " + std::to_string(address) + " " + std::to_string(count));
  return process_.ReadLine();
}

}  // namespace engine
