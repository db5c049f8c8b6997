/*
 * Finds the bars whose reading is in doubt, moves the selection between them, and sets or
 * withdraws their confirmations through the host. The bar table lists a bar's measures; each
 * measure may hold a doubt, and a doubt is settled when the host's confirmation sets contain it.
 * The functions that move the selection reload the page first, so that bar table and reading
 * belong together. Confirming a bar can take bars with the same issue along, and the session
 * remembers that group so that withdrawing the bar withdraws the group too.
 */
#include "tolvarine/core/bar_fixer/review.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace tolvarine::core {
namespace {

// Compares the axes separately, without the page's aspect, so it suits matching one and the same
// point rather than measuring distance.
bool near(Point a, Point b) { return std::fabs(a.x - b.x) < 0.001f && std::fabs(a.y - b.y) < 0.001f; }

// The bar keys of the bar's staff bars in doubt, confirmed or not.
std::vector<std::string> doubt_keys_of_bar(const BarFixerSession& s, const HostReading& reading, std::uint64_t bar) {
  std::vector<std::string> keys;
  // A doubt for which no key can be made is passed over, so the list can be shorter than the
  // number of doubts.
  for (const auto& e : score_reader::measures_of_bar(s.bar_table, bar))
    if (auto doubt = bar_doubt(*reading.reading, e.page, e.measure))
      if (auto key = bar_confirmation_key(reading, e.page, doubt->staff, doubt->bar_on_staff))
        keys.push_back(std::move(*key));
  return keys;
}

std::optional<BarLocation> step_to_bar_in_doubt(BarFixerSession& s, BarFixerHost& host, bool forward) {
  // The reload must come before the selection is read: a new reading clears the selected bar, and
  // the walk then starts from an end of the score.
  if (!host.current_reading() || !bar_fixer_reload_page(s, host)) return std::nullopt;
  const std::uint64_t n = s.bar_table.bar_count;
  std::vector<std::uint64_t> order;
  if (!s.selected_bar) {
    for (std::uint64_t b = 1; b <= n; ++b) order.push_back(forward ? b : n + 1 - b);
  } else {
    // The walk wraps round and puts the current bar last, so it is found again just when no other
    // bar is in doubt. With bar 2 of 4 selected, forward tries 3, 4, 1, 2 and backward tries 1, 4,
    // 3, 2.
    const std::uint64_t c = s.selected_bar->bar;
    if (forward) {
      for (std::uint64_t b = c + 1; b <= n; ++b) order.push_back(b);
      for (std::uint64_t b = 1; b <= std::min(c, n); ++b) order.push_back(b);
    } else {
      // The numbers are unsigned, so the test comes before the decrement and stops at bar 1. The
      // cap at n + 1 keeps a selected number beyond the table from adding bars that don't exist.
      for (std::uint64_t b = std::min(c, n + 1); b-- > 1;) order.push_back(b);
      for (std::uint64_t b = n; b >= c && b >= 1; --b) order.push_back(b);
    }
  }
  for (std::uint64_t b : order)
    if (auto found = first_unconfirmed_doubt_of_bar(s, host, b)) {
      (void)ensure_page_geometry(s, host, found->page);
      s.selected_bar = found;
      return found;
    }
  return std::nullopt;
}

}  // namespace

// Returns 0 when no bar is selected or it holds no doubt, 1 when a doubt is unconfirmed and the
// bar has sound, 2 when a doubt is unconfirmed but the bar has none, and 3 when its doubts are all
// confirmed. A single unconfirmed doubt is enough for 1 or 2.
std::uint8_t selected_bar_review(const BarFixerSession& s, BarFixerHost& host) {
  auto reading = host.current_reading();
  if (!reading || !reading->reading || !s.selected_bar) return 0;
  std::vector<std::pair<std::uint64_t, BarDoubt>> doubts;
  for (const auto& e : score_reader::measures_of_bar(s.bar_table, s.selected_bar->bar))
    if (auto doubt = bar_doubt(*reading->reading, e.page, e.measure)) doubts.emplace_back(e.page, std::move(*doubt));
  if (doubts.empty()) return 0;
  const ConfirmationSets sets = host.confirmation_sets();
  for (const auto& [page, doubt] : doubts)
    if (!is_bar_confirmed(*reading, sets, page, doubt.staff, doubt.bar_on_staff))
      return bar_has_sound(s, host, *reading->reading, s.selected_bar->bar) ? 1 : 2;
  return 3;
}

