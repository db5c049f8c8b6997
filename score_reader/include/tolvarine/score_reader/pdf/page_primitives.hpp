#pragma once
// One page of an engraved PDF as the page reader sees it. Coordinates are page
// fractions (x over the page width, y from the top over the page height)
// unless a field says points.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {

// A point in page fractions.
using FracPoint = base::Point;

// A rectangle in page fractions; top is the smaller y.
using FracRect = base::Rect;

struct FracQuad {
  std::array<FracPoint, 4> p{};
  friend bool operator==(const FracQuad&, const FracQuad&) = default;
};

struct HorizontalLine {
  float y = 0, x_from = 0, x_to = 0;
};
struct VerticalLine {
  float x = 0, y_from = 0, y_to = 0;
};
struct ThickVerticalLine {
  float x = 0, y_from = 0, y_to = 0, width = 0;  // width in points
};
struct LineWidth {
  float length = 0, width = 0;  // length a page fraction, width in points
};
struct Arc {
  FracRect box;
  float y_left = 0, y_right = 0, y_start = 0;
};
struct ProfileSample {
  float x = 0, y_top = 0, y_bottom = 0;
};

// Coverage print: bit row * 8 + column of an 8 x 16 grid over the box, row 0
// at the top; bits 0 to 63 in the first word.
using CoveragePrint = std::array<std::uint64_t, 2>;

struct ShapeRecord {
  FracRect box;
  CoveragePrint print{0, 0};
  std::uint32_t parts = 0;
  std::uint8_t curved = 0;
  friend bool operator==(const ShapeRecord&, const ShapeRecord&) = default;
};

struct BracketHook {
  float y = 0, x_from = 0, x_to = 0, hook_x = 0, hook_end_y = 0;
  float slope = 0;  // the piece's fall over its run down the page
};
struct WedgeFigure {
  FracPoint end_a, apex, end_b;
};
struct WedgeLines {
  std::array<FracPoint, 4> p{};
};

struct PageText {
  std::string text;
  FracRect box;
  float size = 0;
};
struct TextBox {
  std::string font;
  FracRect box;
};

inline constexpr std::uint32_t kNoUnicode = 0xFFFFFFFFu;

struct TextGlyph {
  std::string font;
  std::optional<std::string> glyph_name;
  std::uint32_t unicode = kNoUnicode;
  std::uint32_t code = 0;
  float width = 0;  // thousandths of an em
  float x = 0, y = 0;
  float size = 0;
  float extent = 0;
  std::uint32_t run = 0;
};

struct ShownGlyphPrint {
  bool has_outline = false;
  std::uint64_t fingerprint = 0;
};

using PageItem = std::array<std::uint8_t, 24>;

struct PagePrimitives {
  std::vector<HorizontalLine> horizontal_lines;
  std::vector<VerticalLine> vertical_lines;
  std::vector<ThickVerticalLine> thick_vertical_lines;
  std::vector<LineWidth> horizontal_line_widths;
  std::vector<LineWidth> vertical_line_widths;
  std::vector<FracRect> round_shapes;
  std::vector<FracRect> tall_curved_shapes;
  std::vector<Arc> arcs;
  std::vector<std::vector<ProfileSample>> arc_profiles;
  std::vector<FracRect> medium_shapes;
  std::vector<PageText> texts;
  std::vector<TextBox> text_boxes;
  std::vector<std::uint8_t> text_italic;
  // Each text's font, as the hash of its name: texts shown in one font share
  // it, whether or not the name says what the font is.
  std::vector<std::uint32_t> text_font;
  std::vector<std::uint8_t> text_identity;
  std::vector<std::vector<std::pair<float, float>>> text_words;
  std::vector<FracQuad> quads;
  std::vector<FracQuad> white_regions;
  std::vector<TextGlyph> glyphs;
  std::vector<std::optional<ShapeRecord>> glyph_paths;
  std::vector<ShownGlyphPrint> glyph_prints;
  std::vector<PageItem> items;
  std::string producer;
  EngraverProfile engraver;  // told once from `producer`; the page stages ask it
  std::vector<ShapeRecord> shapes;
  std::vector<BracketHook> bracket_hooks;
  std::vector<WedgeFigure> wedges;
  std::vector<WedgeLines> wedge_lines;
  std::array<float, 2> page_size{0, 0};
  std::uint32_t raster_image_count = 0;
  std::uint8_t shape_unknown = 0;
  std::uint8_t blind = 0;
};

}  // namespace tolvarine::score_reader
