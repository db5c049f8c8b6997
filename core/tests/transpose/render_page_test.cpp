// The transposed drawing of engraved pages read by the score reader: the
// LilyPond three-page score (c'4 d' e' f' | g'1 in C major) and MuseScore's
// melodies, moved by a tone and by a fifth.

#include "tolvarine/core/transpose/render_page.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../audition/support.hpp"
#include "../patch_engine/lilypond_score.hpp"
#include "test_paths.hpp"

namespace {

using namespace tolvarine;
namespace sr = score_reader;
namespace tr = core::transpose;

struct Engraved {
  std::vector<sr::PageNotation> pages;
  std::vector<tr::PageGeometry> geometry;
};

const Engraved& engraved(const std::string& path) {
  static std::map<std::string, Engraved> read;
  Engraved& e = read[path];
  if (e.pages.empty()) {
    auto bytes = base::read_regular_file(std::filesystem::path(TOLVARINE_SOURCE_DIR) / path, std::uint64_t{64} << 20);
    if (!bytes) return e;
    auto pdf = sr::open_pdf_document(*bytes);
    if (!pdf) return e;
    e.pages = sr::read_notation(*pdf).pages;
    for (std::size_t i = 0; i < e.pages.size(); ++i) e.geometry.push_back(tr::read_page_geometry(*pdf, i));
  }
  return e;
}

const Engraved& three_pages() { return engraved("score_reader/tests/data/reading/three_pages.pdf"); }

std::vector<const core::TransposedGlyph*> glyphs_of(const tr::TransposedOverlay& o, char32_t code) {
  std::vector<const core::TransposedGlyph*> out;
  for (const auto& g : o.glyphs)
    if (g.code_point == code) out.push_back(&g);
  return out;
}

TEST(TransposedPage, ConcertPitchDrawsNothing) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  const auto o = tr::render_transposed_page(e.pages[0], e.geometry[0], true, 0, {});
  EXPECT_EQ(o, tr::TransposedOverlay{});
}

TEST(TransposedPage, UpATone_HeadsMoveAStepAndTheKeyGainsTwoSharps) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  const sr::PageNotation& page = e.pages[0];
  const auto o = tr::render_transposed_page(page, e.geometry[0], false, 2, {});
  std::size_t readable = 0;
  for (const auto& m : page.measures) readable += m.music.has_value();
  EXPECT_EQ(o.drawn_measures.size(), readable);
  EXPECT_TRUE(o.undrawn_bars.empty());
  const float s = (page.staves[0].bottom - page.staves[0].top) / 4;
  ASSERT_EQ(o.head_moves.size(), 5u);
  for (const auto& move : o.head_moves) {
    EXPECT_FLOAT_EQ(move.to_x, move.from_x);
    EXPECT_NEAR(move.to_y, move.from_y - s / 2, 1e-5f);
  }
  // D major: F sharp on the top line, C sharp in the third space; the F
  // sharp of the bar is in the key and takes no accidental.
  const auto sharps = glyphs_of(o, 0xE262);
  ASSERT_EQ(sharps.size(), 2u);
  EXPECT_NEAR(sharps[0]->y, page.staves[0].top, 1e-5f);
  EXPECT_NEAR(sharps[1]->y, page.staves[0].top + 1.5f * s, 1e-5f);
  EXPECT_LT(sharps[0]->x, sharps[1]->x);
  EXPECT_TRUE(glyphs_of(o, 0xE261).empty());
  // Four black heads and the whole note, each drawn at its new height.
  EXPECT_EQ(glyphs_of(o, 0xE0A4).size(), 4u);
  ASSERT_EQ(glyphs_of(o, 0xE0A2).size(), 1u);
  EXPECT_NEAR(glyphs_of(o, 0xE0A2)[0]->y, o.head_moves.back().to_y, 1e-5f);
  // Printed heads are covered, and staff lines are drawn again over the covers.
  EXPECT_GE(o.whiteouts.size(), 5u);
  ASSERT_TRUE(e.geometry[0].staff_line_thickness);
  const auto staff_lines = std::count_if(o.lines.begin(), o.lines.end(), [&](const tr::OverlayLine& l) {
    return l.y0 == l.y1 && l.width == *e.geometry[0].staff_line_thickness;
  });
  EXPECT_GE(staff_lines, 5);
}

TEST(TransposedPage, UpAFifth_TheBarsFourthNoteTakesNoAccidentalInG) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  const sr::PageNotation& page = e.pages[0];
  const auto o = tr::render_transposed_page(page, e.geometry[0], false, 7, {});
  const float s = (page.staves[0].bottom - page.staves[0].top) / 4;
  for (const auto& move : o.head_moves) EXPECT_NEAR(move.to_y, move.from_y - 2 * s, 1e-5f);
  // c'' above the staff needs no ledger line; g'' would.
  EXPECT_EQ(glyphs_of(o, 0xE262).size(), 1u);
  EXPECT_TRUE(glyphs_of(o, 0xE260).empty());
}

TEST(TransposedPage, DownASemitoneWithSixFlatsOrSixSharps) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  const auto flats = tr::render_transposed_page(e.pages[0], e.geometry[0], true, 6, {});
  const auto sharps = tr::render_transposed_page(e.pages[0], e.geometry[0], false, 6, {});
  EXPECT_EQ(glyphs_of(flats, 0xE260).size(), 6u);
  EXPECT_EQ(glyphs_of(sharps, 0xE262).size(), 6u);
}

