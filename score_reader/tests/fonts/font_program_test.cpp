// Type 1 and CFF program parsing, and the per-document font program cache
// over PDF font dictionaries.
#include <gtest/gtest.h>
#include "reading/qpdf_include.hpp"  // first: before any qpdf header

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "fonts/pdf_program.hpp"
#include "test_paths.hpp"
#include "tolvarine/score_reader/fonts/glyph_prints.hpp"

#include <qpdf/QPDF.hh>

namespace {

namespace sr = tolvarine::score_reader;
using Bytes = std::vector<std::uint8_t>;

// The Type 1 cipher, used with key 55665 for the eexec section and 4330 for charstrings. Each
// cipher byte feeds the next key: with key 4330 a zero byte becomes 4330 >> 8 = 16, the key then
// becomes 48945, and a second zero byte becomes 191.
Bytes encrypt(const Bytes& plain, std::uint16_t key) {
  Bytes out;
  std::uint32_t r = key;
  for (std::uint8_t p : plain) {
    std::uint8_t c = std::uint8_t(p ^ (r >> 8));
    // The largest product, (255 + 65535) * 52845 + 22719, still fits in 32 bits, so the mask alone
    // does the reduction to 16 bits.
    r = ((c + r) * 52845u + 22719u) & 0xffffu;
    out.push_back(c);
  }
  return out;
}

Bytes bytes(const std::string& s) { return {s.begin(), s.end()}; }
void append(Bytes& b, const Bytes& x) { b.insert(b.end(), x.begin(), x.end()); }

// "len RD <charstring>" with the charstring encrypted after lenIV bytes.
Bytes rd(const Bytes& charstring, int len_iv) {
  Bytes plain(std::size_t(std::max(len_iv, 0)), 0);
  append(plain, charstring);
  // A negative lenIV means charstrings stored plain, without leading bytes. The count written is
  // that of the stored bytes: {11} gives "5 RD " for lenIV 4 and "1 RD " for -1.
  Bytes enc = len_iv < 0 ? charstring : encrypt(plain, 4330);
  Bytes b = bytes(std::to_string(enc.size()) + " RD ");
  append(b, enc);
  return b;
}

// hsbw 0 500, rmoveto 10 10, hlineto 5, closepath, endchar.
const Bytes kGlyph{139, 247, 136, 13, 149, 149, 21, 144, 6, 9, 14};

// Builds a whole Type 1 font: clear text up to eexec, then the encrypted private part, in binary
// or hexadecimal, bare or in PFB segments. subrs_count is text of its own, so the declared count
// can differ from the two subroutines written.
Bytes type1_font(int len_iv, bool hex, const std::string& subrs_count = "2", bool pfb = false,
                 const std::string& encoding = "/Encoding 256 array\ndup 65 /A put\nreadonly def\n") {
  std::string clear = "%!FontType1-1.0: Test\n/FontMatrix [0.002 0 0 0.002 0 0] readonly def\n" + encoding +
                      "currentfile eexec\n";
  // The leading "abcd" fills the four bytes that a reader of an eexec section drops after
  // decryption; without it the start of /lenIV would be lost.
  Bytes priv = bytes("abcd/lenIV " + std::to_string(len_iv) + " def\n/Subrs " + subrs_count + " array\ndup 0 ");
  append(priv, rd({11}, len_iv));
  // Index 70000 lies beyond both a declared count of 2 and the cap of 65536, so this entry must be
  // passed over without growing the array or upsetting the parse of what follows.
  append(priv, bytes(" NP\ndup 70000 "));
  append(priv, rd({11}, len_iv));
  append(priv, bytes(" NP\n/CharStrings 2 dict dup begin\n/A "));
  append(priv, rd(kGlyph, len_iv));
  append(priv, bytes(" ND\n/seacglyph "));
  // The numbers 0 0 0 65 66 (each byte less 139), then seac: a glyph composed of the Standard
  // Encoding characters A and B, of which this font has only A.
  append(priv, rd({139, 139, 139, 204, 205, 12, 6}, len_iv));
  append(priv, bytes(" ND\nend\n"));
  Bytes cipher = encrypt(priv, 55665);
  Bytes section;
  if (hex) {
    static const char* d = "0123456789abcdef";
    for (std::size_t i = 0; i < cipher.size(); ++i) {
      // High digit first: the first cipher byte, 0xb8, is written as "b8". A line break follows
      // every 32 bytes, so the decoder has to skip blanks between digits.
      section.push_back(std::uint8_t(d[cipher[i] >> 4])), section.push_back(std::uint8_t(d[cipher[i] & 15]));
      if (i % 32 == 31) section.push_back('\n');
    }
  } else {
    section = cipher;
  }
  Bytes text = bytes(clear);
  if (!pfb) {
    append(text, section);
    return text;
  }
  // A PFB segment is the byte 0x80, a type (1 text, 2 binary), a length of four bytes with the
  // lowest first, then the data; 300 bytes of data have the length 2c 01 00 00.
  auto segment = [](int type, const Bytes& data) {
    Bytes s{0x80, std::uint8_t(type)};
    for (int i = 0; i < 4; ++i) s.push_back(std::uint8_t(data.size() >> (8 * i)));
    append(s, data);
    return s;
  };
  Bytes out = segment(1, text);
  append(out, segment(2, section));
  append(out, segment(1, bytes("cleartomark\n")));
  // Type 3 marks the end of the file and carries no length. The text segment behind it checks that
  // reading stops here.
  append(out, Bytes{0x80, 3});
  append(out, segment(1, bytes("never read")));
  return out;
}

TEST(Type1Program, DecodingForms) {
  struct Case {
    const char* name;
    Bytes font;
    std::size_t subrs;
  };
  const Case cases[] = {
      {"binary eexec", type1_font(4, false), 2},
      {"hexadecimal eexec", type1_font(4, true), 2},
      {"unencrypted charstrings", type1_font(-1, false), 2},
      {"PFB segments", type1_font(4, false, "2", true), 2},
      {"subroutine count capped", type1_font(4, false, "5000000"), 65536},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto p = sr::decode_type1_charstrings(c.font);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->subrs.size(), c.subrs);
    EXPECT_EQ(p->subrs[0], Bytes{11});
    EXPECT_EQ(p->charstrings.at("A"), kGlyph);
    EXPECT_EQ(p->encoding.at(65), "A");
    EXPECT_EQ(p->font_matrix, (sr::FontMatrix{0.002f, 0, 0, 0.002f, 0, 0}));
    sr::Type1Program prog = *p;
    sr::TrueTypeProgram unused;
    // With no name given, code 65 goes through the font's own encoding to "A". Below, code 256 has
    // no entry and finds nothing until a name is passed, which then decides alone.
    auto outline = sr::font_program_glyph(sr::FontProgram(prog), 65, std::nullopt, std::nullopt);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->commands.size(), 3u);  // move, line, close
    EXPECT_FALSE(sr::font_program_glyph(sr::FontProgram(prog), 256, std::nullopt, std::nullopt));
    EXPECT_TRUE(sr::font_program_glyph(sr::FontProgram(prog), 256, "A", std::nullopt));
    EXPECT_FALSE(sr::font_program_glyph(sr::FontProgram(prog), 0, "seacglyph", std::nullopt));
  }
  auto standard = sr::decode_type1_charstrings(type1_font(4, false, "2", false, "/Encoding StandardEncoding def\n"));
  ASSERT_TRUE(standard);
  // A font that only names StandardEncoding leaves the map empty, so an empty map does not mean
  // that parsing failed.
  EXPECT_TRUE(standard->encoding.empty());
  // Names written right after the code, without a blank.
  auto packed = sr::decode_type1_charstrings(type1_font(
      4, false, "2", false,
      "/Encoding 256 array\n0 1 255 {1 index exch /.notdef put} for\ndup 0/grave put\ndup 65/A put\nreadonly def\n"));
  ASSERT_TRUE(packed);
  // The loop that fills all codes with .notdef adds no entries; only the two dup lines count.
  EXPECT_EQ(packed->encoding.size(), 2u);
  EXPECT_EQ(packed->encoding.at(0), "grave");
  EXPECT_EQ(packed->encoding.at(65), "A");
  EXPECT_FALSE(sr::decode_type1_charstrings(bytes("%!PS no eexec here")));
}

