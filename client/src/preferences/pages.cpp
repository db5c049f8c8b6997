/*
 * Draws the bodies of the preferences pages and carries each change into the settings. The pages
 * are drawn anew each frame: a control works on a live value or a copy, and a click or a
 * difference from the stored value decides whether anything is applied. Some changes are written
 * by save_settings here, while themes, instruments, toolbars and the metronome go through their
 * own modules. Two sections are filled by rows looked up in the registry. The head tilt functions
 * turn angles into a reading, which then feeds the text and the gauge.
 */
#include "tolvarine/client/preferences/pages.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "tolvarine/client/app/error_reports.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/instrument_toolbars.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/metronome/engine.hpp"
#include "tolvarine/client/metronome/pulse.hpp"
#include "tolvarine/client/preferences/preferences.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/magic_pen_tracker.hpp"
#include "tolvarine/core/metronome/tempo.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/hands_free/face_networks.hpp"

namespace tolvarine::client::preferences {
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

using ui::space;

constexpr std::string_view kErrorReportsHint =
    "When something fails that you cannot mend, or Tolvarine closes unexpectedly, the error's text goes to "
    "Tolvarine's makers with your user name, without your folders.";

void section(Context& context, std::string_view title, float above) {
  space(above);
  (void)ui::small_accent_label(context, title);
  space(4);
}

// A failed save shows up in the status text and nothing is rolled back, so the new setting stays
// in force in memory.
void save_settings(AppState& state) {
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "Could not save the settings: " + saved.error());
}

Color rgb_color(const core::Rgb& c) { return toolkit::rgb(c[0], c[1], c[2]); }

}  // namespace

void general_page(AppState& state, Context& context) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  section(context, "ERROR REPORTS", 0);
  // preference_row gets the flag by reference, so a copy is passed and stored back just on a
  // click.
  bool send = state.history.config.send_error_reports;
  if (preference_row(context, send, "Send error reports").clicked) {
    // The config has to hold the new value before the next call, which is handed the whole state
    // and not the choice itself.
    state.history.config.send_error_reports = send;
    app::follow_error_report_choice(state);
    save_settings(state);
  }
  space(2);
  (void)ui::text_label(context, kErrorReportsHint, 12, ui::palette(PaletteRow::MutedText, theme),
                       std::max(ImGui::GetContentRegionAvail().x, 200.0f));
  section(context, "KEYBOARD", 16);
  space(4);
  // The menus' rows that have a shortcut, menu by menu.
  constexpr registry::Menu kMenus[] = {registry::Menu::File,  registry::Menu::Edit,       registry::Menu::View,
                                       registry::Menu::Tools, registry::Menu::Navigation, registry::Menu::Help};
  const float width = std::max(ImGui::GetContentRegionAvail().x, 200.0f);
  for (const registry::Menu menu : kMenus) {
    for (const auto& e : chrome::menu_entries(menu, state, context)) {
      // Entries of another kind, and rows without a shortcut, take no line in this list.
      if (e.kind != chrome::MenuEntry::Kind::Row || e.shortcut.empty()) continue;
      const ImVec2 at = ImGui::GetCursorScreenPos();
      (void)ui::text_label(context, e.label, 12.5f, ui::palette(PaletteRow::BodyText, theme));
      // The shortcut ends at the right edge of the column: in a width of 400, one 50 wide starts
      // 350 right of the label.
      const float key_width = ui::text_extent(e.shortcut, 12).x;
      // The label has already moved the cursor down. That place is kept, because the shortcut is
      // drawn back up on the label's line.
      const ImVec2 below = ImGui::GetCursorScreenPos();
      ImGui::SetCursorScreenPos(ImVec2(at.x + width - key_width, at.y));
      (void)ui::text_label(context, e.shortcut, 12, ui::palette(PaletteRow::MutedText, theme));
      // The next line starts 4 below the lower of the two texts, and back at the left, so a label
      // of several lines is not drawn over.
      ImGui::SetCursorScreenPos(ImVec2(below.x, std::max(below.y, ImGui::GetCursorScreenPos().y) + 4));
    }
  }
}

