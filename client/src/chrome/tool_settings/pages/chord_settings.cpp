/*
 * Shows the chord tool's toolbar section and its builder card, and carries out what is clicked
 * there. A frame runs in two steps: section_row only draws and gathers clicks in Requests, then
 * apply_requests changes the state, so no control of the row is drawn from half-changed values.
 * What is shown comes from the given stamp or else from the settings; a new style, size or colour
 * goes to the settings and also to the selected stamp or the one the builder edits. The builder
 * card follows in the same frame and works on a copy of the last chord.
 */
#include "tolvarine/client/chrome/tool_settings/pages/chord_settings.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/tool_settings/chord_rows.hpp"
#include "tolvarine/client/chrome/tool_settings/option_picker.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/chord_stamps.hpp"
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/chords/quick_edits.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/room/chord_voicing.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::chrome {

namespace {

constexpr float kChipText = 11;  // the small chip's text size

struct Chip {
  std::string_view text, tooltip;
};
// A chip's place in this list is the number passed to core::chord_quick_edit, so the order must
// match what that function expects.
constexpr std::array<Chip, 7> kQuickChips{{
    {"Maj", "Major triad on this root"},
    {"Min", "Minor triad on this root"},
    {"Triad", "Keep the quality, drop the 7th and extensions"},
    {"Dim", "Diminished triad on this root"},
    {"Dom7", "Dominant seventh on this root"},
    {"7th", "Add the 7th that fits this quality (maj7, m7, dim7, 7sus4)"},
    {"Phryg", "Minor triad tagged Phrygian (sounds its \u266D2)"},
}};
constexpr std::array<Chip, 3> kSizeChips{{
    {"S", "Compact chord symbols"},
    {"M", "Standard size"},
    {"L", "Prominent chord symbols"},
}};
// Runs in step with kSizeChips: a click on the chip at index i asks for kSizes[i].
constexpr std::array<float, 3> kSizes{14, 20, 30};

// The wrap row must know a chip's width before it is drawn: the text plus the frame padding on
// both sides.
float chip_width(std::string_view text) {
  return ui::text_extent(text, kChipText).x + 2 * ImGui::GetStyle().FramePadding.x;
}

ui::Response row_chip(toolkit::Context& context, chrome::WrapRow& row, float gap, std::string_view text, bool selected,
                      std::string_view tooltip) {
  row.next(chip_width(text), gap);
  ui::Response r = chrome::small_chip_button(context, text, selected);
  ui::hover_text(context, r, tooltip);
  return r;
}

// What the row asked for this frame.
struct Requests {
  bool builder = false;
  // Index into kQuickChips; like the other optional fields it stays empty when nothing was
  // clicked.
  std::optional<std::uint8_t> quick;
  std::optional<core::ChordStyle> style;
  std::optional<float> size;
  std::optional<core::Color> color;
  bool play = false;
  // Index into kAudiences, where 0 is the user alone.
  std::optional<std::uint8_t> audience;
};

// Who hears a chord played from a selected stamp: its name and tooltip.
constexpr std::array<Chip, 3> kAudiences{{
    {"Just me", "Only you hear the chord"},
    {"Room", "The room hears the chord; this device stays silent"},
    {"Both", "The room and you hear the chord"},
}};

// What the play chip and the audience picker show: present only with a
// selected stamp.
struct PlayRow {
  bool playing = false;
  bool hosting = false;  // the user hosts the joined room
  std::uint8_t audience = 0;
};

struct Shown {
  core::Chord chord;
  core::ChordStyle style = core::ChordStyle::Standard;
  core::Color color{};
  float size = 20;
  bool from_stamp = false;
};

Requests section_row(toolkit::Context& context, const Shown& shown, bool builder_open, bool stamp_selected,
                     const std::optional<PlayRow>& play) {
  Requests q;
  chrome::WrapRow row;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(3, 0));
  const std::string chord_text = core::format_chord_symbol(shown.chord, shown.style) + " \u23F7";
  q.builder = row_chip(context, row, 3, chord_text, builder_open,
                       stamp_selected ? "Edit this chord in the builder" : "Build the chord the next click stamps")
                  .clicked;
  for (std::size_t i = 0; i < kQuickChips.size(); ++i)
    if (row_chip(context, row, i == 0 ? 4 : 3, kQuickChips[i].text, false, kQuickChips[i].tooltip).clicked)
      q.quick = static_cast<std::uint8_t>(i);
  row.separator();
  if (row_chip(context, row, 3, "maj7", shown.style == core::ChordStyle::Standard,
               "Standard spelling: Cmaj7, Dm7, Bm7\u266D5, Cdim")
          .clicked)
    q.style = core::ChordStyle::Standard;
  if (row_chip(context, row, 3, "\u03947", shown.style == core::ChordStyle::Symbolic,
               "Symbols: C\u03947, D-7, B\u00F87, C\u00B0")
          .clicked)
    q.style = core::ChordStyle::Symbolic;
  // The nearest size is lit, not just an equal one: a stamp of size 22 is 2 from 20 and 8 from 14
  // and 30, so M is.
  const std::uint8_t size_class = chord_size_class(shown.size);
  for (std::size_t i = 0; i < kSizeChips.size(); ++i)
    if (row_chip(context, row, i == 0 ? 4 : 3, kSizeChips[i].text, size_class == i, kSizeChips[i].tooltip).clicked)
      q.size = kSizes[i];
  row.separator();
  ImGui::PopStyleVar();
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 0));
  if (const auto picked = chrome::swatch_picks(context, row, 4, shown.color)) q.color = picked;
  if (play) {
    row.separator();
    // Only a host with an audience other than "Just me" plays to the room; for others the stored
    // audience has no say in the tooltip.
    const bool to_room = play->hosting && play->audience != 0;
    q.play = row_chip(context, row, 4, play->playing ? "\u25A0 Stop" : "\u25B6 Play", play->playing,
                      to_room ? "Hear this chord, played to the room" : "Hear this chord. Only you hear it.")
                 .clicked;
    if (play->hosting) {
      // An audience past the end of the list shows as the last one, Both, instead of reading
      // outside the array.
      const Chip& current = kAudiences[std::min<std::size_t>(play->audience, kAudiences.size() - 1)];
      const std::string label = std::string(current.text) + " \u23F7";
      std::vector<chrome::PickerOption<std::uint8_t>> options;
      for (std::uint8_t i = 0; i < kAudiences.size(); ++i)
        options.push_back({std::string(kAudiences[i].text), i == play->audience, i});
      row.next(chip_width(label), 4);
      q.audience = chrome::option_picker(context, "chords_audience", label, false, current.tooltip, options);
    }
  }
  ImGui::PopStyleVar();
  return q;
}

