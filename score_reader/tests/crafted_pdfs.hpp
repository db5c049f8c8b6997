#pragma once
// Small PDFs crafted to make a page cost far more than its bytes: composite
// TrueType glyphs that nest and branch, form XObjects that draw each other,
// one text operator showing a great many glyphs. Shared by the page-reader
// tests and the benchmark of the reader's bounds.

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "pdf_test_support.hpp"

namespace tolvarine::score_reader::testing {

inline std::string deflated(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
            static_cast<uLong>(data.size()), 9);
  out.resize(size);
  return out;
}

inline std::string stream_object(const std::string& dict_entries, const std::string& data, bool compress) {
  const std::string body = compress ? deflated(data) : data;
  return "<< " + dict_entries + (compress ? " /Filter /FlateDecode" : "") + " /Length " + std::to_string(body.size()) +
         " >>\nstream\n" + body + "\nendstream";
}

inline void put16(std::string& s, unsigned v) {
  s += static_cast<char>((v >> 8) & 0xFF);
  s += static_cast<char>(v & 0xFF);
}
inline void put32(std::string& s, std::uint32_t v) {
  put16(s, v >> 16);
  put16(s, v & 0xFFFF);
}

// A TrueType program of the given glyphs (head, loca and glyf only).
inline std::string truetype_of(std::vector<std::string> glyphs) {
  std::string glyf, loca;
  for (auto& g : glyphs) {
    while (g.size() % 4) g += '\0';
    put32(loca, static_cast<std::uint32_t>(glyf.size()));
    glyf += g;
  }
  put32(loca, static_cast<std::uint32_t>(glyf.size()));
  std::string head(54, '\0');
  head[18] = 1000 >> 8, head[19] = static_cast<char>(1000 & 0xFF);  // unitsPerEm
  head[51] = 1;                                                     // long loca
  std::string out;
  put32(out, 0x00010000);
  put16(out, 3);
  for (int k = 0; k < 3; ++k) put16(out, 0);
  std::uint32_t offset = 12 + 3 * 16;
  const std::pair<const char*, const std::string*> tables[] = {{"glyf", &glyf}, {"head", &head}, {"loca", &loca}};
  for (const auto& [tag, data] : tables) {
    out += tag;
    put32(out, 0);
    put32(out, offset);
    put32(out, static_cast<std::uint32_t>(data->size()));
    offset += static_cast<std::uint32_t>((data->size() + 3) / 4 * 4);
  }
  for (const auto& [tag, data] : tables) {
    out += *data;
    while (out.size() % 4) out += '\0';
  }
  return out;
}

// A composite glyph of `count` copies of glyph `part`, side by side.
inline std::string composite_glyph(unsigned part, int count) {
  std::string c;
  put16(c, 0xFFFF);  // numberOfContours -1
  for (int k = 0; k < 4; ++k) put16(c, 0);
  for (int k = 0; k < count; ++k) {
    put16(c, 0x0001 | 0x0002 | (k + 1 < count ? 0x0020 : 0));  // words, xy, more
    put16(c, part);
    put16(c, static_cast<unsigned>(10 * k));
    put16(c, 0);
  }
  return c;
}

// A simple glyph of one contour of `points` points on the curve, a zigzag
// closed back to its start.
inline std::string zigzag_glyph(int points) {
  std::string s;
  put16(s, 1);  // one contour
  for (int k = 0; k < 4; ++k) put16(s, 0);
  put16(s, static_cast<unsigned>(points - 1));   // end point
  put16(s, 0);                                   // no instructions
  for (int k = 0; k < points; ++k) s += '\x01';  // on curve, word coordinates
  for (int k = 0; k < points; ++k) put16(s, k + 1 < points ? 1 : static_cast<unsigned>(1 - points) & 0xFFFF);
  for (int k = 0; k < points; ++k) put16(s, static_cast<unsigned>(k % 2 ? -100 : 100) & 0xFFFF);
  return s;
}

// A TrueType program whose glyph 1 is composite: each of the glyphs 1 to
// `levels` holds `fanout` copies of the next one, and glyph levels + 1 is a
// square of four points.
inline std::string nested_composite_truetype(int levels, int fanout) {
  std::vector<std::string> glyphs(1);  // glyph 0: empty
  for (int g = 1; g <= levels; ++g) glyphs.push_back(composite_glyph(static_cast<unsigned>(g + 1), fanout));
  std::string square;
  put16(square, 1);  // one contour
  for (int k = 0; k < 4; ++k) put16(square, 0);
  put16(square, 3);                              // end point
  put16(square, 0);                              // no instructions
  for (int k = 0; k < 4; ++k) square += '\x01';  // on curve, word coordinates
  for (int x : {0, 100, 0, -100}) put16(square, static_cast<unsigned>(x) & 0xFFFF);
  for (int y : {0, 0, 100, 0}) put16(square, static_cast<unsigned>(y) & 0xFFFF);
  glyphs.push_back(square);
  return truetype_of(std::move(glyphs));
}

