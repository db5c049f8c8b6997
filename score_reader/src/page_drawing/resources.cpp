/*
 * Builds the font and graphics state objects that drawings refer to, and writes text runs in the
 * text font. The music font is assembled from the glyph outlines in one pass that fills the glyph
 * procedures, the encoding, the widths and the Unicode map together, so that one index means the
 * same glyph in all of them. For text, win_ansi_code turns characters into codes, the caller
 * gathers those into a run, and flush_text_run writes the run and moves the pen by the widths from
 * helvetica_width.
 */
#include "page_drawing/resources.hpp"

#include <qpdf/QPDFObjectHandle.hh>

#include <algorithm>
#include <array>
#include <cmath>

#include "page_drawing/content_text.hpp"
#include "page_drawing/glyph_table.hpp"
#include "tolvarine/score_reader/page_drawing/glyph_outlines.hpp"

namespace tolvarine::score_reader {

namespace {

using Obj = QPDFObjectHandle;
using namespace content_text;

// The code space is a single byte, which matches the two hex digits that write_music_font puts out
// for each character code.
constexpr std::string_view kCmapHead =
    "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n/CMapName /ZelkBravura def\n"
    "1 begincodespacerange\n<00> <FF>\nendcodespacerange\n";
constexpr std::string_view kCmapTail = "endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";

// Helvetica's advance widths for the codes 32 to 126 (WinAnsiEncoding).
constexpr std::array<std::int16_t, 95> kHelveticaWidths = {
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333,  278, 278, 556, 556, 556,
    556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556, 1015, 667, 667, 722, 722, 667,
    611, 778, 722, 278, 500, 667, 556, 833, 722, 778, 667, 778, 722, 667,  611, 722, 667, 944, 667,
    667, 611, 278, 278, 278, 469, 556, 333, 556, 556, 500, 556, 556, 278,  556, 556, 222, 222, 500,
    222, 833, 556, 556, 556, 556, 333, 500, 278, 556, 500, 722, 500, 500,  500, 334, 260, 334, 584};

std::string glyph_name(std::uint32_t code_point) {
  std::string name = "uni";
  put_hex(name, code_point, 4);
  return name;
}

Obj new_stream(QPDF& pdf, const std::string& content) { return QPDFObjectHandle::newStream(&pdf, content); }

// Keeps at most three decimals and drops trailing zeros; three are just enough for the 0.001 of
// the font matrix.
Obj real(double value) { return QPDFObjectHandle::newReal(value, 3, true); }

}  // namespace

// The character code of a glyph is its position in `code_points`, starting at 0, so text drawn
// with this font must use the index in the same list. The third code point, for example, is shown
// with code 02.
QPDFObjectHandle write_music_font(QPDF& pdf, std::span<const std::uint32_t> code_points) {
  double font_x0 = 0, font_y0 = 0, font_x1 = 0, font_y1 = 0;
  Obj char_procs = QPDFObjectHandle::newDictionary();
  Obj differences = QPDFObjectHandle::newArray();
  differences.appendItem(QPDFObjectHandle::newInteger(0));
  Obj widths = QPDFObjectHandle::newArray();
  std::string cmap(kCmapHead);
  cmap += std::to_string(code_points.size()) + " beginbfchar\n";
  for (std::size_t i = 0; i < code_points.size(); ++i) {
    const std::uint32_t cp = code_points[i];
    // The box in font units, as the outline has it (a staff space's 250 units
    // would not come back whole from staff spaces in floats).
    const auto box = glyph_box_units(cp).value_or(std::array<std::int16_t, 4>{0, 0, 250, 250});
    const double x0 = box[0], y0 = box[1], x1 = box[2], y1 = box[3];
    // The advance is the right edge of the box rather than its width, since the pen starts at the
    // origin; a glyph wholly to the left of it gets 0 rather than a negative advance.
    const double width = std::max(x1, 0.0);
    std::string procedure;
    put_whole(procedure, width);
    procedure += " 0 ";
    // Lower edges are rounded down and upper edges up, so the declared box never becomes smaller
    // than the outline.
    put_whole(procedure, std::floor(x0));
    procedure += ' ';
    put_whole(procedure, std::floor(y0));
    procedure += ' ';
    put_whole(procedure, std::ceil(x1));
    procedure += ' ';
    put_whole(procedure, std::ceil(y1));
    // The d1 operator declares advance and box and makes the glyph a pure shape: its colour comes
    // from the text that shows it, so the procedure sets none.
    procedure += " d1\n";
    // Size 250 makes the scale exactly 1, so the path stays in the same units as the box and the
    // advance.
    procedure += glyph_path_text(cp, 0, 0, 250).value_or("");
    procedure += "\nf\n";
    const std::string name = glyph_name(cp);
    char_procs.replaceKey("/" + name, new_stream(pdf, procedure));
    differences.appendItem(QPDFObjectHandle::newName("/" + name));
    widths.appendItem(real(width));
    cmap += '<';
    put_hex(cmap, static_cast<std::uint32_t>(i), 2);
    cmap += "> <";
    put_hex(cmap, cp, 4);
    cmap += ">\n";
    // The font box started at zero, so it always takes in the origin as well as every glyph's box.
    font_x0 = std::min(font_x0, x0);
    font_y0 = std::min(font_y0, y0);
    font_x1 = std::max(font_x1, x1);
    font_y1 = std::max(font_y1, y1);
  }
  cmap += kCmapTail;
  Obj to_unicode = new_stream(pdf, cmap);
  Obj procs = pdf.makeIndirectObject(char_procs);

  Obj encoding = QPDFObjectHandle::newDictionary();
  encoding.replaceKey("/Type", QPDFObjectHandle::newName("/Encoding"));
  encoding.replaceKey("/Differences", differences);
  Obj font = QPDFObjectHandle::newDictionary();
  font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
  font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type3"));
  font.replaceKey("/BaseFont", QPDFObjectHandle::newName("/Bravura"));
  font.replaceKey("/Name", QPDFObjectHandle::newName("/Bravura"));
  font.replaceKey("/FontBBox",
                  QPDFObjectHandle::newArray(std::vector<Obj>{real(std::floor(font_x0)), real(std::floor(font_y0)),
                                                              real(std::ceil(font_x1)), real(std::ceil(font_y1))}));
  // One glyph unit is a thousandth of the font size, so a staff space of 250 units is a quarter of
  // it: text at size 40 has staff spaces of 10.
  font.replaceKey("/FontMatrix", QPDFObjectHandle::newArray(std::vector<Obj>{
                                     real(0.001), QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0),
                                     real(0.001), QPDFObjectHandle::newInteger(0), QPDFObjectHandle::newInteger(0)}));
  font.replaceKey("/CharProcs", procs);
  font.replaceKey("/Encoding", encoding);
  font.replaceKey("/FirstChar", QPDFObjectHandle::newInteger(0));
  // The codes run from 0 to the count less one, and /Widths must have one entry for each of them.
  font.replaceKey("/LastChar", QPDFObjectHandle::newInteger(static_cast<long long>(code_points.size()) - 1));
  font.replaceKey("/Widths", widths);
  font.replaceKey("/Resources", QPDFObjectHandle::newDictionary());
  font.replaceKey("/ToUnicode", to_unicode);
  return pdf.makeIndirectObject(font);
}

