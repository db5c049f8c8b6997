#include "tablature/bar_check.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <string>

#include "staff/bar_split.hpp"
#include "tablature/written_steps.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader::tablature {
namespace {

using Pitches = std::vector<std::uint8_t>;
using Set = std::vector<int>;

Set set_of(const Pitches& pitches, int shift = 0) {
  Set s;
  for (std::uint8_t p : pitches) s.push_back(p + shift);
  std::sort(s.begin(), s.end());
  s.erase(std::unique(s.begin(), s.end()), s.end());
  return s;
}

bool same_onset(Frac a, Frac b) { return a.num == b.num && a.den == b.den; }
bool onset_before(Frac a, Frac b) { return std::uint64_t{a.num} * b.den < std::uint64_t{a.den} * b.num; }

template <typename Match>
bool chords_match(const std::vector<StaffChord>& chords, const std::vector<TabColumn>& columns, int shift,
                  Match match) {
  if (chords.size() != columns.size()) return false;
  for (std::size_t i = 0; i < chords.size(); ++i) {
    if (columns[i].pitches.empty() && chords[i].pitches.empty()) continue;
    if (!match(set_of(chords[i].pitches), set_of(columns[i].pitches, shift))) return false;
  }
  return true;
}

std::string sets_text(const std::vector<Pitches>& lists) {
  std::string out = "[";
  for (std::size_t i = 0; i < lists.size(); ++i) {
    if (i) out += ", ";
    out += '[';
    const Set s = set_of(lists[i]);
    for (std::size_t k = 0; k < s.size(); ++k) out += (k ? ", " : "") + std::to_string(s[k]);
    out += ']';
  }
  return out + "]";
}

// The two lines SCORE_READER_DEBUG asks for at a refused bar.
void report_disagreement(std::string_view what, std::string_view staff_word, const Measure& m,
                         const std::vector<StaffChord>& chords, const std::vector<TabColumn>& columns) {
  if (!std::getenv("SCORE_READER_DEBUG")) return;
  std::vector<Pitches> staff, tab;
  for (const StaffChord& c : chords) staff.push_back(c.pitches);
  for (const TabColumn& c : columns) tab.push_back(c.pitches);
  std::fprintf(stderr, "%.*s%llu x %.3f: %.*s%s\n  tab %s\n", static_cast<int>(what.size()), what.data(),
               static_cast<unsigned long long>(m.staff), static_cast<double>(m.x0), static_cast<int>(staff_word.size()),
               staff_word.data(), sets_text(staff).c_str(), sets_text(tab).c_str());
}

std::uint8_t clamp_midi(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// A run of single tablature notes read as one note of the staff.
struct AcceptedRun {
  Frac onset;
  int chosen = 0;
  std::vector<int> pitches;  // top, then the run
};

// The run search on an outline-head staff: columns beyond the chords taken
// as single notes after one chord's top note.
std::optional<AcceptedRun> search_run(const std::vector<StaffChord>& chords, std::vector<TabColumn>& columns,
                                      int& shift) {
  if (columns.size() <= chords.size()) return std::nullopt;
  const std::size_t extra = columns.size() - chords.size();
  for (int d : {12, 0})
    for (std::size_t i = 0; i < chords.size(); ++i) {
      if (columns[i].pitches.empty() || chords[i].pitches.empty()) continue;
      const int top = *std::max_element(columns[i].pitches.begin(), columns[i].pitches.end()) + d;
      std::vector<int> run;
      for (std::size_t k = i + 1; k <= i + extra; ++k) {
        const Pitches& p = columns[k].pitches;
        if (p.size() != 1 || std::abs(p[0] + d - top) > 2) break;
        run.push_back(p[0] + d);
      }
      if (run.size() != extra) continue;
      const int staff_top = *std::max_element(chords[i].pitches.begin(), chords[i].pitches.end());
      int chosen = top;
      for (int r : run)
        if (std::abs(r - staff_top) < std::abs(chosen - staff_top)) chosen = r;
      std::vector<TabColumn> trial;
      for (std::size_t k = 0; k < columns.size(); ++k)
        if (k <= i || k > i + extra) trial.push_back(columns[k]);
      for (std::uint8_t& p : trial[i].pitches)
        if (p + d == top) {
          p = clamp_midi(chosen - d);
          break;
        }
      if (!chords_match_near(chords, trial, d)) continue;
      columns = std::move(trial);
      shift = d;
      AcceptedRun accepted{chords[i].onset, chosen, {top}};
      accepted.pitches.insert(accepted.pitches.end(), run.begin(), run.end());
      return accepted;
    }
  return std::nullopt;
}

// The notes of a refused outline-head bar as the eye takes them.
void refuse_outline_bar(Measure& m, MeasureMusic previous) {
  m.left_out = previous.heads;
  m.left_out.insert(m.left_out.end(), previous.held_heads.begin(), previous.held_heads.end());
  m.by_eye.clear();
  for (std::size_t i = 0; i < previous.notes.size() && i < previous.heads.size(); ++i) {
    const NoteEvent& n = previous.notes[i];
    if (m.expected && !onset_before(n.onset, *m.expected)) continue;
    Frac until = frac_ops::add(n.onset, n.dur);
    if (m.expected && onset_before(*m.expected, until)) until = *m.expected;
    m.by_eye.push_back({n.midi, previous.heads[i], n.onset, until});
  }
  m.music = tl::unexpected(Culprit::TabDisagrees);
}

// The bar's events split at the accepted run: the note becomes the run.
bool split_at_run(MeasureMusic& music, const AcceptedRun& run) {
  auto it = std::find_if(music.notes.begin(), music.notes.end(),
                         [&](const NoteEvent& e) { return same_onset(e.onset, run.onset) && e.midi == run.chosen; });
  if (it == music.notes.end()) return false;
  const std::size_t at = static_cast<std::size_t>(it - music.notes.begin());
  const auto parts = static_cast<std::uint32_t>(run.pitches.size());
  const NoteEvent split = *it;
  const Frac part = frac_ops::div(split.dur, parts);
  music.notes[at].dur = part;
  music.notes[at].midi = clamp_midi(run.pitches[0]);
  for (std::uint32_t j = 1; j < parts; ++j) {
    const bool heads_parallel = music.heads.size() == music.notes.size() && at < music.heads.size();
    music.notes.push_back(
        {clamp_midi(run.pitches[j]), frac_ops::add(split.onset, frac_ops::mul(Frac{j, 1}, part)), part, split.voice});
    if (heads_parallel) music.heads.push_back(music.heads[at]);
  }
  return true;
}

// The notes in onset, pitch and voice order, with their heads and steps.
void order_notes(MeasureMusic& music) {
  std::vector<std::size_t> order(music.notes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  base::sort_stable(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    const NoteEvent &x = music.notes[a], &y = music.notes[b];
    if (onset_before(x.onset, y.onset)) return true;
    if (onset_before(y.onset, x.onset)) return false;
    if (x.midi != y.midi) return x.midi < y.midi;
    return x.voice < y.voice;
  });
  auto rearranged = [&](const auto& list) {
    std::remove_cvref_t<decltype(list)> out;
    for (std::size_t i : order) out.push_back(list[i]);
    return out;
  };
  const bool heads_parallel = music.heads.size() == music.notes.size();
  const bool steps_cover = std::all_of(order.begin(), order.end(),
                                       [&](std::size_t i) { return i < music.written.steps.size(); });
  music.notes = rearranged(music.notes);
  if (heads_parallel) music.heads = rearranged(music.heads);
  else music.heads.clear();
  if (steps_cover) music.written.steps = rearranged(music.written.steps);
  else music.written.steps.clear();
}

// An outline-head bar that matches its tablature nearly takes the
// tablature's pitches.
void adopt_tab_pitches(MeasureMusic& music, const std::vector<TabColumn>& columns, bool all_voices, int shift,
                       bool octave_up, const std::optional<AcceptedRun>& run) {
  const std::vector<StaffChord> chords = staff_chords(music, all_voices);
  for (std::size_t i = 0; i < chords.size() && i < columns.size(); ++i) {
    const Set from = set_of(chords[i].pitches), to = set_of(columns[i].pitches, shift);
    for (std::vector<NoteEvent>* list : {&music.notes, &music.held, &music.tied})
      for (NoteEvent& e : *list) {
        if (!same_onset(e.onset, chords[i].onset)) continue;
        const auto k = std::find(from.begin(), from.end(), e.midi);
        if (k == from.end() || static_cast<std::size_t>(k - from.begin()) >= to.size()) continue;
        const int v = to[static_cast<std::size_t>(k - from.begin())];
        e.midi = clamp_midi(octave_up ? v - shift : v);
      }
  }
  const bool split = run && split_at_run(music, *run);
  order_notes(music);
  music.written.complete = music.written.complete && !split && steps_agree(music.notes, music.written.steps) &&
                           steps_agree(music.held, music.written.held_steps) &&
                           steps_agree(music.tied, music.written.tied_steps);
}

void check_bar(Measure& m, const TabStaffRead& tab, const BarCheckPage& page) {
  if (!m.music) return;
  MeasureMusic& music = *m.music;
  const StaffLines& staff = page.staves[m.staff];
  std::vector<TabNote> notes;
  for (const TabNote& n : tab.notes)
    if (m.x0 * page.sx <= n.x && n.x < m.x1 * page.sx) notes.push_back(n);
  base::sort_stable(notes.begin(), notes.end(),
                    [](const TabNote& a, const TabNote& b) { return base::total_less(a.x, b.x); });
  const std::vector<StaffChord> chords = staff_chords(music, false), all_chords = staff_chords(music, true);
  auto counts_match = [&](std::size_t n) { return n == chords.size() || n == all_chords.size(); };
  std::vector<TabColumn> columns = tab_columns(notes, 0.5f * staff.space);
  if (!counts_match(columns.size()))
    if (std::vector<TabColumn> wide = tab_columns(notes, 2.0f * staff.space); counts_match(wide.size()))
      columns = std::move(wide);
  const bool other_voices = !music.held.empty() || !music.tied.empty();
  const bool outline_heads = m.staff < page.drawn_as_paths.size() && page.drawn_as_paths[m.staff];

  if (!outline_heads) {
    auto agrees = [&](int d) {
      return chords_match_exact(chords, columns, d) || (other_voices && chords_match_exact(all_chords, columns, d));
    };
    if (agrees(0) || agrees(12)) return;
    report_disagreement("tab disagrees, staff ", "staff ", m, chords, columns);
    MeasureMusic previous = std::move(music);
    m.music = tl::unexpected(Culprit::TabDisagrees);
    m.partial = split_bar_at_onset(std::move(previous), m.expected);
    return;
  }

  std::optional<std::pair<bool, int>> taken;
  for (auto [all, d] : {std::pair{false, 12}, std::pair{false, 0}, std::pair{true, 12}, std::pair{true, 0}}) {
    if (all && !other_voices) break;
    if (chords_match_near(all ? all_chords : chords, columns, d)) {
      taken = {all, d};
      break;
    }
  }
  std::optional<AcceptedRun> run;
  if (!taken) {
    int d = 0;
    run = search_run(chords, columns, d);
    if (run) taken = {false, d};
  }
  if (!taken) {
    report_disagreement("paths tab disagrees, staff ", "heads ", m, chords, columns);
    refuse_outline_bar(m, std::move(music));
    return;
  }
  adopt_tab_pitches(music, columns, taken->first, taken->second, page.engraver.outline_heads_written_octave_up(), run);
}

void lower_octave(std::vector<NoteEvent>& events) {
  for (NoteEvent& e : events) e.midi = clamp_midi(e.midi - 12);
}
void lower_octave(MeasureMusic& music) {
  for (std::vector<NoteEvent>* list : {&music.notes, &music.held, &music.tied, &music.tied_out}) lower_octave(*list);
}

}  // namespace

std::vector<StaffChord> staff_chords(const MeasureMusic& music, bool all_voices) {
  std::vector<StaffChord> chords;
  auto add = [&](const std::vector<NoteEvent>& events) {
    for (const NoteEvent& e : events) {
      auto c = std::find_if(chords.begin(), chords.end(),
                            [&](const StaffChord& k) { return same_onset(k.onset, e.onset); });
      if (c == chords.end()) chords.push_back({e.onset, {e.midi}});
      else c->pitches.push_back(e.midi);
    }
  };
  add(music.notes);
  if (all_voices) {
    add(music.held);
    add(music.tied);
  }
  base::sort_stable(chords.begin(), chords.end(),
                    [](const StaffChord& a, const StaffChord& b) { return onset_before(a.onset, b.onset); });
  return chords;
}

std::vector<TabColumn> tab_columns(const std::vector<TabNote>& notes, float tolerance) {
  std::vector<TabColumn> columns;
  for (const TabNote& n : notes) {
    if (!columns.empty() && tolerance > n.x - columns.back().x) columns.back().pitches.push_back(n.midi);
    else columns.push_back({n.x, {n.midi}});
  }
  return columns;
}

bool chords_match_exact(const std::vector<StaffChord>& chords, const std::vector<TabColumn>& columns, int shift) {
  return chords_match(chords, columns, shift, [](const Set& a, const Set& b) { return a == b; });
}

bool chords_match_near(const std::vector<StaffChord>& chords, const std::vector<TabColumn>& columns, int shift) {
  return chords_match(chords, columns, shift, [](const Set& a, const Set& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
      if (std::abs(a[k] - b[k]) > 1) return false;
    return true;
  });
}

void check_bars_against_tab(std::vector<Measure>& measures, const std::vector<TabStaffRead>& tabs,
                            const BarCheckPage& page) {
  const bool octave_up = page.engraver.outline_heads_written_octave_up();
  for (Measure& m : measures) {
    if (m.staff >= page.staves.size()) continue;
    const auto tab = std::find_if(tabs.begin(), tabs.end(), [&](const TabStaffRead& t) { return t.staff == m.staff; });
    if (tab != tabs.end()) {
      check_bar(m, *tab, page);
      continue;
    }
    const bool outline_heads = m.staff < page.drawn_as_paths.size() && page.drawn_as_paths[m.staff];
    const bool clef = m.staff < page.clef_seen.size() && page.clef_seen[m.staff];
    if (!outline_heads) continue;
    if (!clef) {
      if (m.music && !m.music->notes.empty()) m.music = tl::unexpected(Culprit::NoClef);
    } else if (octave_up) {
      if (m.music) lower_octave(*m.music);
      if (m.partial) lower_octave(*m.partial);
      for (EyeNote& e : m.by_eye) e.midi = clamp_midi(e.midi - 12);
      for (LeftOutNote& e : m.left_out_notes) e.midi = clamp_midi(e.midi - 12);
    }
  }
}

}  // namespace tolvarine::score_reader::tablature
