#pragma once
// Bars in doubt and the user's confirmations: the doubt of one staff bar (a
// bar the reader could not read for a reason other than being empty), the
// text keys under which the settings keep confirmed bars and left-out notes,
// the note patches that confirmed left-out notes become, and the searches for
// unconfirmed doubts of a bar and for bars with the same issue.
//
// A staff bar is addressed by its page and its measure on that page; its
// place on the staff of that page (`bar_on_staff`) counts from 1.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/core/bar_fixer/host.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/core/settings/values.hpp"
#include "tolvarine/score_reader/bars/bar_table.hpp"

namespace tolvarine::core {

struct BarFixerSession;

// The fixed key of a culprit: "unknown_glyph", "grace_or_cue", ...
std::string_view culprit_key(score_reader::Culprit culprit);

struct BarDoubt {
  std::string reason;  // the culprit's key
  std::string kind;    // "partial_notes" or "measured_rest"
  std::uint32_t staff = 0;
  std::uint32_t bar_on_staff = 0;
  float x0 = 0, x1 = 0;
  float staff_top = 0, staff_bottom = 0;
  std::optional<float> culprit_x;
  std::vector<Point> left_out;
  bool missing_duration = false;  // its partly read notes end short of the bar
  friend bool operator==(const BarDoubt&, const BarDoubt&) = default;
};

// None for a page or measure that does not exist, a measure that was read,
// one that is empty, or one on a staff the page does not have.
std::optional<BarDoubt> bar_doubt(const score_reader::Carried& reading, std::uint64_t page, std::uint64_t measure);

// The one form of the keys under which the settings keep a bar's verdict and
// its confirmation: document key | page | staff | bar on staff | 0.1.0, the
// numbers in decimal (a left-out note's key adds |x|y). Keys stored in the
// other form, with the score's identity key in front (identity | document
// key | page | staff | bar | 0.1.0), are still found, and taking a
// confirmation back takes out both; that form is never written.
std::string bar_key_text(std::string_view document, std::uint64_t page, std::uint64_t staff,
                         std::uint64_t bar_on_staff);
// A key of the one form with the identity in front.
std::string identity_key_form(std::string_view identity, std::string_view key);
// Whether the set holds the bar's key in either form, followed by `suffix`.
bool holds_bar_key(const std::set<std::string>& set, std::string_view identity, std::string_view document,
                   std::uint64_t page, std::uint64_t staff, std::uint64_t bar_on_staff, std::string_view suffix = {});
// The stored verdict of a bar, under either form of its key; none with an
// empty document key.
std::optional<AuditionVerdict> stored_bar_verdict(const std::map<std::string, AuditionVerdict>& verdicts,
                                                  std::string_view identity, std::string_view document,
                                                  std::uint64_t page, std::uint64_t staff, std::uint64_t bar);

// The bar's key; none with an empty document key.
std::optional<std::string> bar_confirmation_key(const HostReading& reading, std::uint64_t page, std::uint64_t staff,
                                                std::uint32_t bar_on_staff);
// The bar key, then |x|y of the head with four decimals each.
std::optional<std::string> note_confirmation_key(const HostReading& reading, std::uint64_t page, std::uint64_t staff,
                                                 std::uint32_t bar_on_staff, Point head);
// The keys with each one's identity form after it: what taking their
// confirmations back removes.
std::vector<std::string> keys_in_both_forms(std::string_view identity, std::span<const std::string> keys);
bool is_bar_confirmed(const HostReading& reading, const ConfirmationSets& sets, std::uint64_t page, std::uint64_t staff,
                      std::uint32_t bar_on_staff);

// Whether the bar has anything to play: read music, partly read notes or
// notes by eye on one of its measures, or else a stored inserted note.
bool bar_has_sound(const BarFixerSession& session, BarFixerHost& host, const score_reader::Carried& reading,
                   std::uint64_t bar);

// The note as an inserted note at its head; none past page 65535.
std::optional<ScorePatch> left_out_note_patch(std::uint64_t page, std::uint64_t measure, std::uint64_t bar,
                                              float staff_top, const score_reader::LeftOutNote& note);
// The left-out notes of the doubtful bars as patches: every note of a
// confirmed bar (of every bar when `all`), and the confirmed notes of the
// others.
std::vector<ScorePatch> left_out_note_patches(const HostReading& reading, const ConfirmationSets& sets, bool all);
// The same for the confirmed ones only; at once empty while nothing at all
// is confirmed.
std::vector<ScorePatch> confirmed_note_patches(const HostReading& reading, const ConfirmationSets& sets);

// The confirmed doubtful staff bars: page, staff and left edge.
struct DoubtfulBar {
  std::uint64_t page = 0;
  std::uint64_t staff = 0;
  float x0 = 0;
  friend bool operator==(const DoubtfulBar&, const DoubtfulBar&) = default;
};
std::vector<DoubtfulBar> collect_doubtful_bars(const HostReading& reading, const ConfirmationSets& sets);
// The doubtful staff bars of one page the user said are correct, as their
// staff and place on it, in measure order; none past the last page, and
// never a bar read without doubt.
std::vector<std::pair<std::uint32_t, std::uint32_t>> page_confirmed_bars(const HostReading& reading,
                                                                         const ConfirmationSets& sets,
                                                                         std::uint64_t page);

struct StaffDoubt {
  std::uint64_t page = 0;
  std::uint64_t staff = 0;
  std::uint32_t bar_on_staff = 0;
  std::string reason;
  friend bool operator==(const StaffDoubt&, const StaffDoubt&) = default;
};
// The doubts of the bar's measures, in table order, not yet confirmed.
std::vector<StaffDoubt> unconfirmed_doubts_of_bar(const HostReading& reading, const ConfirmationSets& sets,
                                                  const score_reader::BarTable& table, std::uint64_t bar);

// Other bars with an unconfirmed issue of the selected bar that have
// something to play: the bar, the page of its first such doubt and the bar
// keys of that doubt and the ones after it.
struct SameIssueBar {
  std::uint64_t bar = 0;
  std::uint64_t page = 0;
  std::vector<std::string> keys;
  friend bool operator==(const SameIssueBar&, const SameIssueBar&) = default;
};
std::vector<SameIssueBar> same_issue_bars(const BarFixerSession& session, BarFixerHost& host,
                                          const HostReading& reading, const ConfirmationSets& sets);

}  // namespace tolvarine::core
