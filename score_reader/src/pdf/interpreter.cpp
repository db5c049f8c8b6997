#include "pdf/interpreter.hpp"
#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include "pdf/content_tokens.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iterator>
#include <string_view>

namespace tolvarine::score_reader {

void CurrentPath::extend(Pt p) {
  if (!bbox) {
    bbox = Box{p.x, p.y, p.x, p.y};
    return;
  }
  // NaN never wins a comparison, so it never widens the box.
  if (p.x < bbox->x0) bbox->x0 = p.x;
  if (p.y < bbox->y0) bbox->y0 = p.y;
  if (p.x > bbox->x1) bbox->x1 = p.x;
  if (p.y > bbox->y1) bbox->y1 = p.y;
}

struct RunBuffers {
  ContentLexer lexer;
  ContentOperation operation;
  std::vector<GraphicsState> stack;
  CurrentPath path;
  std::vector<bool> marked;
  std::vector<TextElement> elements;
};

std::size_t page_records(const PageContext& ctx) {
  const PagePrimitives& p = *ctx.page;
  return p.horizontal_lines.size() + p.vertical_lines.size() + p.thick_vertical_lines.size() + p.round_shapes.size() +
         p.tall_curved_shapes.size() + p.arcs.size() + p.medium_shapes.size() + p.texts.size() + p.text_boxes.size() +
         p.quads.size() + p.white_regions.size() + p.glyphs.size() + p.shapes.size() + p.wedges.size() +
         ctx.stroked_figures.size() + ctx.dash_candidates.size() + ctx.single_lines.size() + ctx.thin_segments.size() +
         ctx.short_thin_segments.size() + ctx.block_rectangles.size();
}

PageContext::PageContext() = default;
PageContext::~PageContext() = default;

void CurrentPath::reset() {
  segments.clear();
  rectangles.clear();
  quadrilaterals.clear();
  run.clear();
  curves.clear();
  subpaths.clear();
  bbox.reset();
  start.reset();
  current.reset();
  line_width = 0;
  subpath_count = 0;
  has_curves = hairline = thin = false;
}

void finish_subpath(CurrentPath& path);  // path_geometry.cpp

void path_move_to(CurrentPath& path, Pt p) {
  // A run of fewer than four points makes no quadrilateral: finishing it
  // only empties it, as the new run below does.
  if (path.run.size() >= 4) finish_subpath(path);
  path.drop_lone_point();
  ++path.subpath_count;
  path.subpaths.add();
  path.subpaths.add_point(p);
  path.run.assign(1, p);
  path.extend(p);
  path.current = p;
  path.start = p;
}

void path_line_to(CurrentPath& path, Pt p) {
  if (path.current) path.segments.push_back({*path.current, p});
  path.extend(p);
  path.run.push_back(p);
  path.add_subpath_point(p);
  path.current = p;
}

void path_close(CurrentPath& path) {
  if (path.current && path.start && !(*path.current == *path.start)) {
    path.segments.push_back({*path.current, *path.start});
    path.run.push_back(*path.start);
  }
  if (path.start) path.current = path.start;
  finish_subpath(path);
}

namespace {

// The weights of a cubic curve's four points at the quarters of its run a
// path keeps of it, worked out once rather than at every curve.
struct CurveWeights {
  float a, b, c, d;
};
constexpr std::array<CurveWeights, 4> kQuarterWeights = [] {
  std::array<CurveWeights, 4> w{};
  const float quarters[] = {0.25f, 0.5f, 0.75f, 1.0f};
  for (std::size_t i = 0; i < w.size(); ++i) {
    const float t = quarters[i], u = 1 - t;
    w[i] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
  }
  return w;
}();

[[gnu::always_inline]] inline Pt bezier(const Curve& c, const CurveWeights& w) {
  return {w.a * c.p0.x + w.b * c.p1.x + w.c * c.p2.x + w.d * c.p3.x,
          w.a * c.p0.y + w.b * c.p1.y + w.c * c.p2.y + w.d * c.p3.y};
}

float num(std::span<const ContentOperand> ops, std::size_t i) {
  return i < ops.size() && ops[i].is_number() ? ops[i].number : 0.0f;
}

// An operator of two characters as one number, for a switch.
constexpr unsigned two_characters(char a, char b) {
  return static_cast<unsigned>(static_cast<unsigned char>(a)) << 8 | static_cast<unsigned char>(b);
}

bool is_painting(std::string_view op) {
  if (op.size() == 1) {
    switch (op[0]) {
      case 'B':
      case 'b':
      case 'F':
      case 'f':
      case 'S':
      case 's':
      case 'n': return true;
      default: return false;
    }
  }
  return op == "B*" || op == "b*" || op == "f*";
}

// Exactly six numbers among the operands (the others skipped).
std::optional<Matrix> six_numbers(std::span<const ContentOperand> ops) {
  float v[6];
  std::size_t n = 0;
  for (const ContentOperand& o : ops)
    if (o.is_number()) {
      if (n == 6) return std::nullopt;
      v[n++] = o.number;
    }
  if (n != 6) return std::nullopt;
  return Matrix{v[0], v[1], v[2], v[3], v[4], v[5]};
}

struct Run {
  PageContext& ctx;
  const std::vector<Obj>& resources;
  int depth;
  GraphicsState gs;
  // The buffers of the run, kept by the page for its depth.
  std::vector<GraphicsState>& stack;
  CurrentPath& path;
  std::vector<bool>& marked;
  std::vector<TextElement>& elements;  // of the operation being shown
  std::optional<Box> pending_clip;
  bool stopped = false;
  std::size_t hidden_open = 0;  // the entries of `marked` that hide

