// The account in headless frames against the local test service: a new
// user opens the sign-in window from the File menu, creates an account by
// e-mail, enters the mailed code and finds their name in the menu; the
// session is kept for the next run; the account window signs out.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include <imgui.h>
#include <imgui_internal.h>

#include "frame/frame_rig.hpp"
#include "rig_folder.hpp"
#include "service/test_service.hpp"
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/account_action.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/account_sync.hpp"
#include "tolvarine/core/library/library_file.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/account/account_client.hpp"
#include "tolvarine/platform/http/curl_transport.hpp"

namespace tolvarine::client::account {
namespace {

using platform::testing::TestService;
namespace st = core::session_state;

// The requests of the method and path the service received.
int requests_to(TestService& service, std::string_view method, std::string_view path) {
  int n = 0;
  for (const auto& q : service.requests())
    n += platform::testing::text_of(q, "method") == method && platform::testing::text_of(q, "path") == path;
  return n;
}

class SignInFrames : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service_ = new TestService(); }
  static void TearDownTestSuite() { delete service_; }
  void SetUp() override {
    service_->reset();
    folder_.emplace("account-frames");
  }
  // The rigs a test makes end before it: the folder goes after them.
  std::optional<tolvarine::client::test_support::TestFolder> folder_;

  // A rig whose account talks to the test service and keeps its session in
  // a store the next rig can share.
  std::unique_ptr<frame::FrameRig> rig(const platform::MemoryCredentialStore& store) {
    auto r = std::make_unique<frame::FrameRig>(base::Rect{0, 0, 1000, 760});
    account::ui_state(r->state()).transport = service_->shared_transport();
    account::ui_state(r->state()).base_url = [] { return service_->base_url(); };
    r->state().credentials = std::make_unique<platform::MemoryCredentialStore>(store);
    // Each test keeps its settings (and the libraries beside them) in a
    // folder of its own: CTest runs them at once.
    r->state().history.path = folder_->settings();
    return r;
  }
  static bool has(frame::FrameRig& r, const std::string& text) {
    const auto texts = r.texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // A text the frame may have wrapped over several lines.
  static bool has_wrapped(frame::FrameRig& r, const std::string& text) {
    std::string all;
    for (const auto& t : r.texts()) all += t + " ";
    return all.find(text) != std::string::npos;
  }
  // Clicks a painted text; false when the frame did not paint it.
  static bool click_text(frame::FrameRig& r, const std::string& text) {
    // The last painted: a button below a title of the same words.
    std::optional<base::Point> at;
    for (const auto& s : r.runner.context().shapes())
      if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == text) at = t->pos;
    if (!at) return false;
    r.click(frame::nudge(*at));
    // A window whose content changed takes a frame to fit it.
    r.frame();
    r.frame();
    return true;
  }
  // Types into the field under the label.
  static void type_into(frame::FrameRig& r, const std::string& label, const std::string& text) {
    const auto at = r.text_at(label);
    ASSERT_TRUE(at) << label;
    r.click({at->x + 40, at->y + 34});
    r.frame({toolkit::TextEvent{text}});
    r.frame();
  }
  static void open_file_menu(frame::FrameRig& r) {
    const auto file = chrome::find_rect(r.runner.context(), "menu:File");
    ASSERT_TRUE(file);
    r.click({file->left + 4, file->top + 4});
    r.frame();
  }
  // Frames until the account's jobs have answered and the frame took it.
  static void settle(frame::FrameRig& r) {
    account::wait_for_jobs(r.state());
    r.frame();
    r.frame();
  }
  // A rig on the dashboard, signed in with the token and knowing the account.
  std::unique_ptr<frame::FrameRig> signed_in_rig(const std::string& token, const std::string& email) {
    platform::MemoryCredentialStore store;
    EXPECT_TRUE(store.save({token, email}));
    auto r = rig(store);
    r->state().document.source = app::NoDocument{};
    r->frame();
    settle(*r);
    EXPECT_NE(account::signed_in(r->state()), nullptr);
    return r;
  }
  // The account window open and its "Delete account..." pressed.
  static void ask_for_deletion(frame::FrameRig& r) {
    account::ui_state(r.state()).account_window_open = true;
    r.frame();
    r.frame();
    EXPECT_TRUE(click_text(r, "Delete account..."));
    settle(r);
    r.frame();
  }
  // The code's screen of an address not verified yet.
  static void expect_code_screen(frame::FrameRig& r, const std::string& email) {
    ASSERT_TRUE(std::holds_alternative<st::AwaitingEmailCode>(
        account::account_client(r.state(), r.runner.context()).state().session));
    EXPECT_TRUE(has_wrapped(r, email + " is not verified yet."));
  }
  // "Send a new code" pressed: the screen says where the code went.
  static void send_new_code(frame::FrameRig& r, const std::string& email) {
    ASSERT_TRUE(click_text(r, "Send a new code"));
    settle(r);
    EXPECT_TRUE(has_wrapped(r, "We sent a six-digit code to " + email + "."));
  }
  // The sign-in window open, its answers from the service taken.
  static void open_sign_in(frame::FrameRig& r) {
    account::ui_state(r.state()).sign_in_open = true;
    r.frame();
    settle(r);
  }
  // The sign-in window open on its account creation form.
  static void open_sign_up(frame::FrameRig& r) {
    open_sign_in(r);
    ASSERT_TRUE(click_text(r, "New here? Create an account"));
  }
  static TestService* service_;
};
TestService* SignInFrames::service_ = nullptr;