TEST(TransposedPage, ABarThatWasNotReadStaysAsPrintedAndIsListed) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  auto pages = e.pages;
  const std::size_t m = patch_test::measure_with(pages[0], 4);
  core::audition::test::refuse(pages, m, sr::Culprit::UnreadNote, false);
  const auto o = tr::render_transposed_page(pages[0], e.geometry[0], false, 2, {});
  ASSERT_EQ(o.undrawn_bars.size(), 1u);
  const auto& bar = pages[0].measures[m];
  const auto& staff = pages[0].staves[bar.staff];
  const float s = (staff.bottom - staff.top) / 4;
  EXPECT_EQ(o.undrawn_bars[0], (tr::OverlayRect{bar.x0, staff.top - s, bar.x1, staff.bottom + s}));
  EXPECT_EQ(std::find(o.drawn_measures.begin(), o.drawn_measures.end(), m), o.drawn_measures.end());
  EXPECT_EQ(o.head_moves.size(), 1u);  // the whole note of the other bar
  // Without a key the bar is not redrawn either.
  auto keyless = e.pages;
  keyless[0].measures[m].music->written.key.reset();
  EXPECT_EQ(tr::render_transposed_page(keyless[0], e.geometry[0], false, 2, {}).undrawn_bars.size(), 1u);
}

TEST(TransposedPage, APrintedHeadNoReadNoteExplainsKeepsItsBarAsPrinted) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  auto geometry = e.geometry[0];
  const auto& page = e.pages[0];
  const std::size_t m = patch_test::measure_with(page, 4);
  const auto& first = page.measures[m].music->heads[0];
  const float s = (page.staves[0].bottom - page.staves[0].top) / 4;
  // A head left of every note of the bar, a third below the first.
  geometry.symbol_positions.heads.push_back({first.x - 1.5f * s / geometry.aspect, first.y + s});
  const auto o = tr::render_transposed_page(page, geometry, false, 2, {});
  EXPECT_EQ(o.undrawn_bars.size(), 1u);
  // The same head right of the first note at its height is an added head.
  geometry.symbol_positions.heads.back() = {first.x + 1.3f * s / geometry.aspect, first.y};
  const auto added = tr::render_transposed_page(page, geometry, false, 2, {});
  EXPECT_TRUE(added.undrawn_bars.empty());
  EXPECT_EQ(added.head_moves.size(), 6u);
}

TEST(TransposedPage, MuseScoreMelodiesMoveByTheirKeysSteps) {
  const Engraved& e = engraved("score_reader/tests/data/bars/ms_melodies.pdf");
  ASSERT_FALSE(e.pages.empty());
  for (std::int8_t semitones : {std::int8_t{2}, std::int8_t{7}}) {
    const auto o = tr::render_transposed_page(e.pages[0], e.geometry[0], false, semitones, {});
    ASSERT_FALSE(o.drawn_measures.empty());
    ASSERT_FALSE(o.head_moves.empty());
    // Every head moves up by the interval's letters, a step for a tone and
    // four for a fifth, unless its spelling had to bend.
    const float steps = semitones == 2 ? 1.0f : 4.0f;
    std::size_t exact = 0;
    for (const auto& move : o.head_moves) {
      const auto staff = std::find_if(e.pages[0].staves.begin(), e.pages[0].staves.end(), [&](const sr::Staff& st) {
        return move.from_y > st.top - (st.bottom - st.top) * 2 && move.from_y < st.bottom + (st.bottom - st.top) * 2;
      });
      ASSERT_NE(staff, e.pages[0].staves.end());
      const float s = (staff->bottom - staff->top) / 4;
      exact += std::fabs(move.to_y - (move.from_y - steps * s / 2)) < 1e-4f;
    }
    EXPECT_EQ(exact, o.head_moves.size());
    EXPECT_EQ(o.note_marks.size(), o.head_moves.size());
  }
}

TEST(TransposedPages, PagesOutsideTheSetAreEmpty) {
  const Engraved& e = three_pages();
  ASSERT_EQ(e.pages.size(), 3u);
  std::vector<std::size_t> asked;
  const auto overlays = tr::render_transposed_pages(
      e.pages, std::set<std::uint64_t>{0, 2},
      [&](std::size_t i) {
        asked.push_back(i);
        return e.geometry[i];
      },
      {false, 2}, {}, 0, 3);
  ASSERT_EQ(overlays.size(), 3u);
  EXPECT_EQ(asked, (std::vector<std::size_t>{0, 2}));
  EXPECT_FALSE(overlays[0].head_moves.empty());
  EXPECT_TRUE(overlays[1].head_moves.empty());
  EXPECT_FALSE(overlays[2].head_moves.empty());
}

}  // namespace

namespace {

// A chord symbol printed over the first bar, with its text run.
struct ChordPage {
  sr::PageNotation page;
  tr::PageGeometry geometry;
};
ChordPage chord_page(sr::ChordRead chord, const std::string& printed, float dx = 0) {
  const Engraved& e = three_pages();
  ChordPage out{e.pages[0], e.geometry[0]};
  const std::size_t m = patch_test::measure_with(out.page, 4);
  const auto& bar = out.page.measures[m];
  const auto& staff = out.page.staves[bar.staff];
  const float x = bar.x0 + 0.02f + dx, y = staff.top - 0.02f;
  out.page.chords.push_back({bar.staff, x, y, std::move(chord), std::nullopt});
  out.geometry.texts.push_back({printed, {bar.x0 + 0.02f, y - 0.012f, bar.x0 + 0.05f, y}, 0.015f});
  return out;
}

sr::ChordRead chord_of(char32_t step, std::int8_t alter, std::string text) {
  sr::ChordRead c;
  c.root = {step, alter};
  c.text = std::move(text);
  return c;
}

TEST(TransposedChords, ChordSymbolsOverRedrawnBarsAreWrittenInTheNewKey) {
  ASSERT_FALSE(three_pages().pages.empty());
  const struct {
    sr::ChordRead chord;
    const char* printed;
    const char* expected;
  } cases[] = {{chord_of('B', -1, "7"), "Bb7", "C7"}, {chord_of('F', 1, "m"), "F#m", "G\xE2\x99\xAFm"}};
  for (const auto& c : cases) {
    const ChordPage p = chord_page(c.chord, c.printed);
    const auto o = tr::render_transposed_page(p.page, p.geometry, false, 2, {});
    ASSERT_EQ(o.texts.size(), 1u) << c.printed;
    EXPECT_EQ(o.texts[0].text, c.expected);
    EXPECT_FLOAT_EQ(o.texts[0].x, p.page.chords[0].x);
    EXPECT_FLOAT_EQ(o.texts[0].size, 0.015f);
  }
  // No printed run where the chord stands: nothing is drawn for it.
  const ChordPage missing = chord_page(chord_of('C', 0, ""), "C", 0.01f);
  EXPECT_TRUE(tr::render_transposed_page(missing.page, missing.geometry, false, 2, {}).texts.empty());
  // Over a bar left as printed the chord stays.
  ChordPage unread = chord_page(chord_of('C', 0, ""), "C");
  for (auto& m : unread.page.measures)
    if (m.music) m.music->written.key.reset();
  EXPECT_TRUE(tr::render_transposed_page(unread.page, unread.geometry, false, 2, {}).texts.empty());
}

}  // namespace