std::optional<std::string> bar_review_badge(const BarFixerSession& s, BarFixerHost& host) {
  if (!s.selected_bar) return std::nullopt;
  // Changes take precedence over doubts. Work not yet applied counts whichever bar it belongs to,
  // while a stored patch counts if it carries the selected bar's number. The stored patches are
  // read just when the session itself holds no changes.
  bool changes = s.draft_patch || !s.staged_fixes.empty() || !s.edits.empty();
  if (!changes) {
    const auto stored = host.read_patches();
    changes = std::any_of(stored.begin(), stored.end(),
                          [&](const ScorePatch& p) { return p.bar_number == s.selected_bar->bar; });
  }
  if (changes) return "Your changes";
  // States 0 and 3 give no badge, so a bar whose doubts are confirmed looks the same here as one
  // without doubts.
  const std::uint8_t review = selected_bar_review(s, host);
  if (review == 1 || review == 2) return "With doubts";
  return std::nullopt;
}

std::optional<SelectedLeftOut> selected_left_out_note(const BarFixerSession& s, BarFixerHost& host) {
  // A left-out head is found on the page as a head the reading has no note
  // for; either kind names it here when it sits on a left-out point.
  if (!s.selected_bar || !s.selected_note || s.selected_note->note.kind == NoteRef::None ||
      !s.selected_note->has_head())
    return std::nullopt;
  auto reading = host.current_reading();
  if (!reading || !reading->reading) return std::nullopt;
  const auto& pages = reading->reading->pages;
  const BarLocation& bar = *s.selected_bar;
  if (bar.page >= pages.size() || bar.measure >= pages[bar.page].measures.size()) return std::nullopt;
  const auto& m = pages[bar.page].measures[bar.measure];
  const Point head = s.selected_note->head_center;
  auto point = std::find_if(m.left_out.begin(), m.left_out.end(), [&](Point p) { return near(p, head); });
  if (point == m.left_out.end()) return std::nullopt;
  // Starts as not found: a left-out point may have no read note near it. Callers have to check
  // found before they use the note, which is otherwise just default values.
  SelectedLeftOut out{bar.page, bar.measure, false, {}};
  for (const auto& note : m.left_out_notes)
    if (near(note.head, *point)) {
      out.found = true;
      out.note = note;
      break;
    }
  return out;
}

std::optional<ScorePatch> selected_left_out_patch(const BarFixerSession& s, BarFixerHost& host) {
  auto selected = selected_left_out_note(s, host);
  if (!selected || !selected->found || !s.selected_bar) return std::nullopt;
  auto reading = host.current_reading();
  // The reading is used without another test because selected_left_out_note returns a value only
  // after it has found one.
  auto doubt = bar_doubt(*reading->reading, selected->page, selected->measure);
  if (!doubt) return std::nullopt;
  return left_out_note_patch(selected->page, selected->measure, s.selected_bar->bar, doubt->staff_top, selected->note);
}

// The first number is the state and the second a midi pitch, which is set in state 2 alone. State
// 0 means there is nothing to ask, 1 a left-out head with no read note or no doubt to go with it,
// 2 a read note still to be confirmed, and 3 a note already confirmed.
std::pair<std::uint8_t, std::uint8_t> selected_note_review(const BarFixerSession& s, BarFixerHost& host) {
  auto selected = selected_left_out_note(s, host);
  if (!selected) return {0, 0};
  if (!selected->found) return {1, 0};
  auto reading = host.current_reading();
  auto doubt = bar_doubt(*reading->reading, selected->page, selected->measure);
  if (!doubt) return {1, 0};
  const ConfirmationSets sets = host.confirmation_sets();
  // The bar's confirmation is tested before the note's own, so a confirmed bar gives state 0 even
  // if the note was confirmed singly as well.
  if (is_bar_confirmed(*reading, sets, selected->page, doubt->staff, doubt->bar_on_staff)) return {0, 0};
  auto key = note_confirmation_key(*reading, selected->page, doubt->staff, doubt->bar_on_staff, selected->note.head);
  // A confirmation may be on record under the plain key or under its identity form, so both are
  // looked up.
  if (key && (sets.notes.contains(*key) || sets.notes.contains(identity_key_form(sets.identity, *key)))) return {3, 0};
  return {2, selected->note.midi};
}

void set_selected_note_confirmed(BarFixerSession& s, BarFixerHost& host, bool confirmed) {
  auto selected = selected_left_out_note(s, host);
  if (!selected || !selected->found) return;
  auto reading = host.current_reading();
  auto doubt = bar_doubt(*reading->reading, selected->page, selected->measure);
  if (!doubt) return;
  const ConfirmationSets sets = host.confirmation_sets();
  auto key = note_confirmation_key(*reading, selected->page, doubt->staff, doubt->bar_on_staff, selected->note.head);
  if (!key) return;
  // The first argument is true for note keys and false for bar keys, as the calls for whole bars
  // show; the last one sets or withdraws.
  if (confirmed) return host.set_confirmed(true, std::span(&*key, 1), true);
  // Withdraws both forms of the key. If one were left behind, selected_note_review would still
  // find the note confirmed.
  host.set_confirmed(true, keys_in_both_forms(sets.identity, std::span(&*key, 1)), false);
}

