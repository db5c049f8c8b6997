/*
 * Checks what the correction tools learn about a page and what they pass on to the score reader.
 * Staff gaps are worked out from a reading built by hand, glyph boxes from a small PDF made for
 * the test, and font rows from an engraved LilyPond score. The last test turns the account's
 * stored overrides into the reader's own form for one score. Positions are fractions of the page
 * measured from its top left corner.
 */
#include "tolvarine/core/symbol_overrides/page_inspection.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "patch_engine/lilypond_score.hpp"
#include "symbol_overrides/one_page_pdf.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace {

using namespace tolvarine;
using namespace tolvarine::core;
namespace sr = score_reader;

// The reading has page 0 only, so asking for page 1 tests an index past the end.
sr::Carried page_of(std::vector<sr::Staff> staves) {
  sr::Carried reading;
  reading.pages.emplace_back().staves = std::move(staves);
  return reading;
}

// Each staff is 0.04 high. A handle sits halfway between one staff's bottom and the next one's
// top: staves at 0.1 and 0.2 leave 0.14 to 0.2, so y is 0.17.
sr::Staff staff(float top, std::uint64_t system, float x0 = 0.1f, float x1 = 0.9f) {
  return {top, top + 0.04f, x0, x1, system, std::nullopt};
}

TEST(PageStaffGaps, SplitHandlesWithinASystemAndJoinHandlesBetweenSystems) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    std::vector<sr::Staff> staves;
    std::vector<StaffGap> gaps;
  };
  // Expected gaps read: between systems or not, system, staff within that system after which the
  // gap falls, y, left, right. For a join the system is the upper one and the staff number is 0.
  // The order is top to bottom, however the staves are stored.
  const std::vector<Case> cases = {
      {"one staff", {staff(0.1f, 0)}, {}},
      {"three staves of one system",
       {staff(0.1f, 0), staff(0.2f, 0), staff(0.3f, 0)},
       {{false, 0, 0, 0.17f, 0.1f, 0.9f}, {false, 0, 1, 0.27f, 0.1f, 0.9f}}},
      {"two systems of two staves",
       {staff(0.1f, 0), staff(0.2f, 0), staff(0.4f, 1), staff(0.5f, 1)},
       {{false, 0, 0, 0.17f, 0.1f, 0.9f}, {true, 0, 0, 0.32f, 0.1f, 0.9f}, {false, 1, 0, 0.47f, 0.1f, 0.9f}}},
      {"stored bottom to top",
       {staff(0.5f, 1), staff(0.4f, 1), staff(0.2f, 0), staff(0.1f, 0)},
       {{false, 0, 0, 0.17f, 0.1f, 0.9f}, {true, 0, 0, 0.32f, 0.1f, 0.9f}, {false, 1, 0, 0.47f, 0.1f, 0.9f}}},
      {"edges: the smaller left, the larger right, a NaN passed over",
       {staff(0.1f, 0, 0.2f, nan), staff(0.2f, 0, 0.15f, 0.8f)},
       {{false, 0, 0, 0.17f, 0.15f, 0.8f}}},
  };
  for (const Case& c : cases) {
    const auto got = page_staff_gaps(page_of(c.staves), 0);
    // Stops the test on a wrong count, since the loop below indexes both lists.
    ASSERT_EQ(got.size(), c.gaps.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].between_systems, c.gaps[i].between_systems) << c.name << " " << i;
      EXPECT_EQ(got[i].system, c.gaps[i].system) << c.name << " " << i;
      EXPECT_EQ(got[i].after, c.gaps[i].after) << c.name << " " << i;
      // The midpoint is calculated and may differ by rounding; the left and right edges are taken
      // over from a staff and must match exactly.
      EXPECT_NEAR(got[i].y, c.gaps[i].y, 1e-6) << c.name << " " << i;
      EXPECT_EQ(got[i].x0, c.gaps[i].x0) << c.name << " " << i;
      EXPECT_EQ(got[i].x1, c.gaps[i].x1) << c.name << " " << i;
    }
  }
  EXPECT_TRUE(page_staff_gaps(page_of({staff(0.1f, 0), staff(0.2f, 0)}), 1).empty());
}

