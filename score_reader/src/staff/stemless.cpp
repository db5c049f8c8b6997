#include "staff/stemless.hpp"

#include <algorithm>
#include <cmath>
#include <compare>

#include "staff/head_list.hpp"
#include "tolvarine/base/sorting.hpp"

namespace tolvarine::score_reader {

namespace {

bool stemless_kind(HeadKind k) {
  return k == HeadKind::Whole || k == HeadKind::Breve || k == HeadKind::Longa || k == HeadKind::Square ||
         k == HeadKind::HollowDiamond || k == HeadKind::Hollow;
}

Frac head_value(HeadKind k) {
  if (k == HeadKind::Breve) return {2, 1};
  if (k == HeadKind::Longa) return {4, 1};
  if (k == HeadKind::Square) return {1, 4};
  return {1, 1};
}

}  // namespace

void read_stemless_chords_and_rests(const StemlessInput& in, std::span<std::uint8_t> claimed,
                                    std::vector<ChordEvent>& events, std::vector<CulpritMark>& marks) {
  const auto& symbols = in.dots.symbols;
  const float s = in.dots.geometry.space;
  const auto claim = [&](std::size_t i) {
    if (i < claimed.size()) claimed[i] = 1;
  };
  std::vector<std::size_t> stemless;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const StaffSymbol& h = symbols[i];
    if (!is_notehead(h.symbol)) continue;
    const bool attached = i < in.stem_of.size() && in.stem_of[i].has_value();
    if (attached && i < claimed.size() && claimed[i]) continue;
    const bool head = h.symbol.kind == SymbolKind::Head;
    const PagePoint centre{h.centre_x(), h.y};
    if (head && stemless_kind(h.symbol.head)) {
      stemless.push_back(i);
    } else if (head && (h.symbol.head == HeadKind::Diamond || h.symbol.head == HeadKind::BlackDiamond)) {
      marks.push_back({centre.x, Culprit::Harmonic, centre});
    } else if (!attached) {
      marks.push_back({centre.x, Culprit::UnreadNote, centre});
    }
    claim(i);
  }
  base::sort_stable(stemless.begin(), stemless.end(),
                    [&](std::size_t a, std::size_t b) { return std::strong_order(symbols[a].x, symbols[b].x) < 0; });

