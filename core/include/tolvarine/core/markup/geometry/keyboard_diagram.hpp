#pragma once
// Size and placement of piano keyboard diagrams, and the text of piano stamps.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/core/markup/geometry/diagram_shapes.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/piano.hpp"

namespace tolvarine::core {

struct KeyboardSize {
  float width = 0;
  float height = 0;
  friend bool operator==(const KeyboardSize&, const KeyboardSize&) = default;
};

// 109 below 3 octaves (15 white keys), else 158 (22 white keys).
float keyboard_base_width(std::uint8_t octaves);
// base by 46, times the scale.
KeyboardSize keyboard_diagram_size(std::uint8_t octaves, float scale);

struct KeyboardInspectorScale {
  float scale = 0;  // 320 / base: the inspector draws the diagram 320 pixels wide
  float base = 0;
  friend bool operator==(const KeyboardInspectorScale&, const KeyboardInspectorScale&) = default;
};
KeyboardInspectorScale keyboard_inspector_scale(std::uint8_t octaves);

// Where a keyboard record is laid out in page pixels, with its clamped scale;
// the keyboard layout draws it there.
struct KeyboardPlacement {
  float x = 0;
  float y = 0;
  float scale = 1;
  friend bool operator==(const KeyboardPlacement&, const KeyboardPlacement&) = default;
};
KeyboardPlacement keyboard_placement_in_page(const PianoKeyboardData& record, float page_width, float page_height);

// The normal form every reader uses: octaves 2 or 3, dots inside the key
// range (0..24 or 0..36), the first dot of a key kept, fingers 1 to 5, dots
// sorted by key, the scale finite and within 0.5..1.5.
PianoKeyboardData sanitize_piano_keyboard(const PianoKeyboardData& record);

// The keyboard of the sanitised record with the top-left corner of its box at
// (x, y) and scale h: the key bed outline, the white-key separators, the black
// keys, then a dot and a label for each fingered key.
DiagramShapes layout_piano_keyboard(const PianoKeyboardData& record, float x, float y, float h);

// The record laid out in page pixels, at its position times the page size.
DiagramShapes diagram_layout_in_page(const PianoKeyboardData& record, float page_width, float page_height);

// The key under (x, y) of a keyboard laid out with its box's top-left corner
// at (0, 0) and scale h: a black key first, else the white key below; none
// off the keys.
std::optional<std::uint8_t> keyboard_key_at(std::uint8_t octaves, float h, float x, float y);
// A key without a finger gets 1, a finger below 5 the next, finger 5 comes
// off; keys above the range are left alone. Keys stay sorted.
void cycle_keyboard_finger(PianoKeyboardData& keyboard, std::uint8_t key);
// Every fingered key moved by `semitones`; keys that leave the range drop.
void shift_keyboard_keys(PianoKeyboardData& keyboard, int semitones);
// Two octaves become three and three two, the keys cleaned for the new range.
void toggle_keyboard_octaves(PianoKeyboardData& keyboard);

// "C", "C♯", ... for pitch labels (sharps only), the finger digit otherwise.
std::string keyboard_key_label(KeyboardLabels labels, const KeyDot& dot);

// "3L", "(1R)", the pedal marks U+1D1AE and U+1D1AF, "U.C.", "T.C.", "Sost.".
std::string piano_stamp_text(PianoStampSymbol symbol, PianoHand hand, bool editorial);
std::string piano_stamp_record_text(const PianoStampData& stamp);

}  // namespace tolvarine::core
