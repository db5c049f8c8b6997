/*
 * Reads the repeats, volta brackets and jump marks of a page into one form, and offers later
 * passes that correct it once measures and staves are known. Repeats come from dots beside
 * barlines and from ready-made repeat glyphs, merged per staff; jumps come from phrases of words
 * and from sign glyphs, then lose those that look like body text. Geometry is worked out in
 * points, while the form holds page fractions. Volta passes are carried from system to system, and
 * between calls through a list the caller keeps.
 */
#include "scene/form_marks.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

// For a single barline a and b are equal. Repeats are placed at b, the last line.
struct Cluster {
  float a = 0, b = 0;  // the first and last line of a single or double barline
};

std::vector<Cluster> barline_clusters(const StaffLines& s, std::span<const StemLine> bar_lines) {
  const float sp = s.space;
  std::vector<float> xs = staff_spanning_lines(bar_lines, s);
  base::sort_floats_total(xs);
  std::vector<Cluster> clusters;
  for (float x : xs) {
    // Compares with the last line of the newest cluster, which works because the positions are
    // sorted. With space 5, lines at 100, 104 and 120 give one cluster from 100 to 104 and another
    // at 120.
    if (!clusters.empty() && x - clusters.back().b < 1.5f * sp) {
      clusters.back().b = x;
    } else {
      clusters.push_back({x, x});
    }
  }
  return clusters;
}

// Here start means that a repeat opens at x and end that one closes there; both can hold at once.
// The position is in points.
struct RepeatGlyph {
  bool start = false, end = false;
  float x = 0;
};

// Reads a glyph by its code or its name. The complete signs carry their own direction, but bare
// dots need a barline: with it at their left they open a repeat, with it at their right they close
// one, and without a cluster they mean nothing.
std::optional<RepeatGlyph> repeat_glyph(const TextGlyph& g, float left, float right,
                                        const std::vector<Cluster>& clusters, float margin) {
  const auto named = [&](std::uint32_t code, const char* name) { return g.unicode == code || g.glyph_name == name; };
  if (named(0xE040, "repeatLeft")) return RepeatGlyph{true, false, left};
  if (named(0xE041, "repeatRight")) return RepeatGlyph{false, true, right};
  if (named(0xE042, "repeatRightLeft")) return RepeatGlyph{true, true, right};
  if (!named(0xE043, "repeatDots") || clusters.empty()) return std::nullopt;
  const Cluster* near = &clusters.front();
  const auto distance = [&](const Cluster& c) { return std::min(std::fabs(c.a - left), std::fabs(c.b - right)); };
  for (const Cluster& c : clusters)
    if (base::total_less(distance(c), distance(*near))) near = &c;
  if (std::fabs(near->b - left) < margin) return RepeatGlyph{true, false, near->b};
  if (std::fabs(near->a - right) < margin) return RepeatGlyph{false, true, near->b};
  return std::nullopt;
}

// The centres of the repeat dots drawn as paths on staff `k`: a pair drawn
// as one outline stands for both of its dots, a single one is left to be
// paired with its fellow.
void path_repeat_dots(std::span<const std::vector<StaffSymbol>> lists, std::size_t k, const StaffLines& s,
                      std::vector<PagePoint>& single, std::vector<PagePoint>& paired) {
  // The lists may cover fewer staves than the page has; a staff beyond them simply has no drawn
  // dots.
  if (k >= lists.size()) return;
  const float sp = s.space;
  for (const StaffSymbol& y : lists[k]) {
    if (y.symbol.kind != SymbolKind::RepeatDot || !(s.top < y.y && y.y < s.bottom)) continue;
    // An outline at least one space high is taken as both dots at once. A lower one must also keep
    // 0.8 spaces from the outer lines, the same band repeat_dots uses.
    if (y.height >= sp) paired.push_back({y.centre_x(), y.y});
    else if (s.top + 0.8f * sp < y.y && y.y < s.bottom - 0.8f * sp) single.push_back({y.centre_x(), y.y});
  }
}

