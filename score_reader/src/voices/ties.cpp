#include "voices/ties.hpp"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "tolvarine/base/sorting.hpp"
#include "tolvarine/base/total_order.hpp"

namespace tolvarine::score_reader {

TieStyle tie_style(TiePreset preset) {
  // near, far, mid_high, max_height, start_past, end_before, half_start_cap,
  // flatness, preset_mark_1, preset_mark_2; mid_low is always 0.87.
  auto make = [](float near, float far, float mid_high, float max_height, float start_past, float end_before,
                 float half_start_cap, float flatness, float mark_1, float mark_2) {
    TieStyle s;
    s.near = near, s.far = far, s.mid_high = mid_high, s.max_height = max_height, s.start_past = start_past;
    s.end_before = end_before, s.half_start_cap = half_start_cap, s.flatness = flatness;
    s.preset_mark_1 = mark_1, s.preset_mark_2 = mark_2;
    return s;
  };
  constexpr float inf = INFINITY;
  TieStyle s;
  switch (preset) {
    case TiePreset::Default: break;
    case TiePreset::Leland:
    case TiePreset::MuseScore:
      s = make(-0.25f, 1.0f, 0.92f, 1.8f, 0.5f, 0.55f, inf, 0.12f, 0.55f, 2.5f);
      s.musescore_middle = true;
      break;
    case TiePreset::MuseScoreJazz:
      s = make(-0.25f, 1.35f, 1.35f, 1.8f, 0.5f, 0.55f, inf, 0.12f, 0.55f, 2.5f);
      s.musescore_middle = true;
      break;
    case TiePreset::Abc2svg: s = make(0.1f, 1.3f, 0.92f, 1.8f, 0.58f, 0.42f, inf, 0.12f, 0.42f, 1.5f); break;
    case TiePreset::Capella: s.capella_glyph_ties = true; break;
    case TiePreset::Bravura: s = make(-0.25f, 0.95f, 0.92f, 1.2f, 0.45f, 0.6f, inf, 0.12f, 0.6f, 1.5f); break;
    case TiePreset::Opus:
      s = make(0.1f, 0.85f, 0.92f, 1.2f, 0.45f, 0.42f, 0.7f, 0.16f, 0.55f, 1.5f);
      s.sibelius_touching = true;
      break;
    case TiePreset::OpusOutline:
      s = make(0.1f, 0.85f, 0.92f, 1.8f, 0.45f, 0.55f, 0.7f, 0.16f, 0.55f, 1.5f);
      s.sibelius_touching = true;
      break;
    case TiePreset::Betvnfin: s = make(0.1f, 1.3f, 0.92f, 1.6f, 0.58f, 0.6f, inf, 0.16f, 0.6f, 1.5f); break;
    case TiePreset::Maestro: s = make(0.1f, 1.3f, 0.92f, 1.6f, 0.58f, 0.42f, inf, 0.16f, 0.42f, 1.5f); break;
    case TiePreset::PlainOutline:
    case TiePreset::Abcm2psUnlabelled: s.loose_second_pass = true; break;
    case TiePreset::CairoBravura: s = make(0.1f, 1.3f, 0.92f, 1.6f, 0.58f, 0.42f, inf, 0.12f, 0.42f, 1.5f); break;
    case TiePreset::CairoOutline: s = make(0.1f, 1.3f, 0.92f, 1.6f, 0.4f, 0.8f, inf, 0.12f, 0.8f, 1.5f); break;
    case TiePreset::Abcm2ps: s = make(-0.25f, 1.3f, 0.92f, 1.5f, 0.58f, 0.42f, inf, 0.12f, 0.42f, 1.5f); break;
    case TiePreset::TuxGuitar: s.end_height_pairs = true; break;
    case TiePreset::Loose: s = make(-0.5f, 2.5f, 0.92f, 3.0f, 0.0f, 1.0f, inf, 0.3f, 1.0f, 1.5f); break;
    case TiePreset::Wide: s = make(0.95f, 1.3f, 0.92f, 1.2f, 0.45f, 0.6f, inf, 0.12f, 0.6f, 1.5f); break;
  }
  return s;
}

namespace {

using Pair = std::pair<std::size_t, std::size_t>;  // start head, end head

// The accidental test of the glyph code works on items with these fields.
struct AccidentalItem {
  GlyphSymbol symbol;
  float x = 0, w = 0, y = 0, space = 0;
};

class TieReader {
 public:
  TieReader(const StaffLines& staff, const std::vector<StaffSymbol>& symbols, const TieStyle& style, float height_scale)
      : staff_(staff), symbols_(symbols), style_(style), sp_(staff.space), height_scale_(height_scale) {
    const TieStyle standard = tie_style(TiePreset::Default);
    bravura_ = style == tie_style(TiePreset::Bravura);
    abcm2ps_ = style == tie_style(TiePreset::Abcm2ps);
    betvnfin_ = style == tie_style(TiePreset::Betvnfin);
    TieStyle floats = style;
    floats.capella_glyph_ties = floats.loose_second_pass = false;
    standard_like_ = floats == standard;
    incoming_kind_ = style == tie_style(TiePreset::OpusOutline) ? 2 : 1;
    accidental_items_.reserve(symbols.size());
    heads_.reserve(notehead_count(symbols));
    for (std::size_t i = 0; i < symbols.size(); ++i) {
      accidental_items_.push_back({symbols[i].symbol, symbols[i].x, symbols[i].width, symbols[i].y, sp_});
      if (!is_notehead(symbols[i].symbol)) continue;
      heads_.push_back(i);
      if (!std::isnan(symbols[i].x)) left_edge_ = std::min(left_edge_, symbols[i].x);
    }
    std::vector<float> heights = tie_head_heights(symbols);
    base::sort_floats_total(heights);
    median_ = heights.empty() ? 0.0f : heights[heights.size() / 2];
  }

