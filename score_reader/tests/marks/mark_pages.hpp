#pragma once
// Small readings for the mark reader tests: a 600 by 800 point page (aspect
// 4/3) whose staves have their top line at a given height, space 0.0125 of
// the page height (10 points), and bars of quarter notes with their heads.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::testing {

inline constexpr float kSpace = 0.0125f;            // of the page height
inline constexpr float kUnit = kSpace * 800 / 600;  // the same as a width

inline PagePrimitives blank_page() {
  PagePrimitives p;
  p.page_size = {600, 800};
  return p;
}

inline Staff staff_from(float top, std::uint64_t system = 0, float x0 = 0.1f, float x1 = 0.9f) {
  return Staff{top, top + 4 * kSpace, x0, x1, system, std::nullopt};
}

// A read bar of quarter notes, one head per x at height y.
inline Measure quarters_bar(std::uint64_t staff, float x0, float x1, const std::vector<float>& heads, float y) {
  MeasureMusic music;
  music.length = reduce_frac(static_cast<std::uint32_t>(heads.size()), 4);
  for (std::size_t i = 0; i < heads.size(); ++i) {
    music.notes.push_back({72, reduce_frac(static_cast<std::uint32_t>(i), 4), {1, 4}, 0});
    music.heads.push_back({heads[i], y});
  }
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  m.music = std::move(music);
  return m;
}

inline Measure unread_bar(std::uint64_t staff, float x0, float x1) {
  Measure m;
  m.staff = staff;
  m.x0 = x0;
  m.x1 = x1;
  m.music = tl::unexpected(Culprit::DoesNotFill);
  return m;
}

// One staff at 0.25 with a read bar of four heads (0.15 to 0.45, at 0.27)
// and an unread bar after it.
inline PageNotation one_staff_page() {
  PageNotation page;
  page.staves = {staff_from(0.25f)};
  page.measures = {quarters_bar(0, 0.1f, 0.5f, {0.15f, 0.25f, 0.35f, 0.45f}, 0.27f), unread_bar(0, 0.5f, 0.9f)};
  return page;
}

inline TextGlyph glyph_at(std::string font, std::uint32_t unicode, float x, float y, float extent = 0.01f,
                          std::optional<std::string> name = std::nullopt, std::uint32_t code = 0) {
  TextGlyph g;
  g.font = std::move(font);
  g.unicode = unicode;
  g.code = code;
  g.glyph_name = std::move(name);
  g.x = x;
  g.y = y;
  g.size = 0.02f;
  g.extent = extent;
  return g;
}

}  // namespace tolvarine::score_reader::testing