// Text in a subset of Helvetica, in a font whose name is only a subset tag,
// and in another subset's Times.
std::vector<std::uint8_t> text_pdf() {
  return page_pdf_test::one_page_pdf(
      "/F1 << /Type /Font /Subtype /Type1 /BaseFont /ABCDEF+Helvetica /Encoding /WinAnsiEncoding >> "
      "/F2 << /Type /Font /Subtype /Type1 /BaseFont /GHIJKL+ /Encoding /WinAnsiEncoding >> "
      "/F3 << /Type /Font /Subtype /Type1 /BaseFont /MNOPQR+Times-Roman /Encoding /WinAnsiEncoding >>",
      "BT /F1 10 Tf 100 700 Td (ab) Tj ET BT /F2 10 Tf 100 600 Td (cd) Tj ET "
      "BT /F3 12 Tf 300 500 Td (ef) Tj ET BT /F1 10 Tf 100 400 Td (gh) Tj ET");
}

TEST(PageGlyphBoxes, TextBoxesByBaseFontLeavingOutAFontWithoutAName) {
  const auto pdf = text_pdf();
  const auto boxes = page_glyph_boxes_by_font(pdf, 0, {});
  // Three fonts draw text but only two are listed: /GHIJKL+ has nothing left once its tag is
  // removed.
  ASSERT_EQ(boxes.size(), 2u);
  ASSERT_TRUE(boxes.contains("Helvetica"));
  ASSERT_TRUE(boxes.contains("Times-Roman"));
  // Both runs of Helvetica, top first as the page draws them.
  const auto& helvetica = boxes.at("Helvetica");
  ASSERT_EQ(helvetica.size(), 2u);
  // PDF heights count up from the bottom while boxes count down from the top, so the run at 700
  // has the smaller top than the one at 400.
  EXPECT_LT(helvetica[0].top, helvetica[1].top);
  EXPECT_NEAR(helvetica[0].left, 100.0f / 600, 1e-4);
  EXPECT_GT(boxes.at("Times-Roman")[0].left, 0.45f);

  // A page past the end and bytes that hold no more than a PDF's first characters both give an
  // empty result, not an error.
  EXPECT_TRUE(page_glyph_boxes_by_font(pdf, 1, {}).empty());
  const std::vector<std::uint8_t> junk = {'%', 'P', 'D', 'F'};
  EXPECT_TRUE(page_glyph_boxes_by_font(junk, 0, {}).empty());
  EXPECT_TRUE(page_font_rows(junk, 0, {}).empty());
}

// The result points into rows, so the vector must outlive it; callers therefore keep the rows in a
// named variable.
const FontRow* row_named(const std::vector<FontRow>& rows, std::string_view prefix) {
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const FontRow& r) { return r.name.starts_with(prefix); });
  return it == rows.end() ? nullptr : &*it;
}

// LilyPond draws the notes in Emmentaler and the words in a text font.
TEST(PageFontRows, TheMusicFontOfALilyPondPageFirstWithHowTheUserAndTheReaderSeeIt) {
  const auto& pdf = patch_test::score().bytes;
  ASSERT_FALSE(pdf.empty());
  const auto rows = page_font_rows(pdf, 0, {});
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(rows.front().draws_music) << rows.front().name;
  EXPECT_TRUE(rows.front().name.starts_with("Emmentaler")) << rows.front().name;
  EXPECT_EQ(rows.front().reader_kind, ReaderFontKind::Music);
  EXPECT_EQ(rows.front().override_kind, FontChoice::Auto);
  EXPECT_FALSE(rows.front().note);
  // Fonts that draw no music are in name order. The comparison is skipped where the row before
  // draws music, because a new run of names starts there.
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].draws_music) continue;
    EXPECT_FALSE(rows[i - 1].draws_music == false && rows[i - 1].name > rows[i].name) << rows[i].name;
  }
  // The name as the row reports it is also the name an override is stored under, so it is reused
  // for the corrections below.
  const std::string music = rows.front().name;

  // Marked Text, the music font reads nothing on the page and says why;
  // marked Music it says nothing more.
  SymbolOverrides text;
  text.fonts.push_back({music, FontKind::Text});
  const auto marked_text = page_font_rows(pdf, 0, text);
  const FontRow* row = row_named(marked_text, music);
  ASSERT_TRUE(row);
  // draws_music reflects the user's choice, while reader_kind keeps the reader's own judgement;
  // the note appears because the two disagree.
  EXPECT_FALSE(row->draws_music);
  EXPECT_EQ(row->override_kind, FontChoice::Text);
  EXPECT_EQ(row->reader_kind, ReaderFontKind::Music);
  ASSERT_TRUE(row->note);
  EXPECT_EQ(*row->note, music +
                            " draws the music on this page. Marked Text, none of its notes are read or heard. "
                            "Choose Auto to read them again.");
  SymbolOverrides marked_music;
  marked_music.fonts.push_back({music, FontKind::Music});
  const auto marked_music_rows = page_font_rows(pdf, 0, marked_music);
  row = row_named(marked_music_rows, music);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->override_kind, FontChoice::Music);
  EXPECT_FALSE(row->note);

  // A correction under a subset-tagged name is found by its base name.
  SymbolOverrides tagged;
  tagged.fonts.push_back({"Zapfino", FontKind::Text});
  // There is nothing to read at this index, so no row may claim music or a reader kind. Rows still
  // appear for the overridden font and for the score's music font, so the list does not depend on
  // the page's drawing alone.
  const auto past_end = page_font_rows(pdf, 3, tagged);
  ASSERT_FALSE(past_end.empty());
  for (const FontRow& r : past_end) {
    EXPECT_FALSE(r.draws_music) << r.name;
    EXPECT_EQ(r.reader_kind, ReaderFontKind::None) << r.name;
  }
  ASSERT_TRUE(row_named(past_end, "Zapfino"));
  EXPECT_EQ(row_named(past_end, "Zapfino")->override_kind, FontChoice::Text);
  EXPECT_TRUE(row_named(past_end, music));
}

