// The transposed PDF of the LilyPond three-page score (c'4 d' e' f' | g'1,
// e'4 d' c'2, c'1 in C major): the file written, opened again by the
// reader, its stored reading loaded back and its pages' text extracted by
// MuPDF (the drawn music glyphs extract as their SMuFL code points).

#include "tolvarine/core/transpose/transposed_pdf.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "../patch_engine/lilypond_score.hpp"
#include "tolvarine/core/transpose/reading.hpp"
#include "tolvarine/score_reader/keys/key_alters.hpp"
#include "tolvarine/score_reader/reading/pdf_store.hpp"

namespace {

using namespace tolvarine;
namespace sr = score_reader;
namespace tr = core::transpose;

// The view borrows the vector's storage, so the vector must outlive it and keep its size.
std::string_view bytes_of(const std::vector<std::uint8_t>& v) {
  return {reinterpret_cast<const char*>(v.data()), v.size()};
}

// A file that cannot be opened counts as 0 pages, so a failed open shows up as a wrong count in
// the caller's check.
std::size_t page_count(std::string_view pdf) {
  auto score = sr::open_pdf_document({reinterpret_cast<const std::uint8_t*>(pdf.data()), pdf.size()});
  return score ? score->page_ids.size() : 0;
}

// The text MuPDF extracts from page `page` (from 1).
std::string page_text(std::string_view pdf, int page) {
  // The process id keeps test processes running side by side from overwriting each other's files.
  // Calls within one process reuse the same names, which works because each call finishes and
  // removes its files before the next.
  const std::string base = std::string(::testing::TempDir()) + "/transposed_" + std::to_string(::getpid());
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before mutool reads it.
  std::ofstream(base + ".pdf", std::ios::binary) << pdf;
  std::string text;
  const std::string cmd = "mutool draw -q -F txt -o " + base + ".txt " + base + ".pdf " + std::to_string(page) +
                          " >/dev/null 2>&1";
  // When mutool fails the text stays empty, and a check that looks for a glyph then fails too.
  if (std::system(cmd.c_str()) == 0) {
    std::ifstream in(base + ".txt", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::remove((base + ".pdf").c_str());
  std::remove((base + ".txt").c_str());
  return text;
}

// The SMuFL sharp accidental, encoded in UTF-8 like the extracted text it is searched in.
constexpr const char* kSharp = "\ue262";

// The bar must carry a written key, since the optional is dereferenced unchecked. Alters that form
// no signature make value() throw, which fails the test.
std::int32_t fifths_of(const sr::MeasureMusic& music) { return sr::fifths_from_alters(*music.written.key).value(); }

TEST(TransposedPdf, TheWholeScoreUpAToneIsDrawnAndOpensReadInD) {
  const auto& score = patch_test::score();
  ASSERT_EQ(score.pages.size(), 3u);
  // An empty optional for the pages means the whole score, unlike an empty set, which is refused.
  auto pdf = tr::export_transposed_pdf(bytes_of(score.bytes), score.pages, false, 2, std::nullopt);
  ASSERT_TRUE(pdf) << pdf.error();
  EXPECT_EQ(page_count(*pdf), 3u);
  // D major's two sharps are drawn on every page; the print had none.
  for (int page = 1; page <= 3; ++page) {
    EXPECT_EQ(page_text(bytes_of(score.bytes), page).find(kSharp), std::string::npos);
    EXPECT_NE(page_text(*pdf, page).find(kSharp), std::string::npos) << "page " << page;
  }

  const auto stored = sr::load_reading_from_pdf_bytes(*pdf);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 3u);
  std::size_t drawn = 0;
  for (std::size_t p = 0; p < 3; ++p) {
    EXPECT_TRUE((*stored)[p].fingerings.fingerings.empty());
    const auto& read = score.pages[p].measures;
    const auto& kept = (*stored)[p].measures;
    ASSERT_EQ(kept.size(), read.size());
    for (std::size_t m = 0; m < read.size(); ++m) {
      // A bar the reader could not read in the print has no notes to compare with.
      if (!read[m].music) continue;
      // A redrawn bar stores its reading as music. A bar left as printed keeps its transposed
      // reading in partial instead, and value() throws if it has neither.
      const sr::MeasureMusic& music = kept[m].music ? *kept[m].music : kept[m].partial.value();
      if (kept[m].music) ++drawn;
      if (music.written.key) {
        EXPECT_EQ(fifths_of(music), 2);
      }
      const auto& before = *read[m].music;
      ASSERT_EQ(music.notes.size(), before.notes.size());
      // Five staff lines enclose four spaces of two steps each, so an eighth of the staff's height
      // is one step. A staff 0.04 high gives 0.005.
      const float half = (score.pages[p].staves[read[m].staff].bottom - score.pages[p].staves[read[m].staff].top) / 8;
      for (std::size_t i = 0; i < before.notes.size(); ++i) {
        // In C major each note moves up a tone to the next letter, so e' (64) becomes f sharp
        // (66): two semitones but one step. The head keeps its x, and y grows downwards, so a step
        // up is subtracted.
        EXPECT_EQ(music.notes[i].midi, before.notes[i].midi + 2);
        EXPECT_EQ(music.written.steps[i], before.written.steps[i] + 1);
        EXPECT_FLOAT_EQ(music.heads[i].x, before.heads[i].x);
        // A redrawn bar's heads are where the drawing put them, a step up.
        if (kept[m].music) {
          EXPECT_NEAR(music.heads[i].y, before.heads[i].y - half, 0.0005f);
        }
      }
    }
  }
  // The position check above runs just for redrawn bars, so without this minimum the test could
  // pass with nothing drawn.
  EXPECT_GE(drawn, 3u);
}

TEST(TransposedPdf, ChosenPagesAloneAreKeptWithTheirReading) {
  const auto& score = patch_test::score();
  ASSERT_EQ(score.pages.size(), 3u);
  // Page numbers count from 0 here. The set is ordered, so {2, 0} gives the first page and then
  // the third.
  auto pdf = tr::export_transposed_pdf(bytes_of(score.bytes), score.pages, true, -1, std::set<std::uint64_t>{2, 0});
  ASSERT_TRUE(pdf) << pdf.error();
  ASSERT_EQ(page_count(*pdf), 2u);
  // Down a semitone C major is B major: five sharps.
  EXPECT_NE(page_text(*pdf, 2).find(kSharp), std::string::npos);
  const auto stored = sr::load_reading_from_pdf_bytes(*pdf);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), 2u);
  // The second page of the file is the score's third: its c'1 is now b.
  const auto& bar = stored->at(1).measures;
  // Bars without a reading are passed over to reach the whole note, whose c' at 60 goes down to
  // 59.
  const auto it = std::find_if(bar.begin(), bar.end(), [](const sr::Measure& m) { return m.music.has_value(); });
  ASSERT_NE(it, bar.end());
  ASSERT_EQ(it->music->notes.size(), 1u);
  EXPECT_EQ(it->music->notes[0].midi, 59);
  // Each semitone moves the key by 7 fifths, modulo 12. Down one gives -7, and adding 12 gives 5,
  // so the key is written as B major rather than as C flat with seven flats.
  EXPECT_EQ(fifths_of(*it->music), 5);
}