TEST_F(SignInFrames, ANewUserSignsUpByEmailAndSeesTheirNameInTheMenu) {
  platform::MemoryCredentialStore store;
  auto r = rig(store);
  r->frame();
  open_file_menu(*r);
  ASSERT_TRUE(click_text(*r, "Sign in...")) << "the guest's row";
  EXPECT_TRUE(account::ui_state(r->state()).sign_in_open);
  settle(*r);
  r->frame();
  EXPECT_TRUE(has(*r, "Continue with Google")) << "the service offers it";
  EXPECT_FALSE(has(*r, "Continue with Apple")) << "the service does not offer it";
  ASSERT_TRUE(click_text(*r, "New here? Create an account"));
  ASSERT_TRUE(has(*r, "Create an account"));
  type_into(*r, "E-mail", "newbie@example.test");
  type_into(*r, "User name", "newbie");
  type_into(*r, "Password", "long enough");
  type_into(*r, "Repeat the password", "long enough");
  ASSERT_TRUE(click_text(*r, "Create account"));
  settle(*r);
  const auto& session = account::account_client(r->state(), r->runner.context()).state().session;
  ASSERT_TRUE(std::holds_alternative<st::AwaitingEmailCode>(session));
  EXPECT_TRUE(has(*r, "Check your e-mail"));
  EXPECT_TRUE(has(*r, "Send a new code in 60 s") || has(*r, "Send a new code in 59 s"));

  // A wrong code is refused on the code's own screen, which keeps its way
  // to a new code.
  type_into(*r, "Code", "000000");
  ASSERT_TRUE(click_text(*r, "Verify"));
  settle(*r);
  EXPECT_TRUE(has_wrapped(*r, "That code is not right. Check the email and try again."));
  EXPECT_TRUE(has(*r, "Check your e-mail"));
  EXPECT_FALSE(has(*r, "Try again"));
  EXPECT_FALSE(has(*r, "Create an account"));

  // Back to the form, the user signs in instead: the service mails no code
  // then, and the screen says so and offers a new one at once.
  ASSERT_TRUE(click_text(*r, "Back"));
  EXPECT_EQ(account::ui_state(r->state()).sign_in_form.email, "newbie@example.test");
  type_into(*r, "Password", "long enough");
  ASSERT_TRUE(click_text(*r, "Sign in"));
  settle(*r);
  ASSERT_NO_FATAL_FAILURE(expect_code_screen(*r, "newbie@example.test"));
  EXPECT_FALSE(has_wrapped(*r, "We sent"));
  ASSERT_NO_FATAL_FAILURE(send_new_code(*r, "newbie@example.test"));
  EXPECT_TRUE(has(*r, "Send a new code in 60 s") || has(*r, "Send a new code in 59 s"));
  const std::string code = service_->mailed_code("newbie@example.test");
  // Enter sends the code, as "Verify" does.
  type_into(*r, "Code", code);
  r->frame({toolkit::KeyEvent{toolkit::Key::Enter, true, false, {}}});
  r->frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
  settle(*r);
  ASSERT_NE(account::signed_in(r->state()), nullptr);
  EXPECT_FALSE(account::ui_state(r->state()).sign_in_open) << "the window closes";
  EXPECT_EQ(r->state().history.config.username, "newbie");
  EXPECT_TRUE(account::ui_state(r->state()).sign_in_form.password.empty()) << "the password is not kept";
  open_file_menu(*r);
  EXPECT_TRUE(has(*r, "Signed in as newbie@example.test"));
  EXPECT_FALSE(has(*r, "Sign in..."));
  ASSERT_TRUE(store.load()) << "the session is kept";

  // The next run finds the session and learns the account again.
  auto next = rig(store);
  next->frame();
  ASSERT_NE(account::signed_in(next->state()), nullptr);
  settle(*next);
  EXPECT_EQ(account::signed_in(next->state())->username, "newbie");

  // The account window shows who is signed in and signs out.
  open_file_menu(*next);
  ASSERT_TRUE(click_text(*next, "Signed in as newbie@example.test"));
  ASSERT_TRUE(account::ui_state(next->state()).account_window_open);
  next->frame();
  EXPECT_TRUE(has(*next, "Settings")) << "the panel's header";
  EXPECT_TRUE(has(*next, "@newbie")) << "the account's user name after an \"@\"";
  EXPECT_TRUE(has(*next, "Signed in"));
  EXPECT_TRUE(has(*next, "N")) << "the avatar's initials";
  ASSERT_TRUE(click_text(*next, "Sign out"));
  EXPECT_EQ(account::signed_in(next->state()), nullptr);
  EXPECT_FALSE(account::ui_state(next->state()).account_window_open);
  EXPECT_FALSE(store.load()) << "the stored session is cleared";
}

// A new password shorter than 8 characters, or not typed the same twice, is
// refused under the form's fields and never sent; the service's own words.
TEST_F(SignInFrames, ANewPasswordTooShortOrNotRepeatedIsRefusedInTheForm) {
  platform::MemoryCredentialStore store;
  auto r = rig(store);
  open_sign_up(*r);
  type_into(*r, "E-mail", "careful@example.test");
  type_into(*r, "User name", "careful");
  struct Case {
    const char* password;
    const char* confirmation;
    const char* said;
  };
  const Case cases[] = {
      {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9", "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9",
       "Use at least 8 characters for the password."},  // 7 characters in 14 bytes
      {"long enough", "long enougj", "The passwords do not match."},
  };
  for (const Case& c : cases) {
    account::ui_state(r->state()).sign_in_form.password = c.password;
    account::ui_state(r->state()).sign_in_form.confirmation = c.confirmation;
    ASSERT_TRUE(click_text(*r, "Create account"));
    settle(*r);
    EXPECT_TRUE(has_wrapped(*r, c.said)) << c.said;
    EXPECT_EQ(requests_to(*service_, "POST", "/api/auth/email/signup"), 0) << c.said;
    EXPECT_FALSE(std::holds_alternative<st::AwaitingEmailCode>(
        account::account_client(r->state(), r->runner.context()).state().session));
  }
  // 8 accented characters count 8: the account is asked for, and the
  // form's words are gone.
  account::ui_state(r->state()).sign_in_form.password = "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9";
  account::ui_state(r->state()).sign_in_form.confirmation = account::ui_state(r->state()).sign_in_form.password;
  ASSERT_TRUE(click_text(*r, "Create account"));
  settle(*r);
  EXPECT_EQ(requests_to(*service_, "POST", "/api/auth/email/signup"), 1);
  EXPECT_TRUE(std::holds_alternative<st::AwaitingEmailCode>(
      account::account_client(r->state(), r->runner.context()).state().session));
  EXPECT_FALSE(account::ui_state(r->state()).sign_in_form.password_problem);
}

// With the service down the window says which service cannot be reached
// and to try later; libcurl's own words stay out of it.
TEST_F(SignInFrames, AServiceThatCannotBeReachedIsSaidPlainly) {
  platform::MemoryCredentialStore store;
  auto r = rig(store);
  account::ui_state(r->state()).base_url = [] { return std::string("http://127.0.0.1:9"); };
  open_sign_in(*r);
  account::ui_state(r->state()).sign_in_form.email = "ana@example.test";
  account::ui_state(r->state()).sign_in_form.password = "long enough";
  ASSERT_TRUE(click_text(*r, "Sign in"));
  settle(*r);
  EXPECT_TRUE(has_wrapped(*r, "Could not reach the sign-in service. Try again later."));
  EXPECT_FALSE(has_wrapped(*r, "127.0.0.1"));
  EXPECT_FALSE(has_wrapped(*r, "connect"));
}

TEST_F(SignInFrames, TheLibraryFollowsTheSignedInAccount) {
  namespace cl = core::library;
  const std::string email = "reader@example.test";
  const std::string token = service_->add_user(email, "long enough", "reader");
  platform::MemoryCredentialStore store;
  ASSERT_TRUE(store.save({token, email}));
  auto r = rig(store);
  // The rig's settings folder, which the libraries live in beside them.
  const auto dir = folder_->path;
  auto& lib = app::record_of<library::LibraryState>(r->state());

  // The stored session comes back: the account's own library opens, with
  // the sample scores, and nothing chosen on the screens carries over.
  lib.screen.search_text = "bach";
  lib.screen.view = client::library::LibraryView::Table;
  r->frame();
  ASSERT_TRUE(lib.controller);
  settle(*r);
  ASSERT_NE(account::signed_in(r->state()), nullptr);
  EXPECT_EQ(lib.owner_identity, email);
  EXPECT_EQ(lib.controller->manifest.user_key, cl::library_owner_key(email, std::nullopt));
  EXPECT_FALSE(lib.controller->manifest.scores.empty()) << "the samples";
  EXPECT_TRUE(lib.screen.search_text.empty());
  EXPECT_EQ(lib.screen.view, client::library::LibraryView::Cards);
  EXPECT_TRUE(lib.resync.resync_pending);
  EXPECT_TRUE(std::filesystem::exists(cl::library_json_path(dir, cl::library_owner_key(email, std::nullopt))));

  // Signing out goes back to this computer's library; the account's stays
  // on disk for the next sign-in.
  lib.screen.search_text = "bach";
  account::ui_state(r->state()).sign_out_requested = true;
  r->frame();
  r->frame();
  EXPECT_EQ(account::signed_in(r->state()), nullptr);
  EXPECT_EQ(lib.owner_identity, std::nullopt);
  EXPECT_EQ(lib.controller->manifest.user_key, "local_default");
  EXPECT_TRUE(lib.screen.search_text.empty());
  lib.controller.reset();
  std::filesystem::remove_all(dir);
}