  void read(const TieCurve& c) {
    curve_ = c;
    width_ = c.x1 - c.x0;
    height_ = (c.y1 - c.y0) * height_scale_;
    mid_ = (c.y0 + c.y1) / 2;
    if (heads_.empty()) return;
    if (style_.end_height_pairs && end_height_method()) return;

    const TieStyle standard = tie_style(TiePreset::Default);
    std::optional<Pair> p0 = pick_tie_pair(standard), p1;
    if (!standard_like_) p1 = check_between_heads(pick_tie_pair(style_));
    if (p0 || p1) {
      std::optional<Pair> chosen = p0 ? p0 : p1, other;
      // Bravura's ties and abcm2ps's start and end at their heads' own
      // height (a chord's too): of the two pairs, the one nearer the end line.
      if ((bravura_ || abcm2ps_) && p0 && p1) {
        if (base::total_less(std::fabs(dist(sym(p1->first).y)), std::fabs(dist(sym(p0->first).y)))) chosen = p1;
      }
      if (p0 && p1) other = chosen == p0 ? p1 : p0;
      if (betvnfin_) out_.tied_in.insert(chosen->second);
      else record_pair(*chosen, other);
      return;
    }
    if (mid_ < staff_.top - 6 * sp_ || mid_ > staff_.bottom + 6 * sp_) return;
    if (style_.loose_second_pass) {
      if (auto p = accidentals_agree(pick_tie_pair(tie_style(TiePreset::Loose)))) {
        out_.tied_in.insert(p->second);
        return;
      }
    }
    if (bravura_ && wide_pass()) return;
    if (style_.capella_glyph_ties && breve_head_method()) return;
    if (open_ends(standard, 0)) return;
    if (!standard_like_ && open_ends(style_, incoming_kind_)) return;
    if (style_.loose_second_pass && loose_entry()) return;
    if (!accidental_entry()) lifted_entry();
  }

  StaffTies take() { return std::move(out_); }

