/*
 * Draws the settings for turning pages by pedal, by face gesture and by ear, rebuilding the
 * widgets on each frame with Dear ImGui. Larger groups of settings are edited in a local copy: the
 * widgets change the copy, the end of the section compares it with the stored config, and a
 * difference alone leads to a store and a save. Single switches such as the hands-free one are
 * bound straight to the stored value and saved when they report a change. HandsFreeState carries
 * what must outlast a frame, such as the pedal-learning flag, the last learned key and the highest
 * gesture readings.
 */
#include "tolvarine/client/hands_free/preference_pages.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/widgets.hpp"
#include "tolvarine/client/hands_free/acoustic.hpp"
#include "tolvarine/client/hands_free/gestures.hpp"
#include "tolvarine/client/hands_free/page_turn.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/client/ui/widgets/preference_row.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/core/settings/pedal_keys.hpp"
#include "tolvarine/platform/hands_free/face_networks.hpp"

namespace tolvarine::client::hands_free {
namespace {

using core::PedalAction;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

constexpr float kTitleSize = 14;

using ui::space;

// A paragraph across the page's width.
void paragraph(Context& context, std::string_view text, float size, PaletteRow colour) {
  (void)ui::text_label(context, text, size, ui::palette(context, colour),
                       std::max(ImGui::GetContentRegionAvail().x, 1.0f));
}

void save_settings(app::AppState& state) { save_hands_free_settings(state); }

// A slider over [low, high] in steps of `step`, `width` points wide, in the
// theme's colours; true when the value changed this frame.
bool stepped_slider(Context& context, const char* id, float& value, float low, float high, float step, float width) {
  ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(ui::palette(context, PaletteRow::DeepPanel)));
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, ui::style_color(ui::palette(context, PaletteRow::Panel)));
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, ui::style_color(ui::palette(context, PaletteRow::Panel)));
  ImGui::PushStyleColor(ImGuiCol_SliderGrab, ui::style_color(ui::palette(context, PaletteRow::Accent)));
  ImGui::PushStyleColor(ImGuiCol_SliderGrabActive, ui::style_color(ui::palette(context, PaletteRow::AccentHover)));
  ImGui::SetNextItemWidth(width);
  // The slider works on a copy, so the caller's value never holds a position between two steps.
  // The empty format keeps ImGui from printing a number on the bar, and AlwaysClamp also holds
  // typed input to the range.
  float v = value;
  bool changed = ImGui::SliderFloat(id, &v, low, high, "", ImGuiSliderFlags_AlwaysClamp);
  // Must match the number of colours pushed above; a smaller count would leave this slider's
  // colours on the widgets drawn after it.
  ImGui::PopStyleColor(5);
  if (changed) {
    // Steps are counted from `low`, not from zero. With low 100 and step 50, a drag to 333 gives
    // 233 / 50 = 4.66, rounded to 5 steps, so 350. The clamp matters where the range is no whole
    // number of steps and the last rounding would pass `high`.
    v = std::clamp(low + std::round((v - low) / step) * step, low, high);
    // A drag that stays within the same step is reported as no change, so callers do not write the
    // same value again.
    changed = v != value;
    value = v;
  }
  return changed;
}

void inline_text(Context& context, std::string_view text, float size, PaletteRow colour) {
  ImGui::SameLine();
  (void)ui::text_label(context, text, size, ui::palette(context, colour));
}

// ---------------------------------------------------------------- the pedal

constexpr std::array<PedalAction, 7> kOfferedActions = {
    PedalAction::NextPage,  PedalAction::PreviousPage, PedalAction::NextHalfPage, PedalAction::PreviousHalfPage,
    PedalAction::FirstPage, PedalAction::LastPage,     PedalAction::None};

