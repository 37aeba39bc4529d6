#pragma once
#include <string>

// The web addresses start-up, hand-over and the link buttons use, and the release version
// the update check compares with. An empty address switches its step off: no request, no
// question, nothing opened.
namespace app {

struct WebAddresses {
  std::string group;          // QQ group join page: the start-up question and "加入QQ群"
  std::string chat;           // QQ chat link: "联系客服"
  std::string site;           // the author's site: "官方下载"
  std::string download;       // download page: the update check and "网盘下载"
  std::string counter;        // hit counter service
  std::string counterSiteId;  // its site id
  std::string stats;          // statistics page of 窗口_主's hidden HTML view
  std::string gamePage;       // the game page the embedded host is sent to (its swf address)
  std::string releaseVersion;

  // The values this build was configured with.
  static WebAddresses FromBuildSettings();
};

}  // namespace app
