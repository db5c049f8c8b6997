#pragma once
// The program's checkbox: an 18-point rounded square that fills with the
// accent when checked and draws its tick stroke by stroke, then a wrapping
// label; and its radio button, a ring with its label.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

// A plain text, or one with its own size and colour, in the "Serif" family
// (when the installed fonts have it) when `serif` is set.
struct CheckboxLabel {
  std::string text;
  std::optional<float> size;
  std::optional<toolkit::Color> color;
  bool serif = false;
  CheckboxLabel(std::string_view t) : text(t) {}  // NOLINT: plain texts convert
  CheckboxLabel(const char* t) : text(t) {}       // NOLINT
  CheckboxLabel(std::string t, std::optional<float> s, std::optional<toolkit::Color> c, bool serif_face = false)
      : text(std::move(t)), size(s), color(c), serif(serif_face) {}
};

// Toggles `checked` on a click; the response is changed in that frame.
Response themed_checkbox(toolkit::Context& context, bool& checked, const CheckboxLabel& label);
// The same in a scope that is disabled (faded, deaf to input) unless
// `enabled`.
Response themed_checkbox_enabled(toolkit::Context& context, bool& checked, const CheckboxLabel& label, bool enabled);

// One choice of a group, `width` by 22: a ring, filled in the accent when
// chosen, and the label at 13 points in the body text; a click on either
// reports it.
bool themed_radio(toolkit::Context& context, std::string_view label, bool selected, float width);

}  // namespace tolvarine::client::ui
