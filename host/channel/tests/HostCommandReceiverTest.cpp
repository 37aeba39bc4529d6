#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/channel/HostCommandHeader.h"
#include "host/channel/HostCommandMessage.h"
#include "host/channel/HostCommandReceiver.h"
#include "host/channel/ParentTrust.h"
#include "host/channel/HostCommandWParam.h"
#include "host/channel/HostNotices.h"
#include "host/channel/NoticesUnderWay.h"

namespace host {

namespace {

// The sender's memory: only the buffers a test lends to it are readable and writable.
class LentMemory final : public SenderProcess {
 public:
  explicit LentMemory(std::map<std::intptr_t, std::size_t> regions) : regions_(std::move(regions)) {}
  bool Read(std::intptr_t address, void* buffer, std::size_t size) override {
    if (!Covers(address, size)) return false;
    std::memcpy(buffer, reinterpret_cast<const void*>(address), size);
    return true;
  }
  bool WriteByte(std::intptr_t address, std::uint8_t value) override {
    if (!Covers(address, 1)) return false;
    *reinterpret_cast<std::uint8_t*>(address) = value;
    return true;
  }

 private:
  bool Covers(std::intptr_t address, std::size_t size) const {
    for (const auto& [start, length] : regions_) {
      // Testing size against length first keeps length - size from wrapping. In a 4-byte region a
      // 4-byte read passes at offset 0 and fails at offset 1, since 1 exceeds 0.
      if (address >= start && size <= length && static_cast<std::size_t>(address - start) <= length - size) {
        return true;
      }
    }
    return false;
  }
  std::map<std::intptr_t, std::size_t> regions_;
};

int handlerRuns = 0;
HostAnswer CountRun() {
  ++handlerRuns;
  return HostAnswer::Done;
}
HostAnswer OtherHandler() { return HostAnswer::Done; }

// A handler that answers as told and notes what the sender's reply byte held while it ran.
HostAnswer answerToGive = HostAnswer::Done;
const std::uint8_t* replyWatched = nullptr;
std::uint8_t replyWhileRunning = 0;
HostAnswer AnswerAsTold() {
  replyWhileRunning = *replyWatched;
  return answerToGive;
}

constexpr std::uint32_t kParent = 4242;

// One send from the parent: reply byte, payload and header in this process's memory.
struct Send {
  std::uint8_t reply = kReplyWaiting;
  engine::ByteString payload;
  HostCommandMessage message;
  // A copy of the composed value, so that a test can spoil it without touching the message.
  std::uint64_t wParam = 0;
  std::intptr_t lParam = 0;  // 0: the header's own address
  std::uint32_t parentId = kParent;
  bool openFails = false;
  int opens = 0;

  explicit Send(std::string text, std::string senderId = std::to_string(kParent))
      : payload(text.begin(), text.end()) {
    // The header carries the addresses of this object's reply and payload, so a Send must not be
    // copied or moved before delivery.
    message = *ComposeHostCommand(senderId, &reply, payload);
    wParam = message.wParam;
  }

  bool Deliver(HostCommandRegistry& registry, std::size_t index) {
    // The memory map is built when the receiver opens the sender, so it reflects changes a test
    // made after construction.
    SenderOpener open = [this](std::uint32_t pid) -> std::unique_ptr<SenderProcess> {
      ++opens;
      if (openFails || pid != kParent) return nullptr;
      std::map<std::intptr_t, std::size_t> lent{
          {reinterpret_cast<std::intptr_t>(&reply), 1},
          {reinterpret_cast<std::intptr_t>(message.header.data()), message.header.size()}};
      // An emptied payload has no bytes to lend, which makes its old address unreadable.
      if (!payload.empty()) lent[reinterpret_cast<std::intptr_t>(payload.data())] = payload.size();
      return std::make_unique<LentMemory>(lent);
    };
    const auto header = lParam ? lParam : reinterpret_cast<std::intptr_t>(message.header.data());
    return ReceiveHostCommand(registry, index, wParam, header, parentId, open);
  }
};

class HostCommandReceiverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handlerRuns = 0;
    // Registration order gives the index that Deliver takes: 0 is 跳转, 1 is 刷新游戏.
    ASSERT_TRUE(registry.Register("跳转", CountRun));
    ASSERT_TRUE(registry.Register("刷新游戏", OtherHandler));
  }
  // Every call hands out the next id from 0xC000 up, so the two names cannot collide.
  HostCommandRegistry registry{[next = 0xC000u](std::string_view) mutable { return next++; }};
};