void pedal_debounce_row(Context& context, std::uint64_t& debounce_ms) {
  ImGui::BeginGroup();
  (void)ui::text_label(context, "Ultra Fast", 12, ui::palette(context, PaletteRow::MutedText));
  ImGui::SameLine();
  float v = static_cast<float>(debounce_ms);
  // The stored delay is written back only when the slider lands on another step, so a value off
  // the grid, such as 120 ms, stays as it is until the user moves the slider.
  if (stepped_slider(context, "##pedal_debounce", v, 100, 1500, 50, 200))
    debounce_ms = static_cast<std::uint64_t>(std::lround(v));
  inline_text(context, "Aggressive Guard", 12, PaletteRow::MutedText);
  // Printed after the slider has run, so the number already shows a change made in this frame.
  inline_text(context, std::to_string(debounce_ms) + " ms", 12, PaletteRow::StrongText);
  ImGui::EndGroup();
}

// Learning is a flag in HandsFreeState: while it is set, the prompt takes the button's place. A
// reset works on the page's copy in `edited`, and pedal_preferences_page stores and saves it at
// the end of the same frame.
void pedal_learn_buttons(app::AppState& state, Context& context, core::PedalConfig& edited) {
  auto& hf = app::record_of<hands_free::HandsFreeState>(state);
  const ui::ButtonStyle style = ui::small_button_style(ui::effective_app_theme(context));
  if (hf.pedal_learning) {
    (void)ui::text_label(context, "Press your pedal now\u2026 (Esc to cancel)", 13,
                         ui::palette(context, PaletteRow::Accent));
    // Keeps frames coming while the prompt is up, so it disappears soon after the flag is cleared,
    // even if the mouse does not move.
    context.request_repaint();
  } else if (ui::themed_text_button("Learn Pedal", style).show(context).clicked) {
    hf.pedal_learning = true;
    // Forgets the earlier key, so that pedal_hint and the highlighted row do not present it as the
    // result of the new attempt.
    hf.last_learned_pedal_key.reset();
  }
  ImGui::SameLine(0, 8);
  if (ui::themed_text_button("Reset to Factory Defaults", style).show(context).clicked) {
    // Replaces the whole config, not just the bindings: the switches and the guard delay drawn
    // above go back to their defaults too.
    edited = core::default_pedal_config();
    // Ends a learning attempt in progress, so a key pressed after the reset is not taken as a new
    // binding on top of the defaults.
    hf.pedal_learning = false;
    hf.last_learned_pedal_key.reset();
  }
}

std::string pedal_hint(const app::AppState& state, const core::PedalConfig& edited) {
  const auto& learned = app::record_of<hands_free::HandsFreeState>(state).last_learned_pedal_key;
  if (!learned) return "Learn Pedal listens for the next key your pedal sends and adds it below, turning forward.";
  // Looked up in the edited copy, so the hint follows a change of action before it is saved. A
  // learned key whose row was removed has no binding left and is described with the label of
  // PedalAction::None.
  const std::optional<PedalAction> action = core::find_pedal_binding(edited, *learned);
  std::string hint = "Learned " + core::pedal_key_label(*learned) + ": " +
                     std::string(core::pedal_action_label(action.value_or(PedalAction::None))) +
                     ". Change it in its row below.";
  if (const auto tool = hands_free::pedal_key_tool(*learned))
    hint += " It is also the " + std::string(*tool) +
            " tool's shortcut: while the pedal is on, the key turns the page and no longer picks the tool.";
  return hint;
}

