// Every callback here is called by the library and may call it back: a call
// passed on may throw by longjmp through the callback, so no callback holds
// an object with a destructor.
#include "work_bound.hpp"

#include <mupdf/pdf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

namespace tolvarine::render::detail {
namespace {

struct Bounded {
  fz_device super;  // first: the library sees a plain device
  fz_device* target;
  fz_cookie* cookie;
  float height;
  std::int64_t deadline_ns;
  std::uint64_t operations_left;
  double edge_rows_left;
  int reached;       // a BoundReached
  int dropped_open;  // clips, masks, groups, tiles and layers opened since the end, not yet closed
};

Bounded* as_bounded(fz_device* dev) { return reinterpret_cast<Bounded*>(dev); }

// The bounding device of the page this thread draws, while it lives: the
// content streams the interpreter opens meanwhile are read against its
// budget.
thread_local Bounded* drawn_page = nullptr;

std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Takes the work of one call from the budget; false once any part of it is
// spent, and from then on for every call.
bool spend(Bounded* b, std::uint64_t operations, double edge_rows) {
  if (b->reached != 0) return false;
  BoundReached reached = BoundReached::none;
  if (operations > b->operations_left) reached = BoundReached::operations;
  else if (edge_rows > b->edge_rows_left) reached = BoundReached::edge_rows;
  else if (now_ns() > b->deadline_ns) reached = BoundReached::time;
  if (reached != BoundReached::none) {
    b->reached = static_cast<int>(reached);
    if (b->cookie != nullptr) b->cookie->abort = 1;  // the interpreter stops at its next operator
    return false;
  }
  b->operations_left -= operations;
  b->edge_rows_left -= edge_rows;
  return true;
}

// --- what a path costs the rasteriser ---------------------------------------
// Its cost grows with the rows its edges cross: every row of the picture an
// edge crosses is work for each of the sub-sample rows, and many edges on one
// row are sorted there. Curves count by their control polygon.

struct PathWork {
  fz_matrix ctm;
  float height;
  fz_point start, last;
  double rows;
  std::uint64_t segments;
};

void edge_to(PathWork& w, fz_point p) {
  const fz_point d = fz_transform_point(p, w.ctm);
  const float lo = std::max(0.0f, std::min(w.last.y, d.y)), hi = std::min(w.height, std::max(w.last.y, d.y));
  if (hi > lo) w.rows += hi - lo;
  ++w.segments;
  w.last = d;
}
void walk_moveto(fz_context*, void* arg, float x, float y) {
  auto& w = *static_cast<PathWork*>(arg);
  w.last = w.start = fz_transform_point(fz_make_point(x, y), w.ctm);
}
void walk_lineto(fz_context*, void* arg, float x, float y) { edge_to(*static_cast<PathWork*>(arg), {x, y}); }
void walk_curveto(fz_context*, void* arg, float x1, float y1, float x2, float y2, float x3, float y3) {
  auto& w = *static_cast<PathWork*>(arg);
  edge_to(w, {x1, y1});
  edge_to(w, {x2, y2});
  edge_to(w, {x3, y3});
}
void walk_closepath(fz_context*, void* arg) {
  auto& w = *static_cast<PathWork*>(arg);
  // The start is already in device space: undo nothing, add the closing edge.
  const float lo = std::max(0.0f, std::min(w.last.y, w.start.y)),
              hi = std::min(w.height, std::max(w.last.y, w.start.y));
  if (hi > lo) w.rows += hi - lo;
  ++w.segments;
  w.last = w.start;
}

constexpr fz_path_walker kPathWalker = {walk_moveto, walk_lineto, walk_curveto, walk_closepath,
                                        nullptr,     nullptr,     nullptr,      nullptr};

PathWork path_work(fz_context* ctx, Bounded* b, const fz_path* path, fz_matrix ctm) {
  PathWork w{ctm, b->height, {0, 0}, {0, 0}, 0.0, 0};
  fz_walk_path(ctx, path, &kPathWalker, &w);
  return w;
}

double fill_rows(fz_context* ctx, Bounded* b, const fz_path* path, fz_matrix ctm) {
  return path_work(ctx, b, path, ctm).rows;
}

// A stroke is filled as the outline around it: two edges along each segment
// and the ends and joins across the line's width.
double stroke_rows(fz_context* ctx, Bounded* b, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm) {
  const PathWork w = path_work(ctx, b, path, ctm);
  const float width = stroke != nullptr ? stroke->linewidth * fz_matrix_expansion(ctm) : 1.0f;
  const double across = std::min<double>(std::isfinite(width) ? std::abs(width) : b->height, b->height);
  return 2 * w.rows + 2 * static_cast<double>(w.segments) * across;
}

std::uint64_t glyphs_of(const fz_text* text) {
  std::uint64_t n = 0;
  for (const fz_text_span* span = text->head; span != nullptr; span = span->next)
    n += static_cast<std::uint64_t>(std::max(span->len, 0));
  return n;
}

// --- the device ---------------------------------------------------------------

void fill_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_colorspace* cs,
               const float* color, float alpha, fz_color_params params) {
  Bounded* b = as_bounded(dev);
  if (spend(b, 1, fill_rows(ctx, b, path, ctm)))
    fz_fill_path(ctx, b->target, path, even_odd, ctm, cs, color, alpha, params);
}
void stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  Bounded* b = as_bounded(dev);
  if (spend(b, 1, stroke_rows(ctx, b, path, stroke, ctm)))
    fz_stroke_path(ctx, b->target, path, stroke, ctm, cs, color, alpha, params);
}
void fill_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_colorspace* cs,
               const float* color, float alpha, fz_color_params params) {
  Bounded* b = as_bounded(dev);
  if (spend(b, 1 + glyphs_of(text), 0)) fz_fill_text(ctx, b->target, text, ctm, cs, color, alpha, params);
}
void stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke, fz_matrix ctm,
                 fz_colorspace* cs, const float* color, float alpha, fz_color_params params) {
  Bounded* b = as_bounded(dev);
  if (spend(b, 1 + glyphs_of(text), 0)) fz_stroke_text(ctx, b->target, text, stroke, ctm, cs, color, alpha, params);
}
void ignore_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm) {
  Bounded* b = as_bounded(dev);
  if (spend(b, 1, 0)) fz_ignore_text(ctx, b->target, text, ctm);
}
void fill_shade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha, fz_color_params params) {
  Bounded* b = as_bounded(dev);
  if (spend(b, 1, 0)) fz_fill_shade(ctx, b->target, shade, ctm, alpha, params);
}
void fill_image(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha, fz_color_params params) {
  Bounded* b = as_bounded(dev);
  if (spend(b, 1, 0)) fz_fill_image(ctx, b->target, image, ctm, alpha, params);
}
void fill_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_colorspace* cs,
                     const float* color, float alpha, fz_color_params params) {
  Bounded* b = as_bounded(dev);
  if (spend(b, 1, 0)) fz_fill_image_mask(ctx, b->target, image, ctm, cs, color, alpha, params);
}