namespace {

// Whether the overlay covers this rectangle (within a hair).
bool covers(const tr::TransposedOverlay& o, float x0, float y0, float x1, float y1) {
  return std::any_of(o.whiteouts.begin(), o.whiteouts.end(), [&](const tr::OverlayRect& r) {
    return r[0] <= x0 + 1e-6f && r[1] <= y0 + 1e-6f && r[2] >= x1 - 1e-6f && r[3] >= y1 - 1e-6f;
  });
}

TEST(TransposedPageMarks, FingeringsOverRedrawnBarsGoAndThoseInUndrawnBarsStay) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  auto page = e.pages[0];
  auto geometry = e.geometry[0];
  const std::size_t m = patch_test::measure_with(page, 4);
  const auto& bar = page.measures[m];
  const auto& staff = page.staves[bar.staff];
  const base::Rect left_hand{bar.x0 + 0.01f, staff.top - 0.03f, bar.x0 + 0.015f, staff.top - 0.022f};
  const base::Rect right_hand{bar.x0 + 0.03f, staff.top - 0.03f, bar.x0 + 0.035f, staff.top - 0.022f};
  page.fingerings.fingerings = {{sr::FingeringCategory::LeftHand, left_hand, "2", bar.staff},
                                {sr::FingeringCategory::RightHand, right_hand, "p", bar.staff}};
  geometry.digit_boxes = {{0, 2, left_hand.left, left_hand.top, left_hand.right, left_hand.bottom}};
  const auto o = tr::render_transposed_page(page, geometry, false, 2, {});
  EXPECT_TRUE(covers(o, left_hand.left, left_hand.top, left_hand.right, left_hand.bottom));
  EXPECT_TRUE(covers(o, right_hand.left, right_hand.top, right_hand.right, right_hand.bottom));
  // The same bar left as printed keeps them.
  page.measures[m].music->written.key.reset();
  const auto kept = tr::render_transposed_page(page, geometry, false, 2, {});
  EXPECT_FALSE(covers(kept, left_hand.left, left_hand.top, left_hand.right, left_hand.bottom));
  EXPECT_FALSE(covers(kept, right_hand.left, right_hand.top, right_hand.right, right_hand.bottom));
}

TEST(TransposedPageMarks, TuningAndPositionMarksAreToldByTheirText) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  const auto& staff = e.pages[0].staves[0];
  const float s = (staff.bottom - staff.top) / 4;
  const struct {
    const char* text;
    bool mark;
  } cases[] = {{"=D", true},
               {"=Dx", false},
               {"C VII", true},
               {"XX", false},
               {"C+12", true},
               {"C20", false},
               {"\xC2\xBD"
                "B.IV",
                true},
               {"+", false},
               {"Barr\xC3\xA9 III", true},
               {"IX", true},
               {"7", false}};
  for (const auto& c : cases) {
    auto geometry = e.geometry[0];
    const float x = 0.5f, y = staff.top - 3 * s;
    const base::Rect box{x, y - s, x + 0.03f, y};
    geometry.texts.push_back({c.text, box, s});
    // A circled 6 just left of the text, for the tuning marks.
    geometry.circled_digit_boxes.push_back({x - 0.012f, y - 1.2f * s, x - 0.002f, y + 0.2f * s});
    const auto o = tr::render_transposed_page(e.pages[0], geometry, false, 2, {});
    EXPECT_EQ(covers(o, box.left, box.top, box.right, box.bottom), c.mark) << c.text;
  }
}

}  // namespace

namespace {

TEST(TransposedKeys, AChangeWithinTheStaffCancelsTheOldKeyWithNaturals) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  auto page = e.pages[0];
  auto geometry = e.geometry[0];
  const std::size_t m = patch_test::measure_with(page, 1);  // the whole note's bar
  auto& bar = page.measures[m];
  const auto& staff = page.staves[bar.staff];
  const float s = (staff.bottom - staff.top) / 4;
  bar.music->written.key = std::array<std::int32_t, 7>{0, 0, -1, 0, 0, 0, -1};  // B flat major
  // Its printed flats, between the bar line and the note.
  const float x = bar.x0 + 0.004f;
  for (float y : {staff.top + 2 * s, staff.top + 0.5f * s})
    geometry.symbol_boxes.push_back({bar.staff, x, y - s, x + 0.004f, y + 0.3f * s, {x, y}, 1});
  // Up a tone: D major at the start, then C major: the F and C sharps cancelled.
  const auto o = tr::render_transposed_page(page, geometry, false, 2, {});
  const auto naturals = glyphs_of(o, 0xE261);
  ASSERT_EQ(naturals.size(), 2u);
  EXPECT_NEAR(naturals[0]->y, staff.top, 1e-5f);
  EXPECT_NEAR(naturals[1]->y, staff.top + 1.5f * s, 1e-5f);
  EXPECT_GT(naturals[0]->x, bar.x0 - 0.01f);
  EXPECT_EQ(glyphs_of(o, 0xE262).size(), 2u) << "the sharps at the staff's start only";
  EXPECT_TRUE(covers(o, x, staff.top + s, x + 0.004f, staff.top + 2.3f * s)) << "the printed flats whited out";