// One binding; true when its "Remove" was clicked.
bool pedal_binding_row(Context& context, std::size_t index, core::PedalBinding& binding, bool learned) {
  // The rows share the widget names "key", "pedal_action_dropdown" and "Remove"; the index on the
  // ID stack keeps ImGui from treating them as the same widgets.
  ImGui::PushID(static_cast<int>(index));
  const std::string label = core::pedal_key_label(binding.key);
  // The widget reserves its 130 by 30 points even when the painting below is skipped, so rows
  // scrolled out of view still take their place in the layout.
  const ui::Response box = ui::add_widget("key", {130, 30}, ui::Sense::Hover);
  if (box.visible && ui::painter_visible()) {
    context.paint({toolkit::RectShape{box.rect,
                                      {8, 8, 8, 8},
                                      ui::palette(context, PaletteRow::DeepPanel),
                                      {1, ui::palette(context, learned ? PaletteRow::Accent : PaletteRow::Border)}}});
    // Measured to centre the label vertically: text 16 points high in the box of 30 starts 15 - 8
    // = 7 points below its top.
    const toolkit::Point extent = ui::text_extent(label, 13);
    context.paint({toolkit::TextShape{{box.rect.left + 10, ui::center(box.rect).y - extent.y / 2},
                                      label,
                                      13,
                                      ui::palette(context, learned ? PaletteRow::Accent : PaletteRow::BodyText)}});
  }
  ImGui::SameLine(0, 8);
  // Built anew for each row, because a row can hold one entry more than the offered actions.
  std::vector<ui::DropdownItem<PedalAction>> items;
  for (const PedalAction a : kOfferedActions)
    items.emplace_back(ui::DropdownOption<PedalAction>{std::string(core::pedal_action_label(a)), a});
  // A binding to the metronome, which the list does not offer, shows its own name.
  if (binding.action == PedalAction::ToggleMetronome)
    items.emplace_back(
        ui::DropdownOption<PedalAction>{std::string(core::pedal_action_label(binding.action)), binding.action});
  (void)ui::themed_dropdown_bound(context, "pedal_action_dropdown", std::nullopt, binding.action, items, 160);
  ImGui::SameLine(0, 8);
  // Kept in a variable rather than returned here, since PopID must still run; an early return
  // would leave the row's ID on the stack for everything drawn later.
  const bool remove =
      ui::themed_text_button("Remove", ui::small_button_style(ui::effective_app_theme(context))).show(context).clicked;
  ImGui::PopID();
  return remove;
}

// ------------------------------------------------------------ face gestures

struct GestureTexts {
  const char* title;
  const char* hint;
};
// gesture_preference_row indexes this with the number of its GestureRow, so the order must be the
// same as in its kFields table. Swapping two entries would put one gesture's title over another's
// settings.
constexpr std::array<GestureTexts, 3> kGestureTexts = {{
    {"Long Blink", "Close both eyes and hold them shut. Ordinary blinks never count."},
    {"Lip Right", "Hold your lips to your right."},
    {"Lip Left", "Hold your lips to your left."},
}};

// The array's order is the order of the entries in each gesture's drop-down.
constexpr std::array<std::pair<core::NavAction, const char*>, 5> kNavActions = {{
    {core::NavAction::ScrollDown, "Scroll Down"},
    {core::NavAction::ScrollUp, "Scroll Up"},
    {core::NavAction::PageDown, "Next Page"},
    {core::NavAction::PageUp, "Previous Page"},
    {core::NavAction::Disabled, "Nothing"},
}};

constexpr std::array<std::pair<core::GestureSensitivity, const char*>, 5> kSensitivities = {{
    {core::GestureSensitivity::Low, "Low"},
    {core::GestureSensitivity::Medium, "Medium"},
    {core::GestureSensitivity::High, "High"},
    {core::GestureSensitivity::UltraHigh, "Ultra High"},
    {core::GestureSensitivity::Maximum, "Maximum"},
}};