  Pt point(std::span<const ContentOperand> ops, std::size_t i) const {
    return gs.ctm.apply({num(ops, i), num(ops, i + 1)});
  }

  void show() {
    const Obj* innermost = resources.empty() ? nullptr : &resources.front();
    if (ctx.show_text) ctx.show_text(ctx, resources, innermost, gs, elements);
  }

  void show_string(std::string_view bytes) {
    elements.clear();
    elements.push_back({false, 0, bytes});
    show();
  }

  void next_line() {
    gs.line_matrix = concat(Matrix{1, 0, 0, 1, 0, -gs.leading}, gs.line_matrix);
    gs.text_matrix = gs.line_matrix;
  }

  // The longer operations are kept out of operation(), which every
  // operation of a page enters: its entry and exit stay short.
  [[gnu::noinline]] void curve(const std::string_view op, std::span<const ContentOperand> ops) {
    path.has_curves = true;
    // "x1 y1 x2 y2 x3 y3 c" after a point, as nearly every curve is drawn:
    // the same steps as below without asking again for each operand and
    // for the path's box.
    if (op == "c" && ops.size() == 6 && path.current && path.bbox &&
        std::all_of(ops.begin(), ops.end(), [](const ContentOperand& o) { return o.is_number(); })) {
      const Matrix& m = gs.ctm;
      Curve c;
      c.p0 = *path.current;
      c.p1 = m.apply({ops[0].number, ops[1].number});
      c.p2 = m.apply({ops[2].number, ops[3].number});
      c.p3 = m.apply({ops[4].number, ops[5].number});
      Box& b = *path.bbox;
      for (const Pt p : {c.p1, c.p2, c.p3}) {
        // NaN never wins a comparison, so it never widens the box.
        if (p.x < b.x0) b.x0 = p.x;
        if (p.y < b.y0) b.y0 = p.y;
        if (p.x > b.x1) b.x1 = p.x;
        if (p.y > b.y1) b.y1 = p.y;
      }
      path.curves.push_back(c);
      if (path.subpaths.empty()) path.subpaths.add();
      // The quarters worked out in place, then added at once.
      Pt quarters[kQuarterWeights.size()];
      for (std::size_t k = 0; k < kQuarterWeights.size(); ++k) quarters[k] = bezier(c, kQuarterWeights[k]);
      path.subpaths.add_points(quarters);
      path.current = c.p3;
      path.run.clear();
      return;
    }
    // The operands by pairs as points; the last pair ends the curve.
    const std::size_t pairs = ops.size() / 2;
    // The points of an operation of at most three are placed once each.
    Pt placed[3];
    const std::size_t kept = std::min<std::size_t>(pairs, 3);
    for (std::size_t k = 0; k < kept; ++k) placed[k] = point(ops, 2 * k);
    auto at = [&](std::size_t k) { return k < kept ? placed[k] : point(ops, 2 * k); };
    for (std::size_t k = 0; k < pairs; ++k) path.extend(at(k));
    if (ops.size() >= 4 && path.current) {
      Curve c;
      c.p0 = *path.current;
      if (op == "c" && ops.size() == 6) {
        c.p1 = at(0), c.p2 = at(1), c.p3 = at(2);
      } else if (op == "v") {
        c.p1 = *path.current, c.p2 = at(0), c.p3 = at(1);
      } else {
        c.p1 = at(0), c.p2 = at(pairs - 1), c.p3 = at(pairs - 1);
      }
      path.curves.push_back(c);
      for (const CurveWeights& w : kQuarterWeights) path.add_subpath_point(bezier(c, w));
    }
    if (ops.size() >= 2) {
      path.current = at(pairs - 1);
      path.run.clear();
    }
  }