// Works staff by staff: dots from glyphs and paths are paired and matched to barlines first, then
// repeat glyphs are added or merged into the bars already found.
void read_repeats(const PagePass& pass, std::span<const StemLine> bar_lines,
                  std::span<const std::vector<StaffSymbol>> staff_symbols, std::vector<RepeatBar>& out) {
  const float w = pass.page_size[0], h = pass.page_size[1];
  // The page's glyphs as they stand (a choice between them and an empty
  // list made of both a copy).
  const std::vector<TextGlyph> none;
  const std::vector<TextGlyph>& glyphs = pass.primitives ? pass.primitives->glyphs : none;
  std::vector<std::vector<PagePoint>> staff_dots = repeat_dots(pass);
  for (std::size_t k = 0; k < pass.staves.size(); ++k) {
    const StaffLines& s = pass.staves[k];
    const float sp = s.space;
    const std::vector<Cluster> clusters = barline_clusters(s, bar_lines);

    std::vector<PagePoint>& dots = staff_dots[k];
    std::vector<PagePoint> paired;
    path_repeat_dots(staff_symbols, k, s, dots, paired);
    // A dot counts when a fellow stands at nearly the same x and 0.7 to 1.3 spaces above or below:
    // with space 5, dots at heights 7.5 and 12.5 pair up. This leaves out a lone augmentation dot.
    // The break keeps a dot from being added twice.
    for (std::size_t i = 0; i < dots.size(); ++i)
      for (std::size_t j = 0; j < dots.size(); ++j)
        if (i != j && std::fabs(dots[i].x - dots[j].x) < 0.3f * sp &&
            std::fabs(std::fabs(dots[i].y - dots[j].y) - sp) < 0.3f * sp) {
          paired.push_back(dots[i]);
          break;
        }
    for (const Cluster& c : clusters) {
      const auto any = [&](float from, float to) {
        return std::any_of(paired.begin(), paired.end(), [&](PagePoint p) { return from < p.x && p.x < to; });
      };
      const bool left = any(c.a - 2 * sp, c.a);
      const bool right = any(c.b, c.b + 2 * sp);
      // Dots on the right of the barline open a repeat and dots on the left close one, hence the
      // order right, left for start and end.
      if (left || right) out.push_back({k, c.b / w, right, left});
    }

    const float margin = 1.5f * sp;
    for (const TextGlyph& g : glyphs) {
      const float y = g.y * h, left = g.x * w, right = (g.x + g.extent) * w;
      if (y < s.top - 0.5f * sp || y > s.bottom + 0.5f * sp || right < s.x0 || left > s.x1 + sp) continue;
      const auto mark = repeat_glyph(g, left, right, clusters, margin);
      if (!mark) continue;
      float x = mark->x;
      // Snaps the glyph to the last line of a nearby cluster, so that it lands on the same x as a
      // repeat found from dots.
      for (const Cluster& c : clusters)
        if (c.a - margin < x && x < c.b + margin) {
          x = c.b;
          break;
        }
      // One barline can be seen both through its dots and through a glyph. Within 1.5 spaces on
      // the same staff the two are joined by combining their flags, so no second bar appears.
      const auto same = std::find_if(
          out.begin(), out.end(), [&](const RepeatBar& r) { return r.staff == k && std::fabs(r.x * w - x) < margin; });
      if (same != out.end()) {
        same->start = same->start || mark->start;
        same->end = same->end || mark->end;
      } else {
        out.push_back({k, x / w, mark->start, mark->end});
      }
    }
  }
  sort_form_refs(out);
}

struct Phrase {
  float x0 = 0, x1 = 0, top = 0, baseline = 0;
  std::string text;
};

