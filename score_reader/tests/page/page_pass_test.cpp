// The page pass over engraved pages: as many staves as the sources have
// systems (one staff each in the bar fixtures), each note of a bar of
// melodies, chords and dotted notes a head on its system's staff, the clef
// of every staff on it; and the steps of its own on small drawn pages:
// words split from runs, beams against ledger-like bands, the one-line
// staves of MuseScore pages and heads lost between staves.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "page/page_pass.hpp"
#include "page_test_support.hpp"
#include "staff/bar_tally.hpp"
#include "test_paths.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {
namespace {

using testing::fixture_page;

bool is_head(const PageSymbol& s) { return s.symbol.kind == SymbolKind::Head || s.symbol.kind == SymbolKind::Note; }

TEST(RunPagePass, BarFixturesStavesAndHeads) {
  const struct {
    const char* piece;
    bool heads;  // every note one head (no ties, no cross-staff notes)
  } pieces[] = {{"melodies", true}, {"chords", true}, {"dotted", true},  {"voices", false},  {"graces", false},
                {"pickup", false},  {"ties", false},  {"ottava", false}, {"triplets", false}};
  for (const auto& piece : pieces) {
    for (const char* engraver : {"ly_", "ms_"}) {
      const std::string pdf = std::string("bars/") + engraver + piece.piece + ".pdf";
      SCOPED_TRACE(pdf);
      const auto expected = testing::load_expected_bars(std::string(TOLVARINE_TEST_DATA) + "/bars/" + piece.piece +
                                                        ".notes");
      ASSERT_TRUE(expected) << expected.error();
      std::map<std::uint32_t, std::size_t> notes;  // per system
      for (const auto& bar : *expected)
        for (const auto& n : bar.notes) notes[bar.system] += n.midi && !n.grace() ? 1 : 0;
      const PagePrimitives page = fixture_page(pdf);
      const PagePass pass = run_page_pass(page);
      ASSERT_EQ(pass.symbols.size(), page.glyphs.size());
      ASSERT_EQ(pass.staves.size(), notes.size());
      EXPECT_TRUE(pass.tab_staves.empty());
      if (!piece.heads) continue;
      std::vector<std::size_t> heads(pass.staves.size());
      for (const PageSymbol& s : pass.symbols)
        if (is_head(s) && s.staff) ++heads[*s.staff];
      for (std::size_t i = 0; i < heads.size(); ++i)
        EXPECT_EQ(heads[i], notes[static_cast<std::uint32_t>(i + 1)]) << "staff " << i;
    }
  }
}

// abcm2ps draws its clefs as paths: their symbols come from the outline
// classifiers of the scene.
TEST(RunPagePass, EngravedPagesClefsOnEveryStaff) {
  const struct {
    const char* file;
    std::size_t staves, tabs;
    bool clef_glyphs = true;
  } cases[] = {{"ly_piano.pdf", 2, 0},  {"ly_choir.pdf", 2, 0},           {"ms_piece.pdf", 1, 0},
               {"ms_dense.pdf", 4, 0},  {"abc_tune.pdf", 1, 0, false},    {"tex_piece.pdf", 1, 0},
               {"ly_guitar.pdf", 1, 1}, {"ly_piano_disguised.pdf", 2, 0}, {"ms_piece_disguised.pdf", 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const PagePrimitives page = fixture_page(c.file);
    const PagePass pass = run_page_pass(page);
    ASSERT_EQ(pass.staves.size(), c.staves);
    EXPECT_EQ(pass.tab_staves.size(), c.tabs);
    std::vector<std::size_t> clefs(pass.staves.size());
    for (const PageSymbol& s : pass.symbols)
      if (s.symbol.kind == SymbolKind::Clef && s.staff) ++clefs[*s.staff];
    for (std::size_t i = 0; i < clefs.size() && c.clef_glyphs; ++i) EXPECT_GE(clefs[i], 1u) << "staff " << i;
  }
}

// Every page of every engraved fixture: whatever the pass finds refers only
// to glyphs, words, beams and staves it has.
TEST(RunPagePass, EveryFixturePageKeepsItsIndexesInRange) {
  std::size_t pages = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TOLVARINE_TEST_DATA)) {
    if (entry.path().extension() != ".pdf") continue;
    auto score = open_pdf_document(
        testing::read_fixture(std::filesystem::relative(entry.path(), TOLVARINE_TEST_DATA).string()));
    if (!score) continue;
    for (std::size_t i = 0; i < score->page_ids.size(); ++i, ++pages) {
      SCOPED_TRACE(entry.path().filename().string() + " page " + std::to_string(i));
      auto read = read_pdf_page(*score, i);
      if (!read) {  // the one fixture page made undecodable on purpose
        EXPECT_EQ(entry.path().filename(), "ly_unreadable.pdf");
        continue;
      }
      const PagePrimitives& page = *read;
      const PagePass pass = run_page_pass(page);
      ASSERT_EQ(pass.symbols.size(), page.glyphs.size());
      for (const PageSymbol& s : pass.symbols) {
        EXPECT_LT(s.glyph, page.glyphs.size());
        EXPECT_LT(s.staff.value_or(0), std::max<std::size_t>(pass.staves.size(), 1));
      }
      for (const PageWord& w : pass.words) EXPECT_LT(w.glyph.value_or(0), std::max<std::size_t>(page.glyphs.size(), 1));
      for (const auto& o : pass.ottavas) EXPECT_LT(o.staff, pass.staves.size());
      for (const VoltaBracket& v : pass.voltas) EXPECT_LT(v.staff, pass.staves.size());
    }
  }
  EXPECT_GT(pages, 40u);
}

