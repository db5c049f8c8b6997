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
  const struct {
    int hour, minute;
    const char* label;
  } cases[] = {{14, 5, "This rehearsal (since 2:05 PM)"},
               {0, 30, "This rehearsal (since 12:30 AM)"},
               {12, 0, "This rehearsal (since 12:00 PM)"},
               {9, 41, "This rehearsal (since 9:41 AM)"}};
  for (const auto& c : cases) {
    std::tm local{};
    local.tm_year = 126;
    local.tm_mon = 2;
    local.tm_mday = 3;
    local.tm_hour = c.hour;
    local.tm_min = c.minute;
    local.tm_isdst = -1;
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

}  // namespace
}  // namespace tolvarine::core
