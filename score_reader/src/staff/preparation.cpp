#include "staff/preparation.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

namespace {

bool near_bar_line(float x, std::span<const float> bar_xs) {
  return std::any_of(bar_xs.begin(), bar_xs.end(), [&](float b) { return std::fabs(b - x) < 0.2f; });
}

bool within_lines(float x, const StaffGeometry& staff) { return x > staff.x0 && x < staff.x1 + 1.0f; }

bool same_stem(const StemLine& a, const StemLine& b, float tolerance) {
  return std::fabs(a.x - b.x) < tolerance && std::fabs(a.top - b.top) < tolerance &&
         std::fabs(a.bottom - b.bottom) < tolerance;
}

bool all_alike(const std::vector<StemLine>& stems, float space) {
  return std::all_of(stems.begin(), stems.end(),
                     [&](const StemLine& s) { return same_stem(s, stems[0], 0.1f * space); });
}

// A stem end carries a beam or a flag.
bool end_finished(float x, float y, std::span<const StaffSymbol> symbols, std::span<const BeamLine> beams,
                  float space) {
  for (const BeamLine& b : beams)
    if (b.spans(x) && std::fabs(b.y_at(x) - y) < 0.5f * space) return true;
  return std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& f) {
    return f.symbol.kind == SymbolKind::Flag && std::fabs(f.x - x) < 0.6f * space && std::fabs(f.y - y) < 1.5f * space;
  });
}

}  // namespace

PercussionTest percussion_test(std::span<const StaffSymbol> symbols, bool read_percussion) {
  const auto any = [&](auto pred) { return std::any_of(symbols.begin(), symbols.end(), pred); };
  const bool percussion_clef = any([](const StaffSymbol& s) { return s.symbol.kind == SymbolKind::PercussionClef; });
  const bool some_clef = any([](const StaffSymbol& s) {
    return s.symbol.kind == SymbolKind::Clef || s.symbol.kind == SymbolKind::PercussionClef;
  });
  PercussionTest t;
  t.percussion_mode = percussion_clef && read_percussion;
  t.unpitched = some_clef ? percussion_clef && !read_percussion
                          : any([](const StaffSymbol& s) { return s.symbol.kind == SymbolKind::XHead; });
  return t;
}

PercussionHeads convert_percussion_heads(std::span<const StaffSymbol> symbols) {
  PercussionHeads out;
  out.symbols.reserve(symbols.size());
  for (StaffSymbol s : symbols) {
    if (s.symbol.kind == SymbolKind::XHead) {
      out.drums.push_back({s.centre_x(), s.y, static_cast<std::uint8_t>(s.symbol.drum.shape)});
      s.symbol = GlyphSymbol::head_of(s.symbol.drum.fill);
    } else if (s.symbol.kind == SymbolKind::SlashHead) {
      out.drums.push_back({s.centre_x(), s.y, 5});
      s.symbol = GlyphSymbol::head_of(s.symbol.head);
    }
    out.symbols.push_back(s);
  }
  return out;
}

std::vector<StaffSymbol> pitched_shaped_heads(std::vector<StaffSymbol> symbols) {
  for (StaffSymbol& s : symbols) {
    if (s.symbol.kind == SymbolKind::XHead) {
      // A triangle keeps its shape: its stem meets it elsewhere.
      const DrumHead drum = s.symbol.drum;
      s.symbol = GlyphSymbol::head_of(drum.fill);
      if (drum.shape == DrumShape::Triangle) s.symbol.drum.shape = drum.shape;
    } else if (s.symbol.kind == SymbolKind::SlashHead) {
      s.symbol = GlyphSymbol::head_of(s.symbol.head);
    }
  }
  return symbols;
}

std::vector<StemLine> reach_slash_heads(std::span<const StemLine> strokes, std::span<const StaffSymbol> symbols,
                                        float space) {
  std::vector<StemLine> out(strokes.begin(), strokes.end());
  const auto reaches = [&](float gap) { return gap > 0 && gap <= 1.3f * space; };
  for (const StaffSymbol& h : symbols) {
    if (h.symbol.kind != SymbolKind::SlashHead) continue;
    for (StemLine& k : out) {
      if (std::fabs(k.x - h.x) < 0.35f * space && reaches(k.top - h.y)) k.top = h.y;
      else if (std::fabs(k.x - h.right()) < 0.45f * space && reaches(h.y - k.bottom)) k.bottom = h.y;
    }
  }
  return out;
}

