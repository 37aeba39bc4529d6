/*
 * Describes the start window: a notice and a statement on the left; links, user counts, action
 * buttons and contact buttons on the right. The whole window is one initialiser, since no part of
 * it depends on a loop or a condition. Creation triggers the start-up sequence, and from there the
 * buttons lead on through their actions, with 开启辅助 bound to HandOver. The two count boxes start
 * without text and have no events, so their contents have to be supplied from outside.
 */
#include "common/BuildSettings.h"
#include "ui/controls/StartControls.h"
#include "ui/windows/ControlBuilder.h"

namespace ui {
using namespace windows;

// There is no CloseQuery binding here, unlike in the main window. The question before leaving
// hangs on the quit button's action alone, while the Destroying action is tied to the window and
// so runs however it is closed.
const WindowDef& StartWindowDef() {
  // The members must stay in the order in which WindowDef declares them. Inside the control list
  // each group box comes before its children, whose positions count from its corner. The links
  // share one action, so the handler has to find the address through the control that was clicked.
  static const WindowDef def{
      .name = std::string(kStartWindow),
      .title = "【岚澈辅助】主窗口",
      .width = 428,
      .height = 444,
      .border = Border::Fixed,
      .bindings = {{Event::Created, Action::StartUpSequence}, {Event::Destroying, Action::TerminateHostOnStartClose}},
      .controls = {
          Ctl(start::分组框1, Kind::GroupBox, "辅助更新公告", {8, 8, 216, 248}),
          Ctl(start::编辑框1, Kind::EditBox,
              Lines({"【辅助】修复调试不出一些功能",
                     "【其他】由于官方群的人数过少，怕有些人不知道有官方QQ群，所以加了格信息框来确定是否加群",
                     "【其他】增加客服", "【其他】添加汉字unicode互转换", "【其他】添加网盘下载",
                     "【辅助】添加高级CE", "【辅助】添加花宴修改史诗中秋时装",
                     "【辅助】无限副本添加 狰狞副本、神秘商店、土地祝福、回到过去和三太子、守护月饼"}),
              {8, 14, 200, 224}, start::分组框1)
              .MultiLine(),
          Ctl(start::分组框2, Kind::GroupBox, "岚澈承若", {8, 256, 216, 154}),
          Ctl(start::编辑框4, Kind::EditBox,
              // Short lines: the box does not wrap. We sell nothing, so the last line
              // points to the author's contact instead of an advertisement.
              Lines({"", "岚澈郑重承诺：", "本辅助不含任何病毒、木马。", "杀毒软件对它的报警属误报。",
                     "如被拦截，请将本辅助加入", "杀毒软件信任列表，勿关杀毒。", "使用问题请联系作者客服。"}),
              {8, 13, 200, 133}, start::分组框2)
              .MultiLine(),
          Ctl(start::分组框5, Kind::GroupBox, "友情链接：", {224, 8, 192, 104}),
          Ctl(start::超级链接框1, Kind::Hyperlink, "逍遥辅助", {9, 16, 80, 24}, start::分组框5)
              .WithAddress(settings::kPartnerUrl1)
              .On(Event::Clicked, Action::OpenHyperlink),
          Ctl(start::超级链接框2, Kind::Hyperlink, "风云辅助", {101, 16, 80, 24}, start::分组框5)
              .WithAddress(settings::kPartnerUrl2)
              .On(Event::Clicked, Action::OpenHyperlink),
          Ctl(start::超级链接框3, Kind::Hyperlink, "星辰辅助", {9, 40, 71, 24}, start::分组框5)
              .WithAddress(settings::kPartnerUrl3)
              .On(Event::Clicked, Action::OpenHyperlink),
          // The fourth partner has no page of its own.
          Ctl(start::超级链接框4, Kind::Hyperlink, "天下无双辅助", {80, 40, 104, 24}, start::分组框5)
              .On(Event::Clicked, Action::OpenHyperlink),
          Ctl(start::分组框3, Kind::GroupBox, "今天使用人数:", {223, 118, 193, 51}),
          Ctl(start::编辑框2, Kind::EditBox, "", {7, 14, 176, 32}, start::分组框3),
          Ctl(start::分组框4, Kind::GroupBox, "使用人数：", {224, 169, 192, 56}),
          Ctl(start::编辑框3, Kind::EditBox, "", {7, 16, 176, 32}, start::分组框4),
          Ctl(start::分组框6, Kind::GroupBox, "辅助操作", {224, 226, 184, 96}),
          Ctl(start::按钮1, Kind::Button, "开启辅助", {8, 21, 80, 32}, start::分组框6).On(Event::Clicked, Action::HandOver),
          Ctl(start::按钮2, Kind::Button, "退出辅助", {97, 21, 80, 32}, start::分组框6)
              .On(Event::Clicked, Action::QuitWithConfirmation),
          Ctl(start::按钮4, Kind::Button, "网盘下载", {8, 51, 80, 32}, start::分组框6)
              .On(Event::Clicked, Action::OpenDownloadPage),
          Ctl(start::按钮3, Kind::Button, "官方下载", {97, 51, 80, 32}, start::分组框6).On(Event::Clicked, Action::OpenSiteLink),
          Ctl(start::分组框7, Kind::GroupBox, "客服专区", {224, 321, 192, 88}),
          Ctl(start::标签1, Kind::Label, Lines({"", "作者客服：", "", "官方QQ群："}), {8, 16, 64, 64}, start::分组框7),
          Ctl(start::按钮5, Kind::Button, "联系客服", {64, 23, 120, 24}, start::分组框7).On(Event::Clicked, Action::OpenChatLink),
          Ctl(start::按钮6, Kind::Button, "加入QQ群", {64, 48, 120, 24}, start::分组框7)
              .On(Event::Clicked, Action::OpenGroupLink),
      },
  };
  // The same object is returned on each call; it is built on the first one.
  return def;
}

}  // namespace ui
