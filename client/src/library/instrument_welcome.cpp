/*
 * Shows a modal that asks which instruments the user plays and turns the way it closes into the
 * stored profile. instrument_welcome_step does nothing while instrument_welcome_open is false;
 * otherwise it draws the window and gets back WelcomeStillOpen until Continue, Skip, Escape or the
 * frame's own close ends it. Clicks on the bubbles change the profile in the settings at once, so
 * the picks live there and not in the window. The step then settles the final profile, clears the
 * flags that kept the window open and hands the profile on.
 */
#include "tolvarine/client/library/instrument_welcome.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <variant>
#include <vector>

#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/instrument_toolbars.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/preferences/preferences.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/instrument_profile.hpp"

namespace tolvarine::client::library {
namespace {

using toolkit::Point;
using ui::PaletteRow;

constexpr float kWidth = 372;  // the 420-point window less its margins
constexpr float kBubble = 34;  // an instrument's circle
constexpr float kTick = 11;    // the circle of a picked instrument's tick
constexpr float kCell = 84;    // an instrument's place in the row
constexpr int kSamples = 64;   // points on each circle of an outline

// Also the order of the row, left to right. The row has room for four: a fifth cell would need 420
// of the 372 points and make the gap below -12.
constexpr std::array<core::InstrumentKind, 4> kInstruments = {core::InstrumentKind::Piano, core::InstrumentKind::Guitar,
                                                              core::InstrumentKind::Strings,
                                                              core::InstrumentKind::Voice};

// Points run from the rightmost one in steps of 5.625 degrees. The first is not repeated at the
// end, so whoever draws them has to close the path.
std::vector<Point> circle_points(Point c, float r) {
  std::vector<Point> out;
  for (int i = 0; i < kSamples; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kSamples;
    out.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return out;
}

// The 0.01 margin counts a point on the rim, or a rounding error within it, as outside, so points
// where the two circles meet are kept.
bool inside(Point p, Point c, float r) { return std::hypot(p.x - c.x, p.y - c.y) < r - 0.01f; }

// The outline of a picked instrument: its circle and the tick's, as one.
std::vector<Point> bubble_outline(Point c1, float r1, Point c2, float r2) {
  // Each circle gives only the points outside the other. They are gathered circle by circle, with
  // the gap in the large one falling in the middle of its run, so they still need ordering before
  // they can be drawn as one line.
  std::vector<Point> points;
  for (Point p : circle_points(c1, r1))
    if (!inside(p, c2, r2)) points.push_back(p);
  for (Point p : circle_points(c2, r2))
    if (!inside(p, c1, r1)) points.push_back(p);
  return preferences::bubble_outline_order(std::move(points), c1, r1, c2, r2);
}

// One instrument: its circle, the tick when picked and its name beneath;
// true when clicked.
bool instrument_bubble(toolkit::Context& context, core::InstrumentKind kind, bool picked) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const std::string_view name = core::enum_name(kind);
  // The height is 98: 2 above the circle, 68 for the circle and 28 beneath. The name is placed 78
  // below the top, which leaves it 20.
  const ui::Response r = ui::add_widget(name, {kCell, 2 * kBubble + 30}, ui::Sense::Click);
  ui::hand_cursor_if(r.hovered);
  // Nothing is painted here, but a click is still reported.
  if (!r.visible || !ui::painter_visible()) return r.clicked;
  const Point c{r.rect.left + kCell / 2, r.rect.top + kBubble + 2};
  // Picked wins over hovered, so a picked bubble looks the same under the pointer.
  const toolkit::Color fill = picked      ? ui::palette(PaletteRow::Accent, theme)
                              : r.hovered ? ui::palette(PaletteRow::AccentTint, theme)
                                          : ui::palette(PaletteRow::CardSurface, theme);
  const toolkit::Color edge = ui::palette(picked ? PaletteRow::AccentHover : PaletteRow::Border, theme);
  if (picked) {
    // Puts the tick's centre 30 points from the bubble's, up and to the right: 30 / 1.414 is about
    // 21.2 each way. With radii 34 and 11 the circles cross, and the tick sticks out 7 points.
    const float d = (kBubble - 4) / std::numbers::sqrt2_v<float>;
    const Point tick{c.x + d, c.y - d};
    context.paint({toolkit::PathShape{bubble_outline(c, kBubble, tick, kTick), true, fill, {1.5f, edge}}});
    const toolkit::Color on = ui::palette(PaletteRow::OnAccentText, theme);
    context.paint({toolkit::PathShape{
        {{tick.x - 5, tick.y}, {tick.x - 1.5f, tick.y + 4}, {tick.x + 5, tick.y - 4}}, false, {}, {2, on}}});
  } else {
    context.paint({toolkit::CircleShape{c, kBubble, fill, {1, edge}}});
  }
  const toolkit::Color letter = ui::palette(picked ? PaletteRow::OnAccentText : PaletteRow::StrongText, theme);
  const std::string initial(name.substr(0, 1));
  ui::paint_text(context, {c.x - ui::text_width(initial, 26) / 2, c.y - 15}, initial, 26, letter);
  const toolkit::Color label = ui::palette(picked ? PaletteRow::StrongText : PaletteRow::BodyText, theme);
  ui::paint_text(context, {c.x - ui::text_width(name, 13) / 2, c.y + kBubble + 8}, name, 13, label);
  return r.clicked;
}

}  // namespace

// Asked anew at each step, so the window gives way to a sign-in or username prompt and comes back
// after it with the picks intact.
bool instrument_welcome_open(const app::AppState& state) {
  return (!state.history.config.instrument_onboarding_seen ||
          app::record_of<library::LibraryState>(state).welcome_again) &&
         !account::ui_state(state).sign_in_open && !account::username_prompt_open(state);
}

WelcomeAnswer show_instrument_welcome(app::AppState& state, toolkit::Context& context) {
  // The picks go straight into the profile; the answer applies it.
  core::InstrumentProfile& picks = state.history.config.instrument_profile;
  const core::AppTheme theme = ui::effective_app_theme(context);
  // Later assignments win: a click on Continue replaces an Escape from the same frame.
  WelcomeAnswer answer = WelcomeStillOpen{};
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) answer = WelcomeSkipped{};
  frame::show_shield(context, std::string(kInstrumentWelcomeId) + "_shield");
  if (frame::begin_modal(context, kInstrumentWelcomeId, theme)) {
    // With no item spacing, the vertical distances are just the ui::space calls below.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    ImGui::Dummy(ImVec2(kWidth, 0));
    if (ui::themed_modal_frame(context, "What do you play?")) answer = WelcomeSkipped{};
    ui::space(10);
    (void)ui::text_label(context, "Pick one or more. Their tools and starter scores come first.", 13.5f,
                         ui::palette(PaletteRow::BodyText, theme), kWidth);
    ui::space(18);
    constexpr float kCount = static_cast<float>(kInstruments.size());
    // (372 - 4 * 84) / 3 = 12 points between cells.
    constexpr float gap = (kWidth - kCell * kCount) / (kCount - 1);
    for (std::size_t i = 0; i < kInstruments.size(); ++i) {
      if (i > 0) ImGui::SameLine(0, gap);
      // The bubble is drawn with the state before the click and changes in the next frame; the
      // Continue button below already sees the new picks.
      if (instrument_bubble(context, kInstruments[i], core::instrument_set_contains(picks, kInstruments[i])))
        core::toggle_instrument_profile(picks, kInstruments[i]);
    }
    ui::space(20);
    if (!picks.empty()) {
      if (ui::large_glow_pill(context, "Continue", {kWidth, 0}).clicked) answer = picks;
    } else {
      // Nothing to go on with yet: the button waits for a pick.
      ui::ButtonStyle faint = about::secondary_button_style(theme);
      faint.text_color = ui::palette(PaletteRow::FaintText, theme);
      ui::TextButton button = ui::themed_text_button("Continue", faint);
      button.min_size = {kWidth, 44};
      (void)button.show(context);
    }
    ui::space(8);
    ui::TextButton skip = ui::themed_text_button("Skip for now", about::secondary_button_style(theme));
    skip.min_size = {kWidth, 34};
    if (skip.show(context).clicked) answer = WelcomeSkipped{};
    ImGui::PopStyleVar();
  }
  // Outside the if, so it runs even when begin_modal returned false; the style push and pop stay
  // paired inside.
  frame::end_modal();
  return answer;
}

