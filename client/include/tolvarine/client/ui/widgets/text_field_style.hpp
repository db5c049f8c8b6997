#pragma once
// The look of the themed one-line text fields: the deep-panel fill, a
// 1-point outline that follows the field's state (border at rest, accent on
// hover, accent hover while typing), the accent selection stroke, and the
// corner radius: 12 for the form fields, 6 for the compact ones.

#include "tolvarine/client/toolkit/shapes.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::ui {

struct TextFieldStyle {
  toolkit::Color fill;
  toolkit::Stroke inactive, hovered, active, selection;
  float rounding = 12;
  friend bool operator==(const TextFieldStyle&, const TextFieldStyle&) = default;
  // The outline of a field in that state (typing wins over hovering).
  const toolkit::Stroke& outline(bool hovered_now, bool typing) const {
    return typing ? active : hovered_now ? hovered : inactive;
  }
};

TextFieldStyle text_field_style(core::AppTheme theme);
TextFieldStyle compact_text_field_style(core::AppTheme theme);

}  // namespace tolvarine::client::ui