void display_board_page(AppState& state, Context& context) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  section(context, "THEME", 0);
  space(4);
  // theme_cards reads this spacing from the style to work out its card widths, so it must be
  // pushed before the call.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
  const std::optional<core::AppTheme> chosen = theme_cards(context, theme);
  ImGui::PopStyleVar();
  if (chosen) choose_theme(state, context, *chosen);
  section(context, "BOARD", 16);
  auto& t = app::record_of<records::ToolbarState>(state);
  auto& config = state.history.config;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 8));
  // The live switches, stored with the settings when one changes.
  bool changed = preference_row(context, t.show_tool_settings, "Tool Settings").clicked;
  changed |= preference_row(context, t.show_tip_bar, "Tip Bar").clicked;
  changed |= preference_row(context, t.show_bottom_bar, "Page Controls").clicked;
  // The toolbar record is what the switches edit directly. The config has its own copies, which
  // must be brought level before the save at the end of the page.
  if (changed) {
    config.show_tool_settings = t.show_tool_settings;
    config.show_tip_bar = t.show_tip_bar;
    config.show_bottom_bar = t.show_bottom_bar;
  }
  // Unlike the three switches above, this one has no live twin in the toolbar record, so the
  // config value is edited through a copy.
  bool cursor = config.tool_cursor;
  if (preference_row(context, cursor, "Tool Cursor").clicked) {
    config.tool_cursor = cursor;
    changed = true;
  }
  ImGui::PopStyleVar();
  if (changed) save_settings(state);
}

// The sections that edit the config here set the save flag, and one write at the end covers them
// all. The instrument and toolbar sections hand their changes to chrome functions and leave the
// flag alone.
void tools_markups_page(AppState& state, Context& context) {
  auto& config = state.history.config;
  bool save = false;
  section(context, "INSTRUMENT", 0);
  preference_text(context, "What you play: its tools and starter scores come first.");
  space(4);
  {
    constexpr std::pair<std::string_view, core::InstrumentKind> kInstruments[] = {
        {"Piano", core::InstrumentKind::Piano},
        {"Guitar", core::InstrumentKind::Guitar},
        {"Violin & Strings", core::InstrumentKind::Strings},
        {"Voice", core::InstrumentKind::Voice}};
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 8));
    // Stays empty until a chip is clicked. The edit is made on a copy, since the comparison below
    // needs the old profile still in the config.
    std::optional<core::InstrumentProfile> profile;
    for (std::size_t i = 0; i < std::size(kInstruments); ++i) {
      const auto& [name, kind] = kInstruments[i];
      if (i > 0) ImGui::SameLine();
      // A click flips membership: with Piano stored, clicking Guitar gives Piano and Guitar, and
      // clicking Piano gives an empty profile.
      const bool plays = config.instrument_profile.contains(kind);
      if (!ui::choice_chip(context, name, plays).clicked) continue;
      // A chip adds or drops its instrument.
      profile = config.instrument_profile;
      if (plays) profile->erase(kind);
      else profile->insert(kind);
    }
    ImGui::PopStyleVar();
    // Shows the toolbar of the profile's family and saves the settings.
    if (profile && *profile != config.instrument_profile) chrome::apply_instrument_profile(state, std::move(*profile));
  }
  section(context, "SECONDARY TOOLBAR", 16);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 8));
  {
    const auto& t = app::record_of<records::ToolbarState>(state);
    // The values are copied before the rows are drawn, so a switch that changes other toolbars
    // does not alter the rest of this frame's rows. The row's index is what set_toolbar_visible
    // receives, so the order here has to match the numbering it uses.
    const std::array<std::pair<const char*, bool>, 5> bars = {{{"Guitar tools", t.guitar_toolbar_shown},
                                                               {"Music tools", t.music_toolbar_shown},
                                                               {"Violin tools", t.violin_toolbar_shown},
                                                               {"Piano tools", t.piano_toolbar_shown},
                                                               {"My Favorites", config.show_favorites_toolbar}}};
    for (std::size_t i = 0; i < bars.size(); ++i) {
      bool shown = bars[i].second;
      if (preference_row(context, shown, bars[i].first).clicked) chrome::set_toolbar_visible(state, i, shown);
    }
  }
  ImGui::PopStyleVar();
  section(context, "MAGIC PEN SMART INK", 16);
  {
    // Both copies start from the same packed settings. Whatever packing does to the stored values
    // is in both, so it cannot cause a save by itself.
    const core::MagicPenSettings stored = core::pack_magic_pen_settings(config.magic_pen_smart_smoothing_enabled,
                                                                        config.magic_pen_shape_snapping_enabled,
                                                                        config.magic_pen_hold_duration_ms);
    core::MagicPenSettings ink = stored;
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 8));
    (void)preference_row(context, ink.smoothing, "Smooth freehand ink");
    (void)preference_row(context, ink.shape_snapping, "Draw-and-hold shapes");
    ImGui::PopStyleVar();
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 8));
    (void)ui::text_label(context, "Hold time", 12.5f, ui::palette(context, PaletteRow::BodyText));
    for (const std::uint32_t ms : {160u, 220u, 300u}) {
      ImGui::SameLine();
      // A chip lights up just when the hold time equals its value. A stored time other than these
      // three leaves all the chips unlit and is kept until one is clicked.
      if (ui::choice_chip(context, std::to_string(ms) + " ms", ink.hold_duration_ms == ms).clicked)
        ink.hold_duration_ms = ms;
    }
    ImGui::PopStyleVar();
    if (!(ink == stored)) {
      config.magic_pen_smart_smoothing_enabled = ink.smoothing;
      config.magic_pen_shape_snapping_enabled = ink.shape_snapping;
      config.magic_pen_hold_duration_ms = ink.hold_duration_ms;
      save = true;
    }
  }
  section(context, "PRINTED FINGERINGS", 16);
  preference_text(context, "Cover what the score prints, on this screen only. Your own marks stay.");
  space(4);
  {
    // A stored value beyond the three bits shows every switch off.
    const std::uint8_t bits = config.guitar_fingering_filter > 7 ? 0 : config.guitar_fingering_filter;
    std::uint8_t next = bits;
    constexpr std::pair<const char*, std::uint8_t> kCategories[] = {
        {"Hide left hand (1\u20134, 0)", 1}, {"Hide right hand (p, i, m, a, c)", 2}, {"Hide string numbers", 4}};
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 8));
    for (const auto& [title, bit] : kCategories) {
      bool hidden = (bits & bit) != 0;
      // The exclusive or flips just the clicked bit: from 5, a click on the right hand row (2)
      // gives 7, and a click on the left hand row (1) gives 4.
      if (preference_row(context, hidden, title).clicked) next = static_cast<std::uint8_t>(next ^ bit);
    }
    ImGui::PopStyleVar();
    // Compared with the value as read, not as stored. A stored 9 reads as 0 and stays in the
    // config until a switch is clicked.
    if (next != bits) {
      config.guitar_fingering_filter = next;
      save = true;
    }
  }
  section(context, "EXPERIMENTAL FEATURES", 16);
  (void)registry::registry().run_settings_row(kAuditionPreferencesRow, state, context, {});
  if (save) save_settings(state);
}

