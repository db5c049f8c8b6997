#include "staff/stems.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "notation/coordinate_index.hpp"
#include "staff/stem_chords.hpp"
#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/thread_room.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::score_reader {

namespace {

// A notehead is attached at a stem x on its right or its left edge.
bool attached_at(const StaffSymbol& head, float stem_x, float space) {
  return std::fabs(stem_x - (head.x + head.width)) < 0.45f * space || std::fabs(stem_x - head.x) < 0.35f * space;
}

bool same_spot(const StaffSymbol& a, const StaffSymbol& b, float space) {
  return std::fabs(a.x - b.x) < 0.1f * space && std::fabs(a.y - b.y) < 0.1f * space;
}

// Some beam over x passes within half a space of y.
bool beam_near(std::span<const BeamLine> beams, float x, float y, float space) {
  return std::any_of(beams.begin(), beams.end(),
                     [&](const BeamLine& b) { return b.spans(x) && std::fabs(b.y_at(x) - y) < 0.5f * space; });
}

bool contains(std::span<const std::size_t> list, std::size_t v) {
  return std::find(list.begin(), list.end(), v) != list.end();
}

bool is_stemmed_head(const GlyphSymbol& s) {
  if (s.kind == SymbolKind::Note) return true;
  return s.kind == SymbolKind::Head && s.head != HeadKind::Whole && s.head != HeadKind::Breve &&
         s.head != HeadKind::Longa && s.head != HeadKind::Square;
}

// An entry of a list by x before x (the lists are searched by x alone).
bool x_less(const std::pair<float, std::size_t>& entry, float x) { return entry.first < x; }

bool black_or_half(const GlyphSymbol& s) {
  return s.kind == SymbolKind::Head && (s.head == HeadKind::Black || s.head == HeadKind::Half);
}

// The stem search of one staff: the working symbols, the usable stems with
// their twins, the beams and the two switches that change its tie-breaks.
class StemAttacher {
 public:
  StemAttacher(std::span<const StaffSymbol> symbols, std::span<const StemLine> stems,
               std::span<const std::size_t> twins, std::span<const BeamLine> beams, float space, bool short_beamed,
               bool beam_option)
      : symbols_(symbols),
        stems_(stems),
        twins_(twins),
        beams_(beams),
        s_(space),
        short_beamed_(short_beamed),
        beam_option_(beam_option),
        result_(symbols.size()) {
    // The stems by x, for the search of each head's stems near it; a stem at
    // no finite x is near no head.
    by_x_.clear();
    by_x_.reserve(stems_.size());
    for (std::size_t i = 0; i < stems_.size(); ++i)
      if (std::isfinite(stems_[i].x)) by_x_.push_back({stems_[i].x, i});
    base::sort_keyed(by_x_);
    // The noteheads by x likewise, for the heads at one spot; a head at no
    // finite x is at no head's spot.
    heads_by_x_.clear();
    heads_by_x_.reserve(notehead_count(symbols_));
    for (std::size_t i = 0; i < symbols_.size(); ++i)
      if (is_notehead(symbols_[i].symbol) && std::isfinite(symbols_[i].x)) heads_by_x_.push_back({symbols_[i].x, i});
    base::sort_keyed(heads_by_x_);
  }

  std::vector<std::optional<std::size_t>> run() {
    pass_one_stem_per_head();
    pass_half_and_black_at_one_spot();
    pass_collinear_stems();
    return std::move(result_);
  }

 private:
  std::size_t twin(std::size_t stem) const { return stem < twins_.size() ? twins_[stem] : stem; }

  // How one stem stands to one notehead.
  struct Fit {
    float left = 0;   // distance to the left edge
    float right = 0;  // distance to the right stem point
    float nearest = 0;
    bool near = false;
    bool fits = false;  // hangs up from a right-side head, down from a left-side one
    bool end_at_head = false;
    float end_gap = 0;  // from the head to the stem's nearer end
    bool spans = false;
  };