Bytes read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CffProgram, RealFontsNamesAndLookups) {
  auto emm = read_file(std::filesystem::path(TOLVARINE_TEST_DATA) / "fonts/emmentaler-20.otf");
  auto p = sr::parse_cff_program(emm);
  ASSERT_TRUE(p);
  auto names = sr::cff_glyph_names(emm);
  ASSERT_TRUE(names);
  EXPECT_EQ(names->glyph_names.size(), p->charstrings.size());
  EXPECT_EQ(names->glyph_names[0], ".notdef");
  // The names are optional strings, so the search value is wrapped the same way. The position
  // found is the glyph id that the lookup by name must give.
  auto it = std::find(names->glyph_names.begin(), names->glyph_names.end(), std::optional<std::string>("noteheads.s2"));
  ASSERT_NE(it, names->glyph_names.end());
  auto gid = sr::cff_glyph_id(*p, 0, "noteheads.s2");
  EXPECT_EQ(gid, std::uint16_t(it - names->glyph_names.begin()));
  EXPECT_TRUE(sr::cff_glyph_outline(*p, *gid));
  // Glyph ids run from 0 to size - 1, so the size itself is the first one out of range.
  EXPECT_FALSE(sr::cff_glyph_outline(*p, std::uint32_t(p->charstrings.size())));
  EXPECT_FALSE(sr::cff_glyph_id(*p, 0, "Aacutesmall"));  // an expert string, SID 229 to 390
  // An OpenType wrapper whose CFF table runs past the file has no program.
  Bytes cut(emm.begin(), emm.begin() + 2000);
  EXPECT_FALSE(sr::parse_cff_program(cut));
  // Two bytes are less than the four of a CFF header.
  EXPECT_FALSE(sr::cff_glyph_names(Bytes{1, 0}));
}