// Openings: once the budget is spent they are dropped and counted, so that
// their closings are dropped too and the target's own nesting stays whole.
bool open_one(Bounded* b, double edge_rows) {
  if (spend(b, 1, edge_rows)) return true;
  ++b->dropped_open;
  return false;
}
bool close_one(Bounded* b) {
  if (b->dropped_open == 0) return true;
  --b->dropped_open;
  return false;
}

void clip_path(fz_context* ctx, fz_device* dev, const fz_path* path, int even_odd, fz_matrix ctm, fz_rect scissor) {
  Bounded* b = as_bounded(dev);
  if (open_one(b, fill_rows(ctx, b, path, ctm))) fz_clip_path(ctx, b->target, path, even_odd, ctm, scissor);
}
void clip_stroke_path(fz_context* ctx, fz_device* dev, const fz_path* path, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_rect scissor) {
  Bounded* b = as_bounded(dev);
  if (open_one(b, stroke_rows(ctx, b, path, stroke, ctm)))
    fz_clip_stroke_path(ctx, b->target, path, stroke, ctm, scissor);
}
void clip_text(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor) {
  Bounded* b = as_bounded(dev);
  if (open_one(b, 0)) fz_clip_text(ctx, b->target, text, ctm, scissor);
}
void clip_stroke_text(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                      fz_matrix ctm, fz_rect scissor) {
  Bounded* b = as_bounded(dev);
  if (open_one(b, 0)) fz_clip_stroke_text(ctx, b->target, text, stroke, ctm, scissor);
}
void clip_image_mask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, fz_rect scissor) {
  Bounded* b = as_bounded(dev);
  if (open_one(b, 0)) fz_clip_image_mask(ctx, b->target, image, ctm, scissor);
}
void pop_clip(fz_context* ctx, fz_device* dev) {
  Bounded* b = as_bounded(dev);
  if (close_one(b)) fz_pop_clip(ctx, b->target);
}
void begin_mask(fz_context* ctx, fz_device* dev, fz_rect area, int luminosity, fz_colorspace* cs, const float* bc,
                fz_color_params params) {
  Bounded* b = as_bounded(dev);
  if (open_one(b, 0)) fz_begin_mask(ctx, b->target, area, luminosity, cs, bc, params);
}
void end_mask(fz_context* ctx, fz_device* dev) {
  // Between a mask's opening and the pop of its clip: passed on when the opening was.
  Bounded* b = as_bounded(dev);
  if (b->dropped_open == 0) fz_end_mask(ctx, b->target);
}
void begin_group(fz_context* ctx, fz_device* dev, fz_rect area, fz_colorspace* cs, int isolated, int knockout,
                 int blendmode, float alpha) {
  Bounded* b = as_bounded(dev);
  if (open_one(b, 0)) fz_begin_group(ctx, b->target, area, cs, isolated, knockout, blendmode, alpha);
}
void end_group(fz_context* ctx, fz_device* dev) {
  Bounded* b = as_bounded(dev);
  if (close_one(b)) fz_end_group(ctx, b->target);
}
int begin_tile(fz_context* ctx, fz_device* dev, fz_rect area, fz_rect view, float xstep, float ystep, fz_matrix ctm,
               int id) {
  Bounded* b = as_bounded(dev);
  // A dropped tile says it is cached, so that its content is not even run.
  if (!open_one(b, 0)) return 1;
  return fz_begin_tile_id(ctx, b->target, area, view, xstep, ystep, ctm, id);
}
void end_tile(fz_context* ctx, fz_device* dev) {
  Bounded* b = as_bounded(dev);
  if (close_one(b)) fz_end_tile(ctx, b->target);
}
void begin_layer(fz_context* ctx, fz_device* dev, const char* name) {
  Bounded* b = as_bounded(dev);
  if (open_one(b, 0)) fz_begin_layer(ctx, b->target, name);
}
void end_layer(fz_context* ctx, fz_device* dev) {
  Bounded* b = as_bounded(dev);
  if (close_one(b)) fz_end_layer(ctx, b->target);
}
void render_flags(fz_context* ctx, fz_device* dev, int set, int clear) {
  fz_render_flags(ctx, as_bounded(dev)->target, set, clear);
}
void set_default_colorspaces(fz_context* ctx, fz_device* dev, fz_default_colorspaces* cs) {
  fz_set_default_colorspaces(ctx, as_bounded(dev)->target, cs);
}
void drop_device(fz_context* ctx, fz_device* dev) {
  Bounded* b = as_bounded(dev);
  if (drawn_page == b) drawn_page = nullptr;
  fz_drop_device(ctx, b->target);
}

}  // namespace

