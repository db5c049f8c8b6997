#pragma once
// The texts a frame painted cut by their clip rectangle while partly inside
// it: past its left or right side, past the screen's edge at the top or the
// bottom, or past the clip's top or bottom where no scrolling brings it in
// (a text wholly outside, scrolled away, is no cut one; a text past the top
// or the bottom of a window that scrolls on that way is a line on its way
// in).

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::test {

struct CutText {
  std::string text;
  toolkit::Rect ink, clip;
};

inline std::string describe(const std::vector<CutText>& cut) {
  std::string out;
  for (const auto& c : cut)
    out += "\"" + c.text + "\" reaches " + std::to_string(c.ink.left) + ".." + std::to_string(c.ink.right) + " x " +
           std::to_string(c.ink.top) + ".." + std::to_string(c.ink.bottom) + ", clip " + std::to_string(c.clip.left) +
           ".." + std::to_string(c.clip.right) + " x " + std::to_string(c.clip.top) + ".." +
           std::to_string(c.clip.bottom) + "\n";
  return out;
}

// Whether a window of the frame whose contents `clip` bounds can scroll on
// towards its bottom (`down`) or its top.
inline bool scrolls_on(const toolkit::Context& context, const toolkit::Rect& clip, bool down) {
  context.make_current();
  for (const ImGuiWindow* w : GImGui->Windows) {
    if (!w->WasActive) continue;
    const ImRect& r = w->InnerClipRect;
    if (std::fabs(r.Min.x - clip.left) > 1 || std::fabs(r.Min.y - clip.top) > 1 ||
        std::fabs(r.Max.x - clip.right) > 1 || std::fabs(r.Max.y - clip.bottom) > 1)
      continue;
    if (down ? w->ScrollMax.y - w->Scroll.y > 0.5f : w->Scroll.y > 0.5f) return true;
  }
  return false;
}

// Over the frame's shapes, those on the layers `only` keeps (all without it).
inline std::vector<CutText> cut_texts(const toolkit::Context& context,
                                      const std::function<bool(const toolkit::PaintedShape&)>& only = {}) {
  constexpr float kSlack = 1;
  const toolkit::Rect screen = context.input().screen;
  std::vector<CutText> out;
  std::function<void(const toolkit::Shape&, const toolkit::Rect&)> visit = [&](const toolkit::Shape& shape,
                                                                               const toolkit::Rect& clip) {
    if (const auto* composite = std::get_if<toolkit::CompositeShape>(&shape.kind)) {
      for (const auto& inner : composite->shapes) visit(inner, clip);
      return;
    }
    const auto* t = std::get_if<toolkit::TextShape>(&shape.kind);
    if (!t || t->text.empty() || t->color.a == 0) return;
    const toolkit::TextLayout layout = context.lay_out_text(t->text, t->size, t->family);
    const toolkit::Rect box = layout.ink.right > layout.ink.left ? layout.ink : layout.layout;
    const toolkit::Rect ink{t->pos.x + box.left, t->pos.y + box.top, t->pos.x + box.right, t->pos.y + box.bottom};
    const bool outside = ink.right <= clip.left || ink.left >= clip.right || ink.bottom <= clip.top ||
                         ink.top >= clip.bottom;
    if (outside) return;
    const bool sideways = ink.left < clip.left - kSlack || ink.right > clip.right + kSlack;
    const bool above = ink.top<clip.top - kSlack, below = ink.bottom> clip.bottom + kSlack;
    const bool off_screen = (above && clip.top <= screen.top + kSlack) ||
                            (below && clip.bottom >= screen.bottom - kSlack);
    const bool clipped = (above && !scrolls_on(context, clip, false)) || (below && !scrolls_on(context, clip, true));
    if (sideways || off_screen || clipped) out.push_back({t->text, ink, clip});
  };
  for (const auto& s : context.shapes())
    if (!only || only(s)) visit(s.shape, s.clip);
  return out;
}

}  // namespace tolvarine::client::test
