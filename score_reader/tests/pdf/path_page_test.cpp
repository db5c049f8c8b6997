// Recognition where names fail, on engraved fixtures (see data/engrave.sh):
// pages whose music glyphs are bare filled paths (verovio's SVG through
// cairo), LilyPond pages whose music fonts hide their names, blind reading,
// and the three reader switches read from the environment.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "pdf/rest_blocks.hpp"
#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/fonts/outline_match.hpp"
#include "tolvarine/score_reader/pdf/font_overrides.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::read_fixture;
using Counts = std::map<std::string, int>;

constexpr CoveragePrint kSolid{~std::uint64_t{0}, ~std::uint64_t{0}};

PdfScore open_fixture(const char* file) {
  auto score = open_pdf_document(read_fixture(file));
  if (!score) throw std::runtime_error(std::string(file) + " does not open");  // gtest reports it
  return std::move(*score);
}

// The staff space of a page: the commonest gap between neighbouring staff
// lines (horizontal lines at least a twentieth of the page wide).
float staff_space_of(const PagePrimitives& page) {
  std::vector<float> ys;
  for (const auto& h : page.horizontal_lines)
    if (h.x_to - h.x_from >= 0.05f) ys.push_back(std::round(h.y * page.page_size[1] * 100) / 100);
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  std::map<float, int> gaps;
  for (std::size_t i = 1; i < ys.size(); ++i) ++gaps[std::round((ys[i] - ys[i - 1]) * 10) / 10];
  float best = 0;
  int most = 0;
  for (auto [gap, n] : gaps)
    if (n > most) best = gap, most = n;
  return best;
}

std::string glyph_symbol(const TextGlyph& g) {
  const auto u = g.unicode == kNoUnicode ? std::nullopt : std::optional<std::uint32_t>(g.unicode);
  return symbol_text(classify_text_glyph(g.font, g.code, u, g.glyph_name));
}

// The symbol of a shape by every outline template, a solid block of a rest
// block's size read as a whole rest first (whole or half is a matter of its
// place on the staff); "none" when it does not recognise the shape.
std::string shape_symbol(const PagePrimitives& page, const ShapeRecord& shape, float staff_space) {
  const float w = page.page_size[0] * shape.box.width() / staff_space;
  const float h = page.page_size[1] * shape.box.height() / staff_space;
  const int set = std::popcount(shape.print[0]) + std::popcount(shape.print[1]);
  if (rest_block_size(w, h) && shape.parts == 1 && set > 111) return symbol_text(GlyphSymbol::rest_of(RestKind::Whole));
  const auto m = match_outline_templates(shape, page.page_size[0], page.page_size[1], staff_space,
                                         [](const OutlineTemplate&) { return true; });
  return m ? symbol_text(m->symbol) : "none";
}

// verovio 6.3 engraves data/src/vrv_piece.mei, a grand staff in 3/4 with one
// sharp, and rsvg-convert (cairo) makes the PDF: every music glyph is a filled
// path, nothing is text. The counts follow the source: 13 black and 6 half
// heads; one G and one F clef; the time signature 3 over 4 on both staves;
// sharps: 2 in the key signatures and C sharp in bar 4; flats: B flat in bar 3
// on both staves; one natural (bar 4); eighth flags: 3 stem down (bars 2 and
// 4), 1 stem up (bar 5); two 16th flags stem up (bar 5); 4 quarter rests
// (bars 2 and 4, and bar 2 of the bass) and one eighth rest (bar 4). The half
// rest of bar 5 and the whole-bar rest of bar 6 are solid blocks, which the
// block rule reads as Rest(Whole) whatever their use. Unrecognised: the brace,
// drawn in two halves, and the 5 augmentation dots, which verovio draws as
// ellipses: a disc matches the Dot and the RepeatDot templates alike, so the
// rival rule leaves it to the scene.
const Counts kVerovioPiece = {{"Head(Black)", 13},
                              {"Head(Half)", 6},
                              {"Clef(G)", 1},
                              {"Clef(F)", 1},
                              {"Digit(3)", 2},
                              {"Digit(4)", 2},
                              {"Accidental(Sharp)", 3},
                              {"Accidental(Flat)", 2},
                              {"Accidental(Natural)", 1},
                              {"Flag { up: false, count: 1 }", 3},
                              {"Flag { up: true, count: 1 }", 1},
                              {"Flag { up: true, count: 2 }", 2},
                              {"Rest(Quarter)", 4},
                              {"Rest(Eighth)", 1},
                              {"Rest(Whole)", 2},
                              {"none", 7}};