 private:
  struct EndLists {
    std::vector<std::size_t> starts, ends;
  };

  const StaffSymbol& sym(std::size_t i) const { return symbols_[i]; }

  float dist(float y) const { return mid_ < curve_.end_y ? y - curve_.end_y : curve_.end_y - y; }

  std::int32_t step(float y) const {
    const double v = std::round((double(staff_.bottom) - y) / (double(sp_) / 2));
    if (std::isnan(v)) return 0;
    if (v >= double(INT32_MAX)) return INT32_MAX;
    if (v <= double(INT32_MIN)) return INT32_MIN;
    return static_cast<std::int32_t>(v);
  }
  bool same_step(std::size_t a, std::size_t b) const { return step(sym(a).y) == step(sym(b).y); }

  // A long tie may end nearer the middle of a head in a space: LilyPond's
  // over a whole bar ends at the heads' own height.
  float threshold(const TieStyle& s) const {
    if (s == tie_style(TiePreset::Bravura) && width_ < sp_) return -0.4f;
    return width_ > 12 * sp_ ? std::fmin(s.near, 0.0f) : s.near;
  }

  // The distance test shared by both ends; `touching` is the end's own test
  // of the alternative for heads that touch the end line.
  bool distance_fits(const TieStyle& s, float c, bool touching) const {
    if (threshold(s) * sp_ < c && c < s.far * sp_) return true;
    return s.sibelius_touching && -0.25f * sp_ < c && c <= s.near * sp_ && touching;
  }

  bool in_head_middle(const TieStyle& s, const StaffSymbol& h, float x, float c) const {
    return s.musescore_middle && std::fabs((x - h.x) / h.width - 0.5f) < 0.04f && s.mid_low * sp_ < c &&
           c < s.mid_high * sp_;
  }

  bool can_start_tie(std::size_t i, const TieStyle& s) const {
    const StaffSymbol& h = sym(i);
    const float c = dist(h.y);
    if (!(h.height >= 0.8f * median_)) return false;
    if (!distance_fits(s, c, curve_.x0 > h.x + h.width - 0.25f * sp_)) return false;
    float offset = s.start_past * h.width;
    if (h.symbol == GlyphSymbol::head_of(HeadKind::Half)) offset = std::fmin(offset, s.half_start_cap * sp_);
    if (!(curve_.x0 > h.x + offset) || !(curve_.x0 < h.x + h.width + 1.4f * sp_)) return false;
    return !in_head_middle(s, h, curve_.x0, c);
  }

  const StaffSymbol* first_accidental_before(float y, float from, float before) const {
    for (const StaffSymbol& r : symbols_)
      if (r.symbol.kind == SymbolKind::Accidental && std::fabs(r.y - y) < 0.6f * sp_ && r.x > from &&
          r.x + r.width < before)
        return &r;
    return nullptr;
  }

  bool can_end_tie(std::size_t i, const TieStyle& s) const {
    const StaffSymbol& h = sym(i);
    const float c = dist(h.y);
    if (!distance_fits(s, c, curve_.x1 < h.x + 0.25f * sp_)) return false;
    if (curve_.x1 <= h.x - sp_) {
      const StaffSymbol* r = first_accidental_before(h.y, h.x - 2 * sp_, h.x);
      if (!r || !(r->x - sp_ < curve_.x1 && curve_.x1 < r->x + 0.5f * r->width)) return false;
      const StaffSymbol* q = first_accidental_before(h.y, curve_.x0 - 3 * sp_, curve_.x0);
      if (!q || !(q->symbol == r->symbol)) return false;
    }
    if (!(curve_.x1 < h.x + s.end_before * h.width)) return false;
    for (std::size_t k : heads_)
      if (curve_.x1 < sym(k).x && sym(k).x < h.x - 0.5f * h.width) return false;
    return !in_head_middle(s, h, curve_.x1, c);
  }

