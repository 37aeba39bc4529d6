/*
 * Cuts the swf address from the page with one search.
 */
#include "launcher/GameAddress.h"

#include "online/TextBetween.h"

namespace launcher {

std::string GameSwfAddress(std::string_view page) {
  return online::TextBetween(page, "px;#引号 src=#引号", "#引号");
}

}  // namespace launcher
