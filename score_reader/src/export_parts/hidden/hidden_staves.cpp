/*
 * Finds systems printed with fewer staves than the score has parts and adds thin placeholder
 * staves where the hidden ones belong. A staff count is chosen first, which splits the systems
 * into full and short ones. Each short system is then matched, group by group and in order, onto a
 * nearby full system by staff names and clefs, and it is used only when exactly one way exists.
 * fill_hidden_staves writes the result into a copy of the pages, giving the new staves empty bars
 * that follow the barlines of the short system.
 */
#include "export_parts/hidden/hidden_staves.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "export_parts/builder/rows.hpp"
#include "scene/staff_groups.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/export_parts/staff_census.hpp"

namespace tolvarine::score_reader {
namespace {

// The last word is the one being built, and a blank opens a new one only if it is not empty. Runs
// of blanks therefore give no empty words, and a name of blanks alone gives an empty list.
std::vector<std::string> split_blanks(std::string_view name) {
  std::vector<std::string> words(1);
  for (std::size_t pos = 0; pos < name.size();) {
    const std::size_t start = pos;
    if (base::is_white_space(base::next_scalar(name, pos))) {
      if (!words.back().empty()) words.emplace_back();
    } else {
      words.back().append(name, start, pos - start);
    }
  }
  if (words.back().empty()) words.pop_back();
  return words;
}

// Case and these punctuation marks do not count in a comparison: "Vln. (1)" and "vln 1" both give
// the words vln and 1.
std::vector<std::string> staff_name_words(std::string_view name) {
  std::string text = base::to_lower(name);
  for (char& ch : text)
    if (ch == ',' || ch == '.' || ch == '(' || ch == ')') ch = ' ';
  return split_blanks(text);
}

// Accepts a note letter from A to G in either case, followed by nothing or by one of the listed
// accidentals, as in "F", "Bb" or "E-flat".
bool key_word(std::string_view w) {
  if (w.empty()) return false;
  const char letter = w.front();
  if (!((letter >= 'A' && letter <= 'G') || (letter >= 'a' && letter <= 'g'))) return false;
  constexpr std::array<std::string_view, 9> rests{"", "b", "#", "\u266D", "\u266F", "flat", "-flat", "sharp", "-sharp"};
  return std::find(rests.begin(), rests.end(), w.substr(1)) != rests.end();
}

}  // namespace

bool part_names_equal(std::string_view a, std::string_view b) {
  // An empty name equals nothing, not even another empty name.
  if (a.empty()) return false;
  return staff_name_words(a) == staff_name_words(b);
}

// "Horn in F 1" becomes "Horn 1", and "Clarinet in Bb" equals plain "Clarinet" afterwards. Only
// the first "in" is looked at, and a name without a key after it is returned exactly as it came,
// blanks included.
std::string strip_key_words(std::string_view name) {
  const std::vector<std::string> words = split_blanks(name);
  const auto in = std::find_if(words.begin(), words.end(),
                               [](const std::string& w) { return base::to_lower(w) == "in"; });
  if (in == words.end() || in + 1 == words.end() || !key_word(*(in + 1))) return std::string(name);
  std::string out;
  for (auto w = words.begin(); w != words.end(); ++w) {
    if (w == in || w == in + 1) continue;
    if (!out.empty()) out += ' ';
    out += *w;
  }
  return out;
}

// Prefers the first clef actually read in the staff's music, in the order of page.measures, and
// falls back to the clef of the staff's first measure. A staff without measures gives none.
std::optional<Clef> clef_class(const PageNotation& page, std::size_t staff) {
  const Measure* first = nullptr;
  for (const Measure& m : page.measures) {
    if (m.staff != staff) continue;
    if (!first) first = &m;
    if (m.music && m.music->written.clef) return m.music->written.clef->clef;
  }
  return first ? first->clef : std::nullopt;
}

bool SlotFit::name_equals_part(std::string_view name, std::size_t slot) const {
  const std::string own = strip_key_words(name);
  return std::any_of(slot_names[slot].begin(), slot_names[slot].end(),
                     [&](const std::string& n) { return part_names_equal(own, strip_key_words(n)); });
}

// staff_names_match is asked in both directions, so it does not matter which of the two names is
// the fuller one.
bool SlotFit::name_matches_part(std::string_view name, std::size_t slot) const {
  const std::string own = strip_key_words(name);
  return std::any_of(slot_names[slot].begin(), slot_names[slot].end(), [&](const std::string& n) {
    const std::string other = strip_key_words(n);
    return part_names_equal(own, other) || staff_names_match(own, other) || staff_names_match(other, own);
  });
}

bool SlotFit::staff_fits_slot(std::size_t position, std::size_t slot) const {
  const PageNotation& own_page = pages[page];
  const std::size_t staff = line[position];
  const std::optional<std::string>& name = own_page.staves[staff].name;
  const std::size_t slots = slot_names.size();
  if (name && !slot_names[slot].empty()) {
    // An exact name settles the question: if the staff's name equals that of any slot, only slots
    // with that name fit. The looser match is used only when no slot has the exact name.
    for (std::size_t j = 0; j < slots; ++j)
      if (name_equals_part(*name, j)) return name_equals_part(*name, slot);
    return name_matches_part(*name, slot);
  }
  // The slot has no name here, so a staff whose name matches some other slot is kept out of it. A
  // name that matches no slot is ignored and the clefs decide.
  if (name) {
    for (std::size_t j = 0; j < slots; ++j)
      if (name_matches_part(*name, j)) return false;
  }
  const auto [ref_page, ref_staff] = reference[slot];
  // Compares the clefs of the staff and of the reference system's staff in this slot; two staves
  // without a known clef count as equal.
  return clef_class(own_page, staff) == clef_class(pages[ref_page], ref_staff);
}

bool SlotFit::group_fits_strict(SlotGroup g, SlotGroup h) const {
  if (g.second - g.first != h.second - h.first) return false;
  for (std::size_t j = 0; j < g.second - g.first; ++j)
    if (!staff_fits_slot(g.first + j, h.first + j)) return false;
  return true;
}

// Loosens the test for groups of two or more staves only: a position where the staff or the slot
// has no name is accepted whatever its clef. Names present on both sides must still fit.
bool SlotFit::group_fits_lenient(SlotGroup g, SlotGroup h) const {
  if (group_fits_strict(g, h)) return true;
  if (g.second - g.first < 2 || g.second - g.first != h.second - h.first) return false;
  for (std::size_t j = 0; j < g.second - g.first; ++j) {
    const bool named = pages[page].staves[line[g.first + j]].name && !slot_names[h.first + j].empty();
    if (named && !staff_fits_slot(g.first + j, h.first + j)) return false;
  }
  return true;
}

// table[r][c] counts the ways to place groups r and later, in order, on reference groups c and
// later. It is built from the end: either c is passed over, or r fits c and both move on. With one
// group that fits the first and third of three, the row reads 2, 1, 1, 0.
std::vector<std::vector<std::uint8_t>> count_line_embeddings(std::size_t m, std::size_t n, const GroupTest& fits) {
  std::vector<std::vector<std::uint8_t>> table(m + 1, std::vector<std::uint8_t>(n + 1, 0));
  std::fill(table[m].begin(), table[m].end(), 1);
  for (std::size_t r = m; r-- > 0;) {
    for (std::size_t c = n; c-- > 0;) {
      unsigned sum = table[r][c + 1];
      if (fits(r, c)) sum += table[r + 1][c + 1];
      // Capped at 2, which keeps the sum within a byte and still tells one way from several.
      table[r][c] = static_cast<std::uint8_t>(std::min(sum, 2u));
    }
  }
  return table;
}

// The order of this list, page by page and downwards on each page, is what the system indices and
// the "before" and "after" tests in the matching rest on.
std::vector<PageSystem> systems_of_pages(std::span<const PageNotation> pages) {
  std::vector<PageSystem> out;
  for (std::size_t p = 0; p < pages.size(); ++p)
    for (std::vector<std::size_t>& staves : page_lines_top_down(pages[p])) out.push_back({std::move(staves), p});
  return out;
}

namespace {

bool holds_bars(const PageNotation& page, std::size_t page_index, const PageSystem& system) {
  return std::any_of(system.staves.begin(), system.staves.end(),
                     [&](std::size_t s) { return !staff_bars(page, page_index, s).empty(); });
}

// The staff count must be exact and at least one staff must hold a bar, so systems without bars
// never serve as a reference.
bool is_full(std::span<const PageNotation> pages, const PageSystem& system, std::size_t part_count) {
  return system.staves.size() == part_count && holds_bars(pages[system.page], system.page, system);
}

bool is_short(std::span<const PageNotation> pages, const PageSystem& system, std::size_t part_count) {
  return !system.staves.empty() && system.staves.size() < part_count &&
         holds_bars(pages[system.page], system.page, system);
}

std::vector<std::vector<RowBar>> bars_of(std::span<const PageNotation> pages, const PageSystem& system) {
  return line_staff_bars(pages[system.page], system.page, system.staves);
}

// The short system matched onto its reference system, when one way exists.
std::optional<HiddenStaffMatch> match_one(std::span<const PageNotation> pages, std::span<const PageSystem> systems,
                                          std::span<const std::size_t> full, std::size_t short_index,
                                          const std::vector<std::vector<std::string>>& slot_names) {
  const auto after = std::lower_bound(full.begin(), full.end(), short_index);
  // Takes the nearest full system before the short one, or the first one after it if none comes
  // before. With full systems 0 and 4, short system 2 uses 0. `full` must be ascending and not
  // empty.
  const std::size_t reference = after != full.begin() ? *(after - 1) : *after;
  const PageSystem& own = systems[short_index];
  const PageSystem& ref = systems[reference];
  const auto bars = bars_of(pages, own);
  // All staves must hold the same number of bars, because fill_hidden_staves takes the bars of the
  // first staff as the pattern for every added one.
  if (!std::all_of(bars.begin(), bars.end(), [&](const auto& b) { return b.size() == bars.front().size(); }))
    return std::nullopt;
  const std::vector<SlotGroup> own_units = staff_units(pages[own.page], own);
  const std::vector<SlotGroup> ref_units = staff_units(pages[ref.page], ref);
  SlotFit fit{pages, slot_names, {}, own.page, own.staves};
  for (std::size_t staff : ref.staves) fit.reference.emplace_back(ref.page, staff);
  GroupTest test = [&](std::size_t r, std::size_t c) { return fit.group_fits_strict(own_units[r], ref_units[c]); };
  auto table = count_line_embeddings(own_units.size(), ref_units.size(), test);
  // The looser test is tried only when the strict one finds no way at all. Several strict ways are
  // not retried, since loosening the test could not reduce them to one.
  if (table[0][0] == 0) {
    test = [&](std::size_t r, std::size_t c) { return fit.group_fits_lenient(own_units[r], ref_units[c]); };
    table = count_line_embeddings(own_units.size(), ref_units.size(), test);
  }
  if (table[0][0] != 1) return std::nullopt;
  HiddenStaffMatch match{std::vector<std::optional<std::size_t>>(ref.staves.size()), short_index, reference};
  // The one way: at every step the reference unit is either passed over or taken.
  for (std::size_t r = 0, c = 0; r < own_units.size(); ++c) {
    // If one way is still left without group c, that way passes over it; otherwise c must be
    // taken. With a row of 1, 1, 0, 0 the first group is passed over and the second taken. The
    // last column is 0 while groups remain, so c cannot run past the end.
    if (table[r][c + 1] == 1) continue;
    const std::size_t size = std::min(own_units[r].second - own_units[r].first,
                                      ref_units[c].second - ref_units[c].first);
    for (std::size_t i = 0; i < size; ++i) match.slots[ref_units[c].first + i] = own.staves[own_units[r].first + i];
    ++r;
  }
  return match;
}

}  // namespace

std::vector<std::size_t> full_systems(std::span<const PageNotation> pages, std::span<const PageSystem> systems,
                                      std::size_t part_count) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < systems.size(); ++i)
    if (is_full(pages, systems[i], part_count)) out.push_back(i);
  return out;
}