  Fit fit(const StaffSymbol& h, const StemLine& st) const {
    const float hy = h.y;
    const float tolerance = beam_option_ ? 0.4f * s_ : 0.3f * s_;
    Fit f;
    f.left = std::fabs(st.x - h.x);
    f.right = std::fabs(st.x - h.right_stem_point());
    f.nearest = std::isnan(f.left) ? f.right : std::min(f.left, f.right);
    f.near = f.left < 0.35f * s_ || f.right < 0.45f * s_;
    const bool right_side = f.left > f.right;
    const float far_end = right_side ? st.top : st.bottom;
    const float near_end = right_side ? st.bottom : st.top;
    f.fits = std::fabs(hy - far_end) > std::fabs(hy - near_end);
    f.end_gap = std::min(std::fabs(hy - st.top), std::fabs(hy - st.bottom));
    f.end_at_head = f.end_gap < tolerance;
    f.spans = st.top - 0.1f * s_ <= hy && hy <= st.bottom + 0.1f * s_;
    return f;
  }

  // A beam at the stem's end away from the head.
  bool beamed_far_end(const StaffSymbol& h, const StemLine& st) const {
    const float end = std::fabs(h.y - st.bottom) < std::fabs(h.y - st.top) ? st.top : st.bottom;
    return beam_near(beams_, st.x, end, s_);
  }

  // The best stem for notehead h among those whose identity (twin id, or raw
  // index when `by_twin` is false) is not excluded.
  // Only a stem near the head (its x within 0.35 of a space of the head's
  // left edge or 0.45 of its right stem point) can be chosen, so the stems
  // looked at, in their order, are those of the window of x around the head.
  std::optional<std::size_t> choose_stem(const StaffSymbol& h, std::span<const std::size_t> excluded,
                                         bool by_twin) const {
    std::optional<std::size_t> best;
    Fit b;
    const auto consider = [&](std::size_t i) { consider_stem(h, excluded, by_twin, i, best, b); };
    const float left = h.x, right = h.right_stem_point();
    if (!std::isfinite(left) || !std::isfinite(right) || !(s_ > 0) || !std::isfinite(s_)) {
      for (std::size_t i = 0; i < stems_.size(); ++i) consider(i);
      return best;
    }
    const float pad = 0.05f * s_;
    const float lo = std::min(left - 0.35f * s_, right - 0.45f * s_) - pad;
    const float hi = std::max(left + 0.35f * s_, right + 0.45f * s_) + pad;
    window_.clear();
    for (auto it = std::lower_bound(by_x_.begin(), by_x_.end(), lo, x_less); it != by_x_.end() && it->first <= hi; ++it)
      window_.push_back(it->second);
    std::sort(window_.begin(), window_.end());
    for (std::size_t i : window_) consider(i);
    return best;
  }

  // Stem i against the best stem found so far for notehead h: taken in its
  // place when it fits better.
  void consider_stem(const StaffSymbol& h, std::span<const std::size_t> excluded, bool by_twin, std::size_t i,
                     std::optional<std::size_t>& best, Fit& b) const {
    const StemLine& st = stems_[i];
    // A triangle's stem starts at a corner of its base, further from the
    // head's middle than a round head's.
    const float reach = h.symbol.drum.shape == DrumShape::Triangle ? 0.85f * s_ : 0.6f * s_;
    if (!(st.top - reach <= h.y && h.y <= st.bottom + reach)) return;
    if (contains(excluded, by_twin ? twin(i) : i)) return;
    const Fit f = fit(h, st);
    if (!best) {
      if (f.near) best = i, b = f;
      return;
    }
    const float m = f.nearest - b.nearest;
    bool take = false;
    if (f.near && f.end_at_head != b.end_at_head && (f.end_at_head ? b.spans : f.spans) &&
        (f.end_at_head ? f.fits : b.fits)) {
      // Of a stem that ends at the head and one that runs on through it
      // (crossed voices a third or more apart in one column, each stem
      // reaching through the other voice's head), the head takes the one
      // it ends, where that one leaves it on its own side: a stem down from
      // the left edge of the next note a step higher, set close after a
      // chord, is not the chord's.
      take = f.end_at_head;
    } else if (short_beamed_ && std::fabs(m) < 0.35f * s_ && f.end_at_head && b.end_at_head && f.fits != b.fits) {
      take = f.fits;
    } else if (const bool fs = f.end_at_head && f.fits, fb = b.end_at_head && b.fits;
               beam_option_ && std::fabs(st.x - stems_[*best].x) > 0.5f * s_ && std::fabs(m) < 0.35f * s_ && fs != fb) {
      take = fs;
    } else if (std::fabs(m) < 0.2f) {
      // Two stems in one line, one up from the head and one down from it (a
      // head of each voice on one pitch, set side by side): each head takes
      // the one that leaves it on its own side.
      if (f.spans != b.spans) take = f.spans;
      else if (f.end_at_head && b.end_at_head && f.fits != b.fits) take = f.fits;
      else take = beamed_far_end(h, st) && !beamed_far_end(h, stems_[*best]);
    } else if (std::fabs(m) < 0.35f * s_ && f.fits != b.fits && (f.fits ? f : b).end_at_head &&
               (f.fits ? b : f).end_gap < 0.75f * s_) {
      // Two heads of one pitch or a second apart side by side, a stem up
      // from the left one's right side and one down from the right one's
      // left side, close together (abcm2ps): each head takes the stem that
      // leaves it on its own side.
      take = f.fits;
    } else {
      take = f.nearest < b.nearest;
    }
    if (take && f.near) best = i, b = f;
  }