// Compares letters alone, so "D.C. al Fine" becomes "dcalfine": the sign is DaCapo and the tail
// "alfine" gives the end. A tail other than "alfine" or "alcoda" rejects the phrase, so longer
// sentences that merely begin like a jump are not taken.
std::optional<JumpKind> phrase_jump(const std::string& text) {
  const std::string key = letters_lower(text);
  using Sign = JumpKind::Sign;
  std::optional<Sign> sign;
  std::size_t rest = 0;
  bool abbreviated = false;
  if (key.starts_with("dacapo")) {
    sign = Sign::DaCapo, rest = 6;
  } else if (key.size() >= 2 && key.starts_with("dc")) {
    sign = Sign::DaCapo, rest = 2, abbreviated = true;
  } else if (key.size() >= 2 && key.starts_with("dalsegno")) {
    sign = Sign::DalSegno, rest = 8;
  } else if (key.size() >= 2 && key.starts_with("ds")) {
    sign = Sign::DalSegno, rest = 2, abbreviated = true;
  }
  if (sign) {
    // The two-letter forms need a period somewhere in the text, since "ds" or "dc" alone could be
    // anything.
    if (abbreviated && text.find('.') == std::string::npos) return std::nullopt;
    const std::string_view tail = std::string_view(key).substr(rest);
    if (tail.empty()) return JumpKind{*sign, JumpEnd::End};
    if (tail == "alfine") return JumpKind{*sign, JumpEnd::Fine};
    if (tail == "alcoda") return JumpKind{*sign, JumpEnd::Coda};
    return std::nullopt;
  }
  if (key == "tocoda") return JumpKind{Sign::ToCoda, JumpEnd::End};
  if (key == "fine") return JumpKind{Sign::Fine, JumpEnd::End};
  if (key == "coda") return JumpKind{Sign::Coda, JumpEnd::End};
  return std::nullopt;
}

void read_word_jumps(const PagePass& pass, std::vector<JumpMark>& out) {
  std::vector<const PageWord*> words;
  for (const PageWord& word : pass.words) words.push_back(&word);
  // Sorting by baseline and then by x puts the words of a line next to each other, which the loop
  // below needs because it tries just the latest phrase.
  base::sort_stable(words.begin(), words.end(), [](const PageWord* a, const PageWord* b) {
    if (base::total_less(a->baseline, b->baseline)) return true;
    if (base::total_less(b->baseline, a->baseline)) return false;
    return base::total_less(a->x0, b->x0);
  });
  std::vector<Phrase> phrases;
  for (const PageWord* word : words) {
    if (!phrases.empty()) {
      Phrase& p = phrases.back();
      // A word joins when it starts less than one size after the phrase ends. With size 10 and a
      // phrase ending at 120, a word at 124 joins and one at 131 begins a new phrase. The phrase
      // keeps the baseline of its first word.
      if (std::fabs(word->baseline - p.baseline) < 0.3f * word->size && word->x0 < p.x1 + word->size &&
          word->x0 > p.x0) {
        p.x1 = std::max(p.x1, word->x1);
        p.text += ' ';
        p.text += word->text;
        continue;
      }
    }
    phrases.push_back({word->x0, word->x1, word->y0, word->baseline, word->text});
  }
  const float w = pass.page_size[0];
  for (const Phrase& p : phrases) {
    const auto jump = phrase_jump(p.text);
    if (!jump) continue;
    // The staff search takes points, while the mark stores its edges as page fractions. A phrase
    // with no staff near it is dropped.
    const auto staff = staff_near(pass, (p.x0 + p.x1) / 2, (p.top + p.baseline) / 2, 8, 2, 2);
    if (staff) out.push_back({*staff, p.x0 / w, p.x1 / w, *jump});
  }
}

// Whether `s`, its ASCII capitals lowered, holds `word` (written in lower
// case) from `at` on: every glyph of a page is asked, so nothing is copied.
bool lowered_holds_at(std::string_view s, std::size_t at, std::string_view word) {
  // The caller must keep at within s, because the unsigned difference would wrap around otherwise.
  if (s.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const char c = s[at + i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c) != word[i]) return false;
  }
  return true;
}