// data/src/vrv_marks.mei, one staff with the octave-down G clef in cut time:
// 12 black heads (4 beamed eighths, a chord of 3, a quarter; 3 tuplet eighths
// and a quarter), the half and the whole note, the 3 flags of the unbeamed
// tuplet eighths, the trill and the tuplet's 3. The accent, the fermata and
// the dynamic p are known shapes without notation for the reader; the
// staccato dot (a disc) and the filled tie are not recognised. The beam (a
// quadrilateral) and the slur (a path too large for a shape record) are not
// shapes.
const Counts kVerovioMarks = {{"Clef(G8vb)", 1},      {"CutTime", 1},
                              {"Head(Black)", 12},    {"Head(Half)", 1},
                              {"Head(Whole)", 1},     {"Flag { up: false, count: 1 }", 3},
                              {"Ornament(Trill)", 1}, {"TupletDigit(3)", 1},
                              {"Ignored", 3},         {"none", 2}};

TEST(PathDrawnPages, VerovioGlyphShapesClassify) {
  struct Case {
    const char* file;
    const Counts* symbols;
    const char* source;  // the templates that the scene's filters pick
  };
  for (const Case c :
       {Case{"vrv_piece.pdf", &kVerovioPiece, "Leipzig"}, Case{"vrv_bravura.pdf", &kVerovioPiece, "Bravura"},
        Case{"vrv_marks.pdf", &kVerovioMarks, "Leipzig"}}) {
    SCOPED_TRACE(c.file);
    PdfScore score = open_fixture(c.file);
    const PagePrimitives page = read_pdf_page(score, 0).value();
    // A cairo page without text glyphs: the abcm2ps test must not relabel it.
    EXPECT_EQ(page.producer.rfind("cairo", 0), 0u) << page.producer;
    EXPECT_TRUE(page.glyphs.empty());
    const float staff_space = staff_space_of(page);
    EXPECT_NEAR(staff_space, 5.4f, 0.05f);
    Counts all;
    for (const auto& s : page.shapes) ++all[shape_symbol(page, s, staff_space)];
    EXPECT_EQ(all, *c.symbols);
    // The scene's call: the page filter with the producer's engraver
    // templates preferred. Each shape keeps its symbol (the blocks, which only
    // the block rule reads, stay unmatched) and the winning templates are
    // those of the page's font.
    const auto filter = page_template_filter(false, page.engraver, page.engraver);
    const auto prefer = producer_template_filter(page.engraver);
    Counts filtered;
    std::set<std::string> sources;
    for (const auto& s : page.shapes) {
      auto m = match_outline_templates(s, page.page_size[0], page.page_size[1], staff_space, filter, &prefer);
      ++filtered[m ? symbol_text(m->symbol) : "none"];
      if (m) sources.insert(std::string(m->source));
    }
    Counts want = *c.symbols;
    if (auto blocks = want.find("Rest(Whole)"); blocks != want.end()) {
      want["none"] += blocks->second;
      want.erase(blocks);
    }
    EXPECT_EQ(filtered, want);
    EXPECT_EQ(sources, std::set<std::string>{c.source});
  }
}