TEST(ReaderOverrides, GeneralGlyphCorrectionsFirstThenThisScoresAndEveryFont) {
  SymbolOverrides o;
  o.glyphs = {{"Maestro", 1, "dot", "key-a"},
              {"Maestro", 2, "sharp", std::nullopt},
              {"Maestro", 3, "flat", "key-b"},
              {"Maestro", 4, "head-black", "key-a"}};
  o.fonts = {{"Maestro", FontKind::Music}, {"Times", FontKind::Text}};
  // Corrections without a score come first, then those of key-a, each group in stored order:
  // prints 2, 1, 4. Print 3 belongs to key-b and is left out.
  const sr::ReaderOverrides r = reader_overrides_of(o, "key-a");
  ASSERT_EQ(r.glyphs.size(), 3u);
  EXPECT_EQ(r.glyphs[0].fingerprint, 2u);
  EXPECT_EQ(r.glyphs[1].fingerprint, 1u);
  EXPECT_EQ(r.glyphs[2].fingerprint, 4u);
  // The stored role is text, "head-black", and reaches the reader as an enum value.
  EXPECT_EQ(r.glyphs[2].role, sr::SymbolRole::HeadBlack);
  ASSERT_EQ(r.fonts.size(), 2u);
  EXPECT_FALSE(r.fonts[0].is_text);
  EXPECT_TRUE(r.fonts[1].is_text);
  EXPECT_TRUE(r.systems.empty());

  // A font named again, or under its subset prefix, keeps one entry by its
  // plain name: the last choice.
  o.fonts = {{"ABCDEF+Maestro", FontKind::Text}, {"Times", FontKind::Text}, {"Maestro", FontKind::Music}};
  const sr::ReaderOverrides again = reader_overrides_of(o, "key-a");
  ASSERT_EQ(again.fonts.size(), 2u);
  // The kept entry stands where the font was last named, so Maestro moves behind Times.
  EXPECT_EQ(again.fonts[0].font_name, "Times");
  EXPECT_TRUE(again.fonts[0].is_text);
  EXPECT_EQ(again.fonts[1].font_name, "Maestro");
  EXPECT_FALSE(again.fonts[1].is_text);

  o.systems["key-a"] = {{2, SystemSplit{1, 3}}, {0, SystemMerge{4}}};
  o.systems["key-b"] = {{0, SystemMerge{0}}};
  const sr::ReaderOverrides s = reader_overrides_of(o, "key-a");
  ASSERT_EQ(s.systems.size(), 2u) << "only this score's, in the order made";
  EXPECT_EQ(s.systems[0].first, 2u);
  // A split passes on its system and the staff it comes after. A merge has only a system, so the
  // last field is 0.
  EXPECT_EQ(s.systems[0].second, (sr::SystemEdit{sr::SystemEdit::Kind::Split, 1, 3}));
  // Page 0 stays behind page 2: edits are not sorted by page, because a later one may count
  // systems as an earlier one left them.
  EXPECT_EQ(s.systems[1].first, 0u);
  EXPECT_EQ(s.systems[1].second, (sr::SystemEdit{sr::SystemEdit::Kind::Merge, 4, 0}));
}

}  // namespace
