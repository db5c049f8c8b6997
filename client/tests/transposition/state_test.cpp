// The transposition view over the LilyPond three-page score: when the fixed
// score is rebuilt, what the caches keep, and what the painter is handed.

#include "tolvarine/client/transposition/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/paint_state.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "../bar_fixer/rig.hpp"

namespace tolvarine::client::transposition {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;
using bar_fixer::score_bytes;
using bar_fixer::score_reading;
namespace fs = std::filesystem;

// A local three-page document on a real application state. `dir` must stay declared before
// `state`, because members are initialised in that order and the settings path is built from it.
// The directory name carries the process id, so test processes running side by side do not
// collide, but two rigs alive in one process would share the directory and the first to go would
// delete it.
struct Rig {
  fs::path dir = fs::temp_directory_path() / ("tolvarine-transposition-" + std::to_string(::getpid()));
  app::AppState state = app::construct_app_state(
      core::LoadedSettings{core::default_history_config(), dir / "settings.json"});
  Rig() {
    fs::create_directories(dir);
    state.document.source = app::LocalDocument{};
    state.document.pdf_bytes = score_bytes();
    state.document.reading = score_reading();
    // The view takes the document as its own first: a transposition set
    // before that would be reset with it.
    transposition::refresh_transposed_score(state);
  }
  // Takes an error code so that a failed removal does not throw, since an exception leaving a
  // destructor ends the process.
  ~Rig() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  transposition::TranspositionState& t() { return app::record_of<transposition::TranspositionState>(state); }
};

TEST(Transposition, ConcertPitchDrawsNothingAndCachesNothing) {
  Rig rig;
  // The preference for flats is on, yet with an interval of 0 it must not count as a transposition
  // by itself.
  transposition::set_transposition(rig.state, 0, true);
  EXPECT_FALSE(transposition::transposed_page_drawing(rig.state, 0));
  EXPECT_TRUE(rig.t().overlay_cache.empty());
  EXPECT_TRUE(rig.t().geometry_cache.empty());
  ASSERT_TRUE(rig.t().fixed_score);  // built from the reading all the same
  EXPECT_EQ(rig.t().fixed_score->pages.size(), 3u);
}

TEST(Transposition, EachPageIsRenderedOncePerRequest) {
  Rig rig;
  transposition::set_transposition(rig.state, 2, false);
  const auto first = transposition::transposed_page_drawing(rig.state, 0);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->head_moves.empty());
  EXPECT_EQ(transposition::transposed_page_drawing(rig.state, 0), first);
  transposition::set_transposition(rig.state, 3, false);
  const auto third = transposition::transposed_page_drawing(rig.state, 0);
  ASSERT_TRUE(third);
  EXPECT_NE(third, first);
  transposition::set_transposition(rig.state, 2, false);
  EXPECT_EQ(transposition::transposed_page_drawing(rig.state, 0), first);
  // The requests ran 2, 3, 2 semitones on page 0: two drawings, one for each interval, with the
  // third request answered from the cache. The geometry does not depend on the interval, so both
  // drawings share one entry.
  EXPECT_EQ(rig.t().overlay_cache.size(), 2u);
  EXPECT_EQ(rig.t().geometry_cache.size(), 1u);
  // Past the last page there is nothing, and nothing is cached.
  EXPECT_FALSE(transposition::transposed_page_drawing(rig.state, 3));
  // Pages count from 0, so the three pages are 0 to 2 and 3 is the first index past them.
  EXPECT_EQ(rig.t().overlay_cache.size(), 2u);
  // The interval is kept within an octave either way.
  transposition::set_transposition(rig.state, 40, false);
  // The interval is clamped, not wrapped: 40 becomes 12, where wrapping by octaves would have left
  // 4.
  EXPECT_EQ(rig.t().semitones, 12);
  transposition::set_transposition(rig.state, -40, false);
  EXPECT_EQ(rig.t().semitones, -12);
}

TEST(Transposition, APageLeftOutOfTheSetGetsNoDrawingThoughOneIsCached) {
  Rig rig;
  transposition::set_transposition(rig.state, 2, false);
  ASSERT_TRUE(transposition::transposed_page_drawing(rig.state, 1));
  // Page 1 was drawn and cached just above, so this shows that the set is consulted even when a
  // drawing is ready. A lookup that trusted the cache alone would still hand it out.
  rig.t().page_set = std::set<std::uint64_t>{0, 2};
  EXPECT_FALSE(transposition::transposed_page_drawing(rig.state, 1));
  EXPECT_TRUE(transposition::transposed_page_drawing(rig.state, 2));
  // No set at all means every page, whatever its index, while an empty set means no page. The two
  // must not be confused.
  EXPECT_TRUE(transposition::page_selected(std::nullopt, 7));
  EXPECT_FALSE(transposition::page_selected(std::set<std::uint64_t>{0, 2}, 1));
  EXPECT_FALSE(transposition::page_selected(std::set<std::uint64_t>{}, 0));
}

TEST(Transposition, AFixOrAConfirmedBarRebuildsOnceAndDropsTheDrawings) {
  Rig rig;
  transposition::set_transposition(rig.state, 2, false);
  ASSERT_TRUE(transposition::transposed_page_drawing(rig.state, 0));
  // Holding the old score keeps its address from being reused, so a different pointer later proves
  // a rebuild.
  const auto built = rig.t().fixed_score;
  transposition::refresh_transposed_score(rig.state);
  transposition::refresh_transposed_score(rig.state);
  EXPECT_EQ(rig.t().fixed_score, built) << "nothing changed, nothing rebuilt";
  EXPECT_EQ(rig.t().overlay_cache.size(), 1u);

  paint::write_score_patch(rig.state, bar_fixer::head_patch("patch-a"));
  transposition::refresh_transposed_score(rig.state);
  const auto patched = rig.t().fixed_score;
  EXPECT_NE(patched, built);
  EXPECT_TRUE(rig.t().overlay_cache.empty());
  // The fix empties the drawings, but the geometry of page 0 outlives it.
  EXPECT_EQ(rig.t().geometry_cache.size(), 1u);
  transposition::refresh_transposed_score(rig.state);
  EXPECT_EQ(rig.t().fixed_score, patched);

  // No patch is written here, so the refresh has to notice a change in the confirmed bars
  // themselves.
  rig.state.history.config.audition_confirmed_bars.insert("some bar");
  transposition::refresh_transposed_score(rig.state);
  EXPECT_NE(rig.t().fixed_score, patched);
}