  std::optional<EndLists> tie_end_lists(const TieStyle& s) const {
    const float f = s == tie_style(TiePreset::Bravura) ? 0.1f : 0.5f;
    if (width_ < f * sp_) return std::nullopt;
    if (height_ > std::fmax(s.max_height * sp_, s.flatness * width_)) return std::nullopt;
    EndLists out;
    for (std::size_t i : heads_) {
      if (!can_start_tie(i, s)) continue;
      const StaffSymbol& h = sym(i);
      bool covered = false;
      for (std::size_t k : heads_) {
        const StaffSymbol& h2 = sym(k);
        // A head set against this one's right side is a chord's second,
        // unless it is a grace's smaller head: the curve then starts at the
        // grace (its slur to its main note) and ties nothing from here.
        const bool touching = std::fabs(h2.x - (h.x + h.width)) < 0.2f * h.width && !(h2.height < 0.8f * median_);
        if (k != i && h.x + 0.5f * h.width < h2.x && h2.x < curve_.x0 && !touching &&
            std::fabs(h2.y - h.y) < 0.8f * sp_)
          covered = true;
      }
      if (!covered) out.starts.push_back(i);
    }
    for (std::size_t i : heads_)
      if (can_end_tie(i, s)) out.ends.push_back(i);
    return out;
  }

  std::optional<Pair> pick_tie_pair(const TieStyle& s) const {
    auto lists = tie_end_lists(s);
    if (!lists) return std::nullopt;
    std::optional<Pair> best;
    for (std::size_t a : lists->starts)
      for (std::size_t b : lists->ends) {
        if (!same_step(a, b)) continue;
        if (!best || base::total_less(dist(sym(b).y), dist(sym(best->second).y))) best = Pair{a, b};
      }
    return best;
  }

  std::optional<Pair> check_between_heads(std::optional<Pair> p) const {
    if (!p || !bravura_) return p;
    const StaffSymbol &a = sym(p->first), &b = sym(p->second);
    for (std::size_t k : heads_) {
      const StaffSymbol& h = sym(k);
      if (a.x + a.width < h.x && h.x < b.x && dist(h.y) < dist(a.y) - 0.1f * sp_) return std::nullopt;
    }
    return p;
  }

  std::optional<Pair> accidentals_agree(std::optional<Pair> p) const {
    return tie_pair_accidentals_agree(p, accidental_items_);
  }

  void record_pair(const Pair& chosen, const std::optional<Pair>& other) {
    std::optional<Pair> alt;
    if (other && *other != chosen && !out_.pairs.count(other->second)) alt = other;
    if (out_.pairs.count(chosen.second)) {
      if (alt) {
        out_.pairs[alt->second] = alt->first;
        return;
      }
      if (auto it = alternatives_.find(chosen.second); it != alternatives_.end()) {
        const Pair earlier = it->second;
        alternatives_.erase(it);
        if (!out_.pairs.count(earlier.second)) out_.pairs[earlier.second] = earlier.first;
      }
      out_.pairs[chosen.second] = chosen.first;
      return;
    }
    out_.pairs[chosen.second] = chosen.first;
    if (alt) alternatives_[chosen.second] = *alt;
  }

  bool end_height_method() {
    std::optional<std::size_t> right;
    for (std::size_t i : heads_) {
      const StaffSymbol& h = sym(i);
      if (curve_.x1 - 0.3f * sp_ < h.x && h.x < curve_.x1 + 0.8f * sp_ && std::fabs(h.y - curve_.end_y) < 0.75f * sp_ &&
          (!right || h.x < sym(*right).x))
        right = i;
    }
    if (!right) return false;
    std::optional<std::size_t> left;
    for (std::size_t i : heads_) {
      const StaffSymbol& h = sym(i);
      if (h.x + h.width < curve_.x0 + 0.5f * sp_ && same_step(i, *right) && (!left || h.x >= sym(*left).x)) left = i;
    }
    if (left) out_.pairs[*right] = *left;
    else if (curve_.x0 < left_edge_ + 0.5f * sp_) out_.incoming.push_back({{*right}, 0});
    return true;
  }