// The reading, its threshold and the highest reading seen, as a bar.
void live_meter(Context& context, float value, float threshold, float maximum) {
  const ui::Response r = ui::add_widget("meter", {220, 10}, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  // Maps a reading from 0 to 1 onto the bar's width: with the left edge at 100 and a width of 220,
  // 0.25 lands at 155. Readings outside the range stop at the bar's ends.
  const auto at = [&](float v) { return r.rect.left + (r.rect.right - r.rect.left) * std::clamp(v, 0.0f, 1.0f); };
  context.paint({toolkit::RectShape{r.rect, {5, 5, 5, 5}, ui::palette(context, PaletteRow::DeepPanel), {}}});
  // A threshold of zero never counts as reached; without the second test a reading of 0 against a
  // threshold of 0 would paint the meter green.
  const bool over = value >= threshold && threshold > 0;
  context.paint({toolkit::RectShape{{r.rect.left, r.rect.top, at(value), r.rect.bottom},
                                    {5, 5, 5, 5},
                                    ui::palette(context, over ? PaletteRow::Green : PaletteRow::Accent),
                                    {}}});
  // The highest reading is a thin, short tick. The threshold's thicker and longer line is painted
  // after it and so stays visible where the two meet.
  context.paint({toolkit::LineShape{{at(maximum), r.rect.top - 2},
                                    {at(maximum), r.rect.bottom + 2},
                                    {1, ui::palette(context, PaletteRow::MutedText)}}});
  context.paint({toolkit::LineShape{{at(threshold), r.rect.top - 3},
                                    {at(threshold), r.rect.bottom + 3},
                                    {2, ui::palette(context, PaletteRow::StrongText)}}});
}

// A choice chip 6 points after the item before it where it fits whole
// before the page's right edge (a scroll bar's room left out), else at the
// start of the next line. It is measured as the button lays it out: its
// label within the toolkit's button padding.
ui::Response next_chip(Context& context, std::string_view label, bool selected) {
  const float width = ui::text_extent(label, 13).x + 2 * ImGui::GetStyle().FramePadding.x;
  // The cursor has to move beside the previous item first, because the room left is measured from
  // the cursor. If a chip 48 points wide finds 45 left, NewLine gives up that place and starts the
  // next line.
  ImGui::SameLine(0, 6);
  if (ImGui::GetContentRegionAvail().x < width) ImGui::NewLine();
  return ui::choice_chip(context, label, selected);
}

// Writes one of five fixed shares into the caller's copy. The custom slider edits the same value,
// so a share set there can light a chip here, or none when it matches no preset.
void scroll_preset_buttons(Context& context, float& scroll_percent) {
  constexpr std::array<float, 5> kPresets = {0.1f, 0.2f, 0.3f, 0.5f, 1.0f};
  for (std::size_t i = 0; i < kPresets.size(); ++i) {
    // Rounded rather than cut off, because shares such as 0.1f have no exact binary form and could
    // end just below the whole percent.
    const int percent = static_cast<int>(std::lround(kPresets[i] * 100));
    const std::string label = std::to_string(percent) + (i == 2 ? "% (Default)" : "%");
    // Compared with a tolerance to absorb float rounding: 0.3004 still lights the 30% chip, while
    // 0.35 lights none. A NaN fails the comparison and also lights none.
    const bool selected = std::fabs(scroll_percent - kPresets[i]) <= 0.001f;
    // The first chip starts its own line; sent through next_chip, it would be placed beside the
    // section's heading.
    const ui::Response chip = i == 0 ? ui::choice_chip(context, label, selected) : next_chip(context, label, selected);
    if (chip.clicked) scroll_percent = kPresets[i];
  }
}

// Shows the share as a percentage on the slider's grid of 5, but writes it back only after a move.
// A stored 0.33 is shown as 35% and remains 0.33 until the user touches the slider.
void custom_scroll_slider(Context& context, float& scroll_percent) {
  float shown = custom_scroll_percent(scroll_percent);
  const bool changed = chrome::framed_slider_row(
      context, "Custom:", shown, 5, 100, 140, [](float v) { return std::round(v / 5) * 5; },
      [](float v) { return std::to_string(static_cast<int>(std::lround(v))) + "%"; });
  if (changed) scroll_percent = scroll_share_of_percent(shown);
}

void turn_ahead_slider(Context& context, float& anticipation_beats) {
  // The slider gets a usable position whatever is stored: NaN or infinity shows as 1 beat, and 7
  // shows as 4. This repairs the shown number alone; the stored one changes when the slider is
  // moved.
  float beats = std::isfinite(anticipation_beats) ? std::clamp(anticipation_beats, 0.0f, 4.0f) : 1.0f;
  const bool changed = chrome::framed_slider_row(
      context, "Turn ahead by", beats, 0, 4, 140, [](float v) { return std::round(v * 2) / 2; },
      [](float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f beats", static_cast<double>(v));
        return std::string(text);
      });
  if (changed) anticipation_beats = beats;
}

// Floats differ when they are not equal, so a NaN always differs.
bool differs(float a, float b) { return !(a == b); }

// Because of how `differs` treats NaN, a config holding one differs even from its own copy.
// acoustic_section then sanitizes and saves it without any input from the user.
bool acoustic_config_differs(const core::AcousticPageTurnConfig& a, const core::AcousticPageTurnConfig& b) {
  return differs(a.anticipation_beats, b.anticipation_beats) || differs(a.min_confidence, b.min_confidence) ||
         a.instrument_pitch_range != b.instrument_pitch_range || a.enabled != b.enabled;
}

// Chooses the status line and its colour together, from the most decisive state down: switched
// off, score not supported, listening, waiting. `colour` is set on each path, so its value on
// entry does not matter. The returned views point at string literals and stay valid after the
// call.
std::string_view acoustic_status(app::AppState& state, PaletteRow& colour) {
  const auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  // An existing listener is what counts as listening; being switched on is not enough, since the
  // microphone may still be waiting for a score.
  const bool listening = a.listener != nullptr;
  colour = PaletteRow::Green;
  if (!a.switched_on) {
    colour = PaletteRow::MutedText;
    return "Off \u2014 the microphone is not in use.";
  }
  if (app::record_of<app::DocumentRecord>(state).reading) {
    // Tested before the listener, so a score without readable notation shows the red message even
    // while a listener exists.
    if (acoustic_score_not_supported(state)) {
      colour = PaletteRow::Red;
      return "On \u2014 but the open score has no notation the app can read, so page turning is not supported "
             "for it.";
    }
    return listening ? "On \u2014 listening for the page's last lines."
                     : "On \u2014 the microphone opens when a score is open.";
  }
  return listening ? "On \u2014 waiting for the score's notes to be read."
                   : "On \u2014 the microphone opens when a score is open.";
}

// Draws the camera's switch and status, then the gesture settings. The switch is bound to the
// stored setting and saved at once; the scroll distance, the gesture rows and the lip inversion go
// through `edited` and are stored together at the end.
void face_gesture_section(app::AppState& state, Context& context) {
  auto& prefs = app::record_of<core::LoadedSettings>(state).config.hands_free;
  auto& hf = app::record_of<hands_free::HandsFreeState>(state);
  if (ui::preference_row(context, prefs.enabled, "Enable Hands-Free Page Turning", kTitleSize).changed)
    save_settings(state);
  // The setting and the camera are separate facts: hands-free can be enabled with no camera object
  // yet, which is the case of waiting for a score.
  const bool camera = hf.camera != nullptr;
  const char* status = !prefs.enabled ? "Off \u2014 the camera is not in use."
                       : camera       ? "On \u2014 watching for gestures."
                                      : "On \u2014 the camera starts when a score is open.";
  paragraph(context, status, 13, prefs.enabled ? PaletteRow::Green : PaletteRow::MutedText);
  paragraph(context, "Turns the page from your face, through the camera, so both hands stay on the instrument.", 13,
            PaletteRow::BodyText);
  // The face models are not shipped: without them the camera cannot read a
  // face, and the user is told where they go.
  if (!platform::hands_free::face_models_present(platform::hands_free::face_model_folders()))
    paragraph(context, platform::hands_free::face_models_needed_text(), 12, PaletteRow::Red);
  paragraph(context,
            "\U0001F512 Privacy: the camera picture is read live, in memory, on this computer. It is never recorded, "
            "saved or sent, and nobody in a room can tell hands-free is on.",
            12, PaletteRow::MutedText);

  // Taken from the stored config in each frame; the comparison at the end of the section relies on
  // `prefs.config` staying untouched until then.
  core::GestureConfig edited = prefs.config;
  space(12);
  (void)ui::small_accent_label(context, "SCROLL DISPLACEMENT");
  space(4);
  scroll_preset_buttons(context, edited.mapping.scroll_percent);
  space(8);
  custom_scroll_slider(context, edited.mapping.scroll_percent);
  paragraph(context,
            "How far a scroll moves, as a share of the window. Page Down and Page Up always turn a whole page.", 12,
            PaletteRow::MutedText);

  space(12);
  (void)ui::small_accent_label(context, "GESTURES & SENSITIVITY");
  space(4);
  // Stays empty while there is no camera, which makes gesture_preference_row leave out its meter.
  std::optional<core::hands_free::GestureReadings> readings;
  if (camera) {
    readings = hands_free_hub(state).readings();
    auto& m = hf.reading_maxima;
    // The maxima only rise while the page is drawn: after readings of 0.4, 0.7 and 0.5 the tick
    // rests at 0.7. They are updated before the rows are drawn, so the tick is never behind the
    // current reading. A NaN reading leaves the old maximum, as it is the second argument of
    // std::max.
    m.eye_closure = std::max(m.eye_closure, readings->eye_closure);
    m.mouth_right = std::max(m.mouth_right, readings->mouth_right);
    m.mouth_left = std::max(m.mouth_left, readings->mouth_left);
    // New readings come without any mouse or key input, so a repaint about ten times a second is
    // asked for to keep the meters moving.
    context.request_repaint_after(std::chrono::milliseconds(100));
  } else {
    paragraph(context, "Live readings appear here while the camera is on.", 12, PaletteRow::MutedText);
  }
  for (const GestureRow g : {GestureRow::LongBlink, GestureRow::LipRight, GestureRow::LipLeft})
    gesture_preference_row(context, g, edited, readings, hf.reading_maxima);
  if (readings && readings->looking_away)
    paragraph(context, "Looking away \u2014 gestures are ignored until you face the score.", 13, PaletteRow::Accent);
  space(8);
  (void)ui::preference_row(context, edited.mapping.invert_lips, "Invert Lip Directions", kTitleSize);
  // One comparison after all the widgets covers the presets, the slider, the drop-downs, the chips
  // and the inversion, so idle frames save nothing. The copy goes into `prefs` before the save,
  // because save_settings is given only the state and not `edited`.
  if (edited != prefs.config) {
    prefs.config = edited;
    save_settings(state);
    // Hands the same config to the hub in the frame it is stored, so the gesture side and the
    // saved settings do not drift apart.
    hands_free_hub(state).set_gesture_config(edited);
  }
}

// Works on two records: the main switch `switched_on` belongs to the hands-free state, while the
// status option and the turn-ahead time belong to the loaded settings. The sound check is drawn
// only while the switch is on.
void acoustic_section(app::AppState& state, Context& context) {
  auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  auto& prefs = app::record_of<core::LoadedSettings>(state).config.acoustic_turn;
  space(12);
  (void)ui::small_accent_label(context, "ACOUSTIC PAGE TURN");
  space(4);
  if (ui::preference_row(context, a.switched_on, "Enable Acoustic Page Turn (Experimental)", kTitleSize).changed)
    save_settings(state);
  // Greys out the status option while the feature is off without changing its stored value.
  // BeginDisabled and EndDisabled must both run, whatever the switch says.
  ImGui::BeginDisabled(!a.switched_on);
  if (ui::preference_row(context, prefs.show_status, "Show Status on the Board", kTitleSize).changed)
    save_settings(state);
  ImGui::EndDisabled();
  PaletteRow colour = PaletteRow::MutedText;
  const std::string_view status = acoustic_status(state, colour);
  paragraph(context, status, 13, colour);
  paragraph(context,
            "Listens as you play and turns the page a beat before its end, following the notes the app read from the "
            "score. A tap, a key or the pedal always turns at once. Needs a score with notation drawn in it, not a "
            "scan.",
            13, PaletteRow::BodyText);
  paragraph(context,
            "\U0001F512 Privacy: what the microphone hears is read live, in memory, on this computer. It is never "
            "recorded, saved or sent.",
            12, PaletteRow::MutedText);
  core::AcousticPageTurnConfig edited = prefs.config;
  turn_ahead_slider(context, edited.anticipation_beats);
  if (acoustic_config_differs(edited, prefs.config)) {
    // The sanitized result is stored rather than `edited` itself, so the next frame's copy starts
    // from cleaned values.
    prefs.config = core::sanitize_acoustic_config(edited);
    save_settings(state);
  }
  if (a.switched_on) {
    space(8);
    // Raised again in each frame that draws the sound check, and before the card and the results
    // are drawn.
    a.sound_check_page_open = true;
    sound_check_card(state, context);
    sound_check_results(state, context);
    // The large note name expires by elapsed time, not by input, so the page is redrawn about
    // twenty times a second to let it change and vanish promptly.
    context.request_repaint_after(std::chrono::milliseconds(50));
  }
}

}  // namespace

