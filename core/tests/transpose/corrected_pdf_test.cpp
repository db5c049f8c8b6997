// The bar fixes burnt into the LilyPond three-page score (c'4 d' e' f' |
// g'1, ...): painted into the pages, and the stored reading, when the file
// holds one, corrected where the reader had read the bar.

#include "tolvarine/core/transpose/corrected_pdf.hpp"

#include <gtest/gtest.h>

#include "../patch_engine/lilypond_score.hpp"
#include "tolvarine/core/transpose/fixed_score.hpp"
#include "tolvarine/score_reader/reading/pdf_store.hpp"

namespace {

using namespace tolvarine;
using core::ScorePatch;
namespace sr = score_reader;
namespace tr = core::transpose;
namespace gt = core::glyph_type;
namespace op = core::patch_operation;

std::string_view print() {
  const auto& b = patch_test::score().bytes;
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// A fix on page 0 at the head of note `n` of measure `m`.
ScorePatch fix_at(std::size_t m, std::size_t n, core::PatchOperation operation, core::GlyphType glyph) {
  const auto& page = patch_test::score().pages[0];
  const auto& staff = page.staves[page.measures[m].staff];
  ScorePatch p;
  p.patch_id = "p" + std::to_string(m) + "-" + std::to_string(n);
  p.measure_index = m;
  p.operation = std::move(operation);
  p.glyph_type = std::move(glyph);
  p.staff_space = (staff.bottom - staff.top) / 4;
  p.staff_top = staff.top;
  p.head_center = page.measures[m].music->heads[n];
  p.glyph_origin = *p.head_center;
  return p;
}

// The second note of the four-note bar, a d', read as the e' a step above it.
ScorePatch moved_head(std::size_t m) {
  ScorePatch p = fix_at(m, 1, op::ReplaceNotehead{}, gt::NoteHeadBlack{});
  p.glyph_origin.y -= p.staff_space / 2;
  p.pitch_offset_semitones = 2;
  const auto c = *p.head_center;
  p.mask = core::RectF32{c.x - p.staff_space, c.y - p.staff_space, 2 * p.staff_space, 2 * p.staff_space};
  return p;
}

TEST(CorrectedPdf, LengthSettingsAloneLeaveTheFileAsItIs) {
  const auto& pages = patch_test::score().pages;
  const std::size_t m = patch_test::measure_with(pages[0], 4);
  auto stored = sr::store_reading_in_pdf(print(), pages);
  ASSERT_TRUE(stored) << stored.error();
  const std::vector patches{fix_at(m, 0, op::SetLength{{1, 2}}, gt::NoteHeadBlack{})};
  for (std::string_view pdf : {print(), std::string_view(*stored)}) {
    auto out = tr::burn_corrections_into_pdf(pdf, patches);
    ASSERT_TRUE(out) << out.error();
    EXPECT_EQ(*out, pdf);
  }
  EXPECT_EQ(*tr::burn_corrections_into_pdf(print(), {}), print());
}

TEST(CorrectedPdf, AFileWithoutAReadingGetsThePaintOnly) {
  const auto& pages = patch_test::score().pages;
  const std::size_t m = patch_test::measure_with(pages[0], 4);
  const std::vector patches{moved_head(m)};
  auto out = tr::burn_corrections_into_pdf(print(), patches);
  ASSERT_TRUE(out) << out.error();
  auto painted = sr::edit_page_contents(print(), tr::collect_patch_marks(patches));
  ASSERT_TRUE(painted);
  EXPECT_EQ(*out, *painted);
  EXPECT_FALSE(sr::load_reading_from_pdf_bytes(*out));
}

TEST(CorrectedPdf, TheStoredReadingTakesTheFixesOfReadBarsOnly) {
  std::vector<sr::PageNotation> pages = patch_test::score().pages;
  const std::size_t m = patch_test::measure_with(pages[0], 4);
  const std::size_t whole = patch_test::measure_with(pages[0], 1);
  // The reader refused the whole-note bar, keeping what it read as partial.
  sr::Measure& refused = pages[0].measures[whole];
  refused.partial = *refused.music;
  refused.expected = refused.music->length;
  refused.music = tl::unexpected(sr::Culprit::StrayAccidental);
  refused.culprit_x = refused.x0 + 0.01f;
  auto stored = sr::store_reading_in_pdf(print(), pages);
  ASSERT_TRUE(stored) << stored.error();

  const std::vector patches{moved_head(m)};
  auto out = tr::burn_corrections_into_pdf(*stored, patches);
  ASSERT_TRUE(out) << out.error();
  EXPECT_NE(*out, *stored);
  const auto loaded = sr::load_reading_from_pdf_bytes(*out);
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->size(), 3u);
  const auto& fixed = (*loaded)[0].measures[m].music;
  ASSERT_TRUE(fixed);
  EXPECT_EQ(fixed->notes[1].midi, pages[0].measures[m].music->notes[1].midi + 2);
  EXPECT_EQ((*loaded)[0].measures[whole], refused);
  EXPECT_EQ((*loaded)[1], pages[1]);
}

TEST(CorrectedPdf, AnUnreadBarStaysUnreadThoughTheFixesCompleteIt) {
  std::vector<sr::PageNotation> pages = patch_test::score().pages;
  const std::size_t m = patch_test::measure_with(pages[0], 4);
  const std::vector patches{moved_head(m)};
  // The fixed score completes the bar whose note the fix names once its
  // music was only partly read...
  sr::Measure& refused = pages[0].measures[m];
  refused.partial = *refused.music;
  refused.expected = refused.music->length;
  refused.music = tl::unexpected(sr::Culprit::UnreadNote);
  const tr::FixedScore fixed = tr::build_fixed_score(pages, patches, {});
  // ...the stored reading keeps it as the reader left it.
  const auto corrected = tr::corrected_reading_for_pdf(pages, patches);
  ASSERT_EQ(corrected.size(), 3u);
  EXPECT_EQ(corrected[0].measures[m], refused);
  EXPECT_TRUE(fixed.pages[0].measures[m].music);
  for (std::size_t i = 0; i < corrected[0].measures.size(); ++i) {
    if (i != m) {
      EXPECT_EQ(corrected[0].measures[i], fixed.pages[0].measures[i]);
    }
  }
}

}  // namespace