// `word` is a lower-case one, not empty.
bool lowered_contains(std::string_view s, std::string_view word) {
  // Testing the first letter in both cases skips most positions without a call. The bit 0x20 is
  // what separates ASCII capitals from small letters.
  const char first = word.front(), capital = static_cast<char>(first & ~0x20);
  for (std::size_t at = 0; at + word.size() <= s.size(); ++at)
    if ((s[at] == first || s[at] == capital) && lowered_holds_at(s, at, word)) return true;
  return false;
}

// Names are searched for the sign's word anywhere inside them, so "codaSquare" counts as a coda. A
// glyph without a name is judged by its code, and in fonts whose name begins with "tef" two
// punctuation codes stand for the signs.
std::optional<JumpKind> glyph_jump(const TextGlyph& g) {
  const std::string_view name = g.glyph_name ? std::string_view(*g.glyph_name) : std::string_view();
  using Sign = JumpKind::Sign;
  if (lowered_contains(name, "segno") || g.unicode == 0xE047) return JumpKind{Sign::Segno, JumpEnd::End};
  if (lowered_contains(name, "coda") || g.unicode == 0xE048) return JumpKind{Sign::Coda, JumpEnd::End};
  if (lowered_holds_at(g.font, 0, "tef")) {
    if (g.code == ';') return JumpKind{Sign::Segno, JumpEnd::End};
    if (g.code == ':') return JumpKind{Sign::Coda, JumpEnd::End};
  }
  return std::nullopt;
}

}  // namespace

// Orders by staff and then by position. The sort is stable, so bars at the same place keep the
// order in which they were added.
void sort_form_refs(std::vector<RepeatBar>& bars) {
  base::sort_stable(bars.begin(), bars.end(), [](const RepeatBar& a, const RepeatBar& b) {
    if (a.staff != b.staff) return a.staff < b.staff;
    return base::total_less(a.x, b.x);
  });
}

// Moves a closing repeat from the right edge of an empty stretch back to its left edge, where the
// music ends. The measures must belong to the same page and staves as the form, as they are
// matched by staff index and x.
void close_repeats_before_empty_stretches(PageForm& form, std::span<const Measure> measures,
                                          std::span<const Staff> staves) {
  // The error is read only when there is no music, and a measure that failed for another reason
  // than being empty still counts as holding something.
  const auto holds_nothing = [](const Measure& m) { return !m.music && m.music.error() == Culprit::Empty; };
  const auto system_of = [&](std::uint64_t staff) {
    return staff < staves.size() ? std::optional(staves[staff].system) : std::nullopt;
  };
  // The stretch of `staff` ending at x that holds nothing on every staff of
  // its system, after a bar of music: its left edge.
  const auto empty_stretch_left = [&](std::uint64_t staff, float x) -> std::optional<float> {
    const auto system = system_of(staff);
    if (!system) return std::nullopt;
    const auto stretch = std::find_if(measures.begin(), measures.end(), [&](const Measure& m) {
      return m.staff == staff && std::fabs(m.x1 - x) < 0.004f && holds_nothing(m);
    });
    if (stretch == measures.end()) return std::nullopt;
    const float x0 = stretch->x0, x1 = stretch->x1;
    const bool after_music = std::any_of(measures.begin(), measures.end(), [&](const Measure& m) {
      return m.staff == staff && std::fabs(m.x1 - x0) < 0.0001f && !holds_nothing(m);
    });
    // Measures of the same system matter when they cover more than half of the stretch. For a
    // stretch from 0.80 to 0.90, one from 0.84 to 0.95 overlaps by 0.06 and must be empty too.
    const bool empty_column = std::all_of(measures.begin(), measures.end(), [&](const Measure& m) {
      const float overlap = std::min(m.x1, x1) - std::max(m.x0, x0);
      return system_of(m.staff) != system || overlap <= 0.5f * (x1 - x0) || holds_nothing(m);
    });
    if (!after_music || !empty_column) return std::nullopt;
    return x0;
  };
  std::vector<RepeatBar> starts;
  for (RepeatBar& r : form.repeats) {
    if (!r.end) continue;
    const std::optional<float> left = empty_stretch_left(r.staff, r.x);
    if (!left) continue;
    // A bar that both closes and opens is split: the opening half stays at the old x and the
    // closing half moves. New bars wait in their own list, since growing form.repeats here would
    // invalidate r.
    if (r.start) starts.push_back({r.staff, r.x, true, false});
    r = {r.staff, *left, false, true};
  }
  form.repeats.insert(form.repeats.end(), starts.begin(), starts.end());
  sort_form_refs(form.repeats);
}

