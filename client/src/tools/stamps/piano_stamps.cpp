/*
 * Places piano stamps, piano marks, keyboard diagrams and violin harmonics, and saves the chord
 * tool's settings. Functions that take an offset v read it as a choice on a radial dial: a picked
 * sector becomes the tool's new setting, no pick leaves the last one in use, and the record is
 * then built from the settings. Each newly placed record is stored, selected and made the target
 * of its settings.
 */
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"

#include <cmath>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"
#include "tolvarine/core/markup/doc/hits.hpp"
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"
#include "tolvarine/core/markup/placement.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/core/tools/choice_dials.hpp"

namespace tolvarine::client::tools {

namespace {

constexpr core::Color kRightHandBlue{28, 66, 150, 255};
constexpr core::Color kLeftHandOrange{200, 120, 0, 255};
// Symbols below this are the five fingers, and the pedal signs count up from it; the dial
// arithmetic and the choice of hand both rest on that split.
constexpr std::uint8_t kFirstPedal = 5;

template <class T>
std::string placed(app::AppState& state, const T& record, core::MarkupVariant variant) {
  store_placed_record(state, record);
  app::record_of<records::ToolState>(state).selection = core::MarkupKind{variant, record.id};
  app::record_of<records::ToolState>(state).stamps.settings_target =
      app::record_of<records::ToolState>(state).selection;
  return record.id;
}

}  // namespace

std::string place_piano_stamp(app::AppState& state, std::uint16_t page, core::Point pos, std::uint8_t symbol) {
  const records::StampToolState& t = app::record_of<records::ToolState>(state).stamps;
  auto s = new_stamp_record<core::PianoStampData>(state, page, pos);
  s.symbol = core::PianoStampSymbol{symbol};
  // Only fingers take the hand, the editorial flag and a hand's colour. Hand 0 keeps the colour
  // that new_stamp_record gave.
  if (symbol < kFirstPedal) {
    s.hand = core::PianoHand{t.piano_hand};
    s.editorial = t.piano_editorial;
    if (t.piano_hand == 1) s.color = kRightHandBlue;
    else if (t.piano_hand != 0) s.color = kLeftHandOrange;
  }
  return placed(state, s, core::MarkupVariant::PianoStamp);
}

std::string place_piano_fingering_stamp(app::AppState& state, std::uint16_t page, core::Point pos, base::Point v) {
  records::StampToolState& t = app::record_of<records::ToolState>(state).stamps;
  // The 15 sectors are three hands of five fingers: sector 7 gives finger 7 % 5 = 2 and hand 7 / 5
  // = 1, which place_piano_stamp colours blue.
  if (const auto pick = core::radial_sector_at(15, v.x, v.y)) {
    t.piano_finger = static_cast<std::uint8_t>(*pick % 5);
    t.piano_hand = static_cast<std::uint8_t>(*pick / 5);
  }
  return place_piano_stamp(state, page, pos, t.piano_finger);
}

std::string place_pedal_stamp(app::AppState& state, std::uint16_t page, core::Point pos, base::Point v) {
  records::StampToolState& t = app::record_of<records::ToolState>(state).stamps;
  // The pedal sectors follow on from the fingers' numbers: sector 3 is stored as symbol 5 + 3 = 8.
  if (const auto pick = core::radial_sector_at(5, v.x, v.y))
    t.piano_pedal = static_cast<std::uint8_t>(kFirstPedal + *pick);
  return place_piano_stamp(state, page, pos, t.piano_pedal);
}

// On bare paper this places the tool's current symbol, on a stamp it toggles that stamp. Nothing
// is returned when another tool is active or the stamp hit has no counterpart, and in that case no
// new stamp is put on top of it.
std::optional<std::string> edit_pedal_stamp_at(app::AppState& state, std::uint16_t page, core::Point pos,
                                               float page_width_px, float page_height_px, float scale) {
  const core::Tool tool = active_tool(state);
  if (tool != core::Tool::PianoFingeringStamp && tool != core::Tool::PianoPedalStamp) return std::nullopt;
  const bool pedal = tool == core::Tool::PianoPedalStamp;
  std::optional<core::PianoStampData> hit;
  {
    // The read transaction ends with this block, before the placing or the toggle writes to the
    // same document.
    auto txn = state.document.markup_doc->read();
    hit = core::find_piano_stamp_at(txn, pos.x, pos.y, page, page_width_px, page_height_px, scale, pedal ? 1 : 0);
  }
  const records::StampToolState& t = app::record_of<records::ToolState>(state).stamps;
  if (!hit) return place_piano_stamp(state, page, pos, pedal ? t.piano_pedal : t.piano_finger);
  // Ped. and its release, una corda and tre corde, each turns into the other.
  const std::optional<core::PianoStampData> toggled = core::toggle_piano_pedal_symbol(*hit);
  if (!toggled) return std::nullopt;
  core::update_piano_stamp_item(app::markup_refs(state.document), *toggled);
  return toggled->id;
}

std::string place_piano_mark(app::AppState& state, std::uint16_t page, core::Point pos, core::PianoMark mark) {
  auto m = new_stamp_record<core::PianoMarkData>(state, page, pos);
  m.mark = std::move(mark);
  return placed(state, m, core::MarkupVariant::PianoMark);
}

std::string place_touch_mark(app::AppState& state, std::uint16_t page, core::Point pos, base::Point v) {
  records::StampToolState& t = app::record_of<records::ToolState>(state).stamps;
  // The sector is stored as it is, 0 to 3; without a pick the last touch is used again.
  if (const auto pick = core::radial_sector_at(4, v.x, v.y)) t.piano_touch = static_cast<std::uint8_t>(*pick);
  return place_piano_mark(state, page, pos, core::TouchGesture{t.piano_touch});
}

core::HarmonyMark voicing_in_use(const records::StampToolState& tools) {
  const auto& bytes = tools.voicing_bytes;
  core::HarmonyMark mark;
  mark.voice = core::VoicePart{bytes[0]};
  mark.numeral = core::RomanNumeral{bytes[1]};
  // 255 is the byte for no figure, and the mark's figure then stays unset.
  if (bytes[2] != 255) mark.figure = core::FiguredBass{bytes[2]};
  return mark;
}

std::string place_voicing_mark(app::AppState& state, std::uint16_t page, core::Point pos, records::RomanChoice choice) {
  auto& bytes = app::record_of<records::ToolState>(state).stamps.voicing_bytes;
  // A figure counts only together with a degree. Degree 4 without a figure stores 4 and 255, which
  // also wipes the previous mark's figure; without a degree both bytes stay. The voice in bytes[0]
  // is not changed here.
  if (choice.degree) {
    bytes[1] = *choice.degree;
    bytes[2] = choice.figure.value_or(255);
  }
  return place_piano_mark(state, page, pos, voicing_in_use(app::record_of<records::ToolState>(state).stamps));
}

// The values are brought into range in the remembered settings themselves, so the tool goes on
// with what was handed to the save. A failed save is reported in the status text and the settings
// stay in use.
void remember_piano_keyboard_settings(app::AppState& state) {
  records::RememberedTools& r = app::record_of<records::ToolState>(state).remembered;
  r.piano_keyboard_scale = core::clamp_unit_scale(r.piano_keyboard_scale);
  r.piano_keyboard_octaves = core::normalize_keyboard_octaves(r.piano_keyboard_octaves);
  if (auto saved = records::remember_tool_style(state.history, r, records::ToolStyle::Keyboard); !saved)
    app::set_status_text(state, "Could not save the settings: " + saved.error());
}

std::string place_piano_keyboard(app::AppState& state, std::uint16_t page, core::Point pos, base::Point v,
                                 float page_width, float page_height) {
  records::RememberedTools& r = app::record_of<records::ToolState>(state).remembered;
  if (const auto pick = core::radial_sector_at(5, v.x, v.y)) {
    r.piano_keyboard_preset = static_cast<core::KeyboardPreset>(*pick);
    remember_piano_keyboard_settings(state);
  }
  core::PianoKeyboardData k;
  k.id = new_prefixed_id<core::PianoKeyboardData>();
  k.author = state.history.config.username;
  k.page_index = page;
  // Normalised here too, because the settings pass through remember_piano_keyboard_settings above
  // only when a preset was picked. The position depends on octaves and scale, so both are set
  // before it.
  k.octaves = core::normalize_keyboard_octaves(r.piano_keyboard_octaves);
  k.scale = core::clamp_unit_scale(r.piano_keyboard_scale);
  // Page sides in points; the diagram's box is 109 (158 for three octaves)
  // by 46 points at scale 1.
  k.pos = core::clamp_keyboard_diagram_position(pos, k.octaves, k.scale, page_width, page_height);
  k.keys = core::keyboard_scale_fingering(r.piano_keyboard_preset, static_cast<std::uint32_t>(r.piano_keyboard_hand));
  k.labels = r.piano_keyboard_labels;
  k.hand = r.piano_keyboard_hand;
  k.color = r.piano_keyboard_color;
  // Runs after the last field is set, so that the whole record passes through it before it is
  // stored.
  k = core::sanitize_piano_keyboard(k);
  store_placed_record(state, k);
  app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::PianoKeyboard, k.id};
  app::record_of<records::ToolState>(state).stamps.keyboard_settings_target = k.id;
  return k.id;
}