  // The dash pattern of "[array] phase d". A pattern of no length, or one
  // with a negative or non-number entry, draws solid lines.
  [[gnu::noinline]] void set_dash(const ContentOperation& operation) {
    const std::span<const ContentOperand> ops = operation.operands;
    gs.dash.clear();
    gs.dash_phase = 0;
    if (ops.size() < 2 || ops[0].kind != ContentOperand::Kind::Array) return;
    float total = 0;
    for (const ContentOperand& e : operation.array(ops[0])) {
      if (!e.is_number() || !(e.number >= 0) || gs.dash.size() >= kMaxDashEntries) {
        gs.dash.clear();
        return;
      }
      gs.dash.push_back(e.number);
      total += e.number;
    }
    if (!(total > 0)) {
      gs.dash.clear();
      return;
    }
    gs.dash_phase = num(ops, 1);
  }

  // The clip a painting operation is drawn within, taken where it paints.
  ClipRecord clip_record() const { return {gs.clip_active, gs.clip}; }

  void operation(const ContentOperation& operation) {
    const std::string_view op = operation.op;
    const std::span<const ContentOperand> ops = operation.operands;
    if (++ctx.operations > kMaxOperations) {
      stopped = true;
      return;
    }
    if ((ctx.operations & 255) == 0 && page_records(ctx) > kMaxPageRecords) {
      end_page_drawing(ctx);
      stopped = true;
      return;
    }
    if (pending_clip && is_painting(op)) {
      Box b = *pending_clip;
      if (gs.clip_active) {
        b = {std::max(b.x0, gs.clip.x0), std::max(b.y0, gs.clip.y0), std::min(b.x1, gs.clip.x1),
             std::min(b.y1, gs.clip.y1)};
      }
      gs.clip = b;
      gs.clip_active = true;
      pending_clip.reset();
    }
    const std::size_t n = op.size();
    const char c0 = n ? op[0] : 0;
    if (n == 1) {
      switch (c0) {
        case 'q': save_state(); return;
        case 'Q': restore_state(); return;
        case 'w': gs.line_width = ops.empty() ? 1.0f : num(ops, 0); return;
        case 'd': set_dash(operation); return;
        case 'g':
          gs.fill_white = !ops.empty() && num(ops, 0) >= 0.99f;
          gs.fill_red = false;
          return;
        case 'k':
          if (ops.size() == 4) {
            gs.fill_white = num(ops, 0) <= 0.01f && num(ops, 1) <= 0.01f && num(ops, 2) <= 0.01f &&
                            num(ops, 3) <= 0.01f;
          } else {
            gs.fill_white = false;
          }
          gs.fill_red = false;
          return;
        case 'm': path_move_to(path, point(ops, 0)); return;
        case 'l': path_line_to(path, point(ops, 0)); return;
        case 'c':
        case 'v':
        case 'y': curve(op, ops); return;
        case 'h': path_close(path); return;
        case 'S':
          stroke_path(ctx, path, gs, clip_record());
          path.reset();
          return;
        case 's':
          path_close(path);
          stroke_path(ctx, path, gs, clip_record());
          path.reset();
          return;
        case 'f':
        case 'F':
          fill_path(ctx, path, gs, clip_record());
          path.reset();
          return;
        case 'B':
          paint_path(ctx, path, true, true, clip_record());
          path.reset();
          return;
        case 'b':
          path_close(path);
          paint_path(ctx, path, true, true, clip_record());
          path.reset();
          return;
        case 'n': path.reset(); return;
        case 'W': arm_clip(); return;
        case '\'':
          next_line();
          if (!ops.empty() && ops.back().is_string()) show_string(ops.back().text);
          return;
        case '"':
          // The PDF standard has this operator set the word and character
          // spacing from its first two operands; the reader leaves both as
          // they were, on purpose. The readings a page must agree with (those
          // stored in PDFs, and those the other clients of a shared score
          // make) placed every later glyph, word and text box of the line
          // without that spacing, and positions are what marks refer to.
          next_line();
          if (!ops.empty() && ops.back().is_string()) show_string(ops.back().text);
          return;
        default: return;
      }
    }
    if (n == 2) {
      // One switch on both characters in place of a chain of comparisons.
      switch (two_characters(op[0], op[1])) {
        case two_characters('c', 'm'): {
          if (auto m = six_numbers(ops)) gs.ctm = concat(*m, gs.ctm);
          break;
        }
        case two_characters('r', 'g'): {
          if (ops.size() == 3) {
            float r = num(ops, 0), g = num(ops, 1), b = num(ops, 2);
            gs.fill_white = r >= 0.99f && g >= 0.99f && b >= 0.99f;
            gs.fill_red = r >= 0.9f && g <= 0.1f && b <= 0.1f;
          } else {
            gs.fill_white = gs.fill_red = false;
          }
          break;
        }
        case two_characters('r', 'e'): {
          float x = num(ops, 0), y = num(ops, 1), w = num(ops, 2), h = num(ops, 3);
          path_move_to(path, gs.ctm.apply({x, y}));
          path_line_to(path, gs.ctm.apply({x + w, y}));
          path_line_to(path, gs.ctm.apply({x + w, y + h}));
          path_line_to(path, gs.ctm.apply({x, y + h}));
          path_close(path);
          break;
        }
        case two_characters('f', '*'): {
          fill_path(ctx, path, gs, clip_record());
          path.reset();
          break;
        }
        case two_characters('B', '*'): {
          paint_path(ctx, path, true, true, clip_record());
          path.reset();
          break;
        }
        case two_characters('b', '*'): {
          path_close(path);
          paint_path(ctx, path, true, true, clip_record());
          path.reset();
          break;
        }
        case two_characters('W', '*'): {
          arm_clip();
          break;
        }
        case two_characters('B', 'T'): {
          gs.text_matrix = gs.line_matrix = Matrix{};
          break;
        }
        case two_characters('T', 'f'): {
          gs.font_name.reset();
          if (!ops.empty() && ops[0].is_name()) gs.font_name = std::string(ops[0].text);
          gs.font_size = num(ops, 1);
          break;
        }
        case two_characters('T', 'r'): {
          gs.render_mode = !ops.empty() && ops[0].kind == ContentOperand::Kind::Integer ? ops[0].integer : 0;
          break;
        }
        case two_characters('T', 'L'): {
          gs.leading = num(ops, 0);
          break;
        }
        case two_characters('T', 'c'): {
          gs.char_spacing = num(ops, 0);
          break;
        }
        case two_characters('T', 'w'): {
          gs.word_spacing = num(ops, 0);
          break;
        }
        case two_characters('T', 'z'): {
          gs.horizontal_scale = (ops.empty() ? 100.0f : num(ops, 0)) / 100.0f;
          break;
        }
        case two_characters('T', 'm'): {
          if (auto m = six_numbers(ops)) gs.text_matrix = gs.line_matrix = *m;
          break;
        }
        case two_characters('T', 'd'):
        case two_characters('T', 'D'): {
          float tx = num(ops, 0), ty = num(ops, 1);
          if (op == "TD") gs.leading = -ty;
          gs.line_matrix = concat(Matrix{1, 0, 0, 1, tx, ty}, gs.line_matrix);
          gs.text_matrix = gs.line_matrix;
          break;
        }
        case two_characters('T', '*'): {
          next_line();
          break;
        }
        case two_characters('T', 'j'): {
          if (!ops.empty() && ops[0].is_string()) show_string(ops[0].text);
          break;
        }
        case two_characters('T', 'J'): {
          if (!ops.empty() && ops[0].kind == ContentOperand::Kind::Array) {
            elements.clear();
            for (const ContentOperand& item : operation.array(ops[0])) {
              if (item.is_string()) elements.push_back({false, 0, item.text});
              else if (item.is_number()) elements.push_back({true, item.number, {}});
            }
            show();
          }
          break;
        }
        case two_characters('D', 'o'): {
          if (!ops.empty() && ops[0].is_name()) draw_xobject(ctx, resources, ops[0].text, gs.ctm, clip_record(), depth);
          break;
        }
        case two_characters('B', 'I'): {
          if (inline_mask_paints(operation)) paint_unit_square(ctx, gs.ctm, clip_record());
          break;
        }
        default: break;
      }
      return;
    }
    if (op == "BMC") {
      open_marked(false);
    } else if (op == "BDC") {
      bool hide = false;
      if (ops.size() >= 2 && ops[0].is_name() && ops[0].text == "/OC" && ops[1].is_name()) {
        if (auto props = lookup_in_dicts(resources, "/Properties", std::string(ops[1].text)))
          hide = optional_content_hidden(ctx, *props);
      }
      open_marked(hide);
    } else if (op == "EMC") {
      if (!marked.empty()) {
        hidden_open -= marked.back() ? 1 : 0;
        marked.pop_back();
      }
      ctx.hidden = hidden_open != 0;
    }
  }

