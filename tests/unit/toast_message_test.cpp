/*
 * Checks how a notice travels from a request on the main thread to Android's UI thread and back
 * into the trace. A recording bridge takes the place of Android and notes each call with its
 * thread; the fixture gathers trace events, which Told turns into lines. OnAndroid comes before
 * AddNotice, and a frame has to run after a request before the trace tells of it. The last two
 * tests cover the bridge's signature check and the command-line option that selects Android.
 */
#include "game/ui/toast_message.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/system/recording_android_bridge.h"
#include "tests/unit/test_world.h"

namespace game {
namespace {

using engine::AndroidArgs;
using engine::AndroidObject;
using engine::AndroidRunnable;
using engine::RecordingAndroidBridge;
using nlohmann::json;
using Call = RecordingAndroidBridge::RecordedCall;

// Names for the first field of a recorded call, which says whether it was made on the UI thread.
constexpr bool kMain = false;
constexpr bool kUi = true;

class ToastMessageTest : public ::testing::Test {
 protected:
  ToastMessageTest() {
    world().trace().Listen([this](const json& e) { events_.push_back(e); });
  }

  engine::World& world() { return rt_.world(); }

  void OnAndroid() {
    android_ = std::make_unique<RecordingAndroidBridge>(world());
    // The app gets a plain pointer; the fixture keeps ownership of the bridge.
    world().app().SetAndroidBridge(android_.get());
  }

  ToastMessage& AddNotice(const std::string& name) {
    ToastMessage& notice = world().CreateObject(name).AddComponent<ToastMessage>();
    // The frame lets the new component start, which is when it becomes the Instance.
    rt_.Frame();
    return notice;
  }

  // As a scene's binding calls it: by name, with a string.
  void Request(ToastMessage& notice, const std::string& text) {
    world().types().Find("ToastMessage")->FindOperation("ShowToastMessage")->call(notice, text);
  }

  // What the trace was told, as "log: ..." and "toast: ..." lines.
  std::vector<std::string> Told() const {
    // Other events are passed over, so a test sees only the log and toast lines, in the order they
    // were told.
    std::vector<std::string> told;
    for (const json& e : events_) {
      if (e["event"] == "log") told.push_back("log: " + e["line"].get<std::string>());
      if (e["event"] == "toast") told.push_back("toast: " + e["text"].get<std::string>());
    }
    return told;
  }

  // Keeps the UI thread busy until the returned promise is kept, so that requests made
  // meanwhile all wait for it.
  std::promise<void> HoldUiThread() {
    std::promise<void> release;
    // A shared future can be copied along with the runnable that holds it; a plain one cannot.
    AndroidRunnable wait = [held = release.get_future().share()] { held.wait(); };
    AndroidObject activity = android_->CurrentActivity();
    android_->Call(activity, "runOnUiThread", "(Ljava/lang/Runnable;)V", {std::move(wait)});
    // The caller must hold on to the promise: one destroyed unkept also ends the wait, since a
    // broken promise makes the future ready.
    return release;
  }

