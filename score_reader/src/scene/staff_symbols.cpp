#include "scene/staff_symbols.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "page/page_words.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/symbols/music_fonts.hpp"

namespace tolvarine::score_reader {

namespace {

bool page_has_font_family(const PagePass& pass, std::initializer_list<MusicFontFamily> families) {
  if (!pass.primitives) return false;
  return std::any_of(pass.primitives->glyphs.begin(), pass.primitives->glyphs.end(), [&](const TextGlyph& g) {
    const MusicFontFamily f = classify_music_font(g.font);
    return std::find(families.begin(), families.end(), f) != families.end();
  });
}

bool claimed_by_ottava(const PagePass& pass, std::size_t word) {
  return std::any_of(pass.ottavas.begin(), pass.ottavas.end(),
                     [&](const page::OttavaLine& o) { return o.word == word; });
}

// A word the tuplet reader took as a tuplet's number, its middle inside the
// number's box (the scene's word list is not the pass's).
bool claimed_by_tuplet(const PagePass& pass, const PageWord& w) {
  const float x = (w.x0 + w.x1) / 2, y = (w.y0 + w.y1) / 2;
  return std::any_of(pass.tuplets.begin(), pass.tuplets.end(), [&](const page::TupletMark& t) {
    return t.word && t.x0 <= x && x <= t.x1 && t.y0 <= y && y <= t.y1;
  });
}

// A word under a volta's hook: the volta's label.
bool in_volta(const PagePass& pass, const PageWord& w) {
  const float x = (w.x0 + w.x1) / 2;
  return std::any_of(pass.voltas.begin(), pass.voltas.end(), [&](const VoltaBracket& v) {
    return v.x0 - v.space < x && x < v.x1 && v.y - v.space < w.baseline && w.baseline < v.y + 3 * v.space;
  });
}

bool ascii_digits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A meter's numbers summed, as a text ("3+2", "2+2+3"): digits with a plus
// sign between them, none first or last.
bool digit_sum(const std::string& text) {
  if (text.size() < 3 || text.front() == '+' || text.back() == '+' || text.find("++") != std::string::npos)
    return false;
  return text.find('+') != std::string::npos &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '+'; });
}

}  // namespace

void add_word_symbols(const PagePass& pass, std::span<const PageWord> words, StaffSymbolLists& lists) {
  const bool capella = page_has_font_family(pass, {MusicFontFamily::Capella});
  const bool text_meters = page_has_font_family(pass, {MusicFontFamily::Mup, MusicFontFamily::MusixTex}) ||
                           (pass.primitives && pass.primitives->engraver.sets_meters_as_text());
  for (std::size_t i = 0; i < words.size(); ++i) {
    const PageWord& w = words[i];
    if (w.glyph) continue;
    const auto staff = staff_near(pass, (w.x0 + w.x1) / 2, w.baseline, 6, 3, 2);
    if (!staff || *staff >= lists.size()) continue;
    const StaffLines& s = pass.staves[*staff];
    const float sp = s.space, b = w.baseline;
    auto& list = lists[*staff];
    // A clef's octave mark set as a word: below the staff, or small above it
    // (the count of a rest of several bars there is larger).
    const bool octave_below = s.bottom < b && b < s.bottom + 3 * sp;
    const bool octave_above = s.top - 3 * sp < b && b < s.top && w.size < 2 * sp;
    // A bar number ending or starting with 8 (MuseScore sets a system's bar
    // number over its clef, a word a digit) is none.
    const bool in_number = after_word_ending(words, w, "0123456789") || before_digit_word(words, w);
    if (w.text == "8" && !claimed_by_ottava(pass, i) && (octave_below || octave_above) && !in_number) {
      list.push_back({w.x0, w.x1 - w.x0, b, w.size, 0, GlyphSymbol::of(SymbolKind::ClefOctave)});
      continue;
    }
    if (capella && w.text == "." && s.top < b && b < s.bottom + 0.5f * sp) {
      list.push_back({w.x0, w.x1 - w.x0, b - 0.1f * w.size, w.size, 0, GlyphSymbol::of(SymbolKind::Dot)});
      continue;
    }
    // A meter's digits stand on the bottom and middle lines; so may a
    // tuplet's number under its beam (abcm2ps sets a duplet's 2 there).
    const bool on_meter_line = std::fabs(b - s.bottom) <= 0.3f * sp || std::fabs(b - (s.bottom - 2 * sp)) <= 0.3f * sp;
    // The numerators of a meter summed ("3+2" over 8) come as one word: its
    // digits, the plus signs left as the gaps between the numbers.
    const bool meter_text = (w.text.size() <= 2 && ascii_digits(w.text)) || (w.text.size() <= 9 && digit_sum(w.text));
    if (text_meters && meter_text && on_meter_line && 2 * sp <= w.size && w.size <= 4 * sp &&
        !claimed_by_tuplet(pass, w)) {
      const float width = (w.x1 - w.x0) / static_cast<float>(w.text.size());
      for (std::size_t c = 0; c < w.text.size(); ++c)
        if (w.text[c] != '+')
          list.push_back({w.x0 + static_cast<float>(c) * width, width, b, 4 * sp, 0,
                          GlyphSymbol::digit(static_cast<std::uint8_t>(w.text[c] - '0'))});
      continue;
    }
    // The count of a rest of several bars, set upright in the text font above
    // the staff (a tuplet's number is italic there, a volta's label stands
    // under its hook, a chord symbol's number after its root and a
    // metronome's after its "="): its digits, which the staff reader counts
    // only over a bar that holds no notes.
    const bool above = s.top - 4 * sp < b && b < s.top;
    if (text_meters && !w.italic && w.text.size() <= 3 && ascii_digits(w.text) && above && 2 * sp <= w.size &&
        w.size <= 4 * sp && !in_volta(pass, w) && !after_word_ending(words, w, "ABCDEFG=")) {
      const float width = (w.x1 - w.x0) / static_cast<float>(w.text.size());
      for (std::size_t c = 0; c < w.text.size(); ++c)
        list.push_back({w.x0 + static_cast<float>(c) * width, width, b, w.size, 0,
                        GlyphSymbol::digit(static_cast<std::uint8_t>(w.text[c] - '0'))});
    }
  }
}