  // Without printed accidentals the change draws nothing, yet counts.
  const auto bare = tr::render_transposed_page(page, e.geometry[0], false, 2, {});
  EXPECT_TRUE(glyphs_of(bare, 0xE261).empty());
}

}  // namespace

namespace {

// The ink of a drawn glyph across the page: its origin plus the font's box,
// at the glyph's staff space.
std::pair<float, float> ink_across(const core::TransposedGlyph& g, float aspect) {
  const auto box = sr::smufl_glyph_data(g.code_point);
  const float u = g.size * g.scale / aspect;
  if (!box) return {g.x, g.x + u};
  return {g.x + (*box)[0] * u, g.x + (*box)[2] * u};
}

// The x of a staff's first note; infinite on a staff without one.
float first_note_x(const sr::PageNotation& page, std::size_t staff) {
  float first = INFINITY;
  for (const auto& m : page.measures)
    if (m.staff == staff && m.music)
      for (const auto& h : m.music->heads) first = std::min(first, h.x);
  return first;
}

// The printed accidentals that stand left of `x`.
std::vector<const sr::AccidentalBox*> accidentals_before(const tr::PageGeometry& geometry, float x) {
  std::vector<const sr::AccidentalBox*> out;
  for (const auto& b : geometry.symbol_boxes)
    if (b.origin.x < x) out.push_back(&b);
  return out;
}

// The checks of the test below over one engraving.
void four_sharps_push_the_meter_on(const std::string& path) {
  SCOPED_TRACE(path);
  const Engraved& e = engraved(path);
  ASSERT_FALSE(e.pages.empty());
  const sr::PageNotation& page = e.pages[0];
  const tr::PageGeometry& geometry = e.geometry[0];
  const auto o = tr::render_transposed_page(page, geometry, false, 2, {});
  ASSERT_FALSE(o.drawn_measures.empty());
  for (std::size_t i = 0; i < page.staves.size(); ++i) {
    SCOPED_TRACE(i);
    const sr::Staff& staff = page.staves[i];
    const float first = first_note_x(page, i);
    ASSERT_LT(first, INFINITY);
    auto on_staff = [&](const core::TransposedGlyph& g) {
      return g.y > staff.top - 2 * (staff.bottom - staff.top) && g.y < staff.bottom + (staff.bottom - staff.top) &&
             g.x < first;
    };
    float key_right = -INFINITY, meter_left = INFINITY, meter_right = -INFINITY;
    std::size_t sharps = 0, digits = 0;
    std::size_t start = 0;
    for (std::size_t k = 0; k < o.glyphs.size(); ++k)
      if (o.glyphs[k].code_point >= 0xE0A0 && o.glyphs[k].code_point < 0xE100) start = k + 1;
    for (std::size_t k = start; k < o.glyphs.size(); ++k) {
      const auto& g = o.glyphs[k];
      if (!on_staff(g)) continue;
      const auto [left, right] = ink_across(g, geometry.aspect);
      if (g.code_point == 0xE262) {
        ++sharps;
        key_right = std::max(key_right, right);
      } else if (g.code_point >= 0xE080 && g.code_point <= 0xE089) {
        ++digits;
        meter_left = std::min(meter_left, left);
        meter_right = std::max(meter_right, right);
      }
    }
    if (i == 0) {
      EXPECT_EQ(sharps, 4u);
      EXPECT_EQ(digits, 2u) << "the 2/4 drawn again after the new key";
    }
    if (sharps == 0) continue;
    if (digits == 0) {
      // The meter stays as printed: its digits as read on the page.
      for (const auto& item : geometry.page_items)
        if (item.staff == i && item.symbol.kind == sr::SymbolKind::Digit && item.x0 < first) {
          meter_left = std::min(meter_left, item.x0);
          meter_right = std::max(meter_right, item.x1);
        }
    }
    if (meter_left == INFINITY) continue;  // a later system opens without a meter
    EXPECT_LT(key_right, meter_left) << "the key runs into the meter";
    EXPECT_LT(meter_right, first) << "the meter runs into the first note";
  }
}

// D major in 2/4 engraved by LilyPond, MuseScore and abcm2ps and drawn for
// a B flat instrument, a tone up: the staff opens in E major, whose four
// sharps need more room than the two printed. Each staff's new signature
// ends before its meter begins, and the meter before the staff's first note.
TEST(TransposedKeys, FourSharpsPushTheMeterOnWithinTheRoomBeforeTheFirstNote) {
  for (const char* engraving : {"d_major_two_four.pdf", "d_major_two_four_ms.pdf", "d_major_two_four_abc.pdf"})
    four_sharps_push_the_meter_on(std::string("core/tests/data/transpose/") + engraving);
}

// The left edge of the first head printed on staff i: its ink, as read.
float first_head_ink(const tr::PageGeometry& geometry, std::size_t i) {
  float left = INFINITY;
  for (const auto& item : geometry.page_items)
    if (item.staff == i && item.symbol.kind == sr::SymbolKind::Head) left = std::min(left, item.x0);
  return left;
}

// The new key and meter drawn at the start of staff i, before its first head.
struct StaffOpening {
  std::size_t accidentals = 0, digits = 0;  // digits: the meter's glyphs
  float key_scale = INFINITY, meter_scale = INFINITY;
  float clef = -INFINITY, head = INFINITY;  // the clef's right edge, the first head's ink
  float key_left = INFINITY, key_right = -INFINITY, meter_left = INFINITY, right = -INFINITY;
  float u = 0;
};

StaffOpening staff_opening(const sr::PageNotation& page, const tr::PageGeometry& geometry,
                           const tr::TransposedOverlay& o, std::size_t i, char32_t accidental) {
  const sr::Staff& staff = page.staves[i];
  const float height = staff.bottom - staff.top;
  StaffOpening out;
  out.u = height / 4 / geometry.aspect;
  out.head = first_head_ink(geometry, i);
  for (const auto& item : geometry.page_items)
    if (item.staff == i && item.symbol.kind == sr::SymbolKind::Clef && item.x0 < out.head) out.clef = item.x1;
  for (const auto& g : o.glyphs) {
    if (g.y < staff.top - height || g.y > staff.bottom + height || g.x > out.head) continue;
    const auto [left, right] = ink_across(g, geometry.aspect);
    if (g.code_point == accidental) {
      ++out.accidentals;
      out.key_scale = std::min(out.key_scale, g.scale);
      out.key_left = std::min(out.key_left, left);
      out.key_right = std::max(out.key_right, right);
    } else if (g.code_point >= 0xE080 && g.code_point <= 0xE08B) {
      ++out.digits;
      out.meter_scale = std::min(out.meter_scale, g.scale);
      out.meter_left = std::min(out.meter_left, left);
    } else {
      continue;
    }
    out.right = std::max(out.right, right);
  }
  return out;
}

// The opening's key after the clef, its meter after the key, both ending
// a little before the first head.
void expect_clear_of_clef_and_note(const StaffOpening& k) {
  ASSERT_LT(k.head, INFINITY);
  ASSERT_GT(k.clef, -INFINITY);
  EXPECT_GT(k.key_left, k.clef) << "the key after the clef";
  if (k.digits > 0) {
    EXPECT_LT(k.key_right, k.meter_left - 0.2f * k.u) << "the key runs into the meter";
  }
  EXPECT_LT(k.right, k.head - 0.4f * k.u) << "no gap before the first note";
}

// B flat major in 3/4 on two systems, set tight by each engraver and drawn
// a minor third up: D flat major's five flats need far more room than the
// two printed, and on abcm2ps's second system the first note stands close
// after the key. On every staff the flats stand after the clef at no less
// than 0.68 of their size, the 3/4 follows them on the first system a
// little after them, and all of it ends a little before the first head.
TEST(TransposedKeys, FiveFlatsAndTheMeterCloseUpBeforeTheFirstNoteOfEachSystem) {
  for (const char* engraving : {"b_flat_two_lines.pdf", "b_flat_two_lines_ms.pdf", "b_flat_two_lines_abc.pdf"}) {
    SCOPED_TRACE(engraving);
    const Engraved& e = engraved(std::string("core/tests/data/transpose/") + engraving);
    ASSERT_EQ(e.pages.size(), 1u);
    const sr::PageNotation& page = e.pages[0];
    ASSERT_EQ(page.staves.size(), 2u);
    const auto o = tr::render_transposed_page(page, e.geometry[0], false, 3, {});
    for (std::size_t i = 0; i < page.staves.size(); ++i) {
      SCOPED_TRACE(i);
      const StaffOpening k = staff_opening(page, e.geometry[0], o, i, 0xE260);
      EXPECT_EQ(k.accidentals, 5u);
      EXPECT_EQ(k.digits, i == 0 ? 2u : 0u);
      EXPECT_GE(k.key_scale, 0.68f) << "the gaps close up before the flats shrink";
      if (k.digits > 0) {
        EXPECT_GE(k.meter_scale, 0.85f);
      }
      expect_clear_of_clef_and_note(k);
    }
  }
}

// C major in common time drawn a tritone up opens with six flats or six
// sharps, and the meter after them, in the room LilyPond left for the C
// alone. The flats fit at half size; the wider sharps do not, even closed
// up, and key and meter shrink on together until they end before the first
// note.
TEST(TransposedKeys, SixAccidentalsAndAMeterThatCannotFitShrinkTogetherBeforeTheFirstNote) {
  const Engraved& e = three_pages();
  ASSERT_FALSE(e.pages.empty());
  for (const bool flats : {true, false}) {
    SCOPED_TRACE(flats);
    const auto o = tr::render_transposed_page(e.pages[0], e.geometry[0], flats, 6, {});
    const StaffOpening k = staff_opening(e.pages[0], e.geometry[0], o, 0, flats ? 0xE260 : 0xE262);
    EXPECT_EQ(k.accidentals, 6u);
    EXPECT_EQ(k.digits, 1u);
    expect_clear_of_clef_and_note(k);
    if (flats) continue;
    EXPECT_LT(k.key_scale, 0.5f);
    EXPECT_NEAR(k.meter_scale / k.key_scale, 0.85f / 0.5f, 1e-3f) << "in the proportion the key's shrinking left";
  }
}

// LilyPond's violin study sets its 3/4 more than a space after D major's
// two sharps. Drawn for a B flat instrument, a tone up, E major's four
// sharps stand at full size and the 3/4 after them with a clear gap, the
// gaps around them closed up a little for it (the meter once stood half a
// space after the last sharp, seeming to touch it on the screen), all of
// it before the first head.
TEST(TransposedKeys, FourSharpsKeepAClearGapBeforeTheMeter) {
  const Engraved& e = engraved("score_reader/tests/data/ly_violin.pdf");
  ASSERT_EQ(e.pages.size(), 1u);
  const sr::PageNotation& page = e.pages[0];
  ASSERT_EQ(page.staves.size(), 1u);
  const auto o = tr::render_transposed_page(page, e.geometry[0], false, 2, {});
  const StaffOpening k = staff_opening(page, e.geometry[0], o, 0, 0xE262);
  EXPECT_EQ(k.accidentals, 4u);
  EXPECT_EQ(k.digits, 2u);
  EXPECT_EQ(k.key_scale, 1.0f);
  EXPECT_EQ(k.meter_scale, 1.0f);
  EXPECT_GE(k.meter_left - k.key_right, 0.75f * k.u) << "the meter close on the key";
  expect_clear_of_clef_and_note(k);
}

// abcm2ps draws its clefs and accidentals as paths and sets its meters in a
// text font. On its D major in 2/4 drawn a tone up, the printed clef, key
// and meter are read: the two printed sharps are whited out, the four new
// ones stand after the clef, and the 2/4 is whited out and drawn again
// after them.
TEST(TransposedKeys, AClefKeyAndMeterDrawnWithoutAMusicFontAreReadAndRedrawn) {
  const Engraved& e = engraved("core/tests/data/transpose/d_major_two_four_abc.pdf");
  ASSERT_EQ(e.pages.size(), 1u);
  const sr::PageNotation& page = e.pages[0];
  ASSERT_EQ(page.staves.size(), 1u);
  const sr::Staff& staff = page.staves[0];
  const tr::PageGeometry& geometry = e.geometry[0];
  const float first = first_note_x(page, 0);
  ASSERT_LT(first, INFINITY);
  const tr::PageItem* clef = nullptr;
  std::vector<const tr::PageItem*> meter;
  for (const auto& item : geometry.page_items) {
    if (item.x0 >= first) continue;
    if (item.symbol.kind == sr::SymbolKind::Clef) clef = &item;
    if (item.symbol.kind == sr::SymbolKind::Digit) meter.push_back(&item);
  }
  ASSERT_NE(clef, nullptr) << "the clef drawn as paths";
  ASSERT_EQ(meter.size(), 2u) << "the 2/4 set as words";
  const auto printed = accidentals_before(geometry, first);
  ASSERT_EQ(printed.size(), 2u) << "the two printed sharps";

  const auto o = tr::render_transposed_page(page, geometry, false, 2, {});
  for (const sr::AccidentalBox* b : printed) {
    EXPECT_GT(b->x0, clef->x1);
    EXPECT_TRUE(covers(o, b->x0, b->y0, b->x1, b->y1)) << "a printed sharp whited out";
  }
  for (const tr::PageItem* d : meter)
    EXPECT_TRUE(covers(o, d->x0, staff.top, d->x1, staff.bottom)) << "the printed meter whited out";
  float key_right = -INFINITY;
  std::size_t sharps = 0;
  for (const auto& g : o.glyphs) {
    if (g.code_point != 0xE262) continue;
    ++sharps;
    const auto [left, right] = ink_across(g, geometry.aspect);
    EXPECT_GT(left, clef->x1) << "the new key after the clef";
    key_right = std::max(key_right, right);
  }
  EXPECT_EQ(sharps, 4u);
  // The 2 over the 4, from the top.
  std::vector<std::pair<float, char32_t>> digits;
  for (const auto& g : o.glyphs) {
    if (g.code_point < 0xE080 || g.code_point > 0xE089) continue;
    digits.push_back({g.y, g.code_point});
    EXPECT_GT(ink_across(g, geometry.aspect).first, key_right) << "the meter after the key";
  }
  std::sort(digits.begin(), digits.end());
  ASSERT_EQ(digits.size(), 2u);
  EXPECT_EQ(digits[0].second, U'\uE082');
  EXPECT_EQ(digits[1].second, U'\uE084');
  // The heads abcm2ps draws as paths too: the last bar's half note moves
  // up with its open head.
  EXPECT_EQ(glyphs_of(o, 0xE0A3).size(), 1u) << "the half note's head stays open";
}
}  // namespace