  [[gnu::noinline]] void save_state() {
    if (stack.size() < kMaxStateDepth) stack.push_back(gs);
  }
  [[gnu::noinline]] void restore_state() {
    if (!stack.empty()) {
      gs = std::move(stack.back());
      stack.pop_back();
    }
  }

  // What is drawn is hidden while any open marked sequence hides it; the
  // hiding ones are counted, so no operation looks through the open ones.
  void open_marked(bool hide) {
    marked.push_back(hide);
    hidden_open += hide ? 1 : 0;
    ctx.hidden = hidden_open != 0;
  }

  void arm_clip() {
    if (!path.has_curves && path.subpath_count == 1 && path.rectangles.size() == 1) pending_clip = path.rectangles[0];
  }
};

}  // namespace

void interpret_content_stream(PageContext& ctx, std::string_view content, const std::vector<Obj>& resources,
                              const Matrix& ctm, int depth) {
  if (ctx.operations > kMaxOperations || !ctx.pdf || !ctx.doc) return;
  ctx.content_bytes += content.size();
  if (ctx.content_bytes > kMaxContentBytes) return;
  // Each depth keeps its buffers from run to run: one run at a time uses
  // them, as a form's run is one depth below its caller's.
  const auto slot = static_cast<std::size_t>(std::max(depth, 0));
  while (ctx.run_buffers.size() <= slot) ctx.run_buffers.push_back(std::make_unique<RunBuffers>());
  RunBuffers& buffers = *ctx.run_buffers[slot];
  buffers.stack.clear();
  buffers.path.reset();
  buffers.marked.clear();
  Run run{ctx, resources, depth, {}, buffers.stack, buffers.path, buffers.marked, buffers.elements, {}, false};
  run.gs.ctm = ctm;
  ContentLexer& lexer = buffers.lexer;
  lexer.restart(content);
  ContentOperation& operation = buffers.operation;
  try {
    while (!run.stopped && lexer.next(operation)) run.operation(operation);
  } catch (const std::exception&) {
    // A failure of the object library keeps what was collected before.
  }
}

}  // namespace tolvarine::score_reader
