#pragma once
// Music symbols printed as filled or stroked paths, once the music-font
// family of a page's path-drawn shapes is known: three shape rules, the
// family's outline templates, and a few rules for accidentals the templates
// miss; and whether an accidental-looking shape belongs to a note at all.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/base/tables/linear_probe_map.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

struct OutlineMatch {
  std::string family;  // the template font that matched; empty for a shape rule
  float offset = 0;    // vertical offset of the symbol's reference point, points
  float score = 0;     // confidence
  GlyphSymbol symbol;
  friend bool operator==(const OutlineMatch&, const OutlineMatch&) = default;
};

// What a template match of a path-drawn shape reads of it, besides the
// page's size and the templates taken: the width and height of its box and
// the space of its staff, bit for bit (a shape whose place rounds its size
// otherwise is another form), its subpaths, whether it is curved, and its
// print. The shapes of one form on a page get one answer wherever they stand.
struct ShapeForm {
  std::uint32_t width = 0, height = 0, space = 0, parts = 0;
  std::uint8_t curved = 0;
  CoveragePrint print{0, 0};
  static ShapeForm of(const ShapeRecord& shape, float space);
  friend bool operator==(const ShapeForm&, const ShapeForm&) = default;
};
struct ShapeFormHash {
  std::size_t operator()(const ShapeForm& form) const noexcept;
};
// The answers found for the forms of one page's shapes, each form asked
// once.
template <class Answer>
class FormAnswers {
 public:
  // Room for `forms` forms before the table grows.
  explicit FormAnswers(std::size_t forms = 0) : kept_(forms) {}

  // The answer kept for the shape's form, found by `find` the first time.
  template <class Find>
  const Answer& of(const ShapeRecord& shape, float space, Find&& find) {
    return kept_.find_or_add(ShapeForm::of(shape, space), std::forward<Find>(find));
  }

 private:
  base::LinearProbeMap<ShapeForm, Answer, ShapeFormHash> kept_;
};

// The best template of `family` (every template when it is empty).
std::optional<OutlineMatch> match_family_templates(const ShapeRecord& shape, float page_width, float page_height,
                                                   float space, std::string_view family);

// `page_width`, `page_height` in points; `space` and `staff_top` (points)
// of the shape's staff; `family` the page's outline family. `kept`, when
// given, holds the family's matches of the forms already asked about, for
// one page and family.
std::optional<OutlineMatch> classify_outline_glyph(const ShapeRecord& shape, float page_width, float page_height,
                                                   float space, float staff_top, std::string_view family,
                                                   FormAnswers<std::optional<OutlineMatch>>* kept = nullptr);

bool stray_outline_accidental(const ShapeRecord& accidental, std::span<const ShapeRecord> shapes, float page_width,
                              float page_height, float space, float staff_top, std::string_view family);

// A path-drawn shape against the templates of a music font, or by the shape
// rules and every template without one.
std::optional<GlyphSymbol> classify_outline(const ShapeRecord& shape, float page_width, float page_height, float space,
                                            float staff_top, std::optional<std::string_view> music_font);

}  // namespace tolvarine::score_reader
