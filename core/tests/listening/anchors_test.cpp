// What the follower listens for on a score engraved by LilyPond: the page
// ends with their warm-up, a page played twice, the octave of written
// guitar notes, and the notes from a bar on.
#include "tolvarine/core/listening/anchors.hpp"

#include <gtest/gtest.h>

#include "score.hpp"

namespace tolvarine::core::listening {
namespace {

TEST(AcousticAnchors, EachVisitOfAPageEndIsASection) {
  const auto& pages = test::follow_score();
  ASSERT_EQ(pages.size(), 3u);
  struct Expected {
    std::uint64_t kind, target;
    double warmup, end_beat;
  };
  const std::vector<std::vector<Expected>> expected = {
      {{Section::PageTurn, 1, 16, 32}},
      {{Section::SamePages, 1, 16, 32}, {Section::PageTurn, 2, 16, 32}},  // the repeat, then on
      {{Section::PieceEnd, 0, 16, 32}},
  };
  for (std::uint64_t p = 0; p < 3; ++p) {
    const auto [sections, page] = build_acoustic_anchors(pages, p, 1);
    EXPECT_EQ(page, p);
    ASSERT_EQ(sections.size(), expected[p].size()) << p;
    for (std::size_t i = 0; i < sections.size(); ++i) {
      EXPECT_EQ(sections[i].kind, expected[p][i].kind) << p << " " << i;
      if (sections[i].kind == Section::PageTurn) {
        EXPECT_EQ(sections[i].target, expected[p][i].target);
      }
      EXPECT_EQ(sections[i].warmup_beats, expected[p][i].warmup) << p;
      EXPECT_EQ(sections[i].end_beat, expected[p][i].end_beat) << p;
      // Bars 5 to 12 of the page: the closing system is the last four.
      const auto& ev = sections[i].events;
      ASSERT_FALSE(ev.empty());
      EXPECT_EQ(ev.front().key_index, p * 12 + 5);
      EXPECT_EQ(ev.back().key_index, p * 12 + 12);
      EXPECT_TRUE(ev.back().last_bar);
      EXPECT_FALSE(ev.front().last_bar);
    }
  }
  const auto first = build_acoustic_anchors(pages, 0, 1).first[0].events[0];
  EXPECT_EQ(first.pitches, std::vector<std::uint8_t>{69});  // a' opens bar 5
  EXPECT_EQ(first.duration_beats, 1.0);
  EXPECT_TRUE(build_acoustic_anchors(pages, 7, 1).first.empty());
}

TEST(AcousticAnchors, WrittenTrebleNotesOfAGuitarSoundAnOctaveLower) {
  score_reader::TimelineEvent note;
  note.notes = {{true, 40}, {true, 7}, {false, 28}, {true, 52}};
  note.beat = 2;
  note.gap = 1.5;
  note.closing = true;
  const ScoreEvent guitar = score_event_from_note(note, 0, {});
  EXPECT_EQ(guitar.pitches, (std::vector<std::uint8_t>{0, 28, 40}));  // 40 and 28 become one
  EXPECT_EQ(score_event_from_note(note, 1, {}).pitches, (std::vector<std::uint8_t>{7, 28, 40, 52}));
  EXPECT_EQ(guitar.start_beat, 2);
  EXPECT_EQ(guitar.duration_beats, 1.5);
  EXPECT_TRUE(guitar.last_bar);
  EXPECT_EQ(guitar.key_index, 0u);
}

TEST(AcousticAnchors, CuedNotesRunFromABarToTheEndAlongThePlayOrder) {
  const auto& pages = test::follow_score();
  EXPECT_FALSE(cued_notes_from_bar(pages, 0, 1));
  const auto from_first = cued_notes_from_bar(pages, 1, 1);
  ASSERT_TRUE(from_first);
  EXPECT_EQ(from_first->end_beat, 4.0 * 48);  // 36 bars, twelve of them twice
  ASSERT_EQ(from_first->marks.size(), 48u);
  EXPECT_EQ(from_first->marks[12].key_index, 13u);
  EXPECT_EQ(from_first->marks[24].key_index, 13u);  // the repeat
  EXPECT_EQ(from_first->marks[36].key_index, 25u);
  EXPECT_EQ(from_first->events.front().pitches, std::vector<std::uint8_t>{60});
  const auto from_page_three = cued_notes_from_bar(pages, 25, 1);
  ASSERT_TRUE(from_page_three);
  EXPECT_EQ(from_page_three->end_beat, 48.0);
}

}  // namespace
}  // namespace tolvarine::core::listening
