#pragma once
// The piano tools' records: finger and pedal stamps, touch and harmonic
// voicing marks. The dial tools pass their drag vector: a flick past the
// dead zone picks a ring entry (and becomes the tool's last pick), a plain
// click uses the last pick. Points are normalised, in the view.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/records/stamp_state.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::tools {

// A stamp of the symbol (fingers 0..4 carry the tool's hand and editorial
// mark; a right-hand finger is blue, a left-hand one orange, the others take
// the stamp colour). It becomes the pressed item and the settings target.
std::string place_piano_stamp(app::AppState& state, std::uint16_t page, core::Point pos, std::uint8_t symbol);
// Fifteen entries: finger pick mod 5, hand pick div 5.
std::string place_piano_fingering_stamp(app::AppState& state, std::uint16_t page, core::Point pos, base::Point v);
// Five pedal symbols from 5.
std::string place_pedal_stamp(app::AppState& state, std::uint16_t page, core::Point pos, base::Point v);
// A click with the fingering or pedal tool: a pedal stamp under the point
// turns over (Ped. and release, una corda and tre corde), empty paper gets
// the tool's last symbol; anything else is left. The id written.
std::optional<std::string> edit_pedal_stamp_at(app::AppState& state, std::uint16_t page, core::Point pos,
                                               float page_width_px, float page_height_px, float scale);
std::string place_piano_mark(app::AppState& state, std::uint16_t page, core::Point pos, core::PianoMark mark);
// Four touch kinds.
std::string place_touch_mark(app::AppState& state, std::uint16_t page, core::Point pos, base::Point v);
// The harmony mark the voicing tool places next: its voice, last degree and
// last figure.
core::HarmonyMark voicing_in_use(const records::StampToolState& tools);
// The chosen degree and figure, else the last ones.
std::string place_voicing_mark(app::AppState& state, std::uint16_t page, core::Point pos, records::RomanChoice choice);
// The keyboard tool's settings normalised (scale within 0.5..1.5, two or
// three octaves) and all six written into the settings file; a failed save
// shows on the status line.
void remember_piano_keyboard_settings(app::AppState& state);
// A keyboard diagram of the tool's settings with its top-left corner at the
// point, moved up and left to stay on the page (`page_width`, `page_height`
// in PDF points); a pick of the five hand shapes becomes the tool's preset,
// remembered with the tool's other settings. It becomes the pressed item and
// the keyboard the tool settings edit.
std::string place_piano_keyboard(app::AppState& state, std::uint16_t page, core::Point pos, base::Point v,
                                 float page_width, float page_height);

// A violin harmonic of the harmonic tool's settings at the point, unless one
// is there already; it becomes the pressed item and the harmonic the tool
// settings edit.
std::optional<std::string> place_violin_harmonic(app::AppState& state, std::uint16_t page, core::Point pos,
                                                 float page_width_px, float page_height_px, float scale);

// Remembers the chord tool's chord, style, colour and size in the settings
// (a size that is not a number above 0 is kept as 20) and saves them.
void save_chord_tool_settings(core::LoadedSettings& settings, const core::Chord& chord, core::ChordStyle style,
                              core::Color color, float size);

}  // namespace tolvarine::client::tools