namespace {

// Whether a stroke can be a stem of the staff wherever it stands in y: long
// enough, within the staff's lines in x and on no bar line.
bool stem_shape_usable(const StemLine& stem, const StaffGeometry& staff, std::span<const BeamLine> beams,
                       std::span<const float> bar_xs, bool short_beamed_stems) {
  const float s = staff.space;
  const float length = stem.bottom - stem.top;
  bool long_enough = length >= 1.5f * s;
  if (!long_enough && short_beamed_stems && length >= 1.2f * s)
    long_enough = std::any_of(beams.begin(), beams.end(), [&](const BeamLine& b) {
      if (!b.spans(stem.x)) return false;
      const float y = b.y_at(stem.x);
      return std::fabs(y - stem.top) < 0.5f * s || std::fabs(y - stem.bottom) < 0.5f * s;
    });
  return long_enough && within_lines(stem.x, staff) && !near_bar_line(stem.x, bar_xs);
}

// Whether stroke `k` is a stem going up from `head`'s right edge, or down
// from its left edge.
bool up_stem_of(const StaffSymbol& head, const StemLine& k, float space) {
  return std::fabs(k.x - head.right()) < 0.45f * space && std::fabs(k.bottom - head.y) < 0.7f * space &&
         k.top < head.y - 1.5f * space;
}

bool down_stem_of(const StaffSymbol& head, const StemLine& k, float space) {
  return std::fabs(k.x - head.x) < 0.35f * space && std::fabs(k.top - head.y) < 0.7f * space &&
         k.bottom > head.y + 1.5f * space;
}

// The heights within six spaces of a staff's lines.
struct NearBand {
  float top = 0, bottom = 0;
  bool meets(const StemLine& stem) const { return stem.bottom > top && stem.top < bottom; }
};

NearBand near_band(const StaffGeometry& staff) { return {staff.top - 6 * staff.space, staff.bottom + 6 * staff.space}; }

bool near_staff(const StemLine& stem, const StaffGeometry& staff) { return near_band(staff).meets(stem); }

}  // namespace

bool stem_is_usable(const StemLine& stem, const StaffGeometry& staff, std::span<const BeamLine> beams,
                    std::span<const float> bar_xs, bool short_beamed_stems) {
  return stem_shape_usable(stem, staff, beams, bar_xs, short_beamed_stems) && near_staff(stem, staff);
}

std::vector<StemLine> filter_stems(std::span<const StemLine> strokes, const StaffGeometry& staff,
                                   std::span<const BeamLine> beams, std::span<const float> bar_xs,
                                   bool short_beamed_stems, std::span<const StaffSymbol> symbols) {
  const float s = staff.space;
  // The heads by their left edge, looked up only for strokes far from the
  // staff (most are another staff's stems).
  std::vector<const StaffSymbol*> heads;
  bool heads_sorted = false;
  // The heights from 0.7 of a space above the highest head to as far below
  // the lowest.
  float top = 0, bottom = 0;
  const auto sort_heads = [&] {
    if (heads_sorted) return;
    heads.reserve(notehead_count(symbols));
    for (const StaffSymbol& h : symbols)
      if (is_notehead(h.symbol)) heads.push_back(&h);
    base::sort_stable(heads.begin(), heads.end(),
                      [](const StaffSymbol* a, const StaffSymbol* b) { return base::total_less(a->x, b->x); });
    if (!heads.empty()) {
      const auto [hi, lo] = std::minmax_element(
          heads.begin(), heads.end(),
          [](const StaffSymbol* a, const StaffSymbol* b) { return base::total_less(a->y, b->y); });
      top = (*hi)->y - 0.7f * s, bottom = (*lo)->y + 0.7f * s;
    }
    heads_sorted = true;
  };
  const auto starts_at_head = [&](const StemLine& k) {
    sort_heads();
    // A stem ends at its head's height: most far strokes end at no height a
    // head of this staff has.
    const auto at_heads = [&](float y) { return y > top && y < bottom; };
    if (heads.empty() || !(at_heads(k.top) || at_heads(k.bottom))) return false;
    // A head's stem stands at its left edge or, going up, its right edge:
    // no head is wider than four spaces.
    auto it = std::lower_bound(heads.begin(), heads.end(), k.x - 4 * s,
                               [](const StaffSymbol* h, float x) { return h->x < x; });
    for (; it != heads.end() && (*it)->x < k.x + 0.35f * s; ++it)
      if (up_stem_of(**it, k, s) || down_stem_of(**it, k, s)) return true;
    return false;
  };
  // A stem cut short by a beam that passes close by its head (a beam across
  // the staves, as abcm2ps draws it): from the head's edge to the beam, at
  // least 0.9 of a space.
  const auto beamed_from_head = [&](const StemLine& k) {
    if (!(k.bottom - k.top >= 0.9f * s) || !within_lines(k.x, staff) || near_bar_line(k.x, bar_xs)) return false;
    const auto beam_at = [&](float y) {
      return std::any_of(beams.begin(), beams.end(),
                         [&](const BeamLine& b) { return b.spans(k.x) && std::fabs(b.y_at(k.x) - y) < 0.5f * s; });
    };
    const bool down = beam_at(k.bottom), up = beam_at(k.top);
    if (down == up) return false;
    return std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& h) {
      if (!is_notehead(h.symbol)) return false;
      return down ? std::fabs(k.x - h.x) < 0.35f * s && std::fabs(k.top - h.y) < 0.3f * s
                  : std::fabs(k.x - h.right()) < 0.45f * s && std::fabs(k.bottom - h.y) < 0.3f * s;
    });
  };
  const NearBand band = near_band(staff);
  // Where the heads' heights lie within the band, a stroke (its top over its
  // bottom) off the band ends at none of them: only the band is asked of it.
  sort_heads();
  const bool heads_in_band = heads.empty() || (band.top <= top && bottom <= band.bottom);
  // The strokes are the page's: the staff's stems are gathered in a list
  // kept from staff to staff and handed on in one of their own size.
  thread_local std::vector<StemLine> kept;
  kept.clear();
  for (const StemLine& k : strokes) {
    if (!band.meets(k) && ((heads_in_band && k.top <= k.bottom) || !starts_at_head(k))) continue;
    if (stem_shape_usable(k, staff, beams, bar_xs, short_beamed_stems) || beamed_from_head(k)) kept.push_back(k);
  }
  return std::vector<StemLine>(kept.begin(), kept.end());
}