TEST(TransposedPdf, AtConcertPitchOnlyAPageSelectionIsAnExport) {
  const auto& score = patch_test::score();
  const std::string_view print = bytes_of(score.bytes);
  auto whole = tr::export_transposed_pdf(print, score.pages, false, 0, std::nullopt);
  ASSERT_FALSE(whole);
  EXPECT_EQ(whole.error(), "At concert pitch the score is the print itself.");
  // The writer refuses a shift of 0 even with pages chosen, whereas the export accepts the same
  // kind of request below.
  EXPECT_EQ(tr::write_transposed_pdf(print, score.pages, false, 0, std::set<std::uint64_t>{0}).error(),
            "At concert pitch the score is the print itself.");

  // Index 1 is the score's second page, which mutool counts as page 2. The page comes out with the
  // print's text and without a stored reading.
  auto chosen = tr::export_transposed_pdf(print, score.pages, false, 0, std::set<std::uint64_t>{1});
  ASSERT_TRUE(chosen) << chosen.error();
  EXPECT_EQ(page_count(*chosen), 1u);
  EXPECT_EQ(page_text(*chosen, 1), page_text(print, 2));
  EXPECT_FALSE(sr::load_reading_from_pdf_bytes(*chosen));
}

TEST(TransposedPdf, RefusalsComeBackAsTexts) {
  const auto& score = patch_test::score();
  const std::string_view print = bytes_of(score.bytes);
  struct Case {
    std::string_view pdf;
    std::int8_t semitones;
    std::optional<std::set<std::uint64_t>> pages;
    std::string error;  // its beginning
  };
  // An empty set is refused at any shift tried here, 0 included. Indices run from 0 to 2 in a file
  // of three, so {1, 3} fails as a whole although page 1 exists.
  const Case cases[] = {
      {print, 2, std::set<std::uint64_t>{}, "No such pages in a file of 3."},
      {print, 0, std::set<std::uint64_t>{}, "No such pages in a file of 3."},
      {print, 3, std::set<std::uint64_t>{1, 3}, "No such pages in a file of 3."},
      {"%PDF-1.7 nothing", 2, std::nullopt, "Could not read the PDF: "},
      {"not a PDF", 2, std::set<std::uint64_t>{0}, "Could not read the PDF: "},
  };
  for (const Case& c : cases) {
    auto r = tr::export_transposed_pdf(c.pdf, score.pages, false, c.semitones, c.pages);
    ASSERT_FALSE(r) << c.error;
    // Comparing just the beginning leaves the reason after the colon free to vary.
    EXPECT_EQ(r.error().substr(0, c.error.size()), c.error);
  }
}