// Angles come in as degrees and go out as shares of 30 degrees, cut to the range -1 to 1. Tilt 12,
// trigger 15 and neutral 3 give 0.4, 0.5 and 0.1 in the Neutral zone. The neutral angle is just
// passed on for drawing and plays no part in choosing the zone.
HeadTiltReading head_tilt_reading(float tilt, float trigger, float neutral) {
  // A tilt that is not a number or is infinite counts as rest. Without this, not-a-number would
  // pass through the clamp and reach the gauge's coordinates.
  if (!std::isfinite(tilt)) tilt = 0;
  const auto unit = [](float degrees) { return std::clamp(degrees / 30.0f, -1.0f, 1.0f); };
  HeadTiltReading r{unit(tilt), unit(trigger), unit(neutral), HeadTiltReading::Zone::Neutral};
  // The zone is chosen from the degrees, not from the cut values, so a trigger above 30 still
  // works. Reaching the trigger exactly counts.
  if (tilt >= trigger) r.zone = HeadTiltReading::Zone::Up;
  else if (tilt <= -trigger) r.zone = HeadTiltReading::Zone::Down;
  return r;
}

std::string head_tilt_text(float tilt, float trigger, float neutral, bool invert) {
  const HeadTiltReading r = head_tilt_reading(tilt, trigger, neutral);
  // The test must come first, as casting a float that is not finite to int is undefined. The cast
  // drops the fraction, so 0.9 and -0.9 both read "At rest".
  const int whole = std::isfinite(tilt) ? static_cast<int>(tilt) : 0;
  std::string out = whole == 0 ? std::string("At rest")
                               : (whole > 0 ? "Raised " : "Lowered ") + std::to_string(std::abs(whole)) + "\u00b0";
  // Up means faster and down slower, and invert swaps the two. Tilt 12.7 with trigger 10 reads
  // "Raised 12° · faster · a step at 10°", and with invert on it says slower.
  if (r.zone != HeadTiltReading::Zone::Neutral)
    out += (r.zone == HeadTiltReading::Zone::Up) != invert ? " \u00b7 faster" : " \u00b7 slower";
  out += " \u00b7 a step at " + std::to_string(static_cast<int>(trigger)) + "\u00b0";
  return out;
}