std::vector<StemLine> drop_accidental_strokes(std::vector<StemLine> stems, std::span<const StaffSymbol> symbols,
                                              float space) {
  // The staff's accidentals, few among its symbols, are walked for each
  // short stroke.
  std::vector<const StaffSymbol*> accidentals;
  for (const StaffSymbol& a : symbols)
    if (a.symbol.kind == SymbolKind::Accidental) accidentals.push_back(&a);
  if (accidentals.empty()) return stems;
  std::erase_if(stems, [&](const StemLine& k) {
    if (!(k.bottom - k.top < 3 * space)) return false;
    const float mid = (k.top + k.bottom) / 2;
    return std::any_of(accidentals.begin(), accidentals.end(), [&](const StaffSymbol* a) {
      return a->x - 0.1f * space <= k.x && k.x <= a->right() + 0.1f * space && std::fabs(mid - a->y) < 1.5f * space;
    });
  });
  return stems;
}

std::vector<StemLine> up_stems_of_head(const StaffSymbol& head, std::span<const StemLine> stems, float space) {
  std::vector<StemLine> out;
  for (const StemLine& k : stems)
    if (up_stem_of(head, k, space)) out.push_back(k);
  return out;
}

std::vector<StemLine> down_stems_of_head(const StaffSymbol& head, std::span<const StemLine> stems, float space) {
  std::vector<StemLine> out;
  for (const StemLine& k : stems)
    if (down_stem_of(head, k, space)) out.push_back(k);
  return out;
}