  bool wide_pass() {
    auto p = accidentals_agree(check_between_heads(pick_tie_pair(tie_style(TiePreset::Wide))));
    if (!p) return false;
    const StaffSymbol &a = sym(p->first), &b = sym(p->second);
    const float h = height_ / sp_;
    const float gap = (b.x - (a.x + a.width)) / sp_;
    const bool accepted = h < 2.35f && (curve_.x0 - a.x >= 0.9f * a.width ||
                                        (curve_.x0 - a.x < 0.9f * a.width &&
                                         (curve_.x1 - b.x <= 0.45f * b.width || (3.5f <= gap && gap <= 18.0f))));
    if (accepted) out_.pairs.try_emplace(p->second, p->first);
    else if (!(h >= 0.98f && gap < 3.5f)) out_.tied_in.insert(p->second);
    return true;
  }

  bool breve_head_method() {
    if (!(width_ >= 0.8f * sp_) || !(height_ <= std::fmax(1.2f * sp_, 0.12f * width_))) return false;
    std::optional<std::size_t> q;
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
      const StaffSymbol& b = sym(i);
      if (!(b.symbol == GlyphSymbol::head_of(HeadKind::Breve))) continue;
      const float c = dist(b.y);
      if (!(0 < c && c < 4 * sp_) || !(b.x + b.width < curve_.x1) || !(curve_.x0 < b.x + b.width + 1.4f * sp_))
        continue;
      bool between = false;
      for (std::size_t k : heads_) between = between || (curve_.x0 < sym(k).x && sym(k).x < b.x);
      if (!between && (!q || b.x < sym(*q).x)) q = i;
    }
    if (!q) return false;
    const StaffSymbol& b = sym(*q);
    std::optional<std::size_t> s;
    for (std::size_t k : heads_) {
      const StaffSymbol& h = sym(k);
      if (b.x + b.width - 0.1f * sp_ < h.x && h.x < curve_.x1 + 2.5f * sp_ && (!s || h.x < sym(*s).x)) s = k;
    }
    if (!s) {
      if (!(curve_.x1 > staff_.x1 - 3 * sp_)) return false;
      out_.outgoing.insert(*q);
    } else {
      const StaffSymbol& h = sym(*s);
      const float c = dist(h.y);
      if (!same_step(*s, *q) || !(0 < c && c < 4 * sp_) || !(h.x - 2 * sp_ < curve_.x1) ||
          !(curve_.x1 < h.x + 0.6f * h.width))
        return false;
      out_.pairs[*s] = *q;
    }
    if (curve_.x0 < left_edge_ && b.x < left_edge_ + 0.5f * sp_) out_.incoming.push_back({{*q}, 2});
    return true;
  }

  // Whether an earlier curve arriving from the previous system reaches this
  // head alone: a head has one tie into it.
  bool claimed_incoming(std::size_t head) const {
    return std::any_of(out_.incoming.begin(), out_.incoming.end(),
                       [&](const IncomingTie& t) { return t.heads.size() == 1 && t.heads.front() == head; });
  }

  // Whether the curve ends at the height of a head at the staff's start
  // that the page's style reaches and no other curve ties into: in a chord
  // whose ties end at the heads' own heights (MuseScore) the standard style
  // would reach the neighbouring head a third away instead.
  bool ends_at_own_head() const {
    if (standard_like_) return false;
    return std::any_of(heads_.begin(), heads_.end(), [&](std::size_t i) {
      const StaffSymbol& h = sym(i);
      return curve_.x0 < h.x && h.x < left_edge_ + sp_ && std::fabs(h.y - curve_.end_y) < 0.2f * sp_ &&
             can_end_tie(i, style_) && !claimed_incoming(i);
    });
  }