TEST(CffProgram, PredefinedCharsetAndStandardEncoding) {
  // CFF keeps the offsets 0 to 2 for predefined charsets, so no bytes are needed. At offset 0 the
  // SID equals the glyph id, and 40 glyphs are enough to reach "A" at 34.
  auto iso = sr::read_cff_charset(Bytes{}, 0, 40);
  ASSERT_TRUE(iso);
  sr::CffProgram p;
  p.charset = *iso;
  p.charstrings.resize(40);
  EXPECT_EQ(sr::cff_glyph_id(p, 0, "A"), 34);
  EXPECT_EQ(sr::cff_glyph_id(p, 65, std::nullopt), 34);  // Standard Encoding: code 65 is SID 34
  EXPECT_FALSE(sr::cff_glyph_id(p, 200, std::nullopt));  // no Standard Encoding entry
  auto expert = sr::read_cff_charset(Bytes{}, 1, 5);
  EXPECT_EQ(*expert, (std::vector<std::uint16_t>{0, 0, 0, 0, 0}));
  // Format 0 charset that ends early fails; format 2 ranges.
  EXPECT_FALSE(sr::read_cff_charset(Bytes{0, 0, 0, 5, 0}, 3, 4));
  // Reading starts at offset 3: format 2, first SID 10, one more after it. Glyph 0 is not stored
  // and is always 0, hence 0, 10, 11.
  EXPECT_EQ(*sr::read_cff_charset(Bytes{0, 0, 0, 2, 0, 10, 0, 1}, 3, 3), (std::vector<std::uint16_t>{0, 10, 11}));
  // CID-keyed lookups.
  sr::CffProgram cid;
  cid.cid_keyed = true;
  // In a CID-keyed font the charset holds CIDs by glyph id, so the lookup searches for the value:
  // CID 9 is at index 2, and CID 8 is missing although 7 and 9 exist.
  cid.charset = {0, 7, 9};
  EXPECT_EQ(sr::cff_cid_glyph_id(cid, 0), 0);
  EXPECT_EQ(sr::cff_cid_glyph_id(cid, 9), 2);
  EXPECT_FALSE(sr::cff_cid_glyph_id(cid, 8));
  cid.charstrings.resize(3);
  cid.fd_select = {0, 0, 4};
  cid.local_subrs.resize(1);
  EXPECT_FALSE(sr::cff_glyph_outline(cid, 2));  // FDSelect names a Font DICT beyond the FDArray
}

