#pragma once
// Drawing onto the pages of an existing PDF. What is drawn is appended to a
// page's content after the page's own drawing, which is kept inside a save
// and restore of the graphics state and so is shown as before. Paths are
// filled and stroked in colours whose alpha becomes a transparency state;
// texts are set in embedded TrueType or OpenType fonts or in the standard
// Helvetica and Times-Italic.
//
// Coordinates are PDF points on the page as it is shown (its crop box turned
// by its rotation): origin at the bottom-left corner, x to the right, y up.
// An editor holds the library's one-user lock for its whole life.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/render/document.hpp"
#include "tolvarine/render/error.hpp"

namespace tolvarine::render {

using Rgba = std::array<std::uint8_t, 4>;

enum class PathOp : std::uint8_t { move, line, curve, close };
// A move or a line uses the first point; a curve its two control points and
// its end; a close none.
struct PathStep {
  PathOp op = PathOp::move;
  std::array<float, 6> p{};
  friend bool operator==(const PathStep&, const PathStep&) = default;
};

enum class FillRule : std::uint8_t { none = 0, even_odd = 1, nonzero = 2 };

struct PathObject {
  std::vector<PathStep> steps;
  FillRule fill = FillRule::none;
  bool stroke = false;
  Rgba fill_color{0, 0, 0, 255};
  Rgba stroke_color{0, 0, 0, 255};
  float width = 1;
  bool rounded = false;     // round caps and joins; else butt caps and mitre joins
  std::vector<float> dash;  // dash and gap lengths of the stroke (phase 0); none: solid
  friend bool operator==(const PathObject&, const PathObject&) = default;
};

// A font of one editor, from `load_font` or `standard_font`.
using FontId = int;
enum class StandardFont : std::uint8_t { helvetica, times_italic };

// UTF-8 text, its baseline starting at (x, y); characters the font has no
// glyph for are left out.
struct TextObject {
  FontId font = 0;
  std::string text;
  float size = 0;
  float x = 0, y = 0;
  Rgba color{0, 0, 0, 255};
  friend bool operator==(const TextObject&, const TextObject&) = default;
};

using PageObject = std::variant<PathObject, TextObject>;

// The box of a text's glyphs, relative to the start of its baseline, y up.
struct TextBounds {
  float left = 0, bottom = 0, right = 0, top = 0;
  friend bool operator==(const TextBounds&, const TextBounds&) = default;
};

class PdfEditor {
 public:
  // Opens a copy of the bytes; a file that is not a PDF, is damaged beyond
  // repair or needs a password is an error.
  static Result<PdfEditor, Error> open(std::span<const std::uint8_t> bytes);
  PdfEditor(PdfEditor&&) noexcept;
  PdfEditor& operator=(PdfEditor&&) noexcept;
  ~PdfEditor();

  int page_count() const;
  // The page as it is shown, in points.
  Result<PageSize, Error> page_size(int index) const;

  // A font file's font (its first face), embedded in the PDF once a text
  // uses it; an error when the library cannot read it.
  Result<FontId, Error> load_font(std::span<const std::uint8_t> bytes);
  FontId standard_font(StandardFont font);
  bool has_glyph(FontId font, char32_t c) const;
  // Where the glyphs of the text land at `size`; none when it draws none.
  std::optional<TextBounds> text_bounds(FontId font, std::string_view text, float size) const;
  // How far the text moves the pen at `size` (0 without measures).
  float text_advance(FontId font, std::string_view text, float size) const;

  // Appends the objects to the page's content, later ones above earlier ones.
  Result<void, Error> draw(int page_index, std::span<const PageObject> objects);
  // Grows the page as it is shown by these many points to the left, the
  // right and the bottom (its media and crop boxes); its own content keeps
  // its place on the page, so later drawing starts from the new corner.
  Result<void, Error> grow_page(int page_index, float left, float right, float bottom);
  // A link annotation over the rectangle (shown points, y up) opening `uri`.
  Result<void, Error> add_link(int page_index, float x0, float y0, float x1, float y1, const std::string& uri);
  // The whole document written anew.
  Result<std::vector<std::uint8_t>, Error> save();

 private:
  struct Impl;
  explicit PdfEditor(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tolvarine::render
