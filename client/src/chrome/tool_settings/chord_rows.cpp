/*
 * Draws the rows of chips and the text row with which a chord is put together. Each picker draws
 * its chips from the caller's current value, writes a click straight back into that value and
 * raises the changed flag. The flags are only raised here, so the caller clears them and may pass
 * one flag through several pickers. Nothing is remembered between frames on this side.
 */
#include "tolvarine/client/chrome/tool_settings/chord_rows.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/chrome/tool_settings/pages/chord_settings.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/wrappers.hpp"
#include "tolvarine/core/chords/chords.hpp"
#include "tolvarine/core/chords/quick_edits.hpp"

// GCC 12 at -O2 without the sanitizers takes the empty optional accidental
// handed to the toggles for read (a false "may be used uninitialized").
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace tolvarine::client::chrome {

namespace {

// An index into this list is cast to core::NoteLetter, so the order must follow that enum.
constexpr std::array<std::string_view, 7> kLetters{"C", "D", "E", "F", "G", "A", "B"};
// Both counts come from the enum's last member, which relies on values running from zero without
// gaps. A member added after No5 or Add11 gets no chip until the count names it instead.
constexpr std::size_t kAlterations = static_cast<std::size_t>(core::ChordAlteration::No5) + 1;
constexpr std::size_t kKinds = static_cast<std::size_t>(core::ChordKind::Add11) + 1;
constexpr float kChipText = 11;

// The kind picker needs a chip's width before drawing it, to decide on wrapping: the text's width
// plus the frame padding on both sides.
float chip_width(std::string_view text) {
  return ui::text_extent(text, kChipText).x + 2 * ImGui::GetStyle().FramePadding.x;
}

// One chip in a row: `spacing` after the previous one (none before the
// first).
ui::Response chip(toolkit::Context& context, float spacing, bool first, std::string_view label, bool selected,
                  std::string_view tooltip) {
  if (!first) ImGui::SameLine(0, spacing);
  const ui::Response r = chrome::small_chip_button(context, label, selected);
  ui::hover_text(context, r, tooltip);
  return r;
}

// The three accidental toggles after 6 points of space; the one clicked.
std::optional<core::PitchAccidental> accidental_toggles(toolkit::Context& context, float spacing, bool enabled,
                                                        std::optional<core::PitchAccidental> current,
                                                        std::string_view tooltip) {
  std::optional<core::PitchAccidental> out;
  ImGui::SameLine(0, 6);
  for (std::uint8_t i = 0; i < 3; ++i) {
    if (i > 0) ImGui::SameLine(0, spacing);
    const auto a = static_cast<core::PitchAccidental>(i);
    // An empty current value equals no accidental, so no toggle is then shown as selected.
    const ui::Response r = ui::chord_accidental_chip(context, enabled, i, current == a);
    if (enabled) ui::hover_text(context, r, tooltip);
    else ui::disabled_hover_text(context, r, false, tooltip);
    if (r.clicked && enabled) out = a;
  }
  return out;
}

// The kind's name on its chip: the written spelling, "maj" for the plain
// major triad.
std::string_view kind_label(core::ChordKind kind) {
  return kind == core::ChordKind::Major ? "maj" : core::chord_kind_spelling(kind, core::ChordStyle::Standard);
}

}  // namespace

ui::Response chord_alteration_chip(toolkit::Context& context, bool enabled, std::uint8_t alteration, bool selected) {
  // The number comes from outside as a plain byte. One past the last alteration draws nothing and
  // returns an empty response, so the cast below stays within the enum.
  if (alteration >= kAlterations) return {};
  ImGui::BeginDisabled(!enabled);
  ui::Response r = chrome::small_chip_button(
      context, core::chord_alteration_token(static_cast<core::ChordAlteration>(alteration)), selected);
  ImGui::EndDisabled();
  // Callers may act on clicked alone, without testing enabled again.
  if (!enabled) r.clicked = false;
  return r;
}

void chord_root_picker(toolkit::Context& context, float spacing, core::Pitch& root, bool& changed) {
  ImGui::PushID("chord_root_picker");
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    const auto letter = static_cast<core::NoteLetter>(i);
    if (chip(context, spacing, i == 0, kLetters[i], root.letter == letter, "The chord's root").clicked) {
      // Only the letter changes and the accidental stays: F sharp becomes G sharp on a click on G.
      // A click on the letter already chosen still raises changed.
      root.letter = letter;
      changed = true;
    }
  }
  if (const auto a = accidental_toggles(context, spacing, true, root.accidental, "The root's accidental")) {
    root.accidental = *a;
    changed = true;
  }
  ImGui::PopID();
}