// A TrueType program whose glyphs 1 to `count` each hold glyph count + 1, a
// zigzag of `points` points.
inline std::string many_large_glyphs_truetype(int count, int points) {
  std::vector<std::string> glyphs(1);
  for (int g = 1; g <= count; ++g) glyphs.push_back(composite_glyph(static_cast<unsigned>(count + 1), 1));
  glyphs.push_back(zigzag_glyph(points));
  return truetype_of(std::move(glyphs));
}

// A page showing the CIDs that `codes` gives (hexadecimal, four digits each)
// in one operator of a Type 0 music font whose program is `program`, and
// drawing a line after them.
inline std::vector<std::uint8_t> music_font_pdf(const std::string& program, const std::string& codes) {
  return make_pdf_with_content(
      stream_object("", "BT /F1 20 Tf 100 700 Td <" + codes + "> Tj ET 0 100 m 200 100 l S", true),
      "<< /Font << /F1 5 0 R >> >>",
      {"<< /Type /Font /Subtype /Type0 /BaseFont /Bravura /Encoding /Identity-H /DescendantFonts [6 0 R] >>",
       "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Bravura /CIDSystemInfo << /Registry (Adobe) "
       "/Ordering (Identity) /Supplement 0 >> /CIDToGIDMap /Identity /FontDescriptor 7 0 R >>",
       "<< /Type /FontDescriptor /FontName /Bravura /Flags 4 /FontBBox [0 0 1000 1000] /ItalicAngle 0 "
       "/Ascent 800 /Descent -200 /CapHeight 800 /StemV 50 /FontFile2 8 0 R >>",
       stream_object("", program, true)});
}

// CID 1 of a font of nested_composite_truetype(levels, fanout), `shows` times.
inline std::vector<std::uint8_t> composite_glyph_pdf(int levels, int fanout, std::size_t shows = 1) {
  std::string codes;
  codes.reserve(4 * shows);
  for (std::size_t k = 0; k < shows; ++k) codes += "0001";
  return music_font_pdf(nested_composite_truetype(levels, fanout), codes);
}

// CIDs 1 to `count` once each, of a font of many_large_glyphs_truetype.
inline std::vector<std::uint8_t> many_large_glyphs_pdf(int count, int points) {
  std::string codes;
  char hex[16];
  for (int k = 1; k <= count; ++k) {
    std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(k));
    codes += hex;
  }
  return music_font_pdf(many_large_glyphs_truetype(count, points), codes);
}

// Forms 0 to depth - 1, each drawing the next `fanout` times; form `depth`
// strokes one line. The page draws form 0, then `after`.
inline std::vector<std::uint8_t> nested_forms_pdf(int depth, int fanout, const std::string& after = "") {
  std::string names, forms_resources;
  std::vector<std::string> objects;
  for (int f = 0; f <= depth; ++f) {
    std::string content;
    if (f < depth)
      for (int k = 0; k < fanout; ++k) content += "/X" + std::to_string(f + 1) + " Do ";
    else content = "0 0 m 10 0 l S";
    objects.push_back(stream_object("/Type /XObject /Subtype /Form /BBox [0 0 600 800]", content, true));
    forms_resources += "/X" + std::to_string(f) + " " + std::to_string(5 + f) + " 0 R ";
  }
  return make_pdf("/X0 Do " + after, "<< /XObject << " + forms_resources + ">> >>", objects);
}

// One TJ showing `glyphs` codes of a text font, then a line.
inline std::vector<std::uint8_t> long_text_pdf(std::size_t glyphs) {
  const std::string content = "BT /F1 1 Tf 0 0 Td [(" + std::string(glyphs, 'a') + ")] TJ ET 0 100 m 200 100 l S";
  return make_pdf_with_content(stream_object("", content, true), "<< /Font << /F1 5 0 R >> >>",
                               {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

// A page whose content is `unit` written `count` times, compressed, from the
// program that `producer` names.
inline std::vector<std::uint8_t> repeated_content_pdf(const std::string& unit, std::size_t count,
                                                      const std::string& producer = "") {
  std::string content;
  content.reserve(unit.size() * count);
  for (std::size_t k = 0; k < count; ++k) content += unit;
  return make_pdf_with_content(stream_object("", content, true), "<<>>", {}, "", "", producer);
}

// A page that strokes a line, then whose content runs on in `megabytes` MB
// of spaces, compressed a thousandfold and more.
inline std::vector<std::uint8_t> content_bomb_pdf(std::size_t megabytes) {
  const std::string head = "0 100 m 200 100 l S\n", chunk(1 << 20, ' ');
  z_stream z{};
  deflateInit(&z, 9);
  std::string out(1 << 16, '\0'), body;
  auto pump = [&](const std::string& in, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    do {
      z.next_out = reinterpret_cast<Bytef*>(out.data());
      z.avail_out = static_cast<uInt>(out.size());
      deflate(&z, flush);
      body.append(out.data(), out.size() - z.avail_out);
    } while (z.avail_out == 0);
  };
  pump(head, Z_NO_FLUSH);
  for (std::size_t k = 0; k < megabytes; ++k) pump(chunk, Z_NO_FLUSH);
  pump({}, Z_FINISH);
  deflateEnd(&z);
  return make_pdf_with_content("<< /Filter /FlateDecode /Length " + std::to_string(body.size()) + " >>\nstream\n" +
                               body + "\nendstream");
}

}  // namespace tolvarine::score_reader::testing
