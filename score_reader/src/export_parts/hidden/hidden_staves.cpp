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

std::vector<std::string> staff_name_words(std::string_view name) {
  std::string text = base::to_lower(name);
  for (char& ch : text)
    if (ch == ',' || ch == '.' || ch == '(' || ch == ')') ch = ' ';
  return split_blanks(text);
}

bool key_word(std::string_view w) {
  if (w.empty()) return false;
  const char letter = w.front();
  if (!((letter >= 'A' && letter <= 'G') || (letter >= 'a' && letter <= 'g'))) return false;
  constexpr std::array<std::string_view, 9> rests{"", "b", "#", "\u266D", "\u266F", "flat", "-flat", "sharp", "-sharp"};
  return std::find(rests.begin(), rests.end(), w.substr(1)) != rests.end();
}

// The lines of a page, staves sorted by top, with their bar totals.
struct PageLine {
  std::size_t page = 0;
  std::vector<std::size_t> staves;
  std::size_t bars = 0;
  bool even = true;  // every staff holds as many bars
};

std::vector<PageLine> lines_of(std::span<const PageNotation> pages) {
  std::vector<PageLine> out;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (const std::vector<std::size_t>& line : page_lines_top_down(pages[p])) {
      PageLine l{p, line, 0, true};
      const auto bars = line_staff_bars(pages[p], p, line);
      for (const auto& b : bars) {
        l.bars += b.size();
        l.even = l.even && b.size() == bars.front().size();
      }
      out.push_back(std::move(l));
    }
  }
  return out;
}

// The line's staff groups as slot ranges, every staff outside a group a group of its own.
std::vector<SlotGroup> groups_of_line(const PageNotation& page, std::span<const std::size_t> line) {
  std::vector<SlotGroup> grouped = line_groups_as_slots(page.groups, line);
  std::sort(grouped.begin(), grouped.end());
  std::vector<SlotGroup> out;
  std::size_t at = 0;
  for (const SlotGroup& g : grouped) {
    if (g.first < at) continue;  // overlapping groups: the first one stands
    for (; at < g.first; ++at) out.emplace_back(at, at + 1);
    out.push_back(g);
    at = g.second;
  }
  for (; at < line.size(); ++at) out.emplace_back(at, at + 1);
  return out;
}

}  // namespace

bool part_names_equal(std::string_view a, std::string_view b) {
  if (a.empty()) return false;
  return staff_name_words(a) == staff_name_words(b);
}

std::string strip_key_phrase(std::string_view name) {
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
  const std::string own = strip_key_phrase(name);
  return std::any_of(slot_names[slot].begin(), slot_names[slot].end(),
                     [&](const std::string& n) { return part_names_equal(own, strip_key_phrase(n)); });
}

bool SlotFit::name_matches_part(std::string_view name, std::size_t slot) const {
  const std::string own = strip_key_phrase(name);
  return std::any_of(slot_names[slot].begin(), slot_names[slot].end(), [&](const std::string& n) {
    const std::string other = strip_key_phrase(n);
    return part_names_equal(own, other) || staff_names_match(own, other) || staff_names_match(other, own);
  });
}

bool SlotFit::staff_fits_slot(std::size_t position, std::size_t slot) const {
  const PageNotation& own_page = pages[page];
  const std::size_t staff = line[position];
  const std::optional<std::string>& name = own_page.staves[staff].name;
  const std::size_t slots = slot_names.size();
  if (name && !slot_names[slot].empty()) {
    for (std::size_t j = 0; j < slots; ++j)
      if (name_equals_part(*name, j)) return name_equals_part(*name, slot);
    return name_matches_part(*name, slot);
  }
  if (name) {
    for (std::size_t j = 0; j < slots; ++j)
      if (name_matches_part(*name, j)) return false;
  }
  const auto [ref_page, ref_staff] = reference[slot];
  return clef_class(own_page, staff) == clef_class(pages[ref_page], ref_staff);
}