fz_device* new_bounded_device(fz_context* ctx, fz_device* target, fz_cookie* cookie, const RenderBudget& budget,
                              float height) {
  Bounded* b = fz_new_derived_device(ctx, Bounded);
  b->super.drop_device = drop_device;
  b->super.fill_path = fill_path;
  b->super.stroke_path = stroke_path;
  b->super.clip_path = clip_path;
  b->super.clip_stroke_path = clip_stroke_path;
  b->super.fill_text = fill_text;
  b->super.stroke_text = stroke_text;
  b->super.clip_text = clip_text;
  b->super.clip_stroke_text = clip_stroke_text;
  b->super.ignore_text = ignore_text;
  b->super.fill_shade = fill_shade;
  b->super.fill_image = fill_image;
  b->super.fill_image_mask = fill_image_mask;
  b->super.clip_image_mask = clip_image_mask;
  b->super.pop_clip = pop_clip;
  b->super.begin_mask = begin_mask;
  b->super.end_mask = end_mask;
  b->super.begin_group = begin_group;
  b->super.end_group = end_group;
  b->super.begin_tile = begin_tile;
  b->super.end_tile = end_tile;
  b->super.render_flags = render_flags;
  b->super.set_default_colorspaces = set_default_colorspaces;
  b->super.begin_layer = begin_layer;
  b->super.end_layer = end_layer;
  b->target = fz_keep_device(ctx, target);
  b->cookie = cookie;
  b->height = height;
  b->deadline_ns = now_ns() + std::chrono::duration_cast<std::chrono::nanoseconds>(budget.time).count();
  b->operations_left = budget.operations;
  b->edge_rows_left = budget.edge_rows;
  drawn_page = b;
  return &b->super;
}

BoundReached bound_reached(fz_device* bounded) { return static_cast<BoundReached>(as_bounded(bounded)->reached); }

}  // namespace tolvarine::render::detail

