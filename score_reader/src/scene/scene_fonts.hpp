#pragma once
// Decisions the notation scene takes about a page's fonts and engraver: the
// music font of its path-drawn heads, the centre offset of the heads of two
// font families, two font-name tests, the engraver whose slur habits apply,
// and repeated outline shapes dropped.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "page/pass_records.hpp"
#include "tolvarine/score_reader/fonts/outline_match.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct TieStyle;

// A name with a count, and the best of a tally with its total.
struct NameCount {
  std::string name;
  unsigned count = 0;
  friend bool operator==(const NameCount&, const NameCount&) = default;
};
struct NameTotal {
  std::string name;
  unsigned total = 0;
  unsigned count = 0;
  friend bool operator==(const NameTotal&, const NameTotal&) = default;
};
// The candidate whose base name (the name without a final hyphen and
// digits: Music-22 is Music) gathers the largest total of the reference
// counts. `start` is the first best; each candidate in turn replaces the best
// unless its total is smaller, or equal with a smaller count of its own.
std::optional<NameTotal> most_common_base_name(std::span<const NameCount> candidates,
                                               std::span<const NameCount> reference, std::optional<NameTotal> start);

// `eligible` has one flag per staff; `head_min` is the (width, height) in
// spaces a head must reach; `options` filters the templates counted.
std::optional<std::string> outline_head_font(std::span<const ShapeRecord> shapes, float sx, float sy,
                                             const std::vector<StaffLines>& staves, const std::vector<bool>& eligible,
                                             std::pair<float, float> head_min, const EngraverProfile& engraver,
                                             const TemplateFilter& options);
// The same with the staff each shape stands at found already (one entry a
// shape, none where it stands at no eligible staff).
std::optional<std::string> outline_head_font(std::span<const ShapeRecord> shapes,
                                             std::span<const std::optional<std::size_t>> shape_staves, float sx,
                                             float sy, const std::vector<StaffLines>& staves,
                                             std::pair<float, float> head_min, const EngraverProfile& engraver,
                                             const TemplateFilter& options);
// The staff each shape stands at for the outline readings: the nearest
// eligible staff to its left edge and middle, none where there is none.
std::vector<std::optional<std::size_t>> shape_staves(std::span<const ShapeRecord> shapes, float sx, float sy,
                                                     const std::vector<StaffLines>& staves,
                                                     const std::vector<bool>& eligible);
// The head centre's offset from the glyph origin, a share of the glyph size.
std::optional<float> head_centre_offset(const TextGlyph& glyph);
bool is_legacy_symbol_font(std::string_view font_name);
Engraver choose_slur_engraver(const TieStyle& style, const EngraverProfile& engraver,
                              std::optional<std::string_view> head_font);
std::vector<ShapeRecord> drop_duplicate_shapes(std::span<const ShapeRecord> shapes);

}  // namespace tolvarine::score_reader