bool SlotFit::group_fits_strict(SlotGroup g, SlotGroup h) const {
  if (g.second - g.first != h.second - h.first) return false;
  for (std::size_t j = 0; j < g.second - g.first; ++j)
    if (!staff_fits_slot(g.first + j, h.first + j)) return false;
  return true;
}

bool SlotFit::group_fits_lenient(SlotGroup g, SlotGroup h) const {
  if (group_fits_strict(g, h)) return true;
  if (g.second - g.first < 2 || g.second - g.first != h.second - h.first) return false;
  for (std::size_t j = 0; j < g.second - g.first; ++j) {
    const bool named = pages[page].staves[line[g.first + j]].name && !slot_names[h.first + j].empty();
    if (named && !staff_fits_slot(g.first + j, h.first + j)) return false;
  }
  return true;
}

std::vector<std::vector<std::uint8_t>> count_line_embeddings(std::size_t m, std::size_t n, const GroupTest& fits) {
  std::vector<std::vector<std::uint8_t>> table(m + 1, std::vector<std::uint8_t>(n + 1, 0));
  std::fill(table[m].begin(), table[m].end(), 1);
  for (std::size_t r = m; r-- > 0;) {
    for (std::size_t c = n; c-- > 0;) {
      unsigned sum = table[r][c + 1];
      if (fits(r, c)) sum += table[r + 1][c + 1];
      table[r][c] = static_cast<std::uint8_t>(std::min(sum, 2u));
    }
  }
  return table;
}

HiddenLayout map_lines_to_layout(std::span<const PageNotation> pages, std::size_t staff_count) {
  const std::vector<PageLine> lines = lines_of(pages);
  HiddenLayout layout{SlotFit{pages, std::vector<std::vector<std::string>>(staff_count), {}, 0, {}}, {}, {}};
  SlotFit& fit = layout.slots;
  std::optional<std::vector<SlotGroup>> layout_groups;
  for (const PageLine& l : lines) {
    if (l.staves.size() != staff_count || l.bars == 0) continue;
    if (!layout_groups) {
      layout_groups = groups_of_line(pages[l.page], l.staves);
      for (std::size_t staff : l.staves) fit.reference.emplace_back(l.page, staff);
    }
    for (std::size_t k = 0; k < staff_count; ++k)
      if (const auto& name = pages[l.page].staves[l.staves[k]].name) fit.slot_names[k].push_back(*name);
  }
  std::vector<LineOnLayout>& out = layout.lines;
  if (!layout_groups) return layout;
  layout.groups = *layout_groups;
  for (const PageLine& l : lines) {
    if (l.staves.empty() || l.staves.size() >= staff_count || l.bars == 0) continue;
    fit.page = l.page;
    fit.line = l.staves;
    const std::vector<SlotGroup> own = groups_of_line(pages[l.page], l.staves);
    const auto strict = [&](std::size_t r, std::size_t c) {
      return fit.group_fits_strict(own[r], (*layout_groups)[c]);
    };
    const auto lenient = [&](std::size_t r, std::size_t c) {
      return fit.group_fits_lenient(own[r], (*layout_groups)[c]);
    };
    GroupTest test = strict;
    auto table = count_line_embeddings(own.size(), layout_groups->size(), test);
    if (table[0][0] == 0) {
      test = lenient;
      table = count_line_embeddings(own.size(), layout_groups->size(), test);
    }
    if (table[0][0] != 1) continue;
    // The one way: at every step either the slot group is passed over or taken.
    LineOnLayout on{l.page, l.staves, std::vector<std::size_t>(l.staves.size()), l.bars};
    for (std::size_t r = 0, c = 0; r < own.size(); ++c) {
      if (table[r][c + 1] == 1) continue;
      for (std::size_t j = 0; j < own[r].second - own[r].first; ++j)
        on.slots[own[r].first + j] = (*layout_groups)[c].first + j;
      ++r;
    }
    out.push_back(std::move(on));
  }
  return layout;
}