std::vector<std::size_t> short_systems(std::span<const PageNotation> pages, std::span<const PageSystem> systems,
                                       std::size_t part_count) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < systems.size(); ++i)
    if (is_short(pages, systems[i], part_count)) out.push_back(i);
  return out;
}

// Cuts the system into half-open ranges of positions that cover it without gaps: a bracketed group
// of two or more staves is one range, any other staff a range of its own. Staves 4, 5, 6 with a
// page group from 5 up to 7 give (0, 1) and (1, 3).
std::vector<SlotGroup> staff_units(const PageNotation& page, const PageSystem& system) {
  std::vector<SlotGroup> out;
  const std::vector<std::size_t>& at = system.staves;
  for (std::size_t k = 0; k < at.size();) {
    std::size_t size = 1;
    for (const Range& g : page.groups) {
      if (g.start != at[k] || g.end <= g.start || g.end - g.start <= 1) continue;
      const std::uint64_t n = g.end - g.start;
      // The group must end on the staff found at the matching position, so one that reaches beyond
      // this system is not used.
      if (k + n - 1 < at.size() && at[k + n - 1] == g.end - 1) {
        size = static_cast<std::size_t>(n);
        break;
      }
    }
    out.emplace_back(k, k + size);
    k += size;
  }
  return out;
}