TEST_F(SignInFrames, TheBrowserSignInSignsInOrGivesUpAfterFiveMinutes) {
  platform::MemoryCredentialStore store;
  auto r = rig(store);
  // The browser: asks the service's start address, which sends it back to
  // the program's listener with a one-time code.
  std::string opened;
  account::ui_state(r->state()).open_browser = [&](const std::string& url) -> Result<void, std::string> {
    opened = url;
    std::thread([url] {
      core::HttpRequest start;
      start.url = url;
      start.follow_redirects = true;
      platform::curl_transport()->send(start);
    }).detach();
    return {};
  };
  open_sign_in(*r);
  ASSERT_TRUE(click_text(*r, "Continue with Google"));
  settle(*r);
  EXPECT_NE(opened.find("provider=google"), std::string::npos) << opened;
  ASSERT_NE(account::signed_in(r->state()), nullptr);
  EXPECT_EQ(account::signed_in(r->state())->email, "google-user@example.test");
  EXPECT_FALSE(account::ui_state(r->state()).sign_in_open);

  // A browser sign-in that never comes back: still waiting at 299 seconds,
  // given up at 300.
  core::AccountState& account = account::account_client(r->state(), r->runner.context()).state();
  for (const auto& [age, gives_up] : {std::pair{299, false}, std::pair{301, true}}) {
    account.session = st::BrowserSignIn{core::AccountClock::now() - std::chrono::seconds(age)};
    account::ui_state(r->state()).sign_in_open = true;
    r->frame();
    r->frame();
    if (!gives_up) {
      EXPECT_TRUE(std::holds_alternative<st::BrowserSignIn>(account.session));
      EXPECT_TRUE(has_wrapped(*r, "Finish signing in in your browser."));
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<st::Failed>(account.session));
    EXPECT_TRUE(has_wrapped(*r, "That took too long. Try signing in again."));
  }
}

TEST_F(SignInFrames, AForgottenPasswordIsResetWithTheMailedCode) {
  service_->add_user("old@example.test", "forgotten!", "old");
  platform::MemoryCredentialStore store;
  auto r = rig(store);
  open_sign_in(*r);
  ASSERT_TRUE(click_text(*r, "Forgot your password?"));
  ASSERT_TRUE(has(*r, "Reset your password"));
  type_into(*r, "E-mail", "old@example.test");
  ASSERT_TRUE(click_text(*r, "Send the code"));
  settle(*r);
  ASSERT_TRUE(std::holds_alternative<st::AwaitingRecoveryCode>(
      account::account_client(r->state(), r->runner.context()).state().session));
  // A new password that does not match its repetition is refused where the
  // user sees it.
  type_into(*r, "Code", service_->mailed_code("old@example.test"));
  type_into(*r, "New password", "remembered");
  type_into(*r, "Repeat the new password", "remembered too");
  ASSERT_TRUE(click_text(*r, "Set the new password"));
  settle(*r);
  ASSERT_TRUE(std::holds_alternative<st::AwaitingRecoveryCode>(
      account::account_client(r->state(), r->runner.context()).state().session));
  EXPECT_TRUE(has_wrapped(*r, "The passwords do not match."));
  EXPECT_EQ(requests_to(*service_, "POST", "/api/auth/email/reset-password/code"), 0)
      << "the form refuses it before sending";
  account::ui_state(r->state()).sign_in_form.confirmation = "remembered";
  ASSERT_TRUE(click_text(*r, "Set the new password"));
  settle(*r);
  ASSERT_NE(account::signed_in(r->state()), nullptr);
  EXPECT_EQ(account::signed_in(r->state())->email, "old@example.test");
  EXPECT_FALSE(account::ui_state(r->state()).sign_in_open);

  // The account window's profile button: the service's address is not one
  // a browser is handed outside a test session, and the window says so.
  account::ui_state(r->state()).account_window_open = true;
  r->frame();
  r->frame();
  EXPECT_TRUE(has_wrapped(*r, "Who you are on Tolvarine, and the way out.")) << "the account's section";
  ASSERT_TRUE(click_text(*r, "Edit profile"));
  settle(*r);
  const auto& notice = account::account_client(r->state(), r->runner.context()).state().panel_notice;
  ASSERT_TRUE(notice);
  EXPECT_TRUE(notice->error);
  EXPECT_TRUE(has_wrapped(*r, notice->text)) << notice->text;
  // Closing the window drops the notice and resets its form.
  r->frame({frame::press(toolkit::Key::Escape)});
  r->frame();
  EXPECT_FALSE(account::ui_state(r->state()).account_window_open);
  EXPECT_EQ(account::ui_state(r->state()).panel_form, account::AccountPanelForm{});
  EXPECT_FALSE(account::account_client(r->state(), r->runner.context()).state().panel_notice);

  // The window's "Appearance" section: a theme chosen there is stored at
  // once. The program installs its fonts when it starts; this rig, once the
  // window's earlier steps are done, does so here.
  ui::install_font_definitions(r->runner.context());
  account::ui_state(r->state()).account_window_open = true;
  r->frame();
  r->frame();
  EXPECT_TRUE(has_wrapped(*r, "The look of boards, toolbars and sheets."));
  const core::AppTheme before = r->state().history.config.theme;
  const core::AppTheme other = before == core::AppTheme::Nocturn ? core::AppTheme::Spruce : core::AppTheme::Nocturn;
  ASSERT_TRUE(click_text(*r, std::string(ui::theme_texts(other).name)));
  EXPECT_EQ(r->state().history.config.theme, other);
  EXPECT_TRUE(account::ui_state(r->state()).account_window_open) << "the window stays";
  auto stored = core::load_history_config(r->state().history.path);
  EXPECT_EQ(stored.config.theme, other) << "saved";
}

