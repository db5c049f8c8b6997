#include "scene/driver.hpp"

#include <algorithm>
#include <utility>

#include "scene/line_breaks.hpp"
#include "staff/bar_consensus.hpp"
#include "staff/measure_selections.hpp"
#include "voices/next_system_staff.hpp"
#include "voices/whole_dyads.hpp"

namespace tolvarine::score_reader {

void apply_pending_bar_fixes(PageNotation* previous, std::vector<PendingBarFix>& fixes) {
  std::vector<PendingBarFix> taken = std::exchange(fixes, {});
  if (!previous) return;
  for (PendingBarFix& fix : taken)
    if (fix.bar < previous->measures.size()) accept_bar_reading(previous->measures[fix.bar], std::move(fix.music));
}

namespace {

void shift_midi(std::uint8_t& midi, int by) {
  const int moved = int{midi} + by;
  if (moved >= 0 && moved <= 127) midi = static_cast<std::uint8_t>(moved);
}

void shift_music(MeasureMusic& m, int by) {
  for (auto* notes : {&m.notes, &m.held, &m.tied, &m.tied_out})
    for (NoteEvent& n : *notes) shift_midi(n.midi, by);
  for (Grace& g : m.graces) shift_midi(g.midi, by);
  for (OrnamentEntry& o : m.ornaments) {
    shift_midi(o.ornament.upper, by);
    shift_midi(o.ornament.lower, by);
  }
}

// The notes that the first bar of the staff continuing `staff` on the next
// page holds on by ties from its last bar, moved by `by` with the bar they
// are tied from: a held note sounds the pitch of the note its tie starts at.
void shift_held_over_page_turn(PageNotation& previous, std::size_t staff, PageNotation& next, int by) {
  const std::optional<std::size_t> on = next_page_staff(previous.staves, staff, next.staves);
  if (!on) return;
  const std::span<Measure> last = staff_measures(previous.measures, staff);
  const std::span<Measure> first = staff_measures(next.measures, *on);
  if (last.empty() || first.empty() || !last.back().music) return;
  std::vector<int> unmoved;  // the pitches the last bar tied out before the move
  for (const NoteEvent& n : last.back().music->tied_out) unmoved.push_back(int{n.midi} - by);
  const auto move = [&](MeasureMusic& m) {
    for (NoteEvent& h : m.held)
      if (std::find(unmoved.begin(), unmoved.end(), int{h.midi}) != unmoved.end()) shift_midi(h.midi, by);
  };
  Measure& bar = first.front();
  if (bar.music) move(*bar.music);
  if (bar.partial) move(*bar.partial);
  for (MeasureMusic& r : bar.readings) move(r);
}

// The notes that the first bar of `staff` (a staff a line ran on over) holds
// on by ties from the staff before it in the page's previous system, moved
// back where the move took them off the pitch their tie starts at: the bar
// they are tied from was read under the drawn line already.
void keep_held_from_system_before(PageNotation& page, std::size_t staff, int by) {
  std::optional<std::size_t> before;
  for (std::size_t p = 0; p < page.staves.size() && !before; ++p)
    if (p != staff && next_system_staff(page.staves, p) == staff) before = p;
  if (!before) return;
  const std::span<Measure> last = staff_measures(page.measures, *before);
  const std::span<Measure> first = staff_measures(page.measures, staff);
  if (last.empty() || first.empty() || !last.back().music) return;
  const std::vector<NoteEvent>& out = last.back().music->tied_out;
  const auto ties_out = [&](int midi) {
    return std::any_of(out.begin(), out.end(), [&](const NoteEvent& n) { return int{n.midi} == midi; });
  };
  const auto move = [&](MeasureMusic& m) {
    for (NoteEvent& h : m.held)
      if (!ties_out(int{h.midi}) && ties_out(int{h.midi} - by)) shift_midi(h.midi, -by);
  };
  Measure& bar = first.front();
  if (bar.music) move(*bar.music);
  if (bar.partial) move(*bar.partial);
  for (MeasureMusic& r : bar.readings) move(r);
}

}  // namespace

void cover_last_page_ottavas(PageNotation* previous, std::vector<page::CoveredStaff>& covered, PageNotation* next) {
  const std::vector<page::CoveredStaff> taken = std::exchange(covered, {});
  if (!previous) return;
  for (const page::CoveredStaff& c : taken) {
    const int by = 12 * c.shift;
    for (Measure& bar : previous->measures) {
      if (bar.staff != c.staff) continue;
      if (bar.music) shift_music(*bar.music, by);
      if (bar.partial) shift_music(*bar.partial, by);
      for (MeasureMusic& r : bar.readings) shift_music(r, by);
      for (ReadItem& item : bar.items)
        for (std::uint8_t& midi : item.midi) shift_midi(midi, by);
      for (LeftOutNote& n : bar.left_out_notes) shift_midi(n.midi, by);
      for (EyeNote& n : bar.by_eye) shift_midi(n.midi, by);
    }
    if (next) shift_held_over_page_turn(*previous, c.staff, *next, by);
    previous->ottavas.push_back({c.staff, c.x0, c.x1, c.shift});
  }
  for (const page::CoveredStaff& c : taken) keep_held_from_system_before(*previous, c.staff, 12 * c.shift);
}

void split_whole_dyads_over_page_turn(PageNotation* previous, PageNotation& next) {
  if (!previous) return;
  for (std::size_t s = 0; s < previous->staves.size(); ++s) {
    const std::optional<std::size_t> on = next_page_staff(previous->staves, s, next.staves);
    if (!on) continue;
    const std::span<Measure> after = staff_measures(next.measures, *on);
    if (!after.empty() && after.front().music)
      split_last_whole_dyad(staff_measures(previous->measures, s), *after.front().music);
  }
}

void settle_document_meter(std::vector<PageNotation>& pages) {
  const std::vector<Measure*> bars = path_or_text_meter_measures(pages);
  if (!bars.empty()) settle_unmetered_bars(bars);
}

NotationReading read_pages(std::size_t page_count,
                           const std::function<std::optional<PageNotation>(std::size_t, ReadingContext&)>& read_page) {
  NotationReading out;
  out.page_count = page_count;
  ReadingContext context;
  for (std::size_t i = 0; i < page_count; ++i) {
    std::optional<PageNotation> page = read_page(i, context);
    if (!page) {
      out.unread_page = i;
      break;
    }
    apply_pending_bar_fixes(out.pages.empty() ? nullptr : &out.pages.back(), context.pending_bar_fixes);
    cover_last_page_ottavas(out.pages.empty() ? nullptr : &out.pages.back(), context.last_page_ottavas, &*page);
    split_whole_dyads_over_page_turn(out.pages.empty() ? nullptr : &out.pages.back(), *page);
    out.pages.push_back(std::move(*page));
  }
  settle_document_meter(out.pages);
  return out;
}

}  // namespace tolvarine::score_reader
