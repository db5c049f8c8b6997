#pragma once
// What every drawing pass of the annotated PDF export shares: the page being
// drawn (its size in points, the export's zoom), the fonts loaded into the
// document, the objects collected for the page, and the small builders of
// paths and placed texts.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/sidecar/state.hpp"
#include "tolvarine/render/pdf_writing/pdf_editor.hpp"

namespace tolvarine::client::exports::annotated_pdf {

struct FontSet {
  std::optional<render::FontId> noto_music, bravura, label;
  std::vector<render::FontId> fallbacks;
  render::FontId helvetica = 0;
  render::FontId times_italic = 0;
};

// A path being built; its steps in points of the page, y up.
struct PathBuilder {
  render::PathObject path;
  explicit PathBuilder(base::Point start) { path.steps.push_back({render::PathOp::move, {start.x, start.y}}); }
  PathBuilder& move_to(base::Point p) {
    path.steps.push_back({render::PathOp::move, {p.x, p.y}});
    return *this;
  }
  PathBuilder& line_to(base::Point p) {
    path.steps.push_back({render::PathOp::line, {p.x, p.y}});
    return *this;
  }
  PathBuilder& curve_to(base::Point a, base::Point b, base::Point c) {
    path.steps.push_back({render::PathOp::curve, {a.x, a.y, b.x, b.y, c.x, c.y}});
    return *this;
  }
  PathBuilder& close() {
    path.steps.push_back({render::PathOp::close, {}});
    return *this;
  }
  // Stroked only, in butt caps and mitre joins unless `rounded`.
  render::PathObject stroked(const core::Color& colour, float width, bool rounded = false) &&;
  // Filled only, by the non-zero rule.
  render::PathObject filled(const core::Color& colour) &&;
};

// A closed circle of four quarter arcs, counter-clockwise from its right end.
PathBuilder circle_path(base::Point centre, float radius);
// An open ring of 32 straight pieces, from and back to its right end.
PathBuilder ring_path(base::Point centre, float radius);

// A stretch of text in one font.
struct TextRun {
  render::FontId font = 0;
  std::string text;
};

class PageMarks {
 public:
  PageMarks(render::PdfEditor& editor, const FontSet& fonts, std::uint16_t page, float width, float height, float zoom)
      : editor_(editor), fonts_(fonts), page_(page), w_(width), h_(height), z_(zoom) {}

  std::uint16_t page() const { return page_; }
  float width() const { return w_; }
  float height() const { return h_; }
  // Sizes chosen on screen are divided by this.
  float zoom() const { return z_; }
  const FontSet& fonts() const { return fonts_; }
  render::PdfEditor& editor() { return editor_; }

  // A stored point (0..1 from the top-left) in points of the page, y up.
  base::Point page_point(const core::Point& p) const { return {p.x * w_, (1 - p.y) * h_}; }

  void add(render::PathObject path) { objects_.push_back(std::move(path)); }
  // A text with its baseline starting at `origin`.
  void add_text(render::FontId font, std::string text, float size, base::Point origin, const core::Color& colour);
  // A text whose glyphs' box is centred on `centre` (its baseline starting
  // there when it draws nothing).
  void add_centred_text(render::FontId font, std::string text, float size, base::Point centre,
                        const core::Color& colour);

  // The text cut into runs, each character in the first of `order` that has
  // it; none when some character is in none of them.
  std::optional<std::vector<TextRun>> font_runs(std::string_view text, const std::vector<render::FontId>& order);
  // Runs set one after another, the box of all their glyphs centred on
  // `centre`.
  void add_centred_runs(const std::vector<TextRun>& runs, float size, base::Point centre, const core::Color& colour) {
    add_anchored_runs(runs, size, centre, {0.5f, 0.5f}, colour);
  }
  // Runs set one after another, the point of their glyphs' box at `anchor`
  // (fractions of its width from the left and of its height from the
  // bottom) on `at`; their baseline starts at `at` when they draw nothing.
  void add_anchored_runs(const std::vector<TextRun>& runs, float size, base::Point at, base::Point anchor,
                         const core::Color& colour);

  std::vector<render::PageObject>& objects() { return objects_; }

 private:
  render::PdfEditor& editor_;
  const FontSet& fonts_;
  std::uint16_t page_;
  float w_, h_, z_;
  std::vector<render::PageObject> objects_;
};

// The records of a collection on the page, by id: the export's output does
// not depend on the order of a hash table.
template <class T>
std::vector<const T*> records_on_page(const core::RecordMap<T>& records, std::uint16_t page) {
  std::vector<const T*> out;
  for (const auto& [id, record] : records)
    if (record.page_index == page) out.push_back(&record);
  std::sort(out.begin(), out.end(), [](const T* a, const T* b) { return a->id < b->id; });
  return out;
}

// The drawing passes, in the order they are run on every page.
void draw_ink_strokes(PageMarks& marks, const core::SidecarState& annotations);
void draw_voice_highlights(PageMarks& marks, const core::SidecarState& annotations);
void draw_text_boxes(PageMarks& marks, const core::SidecarState& annotations);
void draw_barres(PageMarks& marks, const core::SidecarState& annotations);
void draw_metric_rulers(PageMarks& marks, const core::SidecarState& annotations);
void draw_ligados(PageMarks& marks, const core::SidecarState& annotations);
void draw_fingering_stamps(PageMarks& marks, const core::SidecarState& annotations);
void draw_fretboard_diagrams(PageMarks& marks, const core::SidecarState& annotations);
void draw_symbol_stamps(PageMarks& marks, const core::SidecarState& annotations);
void draw_shared_shape_marks(PageMarks& marks, const core::SidecarState& annotations);
void draw_staff_bars_and_tapes(PageMarks& marks, const core::SidecarState& annotations);

}  // namespace tolvarine::client::exports::annotated_pdf
