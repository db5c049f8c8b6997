#pragma once
// Inviting people into a room by name: the names typed into the share
// panel's fields turned into invite keys, the panel's title, and the line
// that tells how a batch of invitations went.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/account/room_calls.hpp"

namespace tolvarine::core {

// A name as the service is asked for it: trimmed, every leading "@"
// removed, ASCII letters in lower case.
std::string invite_key(std::string_view name);
// The invite keys of a typed text: split at white space, "," and ";",
// empty pieces skipped, the first of each key kept, in text order.
std::vector<std::string> parse_usernames(std::string_view text);
// Appends each name not yet in the list.
void add_missing(std::vector<std::string>& list, const std::vector<std::string>& names);
// Removes every entry that is also in `other`, keeping the order.
void retain_not_in(std::vector<std::string>& list, const std::vector<std::string>& other);

struct ShareTitle {
  std::optional<std::string> subtitle;
  std::string title;
  friend bool operator==(const ShareTitle&, const ShareTitle&) = default;
};
// "Share this score" outside a room; in a room its trimmed name over
// "Co-op Session", or "Co-op Session" alone when the room has no name or is
// named like the score (letters and digits compared without case).
ShareTitle live_share_title(bool room_mode, const std::optional<std::string>& room_name,
                            const std::optional<std::string>& score_name);

// A second name to show under `primary`: the first candidate, in the order
// given, that is not blank and does not say the same as the primary text
// (letters and digits compared without case), trimmed; none when every
// candidate is absent, blank or the same.
std::optional<std::string> distinct_secondary_name(const std::optional<std::string>& primary,
                                                   const std::optional<std::string>& first,
                                                   const std::optional<std::string>& second,
                                                   const std::optional<std::string>& third);

struct InviteFailure {
  std::string name;
  std::string reason;
  friend bool operator==(const InviteFailure&, const InviteFailure&) = default;
};
// "Invited 2 people.", "Invited 1 person, but not cy.", "Nobody to invite.",
// "cy: no account has that name", "Could not invite cy, dan."
std::string invite_result_text(std::size_t invited, const std::vector<InviteFailure>& failures);
// The service's answers for a batch: those invited, and the others with why.
std::string invite_result_text(const std::vector<RoomInviteResult>& results);
// How one invitation went, by its exact status: "cy joined" ("accepted"),
// "cy declined" ("declined"), else "cy — invited".
std::string invitation_status_text(std::string_view name, std::string_view status);

}  // namespace tolvarine::core