  std::vector<std::vector<std::size_t>> groups;
  for (std::size_t h : stemless) {
    if (groups.empty()) {
      groups.push_back({h});
      continue;
    }
    auto& group = groups.back();
    const StaffSymbol& f = symbols[group.front()];
    const StaffSymbol& n = symbols[h];
    const float d = n.x - f.x;
    const bool same = n.symbol == f.symbol;
    // Heads in one column sound together, and so do heads side by side a
    // second apart with the lower one on the left, as a chord sets them.
    // The two voices' whole notes a step apart stand the other way round,
    // the upper voice's on the left, and those of one pitch side by side:
    // each is a note of its own.
    if (std::fabs(d) < 0.5f * s && same) {
      group.push_back(h);
    } else if (same && d < f.width + 0.2f * s) {
      const bool stacked = std::any_of(group.begin(), group.end(),
                                       [&](std::size_t j) { return std::fabs(n.y - symbols[j].y) < 0.6f * s; });
      const bool bar_between = std::any_of(in.dots.bar_xs.begin(), in.dots.bar_xs.end(),
                                           [&](float b) { return f.x < b && b < n.x; });
      const bool voices = n.y > f.y - 0.1f * s;
      if (stacked && !bar_between && !voices) group.push_back(h);
      else groups.push_back({h});
    } else {
      groups.push_back({h});
    }
  }
  for (const auto& group : groups) {
    float right = -std::numeric_limits<float>::max();
    std::vector<float> ys;
    for (std::size_t h : group) {
      right = std::fmax(right, symbols[h].right());
      ys.push_back(symbols[h].y);
    }
    ChordEvent e;
    e.heads = HeadList(group);
    e.x = symbols[group.front()].centre_x();
    e.up = Stem::None;
    e.dots = count_dots(in.dots, right, ys, group);
    const Frac value = head_value(symbols[group.front()].symbol.head);
    e.dur = dotted_value(value, e.dots);
    // Two voices' heads in one column, only one voice's dotted (a dotted
    // whole under a whole), far enough apart that each dot is its own head's
    // (a fourth, one on a line and one in a space, or more): two notes of
    // their own values.
    std::vector<std::size_t> dotted, plain;
    if (e.dots > 0 && group.size() > 1)
      for (std::size_t h : group) {
        const float y = symbols[h].y;
        const std::size_t one[] = {h};
        (count_dots(in.dots, right, std::span(&y, 1), one) > 0 ? dotted : plain).push_back(h);
      }
    // A head in a space has its dot at its own height: with none there, it
    // is undotted however near the dotted heads stand (crossed voices'
    // wholes a third apart, a dot after one).
    const auto in_space = [&](std::size_t h) { return !on_staff_line(in.dots.geometry, symbols[h].y, s); };
    // Two heads side by side a second apart, the lower on a line left of the
    // upper in a space, a dot after them at the upper one's height: a chord
    // dots its lower head in the space below it, the space above being the
    // upper head's, so with no dot there the lower note is undotted (two
    // voices' wholes side by side, one dotted).
    bool second_beside = false;
    if (group.size() == 2 && !dotted.empty()) {
      const bool first_left = symbols[group[0]].x <= symbols[group[1]].x;
      const std::size_t l = group[first_left ? 0 : 1], r = group[first_left ? 1 : 0];
      const StaffSymbol &left = symbols[l], &upper = symbols[r];
      const bool second = std::fabs(left.y - upper.y - 0.5f * s) < 0.15f * s;
      const bool upper_dotted = std::find(dotted.begin(), dotted.end(), r) != dotted.end();
      if (second && upper_dotted && upper.x - left.x > 0.5f * s && !in_space(l) && in_space(r)) {
        const bool dot_below = std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& d) {
          return d.symbol.kind == SymbolKind::Dot && upper.right() - 0.1f * s < d.x && d.x < upper.right() + 2 * s &&
                 std::fabs(d.y - (left.y + 0.5f * s)) < 0.25f * s;
        });
        if (!dot_below) dotted = {r}, plain = {l}, second_beside = true;
      }
    }
    // Two heads on lines a third apart, one dotted: a dot of the lower one
    // would stand in the space between them (or below it), so with the one
    // dot in the space beyond the upper head, or below the lower, that head
    // alone is dotted (a dotted whole over the other voice's whole).
    bool third_on_lines = false;
    if (group.size() == 2 && dotted.size() == 1 && plain.size() == 1 && !in_space(dotted[0]) && !in_space(plain[0])) {
      const StaffSymbol &a = symbols[dotted[0]], &b = symbols[plain[0]];
      const float between = (a.y + b.y) / 2;
      third_on_lines = std::fabs(std::fabs(a.y - b.y) - s) < 0.15f * s &&
                       std::none_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& d) {
                         return d.symbol.kind == SymbolKind::Dot && right - 0.1f * s < d.x && d.x < right + 2 * s &&
                                std::fabs(d.y - between) < 0.25f * s;
                       });
    }
    const bool apart = second_beside || third_on_lines ||
                       (!dotted.empty() && !plain.empty() &&
                        (std::all_of(plain.begin(), plain.end(), in_space) ||
                         std::all_of(dotted.begin(), dotted.end(), [&](std::size_t a) {
                           return std::all_of(plain.begin(), plain.end(), [&](std::size_t b) {
                             return std::fabs(symbols[a].y - symbols[b].y) > 1.25f * s;
                           });
                         })));
    if (apart) {
      ChordEvent undotted = e;
      undotted.heads = HeadList(plain);
      undotted.dots = 0;
      undotted.dur = value;
      e.heads = HeadList(dotted);
      events.push_back(std::move(undotted));
    }
    events.push_back(std::move(e));
  }

  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const StaffSymbol& r = symbols[i];
    if (r.symbol.kind == SymbolKind::Rest) {
      claim(i);
      const float ys[] = {r.y, r.y - 0.5f * s, r.y + 0.5f * s};
      ChordEvent e;
      e.dots = count_dots(in.dots, r.right(), ys, {});
      e.dur = dotted_value(Frac{1, 1u << static_cast<unsigned>(r.symbol.rest)}, e.dots);
      e.full_bar = r.symbol.rest == RestKind::Whole && e.dots == 0;
      e.x = r.centre_x();
      e.y = r.y;
      e.up = Stem::None;
      events.push_back(std::move(e));
    } else if (r.symbol.kind == SymbolKind::BreveRest) {
      claim(i);
      ChordEvent e;
      e.full_bar = true;
      e.dur = {2, 1};
      e.x = r.centre_x();
      e.up = Stem::None;
      events.push_back(std::move(e));
    }
  }
}

}  // namespace tolvarine::score_reader
