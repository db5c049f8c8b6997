#include "page/tuplets.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

#include "page/staff_matchers.hpp"
#include "tolvarine/base/total_order.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {

std::vector<float> tuplet_note_xs(const PagePass& pass, std::size_t k, float space, float nx, float reach) {
  const float w = pass.page_size[0], h = pass.page_size[1];
  std::vector<float> out;
  for (const PageSymbol& y : pass.symbols) {
    if (y.staff != k || (y.symbol.kind != SymbolKind::Head && y.symbol.kind != SymbolKind::Rest)) continue;
    const TextGlyph* g = pass.glyph_of(y);
    if (!g || !(g->size * h > 3.5f * space)) continue;
    const float x = (g->x + g->extent / 2) * w;
    if (std::fabs(x - nx) < reach * space) out.push_back(x);
  }
  return out;
}

void merge_close_xs(std::vector<float>& xs, float space) {
  if (xs.size() < 2) return;
  std::size_t kept = 1;
  for (std::size_t i = 1; i < xs.size(); ++i)
    if (!(std::fabs(xs[i] - xs[kept - 1]) < 0.6f * space)) xs[kept++] = xs[i];
  xs.resize(kept);
}

std::vector<HookedPiece> strokes_near_y(std::span<const BracketHook> hooks, float sx, float sy, float ny, float space) {
  std::vector<HookedPiece> out;
  for (const BracketHook& k : hooks)
    if (std::fabs(k.y * sy - ny) < space)
      out.push_back({k.y * sy, k.x_from * sx, k.x_to * sx, k.hook_end_y * sy, k.slope});
  return out;
}

namespace {

// Which way stems leave a beam: toward larger y, toward smaller y, away
// from a reference height, or either way (a beam between two staves).
struct StemSide {
  enum class Kind : std::uint8_t { Down, Up, Away, Either };
  Kind kind = Kind::Away;
  float c = 0;  // the reference height, for Away
};

// Whether a stroke is a stem of the beam on the given side of it.
bool stem_on_beam(const BeamBand& beam, StemSide side, const PageStroke& k, float sp) {
  // Most strokes of the page lie beyond the beam's ends: they are told
  // before the beam's height is worked out.
  if (!(beam.x0 - 0.5f <= k.x && k.x <= beam.x1 + 0.5f && k.hi - k.lo >= 1.5f * sp)) return false;
  const float e = beam_height_at(beam, k.x);
  const bool hangs = std::fabs(k.lo - e) < sp && e < k.hi;
  const bool stands = k.lo < e && std::fabs(k.hi - e) < sp;
  switch (side.kind) {
    case StemSide::Kind::Down: return hangs;
    case StemSide::Kind::Up: return stands;
    case StemSide::Kind::Either: return hangs || stands;
    case StemSide::Kind::Away:
      if (hangs && !stands) return side.c < e;
      if (stands && !hangs) return side.c > e;
      if (hangs && stands) return side.c != e;
      return false;
  }
  return false;
}

}  // namespace

std::vector<CountedStem> counted_beam_stems(const PagePass& pass, std::span<const PageStroke> strokes,
                                            const BeamBand& beam, int mode, float x, float c, float sp) {
  StemSide side{StemSide::Kind::Away, c};
  if (mode == 1) side.kind = beam_height_at(beam, x) > c ? StemSide::Kind::Down : StemSide::Kind::Up;
  if (mode == 2) side.kind = StemSide::Kind::Either;
  // A list the thread keeps: the stems' x are wanted only here.
  thread_local std::vector<float> xs;
  xs.clear();
  for (const PageStroke& k : strokes)
    if (stem_on_beam(beam, side, k, sp)) xs.push_back(k.x);
  base::sort_floats_total(xs);
  std::vector<CountedStem> merged;
  merged.reserve(xs.size());
  for (float v : xs)
    if (merged.empty() || !(std::fabs(v - merged.back().x) < 0.5f * sp)) merged.push_back({v, 0});
  if (merged.empty()) return merged;
  // Only the beams reaching the stems' stretch of x may be over one of them:
  // they are picked out once for all the stems.
  const float first = merged.front().x, last = merged.back().x;
  thread_local std::vector<const BeamBand*> near;
  near.clear();
  for (const BeamBand& b : pass.beams)
    if (b.x0 - 0.5f <= last && first <= b.x1 + 0.5f) near.push_back(&b);
  for (CountedStem& stem : merged) {
    const float own = beam_height_at(beam, stem.x);
    stem.beams = static_cast<std::size_t>(std::count_if(near.begin(), near.end(), [&](const BeamBand* b) {
      return b->x0 - 0.5f <= stem.x && stem.x <= b->x1 + 0.5f && std::fabs(beam_height_at(*b, stem.x) - own) < 2 * sp;
    }));
  }
  return merged;
}

std::vector<float> beam_stems(const PagePass& pass, std::span<const PageStroke> strokes, const BeamBand& beam, int mode,
                              float x, float c, float sp) {
  const std::vector<CountedStem> stems = counted_beam_stems(pass, strokes, beam, mode, x, c, sp);
  std::vector<float> xs;
  for (std::size_t i = 0; i < stems.size(); ++i) {
    if (i > 0 && stems[i].beams != stems[i - 1].beams) return {};
    xs.push_back(stems[i].x);
  }
  return xs;
}

std::optional<std::size_t> beam_staff(const PagePass& pass, std::span<const PageStroke> strokes, const BeamBand& beam,
                                      float c, float sp, std::span<const std::uint32_t> lines_by_x) {
  // Every stem of the beam tells, whatever its beam count (a dotted pair's
  // short note has a beam more): by the staff of its head, the nearest at
  // its x on the far side of the beam from the number (a short stem's head
  // may stand nearer the staff across a narrow gap), failing one by the
  // staff nearest the line's far end.
  const std::vector<CountedStem> stems = counted_beam_stems(pass, strokes, beam, 0, 0, c, sp);
  const std::vector<HeadSpan> heads = stems.empty() ? std::vector<HeadSpan>{} : staff_head_spans(pass);
  const auto head_staff = [&](float x, float e) {
    const HeadSpan* best = nullptr;
    for (const HeadSpan& head : heads) {
      const float d = c < e ? head.y - e : e - head.y;
      if (head.staff && head.x0 - 0.5f * sp < x && x < head.x1 + 0.5f * sp && 0 < d && d < 8 * sp &&
          (!best || d < std::fabs(best->y - e)))
        best = &head;
    }
    return best ? best->staff : std::nullopt;
  };
  const float w = pass.page_size[0], h = pass.page_size[1];
  // The lines to look at for a stem at x, in page order: those within a
  // fifth of a point of it (twice the test's reach, for the rounding of the
  // bounds), or all of them.
  std::vector<std::uint32_t> near;
  const auto lines_near = [&](float x) {
    near.clear();
    const std::vector<VerticalLine>& lines = pass.primitives->vertical_lines;
    if (lines_by_x.empty()) {
      for (std::uint32_t k = 0; k < lines.size(); ++k) near.push_back(k);
      return;
    }
    const auto at = [&](std::uint32_t k) { return lines[k].x * w; };
    for (auto k = std::lower_bound(lines_by_x.begin(), lines_by_x.end(), x - 0.2f,
                                   [&](std::uint32_t line, float v) { return at(line) < v; });
         k != lines_by_x.end() && at(*k) <= x + 0.2f; ++k)
      near.push_back(*k);
    std::sort(near.begin(), near.end());
  };
  std::optional<std::size_t> common;
  bool agree = !stems.empty();
  for (std::size_t i = 0; i < stems.size() && agree; ++i) {
    const float x = stems[i].x;
    const float e = beam_height_at(beam, x);
    std::optional<std::size_t> staff = head_staff(x, e);
    if (!staff && pass.primitives) {
      lines_near(x);
      for (const std::uint32_t k : near) {
        const VerticalLine& v = pass.primitives->vertical_lines[k];
        if (!(std::fabs(v.x * w - x) < 0.1f)) continue;
        const float a = v.y_from * h, b = v.y_to * h;
        std::optional<float> far;
        if (std::fabs(a - e) < sp) far = b;
        else if (std::fabs(b - e) < sp) far = a;
        if (!far) continue;
        staff = staff_near(pass, x, *far, 6, 1, 1);
        break;
      }
    }
    if (!staff || (i > 0 && staff != common)) agree = false;
    common = staff;
  }
  if (agree) return common;
  const float mid = (beam.x0 + beam.x1) / 2;
  return staff_near(pass, mid, beam_height_at(beam, mid), 6, 1, 1);
}