// Turns a stored share into the slider's percentage. Times 20 counts steps of 5%: 0.33 gives 6.6,
// rounds to 7 and becomes 35. A share of 0.02 is first raised to 0.05 and shows as 5.
float custom_scroll_percent(float scroll_share) {
  // Handled first because std::clamp and std::round would pass a NaN straight through to the
  // slider. The fallback is the preset marked as default.
  if (std::isnan(scroll_share)) return 30;
  return std::round(std::clamp(scroll_share, 0.05f, 1.0f) * 20) * 5;
}

float scroll_share_of_percent(float percent) {
  if (std::isnan(percent)) return 0.3f;
  return std::round(std::clamp(percent / 100, 0.05f, 1.0f) * 20) / 20;
}

void reset_reading_maxima(app::AppState& state) {
  app::record_of<hands_free::HandsFreeState>(state).reading_maxima = {};
}

// Draws the whole page from a copy of the stored pedal config and commits once at the end. Order
// matters: a reset from the buttons replaces the copy before the hint and the binding rows are
// drawn, so they show the defaults in that same frame.
void pedal_preferences_page(app::AppState& state, Context& context) {
  auto& hands_free = app::record_of<hands_free::HandsFreeState>(state);
  auto& stored = app::record_of<core::LoadedSettings>(state).config.pedal;
  core::PedalConfig edited = stored;
  (void)ui::preference_row(context, edited.enabled, "Enable Pedal Control", kTitleSize);
  paragraph(context,
            "Pair the pedal in your computer's Bluetooth settings. It turns the page as soon as a score is open: "
            "right or Page Down forward, left or Page Up back.",
            12, PaletteRow::MutedText);
  space(12);
  (void)ui::small_accent_label(context, "DOUBLE-PRESS GUARD");
  space(4);
  pedal_debounce_row(context, edited.debounce_ms);
  paragraph(context, "Prevents accidental double page turns if you step twice in excitement.", 12,
            PaletteRow::MutedText);
  space(12);
  (void)ui::small_accent_label(context, "HELD PEDAL");
  (void)ui::preference_row(context, edited.suppress_key_repeat, "Suppress Held Pedal Repeat", kTitleSize);
  paragraph(context, "Prevents continuous page scrolling if your foot rests on the pedal.", 12, PaletteRow::MutedText);
  space(12);
  (void)ui::small_accent_label(context, "FEEDBACK");
  (void)ui::preference_row(context, edited.visual_feedback, "Visual Page Turn Indicator", kTitleSize);
  paragraph(context, "A discreet page number in the bottom-right corner on every turn.", 12, PaletteRow::MutedText);
  space(12);
  (void)ui::small_accent_label(context, "PEDAL MAPPING");
  space(4);
  pedal_learn_buttons(state, context, edited);
  paragraph(context, pedal_hint(state, edited), 12, PaletteRow::MutedText);
  space(8);
  // The removal waits until the loop is over: erasing inside it would shift the bindings under the
  // index and the reference in use.
  std::optional<core::StandardPedalKey> removed;
  const auto& learned = hands_free.last_learned_pedal_key;
  for (std::size_t i = 0; i < edited.key_bindings.size(); ++i) {
    auto& binding = edited.key_bindings[i];
    const bool is_learned = learned && core::same_pedal_key(*learned, binding.key);
    // The row stands first in the condition on purpose. With `!removed` in front, the rows after a
    // clicked one would not be drawn in that frame.
    if (pedal_binding_row(context, i, binding, is_learned) && !removed) removed = binding.key;
  }
  // Removes by key, not by position, so the call does not depend on the row's index.
  if (removed) core::remove_pedal_key_bindings(edited.key_bindings, *removed);
  // The usual way out: with nothing changed, the page neither sanitizes nor saves.
  if (core::same_pedal_config(edited, stored)) return;
  edited = core::sanitize_pedal_config(std::move(edited));
  // Switching the pedal off forgets the keys recorded as held, so a key that was down at that
  // moment is not still taken for held when the pedal is switched on again.
  if (!edited.enabled) hands_free.pedal_keys.held.clear();
  // `edited` is moved from here and must not be read afterwards, which is why the `enabled` test
  // comes before.
  stored = std::move(edited);
  save_settings(state);
}

