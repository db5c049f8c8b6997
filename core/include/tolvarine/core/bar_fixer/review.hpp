#pragma once
// The bar fixer's review of the selected bar: how far it is in doubt, the
// badge it shows, the state of a selected left-out note, the steps to the
// next or previous bar in doubt, and confirming a whole bar (with the other
// bars of the same issue when asked) or one left-out note.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/core/bar_fixer/doubts.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"

namespace tolvarine::core {

// 0 nothing in doubt (or no reading or bar), 1 in doubt with something to
// play, 2 in doubt with nothing to play, 3 every doubt confirmed.
std::uint8_t selected_bar_review(const BarFixerSession& session, BarFixerHost& host);

// "Your changes", "With doubts" or none.
std::optional<std::string> bar_review_badge(const BarFixerSession& session, BarFixerHost& host);

// The selected head as one of its measure's left-out points; `found` when a
// left-out note has that head (else the note is all zero).
struct SelectedLeftOut {
  std::uint64_t page = 0;
  std::uint64_t measure = 0;
  bool found = false;
  score_reader::LeftOutNote note;
};
std::optional<SelectedLeftOut> selected_left_out_note(const BarFixerSession& session, BarFixerHost& host);
// The selected left-out note as the patch that inserts it.
std::optional<ScorePatch> selected_left_out_patch(const BarFixerSession& session, BarFixerHost& host);

// 0 no left-out note chosen (or its bar is confirmed whole), 1 a left-out
// point without its note or outside a doubt, 2 a note in doubt (with its
// MIDI number), 3 a confirmed note.
std::pair<std::uint8_t, std::uint8_t> selected_note_review(const BarFixerSession& session, BarFixerHost& host);
void set_selected_note_confirmed(BarFixerSession& session, BarFixerHost& host, bool confirmed);

// The first staff bar of the bar with a doubt not confirmed.
std::optional<BarLocation> first_unconfirmed_doubt_of_bar(const BarFixerSession& session, BarFixerHost& host,
                                                          std::uint64_t bar);
// The bars still to review on the chosen pages (every page when there is
// no set; an empty set holds none). A bar's review target is the first of
// its staff bars, over every page, with a doubt the user has not
// confirmed; the bar needs review when it has something to play (read
// music, partly read notes, notes by eye, or an inserted note). The list
// holds, in bar order, the bars that need review whose target lies on a
// chosen page; the count, the bars with a staff bar on a chosen page.
struct BarsOnPages {
  std::vector<std::uint64_t> to_review;
  std::uint64_t bars = 0;
  friend bool operator==(const BarsOnPages&, const BarsOnPages&) = default;
};
BarsOnPages count_bars_on_pages(BarFixerSession& session, BarFixerHost& host,
                                const std::optional<std::set<std::uint64_t>>& pages);
// Selects the first of them, from bar 1 up, at its review target with its
// page read; none leaves the selection as it was.
std::optional<BarLocation> select_next_bar_to_review(BarFixerSession& session, BarFixerHost& host,
                                                     const std::optional<std::set<std::uint64_t>>& pages);

// Selects the bar of a page's measure named by its staff and its place among
// that staff's measures on the page (from 1; 0 counts as 1), the page read
// for the note tools. False, the selection kept, without a reading, that
// page or measure, or a bar number for it.
bool open_bar_for_fixing(BarFixerSession& session, BarFixerHost& host, std::uint64_t page, std::uint64_t staff,
                         std::uint64_t ordinal);

// Selects the next (or previous) bar with an unconfirmed doubt, round the
// score, the selected bar last; none leaves the selection as it was.
std::optional<BarLocation> next_bar_in_doubt(BarFixerSession& session, BarFixerHost& host);
std::optional<BarLocation> previous_bar_in_doubt(BarFixerSession& session, BarFixerHost& host);

// "Whole bar looks correct": only for a bar in doubt with something to play.
void confirm_selected_bar(BarFixerSession& session, BarFixerHost& host);
// "Mark it in doubt again", with the bars confirmed together with it.
void unconfirm_selected_bar(BarFixerSession& session, BarFixerHost& host);

// "Also marked correct: bars 4, 9 (page 2)".
std::string same_issue_summary(std::span<const std::pair<std::uint64_t, std::uint64_t>> bars_and_pages);

}  // namespace tolvarine::core