bool beam_beside_staff(const PagePass& pass, const BeamBand& beam, float x, float c, float sp) {
  const float g = beam_height_at(beam, x);
  const auto s = staff_near(pass, x, g, 0.5f, 1, 1);
  if (!s) return false;
  const StaffLines& f = pass.staves[*s];
  if (!(f.top - 0.5f * sp < g && g < f.bottom + 0.5f * sp)) return false;
  return (c < g && c < f.top && f.top - c <= 2 * sp) || (c > g && c > f.bottom && c - f.bottom <= 2 * sp);
}

namespace {

struct Bracket {
  float from_x = 0, to_x = 0;
  bool down = false;
  float extent = 0;
};

// What every number of a page looks at, made once for them all: the page's
// strokes as they stand, and those at a number's x in order of it (for the
// strokes under a beam); the shapes and the medium shapes that may be a
// bracket's box, some three spaces wide at least for the staff of least
// space (in page order), and the medium shapes that may be a frame round a
// number, some 0.8 to 4 spaces wide for a staff.
struct PageMarks {
  std::vector<PageStroke> all;            // one for each of the page's vertical lines, in their order
  std::vector<std::uint32_t> order_of_x;  // the indexes of those at a number x, in order of it
  std::vector<PageStroke> by_x;
  std::vector<std::uint32_t> wide_shapes, wide_medium, frame_medium;

  explicit PageMarks(const PagePass& pass) : all(page_strokes(pass)) {
    order_of_x.reserve(all.size());
    for (std::uint32_t i = 0; i < all.size(); ++i)
      if (!std::isnan(all[i].x)) order_of_x.push_back(i);
    std::sort(order_of_x.begin(), order_of_x.end(),
              [&](std::uint32_t a, std::uint32_t b) { return all[a].x < all[b].x; });
    by_x.reserve(order_of_x.size());
    for (const std::uint32_t i : order_of_x) by_x.push_back(all[i]);
    if (!pass.primitives) return;
    const PagePrimitives& page = *pass.primitives;
    const float w = pass.page_size[0];
    float least = std::numeric_limits<float>::infinity(), most = -least;
    for (const StaffLines& f : pass.staves) least = std::fmin(least, f.space), most = std::fmax(most, f.space);
    // The bounds a little wider than the readings' own (for the rounding of
    // the widths), none where a space is no positive number: a shape left
    // out here fails their tests for every staff.
    const float widest_box = least > 0 ? 2.9f * least : -std::numeric_limits<float>::infinity();
    const float narrowest_frame = least > 0 ? 0.7f * least : -std::numeric_limits<float>::infinity();
    const float widest_frame = most > 0 ? 4.1f * most : std::numeric_limits<float>::infinity();
    const auto wide = [&](const base::Rect& r) { return !(r.right * w - r.left * w < widest_box); };
    for (std::uint32_t i = 0; i < page.shapes.size(); ++i)
      if (wide(page.shapes[i].box)) wide_shapes.push_back(i);
    for (std::uint32_t i = 0; i < page.medium_shapes.size(); ++i) {
      const base::Rect& r = page.medium_shapes[i];
      if (wide(r)) wide_medium.push_back(i);
      if (const float width = r.width() * w; !(width < narrowest_frame || width > widest_frame))
        frame_medium.push_back(i);
    }
  }
};

// Everything one reading looks at: the pass, its strokes (the page's, made
// once for all its numbers), the number and its staff space.
class TupletReading {
 public:
  TupletReading(const PagePass& pass, const PageMarks& marks, const TupletCandidate& c)
      : pass_(pass),
        page_(*pass.primitives),
        profile_(page_.engraver),
        marks_(marks),
        strokes_(marks.all),
        by_x_(marks.by_x),
        w_(pass.page_size[0]),
        h_(pass.page_size[1]),
        c_(c),
        cx_(c.cx),
        cy_(c.cy),
        n_(c.n) {}

  std::optional<TupletMark> read() {
    quirk_ = single_staff_sibelius_qt(page_.engraver, pass_.staves, strokes_);
    auto s0 = staff_near(pass_, cx_, cy_, 6, 1, 1);
    const bool near = s0.has_value();
    if (!near) {
      // Further from its staff the number counts only over a beam (one
      // over high notes, with its stems) or in a bracket whose hooks turn
      // toward the staff: see the readings below.
      s0 = staff_near(pass_, cx_, cy_, quirk_ ? 11 : 9, 1, 1);
      if (!s0) return std::nullopt;
    }
    s0_ = *s0;
    sp_ = pass_.staves[s0_].space;
    if (boxed_number()) return std::nullopt;

    const std::optional<Bracket> hooked = hooked_line_bracket();
    const std::optional<Bracket> b12 = hooked ? hooked : box_bracket();
    std::optional<Bracket> b = b12;
    if (!b && (opus_font_page() || quirk_)) b = hook_stroke_bracket();
    bracket_found_ = b.has_value();
    if (bare_numeral_word(pass_, c_) && (over_a_head() || !numeral_evidence(bracket_found_))) return std::nullopt;
    // The 4 of a chord symbol "Fsus4" set as a word of its own, or a digit
    // of a metronome mark's number.
    if (c_.word && *c_.word < pass_.words.size() &&
        (ends_a_text(pass_.words[*c_.word]) || in_a_number(pass_.words[*c_.word])))
      return std::nullopt;

    if (near || (quirk_ && (b || sibelius_triplet_bracket()))) {
      auto beam = nearest_beam_with_stems(false);
      if (!beam) beam = nearest_beam_with_stems(true);
      // A bracket's hooks turn towards its notes: a beam on the other side
      // of the number is another staff's (MuseScore sets a bracket over
      // unbeamed notes just above the beam of the staff below).
      if (beam && hooked && (hooked->down ? bh(pass_.beams[*beam], cx_) < cy_ : bh(pass_.beams[*beam], cx_) > cy_))
        beam.reset();
      if (beam) {
        const std::size_t at = *beam;
        if (const auto part = nearer_part_across(at))
          if (auto t = part_mark(*part)) return t;
        if (auto t = beam_mark(at, true)) return t;
        // Another tuplet's number beside it over that beam: this one may
        // stand over part of a longer beam, as MuseScore sets two triplets'
        // numbers side by side between staves.
        if (b) return std::nullopt;
        const auto part = beam_part_under_number();
        return part && part->beam != at ? part_mark(*part) : std::nullopt;
      }
      if (!b)
        if (auto t = nested_beam_mark()) return t;
    } else {
      if (const auto beam = nearest_beam_with_stems(false)) return beam_mark(*beam, true);
      if (auto part = beam_part_under_number()) return part_mark(*part);
      // A bracket whose hooks turn toward the staff stands as far out as the
      // high or low notes it spans (a triplet ending in a rest over ledger
      // lines): it is still their tuplet's.
      if (!hooked || !hooks_face_staff(*hooked)) return std::nullopt;
    }
    if (b12)
      if (auto beam = bracket_beam(*b12)) return beam_mark(*beam, true);
    if (!b && c_.italic == 1) {
      // A number just beyond the stems of part of a longer beam, centred
      // over them, is that part's before it is the tuplet of a beam whose
      // heads it stands beyond (another staff's triplet in those columns).
      if (const auto part = beam_part_under_number())
        if (auto t = part_mark(*part)) return t;
      // A beamed pair around a rest centred under the number, its stems
      // beyond the pair's beam, is that triplet before the number is one
      // standing beyond another beam's heads (the staff above's, across the
      // gap between them).
      if (auto beam = italic_reach_beam(); beam && !(n_ == 3 && rest_pair_bracket(true))) return beam_mark(*beam, true);
    }
    const bool glyph_number = !c_.word && !c_.glyphs.empty();
    if (glyph_number && !b)
      if (auto beam = grouped_digit_beam()) return beam_mark(*beam, false);
    if (!b)
      if (auto part = beam_part_under_number()) return part_mark(*part);

    std::optional<Bracket> k = b;
    if (!k) k = sibelius_triplet_bracket();
    if (!k && n_ == 3) {
      k = rest_pair_bracket(!glyph_number);
      // A triplet's number alone over three unbeamed notes: a glyph, or a
      // word in the italic tuplet numbers are set in (a fingering is upright),
      // or in the font of the page's other tuplet numbers.
      if (!k && (glyph_number || c_.italic == 1 || c_.tuplet_font == 1)) k = three_head_bracket();
    }
    if (!k) return std::nullopt;
    return bracket_mark(*k);
  }

