// The voice, tie and slur readers and the cross-staff and brace finders on
// pages engraved by LilyPond from the sources in tests/data/src; every
// expectation is read off the source.

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "voices/assign.hpp"
#include "voices/braces.hpp"
#include "voices/cross_staff.hpp"
#include "voices/engraved_staff.hpp"
#include "voices/entries.hpp"
#include "voices/slurs.hpp"

namespace tolvarine::score_reader {
namespace {

using namespace testing;

// (onset, midi, dur) of every note, held note and tied-out note of a bar.
using Heard = std::set<std::tuple<std::uint64_t, int, std::uint64_t>>;  // onset and dur in 64ths

std::uint64_t in_64ths(Frac f) { return std::uint64_t{f.num} * 64 / f.den; }

Heard heard(const MeasureMusic& m) {
  Heard out;
  for (const NoteEvent& e : m.notes) out.insert({in_64ths(e.onset), e.midi, in_64ths(e.dur)});
  for (const NoteEvent& e : m.held) out.insert({in_64ths(e.onset), e.midi, in_64ths(e.dur)});
  return out;
}

StaffTies ties_with_steps(const EngravedStaff& staff, StaffTies ties = {}) {
  for (const auto& [h, step] : staff.steps) ties.head_steps[h] = step;
  return ties;
}

MeasureOutcome assign_bar(const EngravedStaff& staff, std::size_t bar, const StaffTies& ties, Frac expected) {
  VoiceRequest r;
  r.expected = expected, r.width = staff.page->staves[staff.staff].space;
  return assign_voices(staff.bars[bar], r, staff.pitches, ties, staff.head_position(), false);
}

TEST(EngravedVoices, BarsOfKnownVoices) {
  const auto pages = read_engraved("ly_voices.pdf");
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].staves.size(), 1u);
  const EngravedStaff staff = read_staff_items(pages[0], 0);
  ASSERT_EQ(staff.bars.size(), 6u);
  const StaffTies ties = ties_with_steps(staff);
  // The notes of each bar in the source, in 64ths of a whole note.
  const Heard want[] = {
      {{0, 76, 32}, {0, 72, 16}, {16, 71, 16}, {32, 74, 32}, {32, 69, 32}},  // equal voices
      {{0, 67, 16}, {16, 69, 16}, {16, 65, 16}, {32, 71, 16}, {32, 64, 16}, {48, 72, 16}, {48, 62, 16}},
      {{0, 76, 16}, {16, 74, 16}, {16, 67, 48}, {32, 72, 16}, {48, 71, 16}},  // lower voice late
      {{0, 76, 16}, {0, 72, 16}, {32, 74, 32}, {32, 71, 32}},                 // a shared rest
      {{0, 76, 16},
       {16, 74, 16},
       {32, 72, 16},
       {48, 71, 16},
       {0, 72, 32},
       {32, 69, 32},  // three voices
       {0, 67, 32},
       {32, 65, 32}},
      {{0, 76, 16}, {16, 74, 16}, {32, 72, 16}, {48, 71, 16}, {0, 67, 16}, {16, 65, 16}},  // lower voice ends early
  };
  for (std::size_t b = 0; b < 6; ++b) {
    MeasureOutcome m = assign_bar(staff, b, ties, Frac{1, 1});
    ASSERT_TRUE(m) << "bar " << b + 1 << " culprit " << int(m.error());
    EXPECT_EQ(heard(*m), want[b]) << "bar " << b + 1;
    EXPECT_TRUE(m->written.complete);
  }
  // The staff reader's narrower entries read the bars made for them.
  const HeadCentre centre = [&](HeadId h) {
    const StaffSymbol& s = pages[0].symbols[0][h];
    return PagePoint{s.x + s.width / 2, s.y};
  };
  auto entry = [&](std::size_t bar) {
    return VoiceEntryInput{staff.bars[bar], Frac{1, 1}, pages[0].staves[0].space,
                           staff.pitches,   ties,       staff.head_position()};
  };
  auto late = read_voices_shifted_start(entry(2), centre);
  ASSERT_TRUE(late);
  EXPECT_EQ(heard(*late), want[2]);
  auto shared = read_voices_shared_rests(entry(3));
  ASSERT_TRUE(shared);
  EXPECT_EQ(heard(*shared), want[3]);
  auto early = read_voices_ending_early(entry(5), centre);
  ASSERT_TRUE(early);
  EXPECT_EQ(heard(*early), want[5]);
  EXPECT_FALSE(read_voices_ending_early(entry(2), centre));
}