// Pages whose music fonts hide their names read as their plain copies: the
// same staves, each with as many heads.
TEST(RunPagePass, DisguisedFontsReadAsThePlainPages) {
  for (const char* piece : {"ly_piano", "ly_choir", "ly_violin", "ms_piece"}) {
    SCOPED_TRACE(piece);
    auto heads_per_staff = [](const std::string& file) {
      const PagePrimitives page = fixture_page(file);
      const PagePass pass = run_page_pass(page);
      std::vector<std::size_t> heads(pass.staves.size());
      for (const PageSymbol& s : pass.symbols)
        if (is_head(s) && s.staff) ++heads[*s.staff];
      return heads;
    };
    const auto plain = heads_per_staff(std::string(piece) + ".pdf");
    EXPECT_FALSE(plain.empty());
    EXPECT_EQ(heads_per_staff(std::string(piece) + "_disguised.pdf"), plain);
  }
}

// The drum heads of every value and the percussion clef, on pages engraved
// here (the feature piece drum_heads): LilyPond's, which its glyph names
// leave unknown, and MuseScore's where its fonts' names are hidden, are read
// from their outlines as the pages with MuseScore's names read them.
TEST(RunPagePass, DrumHeadsReadFromTheirOutlines) {
  const std::map<std::string, int> want = {{"PercussionClef", 2},
                                           {"XHead(DrumHead { shape: CircleX, fill: Black })", 6},
                                           {"XHead(DrumHead { shape: X, fill: Half })", 2},
                                           {"XHead(DrumHead { shape: X, fill: Whole })", 1}};
  for (const char* pdf : {"ly_drum_heads", "lyh_drum_heads", "ms_drum_heads", "msh_drum_heads"}) {
    SCOPED_TRACE(pdf);
    const PagePrimitives page = fixture_page(std::string("../../tools/accuracy/features/") + pdf + ".pdf");
    const PagePass pass = run_page_pass(page);
    std::map<std::string, int> drums;
    for (const PageSymbol& s : pass.symbols)
      if (s.staff && (s.symbol.kind == SymbolKind::XHead || s.symbol.kind == SymbolKind::PercussionClef))
        ++drums[symbol_text(s.symbol)];
    EXPECT_EQ(drums, want);
  }
}

// A page 600 by 800 points.
PagePrimitives blank(std::string producer = "") {
  PagePrimitives p;
  p.page_size = {600, 800};
  p.producer = std::move(producer);
  p.engraver = EngraverProfile::of(p.producer);
  return p;
}

void add_staff(PagePrimitives& p, float top, float gap = 8, float x0 = 50, float x1 = 550) {
  for (int i = 0; i < 5; ++i)
    p.horizontal_lines.push_back({(top + gap * static_cast<float>(i)) / 800, x0 / 600, x1 / 600});
}

TextGlyph shown(std::string font, std::uint32_t unicode, float x, float y, float size = 32, float extent = 10) {
  TextGlyph g;
  g.font = std::move(font);
  g.unicode = unicode;
  g.x = x / 600;
  g.y = y / 800;
  g.size = size / 800;
  g.extent = extent / 600;
  return g;
}

TEST(RunPagePass, TuxGuitarStavesOfZeroWidthLines) {
  // Two systems of a staff over a tablature staff, every line stroked 0 wide.
  const PagePass pass = run_page_pass(testing::fixture_page("tuxguitar_piece.pdf"));
  EXPECT_EQ(pass.staves.size(), 2u);
  EXPECT_EQ(pass.tab_staves.size(), 2u);
}

TEST(RunPagePass, EmptyPage) {
  const PagePrimitives page = blank();
  const PagePass pass = run_page_pass(page);
  EXPECT_TRUE(pass.staves.empty() && pass.tab_staves.empty() && pass.symbols.empty() && pass.words.empty());
  EXPECT_EQ(pass.page_size, (std::array<float, 2>{600, 800}));
  PagePrimitives none;
  EXPECT_EQ(run_page_pass(none).page_size, (std::array<float, 2>{1, 1}));
}