 private:
  float bh(const BeamBand& b, float x) const { return beam_height_at(b, x); }

  TupletMark common() const {
    TupletMark t;
    t.word = c_.word;
    t.glyphs = c_.glyphs;
    t.x0 = c_.x0, t.y0 = c_.y0, t.x1 = c_.x1, t.y1 = c_.y1;
    t.cx = cx_, t.cy = cy_;
    t.known_ratio = c_.known_ratio, t.m = c_.m, t.n = n_;
    t.shown_ratio = c_.shown_ratio;
    return t;
  }

  // A rehearsal or bar number in a square frame.
  bool boxed_number() const {
    for (const std::uint32_t i : marks_.frame_medium) {
      const FracRect& r = page_.medium_shapes[i];
      const float width = r.width() * w_;
      if (!(0.8f * sp_ <= width && width <= 4 * sp_)) continue;
      const float height = std::max(r.height() * h_, 0.01f);
      const bool inside = r.left * w_ < cx_ && cx_ < r.right * w_ && r.top * h_ < cy_ && cy_ < r.bottom * h_;
      if (inside && std::fabs(width / height - 1) < 0.3f) return true;
    }
    return false;
  }

  // The number of a duplet or a quadruplet stands between its middle notes;
  // a 2 or 4 within half a space of a head's middle, over or under it, is
  // the head's fingering: by the head, or past the end of its stem (a
  // fingering stands beyond the stem it is on). A head further off whose
  // stem points away is another voice's, under the middle of the beam the
  // number stands over. A head of another staff is not the one: a number
  // under a piano's upper staff, over a duplet of the lower one, may stand
  // in line with a head of the upper staff.
  bool over_a_head() const {
    return std::any_of(pass_.symbols.begin(), pass_.symbols.end(), [&](const PageSymbol& y) {
      const TextGlyph* g = full_size_head(y);
      if (!g || y.staff != s0_ || !(std::fabs((g->x + g->extent / 2) * w_ - cx_) < 0.5f * sp_)) return false;
      const float hy = g->y * h_;
      const float gap = std::fabs(hy - cy_);
      return gap < 3 * sp_ || (gap < 10 * sp_ && stem_toward_number(g->x * w_, (g->x + g->extent) * w_, hy));
    });
  }

  // Whether a stem at either edge of a head (from x0 to x1 at height hy)
  // leaves it toward the number, with no beam just past the number on the
  // far side from the head (the number then stands over that beam across the
  // gap between two staves, the head's stem ending on its own staff).
  bool stem_toward_number(float x0, float x1, float hy) const {
    const bool beam_beyond = std::any_of(pass_.beams.begin(), pass_.beams.end(), [&](const BeamBand& b) {
      if (!(b.x0 <= cx_ && cx_ <= b.x1)) return false;
      const float past = cy_ < hy ? cy_ - bh(b, cx_) : bh(b, cx_) - cy_;
      return 0 < past && past < 2.5f * sp_;
    });
    if (beam_beyond) return false;
    return std::any_of(strokes_.begin(), strokes_.end(), [&](const PageStroke& k) {
      if (!(x0 - 0.3f * sp_ < k.x && k.x < x1 + 0.3f * sp_) || !(k.hi - k.lo >= 1.5f * sp_)) return false;
      return cy_ < hy ? std::fabs(k.hi - hy) < sp_ : std::fabs(k.lo - hy) < sp_;
    });
  }

  // A word 2 or 4 is as often a fingering. It reads as a tuplet number when
  // something says number: a bracket around it, the italic tuplet numbers
  // are set in, or heads on both sides of it on its staff.
  bool numeral_evidence(bool bracketed) const {
    if (bracketed || c_.italic == 1) return true;
    bool left = false, right = false;
    for (const PageSymbol& y : pass_.symbols) {
      const TextGlyph* g = full_size_head(y);
      if (!g || y.staff != s0_) continue;
      const float d = (g->x + g->extent / 2) * w_ - cx_;
      if (!(std::fabs(d) < 5 * sp_)) continue;
      left = left || d < 0;
      right = right || d > 0;
    }
    return left && right;
  }

  const TextGlyph* full_size_head(const PageSymbol& y) const {
    if (y.symbol.kind != SymbolKind::Head) return nullptr;
    const TextGlyph* g = pass_.glyph_of(y);
    return g && g->size * h_ > 3.5f * sp_ ? g : nullptr;
  }

  bool opus_font_page() const {
    for (const PageSymbol& s : pass_.symbols) {
      if (s.symbol.kind != SymbolKind::Head) continue;
      const TextGlyph* g = pass_.glyph_of(s);
      if (!g) return false;
      const std::string font = base::to_lower(g->font);
      return font.starts_with("opus") || font.starts_with("helsinki");
    }
    return false;
  }

  std::optional<Bracket> hooked_line_bracket() const { return hooked_line_bracket_at(cx_, cy_); }

  // The bracket whose two hooked pieces stand either side of a number
  // centred at (cx, cy).
  std::optional<Bracket> hooked_line_bracket_at(float cx, float cy) const {
    const std::vector<HookedPiece> pieces = strokes_near_y(page_.bracket_hooks, w_, h_, cy, sp_);
    const HookedPiece* left = nullptr;
    for (const HookedPiece& p : pieces)
      if (p.x_to < cx && cx - p.x_to < 2.5f * sp_ && (!left || base::total_less(cx - p.x_to, cx - left->x_to)))
        left = &p;
    if (!left) return std::nullopt;
    const float t = profile_.bracket_piece_reach() * sp_;
    // A sloped bracket's pieces, taken at their ends by the number, lie on
    // one line across the number's gap.
    const HookedPiece* right = nullptr;
    for (const HookedPiece& p : pieces)
      if (p.x_from > cx && p.x_from - cx < 2.5f * sp_ &&
          std::fabs(p.y - (left->y + (left->slope + p.slope) / 2 * (p.x_from - left->x_to))) < t &&
          (!right || base::total_less(p.x_from - cx, right->x_from - cx)))
        right = &p;
    if (!right) return std::nullopt;
    // The hooks turn one way from the pieces' outer ends.
    const float left_end = left->y - left->slope * (left->x_to - left->x_from);
    const float right_end = right->y + right->slope * (right->x_to - right->x_from);
    if ((left_end < left->hook_y) != (right_end < right->hook_y)) return std::nullopt;
    const bool down = left->hook_y > left_end;
    return Bracket{left->x_from, right->x_to, down,
                   down ? std::max(left->hook_y, right->hook_y) : std::min(left->hook_y, right->hook_y)};
  }

