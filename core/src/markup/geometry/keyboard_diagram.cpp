/*
 * Sizes, lays out, hit-tests and edits a piano keyboard diagram of two or three octaves, and
 * writes the text of piano stamps. Keys count semitones from the C at the left, up to 24 or 36,
 * where the top key is a single C after the last full octave. The layout draws a sanitized copy,
 * while the editing functions change the record itself. The layout and keyboard_key_at repeat the
 * same measures in units of h, so they must change together or taps will miss the drawn keys.
 */
#include "tolvarine/core/markup/geometry/keyboard_diagram.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tolvarine/core/markup/geometry/violin_fingerboard.hpp"

namespace tolvarine::core {

// The widths follow from the layout: 15 white keys of 7 units plus 2 at each side make 109, and 22
// make 158.
float keyboard_base_width(std::uint8_t octaves) { return octaves < 3 ? 109.0f : 158.0f; }

KeyboardSize keyboard_diagram_size(std::uint8_t octaves, float scale) {
  return {keyboard_base_width(octaves) * scale, 46 * scale};
}

KeyboardInspectorScale keyboard_inspector_scale(std::uint8_t octaves) {
  const float base = keyboard_base_width(octaves);
  // The scale that makes either keyboard 320 wide, about 2.94 for the base of 109.
  return {320 / base, base};
}

KeyboardPlacement keyboard_placement_in_page(const PianoKeyboardData& record, float page_width, float page_height) {
  return {record.pos.x * page_width, record.pos.y * page_height, clamp_unit_scale(record.scale)};
}

PianoKeyboardData sanitize_piano_keyboard(const PianoKeyboardData& record) {
  PianoKeyboardData out = record;
  const unsigned top = record.octaves < 3 ? 24 : 36;
  out.keys.clear();
  bool seen[37] = {};
  for (KeyDot dot : record.keys) {
    // The range test has to come first, as it keeps the index inside the 37 entries of seen. Of
    // several dots on one key the first is kept.
    if (dot.key > top || seen[dot.key]) continue;
    seen[dot.key] = true;
    dot.finger = std::clamp<std::uint8_t>(dot.finger, 1, 5);
    out.keys.push_back(dot);
  }
  std::sort(out.keys.begin(), out.keys.end(), [](const KeyDot& a, const KeyDot& b) { return a.key < b.key; });
  out.octaves = record.octaves < 3 ? 2 : 3;
  out.scale = clamp_unit_scale(record.scale);
  return out;
}

namespace {

// The white key within the octave that a semitone lies on or, for a black key, the one to its
// left. A black key is centred on that key's right edge, hence the + 1 where it is placed:
// semitone 6 gives 3, so its centre is 4 * 7 = 28 units along.
constexpr int kWhiteIndex[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
constexpr bool kBlack[12] = {false, true, false, true, false, false, true, false, true, false, true, false};
constexpr Color kWhite{255, 255, 255, 255};

}  // namespace

std::optional<std::uint8_t> keyboard_key_at(std::uint8_t octaves, float h, float x, float y) {
  if (!(h > 0)) return std::nullopt;
  const int white = octaves < 3 ? 15 : 22;
  const int semitones = octaves < 3 ? 24 : 36;
  const float left = 2 * h, top = 8 * h, bottom = 38 * h;
  const float right = left + 7 * static_cast<float>(white) * h;
  if (!(x >= left && x <= right && y >= top && y <= bottom)) return std::nullopt;
  // Black keys lie over the white ones in the upper 18 of the 30 units, so they are tried first; a
  // point between them falls through to the white key.
  if (y <= top + 18 * h) {
    for (int j = 0; j < semitones; ++j) {
      if (!kBlack[j % 12]) continue;
      const float cx = left + 7 * h * static_cast<float>(7 * (j / 12) + kWhiteIndex[j % 12] + 1);
      if (std::fabs(x - cx) <= 2.2f * h) return static_cast<std::uint8_t>(j);
    }
  }
  static constexpr int kWhiteSemitone[7] = {0, 2, 4, 5, 7, 9, 11};
  // A point exactly on the right edge would give one key too many, so it is held to the last.
  const int w = std::min(static_cast<int>((x - left) / (7 * h)), white - 1);
  // White key 9 is the third of the second octave: 12 + 4 = 16.
  return static_cast<std::uint8_t>(12 * (w / 7) + kWhiteSemitone[w % 7]);
}

void cycle_keyboard_finger(PianoKeyboardData& keyboard, std::uint8_t key) {
  if (key > (keyboard.octaves < 3 ? 24 : 36)) return;
  auto& keys = keyboard.keys;
  const auto it = std::find_if(keys.begin(), keys.end(), [&](const KeyDot& d) { return d.key == key; });
  // A new dot starts at finger 1; further calls raise it to 5, and the one after that removes it.
  if (it == keys.end()) keys.push_back({key, 1});
  else if (it->finger < 5) ++it->finger;
  else keys.erase(it);
  std::stable_sort(keys.begin(), keys.end(), [](const KeyDot& a, const KeyDot& b) { return a.key < b.key; });
}

void shift_keyboard_keys(PianoKeyboardData& keyboard, int semitones) {
  const int top = keyboard.octaves < 3 ? 24 : 36;
  std::vector<KeyDot> kept;
  for (KeyDot d : keyboard.keys) {
    const int key = d.key + semitones;
    // Keys pushed off either end are dropped, so shifting back does not restore them. With two
    // octaves, key 23 moved up by 2 is lost.
    if (key < 0 || key > top) continue;
    d.key = static_cast<std::uint8_t>(key);
    kept.push_back(d);
  }
  keyboard.keys = std::move(kept);
}

void toggle_keyboard_octaves(PianoKeyboardData& keyboard) {
  const float scale = keyboard.scale;
  keyboard.octaves = keyboard.octaves < 3 ? 3 : 2;
  // Sanitizing against the new octave count drops the keys above 24 when going from three octaves
  // to two.
  keyboard = sanitize_piano_keyboard(keyboard);
  keyboard.scale = scale;  // the scale is the record's own business here
}

std::string keyboard_key_label(KeyboardLabels labels, const KeyDot& dot) {
  static constexpr const char* kNames[12] = {"C",       "C\u266F", "D",       "D\u266F", "E",       "F",
                                             "F\u266F", "G",       "G\u266F", "A",       "A\u266F", "B"};
  if (labels == KeyboardLabels::Pitches) return kNames[dot.key % 12];
  return std::to_string(dot.finger);
}

DiagramShapes layout_piano_keyboard(const PianoKeyboardData& record, float x0, float y0, float h) {
  const PianoKeyboardData k = sanitize_piano_keyboard(record);
  const int white = k.octaves < 3 ? 15 : 22;
  const int semitones = k.octaves < 3 ? 24 : 36;
  const float left = x0 + 2 * h, top = y0 + 8 * h, bottom = y0 + 38 * h;
  const float right = left + 7 * static_cast<float>(white) * h;
  DiagramShapes shapes;
  shapes.lines.push_back({{{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}, 0.6f * h, false});
  for (int i = 1; i < white; ++i) {
    const float x = left + 7 * static_cast<float>(i) * h;
    // No black key lies between E and F or between B and C, so those dividers run the full height;
    // the others start below the black keys.
    const float from = i % 7 == 0 || i % 7 == 3 ? top : top + 18 * h;
    shapes.lines.push_back({{{x, from}, {x, bottom}}, 0.6f * h, false});
  }
  // An offset of 0.5 gives the middle of a white key, and 1 its right edge, where a black key is
  // centred.
  auto key_x = [&](int semitone, float offset) {
    return left + 7 * h * (static_cast<float>(7 * (semitone / 12) + kWhiteIndex[semitone % 12]) + offset);
  };
  for (int j = 0; j < semitones; ++j) {
    if (!kBlack[j % 12]) continue;
    const float cx = key_x(j, 1);
    shapes.rects.push_back({cx - 2.2f * h, top, cx + 2.2f * h, top + 18 * h, k.color});
  }
  for (const KeyDot& dot : k.keys) {
    const std::string label = keyboard_key_label(k.labels, dot);
    if (kBlack[dot.key % 12]) {
      const float cx = key_x(dot.key, 1), cy = top + 14 * h;
      // The white square gives the dot a light ground on the black key. It is added after the key
      // rectangles so that it covers them when they are drawn in order.
      shapes.rects.push_back({cx - 2.1f * h, cy - 2.1f * h, cx + 2.1f * h, cy + 2.1f * h, kWhite});
      shapes.dots.push_back({cx, cy, 1.5f * h});
      // Labels of black keys go in the band above the keyboard and those of white keys below it,
      // so the two rows do not collide.
      shapes.labels.push_back({label, cx, y0 + 4 * h, 5.5f * h});
    } else {
      const float cx = key_x(dot.key, 0.5f), cy = top + 25 * h;
      shapes.dots.push_back({cx, cy, 2.2f * h});
      shapes.labels.push_back({label, cx, bottom + 4 * h, 5.5f * h});
    }
  }
  return shapes;
}

DiagramShapes diagram_layout_in_page(const PianoKeyboardData& record, float page_width, float page_height) {
  const KeyboardPlacement at = keyboard_placement_in_page(record, page_width, page_height);
  return layout_piano_keyboard(record, at.x, at.y, at.scale);
}

std::string piano_stamp_text(PianoStampSymbol symbol, PianoHand hand, bool editorial) {
  switch (symbol) {
    case PianoStampSymbol::PedalDown: return "\U0001D1AE";
    case PianoStampSymbol::PedalUp: return "\U0001D1AF";
    case PianoStampSymbol::UnaCorda: return "U.C.";
    case PianoStampSymbol::TreCorde: return "T.C.";
    case PianoStampSymbol::Sostenuto: return "Sost.";
    default: break;
  }
  // The remaining symbols are finger numbers counted from 0, so value 2 prints "3". The hand and
  // the editorial brackets apply only to these, as the cases above have already returned: a
  // right-hand editorial 3 reads "(3R)".
  std::string text(1, static_cast<char>('1' + static_cast<int>(symbol)));
  if (hand == PianoHand::Right) text += 'R';
  if (hand == PianoHand::Left) text += 'L';
  return editorial ? "(" + text + ")" : text;
}

std::string piano_stamp_record_text(const PianoStampData& stamp) {
  return piano_stamp_text(stamp.symbol, stamp.hand, stamp.editorial);
}

}  // namespace tolvarine::core