std::vector<LineOnLayout> line_groups_to_layout(std::span<const PageNotation> pages, std::size_t staff_count) {
  return map_lines_to_layout(pages, staff_count).lines;
}

std::size_t hidden_gain(std::span<const PageNotation> pages, std::size_t staff_count) {
  std::size_t gain = 0;
  for (const LineOnLayout& l : line_groups_to_layout(pages, staff_count)) gain += l.bars;
  return gain;
}

bool layout_consistent(std::span<const PageNotation> pages, std::size_t chosen, std::size_t candidate) {
  if (candidate <= chosen) return false;
  const std::vector<PageLine> lines = lines_of(pages);
  return std::all_of(lines.begin(), lines.end(),
                     [&](const PageLine& l) { return l.staves.size() != candidate || l.even; });
}

std::optional<std::size_t> choose_staff_count(std::span<const PageNotation> pages) {
  const auto census = staff_count_census(pages);
  const std::optional<std::size_t> most = count_with_most_bars(census);
  if (!most) return std::nullopt;
  const std::size_t base_score = census.at(*most) + hidden_gain(pages, *most);
  std::optional<std::size_t> best;
  std::size_t best_score = 0;
  for (const auto& [count, total] : census) {
    if (count <= *most || !layout_consistent(pages, *most, count)) continue;
    const std::size_t score = total + hidden_gain(pages, count);
    if (score > base_score && (!best || score > best_score)) best = count, best_score = score;
  }
  return best ? best : most;
}

}  // namespace tolvarine::score_reader