namespace {

// Scales the alpha the colour already has, so a colour that is partly clear gets clearer still. An
// alpha of 255 at 0.15 gives 38.
Color faded(Color c, float alpha) {
  c.a = static_cast<std::uint8_t>(std::lround(c.a * alpha));
  return c;
}

// The tilt over a 300 by 12 track whose ends are 30 degrees each way: the
// neutral band, the bar from rest to the tilt, the highest tilts, the marks
// at the trigger angle and the middle.
}  // namespace

// Later shapes cover earlier ones, so the order is part of the picture: track, neutral band, tilt
// bar, highest tilts, trigger marks, middle line. The reading is in shares of the half track,
// while the two highest tilts come in degrees.
void paint_tilt_gauge(Context& context, const HeadTiltReading& r, float highest_up, float highest_down) {
  constexpr float kWidth = 300, kHeight = 12;
  // The widget is added before the visibility test, so the gauge takes up its space in the layout
  // even when nothing is painted.
  const ui::Response area = ui::add_widget("head_tilt_gauge", {kWidth, kHeight}, ui::Sense::Hover);
  if (!ui::painter_visible()) return;
  const toolkit::Rect track = area.rect;
  const float mid = (track.left + track.right) / 2, half = kWidth / 2;
  // Maps -1 to the left end, 0 to the middle and 1 to the right end: 0.5 lies 75 right of the
  // middle. The clamp matters for the highest tilts, which may lie beyond 30 degrees.
  const auto x_at = [&](float unit) { return mid + std::clamp(unit, -1.0f, 1.0f) * half; };
  const Color band = ui::palette(context, PaletteRow::Accent);
  const Color line = ui::palette(context, PaletteRow::StrongText);
  context.paint({toolkit::RectShape{track, {3, 3, 3, 3}, ui::palette(context, PaletteRow::DeepPanel), {}}});
  context.paint(
      {toolkit::RectShape{{x_at(-r.neutral), track.top, x_at(r.neutral), track.bottom}, {}, faded(band, 0.15f), {}}});
  const Color bar = ui::palette(context,
                                r.zone == HeadTiltReading::Zone::Neutral ? PaletteRow::MutedText : PaletteRow::Green);
  const float tip = x_at(r.tilt);
  // The bar grows from the middle to either side. Taking the smaller and larger x keeps left
  // before right when the head is lowered.
  context.paint(
      {toolkit::RectShape{{std::min(mid, tip), track.top, std::max(mid, tip), track.bottom}, {3, 3, 3, 3}, bar, {}}});
  // The highest lowered tilt is a positive amount, so it is negated here to land on the left half.
  for (const float degrees : {highest_up, -highest_down}) {
    const float x = x_at(degrees / 30.0f);
    context.paint({toolkit::LineShape{{x, track.top}, {x, track.bottom}, {1, faded(band, 0.6f)}}});
  }
  // The trigger marks stick out 2 above and below the track, so they can be told from the highest
  // tilt marks, which stay inside it.
  for (const float unit : {r.trigger, -r.trigger}) {
    const float x = x_at(unit);
    context.paint({toolkit::LineShape{{x, track.top - 2}, {x, track.bottom + 2}, {1, line}}});
  }
  context.paint({toolkit::LineShape{{mid, track.top}, {mid, track.bottom}, {1, line}}});
}

// Both values are amounts in degrees and lose their fraction: 14.8 and 9.2 give "Highest 14° up,
// 9° down".
std::string highest_tilt_text(float up, float down) {
  return "Highest " + std::to_string(static_cast<int>(up)) + "\u00b0 up, " + std::to_string(static_cast<int>(down)) +
         "\u00b0 down";
}

