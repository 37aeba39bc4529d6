/*
 * Builds random text of a requested length from a generator kept per thread.
 */
#include "flows/RandomText.h"

#include <random>

namespace flows {

std::string RandomCodeText(std::size_t length) {
  // Seeded once per thread, so workers can draw at the same time without a lock.
  static thread_local std::mt19937 engine{std::random_device{}()};
  // A given digit has odds of 1/30, a given letter 1/78.
  std::uniform_int_distribution<int> kind(1, 3);
  std::uniform_int_distribution<int> digit('0', '9');
  std::uniform_int_distribution<int> upper('A', 'Z');
  std::uniform_int_distribution<int> lower('a', 'z');
  std::string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    switch (kind(engine)) {
      case 1: text.push_back(static_cast<char>(digit(engine))); break;
      case 2: text.push_back(static_cast<char>(upper(engine))); break;
      default: text.push_back(static_cast<char>(lower(engine))); break;
    }
  }
  return text;
}

}  // namespace flows