  // A beam or a flag at the stem's end away from y.
  bool stem_end_finished(std::size_t stem, float y) const {
    const StemLine& st = stems_[stem];
    const float far_end = std::fabs(y - st.bottom) < std::fabs(y - st.top) ? st.top : st.bottom;
    if (beam_near(beams_, st.x, far_end, s_)) return true;
    return std::any_of(symbols_.begin(), symbols_.end(), [&](const StaffSymbol& f) {
      return f.symbol.kind == SymbolKind::Flag && std::fabs(f.x - st.x) < 0.6f * s_ &&
             std::fabs(f.y - far_end) < 1.5f * s_;
    });
  }

  // The stem ids of the earlier noteheads at the same spot as notehead i,
  // in their order. Only heads within a tenth of a space of its x can be at
  // its spot, so those of the window of x around it are looked at.
  void stems_taken_at_spot(std::size_t i, std::vector<std::size_t>& taken) {
    taken.clear();
    const auto take = [&](std::size_t j) {
      if (j < i && result_[j] && is_notehead(symbols_[j].symbol) && same_spot(symbols_[j], symbols_[i], s_))
        spot_heads_.push_back(j);
    };
    spot_heads_.clear();
    each_symbol_near(i, take);
    std::sort(spot_heads_.begin(), spot_heads_.end());
    for (std::size_t j : spot_heads_) taken.push_back(*result_[j]);
  }

  // Calls f with every notehead within a tenth of a space of symbol i's x
  // (and some more), in no set order; with every symbol where its x or the
  // space is no finite number.
  template <typename F>
  void each_symbol_near(std::size_t i, F&& f) const {
    const float x = symbols_[i].x;
    if (!std::isfinite(x) || !(s_ > 0) || !std::isfinite(s_)) {
      for (std::size_t j = 0; j < symbols_.size(); ++j) f(j);
      return;
    }
    for (auto it = std::lower_bound(heads_by_x_.begin(), heads_by_x_.end(), x - 0.2f * s_, x_less);
         it != heads_by_x_.end() && it->first <= x + 0.2f * s_; ++it)
      f(it->second);
  }

  void pass_one_stem_per_head() {
    std::vector<std::size_t> taken;
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
      const StaffSymbol& h = symbols_[i];
      if (!is_stemmed_head(h.symbol)) continue;
      stems_taken_at_spot(i, taken);
      if (auto s = choose_stem(h, taken, true)) {
        result_[i] = twin(*s);
        continue;
      }
      // A stem drawn twice: the second head at the spot takes the second drawing.
      if (auto s = choose_stem(h, taken, false); s && contains(taken, twin(*s))) {
        result_[i] = *s;
        continue;
      }
      if (auto s = choose_stem(h, {}, true)) result_[i] = twin(*s);
    }
  }