  // The same at the staff's end: the curve starts at the height of a head
  // the page's style lets it start from and no other curve ties out of.
  bool starts_at_own_head() const {
    if (standard_like_) return false;
    return std::any_of(heads_.begin(), heads_.end(), [&](std::size_t i) {
      const StaffSymbol& h = sym(i);
      return std::fabs(h.y - curve_.end_y) < 0.2f * sp_ && !out_.outgoing.count(i) && can_start_tie(i, style_);
    });
  }

  // The incoming and outgoing ties of a curve with no pair under a style.
  // Heads another curve already ties in or out are passed over: in a chord
  // whose ties end at the heads' own heights (abcm2ps) the standard style
  // reaches the neighbouring head a third away, and the page's style is
  // left to find the curve's own head.
  bool open_ends(const TieStyle& s, std::uint8_t kind) {
    auto lists = tie_end_lists(s);
    if (!lists) return false;
    if (lists->starts.empty() && curve_.x0 < left_edge_ + 0.5f * sp_) {
      if (kind == 0 && ends_at_own_head()) return false;
      std::vector<std::size_t> reached;
      for (std::size_t i : lists->ends)
        if (curve_.x0 < sym(i).x && sym(i).x < left_edge_ + sp_ && !claimed_incoming(i)) reached.push_back(i);
      if (reached.empty()) return false;
      base::sort_stable(reached.begin(), reached.end(),
                        [&](std::size_t a, std::size_t b) { return base::total_less(dist(sym(a).y), dist(sym(b).y)); });
      out_.incoming.push_back({{reached.begin(), reached.end()}, kind});
      return true;
    }
    if (!lists->ends.empty() || !(curve_.x1 > staff_.x1 - 3 * sp_)) return false;
    if (kind == 0 && starts_at_own_head()) return false;
    std::optional<std::size_t> best;
    for (std::size_t i : heads_) {
      if (out_.outgoing.count(i) || !can_start_tie(i, s)) continue;
      const StaffSymbol& h = sym(i);
      bool followed = false;
      for (std::size_t k : heads_) {
        const StaffSymbol& p = sym(k);
        if (!(p.x > h.x + 0.5f * h.width)) continue;
        if ((p.x < curve_.x0 && can_start_tie(k, s)) || (p.x < curve_.x1 && same_step(k, i))) followed = true;
      }
      if (!followed && (!best || base::total_less(dist(h.y), dist(sym(*best).y)))) best = i;
    }
    if (!best) return false;
    out_.outgoing.insert(*best);
    return true;
  }

  bool loose_entry() {
    if (!(curve_.x0 < left_edge_ + 0.5f * sp_)) return false;
    auto lists = tie_end_lists(tie_style(TiePreset::Loose));
    if (!lists || !lists->starts.empty()) return false;
    std::optional<std::size_t> best;
    for (std::size_t i : lists->ends)
      if (curve_.x0 < sym(i).x && sym(i).x < left_edge_ + sp_ &&
          (!best || base::total_less(dist(sym(i).y), dist(sym(*best).y))))
        best = i;
    if (!best) return false;
    out_.tied_in.insert(*best);
    return true;
  }

  // Distance of a head from the nearer of the curve's box edges in height.
  float edge_nearness(std::size_t i) const {
    return std::fmin(std::fabs(sym(i).y - curve_.y1), std::fabs(sym(i).y - curve_.y0));
  }