// The head of a staff at a bar and a midi number.
std::optional<HeadId> head_at(const EngravedStaff& staff, std::size_t bar, int midi) {
  for (const VoiceItem* item : staff.bars[bar])
    for (HeadId h : item->heads)
      if (staff.pitches.at(h) == midi) return h;
  return std::nullopt;
}

TEST(EngravedTies, InABarAcrossBarLinesLineBreaksAndPages) {
  const auto pages = read_engraved("ly_ties.pdf");
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].staves.size(), 3u);
  ASSERT_EQ(pages[1].staves.size(), 1u);
  const TieStyle style = tie_style(TiePreset::Default);  // the style of Emmentaler pages
  auto read = [&](std::size_t page, std::size_t s) {
    return read_ties(pages[page].staves[s], pages[page].symbols[s], tie_curves_of(pages[page], s), style);
  };

  // System 1: c''2~ c''4 d''4 | e''2 f''2~ | f''2 g''2 | a'1~
  const EngravedStaff first = read_staff_items(pages[0], 0);
  ASSERT_EQ(first.bars.size(), 4u);
  StaffTies t = read(0, 0);
  const HeadId c_half = *head_at(first, 0, 72), f_before = *head_at(first, 1, 77), f_after = *head_at(first, 2, 77);
  HeadId c_quarter = 0;
  for (const VoiceItem* item : first.bars[0])
    if (item->dur == Frac{1, 4} && first.pitches.at(item->heads[0]) == 72) c_quarter = item->heads[0];
  EXPECT_EQ(t.pairs, (std::map<HeadId, std::optional<HeadId>>{{c_quarter, c_half}, {f_after, f_before}}));
  EXPECT_EQ(t.outgoing, (std::set<HeadId>{*head_at(first, 3, 69)}));
  EXPECT_TRUE(t.incoming.empty());

  // Placed, the tie within the bar lengthens the half note; the tie across
  // the bar line holds f'' over; a'1 is tied into the next system.
  const StaffTies ties = ties_with_steps(first, t);
  MeasureOutcome bar1 = assign_bar(first, 0, ties, Frac{1, 1});
  ASSERT_TRUE(bar1);
  EXPECT_EQ(heard(*bar1), (Heard{{0, 72, 48}, {48, 74, 16}}));
  EXPECT_EQ(bar1->tied.size(), 1u);
  MeasureOutcome bar3 = assign_bar(first, 2, ties, Frac{1, 1});
  ASSERT_TRUE(bar3);
  EXPECT_EQ(bar3->held.size(), 1u);
  EXPECT_EQ(bar3->notes.size(), 1u);
  MeasureOutcome bar4 = assign_bar(first, 3, ties, Frac{1, 1});
  ASSERT_TRUE(bar4);
  EXPECT_EQ(bar4->tied_out.size(), 1u);

  // System 2 begins with the a'1 tied from system 1; the slur e''4( runs
  // past its end. System 3 ends with g'1 tied over the page turn.
  const EngravedStaff second = read_staff_items(pages[0], 1);
  t = read(0, 1);
  ASSERT_EQ(t.incoming.size(), 1u);
  EXPECT_EQ(t.incoming[0].heads, (std::vector<HeadId>{*head_at(second, 0, 69)}));
  EXPECT_TRUE(t.pairs.empty());
  const EngravedStaff third = read_staff_items(pages[0], 2);
  t = read(0, 2);
  EXPECT_EQ(t.outgoing, (std::set<HeadId>{*head_at(third, third.bars.size() - 1, 67)}));
  EXPECT_TRUE(t.incoming.empty());
  const EngravedStaff turned = read_staff_items(pages[1], 0);
  t = read(1, 0);
  ASSERT_EQ(t.incoming.size(), 1u);
  EXPECT_EQ(t.incoming[0].heads, (std::vector<HeadId>{*head_at(turned, 0, 67)}));
}