  // A half head and a black head at one spot: the beamed or flagged stem goes
  // to the black head.
  void pass_half_and_black_at_one_spot() {
    const GlyphSymbol half = GlyphSymbol::head_of(HeadKind::Half);
    const GlyphSymbol black = GlyphSymbol::head_of(HeadKind::Black);
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
      if (symbols_[i].symbol != half) continue;
      // The first black head at its spot.
      std::optional<std::size_t> other;
      const auto consider = [&](std::size_t j) {
        if (j != i && (!other || j < *other) && symbols_[j].symbol == black && same_spot(symbols_[i], symbols_[j], s_))
          other = j;
      };
      each_symbol_near(i, consider);
      if (!other || !result_[i] || !result_[*other] || *result_[i] == *result_[*other]) continue;
      const float y = symbols_[i].y;
      if (stem_end_finished(*result_[i], y) && !stem_end_finished(*result_[*other], y))
        std::swap(result_[i], result_[*other]);
    }
  }

  // The kind (Black or Half) of the notehead at one end of a stem, if any.
  std::optional<HeadKind> end_kind(const StemLine& st, float end) const {
    std::optional<std::size_t> nearest;
    float nearest_d = 0;
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
      const StaffSymbol& h = symbols_[i];
      if (!is_notehead(h.symbol) || !attached_at(h, st.x, s_)) continue;
      const float d = std::fabs(h.y - end);
      if (!(d < 0.3f * s_)) continue;
      if (!nearest || d < nearest_d) nearest = i, nearest_d = d;
    }
    if (!nearest || !black_or_half(symbols_[*nearest].symbol)) return std::nullopt;
    return symbols_[*nearest].symbol.head;
  }

  // Black and half heads on the wrong one of two collinear stems change over.
  void move_heads(std::size_t a, std::size_t b, HeadKind a_owns, HeadKind b_owns) {
    const StemLine& sa = stems_[a];
    const StemLine& sb = stems_[b];
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
      const StaffSymbol& h = symbols_[i];
      if (!black_or_half(h.symbol) || !result_[i]) continue;
      if (*result_[i] == twin(a) && h.symbol.head == b_owns && sb.top - 0.7f * s_ <= h.y &&
          h.y <= sb.bottom + 0.7f * s_)
        result_[i] = twin(b);
      else if (*result_[i] == twin(b) && h.symbol.head == a_owns && sa.top - 0.7f * s_ <= h.y &&
               h.y <= sa.bottom + 0.7f * s_)
        result_[i] = twin(a);
    }
  }

  // Heads at the shared end type (tops or bottoms) change over to the stem
  // whose end they sit at.
  void reattach_by_end(std::size_t a, std::size_t b, bool tops) {
    const StemLine& sa = stems_[a];
    const StemLine& sb = stems_[b];
    const float a_end = tops ? sa.top : sa.bottom;
    const float b_end = tops ? sb.top : sb.bottom;
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
      const StaffSymbol& h = symbols_[i];
      if (!is_notehead(h.symbol) || !result_[i]) continue;
      if (*result_[i] == twin(a) && std::fabs(h.y - b_end) < 0.3f * s_ && attached_at(h, sb.x, s_))
        result_[i] = twin(b);
      else if (*result_[i] == twin(b) && std::fabs(h.y - a_end) < 0.3f * s_ && attached_at(h, sa.x, s_))
        result_[i] = twin(a);
    }
  }

  static HeadKind other_kind(HeadKind k) { return k == HeadKind::Black ? HeadKind::Half : HeadKind::Black; }

  void pass_collinear_stems() {
    std::vector<std::size_t> later;
    for (std::size_t a = 0; a < stems_.size(); ++a) {
      // The later stems that may stand at this one's x, in their order: a
      // stem meets only those (none where it stands at no finite x).
      later.clear();
      if (s_ > 0) {
        const float x = stems_[a].x;
        if (!std::isfinite(x)) continue;
        for (auto it = std::lower_bound(by_x_.begin(), by_x_.end(), x - 0.2f * s_, x_less);
             it != by_x_.end() && it->first <= x + 0.2f * s_; ++it)
          if (it->second > a) later.push_back(it->second);
        std::sort(later.begin(), later.end());
      } else {
        for (std::size_t b = a + 1; b < stems_.size(); ++b) later.push_back(b);
      }
      for (std::size_t b : later) {
        const StemLine& sa = stems_[a];
        const StemLine& sb = stems_[b];
        if (!(std::fabs(sa.x - sb.x) < 0.1f * s_) || !(std::max(sa.top, sb.top) < std::min(sa.bottom, sb.bottom)) ||
            twin(a) == twin(b))
          continue;
        // Ends: [0] top, [1] bottom.
        const std::optional<HeadKind> ka[2] = {end_kind(sa, sa.top), end_kind(sa, sa.bottom)};
        const std::optional<HeadKind> kb[2] = {end_kind(sb, sb.top), end_kind(sb, sb.bottom)};
        const bool single_a = ka[0].has_value() != ka[1].has_value();
        const bool single_b = kb[0].has_value() != kb[1].has_value();
        const bool both_a = ka[0] && ka[1] && *ka[0] != *ka[1];
        const bool both_b = kb[0] && kb[1] && *kb[0] != *kb[1];
        if (single_a && single_b) {
          const int ea = ka[0] ? 0 : 1;
          const int eb = kb[0] ? 0 : 1;
          if (ea != eb) continue;
          if (*ka[ea] == *kb[eb]) {
            if (short_beamed_) reattach_by_end(a, b, ea == 0);
          } else {
            move_heads(a, b, *ka[ea], *kb[eb]);
          }
        } else if (single_a && both_b) {
          const int e = ka[0] ? 0 : 1;
          if (*kb[e] != *ka[e]) move_heads(a, b, *ka[e], other_kind(*ka[e]));
        } else if (both_a && single_b) {
          const int e = kb[0] ? 0 : 1;
          if (*ka[e] != *kb[e]) move_heads(a, b, other_kind(*kb[e]), *kb[e]);
        }
      }
    }
  }

  std::span<const StaffSymbol> symbols_;
  std::span<const StemLine> stems_;
  std::span<const std::size_t> twins_;
  std::span<const BeamLine> beams_;
  float s_;
  bool short_beamed_;
  bool beam_option_;
  std::vector<std::optional<std::size_t>> result_;
  // The walk's lists, in room the thread keeps from staff to staff.
  struct Lists {
    std::vector<std::pair<float, std::size_t>> by_x;        // finite stems by x
    std::vector<std::size_t> window;                        // the stems near one head
    std::vector<std::pair<float, std::size_t>> heads_by_x;  // noteheads at a finite x, by x
    std::vector<std::size_t> spot_heads;                    // the heads at one head's spot
  };
  base::ThreadRoom<Lists> lists_;
  std::vector<std::pair<float, std::size_t>>& by_x_ = lists_->by_x;
  std::vector<std::size_t>& window_ = lists_->window;
  std::vector<std::pair<float, std::size_t>>& heads_by_x_ = lists_->heads_by_x;
  std::vector<std::size_t>& spot_heads_ = lists_->spot_heads;
};

}  // namespace