namespace {

// The ink of a drawn glyph up and down: its top and its bottom.
std::pair<float, float> ink_down(const core::TransposedGlyph& g) {
  const auto box = sr::smufl_glyph_data(g.code_point);
  const float s = g.size * g.scale;
  if (!box) return {g.y - s, g.y};
  return {g.y - (*box)[3] * s, g.y - (*box)[1] * s};
}

// Bar 6 of LilyPond's violin study, a half note B5 under a trill. Drawn a
// tone up for a B flat instrument, the head rises to C sharp 6 and the
// printed trill is whited out and drawn again over it, as far above the new
// head as it stood above the printed one, or half a space where it stood
// further off (it was once left where it was printed, on the raised head).
// Drawn a tone down the head moves away from it, and the trill stays as
// printed.
TEST(TransposedPage, AnOrnamentOverARaisedHeadIsLiftedClearOfIt) {
  const Engraved& e = engraved("score_reader/tests/data/ly_violin.pdf");
  ASSERT_EQ(e.pages.size(), 1u);
  const sr::PageNotation& page = e.pages[0];
  const tr::PageGeometry& geometry = e.geometry[0];
  ASSERT_EQ(geometry.ornament_boxes.size(), 1u);
  const tr::OrnamentBox& trill = geometry.ornament_boxes[0];
  EXPECT_EQ(trill.kind, sr::OrnamentKind::Trill);
  const float s = (page.staves[0].bottom - page.staves[0].top) / 4, u = s / geometry.aspect;
  const float cx = (trill.x0 + trill.x1) / 2;
  EXPECT_LT(trill.y1, page.staves[0].top - s) << "the trill's ink, over the ledger line";

  for (const int semitones : {2, -2}) {
    SCOPED_TRACE(semitones);
    const auto o = tr::render_transposed_page(page, geometry, false, static_cast<std::int8_t>(semitones), {});
    const auto move = std::find_if(o.head_moves.begin(), o.head_moves.end(),
                                   [&](const tr::HeadMove& m) { return std::fabs(m.from_x - cx) < u; });
    ASSERT_NE(move, o.head_moves.end()) << "the trilled note redrawn";
    const auto head = std::find_if(o.glyphs.begin(), o.glyphs.end(), [&](const core::TransposedGlyph& g) {
      return g.code_point == 0xE0A3 && std::fabs(g.y - move->to_y) < 1e-6f;
    });
    ASSERT_NE(head, o.glyphs.end());
    const auto signs = glyphs_of(o, 0xE566);
    if (semitones < 0) {
      EXPECT_GT(move->to_y, move->from_y);
      EXPECT_TRUE(signs.empty());
      EXPECT_FALSE(covers(o, trill.x0, trill.y0, trill.x1, trill.y1)) << "the printed trill whited out";
      continue;
    }
    EXPECT_LT(move->to_y, move->from_y);
    EXPECT_TRUE(covers(o, trill.x0, trill.y0, trill.x1, trill.y1)) << "the printed trill left under the new one";
    ASSERT_EQ(signs.size(), 1u);
    const auto [left, right] = ink_across(*signs[0], geometry.aspect);
    EXPECT_NEAR((left + right) / 2, cx, 0.05f * u) << "over its note";
    // The head's ink top as printed and as drawn, and the trill's ink bottom.
    const float head_top = ink_down(*head).first, printed_top = head_top - (move->to_y - move->from_y);
    const float printed_gap = printed_top - trill.y1, gap = head_top - ink_down(*signs[0]).second;
    EXPECT_GT(printed_gap, 0.0f);
    EXPECT_GE(gap, std::min(printed_gap, 0.5f * s) - 1e-5f) << "the trill on the raised head";
    EXPECT_LT(gap, printed_gap + 1e-5f) << "lifted further than it needs";
  }
}

// abcm2ps draws a flat's stem as a line of the page with the flat's
// outline. B flat major drawn a tone up is in C major: the printed flats
// are whited out, and their stems are not drawn again with the lines kept
// under the white.
TEST(TransposedKeys, APrintedFlatDrawnAsPathsLeavesNoStemBehind) {
  const Engraved& e = engraved("core/tests/data/transpose/b_flat_three_four_abc.pdf");
  ASSERT_EQ(e.geometry.size(), 1u);
  const auto printed = accidentals_before(e.geometry[0], first_note_x(e.pages[0], 0));
  ASSERT_EQ(printed.size(), 2u) << "the two printed flats";
  const auto o = tr::render_transposed_page(e.pages[0], e.geometry[0], false, 2, {});
  EXPECT_TRUE(glyphs_of(o, 0xE260).empty());
  for (const sr::AccidentalBox* b : printed) {
    EXPECT_TRUE(covers(o, b->x0, b->y0, b->x1, b->y1)) << "a printed flat whited out";
    for (const auto& l : o.lines)
      EXPECT_FALSE(std::min(l.x0, l.x1) >= b->x0 && std::max(l.x0, l.x1) <= b->x1 && std::min(l.y0, l.y1) >= b->y0 &&
                   std::max(l.y0, l.y1) <= b->y1)
          << "a printed flat's stem drawn again";
  }
}

// abcm2ps draws its flags and augmentation dots as paths too, a sixteenth's
// two flags as two shapes. D major in 3/4 with its stems down (a dotted quarter,
// an eighth, a dotted eighth and a sixteenth, a dotted half), drawn a major
// sixth down in F: the printed flags and dots are whited out, each flag is
// drawn again with its count at its stem's new end, and each dot follows
// its head down into a space.
TEST(TransposedPage, FlagsAndDotsDrawnAsPathsFollowTheirNotes) {
  const Engraved& e = engraved("core/tests/data/transpose/flags_and_dots_abc.pdf");
  ASSERT_EQ(e.pages.size(), 1u);
  const sr::PageNotation& page = e.pages[0];
  const tr::PageGeometry& geometry = e.geometry[0];
  const float s = (page.staves[0].bottom - page.staves[0].top) / 4, u = s / geometry.aspect;
  const auto o = tr::render_transposed_page(page, geometry, false, -9, {});
  ASSERT_EQ(o.drawn_measures.size(), 3u);
  std::vector<const tr::PageItem*> flags, dots;
  for (const auto& item : geometry.page_items) {
    if (item.symbol.kind == sr::SymbolKind::Flag) flags.push_back(&item);
    if (item.symbol.kind == sr::SymbolKind::Dot) dots.push_back(&item);
  }
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_EQ(flags[2]->symbol.number, 2) << "the sixteenth's two flags read as one";
  ASSERT_EQ(dots.size(), 3u);
  for (const tr::PageItem* f : flags)
    EXPECT_TRUE(covers(o, f->x0, f->y - 1.2f * s, f->x1, f->y - 0.2f * s)) << "a printed flag whited out at " << f->x0;
  for (const tr::PageItem* d : dots)
    EXPECT_TRUE(covers(o, d->x0, d->y - 0.2f * s, d->x1, d->y + 0.2f * s)) << "a printed dot whited out at " << d->x0;
  // The eighths' and the sixteenth's flags, five steps lower.
  const auto eighths = glyphs_of(o, 0xE241), sixteenths = glyphs_of(o, 0xE243);
  ASSERT_EQ(eighths.size(), 2u);
  ASSERT_EQ(sixteenths.size(), 1u);
  for (const core::TransposedGlyph* g : {eighths[0], eighths[1], sixteenths[0]}) {
    const auto printed = std::find_if(flags.begin(), flags.end(), [&](const tr::PageItem* f) {
      return std::fabs(f->x0 - g->x) < 0.3f * u && std::fabs(g->y - 2.5f * s - f->y) < 0.1f * s;
    });
    EXPECT_NE(printed, flags.end()) << "a flag at " << g->x << " not at its stem's new end";
  }
  const auto drawn_dots = glyphs_of(o, 0xE1E7);
  ASSERT_EQ(drawn_dots.size(), 3u);
  for (const tr::PageItem* d : dots) {
    const bool follows = std::any_of(drawn_dots.begin(), drawn_dots.end(), [&](const core::TransposedGlyph* g) {
      return std::fabs(g->x - d->x0) < 0.3f * u && std::fabs(g->y - (d->y + 2.5f * s)) <= 0.5f * s + 1e-5f;
    });
    EXPECT_TRUE(follows) << "the dot at " << d->x0 << " left behind";
  }
}
// MuseScore engraves a start repeat in a staff's first bar after the clef
// and the meter, and the bar is read as beginning at the repeat's lines.
// Drawn for a B flat instrument, a tone up, the new key of D major stands
// between the clef and the repeat sign, as large as the room there lets it
// be, with the meter drawn again after it (it was once squeezed to half its
// size onto the repeat's dots, the meter left where it was).
TEST(TransposedKeys, AStartRepeatInTheFirstBarKeepsTheNewKeyBeforeIt) {
  const Engraved& e = engraved("core/tests/data/transpose/start_repeat.pdf");
  ASSERT_FALSE(e.pages.empty());
  const sr::PageNotation& page = e.pages[0];
  const tr::PageGeometry& geometry = e.geometry[0];
  ASSERT_EQ(page.staves.size(), 1u);
  const auto first_bar = std::min_element(page.measures.begin(), page.measures.end(),
                                          [](const sr::Measure& a, const sr::Measure& b) { return a.x0 < b.x0; });
  ASSERT_NE(first_bar, page.measures.end());
  float clef_right = -INFINITY, dots_left = INFINITY;
  for (const auto& item : geometry.page_items) {
    if (item.symbol.kind == sr::SymbolKind::Clef && item.x0 < first_bar->x0) clef_right = item.x1;
    if (item.symbol.kind == sr::SymbolKind::RepeatDot) dots_left = std::min(dots_left, item.x0);
  }
  ASSERT_GT(clef_right, -INFINITY) << "the clef stands before the bar as read";
  ASSERT_GT(dots_left, first_bar->x0) << "the repeat's dots after its lines";
  const auto o = tr::render_transposed_page(page, geometry, false, 2, {});
  float key_right = -INFINITY;
  std::size_t sharps = 0, digits = 0;
  for (const auto& g : o.glyphs) {
    const auto [left, right] = ink_across(g, geometry.aspect);
    if (g.code_point == 0xE262) {
      ++sharps;
      EXPECT_GT(left, clef_right);
      EXPECT_LT(right, first_bar->x0) << "before the repeat's lines";
      EXPECT_GT(g.scale, 0.6f) << "as large as the room before the repeat's lines lets it be";
      key_right = std::max(key_right, right);
    }
  }
  EXPECT_EQ(sharps, 2u);
  for (const auto& g : o.glyphs) {
    if (g.code_point < 0xE080 || g.code_point > 0xE089) continue;
    ++digits;
    const auto [left, right] = ink_across(g, geometry.aspect);
    EXPECT_GT(left, key_right) << "the meter after the key";
    EXPECT_LT(right, first_bar->x0) << "and before the repeat's lines";
  }
  EXPECT_EQ(digits, 2u) << "the 4/4 drawn again";
}

// MuseScore sets the courtesy signature of a key change at the end of a
// system in the little room between the double bar and the staff's end: A
// flat major changing to D major on a grand staff, drawn a tone up, ends
// its first system with the four sharps of E major there, at no less than
// half size (they were once shrunk to a quarter, as if a note stood at the
// staff's end). Where even half size does not fit, they run on past the
// staff's end on staff lines drawn on under them.
TEST(TransposedKeys, ACourtesyKeyAtTheSystemsEndKeepsHalfItsSizeAtTheLeast) {
  const Engraved& e = engraved("core/tests/data/transpose/grand_staff_key_change_ms.pdf");
  ASSERT_EQ(e.pages.size(), 1u);
  ASSERT_EQ(e.pages[0].staves.size(), 4u);
  for (const float narrowing : {0.0f, 1.0f}) {
    SCOPED_TRACE(narrowing);
    auto page = e.pages[0];
    const float u = (page.staves[0].bottom - page.staves[0].top) / 4 / e.geometry[0].aspect;
    std::vector<std::size_t> courtesy;  // the first system's last bars
    for (std::size_t m = 0; m < page.measures.size(); ++m) {
      if (page.staves[page.measures[m].staff].system != 0) continue;
      const auto last = std::find_if(courtesy.begin(), courtesy.end(),
                                     [&](std::size_t c) { return page.measures[c].staff == page.measures[m].staff; });
      if (last == courtesy.end()) courtesy.push_back(m);
      else if (page.measures[m].x0 > page.measures[*last].x0) *last = m;
    }
    ASSERT_EQ(courtesy.size(), 2u);
    for (std::size_t m : courtesy) page.measures[m].x1 -= narrowing * u;
    const auto o = tr::render_transposed_page(page, e.geometry[0], false, 2, {});
    for (std::size_t m : courtesy) {
      const sr::Measure& bar = page.measures[m];
      const sr::Staff& staff = page.staves[bar.staff];
      std::size_t sharps = 0;
      float right = -INFINITY;
      for (const auto& g : o.glyphs) {
        if (g.code_point != 0xE262 || g.x < bar.x0 || g.y < staff.top - ((staff.bottom - staff.top) / 4) ||
            g.y > staff.bottom)
          continue;
        ++sharps;
        EXPECT_GE(g.scale, 0.5f);
        right = std::max(right, ink_across(g, e.geometry[0].aspect).second);
      }
      EXPECT_EQ(sharps, 4u);
      EXPECT_EQ(right > bar.x1, narrowing > 0) << "past the staff's end only where half size does not fit";
      if (right <= bar.x1) continue;
      for (int k = 0; k < 5; ++k) {
        const float y = staff.top + static_cast<float>(k) * ((staff.bottom - staff.top) / 4);
        EXPECT_TRUE(std::any_of(
            o.lines.begin(), o.lines.end(),
            [&](const tr::OverlayLine& l) { return std::fabs(l.y0 - y) < 1e-5f && l.x0 <= bar.x1 && l.x1 >= right; }))
            << "staff line " << k << " drawn on under the sharps";
      }
    }
  }
}

}  // namespace