std::vector<TextEntry> page_text_entries(const PagePrimitives& page) {
  std::vector<TextEntry> out;
  for (std::size_t i = 0; i < page.texts.size(); ++i) {
    const PageText& t = page.texts[i];
    TextEntry e{t.text,       t.box.left,
                t.box.right,  t.size,
                std::nullopt, static_cast<std::uint8_t>(i < page.text_italic.size() && page.text_italic[i] ? 1 : 0)};
    // The font is taken from the text box with exactly the same rectangle. Without one, or with an
    // empty name, it stays unset, and keep_jump_mark then passes the entry over.
    const auto box = std::find_if(page.text_boxes.begin(), page.text_boxes.end(),
                                  [&](const TextBox& b) { return b.box == t.box; });
    if (box != page.text_boxes.end() && !box->font.empty()) e.font = box->font;
    out.push_back(std::move(e));
  }
  return out;
}

// Spaces, digits, punctuation and the bytes of non-ASCII characters are dropped; setting the bit
// 0x20 lowers the letters that remain.
std::string letters_lower(std::string_view text) {
  std::string out;
  for (char c : text)
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) out.push_back(static_cast<char>(c | 0x20));
  return out;
}

// Tests Coda and Fine marks, whose single word may also stand in ordinary text. A mark with no
// matching text, such as one read from a glyph, is kept.
bool keep_jump_mark(std::span<const TextEntry> texts, const JumpMark& mark) {
  using Sign = JumpKind::Sign;
  if (mark.jump.sign != Sign::Coda && mark.jump.sign != Sign::Fine) return true;
  const std::string_view word = mark.jump.sign == Sign::Coda ? "coda" : "fine";
  for (const TextEntry& e : texts) {
    if (!(mark.x1 > e.x0 && mark.x0 < e.x1) || letters_lower(e.text) != word || !e.font) continue;
    // The other form words of the page share the mark's font as a rule and
    // say nothing of body text.
    const auto alike = std::count_if(texts.begin(), texts.end(), [&](const TextEntry& o) {
      return o.font == e.font && o.style == e.style && std::fabs(o.size - e.size) <= 0.005f &&
             (&o == &e || !phrase_jump(o.text));
    });
    // The entry counts itself, so two other texts of the same font, style and size are enough to
    // make it body text.
    if (alike >= 3) return false;
  }
  return true;
}

// Returns one list per staff, in points, and read_repeats indexes it by staff. Ordinary dots are
// collected as candidates too; the pairing there sorts them out.
std::vector<std::vector<PagePoint>> repeat_dots(const PagePass& pass) {
  std::vector<std::vector<PagePoint>> out(pass.staves.size());
  const float w = pass.page_size[0], h = pass.page_size[1];
  for (const PageSymbol& symbol : pass.symbols) {
    const TextGlyph* g = pass.glyph_of(symbol);
    if (!symbol.staff || *symbol.staff >= pass.staves.size() || !g) continue;
    if (symbol.symbol.kind != SymbolKind::Dot && g->unicode != 0xE044 && g->glyph_name != "repeatDot") continue;
    const StaffLines& s = pass.staves[*symbol.staff];
    const float sp = s.space;
    const PagePoint p{(g->x + g->extent / 2) * w, g->y * h};
    if (s.top + 0.8f * sp < p.y && p.y < s.bottom - 0.8f * sp) out[*symbol.staff].push_back(p);
  }
  return out;
}