std::vector<StemLine> join_split_stems(std::span<const StaffSymbol> symbols, std::span<const StemLine> stems,
                                       std::span<const BeamLine> beams, float s) {
  std::vector<StemLine> joined(stems.begin(), stems.end());
  std::vector<std::size_t> order(stems.size());
  std::iota(order.begin(), order.end(), 0);
  base::sort_stable(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (base::total_less(stems[a].x, stems[b].x) || base::total_less(stems[b].x, stems[a].x))
      return base::total_less(stems[a].x, stems[b].x);
    return base::total_less(stems[a].top, stems[b].top);
  });
  auto head_near = [&](float x, float lo, float hi) {
    return std::any_of(symbols.begin(), symbols.end(), [&](const StaffSymbol& h) {
      return is_notehead(h.symbol) && attached_at(h, x, s) && lo < h.y && h.y < hi;
    });
  };
  std::vector<bool> dropped(stems.size(), false);
  if (!order.empty()) {
    std::size_t current = order.front();
    for (std::size_t k = 1; k < order.size(); ++k) {
      StemLine& c = joined[current];
      const StemLine& n = joined[order[k]];
      const float gap = n.top - c.bottom;
      const bool join = std::fabs(n.x - c.x) < 0.1f * s && gap > 0 && gap < 1.2f * s &&
                        head_near(n.x, c.bottom - 0.2f * s, n.top + 0.5f * s) && !beam_near(beams, n.x, c.bottom, s) &&
                        !beam_near(beams, n.x, n.top, s) &&
                        head_near(n.x, c.top - 0.7f * s, c.top + 0.7f * s) !=
                            head_near(n.x, n.bottom - 0.7f * s, n.bottom + 0.7f * s);
      if (join) {
        c.bottom = n.bottom;
        dropped[order[k]] = true;
      } else {
        current = order[k];
      }
    }
  }
  std::vector<StemLine> out;
  for (std::size_t i = 0; i < joined.size(); ++i)
    if (!dropped[i]) out.push_back(joined[i]);
  return out;
}

