// Updates in headless frames against the local test service's feed: a
// newer release opens the window, "Update Now" downloads and checks the
// package and "Install & Restart" hands it to the installer; an equal
// version offers nothing; a package whose digest does not match and a
// failed download show as failures that "Retry Update" starts over from.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/frame_rig.hpp"
#include "service/test_service.hpp"
#include "tolvarine/base/base64.hpp"
#include "tolvarine/base/hash.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/update_gate.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::client::account {
namespace {

// No test of this program asks the real update feed: the program's own
// check (started by the shell tests and the program the window tests
// start) finds nothing listening.
const bool kNoRealFeed = [] { return ::setenv("CRDT_UPDATE_CHECK_URL", "http://127.0.0.1:9/", 0) == 0; }();

using platform::testing::TestService;
namespace us = platform::update_state;

class UpdateFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    ASSERT_TRUE(kNoRealFeed);
    service_->reset();
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("update-frames-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    rig_ = std::make_unique<frame::FrameRig>(base::Rect{0, 0, 1000, 760});
    auto& updates = account::updates_state(rig_->state());
    updates.feed_url = service_->base_url() + "/api/client/version?os=linux";
    updates.package_folder = folder_;
    updates.run_installer = [this](const std::vector<std::string>& argv) -> Result<void, std::string> {
      started_ = argv;
      return {};
    };
    // The loopback service's plain-HTTP package is allowed in a test session only.
    rig_->state().test_session = true;
    (void)platform::take_pending_installer();
  }
  void TearDown() override {
    account::wait_for_update_jobs();
    rig_.reset();
    std::filesystem::remove_all(folder_);
  }
  void release(std::string_view version, std::string_view package, std::string extra = "") {
    service_->control("POST", "/_test/release",
                      R"({"version":")" + std::string(version) + R"(","package_base64":")" +
                          base::base64_encode(base::byte_span(package)) + "\"" + extra + "}");
  }
  std::string package_url() { return service_->base_url() + "/downloads/Tolvarine_0.1.86.deb"; }
  // Frames until the update threads have ended and the frame took their messages.
  void settle() {
    account::wait_for_update_jobs();
    rig_->frame();
    rig_->frame();
  }
  bool has(const std::string& text) {
    const auto texts = rig_->texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  std::string all_texts() {
    std::string all;
    for (const auto& t : rig_->texts()) all += "[" + t + "]";
    return all;
  }
  bool has_wrapped(const std::string& text) {
    std::string all;
    for (const auto& t : rig_->texts()) all += t + " ";
    return all.find(text) != std::string::npos;
  }
  const toolkit::TextShape* painted(const std::string& text) {
    const toolkit::TextShape* found = nullptr;
    for (const auto& s : rig_->runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) found = t;
    return found;
  }
  bool click_text(const std::string& text) {
    const toolkit::TextShape* t = painted(text);
    if (!t) return false;
    rig_->click(frame::nudge(t->pos));
    rig_->frame();
    return true;
  }
  const platform::UpdateState& state() { return account::update_state(rig_->state()); }

  static TestService* service_;
  std::unique_ptr<frame::FrameRig> rig_;
  std::filesystem::path folder_;
  std::vector<std::string> started_;
};
TestService* UpdateFrames::service_ = nullptr;