// data/src/abc_values.abc, every note written apart, engraved by abcm2ps 8.14
// and Ghostscript: 39 black, 3 half and 2 whole heads; flags drawn one piece
// a beam, so that the 14 eighths, 6 sixteenths, 7 thirty-seconds and 6
// sixty-fourths give 71 pieces (48 on stems down); 4 quarter rests and the
// 12 hooks of the shorter rests (an eighth, two 16ths, a 32nd and a 64th);
// the key signature's flat on each of the 3 systems, the flat, sharp,
// natural, double sharp and double flat of bar 6; the G clefs of the three
// systems and the return to it, the F clef of the change, common time and
// the fermata. The three augmentation dots (of two notes and a rest) are
// discs, which the Dot and the RepeatDot templates share: only the
// engraver's own templates read them. The half rest, a filled rectangle on
// the middle line, is a solid block that no template reads: the block rule
// reads it as Rest(Whole).
const Counts kAbcValues = {{"Head(Black)", 39},
                           {"Head(Half)", 3},
                           {"Head(Whole)", 2},
                           {"Flag { up: false, count: 1 }", 48},
                           {"Flag { up: true, count: 1 }", 23},
                           {"Rest(Quarter)", 4},
                           {"Rest(Eighth)", 12},
                           {"Accidental(Flat)", 4},
                           {"Accidental(Sharp)", 1},
                           {"Accidental(Natural)", 1},
                           {"Accidental(DoubleSharp)", 1},
                           {"Accidental(DoubleFlat)", 1},
                           {"Clef(G)", 4},
                           {"Clef(F)", 1},
                           {"CommonTime", 1},
                           {"Ignored", 1},
                           {"Dot", 3},
                           {"none", 1}};

TEST(PathDrawnPages, Abcm2psGlyphShapesClassify) {
  PdfScore score = open_fixture("abc_values.pdf");
  const PagePrimitives page = read_pdf_page(score, 0).value();
  EXPECT_EQ(page.producer.rfind("abcm2ps", 0), 0u) << page.producer;
  const float staff_space = staff_space_of(page);
  EXPECT_NEAR(staff_space, 4.5f, 0.05f);
  // With the engraver's templates alone every shape reads as drawn; with the
  // page filter (every general template too) the discs stay unread.
  const auto plain = plain_engraver_template_filter(page.engraver);
  const auto filter = page_template_filter(false, page.engraver, page.engraver);
  const auto prefer = producer_template_filter(page.engraver);
  Counts own, paged;
  for (const auto& s : page.shapes) {
    auto m = match_outline_templates(s, page.page_size[0], page.page_size[1], staff_space, plain);
    ++own[m ? symbol_text(m->symbol) : "none"];
    auto p = match_outline_templates(s, page.page_size[0], page.page_size[1], staff_space, filter, &prefer);
    ++paged[p ? symbol_text(p->symbol) : "none"];
  }
  EXPECT_EQ(own, kAbcValues);
  Counts want = kAbcValues;
  want.erase("Dot");
  want["none"] = 4;
  EXPECT_EQ(paged, want);
  Counts blocks;
  for (const auto& s : page.shapes) blocks[shape_symbol(page, s, staff_space)] += s.print == kSolid;
  EXPECT_EQ(blocks["Rest(Whole)"], 1);
}

// data/src/abc_rests.abc: abcm2ps fills each whole and half rest as a
// rectangle: 11 whole rests (bar 6's two voices share one) and 15 half
// rests, on the staff, on ledger lines and off the staff without them, in
// the treble and the bass. Every one reads as a block and nothing else does:
// the beams and the sixteenths' stubs that lie on staff lines stay
// quadrilaterals. The rest of the page reads as its source: 32 black, 5 half
// and 4 whole heads, the clefs of two systems and, unread, the dots of bar 4.
TEST(PathDrawnPages, Abcm2psRestRectanglesReadAsBlocks) {
  PdfScore score = open_fixture("abc_rests.pdf");
  const PagePrimitives page = read_pdf_page(score, 0).value();
  const float staff_space = staff_space_of(page);
  EXPECT_NEAR(staff_space, 4.5f, 0.05f);
  Counts all, solid;
  for (const auto& s : page.shapes) {
    const std::string symbol = shape_symbol(page, s, staff_space);
    ++all[symbol];
    if (s.print == kSolid && !s.curved) ++solid[symbol];
  }
  EXPECT_EQ(all, (Counts{{"Head(Black)", 32},
                         {"Head(Half)", 5},
                         {"Head(Whole)", 4},
                         {"Clef(G)", 2},
                         {"Clef(F)", 2},
                         {"Rest(Whole)", 26},
                         {"none", 2}}));
  EXPECT_EQ(solid, (Counts{{"Rest(Whole)", 26}}));
  // The quadrilaterals wider than high are the beams: seven groups of four
  // eighths, and the two dotted pairs of bar 4 with their stubs.
  const auto beams = std::count_if(page.quads.begin(), page.quads.end(), [&](const FracQuad& q) {
    const auto [x0, x1] = std::minmax({q.p[0].x, q.p[1].x, q.p[2].x, q.p[3].x});
    const auto [y0, y1] = std::minmax({q.p[0].y, q.p[1].y, q.p[2].y, q.p[3].y});
    return (x1 - x0) * page.page_size[0] > (y1 - y0) * page.page_size[1];
  });
  EXPECT_EQ(beams, 11);
}

