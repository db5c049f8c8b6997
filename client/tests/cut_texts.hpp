#pragma once
// The texts a frame painted cut by their clip rectangle: past its left or
// right side, or past the screen's edge at the top or the bottom, while
// partly inside it (a text wholly outside, scrolled away, is no cut one; a
// text past a scrolled area's top or bottom is a line on its way in).

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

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
    const bool off_screen = (ink.top < clip.top - kSlack && clip.top <= screen.top + kSlack) ||
                            (ink.bottom > clip.bottom + kSlack && clip.bottom >= screen.bottom - kSlack);
    if (sideways || off_screen) out.push_back({t->text, ink, clip});
  };
  for (const auto& s : context.shapes())
    if (!only || only(s)) visit(s.shape, s.clip);
  return out;
}

}  // namespace tolvarine::client::test