void chord_kind_picker(toolkit::Context& context, float spacing, core::Chord& chord, bool& changed) {
  ImGui::PushID("chord_kind_picker");
  chrome::WrapRow row;
  for (std::size_t i = 0; i < kKinds; ++i) {
    const auto kind = static_cast<core::ChordKind>(i);
    const std::string_view label = kind_label(kind);
    row.next(chip_width(label), spacing);
    // The index gives each chip its own ImGui id scope, whatever its label says.
    ImGui::PushID(static_cast<int>(i));
    const ui::Response r = chrome::small_chip_button(context, label, chord.kind == kind);
    ImGui::PopID();
    ui::hover_text(context, r, "The chord's quality");
    if (r.clicked) {
      // The chord is replaced in the middle of the loop, so chips drawn after this one already
      // compare with the new kind, while the earlier ones catch up on the next frame.
      chord = core::rebuild_chord(chord, kind, chord.mode);
      changed = true;
    }
  }
  ImGui::PopID();
}

void chord_alteration_picker(toolkit::Context& context, float spacing, core::Chord& chord, bool& changed) {
  ImGui::PushID("chord_alteration_picker");
  // The choice is held back until the loop ends, so all chips of a frame are judged against the
  // same chord.
  std::optional<core::Chord> chosen;
  for (std::size_t i = 0; i < kAlterations; ++i) {
    const auto a = static_cast<core::ChordAlteration>(i);
    const bool present = std::find(chord.alterations.begin(), chord.alterations.end(), a) != chord.alterations.end();
    // The toggle is tried for every chip on every frame. An empty result means it was refused,
    // which disables the chip; otherwise the result is the finished chord that a click takes over.
    const auto toggled = core::toggle_chord_alteration(chord, a);
    const bool fits = core::alteration_fits_kind(chord.kind, a);
    if (i > 0) ImGui::SameLine(0, spacing);
    ImGui::PushID(static_cast<int>(i));
    const ui::Response r = chord_alteration_chip(context, toggled.has_value(), static_cast<std::uint8_t>(i), present);
    ImGui::PopID();
    // Fit is tested first, so the clash text appears only for an alteration that suits the kind
    // but was still refused.
    const std::string_view tooltip = !fits                  ? "Not on this kind of chord"
                                     : !toggled.has_value() ? "Clashes with an alteration already on"
                                                            : "Add or take off";
    if (toggled) ui::hover_text(context, r, tooltip);
    else ui::disabled_hover_text(context, r, false, tooltip);
    if (r.clicked && toggled) chosen = toggled;
  }
  if (chosen) {
    chord = *chosen;
    changed = true;
  }
  ImGui::PopID();
}

void chord_mode_picker(toolkit::Context& context, float spacing, std::optional<core::ChordMode>& mode, bool& changed) {
  constexpr std::string_view kTag = "Tag the chord with its mode; it sounds the mode's colour";
  struct Choice {
    std::string_view label, tooltip;
    std::optional<core::ChordMode> mode;
  };
  // The empty mode is a choice like the others: two empty optionals compare equal, so None shows
  // as selected when the chord has no tag.
  const std::array<Choice, 3> choices{{
      {"None", "No modal tag", std::nullopt},
      {"Phrygian", kTag, core::ChordMode::Phrygian},
      {"Phrygian dominant", kTag, core::ChordMode::PhrygianDominant},
  }};
  ImGui::PushID("chord_mode_picker");
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (chip(context, spacing, i == 0, choices[i].label, mode == choices[i].mode, choices[i].tooltip).clicked) {
      mode = choices[i].mode;
      changed = true;
    }
  ImGui::PopID();
}

