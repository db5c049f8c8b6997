/*
 * Matches ties across bar lines and places detected fingerings on note heads, as two separate
 * walks over the cell table that both pass over withheld cells. The tie walk takes each part's
 * bars in ascending order, and the held notes of a bar set flags on the notes of the bar before
 * it, so a bar's flags are settled only once its successor has been visited. A tie without a
 * partner is a problem in the strict build; the lenient build adjusts the cell and carries on.
 */
#include "export_parts/builder/ties.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "export_parts/bar_grid/bar_lengths.hpp"
#include "export_parts/fingering/head_ranking.hpp"

namespace tolvarine::score_reader {
namespace {

using Tag = ProblemKind::Tag;

TieStarts& starts_of(PartTies& ties, PartCell cell, const MeasureMusic& music) {
  TieStarts& s = ties.starts[cell];
  // Sized to the music so that flags and notes share their indices; new places start as not tied.
  s.notes.resize(music.notes.size(), false);
  s.held.resize(music.held.size(), false);
  return s;
}

// Finds the one note of the previous bar that `h` continues and marks it.
bool match_held(const NoteEvent& h, const MeasureMusic& before, TieStarts& flags) {
  struct Candidate {
    const NoteEvent* note;
    std::vector<bool>* flags;
    std::size_t index;
  };
  std::vector<Candidate> candidates;
  const auto collect = [&](const std::vector<NoteEvent>& list, std::vector<bool>& list_flags) {
    for (std::size_t i : notes_ending_at_bar_end(h, list, 0, before)) candidates.push_back({&list[i], &list_flags, i});
  };
  collect(before.notes, flags.notes);
  collect(before.held, flags.held);
  // The voice only decides between several candidates; a single one counts even from another
  // voice. With candidates in voices 1 and 2, a held note in voice 1 takes the first, but two left
  // in voice 1 are ambiguous and fail.
  if (candidates.size() >= 2) std::erase_if(candidates, [&](const Candidate& c) { return c.note->voice != h.voice; });
  if (candidates.size() != 1) return false;
  const Candidate& only = candidates.front();
  // A note can start one tie only, so a second held note that finds the same one fails.
  if ((*only.flags)[only.index]) return false;
  (*only.flags)[only.index] = true;
  return true;
}

}  // namespace

PartTies match_part_ties(const PartTables& tables, const std::set<PartCell>& withheld, bool lenient,
                         std::vector<PartProblem>& problems, std::set<PartCell>& unusable,
                         std::set<PartCell>& adjusted) {
  PartTies ties;
  for (std::size_t p = 0; p < tables.cells.size(); ++p) {
    const std::vector<RowBar>& part = tables.cells[p];
    for (std::size_t b = 0; b < part.size(); ++b) {
      if (withheld.contains({p, b})) continue;
      // Read without a test: a cell whose measure has no music must already be withheld when the
      // ties are matched.
      const MeasureMusic& music = *part[b].measure->music;
      bool held_ok = true;
      // Nothing comes before the first bar, so a held note there has no partner. In the lenient
      // build a withheld bar before this one is not asked, and the held notes pass unmatched.
      if (b == 0) {
        held_ok = music.held.empty();
      } else if (!(lenient && withheld.contains({p, b - 1}))) {
        const MeasureOutcome& before = part[b - 1].measure->music;
        if (!before) {
          held_ok = music.held.empty();
        } else {
          TieStarts& flags = starts_of(ties, {p, b - 1}, *before);
          // match_held stands first in the condition so that it runs for every held note; the
          // other way round, the first failure would keep later notes from setting their flags.
          for (const NoteEvent& h : music.held) held_ok = match_held(h, *before, flags) && held_ok;
        }
      }
      bool out_ok = true;
      // Ties out of the last bar or into a withheld one are not checked. Elsewhere equal pitch is
      // enough here and no flag is set; the next bar's own turn does the exact matching.
      if (b + 1 < part.size() && !withheld.contains({p, b + 1})) {
        const MeasureOutcome& next = part[b + 1].measure->music;
        for (const NoteEvent& t : music.tied_out) {
          const bool found = next && std::any_of(next->held.begin(), next->held.end(),
                                                 [&](const NoteEvent& h) { return h.midi == t.midi; });
          out_ok = out_ok && found;
        }
      }
      if (held_ok && out_ok) continue;
      if (!lenient) {
        problems.push_back({part[b].page, part[b].staff, part[b].measure->x0, ProblemKind::plain(Tag::TieUnmatched)});
        unusable.insert({p, b});
        continue;
      }
      // The ties into a bar stand or fall together: if two of three held notes matched, their
      // flags on the bar before are cleared as well. Only this bar has set those flags, so no
      // other tie is lost.
      if (!held_ok && b > 0) {
        const auto before = ties.starts.find({p, b - 1});
        if (before != ties.starts.end()) {
          std::fill(before->second.notes.begin(), before->second.notes.end(), false);
          std::fill(before->second.held.begin(), before->second.held.end(), false);
        }
        ties.dropped.insert({p, b});
      }
      // A cell where only an outgoing tie failed, or the first bar with held notes, is recorded
      // here without being dropped.
      adjusted.insert({p, b});
    }
  }
  return ties;
}

PartFingerings place_part_fingerings(std::span<const PageNotation> pages, const PartTables& tables,
                                     const std::set<PartCell>& withheld) {
  std::map<std::pair<std::size_t, std::size_t>, std::vector<HeadCandidate>> heads;  // by (page, staff)
  for (std::size_t p = 0; p < tables.cells.size(); ++p) {
    for (std::size_t b = 0; b < tables.cells[p].size(); ++b) {
      const RowBar& cell = tables.cells[p][b];
      if (withheld.contains({p, b}) || !cell.measure->music) continue;
      const MeasureMusic& music = *cell.measure->music;
      auto& list = heads[{cell.page, cell.staff}];
      // Stops at the shorter list, since a note without a head has no position to rank.
      for (std::size_t n = 0; n < music.notes.size() && n < music.heads.size(); ++n)
        list.push_back({p, b, n, music.heads[n].x, music.heads[n].y});
    }
  }
  PartFingerings out;
  for (std::size_t pg = 0; pg < pages.size(); ++pg) {
    const PageNotation& page = pages[pg];
    for (const DetectedFingering& f : page.fingerings.fingerings) {
      const auto found = heads.find({pg, static_cast<std::size_t>(f.staff_index)});
      if (found == heads.end()) continue;
      const std::optional<RankedHead> at = fingering_head(page, f, found->second);
      if (!at) continue;
      const auto quad = std::make_tuple(at->slot, at->bar, at->head, f.category);
      // Three fingerings of one category on the same head leave none: the second removes the first
      // and records the conflict, and this test turns the third away. Other categories on that
      // head stay.
      if (std::find(out.conflicts.begin(), out.conflicts.end(), quad) != out.conflicts.end()) continue;
      auto& list = out.by_cell[{at->slot, at->bar}][at->head];
      const auto same = [&](const auto& e) { return e.first == f.category; };
      if (std::any_of(list.begin(), list.end(), same)) {
        // The head keeps its entry even if its list is now empty, so a reader must allow for empty
        // lists.
        std::erase_if(list, same);
        out.conflicts.push_back(quad);
      } else {
        list.emplace_back(f.category, f.text);
      }
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
