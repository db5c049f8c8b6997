#pragma once
// Display texts and estimated sizes of marks: piano mark labels, the box of a
// text annotation, the voice-note recorder's time label and the question
// before other people's marks are erased.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "tolvarine/core/records/piano.hpp"

namespace tolvarine::core {

std::string piano_mark_label(const PianoMark& mark);
std::string harmony_mark_label(const HarmonyMark& mark);

struct TextBoxSize {
  float width = 0;
  float height = 0;
  friend bool operator==(const TextBoxSize&, const TextBoxSize&) = default;
};

// 0.6 of the size per character of the longest line wide, 1.2 of the size per line high.
TextBoxSize estimate_text_box(std::string_view text, float size);
// The pointer is on the text box grown by 5 on every side (bounds inclusive).
bool text_box_hit(float px, float py, float text_x, float text_y, std::string_view text, float size);

// "mm:ss / 00:30" of the elapsed time, clamped to 0..30 and cut to whole seconds.
std::string recording_time_label(float seconds);

// "Erase 3 marks by Lena and Tom?": the distinct authors in order of first
// appearance, a blank author read as "someone else", four names or more
// shortened to the first two and the count of the others.
std::string erase_others_marks_prompt(std::size_t count, std::span<const std::string> authors);

}  // namespace tolvarine::core