void add_default_clefs(const PagePass& pass, const std::vector<bool>& drawn_as_paths,
                       const std::vector<bool>& clef_drawn, StaffSymbolLists& lists) {
  for (std::size_t k = 0; k < pass.staves.size() && k < lists.size(); ++k) {
    if (k >= drawn_as_paths.size() || !drawn_as_paths[k] || (k < clef_drawn.size() && clef_drawn[k])) continue;
    const StaffLines& s = pass.staves[k];
    lists[k].push_back({s.x0, 0, s.bottom - s.space, 4 * s.space, 0, GlyphSymbol::clef_of(ClefKind::G)});
  }
}

void carry_line_start_symbols(const PagePass& pass, const std::vector<bool>& drawn_as_paths,
                              std::vector<LineStartSymbol>& kept, StaffSymbolLists& lists) {
  for (std::size_t k = 0; k < pass.staves.size() && k < lists.size() && k < drawn_as_paths.size(); ++k) {
    if (!drawn_as_paths[k]) continue;
    const StaffLines& s = pass.staves[k];
    const float sp = s.space;
    const float m = first_note_x(lists[k]);
    std::vector<StaffSymbol> before;
    for (const StaffSymbol& e : lists[k])
      if (e.x < m) before.push_back(e);
    base::sort_stable(before.begin(), before.end(),
                      [](const StaffSymbol& a, const StaffSymbol& b) { return a.x < b.x; });
    if (before.size() >= 2) {
      kept.clear();
      for (const StaffSymbol& e : before)
        kept.push_back({(e.x - before.front().x) / sp, (e.y - s.top) / sp, e.symbol, e.width / sp});
      continue;
    }
    for (const LineStartSymbol& e : kept)
      lists[k].push_back({(e.dx + 0.1f) * sp + s.x0, e.width * sp, e.dy * sp + s.top, 4 * sp, 0, e.symbol});
  }
}

bool next_rest_hook(const StaffSymbol& upper, const StaffSymbol& lower, float space) {
  const float dy = lower.y - upper.y, dx = lower.x - upper.x;
  return 0.7f * space <= dy && dy <= 1.3f * space && -0.6f * space <= dx && dx <= 0.1f * space;
}

