#pragma once
// A tool settings page in headless frames over a local document: the texts
// drawn, clicks on a text or on a swatch's colour, and the undo steps the
// clicks left.

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "tolvarine/client/app/state.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::tools {

struct SettingsPageRig : ui::WidgetRig {
  app::AppState state = app::construct_app_state(core::LoadedSettings{});

  SettingsPageRig() { state.document.source = app::LocalDocument{}; }
  std::optional<toolkit::TextShape> text(std::string_view t) {
    std::optional<toolkit::TextShape> found;
    for (const auto& s : shapes<toolkit::TextShape>())
      if (s.text == t) found = s;  // the last: a list drawn over the row
    return found;
  }
  bool has_text(std::string_view t) { return text(t).has_value(); }
  // Clicks the text `label` (or, with `fill`, the rectangle of that fill)
  // and lets what it opens be drawn.
  void press_at(std::string_view label, std::optional<toolkit::Color> fill = {}) {
    base::Point at{-1, -1};
    if (fill) {
      for (const auto& s : shapes<toolkit::RectShape>())
        if (s.fill == *fill) at = ui::middle(s.rect);
    } else if (const auto t = text(label)) {
      at = {t->pos.x + 3, t->pos.y + t->size / 2};
    }
    ASSERT_GE(at.x, 0) << label;
    click(at);
    frame();
  }
  // Undoes every step; how many there were.
  int undo_all() {
    int n = 0;
    while (state.document.markup_undo->undo()) ++n;
    return n;
  }
};

}  // namespace tolvarine::client::tools