std::string Text(const engine::ByteString& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace

TEST_F(HostCommandReceiverTest, AcknowledgesStoresPayloadAndRunsHandler) {
  Send send("http://example.test/game.swf");
  EXPECT_TRUE(send.Deliver(registry, 0));
  EXPECT_EQ(send.reply, kReplyRecognised);
  EXPECT_EQ(Text(registry.Payload("跳转")), "http://example.test/game.swf");
  EXPECT_EQ(handlerRuns, 1);
  EXPECT_TRUE(registry.Payload("刷新游戏").empty());
}

// The reply byte carries the handler's answer, written once the handler has run: a sender
// that sees "done" knows the command was carried out.
TEST_F(HostCommandReceiverTest, TheReplyIsTheHandlersAnswerWrittenAfterItRan) {
  ASSERT_TRUE(registry.Register("游戏速度", AnswerAsTold));
  const struct {
    HostAnswer answer;
    std::uint8_t reply;
    HostReply read;
  } cases[] = {
      {HostAnswer::Done, kReplyRecognised, HostReply::Recognised},
      {HostAnswer::Refused, kReplyRefused, HostReply::Refused},
      {HostAnswer::Unavailable, kReplyUnavailable, HostReply::Unavailable},
  };
  for (const auto& c : cases) {
    Send send("2");
    answerToGive = c.answer;
    replyWatched = &send.reply;
    replyWhileRunning = 0;
    EXPECT_TRUE(send.Deliver(registry, 2));
    EXPECT_EQ(replyWhileRunning, kReplyWaiting) << "answered before the handler ran";
    EXPECT_EQ(send.reply, c.reply);
    EXPECT_EQ(ReplyOfByte(send.reply), c.read);
  }
  EXPECT_EQ(ReplyOfByte(kReplyWaiting), HostReply::NotRecognised);
}

TEST_F(HostCommandReceiverTest, EmptyPayloadStillCarriesThreeNumbersAndRunsHandler) {
  Send first("old");
  ASSERT_TRUE(first.Deliver(registry, 0));
  Send empty("");
  EXPECT_NE(empty.message.header.find('&'), std::string::npos);
  EXPECT_TRUE(empty.Deliver(registry, 0));
  EXPECT_EQ(empty.reply, kReplyRecognised);
  EXPECT_TRUE(registry.Payload("跳转").empty());
  EXPECT_EQ(handlerRuns, 2);
}

TEST_F(HostCommandReceiverTest, SecondSendKeepsOnlySecondPayload) {
  // The first payload is the longer one, so leftover bytes of it would show.
  Send first("http://first.test/a-longer-address.swf");
  Send second("http://second.test/b.swf");
  ASSERT_TRUE(first.Deliver(registry, 0));
  ASSERT_TRUE(second.Deliver(registry, 0));
  EXPECT_EQ(Text(registry.Payload("跳转")), "http://second.test/b.swf");
}

TEST_F(HostCommandReceiverTest, UnreadablePayloadBecomesZeroFilled) {
  Send send("abcd");
  send.payload.clear();  // the header still names 4 bytes, now at an address not lent
  send.payload.shrink_to_fit();
  EXPECT_TRUE(send.Deliver(registry, 0));
  EXPECT_EQ(send.reply, kReplyRecognised);
  // A failed payload read is no refusal: the command counts as recognised and its 4 bytes are kept
  // as zeros.
  EXPECT_EQ(registry.Payload("跳转"), engine::ByteString(4, 0));
}

TEST_F(HostCommandReceiverTest, ForeignOrMalformedMessagesChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(Send&)> spoil;
    bool opensSender;
  };
  // The flag tells how far the receiver gets: faults visible in wParam or the parent id are
  // refused before the sender is opened, faults in opening it or in its header after that.
  const Case cases[] = {
      {"sender is not the parent", [](Send& s) { s.wParam = *ComposeHostCommandWParam("4243", s.message.header.size()); }, false},
      {"parent unknown", [](Send& s) { s.parentId = 0; }, false},
      {"negative wParam", [](Send& s) { s.wParam = 0xFFFFFFFFu; }, false},
      {"header length 0", [](Send& s) { s.wParam = *ComposeHostCommandWParam("4242", 0); }, false},
      {"header length beyond bound", [](Send& s) { s.wParam = *ComposeHostCommandWParam("4242", kMaxHostHeaderBytes + 1); }, false},
      {"sender cannot be opened", [](Send& s) { s.openFails = true; }, true},
      {"header not in sender memory", [](Send& s) { s.lParam = 16; }, true},
      {"header longer than its buffer", [](Send& s) { s.wParam = *ComposeHostCommandWParam("4242", s.message.header.size() + 1); }, true},
      {"non-digit header", [](Send& s) { s.message.header[0] = 'x'; }, true},
      {"absurd payload length", [](Send& s) {
         const auto dollar = s.message.header.find('$');
         s.message.header.replace(dollar + 1, s.message.header.find('&') - dollar - 1, "2000000");
         // Changing 7 to 2000000 lengthens the header by six characters, so wParam is composed
         // again; otherwise the receiver would read a cut-off header.
         s.wParam = *ComposeHostCommandWParam("4242", s.message.header.size());
       }, true},
  };
  for (const auto& c : cases) {
    Send send("payload");
    c.spoil(send);
    EXPECT_FALSE(send.Deliver(registry, 0)) << c.what;
    EXPECT_EQ(send.reply, kReplyWaiting) << c.what;
    EXPECT_EQ(send.opens > 0, c.opensSender) << c.what;
    EXPECT_EQ(handlerRuns, 0) << c.what;
    EXPECT_TRUE(registry.Payload("跳转").empty()) << c.what;
  }
}