void instrument_welcome_step(app::AppState& state, toolkit::Context& context) {
  if (!instrument_welcome_open(state)) return;
  WelcomeAnswer answer = show_instrument_welcome(state, context);
  if (std::holds_alternative<WelcomeStillOpen>(answer)) return;
  // Stays empty when the first welcome is skipped, which also drops anything picked before
  // skipping: Piano clicked, then Skip, ends with none.
  core::InstrumentProfile profile;
  if (auto* chosen = std::get_if<core::InstrumentProfile>(&answer)) profile = std::move(*chosen);
  // Brought back and closed without a choice, it leaves the instruments the
  // user had; the first time, none.
  else if (app::record_of<library::LibraryState>(state).welcome_again)
    profile = app::record_of<library::LibraryState>(state).profile_before_welcome.value_or(profile);
  // Cleared only after both values were read above. Left set, welcome_again would open the window
  // again at the next step.
  app::record_of<library::LibraryState>(state).welcome_again = false;
  app::record_of<library::LibraryState>(state).profile_before_welcome.reset();
  // Set before the profile is applied, so the save that comes with it includes the flag.
  state.history.config.instrument_onboarding_seen = true;
  // Stores the profile with the answer and saves the settings.
  chrome::apply_instrument_profile(state, std::move(profile));
  // On the home screen the library, its starter scores sorted by the answer,
  // comes next; a score opened at the first start stays in front.
  if (app::record_of<library::LibraryState>(state).controller &&
      std::holds_alternative<app::NoDocument>(state.document.source))
    app::record_of<library::LibraryState>(state).screen_open = true;
}

}  // namespace tolvarine::client::library