// A PDF with font dictionaries made for the cache.
struct Pdf {
  // Owns the objects that the handles below refer to, so a Pdf must outlive the handles made from
  // it.
  QPDF q;
  Pdf() { q.emptyPDF(); }
  QPDFObjectHandle stream(const Bytes& b) {
    return q.makeIndirectObject(QPDFObjectHandle::newStream(&q, std::string(b.begin(), b.end())));
  }
  // The text is parsed without a document to resolve references in, so tests attach streams and
  // other indirect objects afterwards with replaceKey.
  QPDFObjectHandle dict(const std::string& text) { return q.makeIndirectObject(QPDFObjectHandle::parse(text)); }
};

TEST(FontProgramCache, RoutingType3AndCaching) {
  Pdf pdf;
  auto proc = pdf.stream(bytes("0 0 10 10 re f"));
  // This procedure only strokes its path and fills nothing, and the test expects no outline from
  // it.
  auto stroke = pdf.stream(bytes("0 0 m 5 5 l S"));
  auto t3 = pdf.dict("<< /Type /Font /Subtype /Type3 /FontMatrix [0.001 0 0 0.001 0 0] /CharProcs << >> >>");
  auto procs = QPDFObjectHandle::newDictionary();
  procs.replaceKey("/box", proc);
  procs.replaceKey("/line", stroke);
  t3.replaceKey("/CharProcs", procs);
  auto empty0 = pdf.dict("<< /Type /Font /Subtype /Type0 /DescendantFonts [] >>");
  auto bad0 = pdf.dict("<< /Type /Font /Subtype /Type0 /DescendantFonts [5] >>");
  auto fd = pdf.dict("<< /Type /FontDescriptor >>");
  // The descriptor holds a broken FontFile2 beside a good FontFile, to show that the cache does
  // not fall back from one to the other.
  fd.replaceKey("/FontFile2", pdf.stream(bytes("not a font")));
  fd.replaceKey("/FontFile", pdf.stream(type1_font(4, false)));
  auto both = pdf.dict("<< /Type /Font /Subtype /TrueType >>");
  both.replaceKey("/FontDescriptor", fd);
  auto fd1 = pdf.dict("<< /Type /FontDescriptor >>");
  fd1.replaceKey("/FontFile", pdf.stream(type1_font(4, false)));
  auto t1 = pdf.dict("<< /Type /Font /Subtype /Type1 >>");
  t1.replaceKey("/FontDescriptor", fd1);

  sr::FontProgramCache cache;
  auto box = sr::load_font_program(cache, t3, 1, "box", std::nullopt);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->commands.size(), 6u);
  EXPECT_EQ(box->font_matrix, (sr::FontMatrix{0.001f, 0, 0, 0.001f, 0, 0}));
  EXPECT_FALSE(sr::load_font_program(cache, t3, 2, "line", std::nullopt));
  EXPECT_FALSE(sr::load_font_program(cache, t3, 3, std::nullopt, std::nullopt));
  // The first answer for (font, code) stands, whatever name comes later.
  EXPECT_EQ(sr::load_font_program(cache, t3, 1, "line", std::nullopt), box);
  // A failure is remembered too: code 2 was first asked as "line" and gave nothing, so the good
  // name "box" no longer helps.
  EXPECT_FALSE(sr::load_font_program(cache, t3, 2, "box", std::nullopt));
  EXPECT_FALSE(sr::load_font_program(cache, empty0, 0, std::nullopt, std::nullopt));
  EXPECT_FALSE(sr::load_font_program(cache, bad0, 0, std::nullopt, std::nullopt));
  EXPECT_FALSE(sr::load_font_program(cache, both, 65, "A", std::nullopt));  // FontFile2 wins and fails
  EXPECT_TRUE(sr::load_font_program(cache, t1, 65, std::nullopt, std::nullopt));
  // One entry for each font asked: t3, empty0, bad0, both and t1. Fonts that failed to load count
  // as well, and repeated requests add none.
  EXPECT_EQ(cache.program_count(), 5u);

  // Many threads asking for the same glyphs get equal outlines; each program parses once.
  sr::FontProgramCache shared;
  std::vector<std::thread> threads;
  // Sized before the threads start, so each thread writes its own slot and the vector never moves;
  // the slots are read only after all threads have joined.
  std::vector<sr::SharedOutline> got(8);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back(
        [&, i] { got[std::size_t(i)] = sr::load_font_program(shared, t1, 65, std::nullopt, std::nullopt); });
  for (auto& t : threads) t.join();
  for (const auto& g : got) {
    ASSERT_TRUE(g);
    EXPECT_EQ(g->commands, got[0]->commands);
  }
  EXPECT_EQ(shared.program_count(), 1u);
}

}  // namespace