void chord_bass_picker(toolkit::Context& context, float spacing, std::optional<core::Pitch>& bass, bool& changed) {
  ImGui::PushID("chord_bass_picker");
  if (chip(context, spacing, true, "None", !bass.has_value(), "Root position").clicked) {
    bass.reset();
    changed = true;
  }
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    const auto letter = static_cast<core::NoteLetter>(i);
    const std::string label = "/" + std::string(kLetters[i]);
    if (chip(context, spacing, false, label, bass && bass->letter == letter, "A slash bass under the chord").clicked) {
      // An existing bass keeps its accidental, so E flat becomes B flat on a click on /B. With no
      // bass yet, the same click gives B natural.
      bass = core::Pitch{letter, bass ? bass->accidental : core::PitchAccidental::Natural};
      changed = true;
    }
  }
  // Read after the letter chips, so a bass chosen or cleared in this frame enables or disables the
  // accidental toggles at once.
  const std::optional<core::PitchAccidental> current = bass ? std::optional(bass->accidental)
                                                            : std::optional<core::PitchAccidental>();
  if (const auto a = accidental_toggles(context, spacing, bass.has_value(), current, "The bass's accidental");
      a && bass) {
    bass->accidental = *a;
    changed = true;
  }
  ImGui::PopID();
}

void chord_builder_row(toolkit::Context& context, float min_width, std::string& text, bool editing_existing,
                       bool& confirm, bool& close) {
  constexpr float kTextSize = 12;
  ImGui::PushID("chord_builder_row");
  const float left = ImGui::GetCursorScreenPos().x;
  ImGui::BeginGroup();
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::Response field = ui::centered_row(context, "chord_builder_text", 160, kTextSize + 2 * 2, nullptr, kTextSize,
                                              text, 4, ui::compact_text_field_style(theme));
  // The sample symbol is painted over the field and is not part of the text. It gives way as soon
  // as the field has focus or content.
  if (text.empty() && !field.focused && ui::painter_visible())
    context.paint({toolkit::TextShape{{field.rect.left + 4, field.rect.top + 2},
                                      "G7\u266D9/B",
                                      kTextSize,
                                      ui::palette(ui::PaletteRow::FaintText, theme)}});
  // Losing focus alone does not confirm, so clicking elsewhere leaves the flag as it was; Enter
  // must be pressed in the same frame.
  if (field.lost_focus && toolkit::key_pressed(context, toolkit::Key::Enter)) confirm = true;
  // Parsed afresh each frame, only to show what is wrong. The text stays as typed even when it
  // does not parse, and a blank field counts as no error.
  if (const auto parsed = core::parse_chord_symbol(text); !parsed && !base::is_blank(text)) {
    const std::string message = chrome::chord_parse_message(parsed.error());
    ImGui::SameLine();
    (void)ui::text_label(context, message, ImGui::GetFontSize(), ui::palette(ui::PaletteRow::MutedText, theme));
  }
  ImGui::SameLine(0, 8);
  const ui::Response done = chrome::small_chip_button(context, "Done", false);
  ui::hover_text(context, done,
                 editing_existing ? "Close the builder; the chord keeps every change"
                                  : "Close the builder; the next click stamps this chord");
  if (done.clicked) close = true;
  ImGui::EndGroup();
  // After EndGroup the whole group is ImGui's last item, so its right edge covers the field, any
  // message and the Done chip.
  const float width = ImGui::GetItemRectMax().x - left;
  if (width < min_width) {
    ImGui::SameLine(0, 0);
    // The message comes and goes while typing, so a narrow row is padded: with a minimum of 400
    // and a content of 320, the dummy takes 80. The zero spacing above keeps that sum exact.
    ImGui::Dummy(ImVec2(min_width - width, 0));
  }
  ImGui::PopID();
}

}  // namespace tolvarine::client::chrome