std::vector<std::size_t> find_stem_twins(std::span<const StemLine> stems, float s) {
  std::vector<std::size_t> twins(stems.size());
  std::iota(twins.begin(), twins.end(), std::size_t{0});
  const float near = 0.1f * s;
  const auto twin = [&](std::size_t k, const StemLine& stem) {
    return twins[k] == k && std::fabs(stems[k].x - stem.x) < near && std::fabs(stems[k].top - stem.top) < near &&
           std::fabs(stems[k].bottom - stem.bottom) < near;
  };
  // A few stems are compared with each other; of more, only those within
  // twice the tolerance of a stem's x are looked at (the rounding of the
  // bounds hides none). Either way the first twin in the stems' order is
  // taken.
  constexpr std::size_t kCompareAll = 32;
  if (stems.size() <= kCompareAll) {
    for (std::size_t j = 0; j < stems.size(); ++j) {
      const float x = stems[j].x;
      for (std::size_t k = 0; k < j; ++k)
        if (std::fabs(stems[k].x - x) < near && twin(k, stems[j])) {
          twins[j] = k;
          break;
        }
    }
    return twins;
  }
  const CoordinateIndex by_x(stems, [](const StemLine& k) { return k.x; });
  for (std::size_t j = 0; j < stems.size(); ++j) {
    const StemLine& stem = stems[j];
    std::size_t first = j;
    by_x.each_between(stem.x - 2 * near, stem.x + 2 * near, [&](std::size_t k) {
      if (k < first && twin(k, stem)) first = k;
    });
    twins[j] = first;
  }
  return twins;
}

std::vector<std::optional<std::size_t>> attach_heads_to_stems(std::span<const StaffSymbol> symbols,
                                                              std::span<const StemLine> stems,
                                                              std::span<const std::size_t> twins,
                                                              std::span<const BeamLine> beams, float space,
                                                              bool short_beamed_stems, bool beam_option) {
  return StemAttacher(symbols, stems, twins, beams, space, short_beamed_stems, beam_option).run();
}

bool dots_stacked_around(const StaffSymbol& a, const StaffSymbol& b, const StaffSymbol& head, float s) {
  const float gap = std::fabs(b.y - a.y);
  return 0.6f * s < gap && gap < 1.4f * s && std::min(a.y, b.y) - 0.1f * s <= head.y &&
         head.y <= std::max(a.y, b.y) + 0.1f * s;
}

bool dot_pair_after(const StaffSymbol& head, std::span<const StaffSymbol> symbols, float s) {
  const auto after = [&](const StaffSymbol& d) {
    return d.symbol.kind == SymbolKind::Dot && head.right() - 0.1f * s < d.x && d.x < head.right() + 2 * s;
  };
  for (const StaffSymbol& a : symbols) {
    if (!after(a)) continue;
    for (const StaffSymbol& b : symbols) {
      if (&a == &b || !after(b)) continue;
      if (std::fabs(b.x - a.x) < 0.5f * s && dots_stacked_around(a, b, head, s)) return true;
      if (std::fabs(b.y - a.y) < 0.1f * s && b.x > a.x && b.x - a.x < 0.3f * s) return true;
    }
  }
  return false;
}