  // The hooks of a bracket beside the number's staff turn toward it.
  bool hooks_face_staff(const Bracket& k) const {
    const StaffLines& f = pass_.staves[s0_];
    return k.down ? cy_ < f.top : cy_ > f.bottom;
  }

  std::optional<Bracket> box_bracket() const {
    auto try_box = [&](float x0, float y0, float x1, float y1) -> std::optional<Bracket> {
      x0 *= w_, x1 *= w_, y0 *= h_, y1 *= h_;
      if (!(x1 - x0 >= 3 * sp_ && std::fabs((x0 + x1) / 2 - cx_) < 0.5f * sp_ && 1.2f * sp_ <= y1 - y0 &&
            y1 - y0 <= 3.5f * sp_ && std::min(std::fabs(y0 - cy_), std::fabs(y1 - cy_)) < 1.2f * sp_))
        return std::nullopt;
      const bool down = std::fabs(y1 - cy_) > std::fabs(y0 - cy_);
      return Bracket{x0, x1, down, down ? y1 : y0};
    };
    for (const std::uint32_t i : marks_.wide_shapes)
      if (const base::Rect& r = page_.shapes[i].box; auto b = try_box(r.left, r.top, r.right, r.bottom)) return b;
    for (const std::uint32_t i : marks_.wide_medium)
      if (const FracRect& r = page_.medium_shapes[i]; auto b = try_box(r.left, r.top, r.right, r.bottom)) return b;
    return std::nullopt;
  }

  std::vector<const PageStroke*> hook_strokes(float x, float y) const {
    std::vector<const PageStroke*> out;
    for (const PageStroke& k : strokes_) {
      const float len = k.hi - k.lo;
      if (0.7f * sp_ <= len && len <= 1.4f * sp_ && std::min(std::fabs(k.lo - y), std::fabs(k.hi - y)) < 1.5f * sp_ &&
          std::fabs(k.x - x) < 6 * sp_)
        out.push_back(&k);
    }
    return out;
  }

  std::optional<Bracket> hook_stroke_bracket() const {
    const PageStroke* left = nullptr;
    const PageStroke* right = nullptr;
    for (const PageStroke* k : hook_strokes(cx_, cy_)) {
      const float d = std::fabs(k->x - cx_);
      if (k->x < cx_ && (!left || base::total_less(d, std::fabs(left->x - cx_)))) left = k;
      if (k->x > cx_ && (!right || base::total_less(d, std::fabs(right->x - cx_)))) right = k;
    }
    if (!left || !right) return std::nullopt;
    if (!(std::fabs((left->x + right->x) / 2 - cx_) < 0.7f * sp_)) return std::nullopt;
    auto hangs_low = [&](const PageStroke* k) { return std::fabs(k->lo - cy_) < std::fabs(k->hi - cy_); };
    if (hangs_low(left) != hangs_low(right)) return std::nullopt;
    const bool down = std::fabs(left->hi - cy_) > std::fabs(left->lo - cy_);
    return Bracket{left->x, right->x, down, down ? left->hi : left->lo};
  }

  std::optional<Bracket> sibelius_triplet_bracket() const {
    if (!quirk_ || n_ != 3 || bracket_found_) return std::nullopt;
    const BeamBand* longest = nullptr;
    for (const BeamBand& b : pass_.beams) {
      const float below = bh(b, cx_) - cy_;
      if (!(std::fabs((b.x0 + b.x1) / 2 - cx_) < sp_ && b.x1 - b.x0 >= 3 * sp_ && 0 < below && below < 12 * sp_))
        continue;
      if (!longest || !base::total_less(b.x1 - b.x0, longest->x1 - longest->x0)) longest = &b;
    }
    if (!longest) return std::nullopt;
    const BeamBand& L = *longest;
    for (const PageWord& word : pass_.words) {
      if (word.text != "3") continue;
      const float u = (word.x0 + word.x1) / 2, v = (word.y0 + word.y1) / 2;
      if (!(L.x1 < u && u < L.x1 + 8 * sp_ && std::fabs(v - cy_) < 6 * sp_)) continue;
      if (hook_strokes(u, v).size() < 2) continue;
      return Bracket{L.x0 - sp_, L.x1, true, bh(L, cx_)};
    }
    return std::nullopt;
  }

  int stem_mode() const { return n_ % 3 == 0 ? 1 : 0; }

  // The beam lies far from the number only when it runs inside a staff the
  // number stands just outside of.
  bool within_reach(const BeamBand& b) const { return within_reach(b, cx_, cy_); }
  // A number clears the whole of a sloped beam: beyond both its ends, it is
  // measured from the end nearer to it.
  bool within_reach(const BeamBand& b, float x, float y, float reach = 2.5f) const {
    const float a = bh(b, b.x0), z = bh(b, b.x1);
    const float beyond = y > std::fmax(a, z) ? y - std::fmax(a, z) : y < std::fmin(a, z) ? std::fmin(a, z) - y : 0;
    const float d = beyond > 0 ? beyond : std::fabs(bh(b, x) - y);
    return !(d > reach * sp_) || beam_beside_staff(pass_, b, x, y, sp_);
  }

  // The strokes a stem of the beam may be: those whose x lies within half a
  // point of its ends (none where an end is not a number), in order of x.
  // What is read from them does not hang on their order.
  std::span<const PageStroke> under(const BeamBand& b) const {
    const float from = b.x0 - 0.5f, to = b.x1 + 0.5f;
    if (!(from <= to)) return {};
    const auto first = std::lower_bound(by_x_.begin(), by_x_.end(), from,
                                        [](const PageStroke& k, float v) { return k.x < v; });
    auto last = first;
    while (last != by_x_.end() && last->x <= to) ++last;
    return {first, last};
  }

  template <typename Pass>
  std::optional<std::size_t> nearest_beam(Pass passes) const {
    std::optional<std::size_t> best;
    float best_d = 0;
    // A beam no nearer than the best found so far is passed over before the
    // costlier test of its stems.
    for (std::size_t i = 0; i < pass_.beams.size(); ++i) {
      const BeamBand& b = pass_.beams[i];
      const float d = std::fabs(bh(b, cx_) - cy_);
      if (best && !base::total_less(d, best_d)) continue;
      if (passes(b)) best = i, best_d = d;
    }
    return best;
  }

  std::optional<std::size_t> nearest_beam_with_stems(bool doubled) const {
    return nearest_beam([&](const BeamBand& b) {
      const float len = b.x1 - b.x0;
      if (!(len >= 3 * sp_ && std::fabs(cx_ - (b.x0 + b.x1) / 2) <= 0.2f * len)) return false;
      const std::vector<float> stems = beam_stems(pass_, under(b), b, stem_mode(), cx_, cy_, sp_);
      if (!within_reach(b))
        return !doubled && kneed_within_reach(b, cx_, cy_) && kneed_stems(b, stems, cx_, cy_).size() == n_;
      if (!doubled)
        return stems.size() == n_ || (stems.empty() && mixed_values_under(b)) ||
               kneed_stems(b, stems, cx_, cy_).size() == n_;
      if (stems.size() != 2u * n_) return false;
      const float quarter = (stems.back() - stems.front()) / static_cast<float>(2 * n_ - 1) / 4;
      return std::all_of(stems.begin(), stems.end(), [&](float x) { return std::fabs(x - cx_) >= quarter; });
    });
  }

  // A beam between a piano's staves, some of its stems hanging to heads
  // below and the others rising to heads above: a number by it counts the
  // stems on both sides (only those on the far side when the beam keeps to
  // one staff). Empty when the stems `far_side` of the number at (x, y) are
  // all there are, or none.
  std::vector<CountedStem> kneed_stems(const BeamBand& b, std::span<const float> far_side, float x, float y) const {
    if (far_side.empty()) return {};
    std::vector<CountedStem> both = counted_beam_stems(pass_, under(b), b, 2, x, y, sp_);
    if (both.size() <= far_side.size()) return {};
    return both;
  }