TEST(EngravedSlurs, ASlurInTwoPiecesOnTwoSystems) {
  const auto pages = read_engraved("ly_ties.pdf");
  ASSERT_EQ(pages.size(), 2u);
  const EngravedVoicePage& page = pages[0];
  const TieStyle style = tie_style(TiePreset::Default);
  std::vector<std::vector<SlurPiece>> pieces;
  std::vector<Measure> measures;
  std::vector<Staff> staves;
  for (std::size_t s = 0; s < page.staves.size(); ++s) {
    const EngravedStaff staff = read_staff_items(page, s);
    const StaffTies ties = ties_with_steps(staff,
                                           read_ties(page.staves[s], page.symbols[s], tie_curves_of(page, s), style));
    for (std::size_t b = 0; b < staff.bars.size(); ++b) {
      Measure m;
      m.staff = s, m.x0 = staff.bar_x[b].first / page.w, m.x1 = staff.bar_x[b].second / page.w;
      m.music = assign_bar(staff, b, ties, staff.bars[b].empty() ? Frac{0, 1} : Frac{1, 1});
      measures.push_back(std::move(m));
    }
    const auto stems = staff.stem_table();
    pieces.push_back(read_slur_pieces(SlurStaff(page.staves[s], page.symbols[s], stems, style, page.w, page.h),
                                      curves_of(page, s), {}));
    Staff st;
    st.system = s;
    staves.push_back(st);
  }
  // Every tie curve (five on the page) is a tie piece; the slur's first piece leaves e''4 on
  // system 2 open to the right, its second arrives open at d''4 on system 3.
  std::size_t ties = 0;
  for (const auto& list : pieces)
    for (const SlurPiece& p : list) ties += p.tie ? 1 : 0;
  EXPECT_EQ(ties, 5u);
  SlurResolution r = resolve_slurs(pieces, measures, staves);
  EXPECT_EQ(r.slur_skips, (std::vector<SlurSkip>{{0, SlurSkipReason::Tie},
                                                 {0, SlurSkipReason::Tie},
                                                 {0, SlurSkipReason::Tie},
                                                 {1, SlurSkipReason::Tie},
                                                 {2, SlurSkipReason::Tie}}));
  ASSERT_EQ(r.slurs.size(), 2u);
  EXPECT_EQ(r.slurs[0].staff, 1u);
  EXPECT_TRUE(r.slurs[0].from);
  EXPECT_FALSE(r.slurs[0].to);
  EXPECT_EQ(r.slurs[0].joined, 1u);
  EXPECT_EQ(r.slurs[1].staff, 2u);
  EXPECT_FALSE(r.slurs[1].from);
  ASSERT_TRUE(r.slurs[1].to);
  const Measure& end_bar = measures[r.slurs[1].to->measure];
  EXPECT_EQ(end_bar.music->notes[r.slurs[1].to->note].midi, 74);  // d''4
  EXPECT_TRUE(r.slurs[0].above);
}

TEST(EngravedGrandStaff, CrossStaffBeams) {
  // The same music from LilyPond and from MuseScore: two beams of a'8 c8
  // c''8 e8, the a' and c'' on the upper staff.
  for (const char* fixture : {"ly_cross.pdf", "ms_cross.pdf"}) {
    const auto pages = read_engraved(fixture);
    ASSERT_EQ(pages.size(), 1u) << fixture;
    const EngravedVoicePage& page = pages[0];
    ASSERT_EQ(page.staves.size(), 2u) << fixture;
    auto groups = find_cross_staff_beams(page.symbols, page.staves, {0, 0}, page.segments, page.beams, false);
    ASSERT_EQ(groups.size(), 2u) << fixture;
    for (const auto& g : groups) {
      ASSERT_EQ(g.size(), 4u) << fixture;
      std::vector<std::uint64_t> on;
      for (const CrossStaffNote& n : g) {
        on.push_back(n.staff);
        EXPECT_EQ(n.dur, (Frac{1, 8})) << fixture;
      }
      EXPECT_EQ(on, (std::vector<std::uint64_t>{0, 1, 0, 1})) << fixture;
    }
    // Staves of two systems never form a group.
    EXPECT_TRUE(find_cross_staff_beams(page.symbols, page.staves, {0, 1}, page.segments, page.beams, false).empty());
  }
}

TEST(EngravedGrandStaff, TheBraceOfAGrandStaff) {
  // LilyPond sets the brace as a glyph of its brace font just left of the
  // system's start.
  const auto pages = read_engraved("ly_cross.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const EngravedVoicePage& page = pages[0];
  const float a = page.staves[0].x0 / page.w;
  const std::vector<float> heights = brace_glyph_heights(page.page.glyphs, a);
  ASSERT_EQ(heights.size(), 1u);
  // Between the two staves.
  EXPECT_GT(heights[0] * page.h, page.staves[0].bottom);
  EXPECT_LT(heights[0] * page.h, page.staves[1].top);
}

}  // namespace
}  // namespace tolvarine::score_reader