std::vector<StaffSymbol> add_shared_heads(std::vector<StaffSymbol> list, std::span<const StemLine> stems,
                                          std::span<const BeamLine> beams, float space) {
  // The heads are looked for among the symbols as they came; the few twins
  // found join them at the end.
  const std::span<const StaffSymbol> symbols = list;
  std::vector<StaffSymbol> twins;
  // A stem of a head stands within half a space of its left or right edge
  // (a stem at no x stands at none): the stems are looked for by x, among
  // those within a space of that edge.
  std::vector<std::pair<float, std::size_t>> by_x;
  by_x.reserve(stems.size());
  for (std::size_t k = 0; k < stems.size(); ++k)
    if (!std::isnan(stems[k].x)) by_x.push_back({stems[k].x, k});
  base::sort_keyed(by_x);
  const auto any_stem_near = [&](float x, auto&& test) {
    const float lo = x - space, hi = x + space;
    if (!(lo <= hi)) return false;
    for (auto it = std::lower_bound(by_x.begin(), by_x.end(), std::pair<float, std::size_t>{lo, 0});
         it != by_x.end() && it->first <= hi; ++it)
      if (test(stems[it->second])) return true;
    return false;
  };
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    const StaffSymbol& h = symbols[i];
    if (h.symbol.kind != SymbolKind::Head || (h.symbol.head != HeadKind::Black && h.symbol.head != HeadKind::Half))
      continue;
    // A head with stems both ways is rare: a stem down from it and one up
    // are looked for first, without listing, and then the other heads at
    // its place.
    if (!(space > 0) || !any_stem_near(h.x, [&](const StemLine& k) { return down_stem_of(h, k, space); }) ||
        !any_stem_near(h.right(), [&](const StemLine& k) { return up_stem_of(h, k, space); }))
      continue;
    // A stem whose end stands nearer another head's height is that head's:
    // crossed voices a third apart in one column, the upper head's stem
    // down by the lower head's edge.
    const auto other_end = [&](const StemLine& k, bool down) {
      const float end = down ? k.top : k.bottom;
      return std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& o) {
        return &o != &h && is_notehead(o.symbol) && (down ? down_stem_of(o, k, space) : up_stem_of(o, k, space)) &&
               std::fabs(o.y - end) < std::fabs(h.y - end) - 0.1f * space;
      });
    };
    auto up = up_stems_of_head(h, stems, space);
    std::erase_if(up, [&](const StemLine& k) { return other_end(k, false); });
    if (up.empty()) continue;
    auto down = down_stems_of_head(h, stems, space);
    std::erase_if(down, [&](const StemLine& k) { return other_end(k, true); });
    if (down.empty() || !all_alike(up, space) || !all_alike(down, space)) continue;
    bool crowded = false;
    for (std::size_t j = 0; j < symbols.size() && !crowded; ++j)
      crowded = j != i && is_notehead(symbols[j].symbol) && std::fabs(symbols[j].x - h.x) < 0.1f * space &&
                std::fabs(symbols[j].y - h.y) < 0.1f * space;
    if (crowded) continue;
    StaffSymbol twin = h;
    twin.symbol = GlyphSymbol::head_of(HeadKind::Black);
    if (h.symbol.head == HeadKind::Half) {
      const bool up_done = end_finished(up[0].x, up[0].top, symbols, beams, space);
      const bool down_done = end_finished(down[0].x, down[0].bottom, symbols, beams, space);
      if (up_done && down_done) continue;
      if (!up_done && !down_done) twin.symbol = h.symbol;
    }
    twins.push_back(twin);
  }
  list.insert(list.end(), twins.begin(), twins.end());
  return list;
}

std::vector<StemLine> add_short_stems(std::vector<StemLine> usable, std::span<const StemLine> strokes,
                                      std::span<const StaffSymbol> symbols, const StaffGeometry& staff,
                                      std::span<const float> bar_xs, float typical_head_height) {
  const float s = staff.space;
  const auto small_head = [&](const StaffSymbol& h) {
    return is_notehead(h.symbol) && h.height < 0.8f * typical_head_height;
  };
  // A staff without small heads (most) has no short stems to add.
  if (std::none_of(symbols.begin(), symbols.end(), small_head)) return usable;
  const auto small_head_at = [&](const StemLine& k) {
    const auto at_end = [&](float end) {
      return std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& h) {
        if (!small_head(h)) return false;
        if (!(std::fabs(h.y - end) < 0.4f * s)) return false;
        return std::fabs(h.right_stem_point() - k.x) < 0.3f * s || std::fabs(h.right() - k.x) < 0.3f * s ||
               std::fabs(h.x - k.x) < 0.3f * s;
      });
    };
    return at_end(k.top) || at_end(k.bottom);
  };
  const float shortest = 0.9f * s, longest = 1.5f * s;
  for (const StemLine& k : strokes) {
    const float length = k.bottom - k.top;
    if (!(length >= shortest && length < longest) || !within_lines(k.x, staff) || near_bar_line(k.x, bar_xs)) continue;
    if (!small_head_at(k)) continue;
    const bool known = std::any_of(usable.begin(), usable.end(), [&](const StemLine& u) {
      return u.x == k.x && u.top == k.top && u.bottom == k.bottom;
    });
    if (!known) usable.push_back(k);
  }
  return usable;
}

}  // namespace tolvarine::score_reader