// The glyphs of a font, keyed by symbol and position on the page.
std::multiset<std::tuple<std::string, long, long>> placed_symbols(const PagePrimitives& page, std::string_view font) {
  std::multiset<std::tuple<std::string, long, long>> out;
  for (const auto& g : page.glyphs)
    if (g.font == font) out.insert({glyph_symbol(g), std::lround(g.x * 1e4), std::lround(g.y * 1e4)});
  return out;
}

// The disguised copies (data/src/disguise_fonts.py) rename the Emmentaler
// fonts, drop their glyph names and make the embedded programs opaque: only
// the outlines say what the glyphs are. A generated name (TT5F1CA0B1t00,
// CairoFont-12-0), a name the user marked as a music font, or glyph outlines
// that look like music make the reader identify the font by its prints; its
// glyphs then take their names from the prints table and classify exactly as
// under the font's own name, at the same places. The user's word that a font
// is text still stands. The renamed copy keeps its glyph names under a
// generated name, whose last number is no design size: its prints tell it.
TEST(DisguisedFonts, PrintsGiveBackEveryGlyph) {
  struct Case {
    const char* original;
    const char* disguised;
    std::vector<FontOverride> fonts;
    bool identified;                  // the disguised Emmentaler-20 is found under that name
    bool by_content;                  // its glyphs are read through their outlines
    std::size_t lost;                 // glyphs that the disguise leaves as text
    std::vector<std::string> hidden;  // disguised names, never shown as a glyph font
  };
  const std::vector<Case> cases = {
      // The fingering digits' font, now CairoFont-3-0, holds only four
      // glyphs, too few to look like music: three prints of one music font
      // and none of another name it, and its ten glyphs read as glyphs again.
      {"ly_violin.pdf", "ly_violin_disguised.pdf", {}, true, true, 0, {"TT5F1CA0B1t00", "CairoFont-3-0"}},
      {"ly_piano.pdf", "ly_piano_disguised.pdf", {}, true, true, 0, {"CairoFont-12-0"}},
      {"ly_choir.pdf", "ly_choir_disguised.pdf", {{"F7", false}}, true, true, 0, {"F7"}},
      // "QXWZRT+F7" is no generated name, but its glyphs look like music.
      {"ly_choir.pdf", "ly_choir_disguised.pdf", {}, true, true, 0, {"F7"}},
      {"ly_choir.pdf", "ly_choir_disguised.pdf", {{"F7", true}}, false, false, 50, {"F7"}},
      {"ly_piano.pdf", "ly_piano_renamed.pdf", {}, true, false, 0, {"CairoFont-12-0", "Emmentaler-0", "Emmentaler"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.disguised) + (c.fonts.empty()      ? ""
                                             : c.fonts[0].is_text ? " marked as text"
                                                                  : " marked as music"));
    PdfScore original = open_fixture(c.original);
    PdfScore disguised = open_fixture(c.disguised);
    set_page_reader_fonts(disguised, {{}, c.fonts, {}});
    const PagePrimitives a = read_pdf_page(original, 0).value();
    const PagePrimitives b = read_pdf_page(disguised, 0).value();
    EXPECT_EQ(a.glyphs.size(), b.glyphs.size() + c.lost);
    const auto want = placed_symbols(a, "Emmentaler-20");
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(placed_symbols(b, "Emmentaler-20"), c.identified ? want : decltype(want){});
    for (const auto& g : b.glyphs) EXPECT_EQ(std::count(c.hidden.begin(), c.hidden.end(), g.font), 0) << g.font;
    std::size_t outlined = 0;
    for (std::size_t i = 0; i < b.glyphs.size(); ++i)
      outlined += b.glyphs[i].font == "Emmentaler-20" && b.glyph_prints[i].has_outline;
    EXPECT_EQ(outlined, want.size() * c.by_content);
  }
}