namespace {

bool unconfirmed_doubt(const HostReading& reading, const ConfirmationSets& sets, const score_reader::BarEntry& e) {
  const auto doubt = bar_doubt(*reading.reading, e.page, e.measure);
  // The confirmation goes by the staff and bar that the doubt names, not by the table entry's own
  // staff.
  return doubt && !is_bar_confirmed(reading, sets, e.page, doubt->staff, doubt->bar_on_staff);
}

}  // namespace

// Takes the first hit in the order of the bar table and doesn't ask whether the bar has sound.
// Stepping through doubts can therefore stop at a silent bar, which review_target would refuse.
std::optional<BarLocation> first_unconfirmed_doubt_of_bar(const BarFixerSession& s, BarFixerHost& host,
                                                          std::uint64_t bar) {
  auto reading = host.current_reading();
  if (!reading || !reading->reading) return std::nullopt;
  const ConfirmationSets sets = host.confirmation_sets();
  for (const auto& e : score_reader::measures_of_bar(s.bar_table, bar))
    if (unconfirmed_doubt(*reading, sets, e)) return BarLocation{e.page, e.measure, e.staff, e.bar};
  return std::nullopt;
}

namespace {

// The bar's review target when the bar needs review.
std::optional<BarLocation> review_target(const BarFixerSession& s, BarFixerHost& host, const HostReading& reading,
                                         const ConfirmationSets& sets, std::uint64_t bar) {
  for (const auto& e : score_reader::measures_of_bar(s.bar_table, bar)) {
    if (!unconfirmed_doubt(reading, sets, e)) continue;
    // The first unconfirmed doubt decides, whatever the later ones hold.
    if (!bar_has_sound(s, host, *reading.reading, bar)) return std::nullopt;
    return BarLocation{e.page, e.measure, e.staff, e.bar};
  }
  return std::nullopt;
}

// No set at all means that every page is chosen, whereas an empty set chooses none.
bool chosen(const std::optional<std::set<std::uint64_t>>& pages, std::uint64_t page) {
  return !pages || pages->contains(page);
}

}  // namespace

BarsOnPages count_bars_on_pages(BarFixerSession& s, BarFixerHost& host,
                                const std::optional<std::set<std::uint64_t>>& pages) {
  BarsOnPages out;
  const auto reading = host.current_reading();
  if (!reading || !reading->reading || !bar_fixer_reload_page(s, host)) return out;
  const ConfirmationSets sets = host.confirmation_sets();
  for (std::uint64_t bar = 1; bar <= s.bar_table.bar_count; ++bar) {
    const auto entries = score_reader::measures_of_bar(s.bar_table, bar);
    // A bar counts once, however many of its staves lie on the chosen pages. Its review is tied to
    // the page of its first unconfirmed doubt instead, so a bar can add to the count without being
    // listed for review.
    if (std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return chosen(pages, e.page); })) ++out.bars;
    if (const auto target = review_target(s, host, *reading, sets, bar); target && chosen(pages, target->page))
      out.to_review.push_back(bar);
  }
  return out;
}

std::optional<BarLocation> select_next_bar_to_review(BarFixerSession& s, BarFixerHost& host,
                                                     const std::optional<std::set<std::uint64_t>>& pages) {
  const auto reading = host.current_reading();
  if (!reading || !reading->reading || !bar_fixer_reload_page(s, host)) return std::nullopt;
  const ConfirmationSets sets = host.confirmation_sets();
  // Starts from bar 1 whatever is selected, so repeated calls return the same bar until its doubt
  // is confirmed or the reading or pages change.
  for (std::uint64_t bar = 1; bar <= s.bar_table.bar_count; ++bar) {
    const auto target = review_target(s, host, *reading, sets, bar);
    if (!target || !chosen(pages, target->page)) continue;
    (void)ensure_page_geometry(s, host, target->page);
    s.selected_bar = target;
    return target;
  }
  return std::nullopt;
}