std::vector<float> barline_positions(std::span<const PageNotation> pages, std::span<const PageSystem> systems,
                                     std::size_t system) {
  std::vector<float> out;
  const auto bars = bars_of(pages, systems[system]);
  if (bars.empty() || bars.front().empty()) return out;
  // The first staff stands for the system: the left edge of each bar, then the right edge of the
  // last, so n bars give n + 1 positions.
  for (const RowBar& bar : bars.front()) out.push_back(bar.measure->x0);
  out.push_back(bars.front().back().measure->x1);
  return out;
}

// True for two short systems of one page that could be parts of a single system: their barlines
// agree and together they have no more staves than the score has parts. With four parts, 2 and 2
// staves qualify, but 3 and 2 do not.
bool same_barlines(std::span<const PageNotation> pages, std::span<const PageSystem> systems, std::size_t a,
                   std::size_t b, std::size_t part_count) {
  const PageSystem &sa = systems[a], &sb = systems[b];
  if (sa.page != sb.page || !is_short(pages, sa, part_count) || !is_short(pages, sb, part_count)) return false;
  if (sa.staves.size() + sb.staves.size() > part_count) return false;
  const std::vector<float> pa = barline_positions(pages, systems, a), pb = barline_positions(pages, systems, b);
  if (pa.size() < 2 || pa.size() != pb.size()) return false;
  for (std::size_t i = 0; i < pa.size(); ++i)
    if (!(std::fabs(pa[i] - pb[i]) < 0.005f)) return false;
  return true;
}