  // The number of a beam between the staves stands further off than one of
  // a beam on one staff, by the heads of either staff: up to six spaces from
  // the beam (abcm2ps sets it inside the upper staff), or just beyond the
  // lines of the staff whose other side the beam runs along (MuseScore sets
  // it over the upper staff's heads).
  bool kneed_within_reach(const BeamBand& b, float x, float y) const {
    if (within_reach(b, x, y, 6)) return true;
    const StaffLines& f = pass_.staves[s0_];
    const float g = bh(b, x);
    const bool above = y < f.top && f.top - y <= 3 * sp_ && g > f.bottom && g - f.bottom <= 6 * sp_;
    const bool below = y > f.bottom && y - f.bottom <= 3 * sp_ && g < f.top && f.top - g <= 6 * sp_;
    return above || below;
  }

  // The number is a glyph, italic, or in the font of the page's other
  // tuplet numbers.
  bool set_as_tuplet_number() const {
    return (!c_.word && !c_.glyphs.empty()) || c_.italic == 1 || c_.tuplet_font == 1;
  }

  // A tuplet of mixed values under its own beam (a dotted eighth, a
  // sixteenth and an eighth) has more beams at some stems than at others:
  // its stems, whatever their counts, still number its notes where every
  // further beam is a stub of one stem (or a tremolo's stroke) or spans
  // them all, or where the number is set as tuplet numbers are (a glyph,
  // italic, or in the font of the page's other tuplets). A plain digit over
  // an eighth and two sixteenths, their second beam joining those two, is a
  // fingering.
  bool mixed_values_under(const BeamBand& b) const {
    const std::vector<CountedStem> stems = counted_beam_stems(pass_, under(b), b, stem_mode(), cx_, cy_, sp_);
    if (stems.size() > n_) return more_stems_than_number(stems);
    if (stems.size() != n_) return false;
    if (set_as_tuplet_number()) return true;
    return std::none_of(pass_.beams.begin(), pass_.beams.end(), [&](const BeamBand& o) {
      if (&o == &b) return false;
      const auto reached = std::count_if(stems.begin(), stems.end(), [&](const CountedStem& k) {
        return o.x0 - 0.5f <= k.x && k.x <= o.x1 + 0.5f && std::fabs(bh(o, k.x) - bh(b, k.x)) < 2 * sp_;
      });
      return reached >= 2 && static_cast<std::size_t>(reached) < stems.size();
    });
  }

  // A triplet of an eighth, two sixteenths and an eighth holds four stems
  // under its "3": a beam of more stems than the number counts as its
  // tuplet where the number is set as tuplet numbers are, stands centred
  // over the stems, and their values by beam count (undotted) make the
  // number's count of the longest of them. Four eighths with a triplet over
  // the last three make eight eighths, not three.
  bool more_stems_than_number(std::span<const CountedStem> stems) const {
    if (!set_as_tuplet_number() || stems.size() > 2u * n_) return false;
    const float first = stems.front().x, last = stems.back().x;
    const float gap = (last - first) / static_cast<float>(stems.size() - 1);
    if (!(std::fabs((first + last) / 2 - cx_) < std::min(0.25f * gap, 0.5f * sp_))) return false;
    std::size_t fewest = stems.front().beams, most = fewest;
    for (const CountedStem& k : stems) fewest = std::min(fewest, k.beams), most = std::max(most, k.beams);
    if (fewest == 0 || most - fewest > 3) return false;
    std::size_t sum = 0;
    for (const CountedStem& k : stems) sum += std::size_t{1} << (most - k.beams);
    return sum == n_ * (std::size_t{1} << (most - fewest));
  }

  // A tuplet holding another under one beam (a triplet of eighths with a
  // triplet of sixteenths inside): its number stands beyond the inner one's,
  // which is set between it and the beam, and the beam's stems number more
  // than its own. It spans the beam's stems as a bracket would; the staff
  // reader counts the inner tuplet's chords at their values.
  std::optional<TupletMark> nested_beam_mark() const {
    const auto beam = nearest_beam([&](const BeamBand& b) {
      const float len = b.x1 - b.x0;
      if (!(len >= 3 * sp_ && std::fabs(cx_ - (b.x0 + b.x1) / 2) <= 0.2f * len) || !within_reach(b, cx_, cy_, 5))
        return false;
      const std::vector<float> xs = nested_stems(b);
      return xs.size() > n_ && inner_number_between(b, xs.front(), xs.back());
    });
    if (!beam) return std::nullopt;
    const std::vector<float> stems = nested_stems(pass_.beams[*beam]);
    // From the heads' centres beside the first and last stems.
    TupletMark t = beam_span_mark(*beam, stems.front() - 0.8f * sp_, stems.back() + 0.8f * sp_);
    t.span = {TupletSpan::Kind::Bracket, 0};
    return t;
  }

  // The stems of a beam, whatever their beam counts (the inner tuplet's
  // notes are shorter).
  std::vector<float> nested_stems(const BeamBand& b) const {
    std::vector<float> xs;
    for (const CountedStem& k : counted_beam_stems(pass_, under(b), b, stem_mode(), cx_, cy_, sp_)) xs.push_back(k.x);
    return xs;
  }

  // Another tuplet number over the beam's stems, in this one's font:
  // between this one and the beam, or bracketed on the far side of the notes
  // (abcm2ps), on this number's staff.
  bool inner_number_between(const BeamBand& b, float from_x, float to_x) const {
    return std::any_of(pass_.words.begin(), pass_.words.end(), [&](const PageWord& word) {
      if (c_.word && &word == &pass_.words[*c_.word]) return false;
      const bool digits = !word.text.empty() && std::all_of(word.text.begin(), word.text.end(), [](char ch) {
        return (ch >= '0' && ch <= '9') || ch == ':';
      });
      // A tuplet's numbers are set in one font: an upright digit beside an
      // italic number is a fingering.
      if (!digits || parse_tuplet_number(word.text).kind == 2 || word.italic != c_.italic) return false;
      const float u = (word.x0 + word.x1) / 2, v = (word.y0 + word.y1) / 2;
      const float hb = bh(b, u);
      if (!(from_x < u && u < to_x)) return false;
      // Set between: nearer the beam at its own x by a clear step than this
      // one stands at its own (two tuplets side by side under one sloped
      // beam each stand as far from it).
      const bool nearer = std::fabs(v - hb) + sp_ < std::fabs(cy_ - bh(b, cx_));
      if (nearer && (cy_ < hb ? cy_ + 0.5f * sp_ < v && v < hb : hb < v && v < cy_ - 0.5f * sp_)) return true;
      const bool beyond = cy_ < hb ? hb < v : v < hb;
      if (!beyond || !(std::fabs(v - hb) < 8 * sp_) || staff_near(pass_, u, v, 6, 1, 1) != s0_) return false;
      // Its bracket's hooks turn back toward the beam's notes: a bracket
      // turning away, or a number without one, is another staff's beyond them.
      const std::optional<Bracket> k = hooked_line_bracket_at(u, v);
      return k && k->down == (hb > v);
    });
  }

  std::optional<std::size_t> bracket_beam(const Bracket& k) const {
    return nearest_beam([&](const BeamBand& b) {
      if (!(std::fabs(b.x0 - k.from_x) < 1.5f * sp_ && std::fabs(b.x1 - k.to_x) < 1.5f * sp_)) return false;
      const float hb = bh(b, cx_);
      if (k.down ? !(cy_ < hb && hb < cy_ + 12 * sp_) : !(cy_ - 12 * sp_ < hb && hb < cy_)) return false;
      // A beam past the lines of a staff between it and the bracket is the
      // next staff's (a bracket over unbeamed notes, a beam of that staff
      // below spanning their columns).
      if (std::any_of(pass_.staves.begin(), pass_.staves.end(), [&](const StaffLines& f) {
            return f.x0 <= cx_ && cx_ <= f.x1 && (k.down ? cy_ < f.top && f.bottom < hb : hb < f.top && f.bottom < cy_);
          }))
        return false;
      const std::vector<float> hanging = beam_stems(pass_, under(b), b, 0, cx_, hb - 1, sp_);
      if (!hanging.empty()) return hanging.size() == n_;
      return beam_stems(pass_, under(b), b, 0, cx_, hb + 1, sp_).size() == n_;
    });
  }