TEST(HostCommandRegistry, RegistrationRules) {
  // Like the system: one id per name regardless of letter case; "broken" gets no id.
  std::map<std::string, std::uint32_t> ids;
  HostCommandRegistry registry([&](std::string_view name) -> std::uint32_t {
    std::string key(name);
    for (auto& ch : key) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (key == "broken") return 0;
    // emplace leaves a known key as it is, so a repeated name gets its first id back; new keys get
    // 0xC000, 0xC001 and so on.
    return ids.emplace(key, 0xC000 + static_cast<std::uint32_t>(ids.size())).first->second;
  });
  struct Case {
    const char* name;
    HostCommandHandler handler;
    bool added;
  };
  // The rows build on one another: 加上边框 is refused with a handler already taken, then accepted
  // without one.
  const Case cases[] = {
      {"去掉边框", CountRun, true},
      {"", OtherHandler, false},
      {"去掉边框", OtherHandler, false},  // same name
      {"Refresh", OtherHandler, true},
      {"REFRESH", nullptr, false},        // differs only in case: same message id
      {"broken", nullptr, false},         // no message id
      {"加上边框", CountRun, false},      // handler already registered under another name
      {"加上边框", nullptr, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registry.Register(c.name, c.handler), c.added) << c.name;
  }
  EXPECT_EQ(registry.Size(), 3u);  // refusals leave nothing behind
  // Find takes a message id and returns the registration index, which the refused rows do not
  // shift.
  EXPECT_EQ(registry.Find(ids.at("去掉边框")), 0u);
  EXPECT_EQ(registry.Find(ids.at("refresh")), 1u);
  EXPECT_EQ(registry.Find(ids.at("加上边框")), 2u);
  EXPECT_EQ(registry.Find(0x1234), std::nullopt);
  EXPECT_TRUE(registry.Payload("unknown").empty());
}

