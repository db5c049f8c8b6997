#pragma once
// A student's side of the teacher's join link: what the link leads to (a
// room to join, or a lesson with the student's guest pass), and the free
// student pass claimed by e-mail after the lesson, so the marked score and
// the teacher's audio pins can be found at home.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/account/http.hpp"

namespace tolvarine::core {

// A lesson a join link leads to.
struct LessonInvitation {
  std::string kind;
  std::string student_name;
  std::string room_code;
  std::string slug;
  std::string guest_token;
  std::string teacher_name;
  friend bool operator==(const LessonInvitation&, const LessonInvitation&) = default;
};
// A room code to join directly, or the lesson.
struct JoinRoomCode {
  std::string code;
  friend bool operator==(const JoinRoomCode&, const JoinRoomCode&) = default;
};
using LessonLinkOutcome = std::variant<JoinRoomCode, LessonInvitation>;

// GET "/api/join/resolve/<token>". A reply with a guest token is a lesson
// (its texts read leniently: a missing or other-typed one is empty); one
// with only a room code is a room to join; anything else is an error.
Result<LessonLinkOutcome, std::string> resolve_lesson_link(HttpTransport& transport, std::string_view base_url,
                                                           std::string_view token);
// POST "/api/join/claim" {"email", "guest_token", "room_code", "slug"}: the
// service's words for the pass made, or why not.
Result<std::string, std::string> claim_student_pass(HttpTransport& transport, std::string_view base_url,
                                                    std::string_view email, const LessonInvitation& lesson);
// The success text when the service gives none.
std::string student_pass_ready_text(std::string_view email);

// The first value of the link's query (after "?", before "#", pairs split at
// "&") that is a decimal number.
std::optional<std::uint64_t> link_query_number(std::string_view link);

// The window "Access your marked score at home" while it exists.
struct StudentPassPrompt {
  std::string email_input;
  std::optional<std::string> error_message;
  std::optional<std::string> success_message;
  bool claim_busy = false;
  friend bool operator==(const StudentPassPrompt&, const StudentPassPrompt&) = default;
};

// The answers of the two calls, as their threads send them.
struct LessonLinkResolved {
  Result<LessonLinkOutcome, std::string> outcome;
};
struct ClaimReplied {
  Result<std::string, std::string> outcome;
};

// What the program keeps of a student's lesson link: the token whose
// resolution is in flight, the number its query carried, the lesson it led
// to (which the claim needs), the last resolution's failure, and the prompt.
struct StudentAccess {
  std::optional<std::string> token_in_flight;
  std::optional<std::uint64_t> link_number;
  std::optional<LessonInvitation> lesson;
  std::optional<std::string> link_error;
  std::optional<StudentPassPrompt> prompt;
};

// A lesson link's token about to be resolved: false when that token is
// already in flight; otherwise it is remembered and the last failure
// forgotten.
bool begin_lesson_link(StudentAccess& access, std::string_view token);
// The token in flight is forgotten; a failure is kept, a lesson remembered;
// the outcome to act on, when there is one.
std::optional<LessonLinkOutcome> take_lesson_link_result(StudentAccess& access, LessonLinkResolved result);

// The address and the lesson to claim with, and the prompt marked busy; none
// (nothing changed) without a resolved lesson or a prompt, while a claim is
// in flight, or for a blank address.
struct ClaimRequest {
  std::string email;
  LessonInvitation lesson;
};
std::optional<ClaimRequest> begin_claim(StudentAccess& access);
// Clears the busy mark and sets the error or the success (which removes the
// error); dropped when the prompt has gone.
void take_claim_result(StudentAccess& access, ClaimReplied result);
// The window closed: the prompt and the lesson kept for it go.
void close_student_pass(StudentAccess& access);

}  // namespace tolvarine::core