TEST(TransposedPdf, PagesBeyondTheReadingStayAsPrinted) {
  const auto& score = patch_test::score();
  const std::vector<sr::PageNotation> two(score.pages.begin(), score.pages.begin() + 2);
  auto written = tr::write_transposed_pdf(bytes_of(score.bytes), two, false, 2, std::nullopt);
  ASSERT_TRUE(written) << written.error();
  // There is one overlay for each page that was read, not for each page of the file.
  EXPECT_EQ(written->overlays.size(), 2u);
  EXPECT_EQ(written->file_pages, 3u);
  EXPECT_EQ(page_text(written->bytes, 3), page_text(bytes_of(score.bytes), 3));
  EXPECT_NE(page_text(written->bytes, 2).find(kSharp), std::string::npos);

  // A reading of two pages could never load in a file of three: none is stored.
  auto pdf = tr::export_transposed_pdf(bytes_of(score.bytes), two, false, 2, std::nullopt);
  ASSERT_TRUE(pdf) << pdf.error();
  EXPECT_EQ(page_count(*pdf), 3u);
  EXPECT_FALSE(sr::load_reading_from_pdf_bytes(*pdf));
}

TEST(TransposedPdf, TheStoredReadingFollowsTheDrawing) {
  // One page: bar 0 redrawn with its first head moved, bar 1 left as
  // printed, bar 2 unread already.
  sr::PageNotation page;
  page.staves.push_back({0.1f, 0.14f, 0.05f, 0.95f, 0, std::nullopt});
  page.fingerings.fingerings.push_back({});
  // The x sets the three bars apart, as head moves are matched by position. Steps count letters
  // with middle C at 28, so 64 is step 30 and the held 67 is step 32.
  auto bar = [](float x) {
    sr::Measure m;
    sr::MeasureMusic music;
    music.written.key = sr::key_alters_from_fifths(0);
    music.notes = {{60, {0, 1}, {1, 2}, 0}, {64, {1, 2}, {1, 2}, 0}};
    music.written.steps = {28, 30};
    music.heads = {{x, 0.13f}, {x + 0.05f, 0.12f}};
    music.held = {{67, {0, 1}, {1, 1}, 1}};
    music.written.held_steps = {32};
    music.held_heads = {{x, 0.11f}};
    music.graces = {{0, 62, false, {x - 0.01f, 0.13f}}};
    m.music = std::move(music);
    return m;
  };
  page.measures = {bar(0.1f), bar(0.4f), bar(0.7f)};
  page.measures[2].music = tl::unexpected(sr::Culprit::Tuplet);
  tr::TransposedOverlay overlay;
  overlay.drawn_measures = {0};
  // Each move runs from an x and y to a new x and y. The first two start at the same head, so the
  // one to 0.5 must be ignored. The third fits the held head and the fourth the grace note.
  overlay.head_moves = {{0.1f, 0.13f, 0.1f, 0.125f},
                        {0.1f, 0.13f, 0.1f, 0.5f},
                        {0.1f, 0.11f, 0.1f, 0.105f},
                        {0.09f, 0.13f, 0.09f, 0.127f}};

  const auto out = tr::transposed_reading_for_pdf(std::vector{page}, std::vector{overlay}, false, 2, std::nullopt);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(out[0].fingerings.fingerings.empty());
  const auto& drawn = *out[0].measures[0].music;
  EXPECT_EQ(drawn.heads[0], (sr::PagePoint{0.1f, 0.125f}));  // the first matching move
  // No move starts at the second head, so it stays where it was printed.
  EXPECT_EQ(drawn.heads[1], page.measures[0].music->heads[1]);
  EXPECT_EQ(drawn.held_heads[0], (sr::PagePoint{0.1f, 0.105f}));
  EXPECT_EQ(drawn.graces[0].head, (sr::PagePoint{0.09f, 0.127f}));
  EXPECT_EQ(drawn.notes[0].midi, 62);

  const auto& printed = out[0].measures[1];
  // Bar 1 is not among the drawn measures, so its music turns into an error and its transposed
  // reading goes to partial, with heads at their printed places.
  EXPECT_EQ(printed.music.error(), sr::Culprit::UnreadNote);
  ASSERT_TRUE(printed.partial);
  EXPECT_EQ(*printed.partial, tr::transpose_reading(std::vector{page}, false, 2, std::nullopt)[0].measures[1].music);
  // A bar that was unread from the start keeps its own culprit and gains no partial.
  EXPECT_EQ(out[0].measures[2].music.error(), sr::Culprit::Tuplet);
  EXPECT_FALSE(out[0].measures[2].partial);

  // A page outside the selection keeps its reading and its fingerings.
  const auto unchosen = tr::transposed_reading_for_pdf(std::vector{page}, std::vector{overlay}, false, 2,
                                                       std::set<std::uint64_t>{});
  // The empty set is no error at this level: it chooses no page, so even the overlay's moves are
  // not applied.
  EXPECT_EQ(unchosen[0], page);
}

