/*
 * Draws patches onto the pages of a PDF held in memory and returns the bytes of the changed file.
 * The page indexes are checked first, then one music font is written for the glyphs of all the
 * drawings, and each drawing becomes a content stream text appended to its page. The sorted list
 * of code points ties the two together: a glyph's place in it is the character code its page
 * content shows. The first failure ends the whole run, so no partly drawn file is returned.
 */
#include "tolvarine/score_reader/page_drawing/flatten.hpp"

#include "page_drawing/page_content.hpp"
#include "page_drawing/resources.hpp"

#include <algorithm>
#include <stdexcept>

#include "page_drawing/content_text.hpp"
#include "reading/pdf_access.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/page_drawing/glyph_outlines.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

namespace {

using namespace content_text;

constexpr char32_t kFlatSign = 0x266D;
constexpr char32_t kSharpSign = 0x266F;
constexpr std::uint32_t kFlatGlyph = 0xE260;
constexpr std::uint32_t kSharpGlyph = 0xE262;

// The resource names one drawing's content uses on its page.
struct Names {
  // Preferred names to start from; draw_on_page replaces those its drawing needs with the names
  // free_resource_name returns, before any content is written.
  std::string music_font = kMusicFontName;
  std::string text_font = kTextFontName;
  std::string tint = kTintStateName;
};

// Turns page fractions with y down into points with y up: at h = 800, y = 0.25 lands at 600. Line
// widths and text sizes are fractions of the height too, so they scale by h alone.
struct Display {
  float w = 0, h = 0;
  void point(std::string& out, float x, float y) const { put_point(out, x * w, h - y * h); }
};

void put_quad(std::string& out, const Display& d, const std::array<float, 8>& q) {
  for (int i = 0; i < 4; ++i) {
    d.point(out, q[2 * i], q[2 * i + 1]);
    out += i == 0 ? " m " : i == 3 ? " l h\n" : " l ";
  }
  out += "f\n";
}

// The re operator gets the lower left corner and a positive size; with y down, that corner has the
// larger y, `bottom`.
void put_rect(std::string& out, const Display& d, const std::array<float, 4>& r) {
  const auto [left, top, right, bottom] = r;
  d.point(out, left, bottom);
  out += ' ';
  put_fixed(out, (right - left) * d.w);
  out += ' ';
  put_fixed(out, (bottom - top) * d.h);
  out += " re f\n";
}

void put_pair(std::string& out, base::Point p) { put_point(out, p.x, p.y); }

void put_shape(std::string& out, const Display& d, const std::vector<base::Point>& shape) {
  const std::size_t n = shape.size();
  if (n < 3) return;
  std::vector<base::Point> p;
  p.reserve(n);
  for (base::Point q : shape) p.push_back({q.x * d.w, d.h - q.y * d.h});
  put_pair(out, p[0]);
  out += " m\n";
  // A smooth closed curve through all the points, one Bézier piece from each point to the next.
  // The control points lie a sixth of the distance between a point's two neighbours away from it,
  // so pieces meet without a corner: neighbours at x 0 and 12 around a point at 6 put its outgoing
  // control at 8. The indexes wrap round, and adding n before taking 1 keeps the unsigned index
  // from underflowing at i = 0.
  for (std::size_t i = 0; i < n; ++i) {
    const base::Point prev = p[(i + n - 1) % n], here = p[i], next = p[(i + 1) % n], after = p[(i + 2) % n];
    const base::Point c1{here.x + (next.x - prev.x) / 6, here.y + (next.y - prev.y) / 6};
    const base::Point c2{next.x - (after.x - here.x) / 6, next.y - (after.y - here.y) / 6};
    put_pair(out, c1);
    out += ' ';
    put_pair(out, c2);
    out += ' ';
    put_pair(out, next);
    out += " c\n";
  }
  out += "h\nf\n";
}

// A text item: runs of Helvetica with the flat and sharp signs drawn between
// them as filled outlines. Characters that WinAnsiEncoding has no code for
// are written as "?".
void put_text(std::string& out, const Display& d, const TextItem& item, const std::string& font) {
  const float s = item.size * d.h;
  float pen = item.x * d.w;
  const float baseline = d.h - item.y * d.h;
  std::string run, piece;
  for (std::size_t pos = 0; pos < item.text.size();) {
    const char32_t c = base::next_scalar(item.text, pos);
    if (c == kFlatSign || c == kSharpSign) {
      // The text gathered so far has to go out before the sign is placed, since the sign stands at
      // the pen after it.
      flush_text_run(s, pen, baseline, run, piece, font);
      const float z = 0.32F * s;
      const std::uint32_t glyph = c == kFlatSign ? kFlatGlyph : kSharpGlyph;
      const auto box = smufl_glyph_data(glyph).value_or(std::array<float, 4>{0, 0, 1, 0});
      // Taking off the box's left edge puts the sign's ink right at the pen, whatever its side
      // bearing. At s = 10 the scale z is 3.2, and the pen then moves on by the scaled ink width
      // plus 0.5. It moves even when no outline is found, leaving a gap in place of the sign.
      if (auto path = glyph_path_text(glyph, pen - z * box[0], baseline + 0.6F * z, z)) {
        piece += *path;
        piece += "\nf\n";
      }
      pen = pen + 0.05F * s + z * (box[2] - box[0]);
    } else {
      run += static_cast<char>(win_ansi_code(c).value_or('?'));
    }
  }
  flush_text_run(s, pen, baseline, run, piece, font);
  out += piece;
}

// Later marks cover earlier ones, so the order matters: tints, white patches, lines, black shapes,
// glyphs, texts. The tint's state and colour stay inside q and Q, while the white fill lasts until
// "0 g" sets black again for everything after it. That "0 g" is written even for an empty drawing,
// and draw_on_page compares against exactly this text.
std::string drawing_content(const PageDrawing& drawing, const Display& d, std::span<const std::uint32_t> codes,
                            const Names& names) {
  std::string c;
  if (!drawing.tints.empty()) {
    c += "q\n/" + names.tint + " gs\n1 0.86 0.6 rg\n";
    for (const auto& r : drawing.tints) put_rect(c, d, r);
    c += "Q\n";
  }
  if (!drawing.whiteouts.empty() || !drawing.white_quads.empty()) {
    c += "1 g\n1 G\n";
    for (const auto& r : drawing.whiteouts) put_rect(c, d, r);
    for (const auto& q : drawing.white_quads) put_quad(c, d, q);
  }
  if (!drawing.lines.empty()) {
    c += "0 G\n1 J\n";
    for (const StrokedLine& l : drawing.lines) {
      // The floor of 0.1 point keeps a very thin line from being written with width 0.000.
      put_fixed(c, std::max(l.width * d.h, 0.1F));
      c += " w\n";
      d.point(c, l.x0, l.y0);
      c += " m ";
      d.point(c, l.x1, l.y1);
      c += " l S\n";
    }
    c += "0 J\n";
  }
  c += "0 g\n";
  for (const auto& q : drawing.black_quads) put_quad(c, d, q);
  for (const auto& shape : drawing.shapes) put_shape(c, d, shape);
  for (const PlacedGlyph& g : drawing.glyphs) {
    // The search needs `codes` sorted and free of duplicates, and the same list the font was
    // written from. With codes E050, E0A4 and E262, the glyph E262 is shown as <02>; a glyph that
    // has no outline is not in the list and is skipped.
    const auto at = std::lower_bound(codes.begin(), codes.end(), g.code_point);
    if (at == codes.end() || *at != g.code_point) continue;
    c += "BT\n/" + names.music_font + " ";
    // A SMuFL font's em is four staff spaces, hence the 4: a space of 0.01 on a page 800 high
    // gives size 32.
    put_fixed(c, 4 * g.staff_space * d.h);
    c += " Tf\n1 0 0 1 ";
    d.point(c, g.x, g.y);
    c += " Tm\n<";
    put_hex(c, static_cast<std::uint32_t>(at - codes.begin()), 2);
    c += "> Tj\nET\n";
  }
  for (const TextItem& t : drawing.texts) put_text(c, d, t, names.text_font);
  return c;
}

Result<void> draw_on_page(EditedPdf& doc, const PageDrawing& drawing, std::span<const std::uint32_t> codes,
                          std::optional<QPDFObjectHandle> music_font) {
  const QPDFObjGen page = doc.pages[drawing.page_index];
  Display d;
  const std::string matrix = display_matrix_text(doc.pdf, page, d.w, d.h);
  // New objects for the text font and the tint state are written only when
  // they are registered; until then a null stands for them, which matches no
  // name the page already uses.
  Names names;
  const bool glyphs = music_font && !drawing.glyphs.empty();
  if (glyphs) {
    auto name = free_resource_name(doc.pdf, page, "Font", kMusicFontName, *music_font);
    if (!name) return unexpected(name.error());
    names.music_font = *name;
  }
  if (!drawing.texts.empty()) {
    auto name = free_resource_name(doc.pdf, page, "Font", kTextFontName, QPDFObjectHandle::newNull());
    if (!name) return unexpected(name.error());
    names.text_font = *name;
  }
  if (!drawing.tints.empty()) {
    auto name = free_resource_name(doc.pdf, page, "ExtGState", kTintStateName, QPDFObjectHandle::newNull());
    if (!name) return unexpected(name.error());
    names.tint = *name;
  }
  const std::string content = drawing_content(drawing, d, codes, names);
  // Nothing was painted, as when every glyph lacked an outline or every shape had under three
  // points. Leaving here, before any resource is registered, spares the page an unused font or
  // state.
  if (content == "0 g\n") return {};
  if (glyphs) {
    if (auto ok = add_page_resource(doc.pdf, page, "Font", names.music_font, *music_font); !ok)
      return unexpected(ok.error());
  }
  if (!drawing.texts.empty()) {
    if (auto ok = add_page_resource(doc.pdf, page, "Font", names.text_font, write_text_font(doc.pdf)); !ok)
      return unexpected(ok.error());
  }
  if (!drawing.tints.empty()) {
    if (auto ok = add_page_resource(doc.pdf, page, "ExtGState", names.tint, write_tint_state(doc.pdf)); !ok)
      return unexpected(ok.error());
  }
  // drawing_content pairs its own q and Q, so this last Q belongs to the matrix text in front.
  return append_page_content(doc.pdf, page, matrix + content + "Q\n");
}

}  // namespace

