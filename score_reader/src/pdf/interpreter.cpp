#include "pdf/interpreter.hpp"
#include "pdf/qpdf_include.hpp"  // first: before any qpdf header

#include <qpdf/QPDFObjectHandle.hh>

#include <cmath>
#include <exception>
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

void finish_subpath(CurrentPath& path);  // path_geometry.cpp

void path_move_to(CurrentPath& path, Pt p) {
  finish_subpath(path);
  if (!path.subpaths.empty() && path.subpaths.back().size() == 1) {
    path.subpaths.pop_back();
    if (path.subpath_count > 0) --path.subpath_count;
  }
  ++path.subpath_count;
  path.subpaths.push_back({p});
  path.run.assign(1, p);
  path.extend(p);
  path.current = p;
  path.start = p;
}

void path_line_to(CurrentPath& path, Pt p) {
  if (path.current) path.segments.push_back({*path.current, p});
  path.extend(p);
  path.run.push_back(p);
  if (path.subpaths.empty()) path.subpaths.emplace_back();
  path.subpaths.back().push_back(p);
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

Pt bezier(const Curve& c, float t) {
  float u = 1 - t;
  float a = u * u * u, b = 3 * u * u * t, cc = 3 * u * t * t, d = t * t * t;
  return {a * c.p0.x + b * c.p1.x + cc * c.p2.x + d * c.p3.x, a * c.p0.y + b * c.p1.y + cc * c.p2.y + d * c.p3.y};
}

float num(std::vector<Obj>& ops, std::size_t i) { return i < ops.size() ? number_value(ops[i]) : 0.0f; }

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

std::optional<Matrix> six_numbers(std::vector<Obj>& ops) {
  std::vector<float> v;
  for (Obj& o : ops)
    if (is_number(o)) v.push_back(number_value(o));
  if (v.size() != 6) return std::nullopt;
  return Matrix{v[0], v[1], v[2], v[3], v[4], v[5]};
}

struct Run {
  PageContext& ctx;
  std::vector<Obj> resources;
  int depth;
  GraphicsState gs;
  std::vector<GraphicsState> stack;
  CurrentPath path;
  std::vector<bool> marked;
  std::optional<Box> pending_clip;
  bool stopped = false;

  Pt point(std::vector<Obj>& ops, std::size_t i) const { return gs.ctm.apply({num(ops, i), num(ops, i + 1)}); }

  void show(const std::vector<TextElement>& elements) {
    Obj* innermost = resources.empty() ? nullptr : &resources.front();
    show_text_glyphs(ctx, resources, innermost, gs, elements);
  }

  void next_line() {
    gs.line_matrix = concat(Matrix{1, 0, 0, 1, 0, -gs.leading}, gs.line_matrix);
    gs.text_matrix = gs.line_matrix;
  }

  void curve(const std::string_view op, std::vector<Obj>& ops) {
    path.has_curves = true;
    std::vector<Pt> pts;
    for (std::size_t i = 0; i + 1 < ops.size(); i += 2) pts.push_back(point(ops, i));
    for (Pt p : pts) path.extend(p);
    if (ops.size() >= 4 && path.current) {
      Curve c;
      c.p0 = *path.current;
      if (op == "c" && ops.size() == 6) {
        c.p1 = pts[0], c.p2 = pts[1], c.p3 = pts[2];
      } else if (op == "v") {
        c.p1 = *path.current, c.p2 = pts[0], c.p3 = pts[1];
      } else {
        c.p1 = pts[0], c.p2 = pts.back(), c.p3 = pts.back();
      }
      path.curves.push_back(c);
      if (path.subpaths.empty()) path.subpaths.emplace_back();
      for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) path.subpaths.back().push_back(bezier(c, t));
    }
    if (ops.size() >= 2) {
      path.current = pts.back();
      path.run.clear();
    }
  }

  ClipRecord clip_record() const { return {gs.clip_active, gs.clip}; }

  void operation(std::string_view op, std::vector<Obj>& ops) {
    if (++ctx.operations > kMaxOperations) {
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
    const ClipRecord clip = clip_record();
    const std::size_t n = op.size();
    const char c0 = n ? op[0] : 0;
    if (n == 1) {
      switch (c0) {
        case 'q':
          if (stack.size() < kMaxStateDepth) stack.push_back(gs);
          return;
        case 'Q':
          if (!stack.empty()) {
            gs = std::move(stack.back());
            stack.pop_back();
          }
          return;
        case 'w': gs.line_width = ops.empty() ? 1.0f : num(ops, 0); return;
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
          stroke_path(ctx, path, gs, clip);
          path.reset();
          return;
        case 's':
          path_close(path);
          stroke_path(ctx, path, gs, clip);
          path.reset();
          return;
        case 'f':
        case 'F':
          fill_path(ctx, path, gs, clip);
          path.reset();
          return;
        case 'B':
          paint_path(ctx, path, true, true, clip);
          path.reset();
          return;
        case 'b':
          path_close(path);
          paint_path(ctx, path, true, true, clip);
          path.reset();
          return;
        case 'n': path.reset(); return;
        case 'W': arm_clip(); return;
        case '\'':
          next_line();
          if (!ops.empty() && ops.back().isString()) show({TextElement{false, 0, ops.back().getStringValue()}});
          return;
        case '"':
          // The PDF standard has this operator set the word and character
          // spacing from its first two operands; the reader leaves both as
          // they were, on purpose. The readings a page must agree with (those
          // stored in PDFs, and those the other clients of a shared score
          // make) placed every later glyph, word and text box of the line
          // without that spacing, and positions are what marks refer to.
          next_line();
          if (!ops.empty() && ops.back().isString()) show({TextElement{false, 0, ops.back().getStringValue()}});
          return;
        default: return;
      }
    }
    if (n == 2) {
      if (op == "cm") {
        if (auto m = six_numbers(ops)) gs.ctm = concat(*m, gs.ctm);
      } else if (op == "rg") {
        if (ops.size() == 3) {
          float r = num(ops, 0), g = num(ops, 1), b = num(ops, 2);
          gs.fill_white = r >= 0.99f && g >= 0.99f && b >= 0.99f;
          gs.fill_red = r >= 0.9f && g <= 0.1f && b <= 0.1f;
        } else {
          gs.fill_white = gs.fill_red = false;
        }
      } else if (op == "re") {
        float x = num(ops, 0), y = num(ops, 1), w = num(ops, 2), h = num(ops, 3);
        path_move_to(path, gs.ctm.apply({x, y}));
        path_line_to(path, gs.ctm.apply({x + w, y}));
        path_line_to(path, gs.ctm.apply({x + w, y + h}));
        path_line_to(path, gs.ctm.apply({x, y + h}));
        path_close(path);
      } else if (op == "f*") {
        fill_path(ctx, path, gs, clip);
        path.reset();
      } else if (op == "B*") {
        paint_path(ctx, path, true, true, clip);
        path.reset();
      } else if (op == "b*") {
        path_close(path);
        paint_path(ctx, path, true, true, clip);
        path.reset();
      } else if (op == "W*") {
        arm_clip();
      } else if (op == "BT") {
        gs.text_matrix = gs.line_matrix = Matrix{};
      } else if (op == "Tf") {
        gs.font_name.reset();
        if (!ops.empty() && ops[0].isName()) gs.font_name = ops[0].getName();
        gs.font_size = num(ops, 1);
      } else if (op == "Tr") {
        gs.render_mode = !ops.empty() && ops[0].isInteger() ? ops[0].getIntValue() : 0;
      } else if (op == "TL") {
        gs.leading = num(ops, 0);
      } else if (op == "Tc") {
        gs.char_spacing = num(ops, 0);
      } else if (op == "Tw") {
        gs.word_spacing = num(ops, 0);
      } else if (op == "Tz") {
        gs.horizontal_scale = (ops.empty() ? 100.0f : num(ops, 0)) / 100.0f;
      } else if (op == "Tm") {
        if (auto m = six_numbers(ops)) gs.text_matrix = gs.line_matrix = *m;
      } else if (op == "Td" || op == "TD") {
        float tx = num(ops, 0), ty = num(ops, 1);
        if (op == "TD") gs.leading = -ty;
        gs.line_matrix = concat(Matrix{1, 0, 0, 1, tx, ty}, gs.line_matrix);
        gs.text_matrix = gs.line_matrix;
      } else if (op == "T*") {
        next_line();
      } else if (op == "Tj") {
        if (!ops.empty() && ops[0].isString()) show({TextElement{false, 0, ops[0].getStringValue()}});
      } else if (op == "TJ") {
        if (!ops.empty() && ops[0].isArray()) {
          std::vector<TextElement> elements;
          for (Obj& item : ops[0].getArrayAsVector()) {
            if (item.isString()) elements.push_back({false, 0, item.getStringValue()});
            else if (is_number(item)) elements.push_back({true, number_value(item), {}});
          }
          show(elements);
        }
      } else if (op == "Do") {
        if (!ops.empty() && ops[0].isName()) draw_xobject(ctx, resources, ops[0].getName(), gs.ctm, clip, depth);
      } else if (op == "BI") {
        if (!ops.empty() && ops[0].isStream() && unit_mask_paints(ops[0])) paint_unit_square(ctx, gs.ctm, clip);
      }
      return;
    }
    if (op == "BMC") {
      marked.push_back(false);
      update_hidden();
    } else if (op == "BDC") {
      bool hide = false;
      if (ops.size() >= 2 && ops[0].isName() && ops[0].getName() == "/OC" && ops[1].isName()) {
        if (auto props = lookup_in_dicts(resources, "/Properties", ops[1].getName()))
          hide = optional_content_hidden(ctx, *props);
      }
      marked.push_back(hide);
      update_hidden();
    } else if (op == "EMC") {
      if (!marked.empty()) marked.pop_back();
      update_hidden();
    }
  }

  void update_hidden() {
    bool h = false;
    for (bool m : marked) h = h || m;
    ctx.hidden = h;
  }

  void arm_clip() {
    if (!path.has_curves && path.subpath_count == 1 && path.rectangles.size() == 1) pending_clip = path.rectangles[0];
  }
};

// Feeds the library's tokens to a run: operands are gathered until their
// operator arrives; an inline image (BI ... ID data EI) becomes one "BI"
// operation whose operand is a stream holding the image dictionary.
class Feeder : public QPDFObjectHandle::ParserCallbacks {
 public:
  Feeder(Run& run, PdfDocument* doc, std::size_t image_slot) : run_(run), doc_(doc), image_slot_(image_slot) {}
  void handleObject(QPDFObjectHandle obj) override {
    if (run_.stopped) {
      terminateParsing();
      return;
    }
    if (obj.isOperator()) {
      std::string op = obj.getOperatorValue();
      if (op == "BI") {
        in_image_ = true;
        operands_.clear();
        return;
      }
      if (in_image_) {
        if (op == "ID") return;
        if (op == "EI") {
          in_image_ = false;
          Obj dict = Obj::newDictionary();
          for (std::size_t i = 0; i + 1 < operands_.size(); i += 2)
            if (operands_[i].isName()) dict.replaceKey(operands_[i].getName(), operands_[i + 1]);
          std::vector<Obj> ops;
          if (doc_) {
            Obj stream = scratch_stream(*doc_, image_slot_, image_data_);
            stream.replaceDict(dict);
            ops.push_back(stream);
          }
          operands_.clear();
          run_.operation("BI", ops);
          return;
        }
      }
      run_.operation(op, operands_);
      operands_.clear();
      if (run_.stopped) terminateParsing();
      return;
    }
    if (obj.isInlineImage()) {
      image_data_ = obj.getInlineImageValue();
      return;
    }
    operands_.push_back(obj);
  }
  void handleEOF() override {}

 private:
  Run& run_;
  PdfDocument* doc_;
  std::size_t image_slot_;
  std::vector<Obj> operands_;
  bool in_image_ = false;
  std::string image_data_;
};

}  // namespace

void interpret_content_stream(PageContext& ctx, const std::string& content, const std::vector<Obj>& resources,
                              const Matrix& ctm, int depth) {
  if (ctx.operations > kMaxOperations || !ctx.pdf || !ctx.doc) return;
  Run run{ctx, resources, depth, {}, {}, {}, {}, {}, false};
  run.gs.ctm = ctm;
  try {
    // Slots: the content of each form depth, then one for inline images.
    const auto slot = static_cast<std::size_t>(depth);
    Obj stream = scratch_stream(*ctx.doc, slot, content);
    Feeder feeder(run, ctx.doc, static_cast<std::size_t>(kMaxFormDepth) + 1);
    Obj::parseContentStream(stream, &feeder);
  } catch (...) {
    // A content that cannot be split keeps what was collected before.
  }
}

}  // namespace tolvarine::score_reader