void glow_colour_picker(Context& context, std::optional<core::Rgb>& glow_color, const core::MetronomeConfig& stored,
                        core::AppTheme theme) {
  // The colour row: the theme's, a preset, or any colour.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 8));
  // An empty glow colour stands for the theme's colour, so the chip is lit while no colour is set
  // and a click clears it.
  if (ui::choice_chip(context, "Follow theme", !glow_color).clicked) glow_color.reset();
  for (const GlowPreset& preset : kGlowPresets) {
    ImGui::SameLine();
    const ui::Response r = ui::add_widget(preset.name, {22, 22}, ui::Sense::Click);
    if (ui::painter_visible()) {
      const toolkit::Point c = ui::center(r.rect);
      // An empty optional equals no preset, so following the theme leaves the rings off. The ring
      // is drawn at 10.5 around a disc of 9, which leaves it visible as a rim.
      if (glow_color == preset.color)
        context.paint({toolkit::CircleShape{c, 10.5f, {}, {1.5f, ui::palette(PaletteRow::StrongText, theme)}}});
      context.paint({toolkit::CircleShape{c, 9, rgb_color(preset.color), {}}});
    }
    ui::hand_cursor_if(r.hovered);
    (void)ui::hover_text(context, r, preset.name);
    if (r.clicked) glow_color = preset.color;
  }
  ImGui::SameLine();
  // The picker starts from the stored settings and not from glow_color. A preset clicked in this
  // frame therefore reaches the picker in a later one, once the caller has stored it.
  const core::Rgb shown = metronome::board_theme_accent_rgb(stored, theme);
  float picked[3] = {shown[0] / 255.0f, shown[1] / 255.0f, shown[2] / 255.0f};
  // ColorEdit3 returns true just when the user changes the colour. Writing it back regardless
  // would turn "Follow theme" into a fixed colour on the first frame.
  if (ImGui::ColorEdit3("##metronome_glow_picker", picked,
                        ImGuiColorEditFlags_NoInputs | ImGuiColorEditFlags_NoLabel | ImGuiColorEditFlags_NoAlpha)) {
    // Rounding makes the trip from byte to float and back exact: 128 / 255 comes back as 128,
    // where cutting the fraction could lose a step.
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    glow_color = core::Rgb{byte(picked[0]), byte(picked[1]), byte(picked[2])};
  }
  ImGui::PopStyleVar();
}

void head_sensitivity_picker(Context& context, core::Sensitivity& sensitivity) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 8));
  (void)ui::text_label(context, "Sensitivity", 12.5f, ui::palette(PaletteRow::BodyText, theme));
  constexpr std::pair<std::string_view, core::Sensitivity> kSensitivities[] = {
      {"Low", core::Sensitivity::Low}, {"Medium", core::Sensitivity::Medium}, {"High", core::Sensitivity::High}};
  for (const auto& [name, value] : kSensitivities) {
    ImGui::SameLine();
    if (ui::choice_chip(context, name, sensitivity == value).clicked) sensitivity = value;
  }
  ImGui::PopStyleVar();
}

// The page edits a copy of the metronome's settings and compares it with the stored ones near the
// end. One call then passes on whatever the colour, silence, sensitivity and invert controls
// changed in this frame.
void metronome_page(AppState& state, Context& context) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // Both sides of the later comparison start from the sanitized values, so a value corrected by
  // sanitizing does not count as an edit.
  const core::MetronomeConfig stored = core::sanitize_metronome_config(state.history.config.metronome);
  core::MetronomeConfig edited = stored;
  section(context, "BEAT GLOW", 12);
  preference_text(context,
                  "The edge of the window glows on every beat. Its colour follows the theme until you pick one.");
  space(8);
  glow_colour_picker(context, edited.glow_color, stored, theme);
  space(8);
  (void)preference_row(context, edited.pulse.mute_glow_in_silence, "Dark during silence");
  preference_text(context,
                  "With the bar's Pulse trainer on, the glow goes dark wherever the click does: no help from sound or "
                  "sight.");
  section(context, "HEAD TEMPO", 12);
  preference_text(context,
                  "With Head on in the metronome bar, raise your head for faster and lower it for slower. It uses the "
                  "camera, as hands-free page turning does, and never turns a page.");
  // The note on the face models appears just while they are not found. The controls below are
  // drawn either way, so the settings can be made beforehand.
  if (!platform::hands_free::face_models_present(platform::hands_free::face_model_folders()))
    preference_text(context, platform::hands_free::face_models_needed_text());
  space(8);
  head_sensitivity_picker(context, edited.head_sensitivity);
  preference_text(context, "Low wants a clear tilt held a moment; High takes a small nod.");
  space(8);
  (void)preference_row(context, edited.head_invert, "Invert head directions");
  space(8);
  preference_text(context,
                  "The middle is your head at rest. Tilt past a mark to make a step; watch the highest tilt to pick a "
                  "sensitivity.");
  space(4);
  // The metronome stores the change, saves the settings and restarts a
  // running click; the live readings then show it.
  if (!(edited == stored)) metronome::set_metronome_config(state, edited);
  (void)registry::registry().run_settings_row(kHeadTiltReadingsRow, state, context, {});
}

}  // namespace tolvarine::client::preferences