// The stamp a change goes to: the one selected on the canvas, else the one
// the builder edits.
std::optional<core::ChordStampData> change_target(app::AppState& state) {
  const auto id = tools::selected_chord_stamp(state);
  const auto& target = id ? id : app::record_of<records::ToolState>(state).stamps.chord_editing;
  return target ? tools::read_chord_stamp(state, *target) : std::nullopt;
}

void close_builder(app::AppState& state) {
  auto& tools = app::record_of<records::ToolState>(state);
  tools.stamps.chord_builder_open = false;
  // The edited stamp is forgotten along with the open flag: change_target falls back to
  // chord_editing, so a leftover id would send later changes to that stamp.
  tools.stamps.chord_editing.reset();
}

// Carries out what section_row gathered. Opening or closing the builder, choosing the audience and
// playing the chord don't count as a change in the result.
bool apply_requests(app::AppState& state, const Requests& q, const Shown& shown,
                    const std::optional<std::string>& stamp_id, bool playing) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  auto& s = app::record_of<records::ToolState>(state).stamps;
  // A reference, so the reads after save_chord_tool_settings below see the values it has just
  // stored.
  const auto& config = history.config;
  bool changed = false;
  if (q.builder) {
    tools::close_page_chord_builder(state);
    if (s.chord_builder_open) {
      close_builder(state);
    } else if (stamp_id) {
      tools::edit_chord_stamp(state, *stamp_id);
    } else {
      s.chord_display_text = core::format_chord_symbol(config.last_chord, config.last_chord_style);
      s.chord_builder_open = true;
    }
  }
  if (q.quick) {
    const auto target = change_target(state);
    // The edit starts from the target stamp's own chord, else from the last one: the 7th chip
    // needs a quality to build on.
    changed |= tools::apply_chord_to_tool(state,
                                          core::chord_quick_edit(*q.quick, target ? target->chord : config.last_chord));
  }
  if (q.style || q.size || q.color) {
    const core::Chord chord = shown.from_stamp ? shown.chord : config.last_chord;
    // A click sets one part and the shown values fill the others, so changing the size of a shown
    // stamp also makes its chord, style and colour the settings' last ones.
    tools::save_chord_tool_settings(history, chord, q.style.value_or(shown.style), q.color.value_or(shown.color),
                                    q.size.value_or(shown.size));
    if (auto target = change_target(state)) {
      core::ChordStampData copy = *target;
      copy.style = config.last_chord_style;
      copy.color = config.last_chord_color;
      copy.size = config.last_chord_size;
      if (!(copy == *target)) tools::store_chord_stamp(state, copy);
      changed = true;
    }
  }
  if (q.audience) s.chord_audience = *q.audience;
  if (q.play && stamp_id) registry::toggle_chord_sound(state, *stamp_id, playing);
  return changed;
}

}  // namespace

std::uint8_t chord_size_class(float size) {
  std::uint8_t best = 0;
  // Strictly nearer wins, so a tie stays with the smaller size: 17 is 3 from both 14 and 20 and
  // gives 0, and 25 gives 1.
  for (std::uint8_t i = 1; i < kSizes.size(); ++i)
    if (std::abs(size - kSizes[i]) < std::abs(size - kSizes[best])) best = i;
  return best;
}