  // The heads near the staff's start with an accidental in front of them or
  // of their chord at which the curve ends, in symbol order.
  std::vector<std::size_t> accidental_entry_heads() const {
    std::vector<std::size_t> found;
    // The leftmost accidental in front of a head at its height, or failing
    // that in front of a head of its chord (the ties into a chord all end
    // before its accidentals).
    // The accidentals of a chord stand in columns side by side, so that one
    // at the head's height may stand a column or two further left: the
    // reach grows over every accidental of the chord's span touching it.
    const auto accidental_before = [&](const StaffSymbol& h) {
      const auto in_front = [&](const StaffSymbol& r, float reach) {
        return r.symbol.kind == SymbolKind::Accidental && r.x < h.x && r.x + r.width > reach;
      };
      float reach = h.x - sp_;
      for (bool grown = true; grown;) {
        grown = false;
        for (const StaffSymbol& r : symbols_)
          if (in_front(r, reach) && std::fabs(r.y - h.y) < 4 * sp_ && r.x - 0.5f * sp_ < reach) {
            reach = r.x - 0.5f * sp_;
            grown = true;
          }
      }
      // One under the curve is none of the chord's (the naturals of a key
      // changed at the line's start, which the tie passes over).
      std::optional<float> a;
      for (const StaffSymbol& r : symbols_)
        if (in_front(r, reach) && std::fabs(r.y - h.y) < 0.6f * sp_ && !(r.x < curve_.x1 - 0.3f * sp_) &&
            (!a || r.x < *a))
          a = r.x;
      return a;
    };
    for (std::size_t i : heads_) {
      const StaffSymbol& h = sym(i);
      std::optional<float> a = accidental_before(h);
      if (!a)
        for (std::size_t k : heads_) {
          const StaffSymbol& mate = sym(k);
          if (k == i || std::fabs(mate.x - h.x) > 0.3f * sp_ || std::fabs(mate.y - h.y) > 4 * sp_) continue;
          const std::optional<float> b = accidental_before(mate);
          if (b && (!a || *b < *a)) a = b;
        }
      if (a && h.x < left_edge_ + 0.5f * sp_ && *a - sp_ < curve_.x1 && curve_.x1 < *a + 0.3f * sp_ &&
          edge_nearness(i) < 1.5f * sp_)
        found.push_back(i);
    }
    return found;
  }

  bool entry_shape(float least_width = 0.5f) const {
    return curve_.x0 < left_edge_ && width_ > least_width * sp_ && height_ <= std::fmax(1.2f * sp_, 0.12f * width_);
  }

  // A tie that ends before the accidentals of the chord it enters may be
  // shortened to a stub of a fifth of a space (LilyPond's tie into the
  // middle head of a chord whose outer head has an accidental).
  bool accidental_entry() {
    if (!entry_shape(0.15f)) return false;
    std::vector<std::size_t> found = accidental_entry_heads();
    if (found.empty()) return false;
    base::sort_stable(found.begin(), found.end(), [&](std::size_t a, std::size_t b) {
      return base::total_less(edge_nearness(a), edge_nearness(b));
    });
    out_.incoming.push_back({{found.begin(), found.end()}, 2});
    return true;
  }

  // A tie into a chord at the staff's start that is lifted over the chord's
  // accidentals (LilyPond) ends over the outermost head on its side or just
  // before it, up to two and a half spaces beyond its centre, rather than
  // beside it (the tie of an outer head with an accidental of its own rounds
  // that accidental).
  void lifted_entry() {
    if (!entry_shape()) return;
    const bool accidental_in_front = std::any_of(symbols_.begin(), symbols_.end(), [&](const StaffSymbol& r) {
      return r.symbol.kind == SymbolKind::Accidental && r.x > curve_.x0 && r.x < left_edge_;
    });
    if (!accidental_in_front) return;
    std::optional<std::size_t> best;
    for (std::size_t i : heads_) {
      const StaffSymbol& h = sym(i);
      const float c = dist(h.y);
      if (!(h.x < left_edge_ + 0.5f * sp_) || !(h.x - 0.5f * sp_ < curve_.x1 && curve_.x1 < h.x + h.width)) continue;
      if (!(0 < c && c < 2.5f * sp_)) continue;
      if (!best || base::total_less(c, dist(sym(*best).y))) best = i;
    }
    if (best && !claimed_incoming(*best)) out_.incoming.push_back({{*best}, 2});
  }