  engine::testing::TestRuntime rt_;
  std::unique_ptr<RecordingAndroidBridge> android_;
  std::vector<json> events_;
};

TEST_F(ToastMessageTest, OnAndroidARequestShowsItsTextOnceWithTheCallsInOrder) {
  // `text` is what is asked for, `as_java` how the record writes it as a Java string, with quotes
  // and escapes.
  struct Case {
    std::string text, as_java;
  } cases[] = {
      {"Cake saved!", R"("Cake saved!")"},
      {"", R"("")"},  // an empty notice is still a notice
      {R"(Say "hi")", R"("Say \"hi\"")"},
      {"Caf\xe9", "\"Caf\uFFFD\""},  // not UTF-8: the record shows U+FFFD, the notice the text
  };
  OnAndroid();
  ToastMessage& notice = AddNotice("Notice");
  for (const Case& c : cases) {
    // The bridge's record grows from case to case, so its length is noted here and the older calls
    // are cut off below.
    std::size_t calls_before = android_->Calls().size();
    events_.clear();
    Request(notice, c.text);
    rt_.Frame();

    EXPECT_EQ(Told(), (std::vector<std::string>{"log: Running on UI thread", "toast: " + c.text}))
        << c.text;
    std::vector<Call> calls = android_->Calls();
    calls.erase(calls.begin(), calls.begin() + static_cast<long>(calls_before));
    // The main thread only fetches the activity and hands over the runnable; everything that
    // touches the toast happens on the UI thread. The 0 given to makeText is the LENGTH_SHORT read
    // just before.
    std::vector<Call> expected = {
        {kMain, "currentActivity"},
        {kMain, "activity.runOnUiThread(runnable)"},
        {kUi, "activity.getApplicationContext()"},
        {kUi, "new java.lang.String(" + c.as_java + ")"},
        {kUi, "android.widget.Toast.LENGTH_SHORT"},
        {kUi, "android.widget.Toast.makeText(context, " + c.as_java + ", 0)"},
        {kUi, "toast.show()"},
    };
    EXPECT_EQ(calls, expected) << c.text;
  }
}

TEST_F(ToastMessageTest, OffAndroidARequestChangesNothingAndLogsNothing) {
  ToastMessage& notice = AddNotice("Notice");
  Request(notice, "Cake saved!");
  rt_.Run(1);
  EXPECT_FALSE(world().app().IsAndroid());
  // GoogleTest evaluates the message only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(events_.empty()) << events_.front().dump();
  // The request leaves no trace in the component either: no text kept and no activity fetched.
  EXPECT_EQ(notice.toastString, "");
  EXPECT_FALSE(notice.currentActivity);
}

TEST_F(ToastMessageTest, TwoRequestsBeforeTheFirstNoticeIsBuiltShowBothTextsInOrderEachOnce) {
  OnAndroid();
  ToastMessage& notice = AddNotice("Notice");
  std::promise<void> release = HoldUiThread();
  Request(notice, "First");
  Request(notice, "Second");
  // The field already holds the second text while the first runnable still waits, so each runnable
  // needs a text of its own; reading the field late would show "Second" twice.
  EXPECT_EQ(notice.toastString, "Second");
  release.set_value();
  rt_.Frame();
  EXPECT_EQ(Told(), (std::vector<std::string>{"log: Running on UI thread", "toast: First",
                                              "log: Running on UI thread", "toast: Second"}));
}

TEST_F(ToastMessageTest, TheNoticeReachesTheTraceInTheFrameAfterTheRequest) {
  OnAndroid();
  ToastMessage& notice = AddNotice("Notice");
  Request(notice, "Soon");
  EXPECT_TRUE(Told().empty()) << "the trace is the main thread's, told at its frame";
  rt_.Frame();
  // Two lines for one request: the log line and the toast. A further second of frames must not
  // repeat them.
  EXPECT_EQ(Told().size(), 2u);
  rt_.Run(1);
  EXPECT_EQ(Told().size(), 2u) << "told once";
}

TEST_F(ToastMessageTest, TheLastToStartIsTheInstanceAndEarlierOnesStay) {
  ToastMessage& first = AddNotice("First");
  EXPECT_EQ(ToastMessage::Instance.get(), &first);
  ToastMessage& second = AddNotice("Second");
  EXPECT_EQ(ToastMessage::Instance.get(), &second);
  // Being replaced as the Instance does not destroy the earlier notice.
  EXPECT_TRUE(first.IsAlive());
  world().Destroy(second.object());
  // The earlier notice does not take the place back, though it is still alive.
  EXPECT_FALSE(ToastMessage::Instance) << "a destroyed one reads as none";
}

TEST(AndroidBridgeTest, ArgumentsFitASignatureByKindAndCount) {
  AndroidRunnable run = [] {};
  struct Case {
    const char* signature;
    AndroidArgs args;
    bool fits;
  } cases[] = {
      {"()V", {}, true},
      {"()Landroid/content/Context;", {}, true},
      {"(Ljava/lang/Runnable;)V", {run}, true},
      {"(Ljava/lang/Runnable;)V", {AndroidObject()}, false},
      {"(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;",
       {AndroidObject(), AndroidObject(), 0},
       true},
      {"(Landroid/content/Context;Ljava/lang/CharSequence;I)Landroid/widget/Toast;",
       {AndroidObject(), 0, AndroidObject()},
       false},
      {"(I)V", {}, false},
      {"(I)V", {1, 2}, false},
      {"([I)V", {AndroidObject()}, true},
      {"(J)V", {1}, false},  // a long has no argument kind
      {"(I)", {1}, false},
      {"I)V", {1}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::ArgsFitSignature(c.signature, c.args), c.fits) << c.signature;
  }
}

TEST(ToastOptionsTest, AndroidIsAHeadlessPlatform) {
  // --check does not stand in for --headless, and a --platform with nothing after it is an error
  // of its own.
  struct Case {
    std::vector<std::string> args;
    bool android;
    std::string error;
  } cases[] = {
      {{"--headless", "--script", "s", "--platform", "android"}, true, ""},
      {{"--headless", "--script", "s"}, false, ""},
      {{"--platform", "android"}, false, "--platform android needs --headless"},
      {{"--check", "--platform", "android"}, false, "--platform android needs --headless"},
      {{"--headless", "--script", "s", "--platform", "ios"},
       false,
       "--platform knows only android, not ios"},
      {{"--headless", "--script", "s", "--platform"}, false, "--platform needs a platform"},
  };
  for (const Case& c : cases) {
    cakeparty::ParsedOptions parsed = cakeparty::ParseOptions(c.args);
    // Only the start of the message is compared, so the parser may add more after it.
    EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error) << c.args.back();
    // An empty expected error would match any message above, so whether there is an error at all
    // is checked separately.
    EXPECT_EQ(parsed.error.empty(), c.error.empty()) << c.args.back();
    // The options are looked at only when parsing succeeded.
    if (c.error.empty()) {
      EXPECT_EQ(parsed.options.android, c.android) << c.args.back();
    }
  }
}

}  // namespace
}  // namespace game