TEST_F(UpdateFrames, ANewerReleaseIsOfferedDownloadedCheckedAndHandedToTheInstaller) {
  const std::string package(300000, 'd');
  release("0.1.86", package,
          R"(,"download_url":")" + package_url() + R"(","sha256":")" + base::sha256_bytes_hex(package) +
              R"(","message":"Faster page turns.")");
  rig_->frame();
  account::start_update_check(rig_->state(), rig_->runner.context());
  settle();
  ASSERT_TRUE(account::updates_state(rig_->state()).modal_open) << "an offer opens the window";
  EXPECT_TRUE(account::update_pending(rig_->state())) << "rooms wait for the update";
  EXPECT_TRUE(has("Update Available: v0.1.86"));
  ASSERT_NE(painted("Faster page turns."), nullptr);
  // The feed's message stays readable on the dialog's light fill.
  EXPECT_EQ(painted("Faster page turns.")->color, ui::palette(ui::PaletteRow::StrongText, core::AppTheme::SonataGold));
  // What the user gets from updating, in the user's words.
  EXPECT_TRUE(has_wrapped("update before you join one, so that your marks and everyone else's keep appearing"));
  EXPECT_FALSE(has_wrapped("CRDT"));
  EXPECT_EQ(account::updates_state(rig_->state()).known_version, "0.1.86");

  // Escape does not close it.
  rig_->frame({frame::press(toolkit::Key::Escape)});
  rig_->frame();
  EXPECT_TRUE(account::updates_state(rig_->state()).modal_open);

  ASSERT_TRUE(click_text("Update Now"));
  settle();
  ASSERT_TRUE(std::holds_alternative<us::ReadyToInstall>(state()))
      << (std::holds_alternative<us::Failed>(state()) ? std::get<us::Failed>(state()).text : "");
  EXPECT_TRUE(has("Update Ready to Install"));
  EXPECT_TRUE(started_.empty()) << "nothing is opened before the user asks";
  const toolkit::TextShape* install = painted("Install & Restart");
  ASSERT_NE(install, nullptr);
  rig_->click(frame::nudge(install->pos));
  EXPECT_TRUE(rig_->runner.context().output().commands.close) << "the program ends for the installer";
  ASSERT_EQ(started_.size(), 2u);
  EXPECT_EQ(started_[0], "xdg-open");
  // The offer's address is used as it is; its file takes the plain name.
  EXPECT_EQ(std::filesystem::path(started_[1]).filename(), "Tolvarine_Setup.deb");
  std::ifstream file(started_[1], std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), package);
}

TEST_F(UpdateFrames, AVersionThatIsNotNewerOffersNothing) {
  for (std::string_view version : {"0.1.85", "0.1.85-rc.1", "0.1.84", "1.0"}) {
    release(version, "pkg");
    rig_->frame();
    account::start_update_check(rig_->state(), rig_->runner.context());
    settle();
    EXPECT_FALSE(account::updates_state(rig_->state()).modal_open) << version;
    EXPECT_FALSE(account::update_pending(rig_->state())) << version;
    ASSERT_TRUE(std::holds_alternative<us::UpToDate>(state())) << version;
  }
  // Opened by hand it says so, and the About window names the feed's version.
  account::updates_state(rig_->state()).modal_open = true;
  rig_->frame();
  rig_->frame();
  EXPECT_TRUE(has("Tolvarine Is Up to Date"));
  EXPECT_TRUE(has("Latest version: v1.0. You are up to date."));
  account::updates_state(rig_->state()).modal_open = false;
  app::record_of<frame::FrameWindowsRecord>(rig_->state()).about_modal_open = true;
  rig_->frame();
  rig_->frame();
  EXPECT_TRUE(has("0.1.85")) << "installed";
  EXPECT_TRUE(has("1.0")) << "latest";

  // A feed that cannot be asked leaves the state idle, with no window.
  service_->script("GET", "/api/client/version", 503, "");
  account::start_update_check(rig_->state(), rig_->runner.context());
  settle();
  EXPECT_TRUE(std::holds_alternative<us::Idle>(state()));
  EXPECT_FALSE(account::updates_state(rig_->state()).modal_open);
}

TEST_F(UpdateFrames, APackageThatDoesNotMatchItsDigestIsRefusedAndRetryStartsOver) {
  const std::string package = "a package";
  release("0.1.86", package, R"(,"download_url":")" + package_url() + R"(","sha256":")" + std::string(64, '0') + "\"");
  rig_->frame();
  account::start_update_check(rig_->state(), rig_->runner.context());
  settle();
  ASSERT_TRUE(click_text("Update Now"));
  settle();
  EXPECT_TRUE(has("Update Failed"));
  EXPECT_TRUE(has_wrapped("Update failed: the package does not match the SHA-256 the update feed gives"));
  EXPECT_TRUE(has_wrapped("You can manually download the latest release from")) << all_texts();
  EXPECT_TRUE(has("Open Downloads Page"));
  EXPECT_FALSE(platform::take_pending_installer()) << "a refused package is never left for installing";

  // The feed now gives the right digest: the retry asks it again.
  release("0.1.86", package,
          R"(,"download_url":")" + package_url() + R"(","sha256":")" + base::sha256_bytes_hex(package) + "\"");
  ASSERT_TRUE(click_text("Retry Update"));
  settle();
  EXPECT_TRUE(std::holds_alternative<us::ReadyToInstall>(state()));
  // "Later" closes the window and keeps the package for another time.
  ASSERT_TRUE(click_text("Later"));
  EXPECT_FALSE(account::updates_state(rig_->state()).modal_open);
  EXPECT_TRUE(std::holds_alternative<us::ReadyToInstall>(state()));
}

