/*
 * Describes the bars that the reader could not read in full and matches them against what the user
 * has confirmed. bar_doubt is the base: it yields the reason, the place and the bar's count on its
 * staff, and from these the text keys for confirmations and verdicts are built. The collecting
 * functions walk the reading, ask bar_doubt about the measures and filter by those keys. Confirmed
 * bars or notes also let left-out notes become insert patches. Without a document key no
 * confirmation can match.
 */
#include "tolvarine/core/bar_fixer/doubts.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "tolvarine/core/bar_fixer/session.hpp"
#include "tolvarine/score_reader/export_parts/partial_bars.hpp"

namespace tolvarine::core {
namespace {

using score_reader::Culprit;

// Indexed by the numeric value of Culprit, so the order here must follow the enumerators.
constexpr std::array<std::string_view, 13> kCulpritKeys{
    "unknown_glyph", "grace_or_cue",  "harmonic",  "no_clef", "stray_accidental", "unread_note", "tuplet",
    "ottava",        "does_not_fill", "ambiguous", "empty",   "tab_disagrees",    "unpitched"};

// The culprits whose partly read notes are worth hearing.
constexpr std::uint32_t kPartialNotesCulprits = 0x927;

// Four digits after the point, as keys and ids write coordinates.
std::string four_decimals(float v) {
  // The longest float in this format takes 45 characters and the terminator, so 48 is enough.
  char text[48];
  std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
  return text;
}

// An empty view stands for a missing key. The view points into the reading and must not outlive
// it.
std::string_view document_key(const HostReading& reading) {
  return reading.document_key ? std::string_view(*reading.document_key) : std::string_view();
}

std::optional<std::uint64_t> bar_number_of(const score_reader::BarTable& table, std::uint64_t page,
                                           std::uint64_t measure) {
  for (const auto& e : table.entries)
    if (e.page == page && e.measure == measure) return e.bar;
  return std::nullopt;
}

// The pointer refers into the reading and is null when the page or the measure is out of range.
const score_reader::Measure* measure_at(const score_reader::Carried& reading, std::uint64_t page,
                                        std::uint64_t measure) {
  if (page >= reading.pages.size() || measure >= reading.pages[page].measures.size()) return nullptr;
  return &reading.pages[page].measures[measure];
}

}  // namespace

std::string_view culprit_key(Culprit culprit) {
  const auto i = static_cast<std::size_t>(culprit);
  return i < kCulpritKeys.size() ? kCulpritKeys[i] : std::string_view();
}

std::optional<BarDoubt> bar_doubt(const score_reader::Carried& reading, std::uint64_t page, std::uint64_t measure) {
  const score_reader::Measure* m = measure_at(reading, page, measure);
  // A measure holds either its music or the culprit that stopped it. Music that was read, and bars
  // that are merely empty, raise no doubt.
  if (!m || m->music || m->music.error() == Culprit::Empty) return std::nullopt;
  const auto& notation = reading.pages[page];
  if (m->staff >= notation.staves.size()) return std::nullopt;
  const Culprit culprit = m->music.error();
  BarDoubt d;
  d.reason = std::string(culprit_key(culprit));
  // The mask has one bit for each culprit value. 0x927 sets bits 0, 1, 2, 5, 8 and 11, which in
  // kCulpritKeys are unknown_glyph, grace_or_cue, harmonic, unread_note, does_not_fill and
  // tab_disagrees. Other culprits give a measured rest even if some notes were read.
  const bool partial = m->partial && m->expected &&
                       ((kPartialNotesCulprits >> static_cast<std::uint32_t>(culprit)) & 1u) != 0;
  d.kind = partial ? "partial_notes" : "measured_rest";
  d.staff = static_cast<std::uint32_t>(m->staff);
  // Counts from 1, looking at earlier measures on the same staff. With measures on staves 0, 0, 1,
  // 0 the one at index 3 is bar 3 of staff 0. The confirmation keys use this number, not the bar
  // number of the score.
  d.bar_on_staff = 1 + static_cast<std::uint32_t>(std::count_if(
                           notation.measures.begin(), notation.measures.begin() + static_cast<std::ptrdiff_t>(measure),
                           [&](const score_reader::Measure& other) { return other.staff == m->staff; }));
  d.x0 = m->x0;
  d.x1 = m->x1;
  d.staff_top = notation.staves[m->staff].top;
  d.staff_bottom = notation.staves[m->staff].bottom;
  d.culprit_x = m->culprit_x;
  d.left_out = m->left_out;
  d.missing_duration = partial && score_reader::partial_bar_length(*m).has_value();
  return d;
}

// Document "abc", page 0, staff 1 and bar 3 give "abc|0|1|3|0.1.0". Keys are compared as whole
// strings, so a change to the order, the separators or the fixed ending would stop saved
// confirmations from matching.
std::string bar_key_text(std::string_view document, std::uint64_t page, std::uint64_t staff,
                         std::uint64_t bar_on_staff) {
  std::string out(document);
  for (std::uint64_t n : {page, staff, bar_on_staff}) out += "|" + std::to_string(n);
  out += "|0.1.0";
  return out;
}

std::string identity_key_form(std::string_view identity, std::string_view key) {
  std::string out(identity);
  out += '|';
  out += key;
  return out;
}

// Looks for the key both bare and with the identity in front. The suffix, which carries a note's
// head position, goes after the fixed ending of the bar key, as in note_confirmation_key.
bool holds_bar_key(const std::set<std::string>& set, std::string_view identity, std::string_view document,
                   std::uint64_t page, std::uint64_t staff, std::uint64_t bar_on_staff, std::string_view suffix) {
  // Without a document the key would be the same for bars of different scores.
  if (document.empty()) return false;
  std::string key = bar_key_text(document, page, staff, bar_on_staff);
  key += suffix;
  return set.contains(key) || set.contains(identity_key_form(identity, key));
}

std::optional<AuditionVerdict> stored_bar_verdict(const std::map<std::string, AuditionVerdict>& verdicts,
                                                  std::string_view identity, std::string_view document,
                                                  std::uint64_t page, std::uint64_t staff, std::uint64_t bar) {
  if (document.empty()) return std::nullopt;
  const std::string key = bar_key_text(document, page, staff, bar);
  // The bare form is tried first and wins if both hold a verdict.
  for (const std::string& form : {key, identity_key_form(identity, key)})
    if (const auto found = verdicts.find(form); found != verdicts.end()) return found->second;
  return std::nullopt;
}

std::optional<std::string> bar_confirmation_key(const HostReading& reading, std::uint64_t page, std::uint64_t staff,
                                                std::uint32_t bar_on_staff) {
  const std::string_view key = document_key(reading);
  if (key.empty()) return std::nullopt;
  return bar_key_text(key, page, staff, bar_on_staff);
}

std::optional<std::string> note_confirmation_key(const HostReading& reading, std::uint64_t page, std::uint64_t staff,
                                                 std::uint32_t bar_on_staff, Point head) {
  auto key = bar_confirmation_key(reading, page, staff, bar_on_staff);
  // left_out_note_patches builds the same two coordinates as its suffix. The two texts must stay
  // alike, or a confirmed note would not be found again.
  if (key) *key += "|" + four_decimals(head.x) + "|" + four_decimals(head.y);
  return key;
}

// Gives two entries for each key, the bare one first: the same two forms that holds_bar_key and
// stored_bar_verdict look up.
std::vector<std::string> keys_in_both_forms(std::string_view identity, std::span<const std::string> keys) {
  std::vector<std::string> out;
  out.reserve(2 * keys.size());
  for (const std::string& key : keys) {
    out.push_back(key);
    out.push_back(identity_key_form(identity, key));
  }
  return out;
}

// Looks at whole-bar confirmations alone. A bar in which single notes were confirmed still counts
// as unconfirmed here.
bool is_bar_confirmed(const HostReading& reading, const ConfirmationSets& sets, std::uint64_t page, std::uint64_t staff,
                      std::uint32_t bar_on_staff) {
  return holds_bar_key(sets.bars, sets.identity, document_key(reading), page, staff, bar_on_staff);
}

// A bar spans the measures that the table lists for it, and one with readable music, partial notes
// or by_eye entries is enough. The stored patches are read only if none has any, and there an
// inserted note counts but an inserted rest does not.
bool bar_has_sound(const BarFixerSession& session, BarFixerHost& host, const score_reader::Carried& reading,
                   std::uint64_t bar) {
  for (const auto& e : score_reader::measures_of_bar(session.bar_table, bar)) {
    const score_reader::Measure* m = measure_at(reading, e.page, e.measure);
    if (m && (m->music || (m->partial && !m->partial->notes.empty()) || !m->by_eye.empty())) return true;
  }
  const auto stored = host.read_patches();
  return std::any_of(stored.begin(), stored.end(), [&](const ScorePatch& p) {
    return p.bar_number == bar && std::holds_alternative<patch_operation::InsertNote>(p.operation);
  });
}

std::optional<ScorePatch> left_out_note_patch(std::uint64_t page, std::uint64_t measure, std::uint64_t bar,
                                              float staff_top, const score_reader::LeftOutNote& note) {
  // The page index is stored in 16 bits: page 65536 would wrap round to 0 and put the note on the
  // first page.
  if (page > 0xFFFF) return std::nullopt;
  ScorePatch p;
  // The id is made from the place alone, so the same left-out note gets the same id each time and
  // can be recognised among other patches.
  p.patch_id = "left-out-" + std::to_string(page) + "-" + std::to_string(measure) + "-" + four_decimals(note.head.x) +
               "-" + four_decimals(note.head.y);
  p.page_index = static_cast<std::uint16_t>(page);
  p.measure_index = measure;
  p.bar_number = bar;
  // Nothing printed is covered, so the box is just the head's point with no size.
  p.bounding_box = {note.head.x, note.head.y, 0, 0};
  p.operation = patch_operation::InsertNote{note.midi, note.onset, note.dur};
  p.glyph_type = glyph_type::NoteHeadBlack{};
  p.staff_top = staff_top;
  p.head_center = note.head;
  p.glyph_origin = note.head;
  return p;
}

// With all set, confirmations are ignored and the left-out notes of each doubtful bar are
// returned. Otherwise a note needs its bar confirmed or a confirmation of its own. The result runs
// by page, then measure, then note.
std::vector<ScorePatch> left_out_note_patches(const HostReading& reading, const ConfirmationSets& sets, bool all) {
  std::vector<ScorePatch> out;
  if (!reading.reading) return out;
  const auto& pages = reading.reading->pages;
  const score_reader::BarTable table = score_reader::number_bars(pages);
  for (std::uint64_t page = 0; page < pages.size(); ++page) {
    const auto& measures = pages[page].measures;
    for (std::uint64_t measure = 0; measure < measures.size(); ++measure) {
      if (measures[measure].left_out_notes.empty()) continue;
      auto doubt = bar_doubt(*reading.reading, page, measure);
      if (!doubt) continue;
      const bool bar_confirmed = all || holds_bar_key(sets.bars, sets.identity, document_key(reading), page,
                                                      doubt->staff, doubt->bar_on_staff);
      // Bars count from 1, so 0 marks a measure that the table does not list.
      const std::uint64_t bar = bar_number_of(table, page, measure).value_or(0);
      for (const auto& note : measures[measure].left_out_notes) {
        const std::string head = "|" + four_decimals(note.head.x) + "|" + four_decimals(note.head.y);
        if (!bar_confirmed && !holds_bar_key(sets.notes, sets.identity, document_key(reading), page, doubt->staff,
                                             doubt->bar_on_staff, head))
          continue;
        if (auto patch = left_out_note_patch(page, measure, bar, doubt->staff_top, note))
          out.push_back(std::move(*patch));
      }
    }
  }
  return out;
}

std::vector<ScorePatch> confirmed_note_patches(const HostReading& reading, const ConfirmationSets& sets) {
  // With nothing confirmed the walk could not yield a patch, so it is skipped.
  if (sets.bars.empty() && sets.notes.empty()) return {};
  return left_out_note_patches(reading, sets, false);
}

// The bars returned are those that are in doubt and that the user has confirmed; unconfirmed ones
// are left out.
std::vector<DoubtfulBar> collect_doubtful_bars(const HostReading& reading, const ConfirmationSets& sets) {
  std::vector<DoubtfulBar> out;
  if (!reading.reading || document_key(reading).empty()) return out;
  const auto& pages = reading.reading->pages;
  for (std::uint64_t page = 0; page < pages.size(); ++page)
    for (std::uint64_t measure = 0; measure < pages[page].measures.size(); ++measure)
      if (auto doubt = bar_doubt(*reading.reading, page, measure);
          doubt && is_bar_confirmed(reading, sets, page, doubt->staff, doubt->bar_on_staff))
        out.push_back({page, doubt->staff, pages[page].measures[measure].x0});
  return out;
}

// Each pair is the staff and the bar's count on that staff, the same numbers that go into the bar
// key.
std::vector<std::pair<std::uint32_t, std::uint32_t>> page_confirmed_bars(const HostReading& reading,
                                                                         const ConfirmationSets& sets,
                                                                         std::uint64_t page) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> out;
  if (!reading.reading || page >= reading.reading->pages.size()) return out;
  const std::size_t measures = reading.reading->pages[page].measures.size();
  for (std::uint64_t measure = 0; measure < measures; ++measure)
    if (auto doubt = bar_doubt(*reading.reading, page, measure);
        doubt && is_bar_confirmed(reading, sets, page, doubt->staff, doubt->bar_on_staff))
      out.emplace_back(doubt->staff, doubt->bar_on_staff);
  return out;
}

