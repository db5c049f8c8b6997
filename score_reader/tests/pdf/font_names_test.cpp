// Width signatures of unnamed Type 3 fonts and font programs behind CID
// fonts.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "fonts/glyph_metrics.hpp"
#include "pdf/font.hpp"
#include "pdf/font_names.hpp"
#include "pdf_test_support.hpp"
#include "symbols/font_loading.hpp"
#include "tolvarine/score_reader/fonts/cff.hpp"

namespace tolvarine::score_reader {
namespace {

// Checks how a font's name, its music flag and its character values are worked out from widths,
// glyph names, base font names, ToUnicode maps and embedded programs. Small inputs go straight to
// the naming functions. Other tests write a one-page PDF around a font dictionary, open it, and
// either load the dictionary by object number or read the page and look at its text box. Extra
// objects passed to make_pdf are numbered from 5, so references such as 5 0 R depend on the order
// of that list. The later tests need real glyph data: two take it from fixtures, the last from a
// TrueType program built here byte by byte.
GlyphNames names_for(std::initializer_list<int> codes) {
  GlyphNames n;
  for (int c : codes) n[static_cast<std::uint8_t>(c)] = "x" + std::to_string(c);
  return n;
}

TEST(FontNames, MusixTexWidthSignature) {
  struct Case {
    std::vector<std::pair<int, float>> widths;  // code, width
    bool match;
    float scale;
  };
  // The scale is the font's own unit: 300, 510 and 800 at scale 1000 are the same proportions as
  // 3, 5.1 and 8 at scale 10. Two codes alone do not match, yet adding code 40 with width 0 makes
  // them match, while code 40 with width 5 spoils an otherwise good set. A zero at code 50 also
  // prevents a match.
  const std::vector<Case> cases = {
      {{{50, 300}, {51, 510}, {71, 800}}, true, 1000},
      {{{50, 3}, {51, 5.1f}, {52, 3}, {71, 8}}, true, 10},
      {{{50, 3}, {51, 5.1f}}, false, 0},
      {{{50, 3}, {51, 5.1f}, {40, 0}}, true, 10},
      {{{50, 300}, {51, 510}, {71, 800}, {40, 5}}, false, 0},
      {{{50, 0}, {51, 510}, {71, 800}}, false, 0},
      {{{71, 8}, {73, 9}}, false, 0},
      {{{100, 8}}, false, 0},
  };
  for (const auto& c : cases) {
    GlyphNames names;
    std::vector<float> widths(256, 0);
    for (auto [code, w] : c.widths) {
      // Every code gets the same name, so only the codes present and their widths can tell the
      // cases apart.
      names[static_cast<std::uint8_t>(code)] = "g";
      widths[static_cast<std::size_t>(code)] = w;
    }
    // The 0 is the first code, so the width of code 50 stands at index 50.
    auto [match, scale] = match_musixtex_type3_widths(names, 0, widths);
    EXPECT_EQ(match, c.match) << c.widths.size();
    if (c.match) {
      EXPECT_NEAR(scale, c.scale, 1e-3);
    }
  }
  // The same three widths as the first case, now through the naming function. The table has 100
  // entries here, enough to reach code 71.
  auto named = name_type3_font(names_for({50, 51, 71}), 0, [] {
    std::vector<float> w(100, 0);
    w[50] = 300, w[51] = 510, w[71] = 800;
    return w;
  }());
  EXPECT_EQ(named.name, "TeX-musix (Type3)");
  // With no widths at all, the names decide: "exclam" at 33 and "oe" at 34 give Sonata, and an
  // empty font keeps the bare type as its name.
  GlyphNames sonata{{33, "exclam"}, {34, "oe"}};
  EXPECT_EQ(name_type3_font(sonata, 0, {}).name, "Type3 Sonata");
  EXPECT_EQ(name_type3_font({}, 0, {}).name, "Type3");
}

TEST(FontNames, DescendantPrograms) {
  struct Case {
    std::string descendant;
    bool found;
  };
  // A program is found under FontFile2 or FontFile3 when the CID to glyph map is Identity or
  // absent. It is not returned when that map is a stream, when the program sits under FontFile, or
  // when the entry is a number instead of a stream.
  const std::vector<Case> cases = {
      {"<< /CIDToGIDMap /Identity /FontDescriptor << /FontFile2 5 0 R >> >>", true},
      {"<< /FontDescriptor << /FontFile3 5 0 R >> >>", true},
      {"<< /CIDToGIDMap 5 0 R /FontDescriptor << /FontFile2 5 0 R >> >>", false},
      {"<< /FontDescriptor << /FontFile 5 0 R >> >>", false},
      {"<< /FontDescriptor << /FontFile2 7 >> >>", false},
  };
  for (const auto& c : cases) {
    const std::string font = "<< /Type /Font /Subtype /Type0 /DescendantFonts [" + c.descendant + "] >>";
    // The four-byte stream becomes object 5, which the descendants refer to, and the font becomes
    // object 6.
    auto pdf = testing::make_pdf("", "<< /Font << /F 6 0 R >> >>", {"<< /Length 4 >>\nstream\nOTTO\nendstream", font});
    auto score = open_pdf_document(pdf);
    ASSERT_TRUE(score);
    Obj dict = object_by_id(*score->document->qpdf, {6, 0});
    auto program = read_descendant_font_program(dict);
    if (c.found) {
      Obj descriptor = dict.getKey("/DescendantFonts").getArrayItem(0).getKey("/FontDescriptor");
      const bool two = descriptor.hasKey("/FontFile2");
      // The key is passed without its slash here, unlike in hasKey. Asking for a key the
      // descriptor lacks gives an empty result.
      EXPECT_EQ(font_stream_bytes(descriptor, two ? "FontFile2" : "FontFile3"), "OTTO");
      EXPECT_FALSE(font_stream_bytes(descriptor, "FontFile"));
    }
    EXPECT_EQ(program.has_value(), c.found) << c.descendant;
    if (program) {
      EXPECT_EQ(*program, "OTTO");
    }
  }
}

TEST(FontNames, BaseFontCleaningAndMusicNames) {
  // A prefix of three letters goes as well as one of six, and two in a row both go. In the third
  // check the lower-case "abcdef+" after a removed prefix stays part of the name.
  EXPECT_EQ(strip_base_font_prefixes("Foo+Bar"), "Bar");
  EXPECT_EQ(strip_base_font_prefixes("ABCDEF+GHIJKL+Bravura"), "Bravura");
  EXPECT_EQ(strip_base_font_prefixes("ABCDEF+abcdef+X"), "abcdef+X");
  EXPECT_EQ(strip_base_font_prefixes("Bravura"), "Bravura");
  for (const char* yes : {"Bravura", "HARP12", "Emmentaler-20", "musix20"}) EXPECT_TRUE(is_music_font_name(yes)) << yes;
  // Starting with a music font's name is not enough: the text and lyrics companions are refused,
  // and so is a word that merely begins like HARP12.
  for (const char* no : {"BravuraText", "Leland Lyrics", "harpsichord", "Times-Roman"})
    EXPECT_FALSE(is_music_font_name(no)) << no;
}

TEST(FontNames, DisguisedNamesAreRecognised) {
  // Object 5: ToUnicode with U+F0CF and U+F026; 6: values U+00CF, "&", "x";
  // 7: the same plus "e".
  auto cmap = [](const std::string& body) {
    return "<< /Length " + std::to_string(body.size()) + " >>\nstream\n" + body + "\nendstream";
  };
  // These become objects 5, 6 and 7, the numbers the cases use in /ToUnicode.
  const std::vector<std::string> extra = {
      cmap("beginbfchar <41> <F0CF> <42> <F026> endbfchar"),
      cmap("beginbfchar <41> <00CF> <42> <0026> <43> <0078> endbfchar"),
      cmap("beginbfchar <41> <00CF> <42> <0026> <43> <0078> <44> <0065> endbfchar")};
  struct Case {
    std::string font;
    std::string name;
  };
  // Most disguises are paired with a near miss: F12 becomes Sonata but F12a with the same map does
  // not, and one additional mapped value stops Harp. A size suffix survives the renaming, so
  // SomeMusic-20 gives Emmentaler-20 and SomeMusic gives plain Emmentaler.
  const std::vector<Case> cases = {
      {"/BaseFont /F12 /ToUnicode 5 0 R", "Sonata"},
      {"/BaseFont /F12a /ToUnicode 5 0 R", "F12a"},
      {"/BaseFont /font0A1B2C3D /ToUnicode 6 0 R", "Harp"},
      {"/BaseFont /font0A1B2C3D /ToUnicode 7 0 R", "font0A1B2C3D"},
      {"/BaseFont /RepriseStd", "Opus (RepriseStd)"},
      {"/BaseFont /RepriseSpecialStd", "OpusSpecial (RepriseSpecialStd)"},
      {"/BaseFont /RepriseText", "RepriseText"},
      {"/BaseFont /SomeMusic-20 /Encoding << /Differences [65 /noteheads.s2] >>", "Emmentaler-20"},
      {"/BaseFont /SomeMusic /Encoding << /Differences [65 /noteheads.s2] >>", "Emmentaler"},
      // A font of LilyPond's fingering digits alone; a text font's digit.
      {"/BaseFont /F1 /Encoding << /Differences [65 /fattened.two /fattened.four.alt] >>", "Emmentaler"},
      {"/BaseFont /F1 /Encoding << /Differences [65 /two] >>", "F1"},
      // LilyPond's brace font under a hidden name; a brace among a font's
      // other glyphs, and a glyph merely named so.
      {"/BaseFont /F1 /Encoding << /Differences [65 /brace178 /.notdef] >>", "Emmentaler-Brace"},
      {"/BaseFont /F1 /Encoding << /Differences [65 /brace178 /braceleft] >>", "F1"},
      {"/BaseFont /F1 /Encoding << /Differences [65 /brace] >>", "F1"},
      {"/BaseFont /TT1A2Bt00 /Encoding << /Differences [65 /uniF0CF /uniF03F] >>", "Opus"},
  };
  for (const auto& c : cases) {
    // The page shows one "A", code 65 or hex 41, which is where the Differences arrays start and
    // the first code the maps name. The drawn text is needed because the font's name is read back
    // from its text box.
    auto pdf = testing::make_pdf("BT /F 10 Tf 10 10 Td (A) Tj ET",
                                 "<< /Font << /F << /Type /Font /Subtype /Type1 " + c.font + " >> >> >>", extra);
    auto score = open_pdf_document(pdf);
    ASSERT_TRUE(score);
    PagePrimitives page = read_pdf_page(*score, 0).value();
    ASSERT_EQ(page.text_boxes.size(), 1u) << c.font;
    EXPECT_EQ(page.text_boxes[0].font, c.name) << c.font;
  }
}

// A Type 0 font over the Emmentaler CFF program: its glyph names fill the
// CID map where the ToUnicode map is silent, and a numbered name gives way
// to the program's own.
TEST(FontNames, Type0CffGlyphNames) {
  const auto otf = testing::read_fixture("fonts/emmentaler-20.otf");
  const auto names = cff_glyph_names(otf);
  ASSERT_TRUE(names);
  // The position in the name list is the glyph number. A name that is not there yields the list's
  // size, which the assertion on zero catches.
  auto gid_of = [&](const char* n) {
    auto it = std::find(names->glyph_names.begin(), names->glyph_names.end(), std::optional<std::string>(n));
    return static_cast<std::uint32_t>(it - names->glyph_names.begin());
  };
  const std::uint32_t zero = gid_of("zero"), plus = gid_of("plus");
  ASSERT_LT(zero, names->glyph_names.size());
  // Four hex digits and the closing zero: Identity-H codes are two bytes, so glyph 43 would be
  // written 002B.
  char hex[5];
  std::snprintf(hex, sizeof hex, "%04X", plus);
  // The glyph for plus is mapped to "A" on purpose. Had it been mapped to "+", the result could
  // not show whether the map or the glyph name supplied the value.
  const std::string cmap = std::string("begincmap\n1 beginbfchar\n<") + hex + "> <0041>\nendbfchar\nendcmap\n";
  struct Case {
    std::string base_font, name;
  };
  const std::vector<Case> cases = {{"F12", "Emmentaler-20"}, {"ABCDEF+F3", "Emmentaler-20"}, {"F1a", "F1a"}};
  for (const auto& c : cases) {
    const std::string program(otf.begin(), otf.end());
    const std::string font = "<< /Type /Font /Subtype /Type0 /BaseFont /" + c.base_font +
                             " /Encoding /Identity-H /ToUnicode 7 0 R /DescendantFonts [<< /Subtype /CIDFontType0"
                             " /FontDescriptor << /FontFile3 5 0 R >> >>] >>";
    auto pdf = testing::make_pdf(
        "", "<< /Font << /F 6 0 R >> >>",
        {"<< /Length " + std::to_string(program.size()) + " >>\nstream\n" + program + "\nendstream", font,
         "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream"});
    auto score = open_pdf_document(pdf);
    ASSERT_TRUE(score);
    const PdfFont f = load_pdf_font(object_by_id(*score->document->qpdf, {6, 0}));
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.unicode_by_cid.at(zero), U'0');
    EXPECT_EQ(f.unicode_by_cid.at(plus), U'A');  // the ToUnicode map wins
    // This glyph's name stands for no character, so it gets no entry at all.
    EXPECT_FALSE(f.unicode_by_cid.count(gid_of("noteheads.s2")));
    EXPECT_FALSE(f.is_identity);
    // All cases embed the same program, so the flag follows the resolved name: F1a is not taken
    // for a music font.
    EXPECT_EQ(f.is_music_font, c.name == "Emmentaler-20");
  }
}

// MuseScore's embedded Bravura subset read without its ToUnicode map: the
// glyph metrics give back the code points the map names.
TEST(FontNames, Type0MusicGlyphsByMetrics) {
  auto score = open_pdf_document(testing::read_fixture("ms_bravura.pdf"));
  ASSERT_TRUE(score);
  for (auto& obj : score->document->qpdf->getAllObjects()) {
    if (!obj.isDictionary() || !obj.getKey("/Subtype").isName() || obj.getKey("/Subtype").getName() != "/Type0" ||
        obj.getKey("/BaseFont").getName() != "/Bravura")
      continue;
    // Load this before the map is removed below, since removeKey changes the open document's own
    // object.
    const PdfFont mapped = load_pdf_font(obj);
    ASSERT_FALSE(mapped.unicode_by_cid.empty());
    obj.removeKey("/ToUnicode");
    const PdfFont bare = load_pdf_font(obj);
    EXPECT_TRUE(bare.is_music_font);
    // Every glyph the metrics name agrees with the map; the recommended
    // range (not the optional glyphs at U+F400 and up) is named in full.
    std::size_t named = 0;
    for (const auto& [cid, u] : mapped.unicode_by_cid) {
      auto it = bare.unicode_by_cid.find(cid);
      if (it != bare.unicode_by_cid.end()) {
        EXPECT_EQ(it->second, u) << cid;
      }
      if (u >= 0xE000 && u < 0xF400) {
        EXPECT_TRUE(it != bare.unicode_by_cid.end()) << cid;
        ++named;
      }
    }
    // Without this, a subset with no code points in the range would pass the loop with nothing
    // checked.
    EXPECT_GE(named, 4u);
    // With the program gone as well, no values remain, which shows that those of the second load
    // came from the embedded glyphs.
    obj.getKey("/DescendantFonts").getArrayItem(0).getKey("/FontDescriptor").removeKey("/FontFile2");
    EXPECT_TRUE(load_pdf_font(obj).unicode_by_cid.empty());
    return;
  }
  FAIL() << "no Bravura font";
}

// A TrueType program whose glyph for code 32 + i has the box, contour count
// and advance of metrics[i] (one point per contour; 1000 units per em).
std::string truetype_with_metrics(const std::vector<MetricSignature>& metrics) {
  // TrueType numbers are big-endian, high byte first: 1000 is written as 3, 232.
  auto be16 = [](std::string& b, int v) { b += char(v >> 8), b += char(v & 0xff); };
  std::string glyf, loca, hmtx, cmap;
  be16(loca, 0), be16(hmtx, 0), be16(hmtx, 0);  // glyph 0: empty
  // Each loca entry ends one glyph and starts the next, so two equal offsets make glyph 0 empty.
  be16(loca, 0);
  for (const auto& m : metrics) {
    be16(glyf, m.contours);
    for (int v : m.bbox) be16(glyf, v);
    for (int i = 0; i < m.contours; ++i) be16(glyf, i);
    be16(glyf, 0);
    // Flag 1 marks a point on the curve with two-byte x and y steps, hence four zero bytes per
    // point. All points lie at the origin, so the box exists only in the glyph's header.
    glyf.append(static_cast<std::size_t>(m.contours), '\1');
    glyf.append(static_cast<std::size_t>(4 * m.contours), '\0');
    // Short loca entries hold half the byte offset, so each glyph must end on an even byte. One
    // contour takes 19 bytes, is padded to 20 and is recorded as 10.
    if (glyf.size() % 2) glyf += '\0';
    be16(loca, int(glyf.size() / 2));
    be16(hmtx, m.advance), be16(hmtx, 0);
  }
  be16(cmap, 0), be16(cmap, 1), be16(cmap, 1), be16(cmap, 0), be16(cmap, 0), be16(cmap, 12);
  be16(cmap, 0), be16(cmap, 262), be16(cmap, 0);
  // Glyph 0 is the empty one, so code 32 maps to glyph 1, code 33 to glyph 2, and codes beyond the
  // metrics to 0. The 256 bytes after a 6-byte header make the length of 262 written above.
  for (int c = 0; c < 256; ++c) cmap += char(c >= 32 && c < 32 + int(metrics.size()) ? c - 31 : 0);
  std::string head(54, '\0'), hhea(36, '\0');
  // Bytes 18 and 19 of head are the units per em. The zeros left elsewhere include the loca
  // format, where 0 means the halved offsets used above.
  head[18] = char(1000 >> 8), head[19] = char(1000 & 0xff);
  // The count of horizontal metrics includes the empty glyph 0, hence one more than the metrics
  // given.
  hhea[34] = char((metrics.size() + 1) >> 8), hhea[35] = char((metrics.size() + 1) & 0xff);
  const std::vector<std::pair<std::string, std::string>> tables = {{"cmap", cmap}, {"glyf", glyf}, {"head", head},
                                                                   {"hhea", hhea}, {"hmtx", hmtx}, {"loca", loca}};
  std::string out;
  auto be32 = [&](std::string& b, std::size_t v) { be16(b, int(v >> 16)), be16(b, int(v & 0xffff)); };
  be32(out, 0x00010000), be16(out, int(tables.size())), be16(out, 0), be16(out, 0), be16(out, 0);
  // The tables start after the 12-byte header and 16 bytes per directory entry: 108 for these six.
  std::size_t off = 12 + 16 * tables.size();
  std::string body;
  for (const auto& [tag, data] : tables) {
    // The offset must be taken before the table is appended. The length leaves out the padding:
    // cmap has 274 bytes, fills 276, and puts glyf at 384.
    out += tag, be32(out, 0), be32(out, off + body.size()), be32(out, data.size());
    body += data;
    while (body.size() % 4) body += '\0';
  }
  return out + body;
}

// Simple TrueType fonts without Unicode values: the metrics of known fonts
// and NoteWorthy Composer's disguised NWCV15.
TEST(FontNames, TrueTypeGlyphsByMetrics) {
  const NamedMetricRow* known = nullptr;
  // Picks the row with the fewest contours above zero; on a tie the first one stays.
  for (const auto& r : known_font_metrics())
    if (r.m.contours > 0 && (!known || r.m.contours < known->m.contours)) known = &r;
  ASSERT_TRUE(known);
  std::vector<MetricSignature> nwc;
  // The order fixes the codes: k lands on 32, i on 33, j on 34 and a on 35.
  for (char ch : std::string("kija"))
    for (const auto& r : nwcv15_metrics())
      if (r.character == ch && r.m.contours > 0) {
        nwc.push_back(r.m);
        break;
      }
  // A character without a contoured row would shift the later ones to other codes, so all four
  // must be present.
  ASSERT_EQ(nwc.size(), 4u);
  const std::string cmap = "begincmap\n1 beginbfchar\n<20> <0041>\nendbfchar\nendcmap\n";
  struct Case {
    std::string base_font, extra;
    std::vector<MetricSignature> metrics;
    std::string name;
    std::optional<std::uint32_t> at_32;
    bool music;
  };
  const std::string known_font(known->font);
  // The map names only code 32, as "A". With 32 inside the FirstChar range no value is expected
  // there, while with a range of 33 to 40 the metrics supply it again. The NWCV15 disguise is lost
  // when an encoding is given or when the base font name has z in place of t.
  const std::vector<Case> cases = {
      {known_font, "", {known->m}, known_font, known->code_point, is_music_font_name(known_font)},
      {known_font,
       "/ToUnicode 7 0 R /FirstChar 32 /LastChar 32",
       {known->m},
       known_font,
       std::nullopt,
       is_music_font_name(known_font)},
      {known_font,
       "/ToUnicode 7 0 R /FirstChar 33 /LastChar 40",
       {known->m},
       known_font,
       known->code_point,
       is_music_font_name(known_font)},
      {"TT1A2Bt00", "", nwc, "NWCV15", U'k', true},
      {"TT1A2Bt00", "/Encoding /WinAnsiEncoding", nwc, "TT1A2Bt00", std::nullopt, false},
      {"TT1A2Bz00", "", nwc, "TT1A2Bz00", std::nullopt, false},
  };
  for (const auto& c : cases) {
    const std::string program = truetype_with_metrics(c.metrics);
    const std::string font = "<< /Type /Font /Subtype /TrueType /BaseFont /" + c.base_font + " " + c.extra +
                             " /FontDescriptor << /FontFile2 5 0 R >> >>";
    auto pdf = testing::make_pdf(
        "", "<< /Font << /F 6 0 R >> >>",
        {"<< /Length " + std::to_string(program.size()) + " >>\nstream\n" + program + "\nendstream", font,
         "<< /Length " + std::to_string(cmap.size()) + " >>\nstream\n" + cmap + "\nendstream"});
    auto score = open_pdf_document(pdf);
    ASSERT_TRUE(score);
    const PdfFont f = load_pdf_font(object_by_id(*score->document->qpdf, {6, 0}));
    SCOPED_TRACE(c.base_font + " " + c.extra);
    EXPECT_EQ(f.name, c.name);
    EXPECT_EQ(f.is_music_font, c.music);
    auto it = f.unicode_by_code.find(32);
    // A missing entry is compared as nullopt, so a code left without a value differs from one
    // given a wrong value.
    EXPECT_EQ(it == f.unicode_by_code.end() ? std::nullopt : std::optional<std::uint32_t>(it->second), c.at_32);
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
