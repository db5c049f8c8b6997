// The rehearsal recap's scope, texts and file name.
#include "tolvarine/core/room/lesson_recap.hpp"

#include <gtest/gtest.h>

#include <ctime>
#include <utility>

#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {
namespace {

TEST(LessonRecap, UneditedHighlightsFollowTheScope) {
  LessonRecapState s;
  // Highlights count as unedited while they equal the stored text of the current scope, so both
  // fields start with the same text. A switch then swaps in the other scope's text, and switching
  // back restores this one.
  s.rehearsal_highlights = s.highlights = "Bars 1-8";
  s.whole_score_highlights = "Whole suite";
  set_whole_score(s, true);
  EXPECT_EQ(s.highlights, "Whole suite");
  set_whole_score(s, false);
  EXPECT_EQ(s.highlights, "Bars 1-8");
  // An edited text stays through any switch; only the scope changes.
  s.highlights = "Bars 1-8, and the coda";
  set_whole_score(s, true);
  EXPECT_EQ(s.highlights, "Bars 1-8, and the coda");
  EXPECT_TRUE(s.whole_score);
}

TEST(LessonRecap, TheScopeLabelIsLocalTime) {
  // Hours 0 and 12 are the edges of a 12-hour clock: both are shown as 12, one with AM and the
  // other with PM. The minute 5 checks the leading zero.
  const struct {
    int hour, minute;
    const char* label;
  } cases[] = {{14, 5, "This rehearsal (since 2:05 PM)"},
               {0, 30, "This rehearsal (since 12:30 AM)"},
               {12, 0, "This rehearsal (since 12:00 PM)"},
               {9, 41, "This rehearsal (since 9:41 AM)"}};
  for (const auto& c : cases) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from zero.
    local.tm_year = 126;
    local.tm_mon = 2;
    local.tm_mday = 3;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    // A negative value leaves it to mktime to work out whether daylight saving is in force; a
    // fixed 0 could shift the hour by one in some time zones.
    local.tm_isdst = -1;
    // mktime reads the fields as local time, so the expected labels hold in whatever time zone the
    // test runs. The extra 250 ms must not change the minute shown.
    const std::int64_t ms = static_cast<std::int64_t>(std::mktime(&local)) * 1000 + 250;
    EXPECT_EQ(recap_scope_label(ms), c.label);
  }
}

TEST(LessonRecap, FileNamesAndLabels) {
  const struct {
    const char* title;
    const char* name;
  } cases[] = {{"Suite No. 1", "Suite No. 1_Rehearsal_Recap.pdf"},
               {"a/b\\c:d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j_Rehearsal_Recap.pdf"},
               {"Etude ??", "Etude_Rehearsal_Recap.pdf"},
               {"", "Score_Rehearsal_Recap.pdf"},
               {"//", "Score_Rehearsal_Recap.pdf"},
               {"..", "Score_Rehearsal_Recap.pdf"}};
  for (const auto& c : cases) EXPECT_EQ(recap_pdf_file_name(c.title), c.name) << c.title;
  // Blank details add no empty brackets after the name.
  EXPECT_EQ(recap_student_label("Sam", "  "), "Sam");
  EXPECT_EQ(recap_student_label("Sam", "violin, Tue"), "Sam (violin, Tue)");
  const std::string text = recap_text({"Suite", "Bars 1-8", "Relax the thumb", "https://example.test/join/ABC123"});
  EXPECT_EQ(text,
            "Rehearsal recap: Suite\n\nWhat we covered:\nBars 1-8\n\nThis week's focus:\nRelax the thumb\n\n"
            "Practise here: https://example.test/join/ABC123\n");
}