std::vector<HiddenStaffMatch> match_hidden_staves(std::span<const PageNotation> pages,
                                                  std::span<const PageSystem> systems, std::size_t part_count) {
  std::vector<HiddenStaffMatch> out;
  const std::vector<std::size_t> full = full_systems(pages, systems, part_count);
  const std::vector<std::size_t> shorter = short_systems(pages, systems, part_count);
  if (full.empty() || shorter.empty()) return out;
  // Names are gathered per slot from all full systems, since a part may be named on one and left
  // unnamed on another. Clefs, in contrast, come from the one reference system.
  std::vector<std::vector<std::string>> slot_names(part_count);
  for (std::size_t f : full)
    for (std::size_t k = 0; k < part_count; ++k)
      if (const auto& name = pages[systems[f].page].staves[systems[f].staves[k]].name) slot_names[k].push_back(*name);
  for (std::size_t s : shorter)
    if (auto match = match_one(pages, systems, full, s, slot_names)) out.push_back(std::move(*match));
  // Two halves of one system read as two are left alone.
  std::erase_if(out, [&](const HiddenStaffMatch& m) {
    // The neighbours are looked up among all systems, not just the matched ones, so a match is
    // dropped even if its other half found no match.
    const std::size_t s = m.short_system;
    return (s > 0 && same_barlines(pages, systems, s - 1, s, part_count)) ||
           (s + 1 < systems.size() && same_barlines(pages, systems, s, s + 1, part_count));
  });
  return out;
}

// Counts the bars on the staves the matched short systems do show, not those to be added: two
// staves of eight bars each add 16.
std::size_t count_hidden_staff_bars(std::span<const PageNotation> pages, std::size_t part_count) {
  const std::vector<PageSystem> systems = systems_of_pages(pages);
  std::size_t count = 0;
  for (const HiddenStaffMatch& m : match_hidden_staves(pages, systems, part_count))
    for (const auto& bars : bars_of(pages, systems[m.short_system])) count += bars.size();
  return count;
}