  std::optional<std::size_t> italic_reach_beam() const {
    return nearest_beam([&](const BeamBand& b) {
      const float len = b.x1 - b.x0;
      if (!(len >= 2 * sp_ && std::fabs(cx_ - (b.x0 + b.x1) / 2) <= 0.2f * len)) return false;
      const float hb = bh(b, cx_);
      const bool below = hb > cy_;
      std::vector<float> ends;
      for (const PageStroke& k : under(b)) {
        if (!(b.x0 - 0.5f <= k.x && k.x <= b.x1 + 0.5f && k.hi - k.lo >= 1.5f * sp_)) continue;
        const float e = bh(b, k.x);
        if (below ? std::fabs(k.hi - e) < sp_ && k.lo < e : std::fabs(k.lo - e) < sp_ && k.hi > e)
          ends.push_back(below ? k.lo : k.hi);
      }
      if (ends.size() != n_) return false;
      float nearest = std::numeric_limits<float>::infinity();
      for (float e : ends) {
        if (below ? !(e > cy_) : !(e < cy_)) return false;
        nearest = std::min(nearest, std::fabs(e - cy_));
      }
      if (!(nearest <= 3 * sp_)) return false;
      return beam_stems(pass_, under(b), b, 1, cx_, 2 * hb - cy_, sp_).size() == n_;
    });
  }

  std::optional<std::size_t> grouped_digit_beam() const {
    for (std::size_t i = 0; i < pass_.beams.size(); ++i) {
      const BeamBand& b = pass_.beams[i];
      const std::vector<float> stems = beam_stems(pass_, under(b), b, stem_mode(), cx_, cy_, sp_);
      const std::size_t k = stems.size();
      if (!(b.x1 - b.x0 >= 3 * sp_) || !within_reach(b)) continue;
      if (k < 2u * n_ || k % n_ != 0) continue;
      const std::size_t groups = k / n_;
      const float half = (stems.back() - stems.front()) / static_cast<float>(k - 1) / 2;
      auto lo = [&](std::size_t g) { return stems[g * n_] - half; };
      auto hi = [&](std::size_t g) { return stems[g * n_ + n_ - 1] + half; };
      bool placed = false;
      for (std::size_t g = 0; g < groups && !placed; ++g) placed = lo(g) <= cx_ && cx_ < hi(g);
      if (!placed) continue;
      bool every = true;
      for (std::size_t g = 0; g < groups && every; ++g) {
        every = std::any_of(pass_.symbols.begin(), pass_.symbols.end(), [&](const PageSymbol& s) {
          if (s.symbol.kind != SymbolKind::TupletDigit || s.symbol.number != n_) return false;
          const TextGlyph* gl = pass_.glyph_of(s);
          if (!gl) return false;
          const float gx = (gl->x + gl->extent / 2) * w_;
          const float gy = gl->y * h_ - 0.25f * gl->size * h_;
          if (!(lo(g) < gx && gx < hi(g))) return false;
          if (n_ % 3 != 0) return std::fabs(gy - cy_) < 0.75f * sp_;
          return std::fabs((bh(b, gx) - gy) - (bh(b, cx_) - cy_)) < 0.75f * sp_;
        });
      }
      if (every) return i;
    }
    return std::nullopt;
  }

  // The n neighbouring stems of a beam holding more notes than the tuplet
  // (two triplets under one beam, a triplet after a dotted pair) that the
  // number stands centred over, as MuseScore sets it, all with one beam count.
  struct BeamPart {
    std::size_t beam = 0;
    float from_x = 0, to_x = 0;  // the part's first and last stem
  };
  std::optional<BeamPart> beam_part_under_number() const { return centred_stems(cx_, cy_, n_, std::nullopt, false); }

  // The n neighbouring stems of one beam count centred under a number at
  // (x, y), on the nearest beam but `skip`; a part of a longer beam only,
  // unless `whole` lets the beam's every stem count too.
  std::optional<BeamPart> centred_stems(float x, float y, std::size_t n, std::optional<std::size_t> skip,
                                        bool whole) const {
    std::optional<BeamPart> best;
    float best_d = 0;
    for (std::size_t i = 0; i < pass_.beams.size(); ++i) {
      const BeamBand& b = pass_.beams[i];
      // MuseScore sets the number of a tuplet that is only part of a steep
      // beam further out than that of a whole beam: under a beam, up to some
      // 2.6 spaces from the beam's middle line to the number's.
      if (i == skip || !(b.x0 <= x && x <= b.x1) || !kneed_within_reach(b, x, y)) continue;
      std::vector<CountedStem> stems = counted_beam_stems(pass_, under(b), b, n % 3 == 0 ? 1 : 0, x, y, sp_);
      std::vector<float> far_side;
      for (const CountedStem& k : stems) far_side.push_back(k.x);
      if (std::vector<CountedStem> both = kneed_stems(b, far_side, x, y); !both.empty()) stems = std::move(both);
      else if (!within_reach(b, x, y, 3)) continue;
      if (stems.size() < n || (stems.size() == n && !whole)) continue;
      for (std::size_t j = 0; j + n <= stems.size(); ++j) {
        const float first = stems[j].x, last = stems[j + n - 1].x;
        float gap = std::numeric_limits<float>::infinity();
        bool one_count = true;
        for (std::size_t k = j + 1; k < j + n; ++k) {
          gap = std::min(gap, stems[k].x - stems[k - 1].x);
          one_count = one_count && stems[k].beams == stems[j].beams;
        }
        // A part of mixed values (two triplets of a dotted eighth, a
        // sixteenth and an eighth under one beam) counts under a number set
        // as tuplet numbers are.
        if (!one_count && !set_as_tuplet_number()) continue;
        if (!(std::fabs((first + last) / 2 - x) < std::min(0.25f * gap, 0.5f * sp_))) continue;
        const float d = std::fabs(bh(b, x) - y);
        if (!best || base::total_less(d, best_d)) best = BeamPart{i, first, last}, best_d = d;
        break;
      }
    }
    return best;
  }

  // A beam inside the staff on one side of the number, reached only as a
  // number set out past that staff's lines, is another staff's where part
  // of a longer beam on the number's other side stands centred under it,
  // nearer: MuseScore sets the number of a triplet ending a beam of mixed
  // values between the staves, over three stems of the upper staff's beam.
  std::optional<BeamPart> nearer_part_across(std::size_t whole) const {
    const float dw = bh(pass_.beams[whole], cx_) - cy_;
    if (!(std::fabs(dw) > 2.5f * sp_)) return std::nullopt;
    const std::optional<BeamPart> part = beam_part_under_number();
    if (!part || part->beam == whole) return std::nullopt;
    const float dp = bh(pass_.beams[part->beam], cx_) - cy_;
    if ((dp > 0) == (dw > 0) || !(std::fabs(dp) < std::fabs(dw))) return std::nullopt;
    return part;
  }