// Helvetica is one of the standard PDF fonts, so no font file is embedded. The encoding named here
// has to agree with win_ansi_code, which produces the codes.
QPDFObjectHandle write_text_font(QPDF& pdf) {
  Obj font = QPDFObjectHandle::newDictionary();
  font.replaceKey("/Type", QPDFObjectHandle::newName("/Font"));
  font.replaceKey("/Subtype", QPDFObjectHandle::newName("/Type1"));
  font.replaceKey("/BaseFont", QPDFObjectHandle::newName("/Helvetica"));
  font.replaceKey("/Encoding", QPDFObjectHandle::newName("/WinAnsiEncoding"));
  return pdf.makeIndirectObject(font);
}

QPDFObjectHandle write_tint_state(QPDF& pdf) {
  Obj state = QPDFObjectHandle::newDictionary();
  state.replaceKey("/Type", QPDFObjectHandle::newName("/ExtGState"));
  // Multiplying leaves black black and gives white the tint's colour, so notes under a tint stay
  // readable.
  state.replaceKey("/BM", QPDFObjectHandle::newName("/Multiply"));
  state.replaceKey("/ca", real(1.0));
  return pdf.makeIndirectObject(state);
}

// The table starts at code 32, so 'A' (65) is entry 33, which is 667. Codes outside the table get
// 556, the width of a digit, as an estimate.
int helvetica_width(unsigned char code) {
  if (code < 32 || code > 126) return 556;
  return kHelveticaWidths[code - 32];
}

void flush_text_run(float size, float& x, float y, std::string& run, std::string& out, std::string_view font) {
  if (run.empty()) return;
  out += "BT\n/";
  out += font;
  out += ' ';
  put_fixed(out, size);
  out += " Tf\n";
  put_point(out, x, y);
  out += " Td\n(";
  out += escape_pdf_text(run);
  out += ") Tj\nET\n";
  int width = 0;
  // The cast matters for codes above 127, which would be negative where char is signed. "Hi" at
  // size 10 adds 722 + 222 = 944 thousandths and moves x by 9.44.
  for (char c : run) width += helvetica_width(static_cast<unsigned char>(c));
  x += static_cast<float>(width) / 1000.0F * size;
  run.clear();
}

// Codes 32 to 126 and 160 to 255 equal their Unicode values; the block between them needs the
// table, where U+20AC becomes 0x80. U+007F and U+0080 to U+009F match nothing and give none.
std::optional<unsigned char> win_ansi_code(char32_t c) {
  if ((c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  if (c < 0x20) return static_cast<unsigned char>(c);
  // The codes 128 to 159, which WinAnsiEncoding gives to these characters.
  static constexpr std::array<std::pair<char32_t, unsigned char>, 27> kHigh = {{
      {0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84}, {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87},
      {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B}, {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91},
      {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95}, {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98},
      {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C}, {0x017E, 0x9E}, {0x0178, 0x9F},
  }};
  for (const auto& [ch, code] : kHigh)
    if (ch == c) return code;
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
