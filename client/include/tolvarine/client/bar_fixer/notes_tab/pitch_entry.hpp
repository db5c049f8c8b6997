#pragma once
// The selected note's pitch entry: "Reads as" with its name (and length),
// a small field for the pitch it should be and the "Use this pitch" button.

#include <optional>
#include <string>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::bar_fixer {

// Drawn only with a label. The text typed, as typed, when the button is
// clicked or Enter leaves the field and it holds more than white space;
// the pitch is checked by the command that takes it.
std::optional<std::string> pitch_entry(toolkit::Context& context, const std::optional<std::string>& note_label,
                                       const std::optional<std::string>& length_text, std::string& buffer);

}  // namespace tolvarine::client::bar_fixer