std::string chord_parse_message(const core::ChordParseError& error) {
  struct Message {
    // Empty text is no mistake to report, so it gives an empty message.
    std::string operator()(const core::ChordParseEmpty&) const { return ""; }
    std::string operator()(const core::ChordParseBadRoot&) const { return "Start with a root, A to G"; }
    std::string operator()(const core::ChordParseBadBass&) const { return "The bass after / is not a note"; }
    std::string operator()(const core::ChordParseInvalidAlterations&) const { return "Those parts clash"; }
    std::string operator()(const core::ChordParseUnrecognised& u) const { return "Not read: " + u.rest; }
  };
  // std::visit needs an overload for each error type, so a new one without its text here doesn't
  // compile.
  return std::visit(Message{}, error);
}

ChordBuilderOutput chord_builder_body(toolkit::Context& context, core::Chord& chord, std::string& text,
                                      bool editing_stamp) {
  // Only reports: `chord` and `text` are edited in place, and the caller decides from the flags
  // whether to apply them.
  ChordBuilderOutput out;
  ImGui::PushID("chord_builder");
  chrome::chord_builder_row(context, 0, text, editing_stamp, out.text_committed, out.close);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(3, 3));
  chrome::chord_alteration_picker(context, 3, chord, out.chord_changed);
  ImGui::PopStyleVar();
  ImGui::PopID();
  return out;
}

bool chord_stamp_section(app::AppState& state, toolkit::Context& context, const std::optional<std::string>& stamp_id) {
  auto& s = app::record_of<records::ToolState>(state).stamps;
  const auto& config = app::record_of<core::LoadedSettings>(state).config;
  // The settings' values stand until a stamp is read; an id whose stamp can't be read leaves them,
  // with from_stamp false.
  Shown shown{config.last_chord, config.last_chord_style, config.last_chord_color, config.last_chord_size, false};
  if (stamp_id)
    if (const auto stamp = tools::read_chord_stamp(state, *stamp_id))
      shown = {stamp->chord, stamp->style, stamp->color, stamp->size, true};
  const ImVec2 top_left = ImGui::GetCursorScreenPos();
  ImGui::PushID("chord_stamp_section");
  (void)ui::choice_chip(context, "C\u2077 Chords", stamp_id.has_value());
  ImGui::SameLine(0, 2 + 6);
  ImGui::SeparatorEx(ImGuiSeparatorFlags_Vertical);
  ImGui::SameLine(0, 6 + 2);
  std::optional<PlayRow> play;
  if (stamp_id) {
    play = PlayRow{registry::sounding_view(state).chord_sounding == stamp_id,
                   app::hosts_room(app::record_of<app::DocumentRecord>(state)), s.chord_audience};
  }
  // The group makes the wrapped lines one item, so GetItemRectMax gives the bottom of the last
  // line and the card opens 6 below it.
  ImGui::BeginGroup();
  const Requests q = section_row(context, shown, s.chord_builder_open, stamp_id.has_value(), play);
  ImGui::EndGroup();
  const float bottom = ImGui::GetItemRectMax().y;
  ImGui::PopID();
  // Applied before the open flag is tested, so a click that opens the builder shows the card in
  // this frame, and one that closes it draws none.
  bool changed = apply_requests(state, q, shown, stamp_id, play && play->playing);
  if (!s.chord_builder_open) return changed;
  // The picker changes this copy; the last chord stays as it is until apply_chord_to_tool is
  // called.
  core::Chord chord = config.last_chord;
  ChordBuilderOutput out;
  const bool editing = s.chord_editing.has_value() || tools::selected_chord_stamp(state).has_value();
  chrome::floating_card(context, "##chord_builder", {top_left.x, bottom + 6},
                        [&] { out = chord_builder_body(context, chord, s.chord_display_text, editing); });
  if (out.chord_changed) changed |= tools::apply_chord_to_tool(state, chord);
  // Runs after the alterations, so committed text has the last word when both come in one frame.
  // Text that doesn't parse changes no chord.
  if (out.text_committed)
    if (const auto parsed = core::parse_chord_symbol(s.chord_display_text))
      changed |= tools::apply_chord_to_tool(state, *parsed);
  if (out.close || toolkit::key_pressed(context, toolkit::Key::Escape)) close_builder(state);
  return changed;
}

void chord_builder_keys(app::AppState& state, toolkit::Context& context) {
  auto& tools = app::record_of<records::ToolState>(state);
  const bool open = tools.stamps.chord_builder_open || app::record_of<records::OverlayState>(state).chord_builder.open;
  // The order matters: Escape is consumed only when a builder is open and the chord tool is
  // active, and otherwise is left for other handlers.
  if (!open || tools::active_tool(state) != core::Tool::Chords ||
      !toolkit::consume_key_exact(context, {}, toolkit::Key::Escape))
    return;
  if (tools.stamps.chord_builder_open) close_builder(state);
  tools::close_page_chord_builder(state);
}

}  // namespace tolvarine::client::chrome
