/*
 * Works out the order in which bars are played from the form marks on the pages. Marks are first
 * allotted to bars by position within their staff system, giving one PlayBar for each ReadingBar.
 * expand_play_order then walks these by index, with the current pass, the repeat target and an
 * after-jump flag deciding which bar follows. All indices are positions in the span of bars handed
 * in, and the result may hold one index several times.
 */
#include "tolvarine/score_reader/play_order/play_order.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/movements/movement_list.hpp"

namespace tolvarine::score_reader {

namespace {

// Form marks placed on bars farther than this from every bar edge are lost.
constexpr float kMarkReach = 0.015f;

// The candidate whose edge (chosen by `edge`) lies nearest `x`, the earlier
// one on equal distance, with that distance.
template <typename Edge>
std::optional<std::pair<std::uint64_t, float>> nearest_bar(std::span<const ReadingBar> bars,
                                                           const std::vector<std::uint64_t>& candidates, float x,
                                                           Edge edge) {
  std::optional<std::pair<std::uint64_t, float>> best;
  for (std::uint64_t c : candidates) {
    const float d = std::fabs(edge(bars[c]) - x);
    if (!best || base::total_less(d, best->second)) best = {c, d};
  }
  return best;
}

float left_of(const ReadingBar& b) { return b.x0; }
float right_of(const ReadingBar& b) { return b.x1; }

void mark_movement_starts(std::span<const PageNotation> pages, std::span<const ReadingBar> bars,
                          std::vector<PlayBar>& out) {
  for (const MeasureKey& start : list_movement_starts(pages)) {
    if (start.page >= pages.size()) continue;
    const PageNotation& page = pages[start.page];
    for (std::size_t b = 0; b < bars.size(); ++b) {
      if (bars[b].page != start.page) continue;
      const bool starts_here = std::any_of(bars[b].measures.begin(), bars[b].measures.end(), [&](std::uint64_t m) {
        return m < page.measures.size() && page.measures[m].staff == start.staff && page.measures[m].x0 == start.x0;
      });
      if (starts_here) {
        out[b].movement_start = true;
        // One start marks one bar at most, the first that holds a matching measure.
        break;
      }
    }
  }
}

// Compares each mark with the edge it belongs to: a repeat start with left edges, a repeat end
// with right edges. A barline that is both, standing between two bars, so marks the right one as
// start and the left one as end.
void place_page_form(std::span<const PageNotation> pages, std::span<const ReadingBar> bars, std::uint64_t p,
                     std::vector<PlayBar>& out) {
  const PageForm& form = pages[p].form;
  for (const RepeatBar& r : form.repeats) {
    const auto candidates = bars_of_staff_system(pages, bars, p, r.staff);
    if (r.start)
      if (auto n = nearest_bar(bars, candidates, r.x, left_of); n && n->second < kMarkReach)
        out[n->first].repeat_start = true;
    if (r.end)
      if (auto n = nearest_bar(bars, candidates, r.x, right_of); n && n->second < kMarkReach)
        out[n->first].repeat_end = true;
  }
  for (const VoltaMark& v : form.voltas) {
    for (std::uint64_t c : bars_of_staff_system(pages, bars, p, v.staff)) {
      // The bar's centre decides, so a bracket may overshoot a barline a little. A bar from 0.4 to
      // 0.6 is taken by a bracket from 0.38 to 0.61, but not by one that ends at 0.45. Where
      // brackets overlap, the later one in the list wins.
      const float centre = (bars[c].x0 + bars[c].x1) / 2;
      if (v.x0 < centre && centre < v.x1) out[c].passes = v.passes;
    }
  }
  using Sign = JumpKind::Sign;
  for (const JumpMark& j : form.jumps) {
    const auto candidates = bars_of_staff_system(pages, bars, p, j.staff);
    if (candidates.empty()) continue;
    if (j.jump.sign == Sign::Segno || j.jump.sign == Sign::Coda) {
      const float centre = (j.x0 + j.x1) / 2;
      // The right edge is excluded, so a sign centred on a shared barline goes to the bar after
      // it.
      auto within = std::find_if(candidates.begin(), candidates.end(),
                                 [&](std::uint64_t c) { return bars[c].x0 <= centre && centre < bars[c].x1; });
      const std::uint64_t bar = within != candidates.end() ? *within
                                                           : nearest_bar(bars, candidates, j.x0, left_of)->first;
      (j.jump.sign == Sign::Segno ? out[bar].segno : out[bar].coda) = true;
      continue;
    }
    // These marks take effect once their bar has been played, so the right edges are compared. No
    // reach limit applies here, unlike for repeats.
    PlayBar& bar = out[nearest_bar(bars, candidates, j.x1, right_of)->first];
    switch (j.jump.sign) {
      case Sign::ToCoda: bar.to_coda = true; break;
      case Sign::Fine: bar.fine = true; break;
      case Sign::DaCapo:
      case Sign::DalSegno:
        bar.jump = j.jump.sign == Sign::DaCapo ? BarJump::DaCapo : BarJump::DalSegno;
        bar.jump_to = j.jump.end;
        break;
      default: break;
    }
  }
}

bool lists_pass(const std::vector<std::uint8_t>& passes, std::uint8_t pass) {
  return std::find(passes.begin(), passes.end(), pass) != passes.end();
}

}  // namespace

// Neighbouring bars with endings form one group, and the highest pass listed anywhere in it is the
// result: endings {1, 2} and {3} give 3 from either bar. Without any listed pass the answer is 1.
std::uint8_t highest_volta_pass(std::span<const PlayBar> bars, std::size_t i) {
  if (i >= bars.size()) return 1;
  std::size_t first = i;
  while (first > 0 && bars[first - 1].passes) --first;
  std::size_t last = i;
  while (last + 1 < bars.size() && bars[last + 1].passes) ++last;
  std::optional<std::uint8_t> highest;
  for (std::size_t k = first; k <= last; ++k)
    if (bars[k].passes)
      for (std::uint8_t p : *bars[k].passes) highest = std::max(highest.value_or(p), p);
  return highest.value_or(1);
}

std::vector<std::uint64_t> expand_play_order(std::span<const PlayBar> bars) {
  const std::size_t n = bars.size();
  std::optional<std::size_t> segno;
  for (std::size_t k = 0; k < n && !segno; ++k)
    if (bars[k].segno) segno = k;
  std::optional<std::size_t> to_coda;
  for (std::size_t k = 0; k < n && !to_coda; ++k)
    if (bars[k].to_coda) to_coda = k;
  // Without a to-coda mark, the first of two or more coda signs serves as the place to leave from.
  if (!to_coda && std::count_if(bars.begin(), bars.end(), [](const PlayBar& b) { return b.coda; }) >= 2)
    for (std::size_t k = 0; k < n && !to_coda; ++k)
      if (bars[k].coda) to_coda = k;
  std::optional<std::size_t> coda;
  // Searches backwards from the end, so the last coda sign behind the leaving point is the target.
  if (to_coda)
    for (std::size_t k = n; k-- > *to_coda + 1 && !coda;)
      if (bars[k].coda) coda = k;

  // Caps the output, since some mixtures of marks would send the walk back for ever. Take a plain
  // bar, a bar with endings {1, 2} and then a repeat end without an ending: the pass falls back to
  // 1 at each arrival there, and only the cap of 20 ends it.
  const std::size_t limit = 4 * n + 8;
  std::vector<std::uint64_t> out;
  std::size_t i = 0;
  std::size_t repeat_target = 0;
  std::size_t jump_bar = 0;
  std::uint8_t pass = 1;
  bool after_jump = false;
  while (i < n && out.size() < limit) {
    const PlayBar& bar = bars[i];
    // A movement start also serves as repeat start, so a repeat end without its own start does not
    // reach back into the movement before.
    if (bar.repeat_start || bar.movement_start) repeat_target = i;
    if (bar.passes) {
      // After a jump the last ending of the group is played straight away.
      const std::uint8_t wanted = after_jump ? highest_volta_pass(bars, i) : pass;
      if (!lists_pass(*bar.passes, wanted)) {
        ++i;
        continue;
      }
    } else if (!out.empty() && bars[out.back()].passes && out.back() < i) {
      pass = 1;  // the endings are left behind
    }
    out.push_back(i);
    // After a jump, repeat ends and further jumps are ignored; only Fine and the way to the coda
    // change the course.
    if (after_jump) {
      if (bar.fine) {
        std::optional<std::size_t> next;
        // Searches from behind the jump and not from the Fine, so the rest of the movement just
        // finished is not played again.
        for (std::size_t k = jump_bar + 1; k < n && !next; ++k)
          if (bars[k].movement_start) next = k;
        if (!next) break;
        after_jump = false;
        repeat_target = *next;
        pass = 1;
        i = *next;
      } else if (to_coda && coda && i == *to_coda) {
        i = *coda;
      } else {
        ++i;
      }
      continue;
    }
    if (bar.repeat_end) {
      // An ending is repeated up to the highest pass of its group. With bar 0, bar 1 as ending {1}
      // with a repeat end and bar 2 as ending {2}, the order is 0 1 0 2.
      const std::uint8_t times = bar.passes ? highest_volta_pass(bars, i) : 2;
      if (pass < times) {
        ++pass;
        i = repeat_target;
        continue;
      }
      // A later repeat end without a start of its own goes back to here, not to the repeat already
      // finished.
      repeat_target = i + 1;
      pass = 1;
    }
    if (!bar.jump) {
      ++i;
      continue;
    }
    after_jump = true;
    pass = 1;
    jump_bar = i;
    const bool to_fine = bar.jump_to == JumpTarget::Fine;
    // A dal segno without any segno falls through to the da capo cases.
    if (*bar.jump == BarJump::DalSegno && segno) {
      i = *segno;
    } else if (to_fine) {
      std::optional<std::size_t> fine;
      // Takes the nearest Fine before the jump and returns to the start of the movement holding
      // it. With movements starting at 0 and 8, a Fine at 12 and the jump at 20, play resumes at
      // 8.
      for (std::size_t k = i; k-- > 0 && !fine;)
        if (bars[k].fine) fine = k;
      std::size_t from = 0;
      if (fine)
        for (std::size_t k = *fine; k >= 1; --k)
          if (bars[k].movement_start) {
            from = k;
            break;
          }
      i = from;
    } else {
      i = 0;
    }
  }
  return out;
}

std::vector<std::uint64_t> bars_of_staff_system(std::span<const PageNotation> pages, std::span<const ReadingBar> bars,
                                                std::uint64_t page, std::uint64_t staff) {
  std::vector<std::uint64_t> out;
  if (page >= pages.size() || staff >= pages[page].staves.size()) return out;
  const std::vector<std::uint64_t> numbers = system_numbers(pages[page]);
  // A bar's system is a position among the page's system numbers, not the number itself: with
  // numbers 2, 5, 7 a staff of system 5 belongs to position 1. The lookup needs the numbers in
  // ascending order.
  const auto at = std::lower_bound(numbers.begin(), numbers.end(), pages[page].staves[staff].system);
  const auto ordinal = static_cast<std::uint64_t>(at - numbers.begin());
  for (std::uint64_t b = 0; b < bars.size(); ++b)
    if (bars[b].page == page && bars[b].system == ordinal) out.push_back(b);
  return out;
}

std::vector<PlayBar> reading_play_bars(std::span<const PageNotation> pages, std::span<const ReadingBar> bars) {
  std::vector<PlayBar> out(bars.size());
  mark_movement_starts(pages, bars, out);
  for (std::uint64_t p = 0; p < pages.size(); ++p) place_page_form(pages, bars, p, out);
  return out;
}

std::vector<std::uint64_t> reading_play_order(std::span<const PageNotation> pages, std::span<const ReadingBar> bars) {
  return expand_play_order(reading_play_bars(pages, bars));
}

}  // namespace tolvarine::score_reader