TEST(Transposition, NoDrawingUntilTheReadingArrives) {
  Rig rig;
  // The rig has already built a fixed score from the reading. With the reading gone, that score
  // must be dropped too, not served as if it were current.
  rig.state.document.reading = nullptr;
  transposition::set_transposition(rig.state, 2, false);
  EXPECT_FALSE(transposition::transposed_page_drawing(rig.state, 0));
  EXPECT_FALSE(rig.t().fixed_score);
  rig.state.document.reading = score_reading();
  // The interval of 2 set while there was no reading still holds, so the drawing appears without
  // setting it again.
  EXPECT_TRUE(transposition::transposed_page_drawing(rig.state, 0));
  EXPECT_TRUE(rig.t().fixed_score);
}

TEST(Transposition, AnotherDocumentReturnsToConcertPitch) {
  Rig rig;
  transposition::set_transposition(rig.state, 2, false);
  rig.t().dialog_open = true;
  transposition::update_painted_transposition(rig.state, 0);
  ASSERT_TRUE(app::record_of<records::PaintState>(rig.state).transposed_drawings.contains(0));

  // The same bytes read again keep the view; the new reading rebuilds.
  const auto geometry = rig.t().geometry_cache.at(0);
  // A copy has equal content but a new address, so the view sees a new reading of the same
  // document. It rebuilds the score while the interval and the page geometry stay.
  rig.state.document.reading = std::make_shared<const score_reader::Carried>(*score_reading());
  const auto again = transposition::transposed_page_drawing(rig.state, 0);
  ASSERT_TRUE(again);
  EXPECT_EQ(rig.t().semitones, 2);
  EXPECT_EQ(rig.t().geometry_cache.at(0), geometry);
  EXPECT_EQ(rig.t().built_for_reading, rig.state.document.reading);

  auto other = score_bytes();
  // One extra byte is enough to make it another document, although the source and the reading are
  // unchanged.
  other.push_back('\n');
  rig.state.document.pdf_bytes = other;
  // This single call has to notice the new bytes, reset the view and withdraw the drawing already
  // handed to the painter.
  transposition::update_painted_transposition(rig.state, 0);
  EXPECT_EQ(rig.t().semitones, 0);
  EXPECT_FALSE(rig.t().dialog_open);
  EXPECT_TRUE(rig.t().geometry_cache.empty());
  EXPECT_FALSE(app::record_of<records::PaintState>(rig.state).transposed_drawings.contains(0))
      << "no old drawing on the new document";
}

TEST(Transposition, ThePainterKeepsDrawingsThatAreNotTheViews) {
  Rig rig;
  // Stands for a drawing put there by something other than the view. At concert pitch the view has
  // nothing to hand over and must leave this entry alone.
  auto own = std::make_shared<const core::TransposedPageDrawing>();
  app::record_of<records::PaintState>(rig.state).transposed_drawings[1] = own;
  transposition::update_painted_transposition(rig.state, 1);
  EXPECT_EQ(app::record_of<records::PaintState>(rig.state).transposed_drawings.at(1), own);
  transposition::set_transposition(rig.state, 5, true);
  transposition::update_painted_transposition(rig.state, 1);
  const auto given = app::record_of<records::PaintState>(rig.state).transposed_drawings.at(1);
  EXPECT_NE(given, own);
  EXPECT_FALSE(given->glyphs.empty());
  // Back at concert pitch the entry is erased, unlike in the first update, because by now it holds
  // the view's own drawing. The one it replaced does not come back.
  transposition::set_transposition(rig.state, 0, true);
  transposition::update_painted_transposition(rig.state, 1);
  EXPECT_FALSE(app::record_of<records::PaintState>(rig.state).transposed_drawings.contains(1));
}

}  // namespace
}  // namespace tolvarine::client::transposition

#include "../paint/paint_rig.hpp"

namespace tolvarine::client::transposition {
namespace {

TEST(Transposition, ThePagePainterDrawsTheTransposedPageInsideItsOwnTransaction) {
  tolvarine::client::paint::PaintRig rig;
  rig.state.document.source = app::LocalDocument{};
  rig.state.document.pdf_bytes = score_bytes();
  rig.state.document.reading = score_reading();
  paint::write_score_patch(rig.state, bar_fixer::head_patch("patch-a"));
  // Must come before the interval is set. Otherwise the first paint would meet the document as a
  // new one, return to concert pitch and leave page 0 without a drawing.
  transposition::refresh_transposed_score(rig.state);
  transposition::set_transposition(rig.state, 2, false);
  rig.paint();  // reads the fixes through the painter's open transaction
  ASSERT_TRUE(app::record_of<records::PaintState>(rig.state).transposed_drawings.contains(0));
  EXPECT_FALSE(app::record_of<records::PaintState>(rig.state).transposed_drawings.at(0)->glyphs.empty());
  EXPECT_TRUE(app::record_of<transposition::TranspositionState>(rig.state).fixed_score);
}

}  // namespace
}  // namespace tolvarine::client::transposition