TEST_F(UpdateFrames, AFailedDownloadIsShown) {
  const std::string package = "a package";
  release("0.1.86", package,
          R"(,"download_url":")" + package_url() + R"(","sha256":")" + base::sha256_bytes_hex(package) + "\"");
  rig_->frame();
  account::start_update_check(rig_->state(), rig_->runner.context());
  settle();
  service_->script("GET", "/downloads/Tolvarine_0.1.86.deb", 404, "gone", "text/plain");
  ASSERT_TRUE(click_text("Update Now"));
  settle();
  EXPECT_TRUE(has_wrapped("Update failed: download server returned HTTP status 404 Not Found"));
  EXPECT_FALSE(platform::take_pending_installer());
}

TEST_F(UpdateFrames, TheCheckRunsAgainAfterFourHoursOnlyWhileNothingIsPending) {
  release("0.1.85", "pkg");
  rig_->frame();
  account::start_update_check(rig_->state(), rig_->runner.context());
  settle();
  auto count_checks = [] {
    int n = 0;
    for (const auto& r : service_->requests())
      if (platform::testing::text_of(r, "path") == "/api/client/version") ++n;
    return n;
  };
  EXPECT_EQ(count_checks(), 1);
  auto& updates = account::updates_state(rig_->state());
  updates.last_check = std::chrono::steady_clock::now() - std::chrono::hours(3);
  rig_->frame();
  account::wait_for_update_jobs();
  EXPECT_EQ(count_checks(), 1) << "three hours is not yet due";
  updates.last_check = std::chrono::steady_clock::now() - std::chrono::hours(4);
  rig_->frame();
  settle();
  EXPECT_EQ(count_checks(), 2);

  // An offer is pending: no check runs however long ago the last was.
  release("0.1.86", "pkg");
  account::start_update_check(rig_->state(), rig_->runner.context());
  settle();
  ASSERT_TRUE(account::update_pending(rig_->state()));
  updates.last_check = std::chrono::steady_clock::now() - std::chrono::hours(5);
  rig_->frame();
  settle();
  EXPECT_EQ(count_checks(), 3);
}

}  // namespace
}  // namespace tolvarine::client::account

namespace tolvarine::client::account {
namespace {

TEST_F(UpdateFrames, RoomsWaitWhileANewerReleaseIsKnown) {
  release("0.1.86", "package");
  rig_->frame();
  account::start_update_check(rig_->state(), rig_->runner.context());
  settle();
  ASSERT_TRUE(account::update_pending(rig_->state()));
  auto& s = rig_->state();
  account::updates_state(s).modal_open = false;  // the offer put away
  const auto source_before = s.document.source.index();
  rooms::join_room(s, rig_->runner.context(), "ABC123");
  EXPECT_EQ(s.document.status_text, std::string(rooms::kJoinNeedsUpdate));
  EXPECT_TRUE(account::updates_state(s).modal_open) << "the update window opens again";
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).has_connection()) << "no connection starts";
  EXPECT_EQ(s.document.source.index(), source_before);

  // Sharing the open score in a new room waits as well.
  s.document.source = app::LocalDocument{};
  s.document.pdf_bytes = std::vector<std::uint8_t>{'%', 'P', 'D', 'F'};
  s.document.markup_doc = std::make_shared<tolvarine::crdt::Doc>();
  rooms::create_room(s, rig_->runner.context(), "Duets");
  EXPECT_EQ(s.document.status_text, std::string(rooms::kShareNeedsUpdate));
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).has_connection());
  EXPECT_TRUE(std::holds_alternative<app::LocalDocument>(s.document.source));
}

}  // namespace
}  // namespace tolvarine::client::account