// A click on an existing harmonic returns nothing and leaves the selection and the document as
// they were.
std::optional<std::string> place_violin_harmonic(app::AppState& state, std::uint16_t page, core::Point pos,
                                                 float page_width_px, float page_height_px, float scale) {
  {
    auto txn = state.document.markup_doc->read();
    if (core::hit_violin_harmonics(core::HitTestContext{txn}, pos.x, pos.y, page, page_width_px, page_height_px, scale))
      return std::nullopt;
  }
  const records::RememberedTools& r = app::record_of<records::ToolState>(state).remembered;
  const core::HarmonicStyle& style = r.violin_harmonic_style;
  core::ViolinHarmonicData h;
  h.id = new_prefixed_id<core::ViolinHarmonicData>();
  h.author = state.history.config.username;
  h.page_index = page;
  h.pos = pos;
  h.harmonic_type = style.harmonic_type;
  h.touch_interval = style.touch_interval;
  h.show_sounding_pitch = style.show_sounding_pitch;
  // Any type but the artificial one uses an open string, whose MIDI number is counted in fifths
  // from 55: string 0 gives 55, string 2 gives 69.
  h.stopped_pitch = style.harmonic_type == core::HarmonicType::Artificial
                        ? core::clamp_violin_midi(style.stopped_pitch)
                        : static_cast<std::uint8_t>(55 + 7 * static_cast<int>(style.string));
  h.color = r.violin_harmonic_color;
  store_placed_record(state, h);
  app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::ViolinHarmonic, h.id};
  app::record_of<records::ToolState>(state).stamps.harmonic_settings_target = h.id;
  return h.id;
}

// The settings change in memory first and the result of the save is ignored, so the new values
// hold for the session even if the file is not written.
void save_chord_tool_settings(core::LoadedSettings& settings, const core::Chord& chord, core::ChordStyle style,
                              core::Color color, float size) {
  auto& c = settings.config;
  c.last_chord = chord;
  c.last_chord_style = style;
  c.last_chord_color = color;
  // A size that is not finite or not above zero becomes 20, so it cannot reach the next stamp.
  c.last_chord_size = std::isfinite(size) && size > 0 ? size : 20.0f;
  (void)core::save_history_config(settings);
}

}  // namespace tolvarine::client::tools