// A larger count is plausible only if, in each system with that many staves, all staves hold the
// same number of bars. A count that no system has would pass, so callers offer counts taken from
// the pages.
bool full_system_candidate(std::size_t candidate, std::size_t current, std::span<const PageNotation> pages) {
  if (candidate <= current) return false;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const std::vector<std::size_t>& staves : page_lines(pages[p])) {
      if (staves.size() != candidate) continue;
      std::optional<std::size_t> bars;
      for (std::size_t staff : staves) {
        const std::size_t n = staff_bars(pages[p], p, staff).size();
        if (bars && *bars != n) return false;
        bars = n;
      }
    }
  }
  return true;
}

std::optional<std::pair<std::size_t, std::size_t>> best_full_system_count(
    const std::map<std::size_t, std::size_t>& bar_totals, std::size_t current, std::size_t current_score,
    std::span<const PageNotation> pages) {
  std::optional<std::pair<std::size_t, std::size_t>> best;  // (score, count)
  for (const auto& [count, total] : bar_totals) {
    if (!full_system_candidate(count, current, pages)) continue;
    const std::size_t score = total + count_hidden_staff_bars(pages, count);
    // The score must beat the current one outright. Counts come in ascending order, so on equal
    // scores the smaller count stays.
    if (score > current_score && (!best || score > best->first)) best = std::pair{score, count};
  }
  return best;
}

// Starts from the count with the most bars and moves to a larger one only if its own bars plus
// those of the short systems matched to it score higher. If 2 staves have 24 bars and 4 staves
// have 16, and all 24 match, then 40 beats 24 and 4 is chosen.
std::optional<std::size_t> choose_staff_count(std::span<const PageNotation> pages) {
  const auto census = staff_count_census(pages);
  const std::optional<std::size_t> most = count_with_most_bars(census);
  if (!most) return std::nullopt;
  const std::size_t score = census.at(*most) + count_hidden_staff_bars(pages, *most);
  const auto best = best_full_system_count(census, *most, score, pages);
  return best ? best->second : *most;
}

namespace {

Measure virtual_bar(const Measure& template_bar, std::size_t staff, std::optional<ClefOnLine> clef,
                    const PageNotation& page, std::span<const std::size_t> staves) {
  // The copy keeps the position and extent of the printed bar. Whatever was read from that bar is
  // cleared, and the music counts as Empty until a source is found below.
  Measure bar = template_bar;
  bar.staff = staff;
  bar.clef = clef ? std::optional<Clef>(clef->clef) : std::nullopt;
  bar.culprit_x.reset();
  bar.partial.reset();
  bar.left_out.clear();
  bar.by_eye.clear();
  bar.left_out_notes.clear();
  bar.items.clear();
  bar.readings.clear();
  bar.music = tl::unexpected(Culprit::Empty);
  if (!clef) return bar;
  const float half = 0.5f * (template_bar.x1 - template_bar.x0);
  for (std::size_t s : staves) {
    for (const Measure& m : page.measures) {
      if (m.staff != s || !m.music) continue;
      // The source is the first bar with music on the system's own staves that covers more than
      // half of the template's width. For a template from 0.2 to 0.4, a bar from 0.25 to 0.45
      // overlaps by 0.15 and is taken.
      if (!(std::min(m.x1, template_bar.x1) - std::max(m.x0, template_bar.x0) > half)) continue;
      // Only the length and the written context are taken over. No notes are copied, and the step
      // lists are emptied to agree with that.
      MeasureMusic music;
      music.length = m.music->length;
      music.written = m.music->written;
      music.written.steps.clear();
      music.written.held_steps.clear();
      music.written.tied_steps.clear();
      // Replaces the clef of the other staff. As attributes_of and clef_at_end turn to clef
      // changes only where no clef is written, changes copied from that staff have no effect
      // there.
      music.written.clef = clef;
      bar.music = std::move(music);
      return bar;
    }
  }
  return bar;
}

// The `top` of a staff for the unfilled position k between the filled
// positions around it.
float virtual_top(const PageNotation& page, const HiddenStaffMatch& match, std::size_t k) {
  std::optional<std::size_t> a, b;
  for (std::size_t j = k; j-- > 0;)
    if (match.slots[j]) {
      a = j;
      break;
    }
  for (std::size_t j = k + 1; j < match.slots.size(); ++j)
    if (match.slots[j]) {
      b = j;
      break;
    }
  const auto gap = [](std::size_t x, std::size_t y) { return static_cast<float>(y - x); };
  if (a && b) {
    // Spreads the new staves evenly between the two neighbours: with a bottom of 0.30 at slot 0
    // and a top of 0.60 at slot 3, slots 1 and 2 get 0.40 and 0.50.
    const float bottom_a = page.staves[*match.slots[*a]].bottom, top_b = page.staves[*match.slots[*b]].top;
    return bottom_a + (top_b - bottom_a) * gap(*a, k) / gap(*a, *b);
  }
  // With a neighbour on one side only, the staves are stacked just outside it in slot order. The
  // steps of 0.002 and 0.001 are larger than the height of 0.0005 given to an added staff, so
  // these do not overlap.
  if (b) return page.staves[*match.slots[*b]].top - 0.002f * gap(k, *b);
  // Reached only with a filled slot above. A match always has at least one filled slot, because a
  // short system has at least one staff.
  return page.staves[*match.slots[*a]].bottom + 0.001f * gap(*a, k);
}

}  // namespace

