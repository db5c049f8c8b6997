#pragma once
// The inspector's content in a headless window: a view, a session and the
// inspector's fields to draw from, the actions of the last frame, and the
// painted texts to find and click.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/bar_fixer/inspector/panel.hpp"
#include "ui/widget_rig.hpp"

namespace tolvarine::client::bar_fixer::test {

using client::ui::WidgetRig;

struct PanelRig : WidgetRig {
  BarFixerPanelView view;
  core::BarFixerSession session = core::new_bar_fixer_session();
  InspectorRecord fields;
  BarFixerPanelActions actions;  // of the last frame, in which a click ends

  PanelRig() {
    body = [this](toolkit::Context& c) { actions = panel_content(c, {view, session, fields}); };
    frame();
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& t : shapes<toolkit::TextShape>()) out.push_back(t.text);
    return out;
  }
  bool shows(const std::string& text) {
    const auto all = texts();
    return std::find(all.begin(), all.end(), text) != all.end();
  }
  std::optional<toolkit::Point> text_at(const std::string& text) {
    for (const auto& t : shapes<toolkit::TextShape>())
      if (t.text == text) return t.pos;
    return std::nullopt;
  }
  // Clicks the painted text; false when it is not painted.
  bool click_text(const std::string& text) {
    const auto at = text_at(text);
    if (!at) return false;
    click({at->x + 2, at->y + 4});
    return true;
  }
};

}  // namespace tolvarine::client::bar_fixer::test
