/*
 * Turns typed text into a clean list of user names and puts the results of sharing a room into
 * words. Names pass through invite_key, so the list helpers can compare them byte by byte. Titles
 * and secondary names are instead compared by their letters and digits, so that two spellings of
 * one name are not shown side by side. The functions work on their arguments alone and keep no
 * state.
 */
#include "tolvarine/core/account/invites.hpp"

#include <unicode/uchar.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {

namespace {

bool contains(const std::vector<std::string>& list, std::string_view name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

// The letters and digits of the text (Alphabetic, and the numbers of every
// kind), lower-cased.
std::string letters_and_digits(std::string_view text) {
  std::string kept;
  for (std::size_t pos = 0; pos < text.size();) {
    // next_scalar moves pos past the character it reads, which is what advances this loop.
    const char32_t c = base::next_scalar(text, pos);
    const bool number = (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_N_MASK) != 0;
    if (base::is_alphabetic(c) || number) base::append_utf8(kept, c);
  }
  // Lower-casing comes last, on the filtered text: "Op. 12, No. 3" and "op 12 no 3" both end as
  // "op12no3".
  return base::to_lower(kept);
}

std::string joined(const std::vector<InviteFailure>& failures) {
  std::string out;
  for (const auto& f : failures) {
    if (!out.empty()) out += ", ";
    out += f.name;
  }
  return out;
}

// Two statuses have fixed wording. Another one is shown with its underscores as spaces, so
// "rate_limited" reads "rate limited", and an empty status reads "not invited".
std::string reason_of(std::string_view status) {
  if (status == "not_found") return "no account has that name";
  if (status == "already_invited") return "already invited";
  std::string words(status);
  std::replace(words.begin(), words.end(), '_', ' ');
  return words.empty() ? std::string("not invited") : words;
}

}  // namespace

// Outer space goes first so that a leading "@" is at the front to be removed: " @@Ann " becomes
// "ann". Just A to Z are lower-cased; other letters keep their case.
std::string invite_key(std::string_view name) {
  std::string_view t = base::trim(name);
  while (!t.empty() && t.front() == '@') t.remove_prefix(1);
  std::string key(t);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

// Order of first appearance is kept. "Ann, @bob;ANN" splits into "Ann", "", "@bob" and "ANN"; the
// empty piece and the repeated key are dropped, leaving ann and bob.
std::vector<std::string> parse_usernames(std::string_view text) {
  std::vector<std::string> keys;
  auto take = [&](std::string_view piece) {
    std::string key = invite_key(piece);
    if (!key.empty() && !contains(keys, key)) keys.push_back(std::move(key));
  };
  std::size_t start = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // This marks where the separator begins, while pos ends up behind it. A white-space character
    // of several bytes therefore leaves none of them in either name.
    const std::size_t at = pos;
    const char32_t c = base::next_scalar(text, pos);
    if (c == U',' || c == U';' || base::is_white_space(c)) {
      take(text.substr(start, at - start));
      start = pos;
    }
  }
  // The last name has no separator after it, so it is taken here. For empty text this piece is
  // empty and is dropped.
  take(text.substr(start));
  return keys;
}

// The check runs against the growing list, so a name repeated in names is added once. Comparison
// is exact; both lists should hold invite_key results.
void add_missing(std::vector<std::string>& list, const std::vector<std::string>& names) {
  for (const auto& n : names)
    if (!contains(list, n)) list.push_back(n);
}

void retain_not_in(std::vector<std::string>& list, const std::vector<std::string>& other) {
  std::erase_if(list, [&](const std::string& n) { return contains(other, n); });
}

ShareTitle live_share_title(bool room_mode, const std::optional<std::string>& room_name,
                            const std::optional<std::string>& score_name) {
  if (!room_mode) return {std::nullopt, "Share this score"};
  const std::string name(base::trim(room_name.value_or("")));
  if (name.empty()) return {std::nullopt, "Co-op Session"};
  if (score_name) {
    const std::string score = letters_and_digits(*score_name);
    // The empty test matters for names made of symbols: "***" and "!!!" both reduce to nothing and
    // would otherwise count as the same name.
    if (!score.empty() && score == letters_and_digits(name)) return {std::nullopt, "Co-op Session"};
  }
  return {std::string("Co-op Session"), name};
}

// Returns the first candidate that is not blank and does not repeat the primary name. With primary
// "Trio No. 1", first "trio no 1" and second "Evening", the result is "Evening". When the primary
// has no letters or digits there is nothing to compare, so the first candidate that is not blank
// wins.
std::optional<std::string> distinct_secondary_name(const std::optional<std::string>& primary,
                                                   const std::optional<std::string>& first,
                                                   const std::optional<std::string>& second,
                                                   const std::optional<std::string>& third) {
  const std::string key = primary ? letters_and_digits(*primary) : std::string();
  for (const auto* candidate : {&first, &second, &third}) {
    if (!*candidate) continue;
    const std::string_view trimmed = base::trim(**candidate);
    if (trimmed.empty() || (!key.empty() && letters_and_digits(trimmed) == key)) continue;
    return std::string(trimmed);
  }
  return std::nullopt;
}

// Two invited and bob refused gives "Invited 2 people, but not bob." A reason is shown just when
// nobody was invited and there is a single failure; longer lists give names alone.
std::string invite_result_text(std::size_t invited, const std::vector<InviteFailure>& failures) {
  if (invited > 0) {
    std::string text = "Invited " + std::to_string(invited) + (invited == 1 ? " person" : " people");
    if (!failures.empty()) text += ", but not " + joined(failures);
    return text + ".";
  }
  if (failures.empty()) return "Nobody to invite.";
  if (failures.size() == 1) return failures.front().name + ": " + failures.front().reason;
  return "Could not invite " + joined(failures) + ".";
}

std::string invite_result_text(const std::vector<RoomInviteResult>& results) {
  std::size_t invited = 0;
  std::vector<InviteFailure> failures;
  for (const auto& r : results) {
    // Any status but "invited" counts as a failure, "already_invited" included.
    if (r.status == "invited") ++invited;
    else failures.push_back({r.username, reason_of(r.status)});
  }
  return invite_result_text(invited, failures);
}

// A status other than "accepted" or "declined", such as "pending", reads as invited.
std::string invitation_status_text(std::string_view name, std::string_view status) {
  std::string out(name);
  if (status == "accepted") out += " joined";
  else if (status == "declined") out += " declined";
  else out += " \u2014 invited";
  return out;
}

}  // namespace tolvarine::core