TEST(RunPagePass, WordsFromRunsAndGlyphs) {
  PagePrimitives page = blank();
  // 19 characters: two spaces, seven letters, two spaces, eight letters.
  page.texts.push_back({"  Allegro  moderato", {0, 0.1f, 0.19f, 0.2f}, 0.01f});
  page.texts.push_back({"Andante", {0.5f, 0.1f, 0.6f, 0.2f}, 0.01f});
  page.texts.push_back({"   ", {0.5f, 0.3f, 0.6f, 0.4f}, 0.01f});
  page.text_italic = {1};
  page.glyphs.push_back(shown("Maestro", '3', 100, 100, 20));
  page.glyphs.push_back(shown("Bravura", '3', 200, 100, 20));
  page.glyphs.push_back(shown("Bravura", 0xE0A4, 300, 100, 20));
  const PagePass pass = run_page_pass(page);
  ASSERT_EQ(pass.words.size(), 5u);
  const PageWord& a = pass.words[0];
  const PageWord& b = pass.words[1];
  EXPECT_EQ(a.text, "Allegro");
  EXPECT_NEAR(a.x0, 2 * 6, 1e-3);  // run 114 points wide, 6 a character
  EXPECT_NEAR(a.x1, 9 * 6, 1e-3);
  EXPECT_EQ(b.text, "moderato");
  EXPECT_NEAR(b.x0, 10 * 6, 1e-3);
  EXPECT_NEAR(b.x1, 18 * 6, 1e-3);
  EXPECT_EQ(a.whole_run, 0);
  EXPECT_EQ(a.italic, 1);
  EXPECT_EQ(pass.words[2].whole_run, 1);
  EXPECT_EQ(pass.words[2].italic, 0);
  EXPECT_NEAR(pass.words[2].baseline, 160 - 0.2f * 8, 1e-3);
  // Digits of legacy music fonts are half their size tall.
  EXPECT_EQ(pass.words[3].glyph, 0u);
  EXPECT_NEAR(pass.words[3].y0, 100 - 10, 1e-3);
  EXPECT_NEAR(pass.words[3].size, 10 / 0.72f, 1e-3);
  EXPECT_NEAR(pass.words[4].y0, 100 - 15, 1e-3);
  EXPECT_NEAR(pass.words[4].size, 20, 1e-3);

  // Two tuplet numbers set far apart as one run (LilyPond): each word keeps
  // the extent the page reader measured for it.
  PagePrimitives spaced = blank();
  spaced.texts.push_back({"3 3", {0.5f, 0.1f, 0.6f, 0.12f}, 0.01f});
  spaced.text_words = {{{0.5f, 0.508f}, {0.592f, 0.6f}}};
  const PagePass apart = run_page_pass(spaced);
  ASSERT_EQ(apart.words.size(), 2u);
  EXPECT_NEAR(apart.words[0].x1, 0.508f * 600, 1e-3);
  EXPECT_NEAR(apart.words[1].x0, 0.592f * 600, 1e-3);
}

FracQuad band(float x0, float x1, float y, float thickness) {
  return {{{{x0 / 600, y / 800},
            {x0 / 600, (y + thickness) / 800},
            {x1 / 600, (y + thickness) / 800},
            {x1 / 600, y / 800}}}};
}

TEST(RunPagePass, BeamsAndLedgerLikeBands) {
  PagePrimitives page = blank();
  add_staff(page, 100, 10);                 // space 10
  page.quads = {band(100, 120, 120, 1.5f),  // 2 spaces long, 0.15 spaces thick: a ledger
                band(100, 140, 120, 1.5f),  // 4 spaces long: a beam
                band(100, 140, 300, 0.5f),  // thinner than a point
                band(200, 240, 120, 4)};
  const PagePass pass = run_page_pass(page);
  ASSERT_EQ(pass.beams.size(), 2u);
  EXPECT_NEAR(pass.beams[0].x1 - pass.beams[0].x0, 40, 1e-3);
  EXPECT_NEAR(pass.beams[1].thickness, 4, 1e-3);
}

