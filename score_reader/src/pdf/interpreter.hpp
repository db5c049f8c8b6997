#pragma once
// The content-stream interpreter: graphics state, the path under
// construction and the per-page reader context.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "pdf/document.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::score_reader {

// A point in PDF page space.
using Pt = base::Point;
struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
struct Segment {
  Pt a, b;
};
struct Curve {
  Pt p0, p1, p2, p3;
};

struct GraphicsState {
  std::optional<std::string> font_name;
  std::int64_t render_mode = 0;
  Matrix text_matrix;
  Matrix line_matrix;
  float font_size = 0;
  float leading = 0;
  float char_spacing = 0;
  float word_spacing = 0;
  float horizontal_scale = 1;
  Matrix ctm;
  bool clip_active = false;
  Box clip;
  float line_width = 1;
  // The line dash pattern: lengths of dashes and gaps by turns, in user
  // space, and the distance into it where a line starts; none: solid.
  std::vector<float> dash;
  float dash_phase = 0;
  bool fill_white = false;
  bool fill_red = false;
};

struct ClipRecord {
  bool active = false;
  Box box;
};

// The points of a path's subpaths in one list, each subpath the points
// from its start to the next one's: a path of many subpaths takes no list
// of its own for each.
class Subpaths {
 public:
  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  std::span<const Pt> operator[](std::size_t i) const {
    const std::size_t end = i + 1 < starts_.size() ? starts_[i + 1] : points_.size();
    return {points_.data() + starts_[i], end - starts_[i]};
  }
  std::span<const Pt> back() const { return (*this)[starts_.size() - 1]; }
  // Whether the last subpath is one point alone.
  bool last_is_lone_point() const { return !starts_.empty() && points_.size() - starts_.back() == 1; }
  // Every point of every subpath, in order.
  std::span<const Pt> points() const { return points_; }

  // A new, empty subpath at the end.
  void add() { starts_.push_back(static_cast<std::uint32_t>(points_.size())); }
  // Points added to the last subpath (there is one).
  void add_point(Pt p) { points_.push_back(p); }
  void add_points(std::span<const Pt> points) { points_.insert(points_.end(), points.begin(), points.end()); }
  void drop_last() {
    points_.resize(starts_.back());
    starts_.pop_back();
  }
  // Empties the list; its storage stays for the next path.
  void clear() {
    points_.clear();
    starts_.clear();
  }

  class Iterator {
   public:
    Iterator(const Subpaths& list, std::size_t i) : list_(&list), i_(i) {}
    std::span<const Pt> operator*() const { return (*list_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    bool operator!=(const Iterator& other) const { return i_ != other.i_; }

   private:
    const Subpaths* list_;
    std::size_t i_;
  };
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, starts_.size()}; }

 private:
  std::vector<Pt> points_;
  std::vector<std::uint32_t> starts_;
};

struct CurrentPath {
  std::vector<Segment> segments;
  std::vector<Box> rectangles;
  std::vector<std::array<Pt, 4>> quadrilaterals;
  std::vector<Pt> run;
  std::vector<Curve> curves;
  Subpaths subpaths;
  std::optional<Box> bbox;
  std::optional<Pt> start;
  std::optional<Pt> current;
  float line_width = 0;
  std::uint32_t subpath_count = 0;
  bool has_curves = false;
  bool hairline = false;
  bool thin = false;

  void extend(Pt p);
  // Empties the path; its lists keep their storage for the next path.
  void reset();
  // A point added to the last subpath, a new one where there is none.
  void add_subpath_point(Pt p) {
    if (subpaths.empty()) subpaths.add();
    subpaths.add_point(p);
  }
  // Drops a last subpath of one point: a move that drew nothing.
  void drop_lone_point() {
    if (!subpaths.last_is_lone_point()) return;
    subpaths.drop_last();
    if (subpath_count > 0) --subpath_count;
  }
};

void path_move_to(CurrentPath& path, Pt p);
void path_line_to(CurrentPath& path, Pt p);
void path_close(CurrentPath& path);

// A small stroked figure of a SCORE page: subpaths in points from the top
// left of the page frame, y down, and half the device line width.
struct StrokedFigure {
  std::vector<std::vector<Pt>> subpaths;
  float half_width = 0;
};

struct HeldFill {
  CurrentPath path;
  bool merged = false;
};

struct PdfFont;  // pdf/font.hpp

struct FontCacheKey {
  const void* scope = nullptr;
  std::string name;
  friend bool operator==(const FontCacheKey&, const FontCacheKey&) = default;
};
struct FontCacheKeyHash {
  std::size_t operator()(const FontCacheKey& k) const noexcept {
    return std::hash<const void*>{}(k.scope) ^ (std::hash<std::string>{}(k.name) * 31);
  }
};

// An XObject as a page draws it, worked out the first time the page names
// it: forms keep their decoded content, matrix and resources; images whether
// they paint a unit square.
struct XObjectEntry {
  enum class Kind : std::uint8_t { Skipped, Form, UnitMask, Raster } kind = Kind::Skipped;
  bool hidden = false;  // by its optional-content membership
  std::string content;
  Matrix matrix;
  std::optional<Obj> resources;
};

struct RunBuffers;  // interpreter.cpp

// One element of a text-showing operation: a string's bytes or a number
// moving the text position.
struct TextElement {
  bool is_number = false;
  float number = 0;
  std::string_view bytes;
};
struct PageContext;
// Shows the glyphs of one text-showing operation. The page's reader hands
// the interpreter its own (symbols/text_showing.hpp reads each glyph as it
// is shown); without one the page's text is passed over.
using TextShower = void (*)(PageContext& ctx, const std::vector<Obj>& resources, const Obj* innermost,
                            GraphicsState& gs, std::span<const TextElement> elements);