// MuseScore's MScore under a printer driver's name: a Type 0 font whose CIDs
// reach TrueType outlines and whose ToUnicode map gives standard music
// characters (sharp, natural) that would read as text. Its prints name it
// MScore-20, the prints section of MuseScore's fonts as Qt embeds them; the
// glyphs stand where the named font's do, with the outlines and prints of the
// named ones, and each outline reads by shape as the named glyph reads.
TEST(DisguisedFonts, TypeZeroFontIsIdentifiedByItsPrints) {
  PdfScore original = open_fixture("ms_piece.pdf");
  PdfScore disguised = open_fixture("ms_piece_disguised.pdf");
  const PagePrimitives a = read_pdf_page(original, 0).value();
  const PagePrimitives b = read_pdf_page(disguised, 0).value();
  ASSERT_EQ(b.glyphs.size(), a.glyphs.size());
  for (const auto& t : b.texts) EXPECT_EQ(t.text.find("\xE2\x99"), std::string::npos) << t.text;  // no music signs
  const float staff_space = staff_space_of(a);
  std::size_t unknown = 0;
  for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
    SCOPED_TRACE(i);
    // The dynamic's letters come from the text font, which is not disguised.
    if (a.glyphs[i].font == "MScoreText") {
      EXPECT_EQ(b.glyphs[i].font, "MScoreText");
      continue;
    }
    EXPECT_EQ(b.glyphs[i].font, "MScore-20");
    // A glyph the prints table holds reads as its print says, under the
    // MScore codes of the print; the others are left to their outlines.
    if (glyph_symbol(b.glyphs[i]) == "Unknown") {
      ++unknown;
    } else {
      EXPECT_EQ(glyph_symbol(b.glyphs[i]), glyph_symbol(a.glyphs[i]));
    }
    EXPECT_NEAR(b.glyphs[i].x, a.glyphs[i].x, 1e-5);
    EXPECT_NEAR(b.glyphs[i].y, a.glyphs[i].y, 1e-5);
    ASSERT_TRUE(b.glyph_paths[i]);
    EXPECT_EQ(shape_symbol(b, *b.glyph_paths[i], staff_space), glyph_symbol(a.glyphs[i]));
  }
  EXPECT_LE(unknown, 1u);  // the whole head, whose print as Qt embeds it the table lacks
}

// Blind reading (the page driver told so, then the rewrite): every glyph of an
// embedded font becomes a path shape, in glyph order, and the outline
// templates read each shape as its name, code or Unicode value did, whatever
// the font program: LilyPond's CFF Emmentaler, MuseScore's TrueType MScore and
// Bravura, MusiXTeX's Type 1 fonts. Left unread: discs (the augmentation dot
// and the staccato match the Dot and the RepeatDot templates alike), and
// LilyPond's small fingering digits and brace, which have no templates.
TEST(BlindReading, EmbeddedOutlinesClassifyByShape) {
  const auto unread = [](const TextGlyph& g) {
    const std::string name = g.glyph_name.value_or("");
    return name == "dots.dot" || name == "scripts.staccato" || name.rfind("fattened.", 0) == 0 ||
           name.rfind("brace", 0) == 0;
  };
  for (const char* file : {"ly_violin.pdf", "ly_piano.pdf", "ly_violin_disguised.pdf", "ms_piece.pdf", "ms_bravura.pdf",
                           "tex_piece.pdf"}) {
    SCOPED_TRACE(file);
    PdfScore score = open_fixture(file);
    const PagePrimitives named = read_pdf_page(score, 0).value();
    PagePrimitives blind = read_page_primitives(score, 0, true).value();
    apply_blind_reading(blind);
    EXPECT_EQ(blind.blind, 1);
    EXPECT_TRUE(blind.glyphs.empty());
    ASSERT_FALSE(named.glyphs.empty());
    ASSERT_EQ(blind.shapes.size(), named.shapes.size() + named.glyphs.size());
    const float staff_space = staff_space_of(named);
    EXPECT_NEAR(staff_space, 5.0f, 0.05f);
    for (std::size_t i = 0; i < named.glyphs.size(); ++i) {
      const auto& g = named.glyphs[i];
      EXPECT_EQ(shape_symbol(blind, blind.shapes[named.shapes.size() + i], staff_space),
                unread(g) ? "none" : glyph_symbol(g))
          << g.glyph_name.value_or("?");
    }
  }
}

