/*
 * Translates score patches into the edits, inserted notes and slurs that the score reader works
 * with. patch_corrections runs each patch through three converters, and each returns nothing for a
 * patch it cannot use. Note edits are tied to a head by page and coordinates, while inserted notes
 * and slurs take their staff from the patch's measure.
 */
#include "tolvarine/core/bar_fixer/patch_corrections.hpp"

#include <cmath>
#include <variant>

#include "tolvarine/score_reader/bars/bar_lookups.hpp"
#include "tolvarine/score_reader/reading/frac.hpp"

namespace tolvarine::core {
namespace {

namespace sr = score_reader;
namespace op = patch_operation;

bool is_head(const GlyphType& g) {
  return std::holds_alternative<glyph_type::NoteHeadBlack>(g) || std::holds_alternative<glyph_type::NoteHeadHalf>(g) ||
         std::holds_alternative<glyph_type::NoteHeadWhole>(g);
}

bool is_accidental(const GlyphType& g) {
  return std::holds_alternative<glyph_type::Sharp>(g) || std::holds_alternative<glyph_type::Flat>(g) ||
         std::holds_alternative<glyph_type::Natural>(g) || std::holds_alternative<glyph_type::DoubleSharp>(g) ||
         std::holds_alternative<glyph_type::DoubleFlat>(g);
}

// Null when the page or measure is out of range or the patch names no measure. The pointer leads
// into pages and is valid only as long as they are.
const sr::Measure* patched_measure(std::span<const sr::PageNotation> pages, const ScorePatch& patch) {
  if (patch.page_index >= pages.size() || !patch.measure_index) return nullptr;
  const sr::PageNotation& page = pages[patch.page_index];
  return *patch.measure_index < page.measures.size() ? &page.measures[*patch.measure_index] : nullptr;
}

}  // namespace

std::optional<sr::NoteEdit> note_edit_of(std::span<const sr::PageNotation> pages, const ScorePatch& patch) {
  if (patch.page_index >= pages.size() || !patch.head_center) return std::nullopt;
  const Point head = *patch.head_center;
  sr::NoteEdit e;
  e.page = patch.page_index;
  e.x = head.x;
  e.y = head.y;
  // A length patch returns at once, so its semitone offset is not carried into the edit.
  if (const auto* set = std::get_if<op::SetLength>(&patch.operation)) {
    e.has_length = true;
    e.length = sr::reduce_frac(set->dur.num, set->dur.den);
    return e;
  }
  if (std::holds_alternative<op::InsertNote>(patch.operation) ||
      std::holds_alternative<op::InsertRest>(patch.operation))
    return std::nullopt;
  e.semitones = patch.pitch_offset_semitones;
  const bool erase = std::holds_alternative<op::WhiteoutErase>(patch.operation);
  // The operation alone does not tell what was erased; the glyph type does. An erased head removes
  // the note, while an erased accidental is handled like a replaced one, with a limit in x.
  if (erase && is_head(patch.glyph_type)) {
    e.erase = true;
  } else if ((erase || std::holds_alternative<op::ReplaceAccidental>(patch.operation)) &&
             is_accidental(patch.glyph_type)) {
    // An accidental reaches the notes of its line to the end of its bar.
    const sr::StaffAtPoint at = sr::staff_at_point(pages[patch.page_index], patch.page_index, head.x, head.y, 0);
    e.has_limit = at.found != 0;
    e.limit_x = at.x1;
  } else if (std::holds_alternative<op::ReplaceNotehead>(patch.operation) && patch.staff_space > 0) {
    // Rounding to whole staff steps keeps a tiny offset from counting as a move. With a staff
    // space of 0.01, a head at 0.300 and an origin at 0.290 give 0.010 / 0.005 = 2 steps, so new_y
    // is set; an origin at 0.299 rounds to 0.
    const float steps = std::round((head.y - patch.glyph_origin.y) / (patch.staff_space * 0.5f));
    e.has_new_y = !std::isnan(steps) && steps != 0;
    e.new_y = patch.glyph_origin.y;
  }
  return e;
}

std::optional<sr::InsertedNote> inserted_note_of(std::span<const sr::PageNotation> pages, const ScorePatch& patch) {
  const auto* insert = std::get_if<op::InsertNote>(&patch.operation);
  const sr::Measure* m = insert ? patched_measure(pages, patch) : nullptr;
  if (!m) return std::nullopt;
  const Point head = patch.head_center.value_or(patch.glyph_origin);
  sr::InsertedNote n;
  n.page = patch.page_index;
  n.staff = m->staff;
  // The numerator is capped because the target is signed and a larger value would not fit. A zero
  // denominator becomes 1 so that the onset stays a valid fraction.
  n.onset = {static_cast<std::int32_t>(std::min<std::uint32_t>(insert->onset.num, INT32_MAX)),
             insert->onset.den == 0 ? 1 : insert->onset.den};
  n.duration = insert->dur;
  n.x = head.x;
  n.y = head.y;
  n.anchor_x = m->x0;
  n.pitch = insert->midi;
  return n;
}

std::optional<sr::SlurEdit> inserted_slur_of(std::span<const sr::PageNotation> pages, const ScorePatch& patch) {
  const sr::Measure* m = std::holds_alternative<op::InsertSlur>(patch.operation) ? patched_measure(pages, patch)
                                                                                 : nullptr;
  if (!m) return std::nullopt;
  sr::SlurEdit s;
  s.page = patch.page_index;
  s.staff = m->staff;
  s.from_x = patch.glyph_origin.x;
  s.from_y = patch.glyph_origin.y;
  // The outer curve's sixteen segments come first; the last ends at the
  // slur's right end.
  if (patch.redraw.size() >= 16) {
    s.to_x = patch.redraw[15][2];
    s.to_y = patch.redraw[15][3];
  } else {
    // Without the full outer curve the slur is taken to end at the right edge of its box, level
    // with its start.
    s.to_x = patch.bounding_box.x + patch.bounding_box.width;
    s.to_y = patch.glyph_origin.y;
  }
  return s;
}

// Each output list keeps the order of the patches.
PatchCorrections patch_corrections(std::span<const sr::PageNotation> pages, std::span<const ScorePatch> patches) {
  PatchCorrections out;
  for (const ScorePatch& p : patches) {
    if (auto e = note_edit_of(pages, p)) out.note_edits.push_back(*e);
    if (auto n = inserted_note_of(pages, p)) out.inserted_notes.push_back(*n);
    if (auto s = inserted_slur_of(pages, p)) out.slur_edits.push_back(*s);
  }
  return out;
}

}  // namespace tolvarine::core