// A reading without a document key cannot have confirmed bars, so there each doubt of the bar is
// returned.
std::vector<StaffDoubt> unconfirmed_doubts_of_bar(const HostReading& reading, const ConfirmationSets& sets,
                                                  const score_reader::BarTable& table, std::uint64_t bar) {
  std::vector<StaffDoubt> out;
  if (!reading.reading) return out;
  for (const auto& e : score_reader::measures_of_bar(table, bar))
    if (auto doubt = bar_doubt(*reading.reading, e.page, e.measure);
        doubt && !is_bar_confirmed(reading, sets, e.page, doubt->staff, doubt->bar_on_staff))
      out.push_back({e.page, doubt->staff, doubt->bar_on_staff, doubt->reason});
  return out;
}

// Finds other bars with an unconfirmed doubt whose reason also occurs in the selected bar. An
// empty result can mean that nothing is selected, that the selected bar has no open doubt, or that
// no other bar shares one.
std::vector<SameIssueBar> same_issue_bars(const BarFixerSession& session, BarFixerHost& host,
                                          const HostReading& reading, const ConfirmationSets& sets) {
  std::vector<SameIssueBar> out;
  if (!session.selected_bar || !reading.reading) return out;
  const std::uint64_t selected = session.selected_bar->bar;
  const auto issues = unconfirmed_doubts_of_bar(reading, sets, session.bar_table, selected);
  if (issues.empty()) return out;
  auto is_issue = [&](const StaffDoubt& d) {
    return std::any_of(issues.begin(), issues.end(), [&](const StaffDoubt& i) { return i.reason == d.reason; });
  };
  for (std::uint64_t bar = 1; bar <= session.bar_table.bar_count; ++bar) {
    if (bar == selected) continue;
    const auto doubts = unconfirmed_doubts_of_bar(reading, sets, session.bar_table, bar);
    auto first = std::find_if(doubts.begin(), doubts.end(), is_issue);
    // The sound test comes last because it may read the stored patches. Bars with nothing to hear
    // are not offered.
    if (first == doubts.end() || !bar_has_sound(session, host, *reading.reading, bar)) continue;
    SameIssueBar entry{bar, first->page, {}};
    for (auto it = first; it != doubts.end(); ++it)
      if (auto key = bar_confirmation_key(reading, it->page, it->staff, it->bar_on_staff))
        entry.keys.push_back(std::move(*key));
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace tolvarine::core
