// The account's small pieces: the avatar's colour and initials, the account
// panel's form reset, and what closing the sign-in window gives up.
#include <gtest/gtest.h>

#include "frame/frame_rig.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/account_menu.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/platform/account/account_client.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::account {
namespace {

namespace st = core::session_state;

TEST(AccountPieces, AvatarColourFollowsTheNamesBytes) {
  struct Case {
    const char* name;
    core::AppTheme theme;
    std::uint32_t rgb;
  };
  // The cases change one thing at a time: "Anonymous" and "abc" each appear under two themes with
  // different colours, while "abc" and the empty name agree under one theme. An empty name must
  // still give a colour.
  const Case cases[] = {
      {"abc", core::AppTheme::SonataGold, 0x387522},        // green
      {"", core::AppTheme::SonataGold, 0x387522},           // the offset basis: green
      {"Anonymous", core::AppTheme::SonataGold, 0x1C150D},  // strong text
      {"Anonymous", core::AppTheme::Nocturn, 0x0E1A2A},     // the same row, another theme
      {"abc", core::AppTheme::DarkRosewood, 0xA7C878},
  };
  for (const Case& c : cases) EXPECT_EQ(account::avatar_colour(c.name, c.theme), toolkit::hex_color(c.rgb)) << c.name;
  // Letter case counts.
  EXPECT_NE(core::avatar_palette_row("Abc"), core::avatar_palette_row("abc"));
}

TEST(AccountPieces, InitialsOfTheFirstTwoPieces) {
  // Spaces, hyphens, dots and the at sign part the pieces, and pieces after the second are
  // ignored: "jean-luc.picard" gives J and L. A name of separators alone gives "?". Upper-casing
  // goes beyond ASCII and may lengthen the text, as "ß x" becomes "SSX", so the result is not
  // limited to two characters.
  const std::pair<const char*, const char*> cases[] = {
      {"newbie", "N"}, {"Ada Lovelace", "AL"}, {"jean-luc.picard", "JL"},   {"  __  ", "?"}, {"", "?"},
      {"ß x", "SSX"},  {"élodie", "É"},        {"mary@example.test", "ME"}, {"a b c", "AB"},
  };
  for (const auto& [name, initials] : cases) EXPECT_EQ(account::name_initials(name), initials) << name;
}

TEST(AccountPieces, PanelFormResetClearsEverything) {
  account::AccountPanelForm form;
  account::reset_panel_form(form);
  EXPECT_EQ(form, account::AccountPanelForm{}) << "an initial form stays as it is";
  // The form is changed in several fields and then compared whole with a fresh one. A field added
  // to the form needs a changed value here too, or a reset that misses it goes unnoticed.
  form.first = "typed";
  form.second = "more";
  form.message = "Your profile editor is open in your browser.";
  form.flags[1] = form.flags[2] = 1;
  form.deletion_confirm_open = true;
  form.further = 3;
  account::reset_panel_form(form);
  EXPECT_EQ(form, account::AccountPanelForm{});
}

TEST(AccountPieces, ClosingTheSignInWindowGivesUpTheBrowserAndTheRecovery) {
  frame::FrameRig rig;
  auto& client = account::account_client(rig.state(), rig.runner.context());
  struct Case {
    core::SessionState before;
    bool marker;
    std::size_t after;  // the session's kind after closing
  };
  // The last number is the position of the session's alternative in its variant, so reordering the
  // alternatives changes the table. A waiting browser sign-in or recovery falls back to
  // alternative 0. A failure stays at 3 unless the marker was set, and a pending e-mail code stays
  // at 4.
  const Case cases[] = {
      {st::BrowserSignIn{core::AccountClock::now()}, false, 0},
      {st::AwaitingRecoveryCode{"a@example.test", "wrong", false}, false, 0},
      {st::Failed{"no"}, true, 0},  // the recovery view was open
      {st::Failed{"no"}, false, 3},
      {st::AwaitingEmailCode{"a@example.test", true, std::nullopt}, false, 4},
  };
  for (const Case& c : cases) {
    // Session, window flag and marker are set afresh for each case, because closing in the case
    // before has changed them. Writing the session directly needs no request to the service.
    client.state().session = c.before;
    account::ui_state(rig.state()).sign_in_open = true;
    account::ui_state(rig.state()).sign_in_form.marker = c.marker;
    account::apply_sign_in_action(rig.state(), rig.runner.context(), account::SignInAction::Close);
    EXPECT_FALSE(account::ui_state(rig.state()).sign_in_open);
    EXPECT_FALSE(account::ui_state(rig.state()).sign_in_form.marker);
    EXPECT_EQ(client.state().session.index(), c.after) << c.before.index();
  }
}

TEST(AccountPieces, EscapeClosesTheSignInWindowAndHoldsTheBoardKeysWhileOpen) {
  frame::FrameRig rig;
  rig.state().test_session = true;  // the service of a test session: nowhere
  account::ui_state(rig.state()).sign_in_open = true;
  rig.frame();
  rig.frame();
  // Shows that the label is painted while the window is open; without this, the last check would
  // also pass for a window that never appeared.
  ASSERT_TRUE(rig.text_at("E-mail"));
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(account::ui_state(rig.state()).sign_in_open);
  rig.frame();
  EXPECT_FALSE(rig.text_at("E-mail"));
}

}  // namespace
}  // namespace tolvarine::client::account

namespace tolvarine::client::account {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
namespace da = account::dashboard_action;

// The cluster signed in: the dot, the name (the relay address gives way to
// the user's name), "Settings" and "Sign out", each writing its choice.
TEST(AccountMenu, SignedInShowsTheNameAndWritesEachChoice) {
  core::SessionReply session;
  session.token = "t";
  session.email = "x7q2@privaterelay.appleid.com";
  session.display_name = "Ana";
  // The drawing callback writes the choice through a reference to this slot, so the slot is
  // declared before the rig and outlives it.
  std::optional<account::DashboardAction> slot;
  ui::WidgetRig rig([&](toolkit::Context& c) { account::account_menu(c, &session, slot); });
  rig.window_size = {900, 120};
  rig.frame();
  // Finds a text that matches as a whole and returns a point 2 units in from its corner, where a
  // click falls on it. It gives nothing when the text was not painted.
  const auto at = [&](const std::string& t) -> std::optional<toolkit::Point> {
    for (const auto& s : rig.shapes<toolkit::TextShape>())
      if (s.text == t) return toolkit::Point{s.pos.x + 2, s.pos.y + 2};
    return std::nullopt;
  };
  ASSERT_TRUE(at("Signed in as Ana"));
  EXPECT_EQ(rig.shapes<toolkit::CircleShape>().size(), 1u) << "the presence dot";
  // The window is 900 wide, so for a menu 300 wide the text has to start beyond 580.
  EXPECT_GT(at("Signed in as Ana")->x, 900 - core::account_menu_width(&session) - 20) << "at the row's end";
  const std::pair<const char*, account::DashboardAction> clicks[] = {{"Settings", da::OpenAccountSettings{}},
                                                                     {"Sign out", da::SignOut{}}};
  for (const auto& [label, want] : clicks) {
    // Emptied before each click, so the comparison sees what this click wrote and not the choice
    // before it.
    slot.reset();
    const auto p = at(label);
    ASSERT_TRUE(p) << label;
    rig.click(*p);
    EXPECT_EQ(slot, std::optional(want)) << label;
  }
}

}  // namespace
}  // namespace tolvarine::client::account
