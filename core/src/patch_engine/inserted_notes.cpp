/*
 * Builds the patches that draw a new note or rest into a bar. insert_note_patches places the main
 * glyph first in the list and then adds companions for flag, dot and accidental, which copy page,
 * measure and staff data from the main patch. Stem and ledger lines are stored as redraw lines on
 * the main patch. A missing flag or dot glyph is skipped, while a missing head, rest or accidental
 * glyph fails the whole edit.
 */
#include "tolvarine/core/patch_engine/inserted_notes.hpp"

#include <bit>
#include <cmath>

#include "tolvarine/score_reader/staff/pitch.hpp"

namespace tolvarine::core {
namespace {

namespace op = patch_operation;
namespace g = glyph_type;
namespace sr = score_reader;

GlyphType flag_glyph(std::uint32_t value, bool up) {
  switch (value) {
    case 8: return up ? GlyphType{g::Flag8thUp{}} : GlyphType{g::Flag8thDown{}};
    case 16: return up ? GlyphType{g::Flag16thUp{}} : GlyphType{g::Flag16thDown{}};
    case 32: return up ? GlyphType{g::Flag32ndUp{}} : GlyphType{g::Flag32ndDown{}};
    default: return up ? GlyphType{g::Flag64thUp{}} : GlyphType{g::Flag64thDown{}};
  }
}

}  // namespace

Frac edit_duration(std::uint32_t value, bool dotted) {
  // Zero is read as a whole note to avoid a zero denominator. A dot adds half: value 4 dotted
  // gives 3/8.
  const std::uint32_t v = value == 0 ? 1 : value;
  return dotted ? sr::reduce_frac(3, 2 * v) : sr::reduce_frac(1, v);
}

std::optional<ScorePatch> companion_glyph_patch(const ScorePatch& base, std::string_view name, PatchOperation operation,
                                                GlyphType glyph, float origin_x, float origin_y, float sx) {
  const auto box = glyph_box_of(glyph);
  if (!box) return std::nullopt;
  ScorePatch p;
  p.patch_id = base.patch_id + "+" + std::string(name);
  p.page_index = base.page_index;
  p.measure_index = base.measure_index;
  p.bar_number = base.bar_number;
  p.operation = std::move(operation);
  p.glyph_type = std::move(glyph);
  p.pitch_offset_semitones = base.pitch_offset_semitones;
  p.staff_space = base.staff_space;
  p.staff_top = base.staff_top;
  p.glyph_origin = {origin_x, origin_y};
  p.bounding_box = drawn_glyph_box(*box, p.glyph_origin, base.staff_space, sx);
  p.mask = base.mask;
  return p;
}

std::optional<std::vector<ScorePatch>> insert_note_patches(const sr::PageNotation& page, float aspect,
                                                           const BarEdit& edit) {
  // A patch stores its page in 16 bits, so larger numbers are refused instead of cut off.
  if (edit.staff >= page.staves.size() || edit.page > 65535) return std::nullopt;
  if (!(aspect > 0)) aspect = 1;
  const sr::Staff& staff = page.staves[edit.staff];
  const float s = staff_space_of(staff);
  // Lengths along x are divided by the aspect ratio, so one staff space needs two scales: `s` down
  // the page and `sx` across.
  const float sx = s / aspect;
  // Positions count half spaces down from the top line, so 0 is that line and 4 the middle one.
  const float head_y = staff.top + static_cast<float>(edit.position) * s / 2;
  const Frac dur = edit_duration(edit.value, edit.dotted);

  NoteTarget where;
  where.page = edit.page;
  where.measure = edit.measure;
  where.bar = edit.bar;
  auto main_patch = [&](RectF32 box, PatchOperation operation, GlyphType glyph, Point origin) {
    return assemble_patch(edit.patch_id, where, box, std::move(operation), std::move(glyph), 0, s, staff.top,
                          Point{edit.x, head_y}, origin, std::nullopt);
  };
  auto add_dot = [&](std::vector<ScorePatch>& out, float right_edge, bool dot_up) {
    if (!edit.dotted) return;
    if (auto dot = companion_glyph_patch(out.front(), "dot", op::InsertFingering{}, g::AugmentationDot{},
                                         right_edge + 0.35f * sx, dot_up ? head_y - s / 2 : head_y, sx))
      out.push_back(std::move(*dot));
  };

  if (edit.rest) {
    // Zero fails the single-bit test too. 128 passes it, but has no glyph box and is refused
    // below.
    if (edit.value > 255 || !std::has_single_bit(edit.value)) return std::nullopt;
    const GlyphType glyph = g::Rest{static_cast<std::uint8_t>(edit.value)};
    const auto box = glyph_box_of(glyph);
    if (!box) return std::nullopt;
    const Point origin{edit.x - ((*box)[0] + (*box)[2]) / 2 * sx, head_y};
    const RectF32 drawn = drawn_glyph_box(*box, origin, s, sx);
    std::vector<ScorePatch> out{main_patch(drawn, op::InsertRest{edit.onset, dur}, glyph, origin)};
    // A rest on a line puts its dot in the space above.
    add_dot(out, drawn.x + drawn.width, edit.position % 2 == 0);
    return out;
  }

  if (edit.measure >= page.measures.size()) return std::nullopt;
  const auto clef = sr::clef_at_measure(page, edit.measure);
  if (!clef) return std::nullopt;
  // Steps rise with pitch while positions grow downwards, hence the minus: top step 38 and
  // position 4 give 34.
  const std::int32_t step = clef->top_step - edit.position;
  const std::int32_t in_force = sr::alter_in_force(page.measures[edit.measure], *clef, step, edit.x);
  // Without a chosen alteration the note takes what is in force, so no sign is drawn for it later.
  const std::int32_t alteration = edit.has_alteration ? edit.alteration : in_force;
  const std::int32_t midi = sr::midi_of_step(*clef, step) + alteration;
  if (midi < 0 || midi > 127) return std::nullopt;

  const GlyphType head = edit.value == 1   ? GlyphType{g::NoteHeadWhole{}}
                         : edit.value == 2 ? GlyphType{g::NoteHeadHalf{}}
                                           : GlyphType{g::NoteHeadBlack{}};
  const auto hb = glyph_box_of(head);
  if (!hb) return std::nullopt;
  const auto [x_sw, y_sw, x_ne, y_ne] = *hb;
  const Point origin{edit.x - (x_sw + x_ne) / 2 * sx, head_y};
  const RectF32 box{origin.x + x_sw * sx, head_y + std::min(y_sw, -y_ne) * s, (x_ne - x_sw) * sx, (y_ne - y_sw) * s};
  std::vector<ScorePatch> out{
      main_patch(box, op::InsertNote{static_cast<std::uint8_t>(midi), edit.onset, dur}, head, origin)};
  ScorePatch& note = out.front();
  const float left = box.x, right = box.x + box.width;

  if (edit.value != 1) {
    const float length = edit.value == 32 ? 4.25f : edit.value == 64 ? 5.0f : 3.5f;
    const bool up = edit.position > 4;  // below the middle line
    const float stem_x = up ? right : left;
    const float stem_end = up ? head_y - length * s : head_y + length * s;
    note.redraw.push_back({stem_x, std::min(head_y, stem_end), stem_x, std::max(head_y, stem_end)});
    // Tested first because flag_glyph answers every value it does not know with a 64th flag; a
    // quarter or half note has a stem only.
    if (edit.value == 8 || edit.value == 16 || edit.value == 32 || edit.value == 64) {
      if (auto flag = companion_glyph_patch(note, "flag", op::InsertFingering{}, flag_glyph(edit.value, up), stem_x,
                                            stem_end, sx))
        out.push_back(std::move(*flag));
    }
  }
  // Goes through out.front(), since adding the flag may have moved the vector's storage and left
  // `note` dangling.
  for (const LineSegment& l : ledger_lines(head_y, staff.top, s, left, box.width, sx)) out.front().redraw.push_back(l);
  add_dot(out, right, edit.position % 2 == 0);

  if (alteration != in_force) {
    // Alterations beyond two semitones have no glyph. The edit then fails, because a note without
    // its sign would read as another pitch.
    const auto glyph = glyph_for_alteration(alteration);
    if (!glyph) return std::nullopt;
    const auto ab = glyph_box_of(*glyph);
    if (!ab) return std::nullopt;
    // The sign's right edge ends 0.2 staff spaces left of the head.
    auto sign = companion_glyph_patch(out.front(), "sign", op::ReplaceAccidental{}, *glyph,
                                      left - 0.2f * sx - (*ab)[2] * sx, head_y, sx);
    if (!sign) return std::nullopt;
    sign->mask.reset();
    out.push_back(std::move(*sign));
  }
  return out;
}

}  // namespace tolvarine::core