namespace tolvarine::score_reader {
namespace {

// Bar lines of the first staff of a line: the left edge of every bar and the
// right edge of the last.
std::vector<float> barline_positions(std::span<const PageNotation> pages, const LineOnLayout& line) {
  std::vector<float> out;
  const auto bars = line_staff_bars(pages[line.page], line.page, line.staves);
  if (bars.empty() || bars.front().empty()) return out;
  for (const RowBar& bar : bars.front()) out.push_back(bar.measure->x0);
  out.push_back(bars.front().back().measure->x1);
  return out;
}

// Two short lines of one page that are one line whose staves were read as two.
bool same_barlines(std::span<const PageNotation> pages, const LineOnLayout& a, const LineOnLayout& b,
                   std::size_t staff_count) {
  if (a.page != b.page || a.staves.size() + b.staves.size() > staff_count) return false;
  const std::vector<float> pa = barline_positions(pages, a), pb = barline_positions(pages, b);
  if (pa.size() < 2 || pa.size() != pb.size()) return false;
  for (std::size_t i = 0; i < pa.size(); ++i)
    if (!(std::fabs(pa[i] - pb[i]) < 0.005f)) return false;
  return true;
}

Measure virtual_bar(const Measure& template_bar, std::size_t staff, std::optional<ClefOnLine> clef,
                    const PageNotation& page, std::span<const std::size_t> line) {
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
  for (std::size_t s : line) {
    for (const Measure& m : page.measures) {
      if (m.staff != s || !m.music) continue;
      if (!(std::min(m.x1, template_bar.x1) - std::max(m.x0, template_bar.x0) > half)) continue;
      MeasureMusic music;
      music.length = m.music->length;
      music.written = m.music->written;
      music.written.steps.clear();
      music.written.held_steps.clear();
      music.written.tied_steps.clear();
      music.written.clef = clef;
      bar.music = std::move(music);
      return bar;
    }
  }
  return bar;
}

}  // namespace

std::optional<ClefOnLine> staff_clef(const PageNotation& page, std::size_t page_index, std::size_t staff) {
  const std::vector<RowBar> bars = staff_bars(page, page_index, staff);
  for (const RowBar& bar : bars)
    if (bar.measure->music && bar.measure->music->written.clef) return bar.measure->music->written.clef;
  for (const RowBar& bar : bars)
    if (bar.measure->clef) return ClefOnLine{*bar.measure->clef, 0};
  return std::nullopt;
}

std::optional<std::vector<PageNotation>> fill_hidden_staves(std::span<const PageNotation> pages) {
  const std::optional<std::size_t> count = choose_staff_count(pages);
  if (!count) return std::nullopt;
  HiddenLayout layout = map_lines_to_layout(pages, *count);
  if (layout.lines.empty()) return std::nullopt;
  // Short lines next to each other with the same bar lines are one line.
  std::vector<LineOnLayout> short_lines;
  for (const PageLine& l : lines_of(pages))
    if (!l.staves.empty() && l.staves.size() < *count && l.bars > 0)
      short_lines.push_back({l.page, l.staves, {}, l.bars});
  std::erase_if(layout.lines, [&](const LineOnLayout& line) {
    for (std::size_t i = 0; i < short_lines.size(); ++i) {
      if (short_lines[i].page != line.page || short_lines[i].staves != line.staves) continue;
      return (i > 0 && same_barlines(pages, short_lines[i - 1], line, *count)) ||
             (i + 1 < short_lines.size() && same_barlines(pages, line, short_lines[i + 1], *count));
    }
    return false;
  });
  if (layout.lines.empty()) return std::nullopt;
  std::vector<PageNotation> out(pages.begin(), pages.end());
  for (const LineOnLayout& line : layout.lines) {
    PageNotation& page = out[line.page];
    const PageNotation& original = pages[line.page];
    const auto bars = line_staff_bars(original, line.page, line.staves);
    std::vector<Measure> templates;
    for (const RowBar& bar : bars.front()) templates.push_back(*bar.measure);
    std::vector<std::optional<std::size_t>> filled(*count);
    for (std::size_t i = 0; i < line.staves.size(); ++i) filled[line.slots[i]] = line.staves[i];
    const Staff& first = original.staves[line.staves.front()];
    std::vector<std::optional<std::size_t>> added(*count);
    for (std::size_t k = 0; k < *count; ++k) {
      if (filled[k]) continue;
      std::optional<std::size_t> a, b;
      for (std::size_t j = k; j-- > 0;)
        if (filled[j]) {
          a = j;
          break;
        }
      for (std::size_t j = k + 1; j < *count; ++j)
        if (filled[j]) {
          b = j;
          break;
        }
      float top = 0;
      const auto gap = [](std::size_t x, std::size_t y) { return static_cast<float>(y - x); };
      if (a && b) {
        const float bottom_a = original.staves[*filled[*a]].bottom, top_b = original.staves[*filled[*b]].top;
        top = bottom_a + (top_b - bottom_a) * gap(*a, k) / gap(*a, *b);
      } else if (b) {
        top = original.staves[*filled[*b]].top - 0.002f * gap(k, *b);
      } else {
        top = original.staves[*filled[*a]].bottom + 0.001f * gap(*a, k);
      }
      const std::size_t index = page.staves.size();
      page.staves.push_back(Staff{top, top + 0.0005f, first.x0, first.x1, first.system, std::nullopt});
      added[k] = index;
      const auto [ref_page, ref_staff] = layout.slots.reference[k];
      const std::optional<ClefOnLine> clef = staff_clef(pages[ref_page], ref_page, ref_staff);
      for (const Measure& t : templates) page.measures.push_back(virtual_bar(t, index, clef, original, line.staves));
    }
    // A hidden group keeps its bracket.
    for (const SlotGroup& g : layout.groups) {
      if (g.second - g.first < 2) continue;
      bool whole = true;
      for (std::size_t k = g.first; k < g.second && whole; ++k)
        whole = added[k] && *added[k] == *added[g.first] + (k - g.first);
      if (whole) page.groups.push_back(Range{*added[g.first], *added[g.second - 1] + 1});
    }
  }
  return out;
}

}  // namespace tolvarine::score_reader