void join_rest_hooks_across_staves(StaffSymbolLists& lists, std::span<const StaffLines> staves) {
  const auto eighth = [](const StaffSymbol& s) { return s.symbol == GlyphSymbol::rest_of(RestKind::Eighth); };
  const std::size_t n = std::min(lists.size(), staves.size());
  for (std::size_t below = 0; below < n; ++below) {
    // The staff right above this one.
    std::optional<std::size_t> above;
    for (std::size_t k = 0; k < n; ++k)
      if (staves[k].top < staves[below].top && (!above || staves[k].top > staves[*above].top)) above = k;
    if (!above) continue;
    std::vector<StaffSymbol>& from = lists[below];
    std::vector<StaffSymbol>& to = lists[*above];
    // Hook by hook down the chain: a hook moved may be the one the next goes on from.
    for (bool moved = true; moved;) {
      moved = false;
      for (std::size_t i = 0; i < from.size(); ++i) {
        const StaffSymbol hook = from[i];
        if (!eighth(hook) || std::none_of(to.begin(), to.end(), [&](const StaffSymbol& s) {
              return eighth(s) && next_rest_hook(s, hook, staves[*above].space);
            }))
          continue;
        from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
        to.push_back(hook);
        moved = true;
        break;
      }
    }
  }
}

void merge_stacked_rests(std::vector<StaffSymbol>& list, float space) {
  const auto eighth = [](const StaffSymbol& s) { return s.symbol == GlyphSymbol::rest_of(RestKind::Eighth); };
  // Only eighth rests are pieces, and a piece once merged stays no eighth:
  // the eighths are listed once, in the list's order.
  std::vector<std::size_t> eighths;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (eighth(list[i])) eighths.push_back(i);
  if (eighths.size() < 2) return;
  std::vector<bool> removed(list.size(), false);
  // A chain starts at its top piece, which the pieces below lie left of: in
  // the order of x a middle piece would otherwise take the one below it first.
  std::vector<std::size_t> tops_first = eighths;
  base::sort_stable(tops_first.begin(), tops_first.end(),
                    [&](std::size_t a, std::size_t b) { return base::total_less(list[a].y, list[b].y); });
  for (const std::size_t i : tops_first) {
    if (removed[i] || !eighth(list[i])) continue;
    std::vector<std::size_t> chain = {i};
    for (bool grew = true; grew && chain.size() < 4;) {
      grew = false;
      const StaffSymbol& last = list[chain.back()];
      for (const std::size_t j : eighths) {
        if (removed[j] || std::find(chain.begin(), chain.end(), j) != chain.end() || !eighth(list[j])) continue;
        if (next_rest_hook(last, list[j], space)) {
          chain.push_back(j);
          grew = true;
          break;
        }
      }
    }
    if (chain.size() < 2) continue;
    list[i].symbol = GlyphSymbol::rest_of(static_cast<RestKind>(static_cast<int>(RestKind::Eighth) + chain.size() - 1));
    for (std::size_t k = 1; k < chain.size(); ++k) removed[chain[k]] = true;
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!removed[i]) list[out++] = list[i];
  list.resize(out);
}

void merge_stacked_flags(std::vector<StaffSymbol>& list, float space) {
  const auto single = [](const StaffSymbol& s) { return s.symbol.kind == SymbolKind::Flag && s.symbol.number == 1; };
  std::vector<bool> removed(list.size(), false);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (removed[i] || !single(list[i])) continue;
    // The stack grows hook by hook, whatever the list's order: the hooks of
    // one flag may have come from two staves' lists.
    std::vector<std::size_t> stack = {i};
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t j = 0; j < list.size(); ++j) {
        if (removed[j] || std::find(stack.begin(), stack.end(), j) != stack.end() || !single(list[j]) ||
            list[j].symbol.up != list[i].symbol.up)
          continue;
        if (std::fabs(list[j].x - list[i].x) > 0.2f * space) continue;
        const bool near = std::any_of(stack.begin(), stack.end(),
                                      [&](std::size_t k) { return std::fabs(list[j].y - list[k].y) < space; });
        const bool doubled = std::any_of(
            stack.begin(), stack.end(), [&](std::size_t k) { return std::fabs(list[j].y - list[k].y) < 0.2f * space; });
        if (near && !doubled) stack.push_back(j), grew = true;
      }
    }
    if (stack.size() < 2) continue;
    // The flag is the hook at the stem's tip: the highest of flags up, the
    // lowest of flags down.
    const bool up = list[i].symbol.up == true;
    const std::size_t tip = *std::min_element(stack.begin(), stack.end(), [&](std::size_t a, std::size_t b) {
      return up ? list[a].y < list[b].y : list[a].y > list[b].y;
    });
    list[tip].symbol = GlyphSymbol::flag(list[i].symbol.up, static_cast<std::uint8_t>(stack.size()));
    for (std::size_t k : stack)
      if (k != tip) removed[k] = true;
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!removed[i]) list[out++] = list[i];
  list.resize(out);
}