// The dashboard's account button opens the account settings window at its
// fixed size under the button; a press elsewhere closes it, the button
// toggles it, and without the button it sits in the screen's top-right.
TEST_F(SignInFrames, TheAccountWindowHangsUnderTheAccountButton) {
  const std::string token = service_->add_user("hanger@example.test", "long enough", "hanger");
  platform::MemoryCredentialStore store;
  ASSERT_TRUE(store.save({token, "hanger@example.test"}));
  auto r = rig(store);
  r->state().document.source = app::NoDocument{};
  r->frame();
  settle(*r);
  ASSERT_NE(account::signed_in(r->state()), nullptr);
  const auto button = account::stored_button_rect(r->runner.context());
  ASSERT_TRUE(button) << "the dashboard drew the account button";
  r->click(ui::center(*button));
  r->frame();
  ASSERT_TRUE(account::ui_state(r->state()).account_window_open);
  r->frame();
  EXPECT_TRUE(has(*r, "Who you are on Tolvarine, and the way out."));
  auto window_rect = [&]() -> std::optional<base::Rect> {
    r->runner.context().make_current();
    const ImGuiWindow* w = ImGui::FindWindowByName(account::kAccountWindowId);
    if (!w || !w->WasActive) return std::nullopt;
    return base::Rect{w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y};
  };
  auto shown = window_rect();
  ASSERT_TRUE(shown);
  // Where the button was drawn in this frame (the greeting slides in as
  // the page first shows).
  const auto now_at = account::stored_button_rect(r->runner.context());
  ASSERT_TRUE(now_at);
  EXPECT_FLOAT_EQ(shown->width(), 600);
  EXPECT_FLOAT_EQ(shown->height(), 440);
  EXPECT_FLOAT_EQ(shown->right, now_at->right);
  EXPECT_FLOAT_EQ(shown->top, now_at->bottom + 8);
  // A press inside the window keeps it; one on the page beside it closes it.
  r->click({shown->left + 20, shown->bottom - 20});
  r->frame();
  EXPECT_TRUE(account::ui_state(r->state()).account_window_open);
  r->click({20, shown->bottom - 20});
  r->frame();
  EXPECT_FALSE(account::ui_state(r->state()).account_window_open);
  // The button opens it and closes it again.
  r->click(ui::center(*now_at));
  r->frame();
  ASSERT_TRUE(account::ui_state(r->state()).account_window_open);
  r->frame();
  r->click(ui::center(*now_at));
  r->frame();
  EXPECT_FALSE(account::ui_state(r->state()).account_window_open) << "closed by the button, not left open";
  r->frame();
  EXPECT_FALSE(window_rect());
  // Without a button drawn (a score open), the screen's top-right corner.
  r->runner.context().memory().forget(ImHashStr(account::kAccountButtonRectKey));
  r->state().document.source = app::LocalDocument{};
  account::ui_state(r->state()).account_window_open = true;
  r->frame();
  r->frame();
  shown = window_rect();
  ASSERT_TRUE(shown);
  EXPECT_FLOAT_EQ(shown->right, 1000 - 24);
  EXPECT_FLOAT_EQ(shown->top, 80);
  EXPECT_FLOAT_EQ(shown->width(), 600);
}

// A press beside the open window closes it and nothing else: the dashboard's
// "Sign out" link it lands on is not clicked.
TEST_F(SignInFrames, APressThatClosesTheAccountWindowClicksNothingElse) {
  const std::string token = service_->add_user("presser@example.test", "long enough", "presser");
  platform::MemoryCredentialStore store;
  ASSERT_TRUE(store.save({token, "presser@example.test"}));
  auto r = rig(store);
  r->state().document.source = app::NoDocument{};
  r->frame();
  settle(*r);
  ASSERT_NE(account::signed_in(r->state()), nullptr);
  account::ui_state(r->state()).account_window_open = true;
  r->frame();
  r->frame();
  ASSERT_TRUE(has(*r, "Who you are on Tolvarine, and the way out."));
  std::optional<base::Point> link;
  for (const auto& s : r->runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == "Sign out") {
      link = t->pos;
      break;  // the dashboard's link, painted before the window's button
    }
  ASSERT_TRUE(link);
  r->click(frame::nudge(*link));
  r->frame();
  r->frame();
  EXPECT_FALSE(account::ui_state(r->state()).account_window_open);
  EXPECT_NE(account::signed_in(r->state()), nullptr) << "the closing press did not sign out";
  // With the window closed the same link signs out.
  r->click(frame::nudge(*link));
  r->frame();
  r->frame();
  EXPECT_EQ(account::signed_in(r->state()), nullptr);
}

// Deleting the account from its window: the request mails a code and the
// window says so and counts down the wait before another; the accepted
// code raises the confirmation over the window, where Escape closes the
// confirmation only and a second Escape the window; confirmed, the account
// is gone and the user signed out.
TEST_F(SignInFrames, TheAccountIsDeletedThroughItsConfirmation) {
  auto deletions = [] {
    int n = 0;
    for (const auto& q : service_->requests())
      n += platform::testing::text_of(q, "method") == "DELETE" &&
           platform::testing::text_of(q, "path") == "/api/account";
    return n;
  };
  // A rig signed in as the user, the window open, the code asked for and
  // given.
  auto confirming = [&](const std::string& email) {
    auto r = signed_in_rig(service_->add_user(email, "long enough", email.substr(0, email.find('@'))), email);
    ask_for_deletion(*r);
    EXPECT_TRUE(has_wrapped(*r, "We sent a code to " + email + ". Type it here to delete your account."));
    EXPECT_TRUE(has(*r, "Send again (60s)") || has(*r, "Send again (59s)")) << "the wait counts down";
    EXPECT_FALSE(account::account_client(r->state(), r->runner.context()).state().pending_panel_message)
        << "moved into the form";
    type_into(*r, "Code", service_->mailed_code(email));
    EXPECT_TRUE(click_text(*r, "Confirm code"));
    settle(*r);
    r->frame();
    EXPECT_TRUE(account::ui_state(r->state()).panel_form.deletion_confirm_open);
    EXPECT_TRUE(has(*r, "Delete your account?"));
    return r;
  };
  {
    auto r = confirming("stayer@example.test");
    auto& ui = account::ui_state(r->state());
    // A press outside the window leaves both up while the confirmation shows.
    r->click({4, 740});
    r->frame();
    EXPECT_TRUE(ui.account_window_open);
    EXPECT_TRUE(ui.panel_form.deletion_confirm_open);
    r->frame({frame::press(toolkit::Key::Escape)});
    r->frame();
    EXPECT_FALSE(ui.panel_form.deletion_confirm_open);
    EXPECT_TRUE(ui.account_window_open) << "the first Escape closes the confirmation only";
    EXPECT_FALSE(has(*r, "Delete your account?"));
    r->frame({frame::press(toolkit::Key::Escape)});
    r->frame();
    EXPECT_FALSE(ui.account_window_open);
    EXPECT_FALSE(account::account_client(r->state(), r->runner.context()).state().deletion_status)
        << "a closed window starts the deletion again";
    EXPECT_NE(account::signed_in(r->state()), nullptr);
    EXPECT_EQ(deletions(), 0);
  }
  auto r = confirming("leaver@example.test");
  ASSERT_TRUE(click_text(*r, "Delete"));
  settle(*r);
  r->frame();
  EXPECT_EQ(deletions(), 1);
  EXPECT_TRUE(has_wrapped(*r, "Account and profile Blocked users")) << "what was removed is told";
  EXPECT_EQ(account::signed_in(r->state()), nullptr);
  EXPECT_FALSE(account::ui_state(r->state()).account_window_open);
}