TEST(RunPagePass, HeadsFarFromEveryStaffOnLedgerLines) {
  // Staff lines 100 to 140 (space 10); a head 8 spaces below the bottom line
  // lies outside the staff margins but on the staff's ledger lines, as one 9
  // spaces over a bass staff does (a high E on its ninth ledger line), up to
  // twelve ledger lines; without them it is no note of the staff.
  struct Case {
    const char* name;
    float spaces_below;
    std::optional<std::size_t> staff;
    bool ledgers = true;  // drawn each space of the way
  };
  const Case cases[] = {{"8 spaces below", 8, 0},
                        {"9 spaces below", 9, 0},
                        {"12 spaces below", 12, 0},
                        {"13 spaces below", 13, std::nullopt},
                        {"9 spaces below, no ledger lines", 9, std::nullopt, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PagePrimitives page = blank();
    add_staff(page, 100, 10);
    const float y = 140 + 10 * c.spaces_below;
    for (float ly = 150; c.ledgers && ly <= y + 0.5f; ly += 10)
      page.horizontal_lines.push_back({ly / 800, 295.0f / 600, 317.0f / 600});
    page.glyphs.push_back(shown("Bravura", 0xE0A4, 300, y, 40, 12));
    const PagePass pass = run_page_pass(page);
    ASSERT_EQ(pass.symbols.size(), 1u);
    EXPECT_EQ(pass.symbols[0].symbol.kind, SymbolKind::Head);
    EXPECT_EQ(pass.symbols[0].staff, c.staff);
  }
}

TEST(RunPagePass, DigitsInASquareFrameAreStringNumbers) {
  // A digit on the staff (lines 100 to 140) in a frame 2 spaces wide.
  struct Case {
    const char* name;
    float ratio;  // width over height of the frame
    bool string_number;
  };
  const Case cases[] = {{"1.2 times as wide as high", 1.2f, true}, {"1.5 times as wide as high", 1.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PagePrimitives page = blank();
    add_staff(page, 100, 10);
    page.glyphs.push_back(shown("Bravura", 0xE083, 300, 130, 40, 10));  // timeSig3
    const float top = 118, bottom = top + 20 / c.ratio;
    page.medium_shapes.push_back({295.0f / 600, top / 800, 315.0f / 600, bottom / 800});
    const PagePass pass = run_page_pass(page);
    ASSERT_EQ(pass.symbols.size(), 1u);
    const PageSymbol& s = pass.symbols[0];
    EXPECT_EQ(s.symbol.kind, c.string_number ? SymbolKind::StringNumber : SymbolKind::Digit);
    EXPECT_EQ(s.symbol.number, 3);
    EXPECT_EQ(s.circle.has_value(), c.string_number);
  }
}

TEST(FilledBarCandidates, FlatThinShortBarsOnAStaffAreLedgers) {
  const std::vector<StaffLines> staves = {testing::staff_at(100)};  // space 10
  struct Case {
    const char* name;
    FracQuad quad;
    bool kept;
  };
  const Case cases[] = {
      {"2 spaces long, 0.12 space thick", band(100, 120, 120, 1.2f), false},
      {"0.3 space thick", band(100, 120, 120, 3), true},
      {"4 spaces long", band(100, 140, 120, 1.2f), true},
      {"off every staff", band(100, 120, 300, 1.2f), true},
      {"thinner than a point: no bar", band(100, 140, 120, 0.5f), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(filled_bar_candidates(std::vector<FracQuad>{c.quad}, 600, 800, staves).size(), c.kept ? 1u : 0u);
  }
}

TEST(RunPagePass, OneLineStavesOfMuseScorePages) {
  auto page_with = [](std::string producer, bool five_line_near) {
    PagePrimitives page = blank(std::move(producer));
    page.horizontal_lines.push_back({300.0f / 800, 50.0f / 600, 550.0f / 600});
    if (five_line_near) add_staff(page, 310, 8);
    page.glyphs.push_back(shown("Bravura", 0xE069, 60, 300, 32));  // unpitched percussion clef
    return page;
  };
  const PagePrimitives musescore = page_with("MuseScore 3.6.2", false);
  const PagePass pass = run_page_pass(musescore);
  ASSERT_EQ(pass.staves.size(), 1u);
  EXPECT_EQ(pass.staves[0].lines, 1);
  EXPECT_NEAR(pass.staves[0].space, 8, 1e-3);
  EXPECT_NEAR(pass.staves[0].top, 300 - 16, 1e-3);
  const PagePrimitives other = page_with("LilyPond 2.24", false);
  EXPECT_TRUE(run_page_pass(other).staves.empty());
  const PagePrimitives near = page_with("MuseScore 3.6.2", true);
  EXPECT_EQ(run_page_pass(near).staves.size(), 1u);
}

TEST(BarQuads, EveryBarShapeUnchangedLedgersIncluded) {
  struct Case {
    const char* name;
    FracQuad quad;
    bool kept;
  };
  const Case cases[] = {
      {"a ledger-like bar is still a bar", band(100, 120, 120, 1.2f), true},
      {"a beam", band(100, 140, 120, 3), true},
      {"thinner than a point", band(100, 140, 120, 0.5f), false},
      {"too short for its thickness", band(100, 101, 120, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FracQuad> got = bar_quads(std::vector<FracQuad>{c.quad}, 600, 800);
    EXPECT_EQ(got, c.kept ? std::vector<FracQuad>{c.quad} : std::vector<FracQuad>{});
  }
}

}  // namespace
}  // namespace tolvarine::score_reader
