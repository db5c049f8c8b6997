/*
 * Turns an edit on an existing note into a patch, and finds heads again that patches have moved.
 * build_note_patch settles glyph, position, mask and pitch change; make_note_patch then adds the
 * staff and stem lines the mask would wipe out, joined into longer strokes, plus ledger lines for
 * a moved head. A moved head keeps its printed place in `head_center` and its new one in
 * `glyph_origin`, and the lookup functions work from the gap between the two. Several tables rely
 * on the order of the alternatives in GlyphType, so that order and the tables have to change
 * together.
 */
#include "tolvarine/core/patch_engine/note_patches.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/score_reader/page/page_geometry.hpp"
#include "tolvarine/score_reader/staff/pitch.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::core {
namespace {

namespace op = patch_operation;
namespace sr = score_reader;

template <std::size_t... I>
std::optional<GlyphType> glyph_at(std::uint32_t index, std::uint8_t byte, std::index_sequence<I...>) {
  // Compares `index` with the position of every alternative and builds the one that fits; an index
  // past the end leaves `out` empty. `byte` matters just for digits and rests.
  std::optional<GlyphType> out;
  ((index == I ? (out.emplace(std::in_place_index<I>), void()) : void()), ...);
  if (out) {
    if (auto* d = std::get_if<glyph_type::FingeringDigit>(&*out)) d->digit = byte;
    if (auto* r = std::get_if<glyph_type::Rest>(&*out)) r->value = byte;
  }
  return out;
}

// Rounds towards minus infinity, where C++ division rounds towards zero. Step -1 must land in the
// octave below: the quotient is -1, not 0, and floor_mod gives 6 instead of a negative table
// index.
std::int32_t floor_div(std::int32_t a, std::int32_t b) {
  std::int32_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
std::int32_t floor_mod(std::int32_t a, std::int32_t b) { return a - floor_div(a, b) * b; }

// Semitones above C for the seven steps C to B; step 0 of each octave is C.
constexpr std::array<std::int32_t, 7> kStepClass{0, 2, 4, 5, 7, 9, 11};

RectF32 rect_of(const base::Rect& r) { return {r.left, r.top, r.width(), r.height()}; }

RectF32 grown(const RectF32& r, float dx, float dy) {
  return {r.x - dx, r.y - dy, r.width + 2 * dx, r.height + 2 * dy};
}

}  // namespace

bool is_note_head_glyph(const GlyphType& g) {
  return std::holds_alternative<glyph_type::NoteHeadBlack>(g) || std::holds_alternative<glyph_type::NoteHeadHalf>(g) ||
         std::holds_alternative<glyph_type::NoteHeadWhole>(g);
}

const sr::MeasureMusic* measure_notes(const sr::Measure& m) {
  if (m.music) return &*m.music;
  if (m.partial) return &*m.partial;
  return nullptr;
}

std::optional<GlyphType> glyph_of_index(std::uint32_t index, std::uint8_t byte) {
  return glyph_at(index, byte, std::make_index_sequence<std::variant_size_v<GlyphType>>{});
}

std::optional<std::uint32_t> glyph_code_point(const GlyphType& glyph) {
  // Indexed by the glyph type's wire index.
  static constexpr std::array<std::uint32_t, 20> kCodes{0xE262, 0xE260, 0xE261, 0xE263, 0xE264, 0xE0A4, 0xE0A3,
                                                        0,      0xE0A2, 0xE240, 0xE241, 0xE242, 0xE243, 0xE1E7,
                                                        0xE244, 0xE245, 0xE246, 0xE247, 0,      0};
  // Digits, rests and slurs are settled before the table is read: the first two depend on their
  // value, and a slur has no code point to give.
  if (const auto* d = std::get_if<glyph_type::FingeringDigit>(&glyph)) {
    if (d->digit > 9) return std::nullopt;
    return 0xED10u + d->digit;
  }
  if (const auto* r = std::get_if<glyph_type::Rest>(&glyph)) {
    // Accepts powers of two from 1 to 64: value 4 is k = 2 and gives 0xE4E5, while 3 gives
    // nothing.
    for (std::uint32_t k = 0; k <= 6; ++k)
      if (r->value == (1u << k)) return 0xE4E3u + k;
    return std::nullopt;
  }
  if (std::holds_alternative<glyph_type::Slur>(glyph)) return std::nullopt;
  return kCodes[glyph.index()];
}

std::optional<std::int8_t> accidental_alteration(const GlyphType& glyph) {
  // Semitones for the first five glyph types: sharp, flat, natural, double sharp, double flat.
  // accidental_glyph takes its kind from the same order, so whatever glyph it returns has an
  // alteration here.
  static constexpr std::array<std::int8_t, 5> kAlter{1, -1, 0, 2, -2};
  if (glyph.index() < kAlter.size()) return kAlter[glyph.index()];
  return std::nullopt;
}

std::optional<GlyphType> accidental_glyph(std::int32_t kind) {
  if (kind < 0 || kind > 4) return std::nullopt;
  return glyph_of_index(static_cast<std::uint32_t>(kind));
}

std::optional<GlyphType> glyph_for_alteration(std::int32_t alteration) {
  // -2 .. +2: DoubleFlat, Flat, Natural, Sharp, DoubleSharp.
  static constexpr std::array<std::int32_t, 5> kKind{4, 1, 2, 0, 3};
  if (alteration < -2 || alteration > 2) return std::nullopt;
  return accidental_glyph(kKind[static_cast<std::size_t>(alteration + 2)]);
}

std::optional<std::array<float, 4>> glyph_box_of(const GlyphType& glyph) {
  const auto code = glyph_code_point(glyph);
  if (!code) return std::nullopt;
  return sr::smufl_glyph_data(*code);
}

RectF32 drawn_glyph_box(const std::array<float, 4>& box, Point origin, float s, float sx) {
  return {origin.x + box[0] * sx, origin.y - box[3] * s, (box[2] - box[0]) * sx, (box[3] - box[1]) * s};
}

ScorePatch assemble_patch(std::string patch_id, const NoteTarget& target, RectF32 bounding_box,
                          PatchOperation operation, GlyphType glyph, std::int32_t pitch_offset, float s,
                          float staff_top, std::optional<Point> head_center, Point glyph_origin,
                          std::optional<RectF32> mask) {
  ScorePatch p;
  p.patch_id = std::move(patch_id);
  p.page_index = static_cast<std::uint16_t>(target.page);
  p.measure_index = target.measure;
  p.bar_number = target.bar;
  p.bounding_box = bounding_box;
  p.operation = std::move(operation);
  p.glyph_type = std::move(glyph);
  p.pitch_offset_semitones = static_cast<std::int8_t>(std::clamp(pitch_offset, -128, 127));
  p.staff_space = s;
  p.staff_top = staff_top;
  p.head_center = head_center;
  p.glyph_origin = glyph_origin;
  p.mask = mask;
  return p;
}

std::int32_t key_alter_for_step(bool key_known, const std::array<std::int32_t, 7>& key, std::int32_t step) {
  if (!key_known) return 0;
  return key[static_cast<std::size_t>(floor_mod(step, 7))];
}

// Pitch of the new step with the key's alteration, minus the old pitch with its own alteration. In
// a key with F sharp, moving E (step 2) up by 1 gives 5 + 1 - 4 - 0 = 2 semitones. With no
// alterations, moving B (step 6) up by 1 crosses the octave and gives 12 + 0 - 11 = 1.
std::int32_t pitch_offset_for_move(bool key_known, std::int32_t old_step, std::int32_t moved,
                                   const std::array<std::int32_t, 7>& key, std::int32_t old_alteration) {
  const std::int32_t new_step = old_step + moved;
  const auto cls = [](std::int32_t step) { return kStepClass[static_cast<std::size_t>(floor_mod(step, 7))]; };
  return 12 * (floor_div(new_step, 7) - floor_div(old_step, 7)) + cls(new_step) +
         key_alter_for_step(key_known, key, new_step) - cls(old_step) - old_alteration;
}

std::optional<HeadStep> head_step_at(const sr::PageNotation& page, const NoteTarget& target, float head_y,
                                     const sr::Staff& staff, float s, std::uint8_t midi) {
  const auto clef = sr::clef_at_measure(page, target.measure);
  if (!clef || !(s > 0)) return std::nullopt;
  HeadStep h;
  // Half spaces below the top line, rounded so that a slightly off head still snaps to a step: two
  // spaces down is 4 steps under `top_step`.
  h.step = clef->top_step - static_cast<std::int32_t>(std::lround((head_y - staff.top) / (s / 2)));
  h.key = clef->key_alters;
  h.alteration = sr::alter_for_step(h.step, midi);
  return h;
}

const sr::LeftOutNote* find_left_out_note_at(std::span<const sr::LeftOutNote> notes, Point point) {
  for (const auto& n : notes)
    if (std::fabs(n.head.x - point.x) < 0.001f && std::fabs(n.head.y - point.y) < 0.001f) return &n;
  return nullptr;
}

std::optional<ScorePatch> build_note_patch(const sr::PageNotation& page, float aspect, const NoteTarget& target,
                                           const NoteEdit& edit, std::string patch_id) {
  if (target.staff >= page.staves.size() || target.measure >= page.measures.size() || target.page > 65535)
    return std::nullopt;
  if (!(aspect > 0)) aspect = 1;
  const sr::Staff& staff = page.staves[target.staff];
  const sr::Measure& measure = page.measures[target.measure];
  const float s = staff_space_of(staff);
  const float sx = s / aspect;
  const bool head = target.has_head();
  const std::optional<Point> head_center = head ? std::optional<Point>(target.head_center) : std::nullopt;
  const RectF32 box = rect_of(target.box);
  const bool clicked_accidental = target.accidental != kNoAccidental;
  // Moves `patch_id` out, so it can run once per call; each branch returns its result at once.
  auto patch = [&](RectF32 bounds, PatchOperation operation, GlyphType glyph, std::int32_t offset, Point origin,
                   std::optional<RectF32> mask) {
    return assemble_patch(std::move(patch_id), target, bounds, std::move(operation), std::move(glyph), offset, s,
                          staff.top, head_center, origin, mask);
  };

  if (edit.kind == NoteEditKind::Fingering) {
    if (edit.value < 0 || edit.value > 9 || target.note.kind == NoteRef::None) return std::nullopt;
    const GlyphType glyph = glyph_type::FingeringDigit{static_cast<std::uint8_t>(edit.value)};
    const auto g = glyph_box_of(glyph);
    if (!g) return std::nullopt;
    const float cx = (target.box.left + target.box.right) / 2;
    const Point origin{cx - ((*g)[0] + (*g)[2]) / 2 * sx, target.box.top - 0.3f * s + (*g)[1] * s};
    return patch(drawn_glyph_box(*g, origin, s, sx), op::InsertFingering{}, glyph, 0, origin, std::nullopt);
  }
  if (target.note.kind == NoteRef::None) return std::nullopt;

  // The played note, when the pick names one the bar's music holds.
  const sr::MeasureMusic* music = measure_notes(measure);
  const sr::NoteEvent* event = nullptr;
  std::optional<std::int32_t> step;
  if (target.note.kind == NoteRef::Played && music && target.note.index < music->notes.size()) {
    event = &music->notes[target.note.index];
    // `step` stays empty when the written steps are shorter than the notes. The cases below then
    // count the missing alteration or pitch change as 0.
    if (target.note.index < music->written.steps.size()) step = music->written.steps[target.note.index];
  }
  const bool key_known = music && music->written.key.has_value();
  const std::array<std::int32_t, 7> written_key = key_known ? *music->written.key : std::array<std::int32_t, 7>{};

  switch (edit.kind) {
    case NoteEditKind::Accidental: {
      const auto glyph = accidental_glyph(edit.value);
      if (!glyph) return std::nullopt;
      const auto g = glyph_box_of(*glyph);
      if (!g) return std::nullopt;
      const std::int32_t alter = *accidental_alteration(*glyph);
      if (clicked_accidental) {
        const auto printed = accidental_glyph(target.accidental);
        const std::int32_t printed_alter = printed ? *accidental_alteration(*printed) : 0;
        const Point origin{target.box.left, head ? target.head_center.y : target.box.bottom + (*g)[1] * s};
        // The sign under the mask is swapped, so the change counts from the printed one: sharp to
        // flat is -1 - 1 = -2.
        return patch(box, op::ReplaceAccidental{}, *glyph, alter - printed_alter, origin, box);
      }
      if (!head) return std::nullopt;
      const Point origin{target.box.left - 0.2f * sx - (*g)[2] * sx, target.head_center.y};
      // No sign was clicked, so the change counts from how the note sounds now: a natural on a
      // note played sharp gives 0 - 1 = -1. Nothing printed is covered, hence no mask.
      const std::int32_t in_force = event && step ? sr::alter_for_step(*step, event->midi) : 0;
      return patch(drawn_glyph_box(*g, origin, s, sx), op::ReplaceAccidental{}, *glyph, alter - in_force, origin,
                   std::nullopt);
    }
    case NoteEditKind::NoteHead: {
      if (clicked_accidental || !head || edit.value < 0) return std::nullopt;
      const auto glyph = glyph_of_index(static_cast<std::uint32_t>(edit.value));
      if (!glyph || !is_note_head_glyph(*glyph)) return std::nullopt;
      const auto g = glyph_box_of(*glyph);
      if (!g) return std::nullopt;
      const RectF32 hb = rect_of(sr::note_head_box(target.head_center.x, target.head_center.y, s, aspect));
      const Point origin{target.head_center.x - ((*g)[0] + (*g)[2]) / 2 * sx, target.head_center.y};
      return patch(hb, op::ReplaceNotehead{}, *glyph, 0, origin, grown(hb, 0.2f * sx, 0.2f * s));
    }
    case NoteEditKind::MoveHead: {
      if (clicked_accidental || !head) return std::nullopt;
      // A known duration decides the head. The `hollow` mark counts only for notes that are not
      // played ones.
      const bool half = event ? sr::compare_frac(event->dur, sr::Frac{1, 2}) >= 0
                              : target.note.kind != NoteRef::Played && target.hollow != 0;
      const GlyphType glyph = half ? GlyphType{glyph_type::NoteHeadHalf{}} : GlyphType{glyph_type::NoteHeadBlack{}};
      const auto g = glyph_box_of(glyph);
      if (!g) return std::nullopt;
      const std::int32_t n = edit.value;
      std::int32_t offset = 0;
      // A note left out of the bar's music has no written step to look up, so its step is worked
      // back from the height of its head, and its alteration from its MIDI number.
      const sr::LeftOutNote* left_out = target.note.kind != NoteRef::Played
                                            ? find_left_out_note_at(measure.left_out_notes, target.head_center)
                                            : nullptr;
      if (left_out) {
        if (const auto h = head_step_at(page, target, target.head_center.y, staff, s, left_out->midi))
          offset = pitch_offset_for_move(true, h->step, n, h->key, h->alteration);
      } else if (event && step) {
        offset = pitch_offset_for_move(key_known, *step, n, written_key, sr::alter_for_step(*step, event->midi));
      }
      // Two octaves is the limit. When no step is known the offset stays 0 and the move is still
      // drawn.
      if (std::abs(offset) > 24) return std::nullopt;
      const RectF32 hb = rect_of(sr::note_head_box(target.head_center.x, target.head_center.y, s, aspect));
      // Positive `n` moves up, so y shrinks by half a space per step. `hb` and the mask stay at
      // the printed head; moved_head_steps later reads the distance back.
      const Point origin{target.head_center.x - ((*g)[0] + (*g)[2]) / 2 * sx,
                         target.head_center.y - static_cast<float>(n) * s / 2};
      return patch(hb, op::ReplaceNotehead{}, glyph, offset, origin, grown(hb, 0.2f * sx, 0.2f * s));
    }
    case NoteEditKind::Erase: {
      if (clicked_accidental) {
        const auto printed = accidental_glyph(target.accidental);
        if (!printed) return std::nullopt;
        // Without the sign the key applies again: erasing a printed natural before F in a key with
        // F sharp gives 1 - 0 = 1.
        const std::int32_t key_alter = event && step ? key_alter_for_step(key_known, written_key, *step) : 0;
        return patch(box, op::WhiteoutErase{}, *printed, key_alter - *accidental_alteration(*printed), {box.x, box.y},
                     box);
      }
      return patch(box, op::WhiteoutErase{}, glyph_type::NoteHeadBlack{}, 0, {box.x, box.y},
                   grown(box, 0.2f * sx, 0.2f * s));
    }
    case NoteEditKind::Fingering: break;
  }
  return std::nullopt;
}

std::int32_t moved_head_steps(const ScorePatch& p) {
  if (!p.head_center || !(p.staff_space > 0)) return 0;
  // With a staff space of 0.01, a head printed at 0.30 and drawn at 0.29 has moved 2 steps up.
  return static_cast<std::int32_t>(std::lround((p.head_center->y - p.glyph_origin.y) / (p.staff_space / 2)));
}

bool is_moved_head(const ScorePatch& p) {
  // Changing a head's shape uses the same operation, so only a shift of at least one step, once
  // rounded, counts as a move.
  return std::holds_alternative<op::ReplaceNotehead>(p.operation) && p.staff_space > 0 && p.head_center &&
         moved_head_steps(p) != 0;
}

std::optional<ScorePatch> make_note_patch(const sr::PageNotation& page, float aspect,
                                          std::span<const LineSegment> segments, const NoteTarget& target,
                                          const NoteEdit& edit, std::string patch_id) {
  auto patch = build_note_patch(page, aspect, target, edit, std::move(patch_id));
  if (!patch) return std::nullopt;
  if (!(aspect > 0)) aspect = 1;
  const float s = patch->staff_space;
  const float sx = s / aspect;
  const auto under = redraw_lines_under_mask(*patch, segments);
  patch->redraw = merge_redraw_lines(under, sx, s);
  // Ledger lines are added after the merge, so they are not averaged with pieces of staff lines.
  if (is_moved_head(*patch)) {
    const RectF32& b = patch->bounding_box;
    for (const LineSegment& l : ledger_lines(patch->glyph_origin.y, patch->staff_top, s, b.x, b.width, sx))
      patch->redraw.push_back(l);
  }
  return patch;
}

std::vector<LineSegment> redraw_lines_under_mask(const ScorePatch& patch, std::span<const LineSegment> segments) {
  std::vector<LineSegment> out;
  if (!patch.mask) return out;
  const RectF32& m = *patch.mask;
  const bool moved = std::holds_alternative<op::ReplaceNotehead>(patch.operation) && patch.head_center &&
                     std::fabs(patch.head_center->y - patch.glyph_origin.y) > 1e-6f;
  for (const LineSegment& raw : segments) {
    // Each piece with its ends in order, so that clipping keeps its inside.
    const float x0 = std::min(raw[0], raw[2]), x1 = std::max(raw[0], raw[2]);
    const float y0 = std::min(raw[1], raw[3]), y1 = std::max(raw[1], raw[3]);
    // Takes upright lines that meet the mask's height and lie within it or up to a quarter of its
    // width to either side, since a stem stands at the head's edge.
    if (moved && x0 == x1 && x0 >= m.x - m.width / 4 && x0 <= m.x + m.width + m.width / 4 && y0 <= m.y + m.height &&
        y1 >= m.y) {
      // A stem drawn on to the moved head.
      const float e = patch.glyph_origin.y;
      // Starts at the end nearest a head that lies beyond the stem: a stem from 0.10 to 0.30 with
      // the head at 0.34 gets a piece from 0.30 to 0.34, and with the head at 0.05 one from 0.05
      // to 0.10.
      const float o = e < y0 ? y0 : y1;
      out.push_back({x0, std::min(e, o), x0, std::max(e, o)});
    }
    const LineSegment clipped{std::max(x0, m.x), std::max(y0, m.y), std::min(x1, m.x + m.width),
                              std::min(y1, m.y + m.height)};
    // Reversed ends mean the line misses the mask. Equality has to pass, because an upright or
    // level line has no width or height.
    if (clipped[0] <= clipped[2] && clipped[1] <= clipped[3]) out.push_back(clipped);
  }
  return out;
}

// Joins pieces of the same direction that touch or overlap and lie less than 0.12 staff spaces
// apart sideways. Each piece goes to the first stroke that fits, so the result depends on input
// order, and two strokes already begun are not joined later.
std::vector<LineSegment> merge_redraw_lines(std::span<const LineSegment> pieces, float sx, float s) {
  struct Joined {
    LineSegment segment;
    std::uint32_t count;
  };
  std::vector<Joined> joined;
  for (const LineSegment& p : pieces) {
    const bool vertical = p[0] == p[2];
    const float lo = vertical ? std::min(p[1], p[3]) : std::min(p[0], p[2]);
    const float hi = vertical ? std::max(p[1], p[3]) : std::max(p[0], p[2]);
    Joined* into = nullptr;
    for (Joined& j : joined) {
      const LineSegment& q = j.segment;
      if ((q[0] == q[2]) != vertical) continue;
      const float qlo = vertical ? std::min(q[1], q[3]) : std::min(q[0], q[2]);
      const float qhi = vertical ? std::max(q[1], q[3]) : std::max(q[0], q[2]);
      const bool meet = lo <= qhi && qlo <= hi;
      const bool near = vertical ? std::fabs(q[0] - p[0]) < 0.12f * sx : std::fabs(q[1] - p[1]) < 0.12f * s;
      if (meet && near) {
        into = &j;
        break;
      }
    }
    if (!into) {
      joined.push_back({p, 1});
      continue;
    }
    LineSegment& q = into->segment;
    // Weights the stroke by the pieces it already holds, so its position is the mean of them all:
    // 2 pieces at 0.300 and one at 0.303 give 0.301.
    const float n = static_cast<float>(into->count);
    if (vertical) {
      const float x = (q[0] * n + p[0]) / (n + 1);
      q = {x, std::min({q[1], q[3], lo}), x, std::max({q[1], q[3], hi})};
    } else {
      const float y = (q[1] * n + p[1]) / (n + 1);
      q = {std::min({q[0], q[2], lo}), y, std::max({q[0], q[2], hi}), y};
    }
    ++into->count;
  }
  std::vector<LineSegment> out;
  out.reserve(joined.size());
  for (const Joined& j : joined) out.push_back(j.segment);
  return out;
}

std::vector<LineSegment> ledger_lines(float head_y, float staff_top, float s, float head_left, float head_width,
                                      float sx) {
  std::vector<LineSegment> out;
  if (!(s > 0)) return out;
  const float x0 = head_left - 0.3f * sx, x1 = head_left + head_width + 0.3f * sx;
  if (head_y < staff_top) {
    // The 0.05 makes up for rounding, so a head 0.97 spaces above the staff still gets its line;
    // at 1.5 spaces one line is drawn.
    const int count = static_cast<int>(std::floor((staff_top - head_y) / s + 0.05f));
    for (int i = 1; i <= count; ++i) out.push_back({x0, staff_top - i * s, x1, staff_top - i * s});
  } else {
    const float bottom = staff_top + 4 * s;
    // Zero or negative for a head on the staff, so the loop draws nothing.
    const int count = static_cast<int>(std::floor((head_y - bottom) / s + 0.05f));
    for (int i = 1; i <= count; ++i) out.push_back({x0, bottom + i * s, x1, bottom + i * s});
  }
  return out;
}

std::optional<Point> moved_head_at(std::span<const ScorePatch> patches, std::uint64_t page, float x, float y) {
  // Searches from the back, so that the last matching patch in the list wins.
  for (auto it = patches.rbegin(); it != patches.rend(); ++it) {
    const ScorePatch& p = *it;
    if (p.page_index != page || !is_moved_head(p)) continue;
    const RectF32& b = p.bounding_box;
    const float shift = p.glyph_origin.y - p.head_center->y;
    // The box stays at the printed head, so it is shifted to where the head is drawn now. The
    // printed centre is returned, which is what moved_head_patch matches against.
    if (x >= b.x && x <= b.x + b.width && y >= b.y + shift && y <= b.y + shift + b.height) return p.head_center;
  }
  return std::nullopt;
}

// The pointer leads into `patches` and is valid only while that storage stays in place.
const ScorePatch* moved_head_patch(std::span<const ScorePatch> patches, float x, float y) {
  for (auto it = patches.rbegin(); it != patches.rend(); ++it)
    if (is_moved_head(*it) && std::fabs(it->head_center->x - x) < 1e-4f && std::fabs(it->head_center->y - y) < 1e-4f)
      return &*it;
  return nullptr;
}

}  // namespace tolvarine::core