void read_drawn_breves(std::vector<StaffSymbol>& list, const StrokesByX& by_x, std::span<const HorizontalLine> rules,
                       const StaffLines& staff) {
  const std::span<const PageStroke> strokes = by_x.strokes();
  const float space = staff.space;
  // Every test below is of a part of a space: a staff of no space holds none.
  if (!(space > 0)) return;
  // The strokes from `from` to `to` right of x, a little more on each side
  // than the tests they are handed to take.
  std::vector<std::uint32_t> near;
  const auto strokes_near = [&](float x, float from, float to) {
    const float margin = 0.05f * space + 1e-5f * std::fabs(x);
    by_x.between(x + from - margin, x + to + margin, near);
  };
  for (StaffSymbol& h : list) {
    if (!(h.symbol == GlyphSymbol::head_of(HeadKind::Whole))) continue;
    const auto side_at = [&](float x) {
      strokes_near(x, -0.25f * space, 0.25f * space);
      return std::any_of(near.begin(), near.end(), [&](std::uint32_t i) {
        const PageStroke& k = strokes[i];
        return std::fabs(k.x - x) < 0.25f * space && k.lo <= h.y - 0.4f * space && k.hi >= h.y + 0.4f * space &&
               k.hi - k.lo < 2.5f * space;
      });
    };
    if (side_at(h.x) && side_at(h.right())) h.symbol = GlyphSymbol::head_of(HeadKind::Breve);
  }
  const float shortest = 1.2f * space, longest = 2.5f * space, farthest = 4 * space;
  const auto short_stroke = [&](const PageStroke& k) {
    const float length = k.hi - k.lo;
    return shortest <= length && length <= longest && staff.x0 < k.x && k.x < staff.x1 &&
           staff_band_distance(staff, (k.lo + k.hi) / 2) < farthest;
  };
  const float tolerance = 0.25f * space;
  // A longa's right side runs on down as its stem.
  const auto stem_side = [&](const PageStroke& a, const PageStroke& b) {
    return std::fabs(a.lo - b.lo) <= tolerance && b.hi - a.hi >= 0.8f * space && b.hi - b.lo <= 6 * space &&
           staff.x0 < b.x && b.x < staff.x1;
  };
  std::vector<StaffSymbol> squares;
  for (const PageStroke& a : strokes) {
    if (!short_stroke(a)) continue;
    strokes_near(a.x, 1.5f * space, 2.5f * space);
    for (const std::uint32_t index : near) {
      const PageStroke& b = strokes[index];
      const float gap = b.x - a.x;
      if (!(1.5f * space <= gap && gap <= 2.5f * space)) continue;
      const bool longa = stem_side(a, b);
      if (!longa && (!short_stroke(b) || std::fabs(a.lo - b.lo) > tolerance || std::fabs(a.hi - b.hi) > tolerance))
        continue;
      const float middle = (a.lo + a.hi) / 2;
      std::vector<float> joins;
      for (const HorizontalLine& r : rules)
        if (std::fabs(r.x_from - a.x) < tolerance && std::fabs(r.x_to - b.x) < tolerance &&
            std::fabs(r.y - middle) < 0.6f * space)
          joins.push_back(r.y);
      const auto [low, high] = std::minmax_element(joins.begin(), joins.end());
      if (joins.size() != 2 || *high - *low < 0.6f * space || *high - *low > 1.2f * space) continue;
      if (std::fabs((*low + *high) / 2 - middle) > tolerance) continue;
      // The height every shape drawn as paths gets: a glyph's size, not its ink.
      squares.push_back(
          {a.x, gap, middle, 4 * space, 0, GlyphSymbol::head_of(longa ? HeadKind::Longa : HeadKind::Breve)});
    }
  }
  if (squares.empty()) return;
  list.insert(list.end(), squares.begin(), squares.end());
  base::sort_stable(list.begin(), list.end(),
                    [](const StaffSymbol& a, const StaffSymbol& b) { return base::total_less(a.x, b.x); });
}

void read_longas(std::vector<StaffSymbol>& list, std::span<const PageStroke> strokes, float space) {
  for (StaffSymbol& h : list) {
    if (!(h.symbol == GlyphSymbol::head_of(HeadKind::Breve))) continue;
    const bool stem = std::any_of(strokes.begin(), strokes.end(), [&](const PageStroke& k) {
      const bool at_edge = std::fabs(k.x - h.x) < 0.3f * space || std::fabs(k.x - h.right()) < 0.3f * space;
      const bool down = std::fabs(k.lo - h.y) < 0.6f * space && k.hi - h.y >= 2.5f * space;
      const bool up = std::fabs(k.hi - h.y) < 0.6f * space && h.y - k.lo >= 2.5f * space;
      return at_edge && (down || up) && k.hi - k.lo < 5 * space;
    });
    if (stem) h.symbol = GlyphSymbol::head_of(HeadKind::Longa);
  }
}