void preferences_page(app::AppState& state, Context& context) {
  face_gesture_section(state, context);
  acoustic_section(state, context);
}

// Draws one gesture's title, action, sensitivity and, when there are readings, its meter. Choices
// go straight into `config`; storing and saving them is left to the caller, which compares its
// copy afterwards.
void gesture_preference_row(Context& context, GestureRow gesture, core::GestureConfig& config,
                            const std::optional<core::hands_free::GestureReadings>& readings,
                            const ReadingMaxima& maxima) {
  // The enum's number serves three times: as ImGui ID, since the rows share their widget names,
  // and as index into kGestureTexts and kFields. A new gesture needs an entry in both tables.
  const auto index = static_cast<std::size_t>(gesture);
  ImGui::PushID(static_cast<int>(index));
  // Where each gesture keeps its action, sensitivity, reading and threshold.
  namespace hf = core::hands_free;
  // Pointers to members, so one function body serves the three gestures instead of a branch for
  // each. They name a field without an object; the object is supplied where they are applied
  // below.
  struct Fields {
    core::NavAction core::GestureActionMapping::*action;
    core::GestureSensitivity core::GestureSensitivities::*sensitivity;
    float hf::GestureReadings::*value;
    float hf::GestureReadings::*threshold;
    float ReadingMaxima::*maximum;
  };
  // Kept in the order of GestureRow. LipRight has index 1 and so pairs the mouth_right reading
  // with lip_right_threshold and the mouth_right maximum.
  static constexpr std::array<Fields, 3> kFields = {{
      {&core::GestureActionMapping::long_blink, &core::GestureSensitivities::long_blink,
       &hf::GestureReadings::eye_closure, &hf::GestureReadings::eyes_closed_threshold, &ReadingMaxima::eye_closure},
      {&core::GestureActionMapping::lip_right, &core::GestureSensitivities::lip_right,
       &hf::GestureReadings::mouth_right, &hf::GestureReadings::lip_right_threshold, &ReadingMaxima::mouth_right},
      {&core::GestureActionMapping::lip_left, &core::GestureSensitivities::lip_left, &hf::GestureReadings::mouth_left,
       &hf::GestureReadings::lip_left_threshold, &ReadingMaxima::mouth_left},
  }};
  const Fields& f = kFields[index];
  // `.` binds tighter than `.*`, so f.action is read first and then applied to config.mapping. The
  // pointer leads into the caller's config, which is how the drop-down's choice reaches it.
  core::NavAction* action = &(config.mapping.*f.action);
  core::GestureSensitivity* sensitivity = &(config.sensitivity.*f.sensitivity);
  // Zero merely fills the variable when there are no readings; it is never shown, because the
  // meter is skipped in that case.
  const float value = readings ? (*readings).*f.value : 0;
  const float threshold = readings ? (*readings).*f.threshold : 0;
  const float maximum = maxima.*f.maximum;
  space(6);
  (void)ui::text_label(context, kGestureTexts[index].title, kTitleSize, ui::palette(context, PaletteRow::StrongText));
  paragraph(context, kGestureTexts[index].hint, 12, PaletteRow::MutedText);
  std::vector<ui::DropdownItem<core::NavAction>> items;
  for (const auto& [a, label] : kNavActions) items.emplace_back(ui::DropdownOption<core::NavAction>{label, a});
  (void)ui::themed_dropdown_bound(context, "hands_free_action_dropdown", std::nullopt, *action, items, 150);
  // The chips that do not fit beside the drop-down go on to the next line.
  for (const auto& [s, label] : kSensitivities)
    if (next_chip(context, label, *sensitivity == s).clicked) *sensitivity = s;
  if (readings) live_meter(context, value, threshold, maximum);
  ImGui::PopID();
}

}  // namespace tolvarine::client::hands_free