  // A triplet of two beamed notes and a rest of their value: the rest
  // before the pair, or between them under the beam as abcm2ps sets it (the
  // one a number set as a word may mark: a word beside a rest before a pair
  // may be a fingering).
  std::optional<Bracket> rest_pair_bracket(bool between_only) const {
    for (const BeamBand& b : pass_.beams) {
      // Whether the number reaches the beam first: it costs far less than
      // the beam's stems, found over the page's every stroke.
      if (!within_reach(b)) continue;
      const std::vector<float> stems = beam_stems(pass_, under(b), b, 1, cx_, cy_, sp_);
      if (stems.size() != 2) continue;
      const float s0 = stems[0], s1 = stems[1], d = s1 - s0;
      const float hb = bh(b, cx_);
      const auto k = std::count_if(pass_.beams.begin(), pass_.beams.end(), [&](const BeamBand& o) {
        return std::fabs(o.x0 - b.x0) < 0.5f * sp_ && std::fabs(o.x1 - b.x1) < 0.5f * sp_ &&
               std::fabs(bh(o, cx_) - hb) < 1.5f * sp_;
      });
      if (k != 1 && k != 2) continue;
      const RestKind wanted = k == 1 ? RestKind::Eighth : RestKind::Sixteenth;
      const PageSymbol* rest = nullptr;
      float rx = 0;
      bool inside = false;
      for (const PageSymbol& s : pass_.symbols) {
        if (s.symbol.kind != SymbolKind::Rest || s.symbol.rest != wanted) continue;
        const TextGlyph* g = pass_.glyph_of(s);
        if (!g) continue;
        const float x = (g->x + g->extent / 2) * w_;
        const bool before = !between_only && 0.5f * d < s0 - x && s0 - x < 1.6f * d;
        const bool between = 0.3f * d < x - s0 && x - s0 < 0.7f * d;
        if (before || between) {
          rest = &s, rx = x, inside = between;
          break;
        }
      }
      if (!rest) {
        // A page of glyphs drawn as paths reads them later: the rest is the
        // shape of an eighth rest's size between the stems.
        if (!(k == 1 && profile_.draws_glyphs_as_paths() && path_rest_between(b, s0, s1, hb))) continue;
        if (!(std::fabs(cx_ - (s0 + s1) / 2) < 0.3f * d)) continue;
        return pair_around_rest(s0, s1, hb);
      }
      const bool head_there = std::any_of(pass_.symbols.begin(), pass_.symbols.end(), [&](const PageSymbol& s) {
        const TextGlyph* g = pass_.glyph_of(s);
        return s.symbol.kind == SymbolKind::Head && s.staff == rest->staff && g &&
               std::fabs((g->x + g->extent / 2) * w_ - rx) < 0.6f * sp_;
      });
      if (head_there) continue;
      if (inside) {
        if (!(std::fabs(cx_ - (s0 + s1) / 2) < 0.3f * d)) continue;
        return pair_around_rest(s0, s1, hb);
      }
      if (!(std::fabs(cx_ - (s1 + rx) / 2) < 0.6f * d)) continue;
      return Bracket{pass_.glyph_of(*rest)->x * w_ - 0.2f * sp_, b.x1 + 0.2f * sp_, hb > cy_, hb};
    }
    return std::nullopt;
  }

  // The bracket of a beamed pair around a rest, over the pair's heads: they
  // stand right of stems hanging from them down to a beam below, left of
  // stems rising to a beam above.
  Bracket pair_around_rest(float s0, float s1, float beam_y) const {
    const bool heads_right = beam_y < cy_;
    return Bracket{s0 - (heads_right ? 0.3f : 1.5f) * sp_, s1 + (heads_right ? 1.5f : 0.3f) * sp_, beam_y > cy_,
                   beam_y};
  }

  // A shape between two stems, clear of the first one's head and short of
  // the second one's accidentals (abcm2ps spaces the rest by time, so it
  // stands near the first note where another staff's notes spread the pair
  // apart), inside the staff the beam's stems reach or a little beyond its
  // lines (a voice's rest moved toward its side for the other voice), of an
  // eighth rest's size (abcm2ps fills its hook apart from its stroke) and
  // narrower than a head. The
  // staff is that of the beam's heads, failing them the one nearest the
  // beam (a beam between two staves may stand nearer the other one).
  bool path_rest_between(const BeamBand& beam, float s0, float s1, float beam_y) const {
    const float d = s1 - s0;
    std::optional<std::size_t> staff = beam_staff(pass_, under(beam), beam, cy_, sp_, marks_.order_of_x);
    if (!staff) staff = staff_near(pass_, (s0 + s1) / 2, beam_y, 8, 1, 1);
    if (!staff) return false;
    const StaffLines& f = pass_.staves[*staff];
    return std::any_of(page_.shapes.begin(), page_.shapes.end(), [&](const ShapeRecord& r) {
      const float x = (r.box.left + r.box.right) / 2 * w_, y = (r.box.top + r.box.bottom) / 2 * h_;
      const float width = r.box.width() * w_, height = r.box.height() * h_;
      return std::max(1.5f * sp_, 0.1f * d) < x - s0 && x - s0 < 0.7f * d && f.top - 2 * sp_ < y &&
             y < f.bottom + 2 * sp_ && 0.6f * sp_ < height && height < 2.5f * sp_ && width < 1.3f * sp_;
    });
  }

  std::optional<Bracket> three_head_bracket() const {
    if (profile_.hooks_rule_out_head_brackets())
      for (const BracketHook& k : page_.bracket_hooks)
        if (std::fabs(k.y * h_ - cy_) < 1.5f * sp_ &&
            (std::fabs(k.x_from * w_ - cx_) < 4 * sp_ || std::fabs(k.x_to * w_ - cx_) < 4 * sp_))
          return std::nullopt;
    const auto s = staff_near(pass_, cx_, cy_, 6, 1, 1);
    if (!s) return std::nullopt;
    const StaffLines& f = pass_.staves[*s];
    if (!(f.top > cy_ || cy_ >= f.bottom)) return std::nullopt;
    // Quarters of a triplet may stand more than five spaces apart.
    std::vector<float> p = tuplet_note_xs(pass_, *s, sp_, cx_, 12);
    base::sort_floats_total(p);
    merge_close_xs(p, sp_);
    std::optional<std::size_t> at;
    for (std::size_t i = 0; i + 2 < p.size() && !at; ++i)
      if (p[i] < cx_ && cx_ < p[i + 2] && std::fabs((p[i] + p[i + 2]) / 2 - cx_) < 0.6f * sp_) at = i;
    if (!at) return std::nullopt;
    const std::size_t i = *at;
    const float a = p[i], b = p[i + 1], c = p[i + 2], d1 = b - a, d2 = c - b;
    if (!(d1 > 1.5f * sp_ && d2 > 1.5f * sp_ && std::fabs(d1 - d2) < 0.35f * std::max(d1, d2))) return std::nullopt;
    if (i > 0 && !(a - p[i - 1] > 0.6f * d1)) return std::nullopt;
    if (i + 3 < p.size() && !(p[i + 3] - c > 0.6f * d2)) return std::nullopt;
    const bool beamed = std::any_of(pass_.beams.begin(), pass_.beams.end(), [&](const BeamBand& m) {
      return m.x1 >= a - 0.5f * sp_ && m.x0 <= c + 0.5f * sp_ && std::fabs(bh(m, cx_) - cy_) <= 8 * sp_;
    });
    if (beamed) return std::nullopt;
    const bool down = f.top > cy_;
    return Bracket{a - 0.6f * sp_, c + 0.6f * sp_, down, down ? f.top : f.bottom};
  }

