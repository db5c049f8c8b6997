#pragma once
// Recognition of music symbols drawn as filled paths, by comparing their
// coverage grids with a library of outline templates from known fonts and
// engravers; and the test for unlabelled abcm2ps pages.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/symbol_kinds.hpp"

namespace tolvarine::score_reader {

// 128 cells, 16 rows by 8 columns; bit row * 8 + column, row 0 at the top.
// words[0] holds bits 0 to 63: the layout of a shape record's print, which
// is matched against the templates as it stands.
struct CoverageGrid {
  std::array<std::uint64_t, 2> words{};
  friend bool operator==(const CoverageGrid&, const CoverageGrid&) = default;
};

// The font or engraver a template was measured from, kept as its place in
// the list of sources: the template table then holds no pointer, so a
// process loads it as it stands, with nothing to fix up at start-up. A
// harvest that brings a new source adds its name here (the table does not
// compile without it).
class TemplateSource {
 public:
  static constexpr std::array<std::string_view, 18> kNames{
      "Bravura",       "Emmentaler-11",  "Emmentaler-13", "Emmentaler-16", "Emmentaler-18", "Emmentaler-20",
      "Emmentaler-23", "FinaleBroadway", "FinaleMaestro", "Gonville",      "Gootville",     "Leipzig",
      "Leland",        "MScore",         "MuseJazz",      "Petaluma",      "abcm2ps",       "tuxguitar"};
  consteval TemplateSource(const char* name) : id_(id_of(name)) {}  // NOLINT: the table names its sources
  std::string_view name() const { return kNames[id_]; }
  std::size_t index() const { return id_; }  // its place in kNames
  friend bool operator==(TemplateSource s, std::string_view name) { return s.name() == name; }

 private:
  static consteval std::uint8_t id_of(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
      if (kNames[i] == name) return static_cast<std::uint8_t>(i);
    throw "not a template source";  // a compile-time error: the name is missing above
  }
  std::uint8_t id_ = 0;
};

// One template: a glyph of a known font or engraver.
struct OutlineTemplate {
  CoverageGrid grid;
  float w = 0, h = 0;  // staff spaces
  std::uint32_t subpaths = 0;
  float center_offset = 0;  // box centre above the glyph origin, staff spaces
  GlyphSymbol symbol;
  TemplateSource source;
  std::uint8_t group = 0;  // 1 to 10; 1 to 9 are engraver-specific
};

std::span<const OutlineTemplate> outline_templates();

struct TemplateMatch {
  GlyphSymbol symbol;
  std::string_view source;
  float origin_offset = 0;
  float scale_ratio = 0;
};

using TemplateFilter = std::function<bool(const OutlineTemplate&)>;

unsigned shifted_grid_distance(const CoverageGrid& template_grid, const CoverageGrid& shape_grid);

// The matcher keeps, for each shape it was asked about on this thread, the
// templates near it (a page asks for one shape several times, with other
// filters, and the pages of one score draw the same shapes); this drops
// them. The reader calls it as each document starts, so a document costs
// the same whichever documents were read before it.
void forget_near_templates();

std::optional<TemplateMatch> match_outline_templates(const ShapeRecord& shape, float page_width, float page_height,
                                                     float staff_space, const TemplateFilter& filter,
                                                     const TemplateFilter* prefer = nullptr);

// A template source without its size suffix: "Emmentaler-20" is "Emmentaler";
// a final "-" followed by anything but digits stays.
std::string_view strip_size_suffix(std::string_view source);
bool template_source_matches_producer(std::string_view source, const EngraverProfile& engraver);
bool is_engraver_specific_template(const OutlineTemplate& t);
TemplateFilter producer_template_filter(const EngraverProfile& engraver);
TemplateFilter page_template_filter(bool accept_all, const EngraverProfile& page, const EngraverProfile& document);
TemplateFilter plain_engraver_template_filter(const EngraverProfile& engraver);

// Whether the glyphs of a font that nothing names a music font are music all
// the same, from their outlines as shapes on a page of the given size where
// one em is `em` (a staff space being a quarter of the em, as in music fonts):
// at least five glyphs, most of them (three in five) matching templates at
// one scale near the em's (four in five of the matches within 0.1 of their
// median ratio, the median within 0.1 of 1), among them at least three kinds
// of symbol that text fonts lack (heads, rests, flags, accidentals, clefs,
// ornaments: a text font's digits, letters, dots and dashes can look like a
// music font's).
bool glyph_shapes_look_like_music(std::span<const ShapeRecord> glyphs, float page_width, float page_height, float em);

// A shape as the abcm2ps page test offers it to the clef templates: its
// print, its number of subpaths, and its width and height in the templates'
// units (staff spaces).
struct ClefShape {
  CoverageGrid print;
  std::uint32_t subpaths = 0;
  float width = 0;
  float height = 0;
};
// True at the first clef template of the first list, then of the second,
// with the shape's number of subpaths and its size (within 4 % in height and
// 6 % in width) whose print lies within 6 bits of the shape's.
bool matches_clef_template(std::span<const OutlineTemplate> first, std::span<const OutlineTemplate> second,
                           const ClefShape& shape);
bool looks_like_abcm2ps_page(std::span<const ShapeRecord> shapes, float page_width, float page_height);

// The coverage grid of closed polygons (even-odd rule) over a box.
CoverageGrid coverage_grid(std::span<const std::vector<std::array<float, 2>>> polygons, float x0, float y0, float x1,
                           float y1);

}  // namespace tolvarine::score_reader