// A recap counts what its teacher sees: a student's private note is not
// among the marks, the teacher's own is.
TEST(LessonRecap, AnotherMembersPrivateNoteIsNotCounted) {
  SidecarState marks;
  // Each author has two notes, one of them private (c2 and c4). Without a viewer all four count. A
  // named viewer loses only the other's private note, 4 - 1 = 3, and a blank viewer owns neither,
  // 4 - 2 = 2.
  for (const auto& [id, author] : {std::pair{"c1", "tess"}, {"c2", "sam"}, {"c3", "sam"}, {"c4", "tess"}}) {
    CommentData c;
    c.id = id;
    c.author = author;
    marks.comments.emplace(c.id, c);
  }
  marks.private_comments = {"c2", "c4"};
  EXPECT_EQ(lesson_annotation_count(marks), 4u);
  EXPECT_EQ(lesson_annotation_count(marks, "tess"), 3u);
  EXPECT_EQ(lesson_annotation_count(marks, "sam"), 3u);
  EXPECT_EQ(lesson_annotation_count(marks, " "), 2u);
}

// The practise link carries the rehearsal's window, and the student's
// program reads it back.
TEST(RecapLinks, TheWindowOfALinkIsWrittenAndReadBack) {
  EXPECT_EQ(join_link("https://example.test//", "ABC123"), "https://example.test/join/ABC123");
  // The old query and the fragment are both replaced, not extended.
  EXPECT_EQ(link_with_window("https://example.test/join/ABC123?old=1#top", {1700000000000, 1700000360000}),
            "https://example.test/join/ABC123?from=1700000000000&until=1700000360000");
  // Both ends must be present, and the start must be neither zero nor later than the end. A
  // leading plus is accepted, a minus is not. The last of a repeated key wins, and what follows
  // "#" is not read: from=1, from=5 and a from=7 in the fragment give 5. An end too large for 64
  // bits voids the window.
  const struct {
    const char* link;
    std::optional<LinkWindow> window;
  } cases[] = {
      {"https://x.test/join/A?from=5&until=9", LinkWindow{5, 9}},
      {"https://x.test/join/A?until=9&from=5", LinkWindow{5, 9}},
      {"https://x.test/join/A?from=+5&until=9&other=z", LinkWindow{5, 9}},
      {"https://x.test/join/A?from=1&from=5&until=9#from=7", LinkWindow{5, 9}},
      {"https://x.test/join/A?from=0&until=9", std::nullopt},
      {"https://x.test/join/A?from=10&until=9", std::nullopt},
      {"https://x.test/join/A?from=5&until", std::nullopt},
      {"https://x.test/join/A?from=-5&until=9", std::nullopt},
      {"https://x.test/join/A?from=+&until=9", std::nullopt},
      {"https://x.test/join/A?from=5&until=99999999999999999999", std::nullopt},
      {"https://x.test/join/A?from=5", std::nullopt},
      {"https://x.test/join/A#from=5&until=9", std::nullopt},
      {"https://x.test/join/A", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_link_window(c.link), c.window) << c.link;
}

TEST(RecapLinks, TheMarksOfTheWindowArePicked) {
  const auto entry = [](std::string id, std::uint64_t ms) {
    LayerRecord e;
    e.id = std::move(id);
    e.created_ms = ms;
    return e;
  };
  const std::vector<LayerRecord> entries{entry("old", 0), entry("before", 100), entry("first", 200),
                                         entry("second", 250), entry("after", 400)};
  // A bound of zero does not let in the entry whose time is zero, so four of the five remain.
  const auto since = entries_since(entries, 0);
  ASSERT_EQ(since.size(), 4u) << "an id without a time is never kept";
  EXPECT_EQ(since.front().id, "before");
  // The bound is inclusive: the entries at 200, 250 and 400 make three.
  EXPECT_EQ(entries_since(entries, 200).size(), 3u);
  // The result is the time of the earliest mark inside the window: 200 and 250 both lie between
  // 150 and 300, and 200 is returned.
  EXPECT_EQ(find_rehearsal_marks(entries, {150, 300}), 200u);
  // The mark at 250 comes too early and the one at 400 too late, so the window is empty.
  EXPECT_EQ(find_rehearsal_marks(entries, {260, 300}), std::nullopt);
}

}  // namespace
}  // namespace tolvarine::core