  // A one-digit word on the number's height over the beam, not part of the
  // number nor of a text (a fingering beside it): the number is no tuplet of
  // that beam.
  bool stray_digit(std::size_t beam, float from_x, float to_x) const {
    for (std::size_t i = 0; i < pass_.words.size(); ++i) {
      const PageWord& word = pass_.words[i];
      if (c_.word == i) continue;
      if (word.glyph && std::find(c_.glyphs.begin(), c_.glyphs.end(), *word.glyph) != c_.glyphs.end()) continue;
      if (word.text.size() != 1 || word.text[0] < '0' || word.text[0] > '9') continue;
      // A digit of the number itself (a ratio's words).
      if (c_.x0 - 0.1f * sp_ <= word.x0 && word.x1 <= c_.x1 + 0.1f * sp_ &&
          std::fabs((word.y0 + word.y1) / 2 - cy_) < sp_)
        continue;
      if (ends_a_text(word) || in_a_number(word)) continue;
      const float u = (word.x0 + word.x1) / 2, v = (word.y0 + word.y1) / 2;
      if (!(std::fabs(v - cy_) < 0.75f * sp_ && from_x - sp_ < u && u < to_x + sp_)) continue;
      // The number of another beam's tuplet, centred over its stems.
      const auto digit = static_cast<std::size_t>(word.text[0] - '0');
      if (!(digit >= 2 && centred_stems(u, v, digit, beam, true))) return true;
    }
    return false;
  }

  // The upright digit is set close beside another upright digit on its
  // baseline, one of the digits of a longer number (a metronome mark's "148"
  // shown glyph by glyph; two italic tuplet numbers may stand side by side).
  bool in_a_number(const PageWord& digit) const {
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    if (digit.italic) return false;
    return std::any_of(pass_.words.begin(), pass_.words.end(), [&](const PageWord& w) {
      if (&w == &digit || w.text.empty() || w.italic || !(std::fabs(w.baseline - digit.baseline) < 0.2f * sp_))
        return false;
      // The other figures of a ratio set figure by figure ("1" "0" ":" "8")
      // are the ratio's own.
      if (c_.shown_ratio && c_.x0 - 0.1f * sp_ < w.x0 && w.x1 < c_.x1 + 0.1f * sp_) return false;
      const float before = digit.x0 - w.x1, after = w.x0 - digit.x1;
      return (is_digit(w.text.back()) && -0.1f * sp_ < before && before < 0.3f * sp_) ||
             (is_digit(w.text.front()) && -0.1f * sp_ < after && after < 0.3f * sp_);
    });
  }

  // The digit is set on after a word ending in a letter on its baseline, as
  // the 7 of a chord symbol "G7": part of that text. So is one set on after
  // a flat or sharp shown on its own after such a letter ("B" "♭" "7").
  bool ends_a_text(const PageWord& digit) const {
    return std::any_of(pass_.words.begin(), pass_.words.end(), [&](const PageWord& w) {
      if (&w == &digit || w.text.empty()) return false;
      const float gap = digit.x0 - w.x1;
      if (!(std::fabs(w.baseline - digit.baseline) < 0.2f * sp_ && -0.1f * sp_ < gap && gap < 0.3f * sp_)) return false;
      if (std::isalpha(static_cast<unsigned char>(w.text.back()))) return true;
      return (w.text == "\u266D" || w.text == "\u266F") && ends_a_text(w);
    });
  }

  std::optional<TupletMark> beam_mark(std::size_t i, bool check_stray) const {
    const BeamBand& b = pass_.beams[i];
    if (check_stray && stray_digit(i, b.x0, b.x1)) return std::nullopt;
    return beam_span_mark(i, b.x0, b.x1);
  }

  // A beam mark over part of a beam: the stray-digit rule looks only over
  // that part, where the numbers of the beam's other tuplets do not stand.
  std::optional<TupletMark> part_mark(const BeamPart& p) const {
    if (stray_digit(p.beam, p.from_x, p.to_x)) return std::nullopt;
    return beam_span_mark(p.beam, p.from_x, p.to_x);
  }

  TupletMark beam_span_mark(std::size_t i, float from_x, float to_x) const {
    const BeamBand& b = pass_.beams[i];
    TupletMark t = common();
    t.staff = beam_staff(pass_, under(b), b, cy_, sp_, marks_.order_of_x).value_or(s0_);
    t.span = {TupletSpan::Kind::Beam, i};
    t.from_x = from_x, t.to_x = to_x;
    t.above = bh(b, cx_) > cy_;
    return t;
  }

  std::optional<TupletMark> bracket_mark(const Bracket& k) const {
    const float y = k.down ? k.extent + 2 * sp_ : k.extent - 2 * sp_;
    const auto staff = staff_near(pass_, cx_, y, 6, 1, 1);
    if (!staff) return std::nullopt;
    TupletMark t = common();
    t.staff = *staff;
    t.span = {TupletSpan::Kind::Bracket, 0};
    t.from_x = k.from_x, t.to_x = k.to_x;
    t.above = k.down;
    t.lilypond_or_musescore = profile_.tuplet_brackets_on_stem_side();
    return t;
  }

  const PagePass& pass_;
  const PagePrimitives& page_;
  EngraverProfile profile_;
  const PageMarks& marks_;
  std::span<const PageStroke> strokes_;
  std::span<const PageStroke> by_x_;  // those of a number's x, in order of it
  float w_, h_;
  const TupletCandidate& c_;
  float cx_, cy_;
  std::uint8_t n_;
  bool quirk_ = false;
  bool bracket_found_ = false;
  std::size_t s0_ = 0;
  float sp_ = 1;
};

std::optional<TupletMark> read_with_strokes(const PagePass& pass, const PageMarks& strokes,
                                            const TupletCandidate& candidate) {
  if (!pass.primitives || candidate.n < 2) return std::nullopt;
  return TupletReading(pass, strokes, candidate).read();
}

}  // namespace

std::optional<TupletMark> read_tuplet_mark(const PagePass& pass, const TupletCandidate& candidate) {
  const PageMarks strokes(pass);
  return read_with_strokes(pass, strokes, candidate);
}

void ignore_tuplet_note_values(PagePass& pass) {
  if (!pass.primitives) return;
  const float w = pass.page_size[0], h = pass.page_size[1];
  for (const TupletMark& t : pass.tuplets) {
    if (t.staff >= pass.staves.size()) continue;
    const float sp = pass.staves[t.staff].space, size = t.y1 - t.y0;
    for (PageSymbol& y : pass.symbols) {
      const SymbolKind k = y.symbol.kind;
      if (k != SymbolKind::Head && k != SymbolKind::Flag && k != SymbolKind::Dot) continue;
      const TextGlyph* g = pass.glyph_of(y);
      if (!g || !(g->size * h < 0.55f * 4 * sp)) continue;
      const float x = g->x * w, gy = g->y * h;
      if (t.x0 <= x && x <= t.x1 + 2 * size && t.y0 - 2 * size <= gy && gy <= t.y1 + 0.5f * size)
        y.symbol = GlyphSymbol::of(SymbolKind::Ignored);
    }
  }
}

std::vector<TupletMark> read_tuplet_marks(const PagePass& pass, std::span<const TupletCandidate> candidates) {
  std::vector<TupletMark> out;
  if (candidates.empty()) return out;
  const PageMarks strokes(pass);
  std::vector<std::optional<TupletMark>> read(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) read[i] = read_with_strokes(pass, strokes, candidates[i]);
  // A font whose name is hidden says nothing of its slant: the font of the
  // numbers tied to beams or brackets is the tuplet numbers' own, and a lone
  // triplet number in it is read again as one.
  const auto font_of = [&](const TupletCandidate& c) -> std::uint32_t {
    return c.word && *c.word < pass.words.size() ? pass.words[*c.word].font : 0;
  };
  std::vector<std::uint32_t> fonts;
  for (std::size_t i = 0; i < candidates.size(); ++i)
    if (const std::uint32_t f = font_of(candidates[i]); read[i] && f != 0) fonts.push_back(f);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const TupletCandidate& c = candidates[i];
    const std::uint32_t f = font_of(c);
    if (read[i] || c.italic == 1 || c.n != 3 || f == 0 || std::find(fonts.begin(), fonts.end(), f) == fonts.end())
      continue;
    TupletCandidate again = c;
    again.tuplet_font = 1;
    read[i] = read_with_strokes(pass, strokes, again);
  }
  for (std::optional<TupletMark>& t : read)
    if (t) out.push_back(std::move(*t));
  return out;
}

}  // namespace tolvarine::score_reader