// Keeps lines that cover the staff from top to bottom, allowing them to stop 0.3 spaces short at
// either end. Heights grow downwards, so a smaller top lies higher.
std::vector<float> staff_spanning_lines(std::span<const StemLine> lines, const StaffLines& s) {
  const float sp = s.space;
  const float left = s.x0 - 0.5f * sp, right = s.x1 + 1, top = s.top + 0.3f * sp, bottom = s.bottom - 0.3f * sp;
  std::vector<float> out;
  for (const StemLine& l : lines)
    if (left < l.x && l.x < right && l.top <= top && l.bottom >= bottom) out.push_back(l.x);
  return out;
}

PageForm read_page_form(const PagePass& pass, std::span<const StemLine> bar_lines,
                        std::span<const std::vector<StaffSymbol>> staff_symbols) {
  PageForm form;
  read_repeats(pass, bar_lines, staff_symbols, form.repeats);
  const float w = pass.page_size[0], h = pass.page_size[1];
  for (const VoltaBracket& v : pass.voltas) form.voltas.push_back({v.staff, v.x0 / w, v.x1 / w, v.passes, v.closed});
  read_word_jumps(pass, form.jumps);
  if (pass.primitives)
    for (const TextGlyph& g : pass.primitives->glyphs) {
      const auto jump = glyph_jump(g);
      if (!jump) continue;
      const auto staff = staff_near(pass, (g.x + g.extent / 2) * w, g.y * h, 8, 2, 2);
      if (staff) form.jumps.push_back({*staff, g.x, g.x + g.extent, *jump});
    }
  // Runs after both the words and the glyphs have added their jumps, so marks from either source
  // are checked.
  if (pass.primitives) {
    const std::vector<TextEntry> texts = page_text_entries(*pass.primitives);
    std::erase_if(form.jumps, [&](const JumpMark& m) { return !keep_jump_mark(texts, m); });
  }
  return form;
}

// Gives unnumbered brackets the passes of the bracket left open before them. The list open is both
// input and output, so pages must be handled in reading order with the same list.
void continue_voltas(std::vector<VoltaMark>& voltas, std::span<const Staff> staves, std::vector<std::uint8_t>& open) {
  const auto system_of = [&](const VoltaMark& v) { return v.staff < staves.size() ? staves[v.staff].system : 0; };
  std::vector<std::uint64_t> systems;
  for (const Staff& s : staves) systems.push_back(s.system);
  std::sort(systems.begin(), systems.end());
  systems.erase(std::unique(systems.begin(), systems.end()), systems.end());
  std::vector<bool> dropped(voltas.size(), false);
  for (const std::uint64_t system : systems) {
    const VoltaMark* last = nullptr;
    for (std::size_t i = 0; i < voltas.size(); ++i) {
      VoltaMark& v = voltas[i];
      if (v.staff >= staves.size() || system_of(v) != system) continue;
      // A bracket without passes continues the open one: after a system that ends with an open
      // bracket for pass 1, it gets pass 1. With nothing open it is marked for removal.
      if (v.passes.empty()) {
        dropped[i] = open.empty();
        v.passes = open;
      }
      if (!dropped[i] && (!last || v.x1 > last->x1)) last = &v;
    }
    // abcm2ps ends an open bracket a little short of the staff's end.
    const bool runs_on = last && !last->closed && staves[last->staff].x1 - last->x1 < 0.02f;
    // Only the bracket reaching furthest right can run on, and only if it is unclosed and ends
    // near the staff's end. A system without brackets clears the list.
    open = runs_on ? last->passes : std::vector<std::uint8_t>{};
  }
  // Removal waits until here because last points into voltas. The counter relies on the elements
  // being visited once each, from the front.
  std::size_t k = 0;
  std::erase_if(voltas, [&](const VoltaMark&) { return dropped[k++]; });
}

}  // namespace tolvarine::score_reader