void move_shared_dot(std::vector<ChordEvent>& events, std::span<const std::uint8_t> dots,
                     std::span<const StaffSymbol> symbols, float s, bool one_value, SharedHead way) {
  const std::size_t n = std::min(events.size(), dots.size());
  auto head_at = [&](std::size_t index) -> const StaffSymbol* {
    return index < symbols.size() ? &symbols[index] : nullptr;
  };
  for (std::size_t i = 0; i < n; ++i) {
    ChordEvent& e = events[i];
    if (e.is_rest() || e.heads->size() != 1 || dots[i] == 0) continue;
    const StaffSymbol* head = head_at(e.heads->front());
    if (!head) continue;
    const Frac factor = dotted_value(Frac{1, 1}, dots[i]);
    const Frac undotted = frac_ops::div(e.dur, factor);
    for (std::size_t j = 0; j < n; ++j) {
      ChordEvent& o = events[j];
      if (j == i || dots[j] != 0 || o.is_rest() || o.up == e.up) continue;
      const bool shares = std::any_of(o.heads->begin(), o.heads->end(), [&](std::size_t k) {
        const StaffSymbol* h = head_at(k);
        return h && std::fabs(h->x - head->x) < 0.1f * s && std::fabs(h->y - head->y) < 0.1f * s;
      });
      if (!shares) continue;
      // Two dots one above the other after the head, or at one place but
      // for a little (abcm2ps, on a head in a space): each note has one.
      if (dots[i] == 1 && dot_pair_after(*head, symbols, s)) {
        o.dur = frac_ops::mul(o.dur, factor);
      } else if (way == SharedHead::DotKept) {
        if (dots[i] == 1) o.dur = frac_ops::mul(o.dur, factor);
      } else if (way == SharedHead::DotSwapped) {
        // The other choice: the dot stays where the rule below moves it or
        // goes where the rule leaves it, and two dots are a dot of each.
        if (dots[i] == 2) {
          e.dur = frac_ops::mul(undotted, Frac{3, 2});
          o.dur = frac_ops::mul(o.dur, Frac{3, 2});
        } else if (!frac_ops::less(undotted, o.dur)) {
          o.dur = frac_ops::mul(o.dur, factor);
          e.dur = undotted;
        }
      } else if (frac_ops::less(undotted, o.dur)) {
        o.dur = frac_ops::mul(o.dur, factor);
        e.dur = undotted;
      } else if (one_value && frac_ops::same(undotted, o.dur)) {
        o.dur = e.dur;
      }
      break;
    }
  }
}

void read_hollow_quarter(std::vector<ChordEvent>& events, std::span<const StaffSymbol> symbols, float s, Stem up,
                         std::span<const std::pair<float, float>> tuplet_spans) {
  const auto hollow = [&](const ChordEvent& e) -> const StaffSymbol* {
    if (e.is_rest() || e.heads->size() != 1 || e.flags != 0 || e.beams != 0 || e.up == Stem::None) return nullptr;
    const std::size_t h = e.heads->front();
    if (h >= symbols.size() || !(symbols[h].symbol == GlyphSymbol::head_of(HeadKind::Half))) return nullptr;
    return &symbols[h];
  };
  for (ChordEvent& e : events) {
    const StaffSymbol* head = e.up == up ? hollow(e) : nullptr;
    if (!head || std::none_of(tuplet_spans.begin(), tuplet_spans.end(), [&](const std::pair<float, float>& t) {
          return t.first - 0.5f * s < head->right() && head->x < t.second + 0.5f * s;
        }))
      continue;
    const auto shared = std::find_if(events.begin(), events.end(), [&](const ChordEvent& o) {
      const StaffSymbol* other = o.up != up ? hollow(o) : nullptr;
      return other && std::fabs(other->x - head->x) < 0.1f * s && std::fabs(other->y - head->y) < 0.1f * s;
    });
    if (shared == events.end()) continue;
    if (e.dots == 1 && shared->dots == 0 && frac_ops::same(e.dur, frac_ops::mul(shared->dur, Frac{3, 2}))) {
      const Frac half = shared->dur;
      shared->dur = e.dur;
      e.dur = frac_ops::div(half, Frac{2, 1});
    } else {
      e.dur = frac_ops::div(e.dur, Frac{2, 1});
    }
  }
}

}  // namespace tolvarine::score_reader