std::optional<ClefOnLine> staff_clef(const PageNotation& page, std::size_t page_index, std::size_t staff) {
  const std::vector<RowBar> bars = staff_bars(page, page_index, staff);
  for (const RowBar& bar : bars)
    if (bar.measure->music && bar.measure->music->written.clef) return bar.measure->music->written.clef;
  // A measure's own clef comes without a line, so 0 is put in its place.
  if (!bars.empty() && bars.front().measure->clef) return ClefOnLine{*bars.front().measure->clef, 0};
  return std::nullopt;
}

std::optional<std::vector<PageNotation>> fill_hidden_staves(std::span<const PageNotation> pages) {
  const std::optional<std::size_t> count = choose_staff_count(pages);
  if (!count) return std::nullopt;
  const std::vector<PageSystem> systems = systems_of_pages(pages);
  const std::vector<HiddenStaffMatch> matches = match_hidden_staves(pages, systems, *count);
  if (matches.empty()) return std::nullopt;
  // Matching and all lookups use the untouched input, while additions go to this copy. New staves
  // are appended, so existing staff indices and those held in `matches` stay valid when a page
  // gets several additions.
  std::vector<PageNotation> out(pages.begin(), pages.end());
  for (const HiddenStaffMatch& match : matches) {
    const PageSystem& own = systems[match.short_system];
    const PageSystem& ref = systems[match.reference_system];
    PageNotation& page = out[own.page];
    const PageNotation& original = pages[own.page];
    std::vector<Measure> templates;
    const std::vector<std::vector<RowBar>> own_bars = bars_of(pages, own);
    for (const RowBar& bar : own_bars.front()) templates.push_back(*bar.measure);
    const Staff& first = original.staves[own.staves.front()];
    std::vector<std::optional<std::size_t>> added(match.slots.size());
    for (std::size_t k = 0; k < match.slots.size(); ++k) {
      if (match.slots[k]) continue;
      const float top = virtual_top(original, match, k);
      const std::size_t index = page.staves.size();
      // The height is tiny but above zero, as fingering_staff_space gives nothing for a staff
      // without height. The horizontal extent and the system come from the first printed staff,
      // and the staff has no name.
      page.staves.push_back(Staff{top, top + 0.0005f, first.x0, first.x1, first.system, std::nullopt});
      added[k] = index;
      // The clef comes from the reference system, the only place where this part is seen; without
      // one the added bars stay Empty.
      const std::optional<ClefOnLine> clef = staff_clef(pages[ref.page], ref.page, ref.staves[k]);
      for (const Measure& t : templates) page.measures.push_back(virtual_bar(t, index, clef, original, own.staves));
    }
    // A hidden group keeps its bracket.
    for (const SlotGroup& g : staff_units(pages[ref.page], ref)) {
      if (g.second - g.first < 2) continue;
      bool whole = true;
      // A group is added only if all its slots were hidden and their new staves are consecutive.
      // On a page of five staves, hidden slots 2 and 3 become staves 5 and 6 and give the range
      // from 5 up to 7.
      for (std::size_t k = g.first; k < g.second && whole; ++k)
        whole = added[k] && *added[k] == *added[g.first] + (k - g.first);
      if (whole) page.groups.push_back(Range{*added[g.first], *added[g.second - 1] + 1});
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