bool open_bar_for_fixing(BarFixerSession& s, BarFixerHost& host, std::uint64_t page, std::uint64_t staff,
                         std::uint64_t ordinal) {
  const auto reading = bar_fixer_reload_page(s, host);
  if (!reading || page >= reading->pages.size()) return false;
  const auto& measures = reading->pages[page].measures;
  // The ordinal counts from 1 along the staff, and 0 is taken as 1. If the measures lie on staves
  // 0, 1, 0, 1, then staff 1 with ordinal 2 leads to index 3. The count goes up on matching staves
  // alone, because the staff is tested first.
  const std::uint64_t wanted = std::max<std::uint64_t>(ordinal, 1);
  std::uint64_t seen = 0;
  std::size_t measure = 0;
  while (measure < measures.size() && !(measures[measure].staff == staff && ++seen == wanted)) ++measure;
  // When the staff has fewer bars than asked for, this returns before the selection is changed.
  if (measure == measures.size()) return false;
  const auto bar = score_reader::bar_of_measure(s.bar_table, page, measure);
  if (!bar) return false;
  (void)ensure_page_geometry(s, host, page);
  s.selected_bar = BarLocation{page, measure, staff, *bar};
  return true;
}

std::optional<BarLocation> next_bar_in_doubt(BarFixerSession& s, BarFixerHost& host) {
  return step_to_bar_in_doubt(s, host, true);
}
std::optional<BarLocation> previous_bar_in_doubt(BarFixerSession& s, BarFixerHost& host) {
  return step_to_bar_in_doubt(s, host, false);
}

void confirm_selected_bar(BarFixerSession& s, BarFixerHost& host) {
  // State 1 is required, so a bar without sound cannot be confirmed this way. It also guarantees
  // the reading and the selected bar that the next lines use untested.
  if (selected_bar_review(s, host) != 1) return;
  const HostReading reading = *host.current_reading();
  const ConfirmationSets sets = host.confirmation_sets();
  const std::uint64_t bar = s.selected_bar->bar;
  std::vector<std::string> keys = doubt_keys_of_bar(s, reading, bar);
  // The offer belongs to one bar. If another bar is being confirmed, it is left standing and no
  // other bars are taken along.
  if (s.offer_same_issue && s.same_issue_bar == bar) {
    const auto others = same_issue_bars(s, host, reading, sets);
    if (!others.empty()) {
      SameIssueGroup group;
      group.bar = bar;
      std::vector<std::pair<std::uint64_t, std::uint64_t>> bars_and_pages;
      for (const auto& other : others) {
        // The group records the other bars' keys alone. The bar's own keys are collected afresh
        // when it is withdrawn.
        group.keys.insert(group.keys.end(), other.keys.begin(), other.keys.end());
        bars_and_pages.emplace_back(other.bar, other.page);
      }
      keys.insert(keys.end(), group.keys.begin(), group.keys.end());
      group.summary = same_issue_summary(bars_and_pages);
      // An older group for this bar is replaced, because withdrawing looks up and removes a single
      // group per bar.
      std::erase_if(s.same_issue_groups, [&](const SameIssueGroup& g) { return g.bar == bar; });
      s.same_issue_groups.push_back(std::move(group));
    }
    s.offer_same_issue = false;
  }
  host.set_confirmed(false, keys, true);
}

void unconfirm_selected_bar(BarFixerSession& s, BarFixerHost& host) {
  auto reading = host.current_reading();
  if (!reading || !reading->reading) return;
  const ConfirmationSets sets = host.confirmation_sets();
  std::vector<std::string> keys;
  if (s.selected_bar) {
    keys = doubt_keys_of_bar(s, *reading, s.selected_bar->bar);
    auto group = std::find_if(s.same_issue_groups.begin(), s.same_issue_groups.end(),
                              [&](const SameIssueGroup& g) { return g.bar == s.selected_bar->bar; });
    if (group != s.same_issue_groups.end()) {
      // The group's keys have to be copied before the erase, which destroys the group they are
      // read from.
      keys.insert(keys.end(), group->keys.begin(), group->keys.end());
      s.same_issue_groups.erase(group);
    }
  }
  // Confirming stored the keys in one form, but a confirmation may exist in either, so both are
  // withdrawn.
  host.set_confirmed(false, keys_in_both_forms(sets.identity, keys), false);
}

// Pages come in counted from 0 and are shown from 1, sorted and without repeats, while the bars
// keep the order given. The pairs (3, 0) and (7, 1) give "Also marked correct: bars 3, 7 (pages 1,
// 2)".
std::string same_issue_summary(std::span<const std::pair<std::uint64_t, std::uint64_t>> bars_and_pages) {
  std::string bars;
  std::set<std::uint64_t> pages;
  for (const auto& [bar, page] : bars_and_pages) {
    if (!bars.empty()) bars += ", ";
    bars += std::to_string(bar);
    pages.insert(page + 1);
  }
  std::string page_list;
  for (std::uint64_t page : pages) {
    if (!page_list.empty()) page_list += ", ";
    page_list += std::to_string(page);
  }
  return std::string("Also marked correct: bar") + (bars_and_pages.size() == 1 ? "" : "s") + " " + bars + " (page" +
         (pages.size() == 1 ? "" : "s") + " " + page_list + ")";
}

}  // namespace tolvarine::core