// Where the service asks for the address typed instead of mailing a code:
// the window says so and offers the "E-mail" field; "Delete account" waits
// for an address, raises the confirmation, and the deletion sends the
// address typed; one that is not the account's is refused where the user
// sees it and the account stays.
TEST_F(SignInFrames, TheAccountIsDeletedWithTheAddressTypedWhereTheServiceAsksForIt) {
  struct Case {
    const char* email;
    const char* typed;
    bool deleted;
  };
  for (const Case c : {Case{"typist@example.test", "someone@example.test", false},
                       Case{"leaver2@example.test", "leaver2@example.test", true}}) {
    SCOPED_TRACE(c.typed);
    const std::string email = c.email;
    const auto added = service_->control(
        "POST", "/_test/users",
        R"({"email":")" + email + R"(","password":"long enough","username":"typist","deletion":"typed_email"})");
    auto r = signed_in_rig(platform::testing::text_of(added, "token"), email);
    ask_for_deletion(*r);
    EXPECT_TRUE(has_wrapped(*r, "Type your e-mail address to delete your account."));
    EXPECT_TRUE(has(*r, "E-mail"));
    EXPECT_FALSE(has(*r, "Code"));
    EXPECT_FALSE(has_wrapped(*r, "Send again")) << "no code, no wait";
    EXPECT_EQ(service_->mailed_code(email), "") << "nothing mailed";
    auto& form = account::ui_state(r->state()).panel_form;
    // Without an address the button does nothing.
    ASSERT_TRUE(click_text(*r, "Delete account"));
    EXPECT_FALSE(form.deletion_confirm_open);
    type_into(*r, "E-mail", c.typed);
    EXPECT_EQ(form.second, c.typed);
    ASSERT_TRUE(click_text(*r, "Delete account"));
    ASSERT_TRUE(form.deletion_confirm_open);
    ASSERT_TRUE(click_text(*r, "Delete"));
    settle(*r);
    r->frame();
    std::string sent;
    for (const auto& q : service_->requests())
      if (platform::testing::text_of(q, "method") == "DELETE" &&
          platform::testing::text_of(q, "path") == "/api/account")
        sent = platform::testing::text_of(q, "body");
    const auto body = base::json::read_document<core::JsonValue>(sent);
    ASSERT_TRUE(body) << sent;
    EXPECT_EQ(platform::testing::text_of(*body, "confirm_email"), c.typed) << "the address typed is sent";
    EXPECT_EQ(account::signed_in(r->state()) == nullptr, c.deleted);
    const auto kept = service_->control("GET",
                                        "/_test/state?email=" + email.substr(0, email.find('@')) + "%40example.test");
    const core::JsonValue* user = core::json_member(kept, "user");
    EXPECT_EQ(user && core::json_text(*user, "email") == email, !c.deleted) << "the account on the service";
    if (!c.deleted) {
      const auto& notice = account::account_client(r->state(), r->runner.context()).state().panel_notice;
      ASSERT_TRUE(notice);
      EXPECT_TRUE(notice->error);
      EXPECT_TRUE(has_wrapped(*r, notice->text)) << notice->text;
      EXPECT_TRUE(account::ui_state(r->state()).account_window_open);
    }
  }
}

// The code mailed for the deletion: "Send again" counts the 60 seconds
// down and does nothing meanwhile; at 0 it is "Send again" and mails a new
// code, and the count starts over. The window closed and opened again
// takes the code typed into its field, which lies inside its 440 points.
TEST_F(SignInFrames, TheDeletionCodesWaitCountsDownAndTheFieldTakesTheCode) {
  const std::string email = "waiter@example.test";
  auto r = signed_in_rig(service_->add_user(email, "long enough", "waiter"), email);
  ASSERT_NE(account::signed_in(r->state()), nullptr);
  auto& ui = account::ui_state(r->state());
  // Opened, closed and opened again by the account button.
  for (const bool open : {true, false, true}) {
    const auto button = account::stored_button_rect(r->runner.context());
    ASSERT_TRUE(button);
    r->click(ui::center(*button));
    r->frame();
    ASSERT_EQ(ui.account_window_open, open);
  }
  r->frame();
  ASSERT_TRUE(click_text(*r, "Delete account..."));
  settle(*r);
  r->frame();
  const auto requests_made = [] {
    int n = 0;
    for (const auto& q : service_->requests())
      n += platform::testing::text_of(q, "path") == "/api/account/delete/request";
    return n;
  };
  ASSERT_EQ(requests_made(), 1);
  auto& account = account::account_client(r->state(), r->runner.context()).state();
  ASSERT_TRUE(account.panel_wait_started);
  // Time passes by moving the wait's start back (half a second more, so a
  // slow frame reads the same second).
  const auto waited = [&](int seconds) {
    account.panel_wait_started = core::AccountClock::now() - std::chrono::milliseconds(seconds * 1000 + 500);
    r->frame();
    r->frame();
  };
  for (const auto& [seconds, label] :
       {std::pair{1, "Send again (59s)"}, {30, "Send again (30s)"}, {59, "Send again (1s)"}}) {
    waited(seconds);
    EXPECT_TRUE(has(*r, label)) << seconds;
  }
  // Half way through, a press sends nothing.
  waited(30);
  ASSERT_TRUE(click_text(*r, "Send again (30s)"));
  settle(*r);
  EXPECT_EQ(requests_made(), 1) << "nothing sent while the wait runs";
  const std::string first_code = service_->mailed_code(email);
  waited(60);
  EXPECT_TRUE(has(*r, "Send again"));
  ASSERT_TRUE(click_text(*r, "Send again"));
  settle(*r);
  r->frame();
  EXPECT_EQ(requests_made(), 2);
  EXPECT_TRUE(has(*r, "Send again (60s)") || has(*r, "Send again (59s)")) << "the wait starts over";
  const std::string code = service_->mailed_code(email);
  EXPECT_NE(code, first_code);

  // The field under "Code" lies inside the window, and takes the code.
  r->runner.context().make_current();
  const ImGuiWindow* w = ImGui::FindWindowByName(account::kAccountWindowId);
  ASSERT_TRUE(w && w->WasActive);
  std::optional<base::Point> label;
  for (const auto& s : r->runner.context().shapes())
    if (const auto* t = std::get_if<toolkit::TextShape>(&s.shape.kind); t && t->text == "Code") label = t->pos;
  ASSERT_TRUE(label);
  EXPECT_LT(label->y + 34 + 12, w->Pos.y + w->Size.y) << "the field ends inside the window";
  type_into(*r, "Code", code);
  EXPECT_TRUE(ui.account_window_open) << "the press on the field is inside the window";
  EXPECT_EQ(ui.panel_form.second, code);
  ASSERT_TRUE(click_text(*r, "Confirm code"));
  settle(*r);
  r->frame();
  EXPECT_TRUE(ui.panel_form.deletion_confirm_open);
}

