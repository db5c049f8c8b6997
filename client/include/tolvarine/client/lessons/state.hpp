#pragma once
// What the teaching screens keep in the application state: the workshops
// the user hosts with the invitees chosen from them, and the answers of the
// service's calls that came back on other threads.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/account/records.hpp"
#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/core/account/student_access.hpp"
#include "tolvarine/core/account/workshops.hpp"
#include "tolvarine/core/room/activity_feed.hpp"
#include "tolvarine/core/room/lesson_recap.hpp"

namespace tolvarine::client::lessons {

// A list of hosted workshops and the number of the request it answers.
struct HostedWorkshopsAnswer {
  std::uint64_t asked = 0;
  std::vector<core::HostedWorkshop> workshops;
};

// The lists the workshop fetches sent, in the order they arrived; taken in
// each frame, which leaves its repaint handle for a fetch to ask for the
// next one.
struct WorkshopReplies {
  std::mutex mutex;
  std::vector<HostedWorkshopsAnswer> lists;
  toolkit::RepaintHandle repaint;
};

// The answer of a recap sent: whom it reached, or why not.
struct RecapReplies {
  std::mutex mutex;
  std::optional<Result<std::string, std::string>> sent;
};

// The roster calls' answers, oldest first; written into the roster in each
// frame.
struct RosterReplies {
  std::mutex mutex;
  std::vector<core::RosterResult> results;
};

// The answers of a student's lesson-link resolution and pass claim, oldest
// first; taken in each frame.
struct StudentReplies {
  std::mutex mutex;
  std::vector<std::variant<core::LessonLinkResolved, core::ClaimReplied>> results;
};

// The lesson the user hosts: the room it is held in, when it began and how
// many marks the score held then.
struct HostedLesson {
  std::string room_code;
  std::int64_t started_at_ms = 0;
  std::size_t marks_at_start = 0;
};

// A practise link's rehearsal to replay once its room is joined and its
// pages are known: the marks made within the window, on the timeline; given
// up ten seconds after the first try (the frame input's time).
struct LessonReplayRequest {
  core::LinkWindow window;
  std::optional<double> first_attempt;
};

// A feed comment on its way to the screen: its score is opened (or its
// room joined) and, once its pages are known, the board goes to the
// comment and opens it; given up at `deadline`.
struct FeedOpening {
  core::FeedEntry entry;
  bool started = false;
  double deadline = 0;  // the frame input's time
};

struct LessonsState {
  core::WorkshopSharing workshops;
  std::shared_ptr<WorkshopReplies> workshop_replies = std::make_shared<WorkshopReplies>();
  std::optional<HostedLesson> hosted_lesson;
  // The question before a hosted lesson's score closes: up, and asked once.
  bool recap_close_prompt_open = false;
  bool recap_prompt_asked = false;
  // The recap window while it is open, and its send's answer.
  std::optional<core::LessonRecapState> recap;
  std::shared_ptr<RecapReplies> recap_replies = std::make_shared<RecapReplies>();
  // The teacher's roster (its students once loaded) and the calls' answers;
  // the session token the students were asked for with.
  core::RosterState roster;
  std::shared_ptr<RosterReplies> roster_replies = std::make_shared<RosterReplies>();
  std::optional<std::string> roster_asked_with;
  // The activity page: whether it stands in the dashboard's place, its
  // feed with the annotation files kept by modification time, its search
  // text, whether the user's own comments are listed ("Mine"), the person
  // whose shared activity it shows (and the one room of theirs it is
  // narrowed to), and the comment asked to be opened in its score.
  bool feed_open = false;
  core::ActivityFeed feed;
  std::string feed_search;
  bool feed_include_own = true;
  std::optional<std::string> feed_person;
  std::optional<std::string> feed_room;
  std::optional<FeedOpening> feed_opening;
  // The comments shown whole, by id, until their "Show less".
  std::set<std::string> feed_expanded;
  // A student's lesson link and pass; whether the lesson's room is open (its
  // end offers the pass).
  core::StudentAccess student;
  std::shared_ptr<StudentReplies> student_replies = std::make_shared<StudentReplies>();
  bool in_lesson_room = false;
  // The lesson a resolved link led to, entered by the rooms in the next
  // frame.
  std::optional<core::LessonInvitation> lesson_to_join;
  std::optional<LessonReplayRequest> replay_request;
};

// Opens the activity page on the activity shared with that person (all
// their rooms).
void show_activity_with(app::AppState& state, std::string_view person);

// The record, made on first use.
LessonsState& lessons_state(app::AppState& state);

}  // namespace tolvarine::client::lessons
