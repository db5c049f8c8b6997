#pragma once
// Music symbols printed as filled or stroked paths, once the music-font
// family of a page's path-drawn shapes is known: three shape rules, the
// family's outline templates, and a few rules for accidentals the templates
// miss; and whether an accidental-looking shape belongs to a note at all.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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
// once: in a table of at least twice as many slots as forms, each slot the
// place of a form's answer (one more than it) or 0, a form's slot found from
// its hash and the slots after it.
template <class Answer>
class FormAnswers {
 public:
  // Room for `forms` forms before the table grows.
  explicit FormAnswers(std::size_t forms = 0) : slots_(std::bit_ceil(std::max<std::size_t>(16, 2 * forms)), 0) {
    kept_.reserve(forms);
  }

  // The answer kept for the shape's form, found by `find` the first time.
  template <class Find>
  const Answer& of(const ShapeRecord& shape, float space, Find&& find) {
    const ShapeForm form = ShapeForm::of(shape, space);
    std::uint32_t& slot = slots_[slot_of(form)];
    if (slot == 0) {
      kept_.push_back({form, find()});
      slot = static_cast<std::uint32_t>(kept_.size());
      if (2 * kept_.size() > slots_.size()) {
        slots_.assign(2 * slots_.size(), 0);
        for (std::size_t k = 0; k < kept_.size(); ++k)
          slots_[slot_of(kept_[k].form)] = static_cast<std::uint32_t>(k + 1);
      }
      return kept_.back().answer;
    }
    return kept_[slot - 1].answer;
  }

 private:
  struct Kept {
    ShapeForm form;
    Answer answer;
  };
  // The form's slot, or the empty slot where it goes.
  std::size_t slot_of(const ShapeForm& form) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = ShapeFormHash{}(form)&mask;; i = (i + 1) & mask)
      if (slots_[i] == 0 || kept_[slots_[i] - 1].form == form) return i;
  }
  std::vector<std::uint32_t> slots_;
  std::vector<Kept> kept_;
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