  const StaffLines& staff_;
  const std::vector<StaffSymbol>& symbols_;
  const TieStyle& style_;
  const float sp_;
  const float height_scale_;  // from the curve's height to the one a tie of the staff's size would have
  bool bravura_ = false, abcm2ps_ = false, betvnfin_ = false, standard_like_ = false;
  std::uint8_t incoming_kind_ = 1;
  std::vector<std::size_t> heads_;
  std::vector<AccidentalItem> accidental_items_;
  float left_edge_ = FLT_MAX;
  float median_ = 0;
  TieCurve curve_;
  float width_ = 0, height_ = 0, mid_ = 0;
  std::unordered_map<std::size_t, Pair> alternatives_;  // end head -> another style's pair
  StaffTies out_;
};

}  // namespace

StaffTies read_ties(const StaffLines& staff, const std::vector<StaffSymbol>& symbols,
                    const std::vector<TieCurve>& curves, const TieStyle& style, float tie_space) {
  if (curves.empty()) return {};  // the reader's tables are made for curves only
  TieReader reader(staff, symbols, style, tie_space > staff.space ? staff.space / tie_space : 1.0f);
  for (const TieCurve& c : curves) reader.read(c);
  return reader.take();
}

std::vector<float> tie_head_heights(std::span<const StaffSymbol> symbols) {
  std::vector<float> out;
  out.reserve(notehead_count(symbols));
  for (const StaffSymbol& s : symbols)
    if (is_notehead(s.symbol)) out.push_back(s.height);
  return out;
}

Engraver engraver_of_tie_style(const TieStyle& s) {
  if (s.loose_second_pass) return Engraver::Other;
  const bool no_flag = !s.capella_glyph_ties && !s.musescore_middle && !s.end_height_pairs && !s.sibelius_touching;
  const TieStyle standard = tie_style(TiePreset::Default);
  auto standard_floats_with = [&](float max_height, float flatness) {
    TieStyle t = s;
    t.capella_glyph_ties = t.musescore_middle = t.end_height_pairs = t.sibelius_touching = false;
    TieStyle want = standard;
    want.max_height = max_height, want.flatness = flatness;
    return t == want;
  };
  if (s.musescore_middle && !s.capella_glyph_ties && !s.end_height_pairs && !s.sibelius_touching &&
      s.max_height == 1.8f && s.start_past == 0.5f && s.end_before == 0.55f && s.half_start_cap == INFINITY &&
      s.flatness == 0.12f && s.preset_mark_1 == 0.55f && s.preset_mark_2 == 2.5f && s.near == -0.25f &&
      s.mid_low == 0.87f && ((s.far == 1.0f && s.mid_high == 0.92f) || (s.far == 1.35f && s.mid_high == 1.35f)))
    return Engraver::MuseScore;
  if (no_flag && standard_floats_with(1.6f, 0.16f)) return Engraver::Finale;
  if (s == tie_style(TiePreset::Bravura)) return Engraver::Dorico;
  if (s.capella_glyph_ties && !s.musescore_middle && !s.end_height_pairs && !s.sibelius_touching &&
      standard_floats_with(standard.max_height, standard.flatness))
    return Engraver::Capella;
  if (s.sibelius_touching && !s.capella_glyph_ties && !s.musescore_middle && !s.end_height_pairs && s.near == 0.1f &&
      s.far == 0.85f && s.mid_low == 0.87f && s.mid_high == 0.92f && s.start_past == 0.45f &&
      s.half_start_cap == 0.7f && s.flatness == 0.16f && s.preset_mark_1 == 0.55f && s.preset_mark_2 == 1.5f &&
      ((s.max_height == 1.2f && s.end_before == 0.42f) || (s.max_height == 1.8f && s.end_before == 0.55f)))
    return Engraver::Sibelius;
  return Engraver::Other;
}

bool touches_tie(const StaffTies& ties, HeadId head) {
  if (ties.pairs.count(head) || ties.outgoing.count(head)) return true;
  for (const auto& [end, start] : ties.pairs)
    if (start == head) return true;
  return false;
}

}  // namespace tolvarine::score_reader
