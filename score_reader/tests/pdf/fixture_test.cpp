// Engraved fixtures (see data/engrave.sh) read end to end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "pdf_test_support.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::read_fixture;

struct PageStats {
  int staff_lines = 0;       // horizontal lines at least a quarter of the page wide
  int bar_height_lines = 0;  // vertical lines 3.5 to 6 staff spaces tall
};

PageStats stats_of(const PagePrimitives& page, float staff_space) {
  PageStats s;
  for (const auto& h : page.horizontal_lines) s.staff_lines += h.x_to - h.x_from >= 0.25f;
  for (const auto& v : page.vertical_lines) {
    const float len = (v.y_to - v.y_from) * page.page_size[1] / staff_space;
    s.bar_height_lines += len >= 3.5f && len <= 6.0f;
  }
  return s;
}

struct FixtureCase {
  const char* file;
  const char* producer_word;
  int staff_lines;
  std::map<std::string, int> glyph_names;  // Feta glyph name -> count
  int glyphs;
  int min_shapes;
};

TEST(PdfFixtures, EveryPageYieldsItsNotation) {
  const std::vector<FixtureCase> cases = {
      {"ly_piano.pdf",
       "LilyPond",
       10,
       {{"noteheads.s2", 19},
        {"noteheads.s1", 10},
        {"noteheads.s0", 4},
        {"clefs.G", 1},
        {"clefs.F", 1},
        {"accidentals.sharp", 2},
        {"rests.2", 2},
        {"scripts.ufermata", 1},
        {"scripts.staccato", 1},
        {"timesig.C44", 2},
        {"brace178", 1}},
       46,
       0},
      {"ly_violin.pdf",
       "LilyPond",
       5,
       {{"noteheads.s2", 13},
        {"noteheads.s1", 5},
        {"dots.dot", 3},
        {"scripts.trill", 1},
        {"fattened.one", 3},
        {"fattened.two", 3},
        {"fattened.three", 3}},
       41,
       0},
      {"ly_guitar.pdf",
       "LilyPond",
       11,
       {{"noteheads.s2", 22}, {"noteheads.s0", 1}, {"clefs.tab", 1}, {"clefs.G", 1}},
       27,
       0},
      {"ly_choir.pdf",
       "LilyPond",
       10,
       {{"noteheads.s2", 28},
        {"noteheads.s1", 8},
        {"accidentals.flat", 2},
        {"brackettips.up", 1},
        {"brackettips.down", 1}},
       50,
       0},
      // abcm2ps draws its music glyphs as paths.
      {"abc_tune.pdf", "abcm2ps", 5, {}, 0, 20},
      // With the glyphs of the "mf" that MuseScore sets in its text font
      // with SMuFL codes (two letters; Bravura's text font has one glyph).
      {"ms_piece.pdf", "MuseScore", 5, {}, 16, 0},
      {"ms_bravura.pdf", "MuseScore", 5, {}, 15, 0},
      {"tex_piece.pdf", "dvipdfm", 5, {}, 8, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto bytes = read_fixture(c.file);
    auto score = open_pdf_document(bytes);
    ASSERT_TRUE(score);
    ASSERT_EQ(score->page_ids.size(), 1u);
    PagePrimitives page = read_pdf_page(*score, 0).value();
    EXPECT_NE(page.producer.find(c.producer_word), std::string::npos) << page.producer;
    EXPECT_GT(page.page_size[0], 400);
    EXPECT_EQ(stats_of(page, 5).staff_lines >= c.staff_lines, true) << stats_of(page, 5).staff_lines;
    EXPECT_EQ(page.glyphs.size(), static_cast<std::size_t>(c.glyphs));
    EXPECT_EQ(page.glyph_paths.size(), page.glyphs.size());
    EXPECT_EQ(page.arcs.size(), page.arc_profiles.size());
    EXPECT_GE(page.shapes.size(), static_cast<std::size_t>(c.min_shapes));
    std::map<std::string, int> names;
    for (const auto& g : page.glyphs)
      if (g.glyph_name) ++names[*g.glyph_name];
    for (const auto& [name, count] : c.glyph_names) EXPECT_EQ(names[name], count) << name;
    // Glyph positions lie on the page.
    for (const auto& g : page.glyphs) {
      EXPECT_TRUE(g.x >= 0 && g.x <= 1 && g.y >= 0 && g.y <= 1) << g.x << "," << g.y;
    }
  }
}

TEST(PdfFixtures, LilyPondStemsAndBarLinesAreVerticalLines) {
  auto bytes = read_fixture("ly_piano.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  PagePrimitives page = read_pdf_page(*score, 0).value();
  // Every black note head has a stem: a vertical line within its width that
  // ends at the head.
  int with_stem = 0, heads = 0;
  for (const auto& g : page.glyphs) {
    if (g.glyph_name != "noteheads.s2") continue;
    ++heads;
    for (const auto& v : page.vertical_lines) {
      const bool beside = v.x >= g.x - 0.002f && v.x <= g.x + g.extent + 0.002f;
      const bool touches = std::fabs(v.y_from - g.y) < 0.01f || std::fabs(v.y_to - g.y) < 0.01f;
      if (beside && touches) {
        ++with_stem;
        break;
      }
    }
  }
  EXPECT_EQ(heads, 19);
  EXPECT_EQ(with_stem, heads);
  // The chord symbols and the title arrive as page text.
  std::vector<std::string> texts;
  for (const auto& t : page.texts) texts.push_back(t.text);
  for (const char* want : {"Little Piano Piece", "Am", "G", "F", "C"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
  // The crescendo hairpin is two single strokes.
  EXPECT_EQ(page.wedge_lines.size(), 1u);
  // The slur over four eighths is a curved band with a profile.
  ASSERT_GE(page.arcs.size(), 1u);
  EXPECT_FALSE(page.arc_profiles[0].empty());
}

TEST(PdfFixtures, AbcNoteHeadsArePathShapes) {
  auto score = open_pdf_document(read_fixture("abc_tune.pdf"));
  ASSERT_TRUE(score);
  PagePrimitives page = read_pdf_page(*score, 0).value();
  EXPECT_TRUE(page.glyphs.empty());
  // 24 notes, each head a round filled path (the half notes' outer ring).
  EXPECT_EQ(page.round_shapes.size(), 24u);
  for (const auto& s : page.shapes) EXPECT_NE(s.print[0] | s.print[1], 0u);
  // The key signature's two sharps: two stroked uprights and two filled
  // crossbars each, joined into one shape of four parts.
  int sharps = 0;
  for (const auto& s : page.shapes) sharps += s.parts == 4 && !s.curved;
  EXPECT_EQ(sharps, 2);
}

TEST(PdfFixtures, DvipdfmxBeamRuleBecomesAQuad) {
  auto score = open_pdf_document(read_fixture("tex_piece.pdf"));
  ASSERT_TRUE(score);
  PagePrimitives page = read_pdf_page(*score, 0).value();
  // The beam is a thick stroke; dvipdfmx pages get it as a filled bar.
  ASSERT_EQ(page.quads.size(), 1u);
  const auto& q = page.quads[0];
  const float height = std::fabs(q.p[2].y - q.p[1].y) * page.page_size[1];
  EXPECT_NEAR(height, 2.39f, 0.01f);
  // Staff lines, stems and bar lines stay strokes.
  EXPECT_EQ(page.horizontal_lines.size(), 5u);
  EXPECT_GE(page.vertical_lines.size(), 8u);
}

TEST(PdfFixtures, ChoirLyricsAreWords) {
  auto bytes = read_fixture("ly_choir.pdf");
  auto score = open_pdf_document(bytes);
  ASSERT_TRUE(score);
  PagePrimitives page = read_pdf_page(*score, 0).value();
  std::vector<std::string> texts;
  for (const auto& t : page.texts) texts.push_back(t.text);
  for (const char* want : {"Now", "the", "day", "is", "draw", "night"})
    EXPECT_NE(std::find(texts.begin(), texts.end(), want), texts.end()) << want;
  ASSERT_EQ(page.texts.size(), page.text_words.size());
  ASSERT_EQ(page.texts.size(), page.text_italic.size());
  ASSERT_EQ(page.texts.size(), page.text_font.size());
}

// Every music glyph of each engraver's page classified into the notation
// vocabulary: Emmentaler by glyph name, MuseScore 3's MScore (SMuFL code
// points through its ToUnicode map), MusiXTeX by its codes.
TEST(PdfFixtures, MusicGlyphsClassify) {
  struct Case {
    const char* file;
    std::map<std::string, int> symbols;
  };
  const std::vector<Case> cases = {
      {"ly_piano.pdf",
       {{"Head(Black)", 19},
        {"Head(Half)", 10},
        {"Head(Whole)", 4},
        {"Clef(G)", 1},
        {"Clef(F)", 1},
        {"Accidental(Sharp)", 2},
        {"Rest(Quarter)", 2},
        {"CommonTime", 2},
        {"Ignored", 5}}},
      {"ly_violin.pdf",
       {{"Head(Black)", 13},
        {"Head(Half)", 5},
        {"Clef(G)", 1},
        {"Accidental(Sharp)", 2},
        {"Dot", 3},
        {"Digit(1)", 3},
        {"Digit(2)", 3},
        {"Digit(3)", 4},
        {"Digit(4)", 2},
        {"Ornament(Trill)", 1}}},
      // The tablature clef has no symbol of its own.
      {"ly_guitar.pdf", {{"Head(Black)", 22}, {"Head(Whole)", 1}, {"CommonTime", 1}, {"Unknown", 1}}},
      {"ly_choir.pdf",
       {{"Head(Black)", 28}, {"Head(Half)", 8}, {"Accidental(Flat)", 2}, {"Dot", 4}, {"Clef(G)", 1}, {"Clef(F)", 1}}},
      {"ms_piece.pdf",
       {{"Head(Black)", 6},
        {"Head(Half)", 1},
        {"Head(Whole)", 1},
        {"Clef(G)", 1},
        {"Accidental(Sharp)", 2},
        {"Digit(4)", 2},
        {"Rest(Quarter)", 1}}},
      {"ms_bravura.pdf",
       {{"Head(Black)", 6},
        {"Head(Half)", 1},
        {"Head(Whole)", 1},
        {"Clef(G)", 1},
        {"Accidental(Sharp)", 2},
        {"Digit(4)", 2},
        {"Rest(Quarter)", 1}}},
      {"tex_piece.pdf", {{"Head(Black)", 5}, {"Head(Half)", 1}, {"Head(Whole)", 1}, {"Clef(G)", 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    auto score = open_pdf_document(read_fixture(c.file));
    ASSERT_TRUE(score);
    PagePrimitives page = read_pdf_page(*score, 0).value();
    std::map<std::string, int> got;
    for (const auto& g : page.glyphs) {
      const auto u = g.unicode == kNoUnicode ? std::nullopt : std::optional<std::uint32_t>(g.unicode);
      ++got[symbol_text(classify_text_glyph(g.font, g.code, u, g.glyph_name))];
    }
    EXPECT_EQ(got["Unknown"], c.symbols.count("Unknown") ? c.symbols.at("Unknown") : 0);
    for (const auto& [symbol, count] : c.symbols) EXPECT_EQ(got[symbol], count) << symbol;
  }
}

// Outlines come from the embedded font programs: a glyph that its name,
// code and Unicode value leave unknown carries its placed outline and
// fingerprint; blind reading outlines every glyph of an embedded font.
TEST(PdfFixtures, UnknownGlyphsCarryTheirEmbeddedOutlines) {
  auto score = open_pdf_document(read_fixture("ly_guitar.pdf"));
  ASSERT_TRUE(score);
  PagePrimitives page = read_pdf_page(*score, 0).value();
  ASSERT_EQ(page.glyph_prints.size(), page.glyphs.size());
  int unknown = 0;
  for (std::size_t i = 0; i < page.glyphs.size(); ++i) {
    const auto& g = page.glyphs[i];
    const auto u = g.unicode == kNoUnicode ? std::nullopt : std::optional<std::uint32_t>(g.unicode);
    if (classify_text_glyph(g.font, g.code, u, g.glyph_name).kind != SymbolKind::Unknown) continue;
    ++unknown;
    EXPECT_TRUE(page.glyph_prints[i].has_outline);
    EXPECT_NE(page.glyph_prints[i].fingerprint, 0xcbf29ce484222325ull);
    ASSERT_TRUE(page.glyph_paths[i]);
    EXPECT_GT(page.glyph_paths[i]->box.right, page.glyph_paths[i]->box.left);
  }
  EXPECT_EQ(unknown, 1);
  PagePrimitives blind = read_page_primitives(*score, 0, true).value();
  const auto outlined = std::count_if(blind.glyph_paths.begin(), blind.glyph_paths.end(),
                                      [](const auto& p) { return p.has_value(); });
  EXPECT_GT(outlined, 20);
}

}  // namespace
}  // namespace tolvarine::score_reader
