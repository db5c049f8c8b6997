#pragma once
// The rows of the bar card's repair palette that place and move notes: the
// four step buttons, the seven note values with "Dotted", the seven rest
// values, and "Slur" with "Flip" for a drafted slur. Each only reports the
// frame's click; the values highlighted come from the session.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::client::bar_fixer {

// One note or rest value of a row: its tooltip, value, glyph and size.
struct ValueButton {
  const char* label;
  std::uint32_t value;
  const char* glyph;
  float size;
};
std::span<const ValueButton> note_value_table();
std::span<const ValueButton> rest_value_table();

// "Up a step" (+1), "Down a step" (-1), "Up an octave" (+7), "Down an
// octave" (-7): the change clicked.
std::optional<std::int8_t> step_buttons(toolkit::Context& context);

struct NoteValueClicks {
  std::optional<std::uint32_t> value;
  bool dotted = false;
};
// The note values (each with the augmentation dot while dotting), then
// "Dotted".
NoteValueClicks note_value_buttons(toolkit::Context& context, const core::BarFixerSession& session);
std::optional<std::uint32_t> rest_value_buttons(toolkit::Context& context, const core::BarFixerSession& session);

// Whether a value button shows active: placing is on with that value, a
// rest button while rests are placed, a note button while notes are.
bool value_active(const core::BarFixerSession& session, std::uint32_t value, bool rest);

struct SlurClicks {
  bool slur = false;
  bool flip = false;
};
// "Slur" (active while the slur tool waits for a note) and, for a drafted
// slur, "Flip".
SlurClicks slur_buttons(toolkit::Context& context, const core::BarFixerSession& session);

// The two arcs of "Flip": a solid one and its dimmed mirror.
std::vector<toolkit::Shape> flip_icon(toolkit::Rect square, toolkit::Color color);

}  // namespace tolvarine::client::bar_fixer
