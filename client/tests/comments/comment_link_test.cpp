// The window that asks before a comment's link is opened.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/comments/comment_link.hpp"
#include "tolvarine/client/comments/comment_popup.hpp"

namespace tolvarine::client::comments {
namespace {

struct LinkRig : frame::FrameRig {
  std::shared_ptr<std::mutex> mutex = std::make_shared<std::mutex>();
  std::shared_ptr<std::vector<std::string>> opened = std::make_shared<std::vector<std::string>>();
  comments::CommentLinkOpener saved = comments::comment_link_opener();
  explicit LinkRig(std::optional<std::string> failure = std::nullopt) {
    comments::comment_link_opener() = [mutex = mutex, opened = opened,
                                       failure](const std::string& url) -> Result<void, std::string> {
      std::lock_guard lock(*mutex);
      opened->push_back(url);
      if (failure) return fail(*failure);
      return {};
    };
  }
  ~LinkRig() { comments::comment_link_opener() = saved; }
  std::vector<std::string> calls() {
    std::lock_guard lock(*mutex);
    return *opened;
  }
};

TEST(CommentLink, TheWholeAddressIsShownAndOpenedOnlyOnYes) {
  LinkRig rig;
  auto& pins = comments::comment_link_question(rig.state());
  // A right-to-left override would show "https://example.org/gpj.exe" as
  // something else: the window names it.
  pins.address = "https://example.org/\u202Egpj.exe";
  rig.frame();
  rig.frame();
  EXPECT_TRUE(rig.text_at(comments::kCommentLinkQuestion));
  EXPECT_TRUE(rig.text_at("https://example.org/\\u{202E}gpj.exe"));
  // Escape and Cancel open nothing.
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(pins.address);
  pins.address = "mailto:ana@example.org";
  rig.frame();
  rig.frame();
  rig.click(frame::nudge(*rig.text_at(comments::kCancelCommentLink)));
  EXPECT_FALSE(pins.address);
  // Open hands the address to the opener, off the frame's thread.
  pins.address = "https://example.org/score";
  rig.frame();
  rig.frame();
  rig.click(frame::nudge(*rig.text_at(comments::kOpenCommentLink)));
  EXPECT_FALSE(pins.address);
  ASSERT_TRUE(rig.frames_until([&] { return !rig.calls().empty(); }));
  EXPECT_EQ(rig.calls(), (std::vector<std::string>{"https://example.org/score"}));
  // The frame after the answer shows the question no more.
  rig.frame();
  EXPECT_FALSE(rig.text_at(comments::kCommentLinkQuestion));
}

TEST(CommentLink, AFailedOpenIsShownAndARefusedAddressNeverReachesTheOpener) {
  LinkRig rig(std::string("no browser here"));
  auto& pins = comments::comment_link_question(rig.state());
  pins.address = "https://example.org/score";
  rig.frame();
  rig.frame();
  rig.click(frame::nudge(*rig.text_at(comments::kOpenCommentLink)));
  ASSERT_TRUE(rig.frames_until([&] { return rig.state().document.status_text.has_value(); }));
  EXPECT_EQ(*rig.state().document.status_text, "⚠️ Could not open the link: no browser here");
  // An address with a line feed in it is refused before any opener.
  pins.address = "https://example.org/\n--new-window";
  rig.frame();
  rig.frame();
  rig.click(frame::nudge(*rig.text_at(comments::kOpenCommentLink)));
  EXPECT_EQ(rig.calls().size(), 1u);
  EXPECT_NE(rig.state().document.status_text->find("control characters"), std::string::npos);
}

// An opener that takes its time (the desktop's program starting) and then
// fails: its failure wakes the window once it is in place, so an idle
// window shows it without another event.
TEST(CommentLink, ASlowOpenersFailureWakesTheWindow) {
  LinkRig rig;
  struct Gate {
    std::mutex mutex;
    std::condition_variable open;
    bool started = false, let_go = false;
  };
  auto gate = std::make_shared<Gate>();
  comments::comment_link_opener() = [gate](const std::string&) -> Result<void, std::string> {
    std::unique_lock lock(gate->mutex);
    gate->started = true;
    gate->open.wait(lock, [&] { return gate->let_go; });
    return fail("no browser here");
  };
  auto& pins = comments::comment_link_question(rig.state());
  pins.address = "https://example.org/score";
  rig.frame();
  rig.frame();
  rig.click(frame::nudge(*rig.text_at(comments::kOpenCommentLink)));
  ASSERT_TRUE(rig.frames_until([&] {
    std::lock_guard lock(gate->mutex);
    return gate->started;
  }));
  // What the window's loop waits on: woken by a thread other than the
  // frame's.
  auto woken = std::make_shared<std::atomic<bool>>(false);
  rig.runner.context().repaint_signal()->set_waker([woken, frames = std::this_thread::get_id()] {
    if (std::this_thread::get_id() != frames) *woken = true;
  });
  {
    std::lock_guard lock(gate->mutex);
    gate->let_go = true;
  }
  gate->open.notify_all();
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!*woken && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(*woken) << "the opener's thread wakes the window";
  rig.frame();
  ASSERT_TRUE(rig.state().document.status_text.has_value());
  EXPECT_EQ(*rig.state().document.status_text, "⚠️ Could not open the link: no browser here");
}

}  // namespace
}  // namespace tolvarine::client::comments