struct PageContext {
  PageContext();
  ~PageContext();
  PageContext(const PageContext&) = delete;
  PageContext& operator=(const PageContext&) = delete;

  QPDF* pdf = nullptr;
  PdfDocument* doc = nullptr;
  const PdfScore* score = nullptr;
  PagePrimitives* page = nullptr;
  EngraverProfile engraver;  // of the page's producer text
  // Page frame: page fractions are ((x - left) / width, (top - y) / height).
  float left = 0, top = 0, width = 1, height = 1;
  std::uint64_t operations = 0;
  std::uint64_t outline_work = 0;   // glyph outlines read and placed on this page
  std::uint64_t content_bytes = 0;  // content read, forms as often as they are drawn
  TextShower show_text = nullptr;
  bool hidden = false;
  int glyph_mode = 0;  // 0 normal, 1 blind
  std::uint32_t text_runs = 0;
  std::optional<HeldFill> held_fill;
  std::vector<Segment> last_fill_segments;
  std::vector<StrokedFigure> stroked_figures;
  std::vector<std::vector<std::size_t>> coverage_book;
  // Lists of the path collector, page space.
  std::vector<Box> dash_candidates;
  std::vector<Box> single_lines;  // (x0, y0, x1, y1) of one-segment strokes
  std::vector<Box> thin_segments;
  std::vector<Box> short_thin_segments;
  std::vector<Box> block_rectangles;  // filled rectangles of a rest block's proportions
  std::unordered_map<FontCacheKey, std::shared_ptr<const PdfFont>, FontCacheKeyHash> fonts;
  std::optional<std::size_t> last_beam_quad;
  // XObjects by object number and generation.
  std::unordered_map<std::uint64_t, XObjectEntry> xobjects;
  std::size_t form_content_bytes = 0;  // held by `xobjects`
  // The lexer and buffers of each form depth, reused from run to run.
  std::vector<std::unique_ptr<RunBuffers>> run_buffers;

  FracPoint frac(Pt p) const { return {(p.x - left) / width, (top - p.y) / height}; }
  FracRect frac(const Box& b) const {
    return {(b.x0 - left) / width, (top - b.y1) / height, (b.x1 - left) / width, (top - b.y0) / height};
  }
};

inline constexpr std::uint64_t kMaxOperations = 4'000'000;
// Glyph outlines a page may read and place, in charstring operations,
// TrueType points and components, and outline commands; past it glyphs come
// without outlines.
inline constexpr std::uint64_t kMaxOutlineWork = 4'000'000;
// Content bytes a page may read, forms counted at every draw; past it the
// page's drawing ends.
inline constexpr std::uint64_t kMaxContentBytes = 268'435'456;
// Decoded form content a page keeps for drawing forms again.
inline constexpr std::size_t kMaxFormContentBytes = 67'108'864;
// Records a page may hold (lines, shapes, glyphs, texts and the path
// collector's lists together); past it the page's drawing ends, as past the
// operation budget, so that its memory and the passes over its lists stay
// bounded.
inline constexpr std::size_t kMaxPageRecords = 250'000;
// Pairs of records a pass over the page's lists after the page may weigh;
// past it the pass ends with what it found.
inline constexpr std::size_t kMaxPassPairs = 16'000'000;
inline constexpr int kMaxFormDepth = 8;
inline constexpr std::size_t kMaxStateDepth = 1024;
// Entries of a line dash pattern kept; a longer pattern draws solid lines.
inline constexpr std::size_t kMaxDashEntries = 16;
// Dashes a dashed line is cut into; a line of more stays whole.
inline constexpr std::size_t kMaxDashesPerLine = 256;

// The records the page holds so far (see kMaxPageRecords).
std::size_t page_records(const PageContext& ctx);
// Ends the page's drawing: every later operation, nested or not, is skipped.
inline void end_page_drawing(PageContext& ctx) { ctx.operations = kMaxOperations + 1; }

void interpret_content_stream(PageContext& ctx, std::string_view content, const std::vector<Obj>& resources,
                              const Matrix& ctm, int depth);

// Text showing; implemented by the text reader.

// Forms and image masks.
void draw_xobject(PageContext& ctx, const std::vector<Obj>& resources, std::string_view name, const Matrix& ctm,
                  const ClipRecord& clip, int depth);
struct ContentOperation;
// Whether an inline image ("BI") is a 1 x 1 mask that paints.
bool inline_mask_paints(const ContentOperation& image);
void paint_unit_square(PageContext& ctx, const Matrix& ctm, const ClipRecord& clip);
bool optional_content_hidden(PageContext& ctx, Obj properties);

// Painting with the paint-time rules.
void stroke_path(PageContext& ctx, CurrentPath& path, const GraphicsState& gs, const ClipRecord& clip);
void fill_path(PageContext& ctx, CurrentPath& path, const GraphicsState& gs, const ClipRecord& clip);
void paint_path(PageContext& ctx, CurrentPath& path, bool stroked, bool filled, const ClipRecord& clip);

// Joins the pieces of symbols that SCORE draws in parts (run after the page).
void join_score_shapes(PagePrimitives& page, const std::vector<StrokedFigure>& figures);
// Makes solid shapes of the block rectangles placed as whole and half rests
// (run after the page).
void rest_block_shapes(PageContext& ctx);

}  // namespace tolvarine::score_reader