TEST(TransposedPdf, AnOverlayFlattensListForList) {
  tr::TransposedOverlay o;
  o.undrawn_bars = {{0.1f, 0.2f, 0.3f, 0.4f}};
  o.whiteouts = {{0.5f, 0.5f, 0.6f, 0.6f}};
  // Four corner points become eight floats, x before y, in the same corner order. Erasing quads
  // end up among the white ones and beams among the black.
  o.erase_quads = {{{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}}};
  o.beam_quads = {{{{{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}, {0.7f, 0.8f}}}}};
  o.lines = {{0.1f, 0.1f, 0.2f, 0.1f, 0.001f}};
  o.curves = {{{0, 0}, {1, 1}}};
  // The glyph's last two numbers are merged into their product, 0.01 times 0.5, which is the 0.005
  // expected below.
  o.glyphs = {{U'\ue0a4', 0.3f, 0.4f, 0.01f, 0.5f}};
  o.texts = {{"Gm7", 0.2f, 0.3f, 0.02f}};
  o.note_marks = {{}};
  o.drawn_measures = {3};
  o.head_moves = {{}};
  // The page index comes from the caller, since the overlay built here does not set one.
  const tr::FlattenPage f = tr::flatten_page_of_overlay(o, 4);
  EXPECT_EQ(f.tints, o.undrawn_bars);
  EXPECT_EQ(f.whiteouts, o.whiteouts);
  EXPECT_EQ(f.white_quads, (std::vector<std::array<float, 8>>{{0, 0, 1, 0, 1, 1, 0, 1}}));
  EXPECT_EQ(f.black_quads, (std::vector<std::array<float, 8>>{{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}}));
  EXPECT_EQ(f.lines, (std::vector<sr::StrokedLine>{{0.1f, 0.1f, 0.2f, 0.1f, 0.001f}}));
  EXPECT_EQ(f.shapes, o.curves);
  EXPECT_EQ(f.glyphs, (std::vector<sr::PlacedGlyph>{{0xE0A4, 0.3f, 0.4f, 0.005f}}));
  EXPECT_EQ(f.texts, (std::vector<sr::TextItem>{{"Gm7", 0.2f, 0.3f, 0.02f}}));
  EXPECT_EQ(f.page_index, 4u);
}

}  // namespace
