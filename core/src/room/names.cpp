/*
 * Decides when two names mean the same person and which names stand for the local user. Comparison
 * trims, ignores ASCII case and never matches a blank name; room_people_names and is_other_person
 * build on it. local_names gathers the identity, username and account username that
 * is_other_person later checks a name against.
 */
#include "tolvarine/core/room/names.hpp"

#include "tolvarine/core/room/people_names.hpp"

#include <algorithm>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

bool names_match_ignore_case(std::string_view a, std::string_view b) {
  a = base::trim(a);
  b = base::trim(b);
  // ASCII lowercasing keeps the length, so names of different byte length cannot match.
  if (a.empty() || a.size() != b.size()) return false;
  return ascii_lowercase(a) == ascii_lowercase(b);
}

std::string ascii_lowercase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The local user appears once, spelled as user_name, at the place of the first name that matches
// either of theirs; a user_name absent from the list is not added. {"Ann", "BOB", "bob"} with user
// "Bob" gives {"Ann", "Bob"}.
std::vector<std::string> room_people_names(const std::vector<std::string>& names, std::string_view user_name,
                                           const std::optional<std::string>& second_name) {
  std::vector<std::string> out;
  bool user_added = false;
  for (const std::string& name : names) {
    if (names_match_ignore_case(name, user_name) || (second_name && names_match_ignore_case(name, *second_name))) {
      if (!user_added && !base::trim(user_name).empty()) out.emplace_back(user_name);
      user_added = true;
      continue;
    }
    const std::string_view trimmed = base::trim(name);
    if (trimmed.empty()) continue;
    if (std::none_of(out.begin(), out.end(), [&](const std::string& o) { return names_match_ignore_case(o, trimmed); }))
      out.emplace_back(trimmed);
  }
  return out;
}

std::string user_display_name(const SignedInAccount& account) {
  if (!account.display_name.empty()) return account.display_name;
  if (account.username) {
    std::string_view trimmed = base::trim(*account.username);
    if (!trimmed.empty()) return std::string(trimmed);
  }
  std::string local = account.email.substr(0, account.email.find('@'));
  return local.empty() ? "Anonymous" : local;
}

LocalNames local_names(std::string_view username, const SignedInAccount* account,
                       const std::optional<std::string>& lesson_student_name) {
  LocalNames out;
  out.username = std::string(username);
  if (account) {
    out.account_username = account->username;
    out.identity = user_display_name(*account);
  } else {
    out.identity = lesson_student_name ? *lesson_student_name : out.username;
  }
  return out;
}

// A blank name matches nothing and so counts as another person; callers that mind must check for
// it.
bool is_other_person(std::string_view name, const LocalNames& local) {
  if (names_match_ignore_case(name, local.identity) || names_match_ignore_case(name, local.username)) return false;
  return !(local.account_username && names_match_ignore_case(name, *local.account_username));
}

}  // namespace tolvarine::core
