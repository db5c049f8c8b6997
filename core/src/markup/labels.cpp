/*
 * Builds the short texts shown for marks, recordings and the erase prompt, and estimates the space
 * that text takes. Piano marks are either a touch gesture with a fixed word or a harmony mark
 * assembled from numeral, figure and voice. The text box estimate counts characters without
 * measuring a font, and the hit test relies on it.
 */
#include "tolvarine/core/markup/labels.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

std::string piano_mark_label(const PianoMark& mark) {
  if (const auto* g = std::get_if<TouchGesture>(&mark)) {
    switch (*g) {
      case TouchGesture::ArmDrop: return "Drop";
      case TouchGesture::WristLift: return "Lift";
      case TouchGesture::DropRoll: return "Roll";
      case TouchGesture::Cantabile: return "Cant.";
    }
    // Reached only by a gesture value outside the four cases.
    return {};
  }
  return harmony_mark_label(std::get<HarmonyMark>(mark));
}

std::string harmony_mark_label(const HarmonyMark& mark) {
  // The tables are indexed by enumerator value, so their order must follow the enumerations. V
  // stands twice because the plain V and V7 share the numeral; the 7 is added below.
  static constexpr const char* numerals[] = {"I", "ii", "iii", "IV", "V", "V", "vi", "vii\u00B0"};
  static constexpr const char* figures[] = {"6", "6/4", "7", "6/5", "4/3", "4/2", "cad. 6/4"};
  static constexpr const char* voices[] = {"", "S", "A", "T", "B"};
  std::string out = numerals[static_cast<std::size_t>(mark.numeral)];
  // A figure replaces the implied 7: V7 alone reads "V7", but with the figure 6/5 it reads "V
  // 6/5".
  if (mark.figure) {
    out += ' ';
    out += figures[static_cast<std::size_t>(*mark.figure)];
  } else if (mark.numeral == RomanNumeral::V7) {
    out += '7';
  }
  if (mark.voice != VoicePart::None) {
    out += " \u00B7 ";
    out += voices[static_cast<std::size_t>(mark.voice)];
  }
  return out;
}

TextBoxSize estimate_text_box(std::string_view text, float size) {
  std::size_t lines = 1, longest = 0, current = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // next_scalar moves pos forward, which is what advances the loop. Scalars are counted rather
    // than bytes.
    if (base::next_scalar(text, pos) == U'\n') {
      longest = std::max(longest, current);
      current = 0;
      ++lines;
    } else {
      ++current;
    }
  }
  // The last line has no newline to close it. At size 10, "ab" over "abcd" gives 24 by 24, and
  // empty text gives 0 by 12.
  longest = std::max(longest, current);
  return {size * static_cast<float>(longest) * 0.6f, static_cast<float>(lines) * size * 1.2f};
}

bool text_box_hit(float px, float py, float text_x, float text_y, std::string_view text, float size) {
  const TextBoxSize box = estimate_text_box(text, size);
  return text_x - 5 <= px && px <= text_x + box.width + 5 && text_y - 5 <= py && py <= text_y + box.height + 5;
}

std::string recording_time_label(float seconds) {
  // NaN is handled first because clamp would pass it through to the int conversion, where it is
  // undefined. 12.9 shows as 00:12.
  const float s = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, 30.0f);
  const int whole = static_cast<int>(s);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d:%02d / 00:30", whole / 60, whole % 60);
  return buf;
}

std::string erase_others_marks_prompt(std::size_t count, std::span<const std::string> authors) {
  std::vector<std::string> names;
  for (const std::string& author : authors) {
    std::string name = base::is_blank(author) ? std::string("someone else") : author;
    // Names are kept once, in order of first appearance, and blank authors merge into a single
    // "someone else".
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  std::string who;
  switch (names.size()) {
    case 0: who = "someone else"; break;
    case 1: who = names[0]; break;
    case 2: who = names[0] + " and " + names[1]; break;
    case 3: who = names[0] + ", " + names[1] + " and " + names[2]; break;
    // Four or more names, so at least two remain and the plural holds: five names end in "and 3
    // others".
    default: who = names[0] + ", " + names[1] + " and " + std::to_string(names.size() - 2) + " others";
  }
  return "Erase " + std::to_string(count) + (count == 1 ? " mark" : " marks") + " by " + who + "?";
}

}  // namespace tolvarine::core