// --- the interpreter's side ---------------------------------------------------
// The interpreter calls no device while it reads content that draws nothing
// (megabytes of blanks are one token to it), and it saves a graphics state
// for every "q" without a bound. Two of the library's functions are wrapped
// at link time (render/CMakeLists.txt) so that every content stream it opens
// and every run processor it makes pass through here first.

namespace {

using tolvarine::render::detail::drawn_page;
using tolvarine::render::detail::spend;

// A content stream read against the budget of the page being drawn: each
// time the interpreter asks for more, the clock is read, and once the budget
// is spent the stream ends (and the interpreter stops at its next operator).
int next_content(fz_context* ctx, fz_stream* stm, std::size_t max) {
  auto* chain = static_cast<fz_stream*>(stm->state);
  if (drawn_page != nullptr && !spend(drawn_page, 0, 0)) return EOF;
  const std::size_t n = fz_available(ctx, chain, max);
  if (n == 0) return EOF;
  stm->rp = chain->rp;
  stm->wp = chain->rp + n;
  chain->rp += n;
  stm->pos += static_cast<std::int64_t>(n);
  return *stm->rp++;
}

void drop_content(fz_context* ctx, void* state) { fz_drop_stream(ctx, static_cast<fz_stream*>(state)); }

// The saves of one run processor: the library's own save, restore and drop,
// and how many saves are open, counted past the bound.
struct SavedStates {
  pdf_processor* processor;
  void (*save)(fz_context*, pdf_processor*);
  void (*restore)(fz_context*, pdf_processor*);
  void (*drop)(fz_context*, pdf_processor*);
  std::size_t open;
};

// The run processors alive on this thread: a page's, and the ones its Type 3
// glyphs are run with meanwhile (the newest are looked for first).
constexpr int kMaxRuns = 256;
thread_local SavedStates runs[kMaxRuns];
thread_local int run_count = 0;

SavedStates& states_of(pdf_processor* processor) {
  int i = run_count - 1;
  while (i > 0 && runs[i].processor != processor) --i;
  return runs[i];
}

void bounded_save(fz_context* ctx, pdf_processor* processor) {
  SavedStates& s = states_of(processor);
  if (++s.open <= tolvarine::render::kMaxNestedSaves) s.save(ctx, processor);
}

// The interpreter passes on only the restores of saves it saw, and closes
// what a content stream left open at its end: the count stays exact.
void bounded_restore(fz_context* ctx, pdf_processor* processor) {
  SavedStates& s = states_of(processor);
  if (s.open > 0 && s.open-- > tolvarine::render::kMaxNestedSaves) return;
  s.restore(ctx, processor);
}

void drop_run(fz_context* ctx, pdf_processor* processor) {
  SavedStates& s = states_of(processor);
  auto* const drop = s.drop;
  s = runs[--run_count];  // the last one takes its place
  if (drop != nullptr) drop(ctx, processor);
}

}  // namespace

extern "C" {

fz_stream* __real_pdf_open_contents_stream(fz_context* ctx, pdf_document* doc, pdf_obj* obj);
pdf_processor* __real_pdf_new_run_processor(fz_context* ctx, fz_device* dev, fz_matrix ctm, const char* usage,
                                            pdf_gstate* gstate, fz_default_colorspaces* default_cs, fz_cookie* cookie);

fz_stream* __wrap_pdf_open_contents_stream(fz_context* ctx, pdf_document* doc, pdf_obj* obj) {
  fz_stream* chain = __real_pdf_open_contents_stream(ctx, doc, obj);
  if (drawn_page == nullptr) return chain;
  return fz_new_stream(ctx, chain, next_content, drop_content);  // drops the chain when it fails
}

pdf_processor* __wrap_pdf_new_run_processor(fz_context* ctx, fz_device* dev, fz_matrix ctm, const char* usage,
                                            pdf_gstate* gstate, fz_default_colorspaces* default_cs, fz_cookie* cookie) {
  pdf_processor* processor = __real_pdf_new_run_processor(ctx, dev, ctm, usage, gstate, default_cs, cookie);
  if (run_count == kMaxRuns) {
    pdf_drop_processor(ctx, processor);
    fz_throw(ctx, FZ_ERROR_GENERIC, "content runs nest too deep");
  }
  runs[run_count++] = {processor, processor->op_q, processor->op_Q, processor->drop_processor, 0};
  processor->op_q = bounded_save;
  processor->op_Q = bounded_restore;
  processor->drop_processor = drop_run;
  return processor;
}

}  // extern "C"