// The reader switches, read from the environment once per process: each row
// runs in a fresh child process that sets the variables before its first read.
TEST(ReaderSwitches, EnvironmentOnEngravedPages) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto page_of = [](const char* file) {
    PdfScore score = open_fixture(file);
    return read_pdf_page(score, 0).value();
  };
  const auto symbols = [](const PagePrimitives& page) {
    Counts got;
    for (const auto& g : page.glyphs) ++got[g.font + " " + glyph_symbol(g)];
    return got;
  };
  // ly_violin.pdf: 41 glyphs, each with an outline in its embedded font.
  const auto normal = [&](const PagePrimitives& p) {
    return p.blind == 0 && p.shape_unknown == 0 && p.glyphs.size() == 41 && p.glyph_paths.size() == 41 &&
           p.shapes.empty();
  };
  const auto blind = [&](const PagePrimitives& p) {
    return p.blind == 1 && p.shape_unknown == 0 && p.glyphs.empty() && p.glyph_paths.empty() && p.shapes.size() == 41;
  };
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> env;
    std::function<bool()> holds;
  };
  const std::vector<Case> cases = {
      {"unset", {}, [&] { return normal(page_of("ly_violin.pdf")); }},
      {"blind", {{"SCORE_READER_BLIND", "1"}}, [&] { return blind(page_of("ly_violin.pdf")); }},
      {"blind not exactly 1",
       {{"SCORE_READER_BLIND", "yes"}, {"SCORE_READER_SHAPE_UNKNOWN", "true"}},
       [&] { return normal(page_of("ly_violin.pdf")); }},
      {"shape unknown",
       {{"SCORE_READER_BLIND", "0"}, {"SCORE_READER_SHAPE_UNKNOWN", "1"}},
       [&] {
         PagePrimitives p = page_of("ly_violin.pdf");
         const bool flagged = p.shape_unknown == 1;
         p.shape_unknown = 0;
         return flagged && normal(p);
       }},
      {"both: blind wins",
       {{"SCORE_READER_BLIND", "1"}, {"SCORE_READER_SHAPE_UNKNOWN", "1"}},
       [&] { return blind(page_of("ly_violin.pdf")); }},
      {"read once",
       {},
       [&] {
         const bool before = normal(page_of("ly_violin.pdf"));
         setenv("SCORE_READER_BLIND", "1", 1);
         return before && normal(page_of("ly_violin.pdf"));
       }},
      // Without the prints lookup a font is still identified by its prints
      // (that uses the index, not the lookup), but its glyphs, stripped of
      // names and codes, stay unknown; named fonts do not need the lookup.
      {"no prints",
       {{"SCORE_READER_NO_PRINTS", "1"}},
       [&] {
         const Counts disguised = symbols(page_of("ly_violin_disguised.pdf"));
         return disguised == Counts{{"Emmentaler-11 Unknown", 10}, {"Emmentaler-20 Unknown", 31}} &&
                symbols(page_of("ly_violin.pdf")).at("Emmentaler-20 Head(Black)") == 13;
       }},
      {"prints on",
       {{"SCORE_READER_NO_PRINTS", "true"}},
       [&] { return symbols(page_of("ly_violin_disguised.pdf")).at("Emmentaler-20 Head(Black)") == 13; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EXIT(
        {
          for (const char* v : {"SCORE_READER_BLIND", "SCORE_READER_SHAPE_UNKNOWN", "SCORE_READER_NO_PRINTS"})
            unsetenv(v);
          for (const auto& [k, v] : c.env) setenv(k, v, 1);
          std::exit(c.holds() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