namespace {

// A score engraved by Debian's LilyPond 2.24 (lilypond_emmentaler.ly): every
// glyph of its embedded Emmentaler subsets is found in the prints table, and
// the fonts are identified by their prints alone.
TEST(FontProgramCache, LilyPondScoreGlyphsAreKnownByTheirPrints) {
  QPDF pdf;
  pdf.processFile((std::filesystem::path(TOLVARINE_TEST_DATA) / "fonts/lilypond_emmentaler.pdf").c_str());
  sr::FontProgramCache cache;
  std::map<std::string, std::size_t> checked;
  for (auto& font : pdf.getAllObjects()) {
    if (!font.isDictionary() || !font.getKey("/Type").isNameAndEquals("/Font")) continue;
    std::string name = font.getKey("/BaseFont").getName();
    // Drops the subset prefix: "ABCDEF+Emmentaler-20" gives "Emmentaler-20". Without a plus sign
    // find returns npos, npos + 1 wraps to 0, and the whole name stays.
    std::string section = name.substr(name.find('+') + 1);
    std::vector<std::uint64_t> prints;
    for (std::uint32_t code = 0; code < 256; ++code) {
      // Neither name nor Unicode value is passed, so the glyph comes from the code and the font
      // program alone. Codes the subset does not use give no outline and are skipped.
      auto outline = sr::load_font_program(cache, font, code, std::nullopt, std::nullopt);
      if (!outline) continue;
      std::uint64_t fp = sr::glyph_fingerprint(*outline);
      prints.push_back(fp);
      EXPECT_TRUE(sr::lookup_glyph_print(section, fp)) << section << " code " << code;
    }
    checked[section] = prints.size();
    // Naming a font by default takes five known prints, so a smaller subset is checked only glyph
    // by glyph above.
    if (prints.size() >= 5) {
      EXPECT_EQ(sr::identify_font_by_prints(prints), section);
    }
  }
  // operator[] gives 0 for a section that was not seen, so a missing font fails the comparison.
  EXPECT_GE(checked["Emmentaler-20"], 10u);
  EXPECT_GE(checked["Emmentaler-14"], 1u);
}

}  // namespace