TEST(ParentTrustTest, OnlyAParentThatStartedBeforeUsAndStillRunsIsTrusted) {
  // Start times are plain numbers compared with each other, so small values are enough here.
  const struct {
    std::uint32_t parent;
    std::uint64_t parentStarted;
    std::uint64_t ownStarted;
    bool alive;
    std::uint32_t trusted;
  } cases[] = {
      {40, 100, 200, true, 40},  // the helper that started us
      {40, 200, 200, true, 40},  // same tick
      {40, 300, 200, true, 0},   // the id now names a later process
      {40, 100, 200, false, 0},  // the helper has ended
      {40, 0, 200, true, 0},     // cannot be asked
      {0, 100, 200, true, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrustedParentId(c.parent, c.parentStarted, c.ownStarted, c.alive), c.trusted) << c.parentStarted;
}

// A host's notice is taken only from a host the helper holds, only when that host's own
// memory holds the header the message points at, and only when the host confirms that header
// as one of its notices; then its reply byte is set.
TEST(HostNotice, TakenOnlyFromAHeldHostWhoseMemoryHoldsTheHeaderOfANoticeUnderWay) {
  struct Case {
    const char* what;
    std::function<void(Send&)> spoil;
    bool held = true;
    bool underWay = true;
    bool taken = false;
  };
  const Case cases[] = {
      {"genuine", [](Send&) {}, true, true, true},
      {"from a host not held", [](Send&) {}, false},
      {"another id claimed", [](Send& s) { s.wParam = ComposeHostCommand("4243", &s.reply, s.payload)->wParam; }},
      {"header elsewhere", [](Send& s) { s.lParam = 16; }},
      {"malformed header", [](Send& s) { s.message.header[0] = 'x'; }},
      {"reply byte not waiting", [](Send& s) { s.reply = kReplyRecognised; }},
      {"header too long", [](Send& s) { s.wParam = *ComposeHostCommandWParam(std::to_string(kParent), 99); }},
      // Left by a send that timed out, or planted: well formed and waiting, but no notice now.
      {"a header the host is not sending", [](Send&) {}, true, false},
  };
  for (const Case& c : cases) {
    Send send("http://s.test/zmxy3.swf");
    c.spoil(send);
    const std::uint8_t before = send.reply;
    const SenderOpener open = [&](std::uint32_t pid) -> std::unique_ptr<SenderProcess> {
      if (!c.held || pid != kParent) return nullptr;
      return std::make_unique<LentMemory>(std::map<std::intptr_t, std::size_t>{
          {reinterpret_cast<std::intptr_t>(&send.reply), 1},
          {reinterpret_cast<std::intptr_t>(send.message.header.data()), send.message.header.size()}});
    };
    const auto header = send.lParam ? send.lParam : reinterpret_cast<std::intptr_t>(send.message.header.data());
    std::vector<std::pair<std::uint32_t, std::intptr_t>> asked;
    const NoticeConfirmer confirm = [&](std::uint32_t id, std::intptr_t at) {
      asked.emplace_back(id, at);
      return c.underWay;
    };
    const std::optional<std::uint32_t> from = ReceiveHostNotice(send.wParam, header, open, confirm);
    EXPECT_EQ(from, c.taken ? std::optional<std::uint32_t>(kParent) : std::nullopt) << c.what;
    EXPECT_EQ(send.reply, c.taken ? kReplyRecognised : before) << c.what;
    if (c.taken) {
      EXPECT_EQ(asked, (std::vector<std::pair<std::uint32_t, std::intptr_t>>{{kParent, header}})) << c.what;
    }
  }
}

// What the host confirms: a notice while its send waits; once answered, nothing; one that
// timed out while its reply byte still waits (the helper may take it late), until taken,
// until it has waited too long, and only the latest few.
TEST(NoticesUnderWay, ConfirmsANoticeWhileTheHelperMayStillTakeIt) {
  NoticesUnderWay notices;
  std::uint8_t replies[3 + NoticesUnderWay::kMostLate + 1] = {};
  for (std::uint8_t& r : replies) r = kReplyWaiting;
  const auto header = [](std::size_t i) { return static_cast<std::intptr_t>(0x1000 + 0x40 * i); };
  std::uint64_t now = 5000;

  EXPECT_FALSE(notices.Holds(header(0), now)) << "never sent";
  notices.Sending(header(0), &replies[0]);
  EXPECT_TRUE(notices.Holds(header(0), now));
  EXPECT_FALSE(notices.Holds(header(1), now));
  replies[0] = kReplyRecognised;  // taken: a second message pointing at it finds the byte set
  EXPECT_FALSE(notices.Holds(header(0), now));
  notices.Returned(header(0), HostReply::Recognised, now);
  replies[0] = kReplyWaiting;
  EXPECT_FALSE(notices.Holds(header(0), now)) << "an answered send is over";

  notices.Sending(header(1), &replies[1]);
  notices.Returned(header(1), HostReply::TimedOut, now);
  EXPECT_TRUE(notices.Holds(header(1), now + NoticesUnderWay::kLateNoticeMs)) << "a late one may still be taken";
  EXPECT_FALSE(notices.Holds(header(1), now + NoticesUnderWay::kLateNoticeMs + 1));

  notices.Sending(header(2), &replies[2]);
  notices.Returned(header(2), HostReply::TimedOut, now);
  EXPECT_TRUE(notices.Holds(header(2), now));
  replies[2] = kReplyRecognised;  // the helper took it late
  EXPECT_FALSE(notices.Holds(header(2), now));
  replies[2] = kReplyWaiting;
  EXPECT_FALSE(notices.Holds(header(2), now)) << "once taken it is over, whatever its byte holds later";

  for (std::size_t i = 3; i < std::size(replies); ++i) {
    notices.Sending(header(i), &replies[i]);
    notices.Returned(header(i), HostReply::TimedOut, now);
  }
  EXPECT_FALSE(notices.Holds(header(3), now)) << "the oldest late one gave way";
  EXPECT_TRUE(notices.Holds(header(std::size(replies) - NoticesUnderWay::kMostLate), now));
  EXPECT_TRUE(notices.Holds(header(std::size(replies) - 1), now));
}

}  // namespace host