StrokesByX::StrokesByX(std::span<const PageStroke> strokes)
    : strokes_(strokes), by_x_(strokes, [](const PageStroke& k) { return k.x; }) {}

void mark_drawn_quarter_tones(std::vector<StaffSymbol>& list, const StrokesByX& by_x, float space) {
  const std::span<const PageStroke> strokes = by_x.strokes();
  std::vector<StaffSymbol> marks;
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  for (const StaffSymbol& h : list) {
    if (h.symbol.kind != SymbolKind::Head) continue;
    // Only a stroke from 1.2 spaces left of the head to a tenth past its
    // left edge can be the sign's, and the first in page order is taken:
    // the least index of those that are.
    std::uint32_t first = kNone;
    by_x.each_between(h.x - 1.2f * space, h.x + 0.1f * space, [&](std::uint32_t index) {
      if (index >= first) return;
      const PageStroke& k = strokes[index];
      const float length = k.hi - k.lo;
      if (!(h.x - 1.2f * space < k.x && k.x < h.x + 0.1f * space) || !(k.lo < h.y - 0.8f * space) ||
          !(k.hi > h.y + 0.3f * space) || length < 1.8f * space || length > 3 * space)
        return;
      // The stem of a head or a grace note stands over its head and ends
      // there; a flat's stroke stands at the flat's edge.
      const bool known = std::any_of(list.begin(), list.end(), [&](const StaffSymbol& o) {
        const float margin = (o.symbol.kind == SymbolKind::Accidental ? 0.3f : 0.1f) * space;
        const bool over = o.x - margin <= k.x && k.x <= o.right() + margin;
        if (o.symbol.kind == SymbolKind::Accidental) return over;
        return is_notehead(o.symbol) && over &&
               (std::fabs(o.y - k.lo) < 0.6f * space || std::fabs(o.y - k.hi) < 0.6f * space);
      });
      if (!known) first = index;
    });
    if (first != kNone)
      marks.push_back(
          {strokes[first].x - 0.5f * space, space, h.y, 4 * space, 0, GlyphSymbol::of(SymbolKind::Unknown)});
  }
  if (marks.empty()) return;
  list.insert(list.end(), marks.begin(), marks.end());
  base::sort_stable(list.begin(), list.end(),
                    [](const StaffSymbol& a, const StaffSymbol& b) { return base::total_less(a.x, b.x); });
}

void read_drawn_grace_notes(std::vector<StaffSymbol>& list, std::span<const PageStroke> strokes, float space) {
  std::vector<StaffSymbol> heads;
  for (const StaffSymbol& g : list) {
    if (g.symbol.kind != SymbolKind::GraceHead) continue;
    const bool headed = std::any_of(list.begin(), list.end(), [&](const StaffSymbol& h) {
      return h.symbol == GlyphSymbol::head_of(HeadKind::Black) && h.x == g.x && h.y == g.y;
    });
    if (headed) continue;  // set in a font: given its head already
    heads.push_back({g.x, g.width, g.y, 0.6f * g.height, 0, GlyphSymbol::head_of(HeadKind::Black)});
    for (const PageStroke& k : strokes) {
      // A stem up from the head's right edge or down from its left edge.
      const bool up = std::fabs(k.x - g.right()) < 0.3f * space && std::fabs(k.hi - g.y) < 0.5f * space;
      const bool down = std::fabs(k.x - g.x) < 0.3f * space && std::fabs(k.lo - g.y) < 0.5f * space;
      if (!up && !down) continue;
      const float free = up ? k.lo : k.hi;
      for (StaffSymbol& f : list) {
        if (f.symbol.kind != SymbolKind::Unknown || !(std::fabs(f.x - k.x) < 0.3f * space)) continue;
        const bool beside_end = up ? free - 0.3f * space < f.y && f.y < free + 2 * space
                                   : free - 2 * space < f.y && f.y < free + 0.3f * space;
        if (beside_end) f.symbol = GlyphSymbol::of(SymbolKind::Ignored);
      }
    }
  }
  if (heads.empty()) return;
  list.insert(list.end(), heads.begin(), heads.end());
  base::sort_stable(list.begin(), list.end(),
                    [](const StaffSymbol& a, const StaffSymbol& b) { return base::total_less(a.x, b.x); });
}

}  // namespace tolvarine::score_reader