Result<std::string> flatten_patches_into_pdf(std::string_view pdf_bytes, std::span<const PageDrawing> drawings) {
  auto loaded = load_edited_pdf(pdf_bytes);
  if (!loaded) return unexpected(loaded.error());
  EditedPdf& doc = **loaded;
  // Checking every index before the first change keeps the lookup in doc.pages within range in
  // draw_on_page.
  for (const PageDrawing& drawing : drawings) {
    if (auto ok = check_page_index(drawing.page_index, doc.pages.size()); !ok) return unexpected(ok.error());
  }
  // QPDF reports errors by throwing; those raised while fonts and pages are written become a
  // failed result here.
  try {
    std::vector<std::uint32_t> codes;
    for (const PageDrawing& drawing : drawings)
      for (const PlacedGlyph& g : drawing.glyphs)
        if (glyph_outline(g.code_point)) codes.push_back(g.code_point);
    std::sort(codes.begin(), codes.end());
    codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
    std::optional<QPDFObjectHandle> music_font;
    if (!codes.empty()) music_font = write_music_font(doc.pdf, codes);
    for (const PageDrawing& drawing : drawings) {
      if (auto ok = draw_on_page(doc, drawing, codes, music_font); !ok) return unexpected(ok.error());
    }
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  return pdf_access::save(doc.pdf);
}

}  // namespace tolvarine::score_reader