// "Delete account..." pressed as the window closes (Escape in the same
// frame): the reply that comes after changes nothing, and the window
// opened again offers the deletion from its start; asked again there, the
// reply is shown.
TEST_F(SignInFrames, ADeletionReplyAfterTheWindowClosedChangesNothing) {
  const std::string email = "late@example.test";
  auto r = signed_in_rig(service_->add_user(email, "long enough", "late"), email);
  auto& ui = account::ui_state(r->state());
  const auto& account = account::account_client(r->state(), r->runner.context()).state();
  ui.account_window_open = true;
  r->frame();
  r->frame();
  const auto at = r->text_at("Delete account...");
  ASSERT_TRUE(at);
  const base::Point p = frame::nudge(*at);
  r->frame({toolkit::PointerMoved{p}});
  r->frame({toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, true, {}}});
  r->frame(
      {toolkit::PointerButtonEvent{p, toolkit::PointerButton::Primary, false, {}}, frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(ui.account_window_open);
  settle(*r);
  int asked = 0;
  for (const auto& q : service_->requests())
    asked += platform::testing::text_of(q, "path") == "/api/account/delete/request";
  ASSERT_EQ(asked, 1) << "the request was made";
  EXPECT_FALSE(account.panel_busy);
  EXPECT_FALSE(account.deletion_status) << "the late reply set up no deletion";
  EXPECT_FALSE(account.panel_wait_started);

  ui.account_window_open = true;
  r->frame();
  r->frame();
  EXPECT_TRUE(has(*r, "Delete account..."));
  EXPECT_FALSE(has(*r, "Code"));
  EXPECT_FALSE(has_wrapped(*r, "We sent a code to"));
  ASSERT_TRUE(click_text(*r, "Delete account..."));
  settle(*r);
  r->frame();
  EXPECT_TRUE(has_wrapped(*r, "We sent a code to " + email + ". Type it here to delete your account."));
  EXPECT_TRUE(has(*r, "Code"));
}

TEST(PanelWait, SecondsLeftOfTheSixtySecondWait) {
  core::AccountState account;
  const auto start = core::AccountClock::now();
  EXPECT_EQ(core::panel_wait_seconds_left(account, start), 0u) << "no wait";
  account.panel_wait_started = start;
  const struct {
    std::chrono::milliseconds gone;
    std::uint64_t left;
  } cases[] = {{std::chrono::milliseconds(0), 60},    {std::chrono::milliseconds(999), 60},
               {std::chrono::milliseconds(1000), 59}, {std::chrono::milliseconds(59999), 1},
               {std::chrono::milliseconds(60000), 0}, {std::chrono::milliseconds(90000), 0}};
  for (const auto& c : cases)
    EXPECT_EQ(core::panel_wait_seconds_left(account, start + c.gone), c.left) << c.gone.count();
}

TEST(ChooseName, TheMessageUnderTheField) {
  const std::optional<std::string> none;
  const std::optional<std::string> taken = "That user name is taken.";
  const struct {
    const char* typed;
    const std::optional<std::string>& server;
    std::optional<std::string> message;
  } cases[] = {
      {"", none, std::nullopt},
      {"   ", none, std::nullopt},
      {"@Lena_21", none, std::nullopt},  // the at sign dropped and lower-cased first
      {"le", none, std::string(core::kUsernameRule)},
      {"lena-21", none, std::string(core::kUsernameRule)},
      {"lena_21", taken, *taken},  // the service's word wins even for a valid name
      {"", taken, *taken},
  };
  for (const auto& c : cases) EXPECT_EQ(account::name_dialog_message(c.typed, c.server), c.message) << c.typed;
}

TEST_F(SignInFrames, AnAccountWithoutUserNameChoosesOneOrSignsOut) {
  service_->add_user("someone@example.test", "long enough", "taken_name");
  for (const bool cancel : {false, true}) {
    const std::string email = cancel ? "leaving@example.test" : "fresh@example.test";
    const std::string token = service_->add_user(email, "long enough", "");
    platform::MemoryCredentialStore store;
    ASSERT_TRUE(store.save({token, email}));
    auto r = rig(store);
    r->frame();
    settle(*r);
    ASSERT_NE(account::signed_in(r->state()), nullptr);
    ASSERT_TRUE(account::signed_in(r->state())->needs_username);
    r->frame();
    ASSERT_TRUE(has(*r, "Choose your name"));
    if (cancel) {
      ASSERT_TRUE(click_text(*r, "Sign out"));
      r->frame();
      EXPECT_EQ(account::signed_in(r->state()), nullptr);
      EXPECT_FALSE(store.load());
      continue;
    }
    auto& typed = account::ui_state(r->state()).username_input;
    auto& error = account::account_client(r->state(), r->runner.context()).state().username_prompt_error;
    // The field starts with the address's name; the rule shows as a hint.
    EXPECT_EQ(typed, "fresh");
    EXPECT_TRUE(has_wrapped(*r, std::string(core::kUsernameRule)));
    // A two-letter name cannot go on: "Continue" and Enter send nothing.
    const auto name_requests = [&] {
      std::size_t n = 0;
      for (const auto& q : service_->requests()) n += platform::testing::text_of(q, "path") == "/api/user/username";
      return n;
    };
    typed = "xy";
    r->frame();
    ASSERT_TRUE(click_text(*r, "Continue"));
    r->frame({frame::press(toolkit::Key::Enter)});
    settle(*r);
    EXPECT_EQ(name_requests(), 0u);
    EXPECT_TRUE(account::signed_in(r->state())->needs_username);
    // A name someone has: the service's refusal, gone once the name is edited.
    typed = "Taken_Name";
    r->frame();
    ASSERT_TRUE(click_text(*r, "Continue"));
    settle(*r);
    ASSERT_TRUE(error);
    EXPECT_TRUE(has(*r, *error));
    const auto field = r->text_at("Choose your name");
    ASSERT_TRUE(field);
    r->click({field->x + 40, field->y + 112});
    r->frame({toolkit::TextEvent{"s"}});
    r->frame();
    EXPECT_EQ(typed.size(), std::string("Taken_Names").size()) << typed;
    EXPECT_FALSE(error);
    // Enter in a valid field is "Continue": the name goes normalised.
    r->click({field->x + 2, field->y + 2});  // out of the field first
    typed = "  @Fresh_Player ";
    r->frame();
    r->click({field->x + 40, field->y + 112});
    r->frame({frame::press(toolkit::Key::Enter)});
    settle(*r);
    ASSERT_NE(account::signed_in(r->state()), nullptr);
    EXPECT_FALSE(account::signed_in(r->state())->needs_username);
    EXPECT_EQ(account::signed_in(r->state())->username, "fresh_player");
    EXPECT_FALSE(has(*r, "Choose your name"));
  }
}

TEST_F(SignInFrames, FavouritesAndBlocksFollowTheAccount) {
  const std::string token = service_->add_user("fan@example.test", "long enough", "fan");
  // Another device chose these favourites earlier.
  ASSERT_TRUE(
      core::push_remote_favorites(service_->transport(), service_->base_url(), token, {"highlighter", "pen"}, 5000));
  platform::MemoryCredentialStore store;
  ASSERT_TRUE(store.save({token, "fan@example.test"}));
  auto r = rig(store);
  r->frame();
  ASSERT_TRUE(r->frames_until([&] {
    account::wait_for_jobs(r->state());
    return r->state().history.config.favorite_tools == std::vector<std::string>{"highlighter", "pen"};
  }));
  EXPECT_EQ(app::record_of<records::ToolbarState>(r->state()).favorites.names,
            (std::vector<std::string>{"highlighter", "pen"}));

  // A block the service takes; one it refuses is told, and the list is the
  // service's.
  account::block_user(r->state(), r->runner.context(), " @Spammer ");
  EXPECT_EQ(r->state().history.config.blocked_users, std::vector<std::string>{"Spammer"});
  settle(*r);
  service_->script("POST", "/api/moderation/blocks", 500, R"({"error":"The service is busy."})");
  account::block_user(r->state(), r->runner.context(), "Troll");
  ASSERT_TRUE(r->frames_until([&] {
    account::wait_for_jobs(r->state());
    return r->state().document.status_text.has_value();
  }));
  EXPECT_NE(r->state().document.status_text->find("busy"), std::string::npos) << *r->state().document.status_text;
  EXPECT_EQ(r->state().history.config.blocked_users, std::vector<std::string>{"Spammer"});
}

// A store that refuses when told to and remembers the thread that last
// saved into it or cleared it.
class WatchedStore final : public platform::CredentialStore {
 public:
  WatchedStore(bool refuse, const std::optional<platform::StoredCredential>& held) : refuse_(refuse) {
    if (held) {
      EXPECT_TRUE(kept_.save(*held));
    }
  }
  std::optional<platform::StoredCredential> load() override { return kept_.load(); }
  Result<void> save(const platform::StoredCredential& credential) override {
    used_on = std::this_thread::get_id();
    return refuse_ ? fail("the disk is full") : kept_.save(credential);
  }
  Result<void> clear() override {
    used_on = std::this_thread::get_id();
    return refuse_ ? fail("the disk is full") : kept_.clear();
  }
  std::string_view backend_name() const override { return "watched"; }
  std::optional<std::thread::id> used_on;

 private:
  bool refuse_;
  platform::MemoryCredentialStore kept_;
};

// Each of the window's actions, carried out on a signed-in rig with the
// window open; what it changed at once and what reached the service.
TEST_F(SignInFrames, EachAccountActionIsCarriedOut) {
  namespace act = account::account_action;
  struct Row {
    const char* name;
    account::AccountAction action;
    std::function<void(frame::FrameRig&)> check;
  };
  const auto other_theme = core::AppTheme::Nocturn;
  int refreshes_before = 0;
  const Row rows[] = {
      {"theme", act::ChooseTheme{other_theme},
       [&](frame::FrameRig& r) {
         EXPECT_EQ(r.state().history.config.theme, other_theme);
         EXPECT_EQ(core::load_history_config(r.state().history.path).config.theme, other_theme) << "saved";
         r.frame();
         EXPECT_EQ(ui::effective_app_theme(r.runner.context()), other_theme) << "installed";
         EXPECT_TRUE(account::ui_state(r.state()).account_window_open);
       }},
      {"copy", act::CopyText{"ROOM-42"},
       [](frame::FrameRig& r) {
         EXPECT_EQ(r.runner.context().clipboard_text(), "ROOM-42");
         const auto& notice = account::account_client(r.state(), r.runner.context()).state().panel_notice;
         ASSERT_TRUE(notice);
         EXPECT_EQ(notice->text, "Copied to clipboard.");
         EXPECT_FALSE(notice->error);
         r.frame();
         EXPECT_TRUE(has(r, "Copied to clipboard.")) << "the window shows it";
       }},
      {"refresh", act::RefreshAccount{},
       [&](frame::FrameRig& r) {
         account::wait_for_jobs(r.state());
         EXPECT_EQ(requests_to(*service_, "GET", "/api/user/me"), refreshes_before + 1);
       }},
      {"sign out", act::SignOut{},
       [](frame::FrameRig& r) {
         const auto& ui = account::ui_state(r.state());
         EXPECT_TRUE(ui.sign_out_requested);
         EXPECT_FALSE(ui.account_window_open);
         EXPECT_EQ(ui.panel_form, account::AccountPanelForm{}) << "its fields cleared";
         EXPECT_FALSE(account::account_client(r.state(), r.runner.context()).state().panel_notice);
         r.frame();
         EXPECT_EQ(account::signed_in(r.state()), nullptr) << "the account's step signs out";
       }},
      {"close", act::Close{},
       [](frame::FrameRig& r) {
         EXPECT_FALSE(account::ui_state(r.state()).account_window_open);
         EXPECT_EQ(account::ui_state(r.state()).panel_form, account::AccountPanelForm{});
         EXPECT_FALSE(account::account_client(r.state(), r.runner.context()).state().panel_notice);
         EXPECT_FALSE(account::ui_state(r.state()).sign_out_requested);
         r.frame();
         EXPECT_NE(account::signed_in(r.state()), nullptr);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string email = std::string("row-") + std::to_string(&row - rows) + "@example.test";
    auto r = signed_in_rig(service_->add_user(email, "long enough", "rower"), email);
    // The fonts the program installs as it starts, which a theme puts in
    // place again.
    ui::install_font_definitions(r->runner.context());
    auto& ui = account::ui_state(r->state());
    ui.account_window_open = true;
    ui.panel_form.first = "typed";
    account::account_client(r->state(), r->runner.context()).state().panel_notice = core::PanelNotice{
        "Earlier.", false, {}};
    r->frame();
    refreshes_before = requests_to(*service_, "GET", "/api/user/me");
    account::apply_account_action(r->state(), row.action, r->runner.context());
    row.check(*r);
  }
}

// A second copy shows the notice again with its instant started over.
TEST_F(SignInFrames, CopyingTwiceRestartsTheNotice) {
  auto r = signed_in_rig(service_->add_user("copier@example.test", "long enough", "copier"), "copier@example.test");
  const auto& account = account::account_client(r->state(), r->runner.context()).state();
  account::apply_account_action(r->state(), account::account_action::CopyText{"first"}, r->runner.context());
  ASSERT_TRUE(account.panel_notice);
  const auto first = account.panel_notice->shown_at;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  account::apply_account_action(r->state(), account::account_action::CopyText{"second"}, r->runner.context());
  ASSERT_TRUE(account.panel_notice);
  EXPECT_EQ(account.panel_notice->text, "Copied to clipboard.");
  EXPECT_GT(account.panel_notice->shown_at, first);
  EXPECT_EQ(r->runner.context().clipboard_text(), "second");
}

// The credential store's requests run on a worker; a refusal is the
// window's error notice, and the session goes on either way.
TEST_F(SignInFrames, CredentialStoreRequestsRunOnAWorker) {
  const std::string email = "keeper@example.test";
  const std::string token = service_->add_user(email, "long enough", "keeper");
  auto r = signed_in_rig(token, email);
  account::ui_state(r->state()).account_window_open = true;
  struct Case {
    platform::CredentialStoreRequest request;
    bool refuse;
    std::optional<platform::StoredCredential> kept;
  };
  for (const Case& c :
       {Case{platform::CredentialStoreRequest::SaveSession, false, platform::StoredCredential{token, email}},
        Case{platform::CredentialStoreRequest::Clear, false, std::nullopt},
        Case{platform::CredentialStoreRequest::Clear, true, std::nullopt}}) {
    SCOPED_TRACE(static_cast<int>(c.request) * 2 + c.refuse);
    const platform::StoredCredential old{"old", "old@example.test"};
    auto store = std::make_shared<WatchedStore>(c.refuse, old);
    r->state().credentials = store;
    auto& account = account::account_client(r->state(), r->runner.context()).state();
    account.panel_notice.reset();
    account::apply_account_action(r->state(), account::account_action::CredentialRequest{c.request},
                                  r->runner.context());
    account::wait_for_jobs(r->state());
    ASSERT_TRUE(store->used_on);
    EXPECT_NE(*store->used_on, std::this_thread::get_id()) << "not on the UI thread";
    r->frame();
    if (c.refuse) {
      ASSERT_TRUE(account.panel_notice);
      EXPECT_TRUE(account.panel_notice->error);
      EXPECT_EQ(account.panel_notice->text, std::string(platform::kCredentialStoreFailed) + "the disk is full");
      EXPECT_TRUE(has_wrapped(*r, account.panel_notice->text)) << "the window shows it";
      EXPECT_EQ(store->load(), old) << "nothing lost";
    } else {
      EXPECT_FALSE(account.panel_notice);
      EXPECT_EQ(store->load(), c.kept);
    }
    EXPECT_NE(account::signed_in(r->state()), nullptr);
  }
}

// The deletion's three actions, one after the other, reach their requests
// and end with the account gone and the user signed out.
TEST_F(SignInFrames, TheDeletionActionsReachTheService) {
  const std::string email = "stepper@example.test";
  auto r = signed_in_rig(service_->add_user(email, "long enough", "stepper"), email);
  account::ui_state(r->state()).account_window_open = true;
  r->frame();
  const auto& account = account::account_client(r->state(), r->runner.context()).state();
  account::apply_account_action(r->state(), account::account_action::RequestDeletion{}, r->runner.context());
  EXPECT_TRUE(account.panel_busy);
  settle(*r);
  EXPECT_EQ(requests_to(*service_, "POST", "/api/account/delete/request"), 1);
  ASSERT_TRUE(account.deletion_status);
  const std::string code = service_->mailed_code(email);
  account::apply_account_action(r->state(), account::account_action::VerifyDeletion{code}, r->runner.context());
  settle(*r);
  EXPECT_EQ(requests_to(*service_, "POST", "/api/account/delete/verify"), 1);
  EXPECT_TRUE(account.deletion_code_sent);
  EXPECT_TRUE(account::ui_state(r->state()).panel_form.deletion_confirm_open) << "the confirmation is asked for";
  account::apply_account_action(r->state(), account::account_action::DeleteAccount{core::MailedCode{code}},
                                r->runner.context());
  settle(*r);
  EXPECT_EQ(requests_to(*service_, "DELETE", "/api/account"), 1);
  EXPECT_EQ(account::signed_in(r->state()), nullptr);
  EXPECT_FALSE(account::ui_state(r->state()).account_window_open);
}

}  // namespace
}  // namespace tolvarine::client::account

namespace tolvarine::client::account {
namespace {

// Frames for as long as the last one asked for another at once.
void frames_while_asked_by(frame::FrameRig& r) {
  EXPECT_TRUE(frame::frames_while_asked(r.runner.context(), [&] { r.frame(); })) << "the frames never stopped";
}

// The card grows to the new account's form without any input after the
// click: it was cut short under the third field until the pointer moved.
TEST_F(SignInFrames, TheNewAccountsCardIsWholeWithoutAnotherInput) {
  platform::MemoryCredentialStore store;
  auto r = rig(store);
  open_sign_in(*r);
  const auto link = r->text_at("New here? Create an account");
  ASSERT_TRUE(link);
  r->click(frame::nudge(*link));
  frames_while_asked_by(*r);
  const ImGuiWindow* card = ImGui::FindWindowByName(account::kSignInWindowId);
  ASSERT_TRUE(card);
  const auto last = r->text_at("Already have an account? Sign in");
  ASSERT_TRUE(last);
  EXPECT_LE(last->y + 13, card->Pos.y + card->Size.y) << "the form's last line stands inside the card";
}

// An address whose account still waits for its code: signing up again with
// it offers a new code, as signing in does (it once ended at "already
// exists" with only "Try again"); Enter in a field sends either form.
TEST_F(SignInFrames, SigningUpAgainOffersANewCodeAndEnterSendsEitherForm) {
  (void)service_->add_user("again@example.test", "long enough", "again", false);
  platform::MemoryCredentialStore store;
  auto r = rig(store);
  open_sign_up(*r);
  type_into(*r, "E-mail", "again@example.test");
  type_into(*r, "User name", "again");
  type_into(*r, "Password", "long enough");
  type_into(*r, "Repeat the password", "long enough");
  r->frame({toolkit::KeyEvent{toolkit::Key::Enter, true, false, {}}});
  r->frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
  settle(*r);
  ASSERT_NO_FATAL_FAILURE(expect_code_screen(*r, "again@example.test"));
  EXPECT_FALSE(has(*r, "Try again"));
  ASSERT_NO_FATAL_FAILURE(send_new_code(*r, "again@example.test"));
  EXPECT_FALSE(service_->mailed_code("again@example.test").empty());

  (void)service_->add_user("known@example.test", "long enough", "known");
  platform::MemoryCredentialStore other;
  auto s = rig(other);
  open_sign_in(*s);
  type_into(*s, "E-mail", "known@example.test");
  type_into(*s, "Password", "long enough");
  s->frame({toolkit::KeyEvent{toolkit::Key::Enter, true, false, {}}});
  s->frame({toolkit::KeyEvent{toolkit::Key::Enter, false, false, {}}});
  settle(*s);
  EXPECT_NE(account::signed_in(s->state()), nullptr);
}

// The code's screen takes the form's place and settles in the frames it
// asks for, without input: the first click on "Send a new code" lands (it
// once found the window moving to fit the new screen under the press).
TEST_F(SignInFrames, TheFirstClickOnTheCodesScreenLands) {
  (void)service_->add_user("late@example.test", "long enough", "late", false);
  platform::MemoryCredentialStore store;
  auto r = rig(store);
  open_sign_in(*r);
  type_into(*r, "E-mail", "late@example.test");
  type_into(*r, "Password", "long enough");
  ASSERT_TRUE(click_text(*r, "Sign in"));
  account::wait_for_jobs(r->state());
  frames_while_asked_by(*r);
  ASSERT_TRUE(std::holds_alternative<st::AwaitingEmailCode>(
      account::account_client(r->state(), r->runner.context()).state().session));
  const auto resend = r->text_at("Send a new code");
  ASSERT_TRUE(resend);
  r->click(frame::nudge(*resend));
  settle(*r);
  EXPECT_TRUE(has_wrapped(*r, "We sent a six-digit code to late@example.test.")) << "the first click sent it";
}

}  // namespace
}  // namespace tolvarine::client::account
