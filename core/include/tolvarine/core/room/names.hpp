#pragma once
// Who the local user is in a room, and how member names are compared: byte
// for byte where a message is the user's own echo, trimmed and ignoring ASCII
// case where people are told apart for notices and lists.

#include <optional>
#include <string>
#include <string_view>

namespace tolvarine::core {

// Trimmed and ignoring ASCII case; an empty trimmed name never matches.
bool names_match_ignore_case(std::string_view a, std::string_view b);
// ASCII letters lower-cased, everything else kept.
std::string ascii_lowercase(std::string_view text);

struct SignedInAccount {
  std::string display_name;
  std::optional<std::string> username;
  std::string email;
};

// The display name as stored when not empty, else the trimmed user name,
// else the e-mail before its first "@", else "Anonymous".
std::string user_display_name(const SignedInAccount& account);

struct LocalNames {
  std::string username;  // the settings user name: own echoes, presenter key
  std::optional<std::string> account_username;
  std::string identity;  // the name that stands for the user in room messages
};

// The account's display name; without an account the lesson's student name
// when there is a lesson, else the settings user name.
LocalNames local_names(std::string_view username, const SignedInAccount* account,
                       const std::optional<std::string>& lesson_student_name);

// False when the name matches the identity, the user name or the account's.
bool is_other_person(std::string_view name, const LocalNames& local);

}  // namespace tolvarine::core
