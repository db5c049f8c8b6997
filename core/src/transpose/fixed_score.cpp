/*
 * Applies a user's score patches to a copy of the pages read and records what has to be redrawn.
 * The patches first become corrections, under which each bar is read again; a bar whose music
 * comes out different replaces the copy's bar and is listed in its page's fixes. A second pass
 * over the patches then files replaced, erased and inserted glyphs under the same page index. The
 * input pages stay untouched throughout, so each bar is judged against the original reading and
 * not against bars already fixed.
 */
#include "tolvarine/core/transpose/fixed_score.hpp"

#include <cmath>
#include <variant>

#include "tolvarine/base/rounding.hpp"
#include "tolvarine/core/bar_fixer/patch_corrections.hpp"
#include "tolvarine/core/patch_engine/note_patches.hpp"
#include "tolvarine/score_reader/staff/pitch.hpp"

namespace tolvarine::core::transpose {
namespace {

namespace sr = score_reader;
namespace op = patch_operation;

// Largest gap on either axis, exclusive, at which a head and an edit count as the same point;
// exact equality would be too strict for floats.
constexpr float kSamePoint = 0.0001f;

bool near(float a, float b) { return std::fabs(a - b) < kSamePoint; }

bool erasable_head(const GlyphType& g) {
  return std::holds_alternative<glyph_type::NoteHeadBlack>(g) || std::holds_alternative<glyph_type::NoteHeadHalf>(g) ||
         std::holds_alternative<glyph_type::NoteHeadWhole>(g);
}

// The written steps of a bar read again from its heads under the clef.
void steps_from_heads(const sr::PageNotation& page, std::size_t m, sr::MeasureMusic& music) {
  // Leaves the written steps as they were when the staff index is out of range, heads and notes
  // differ in number, or no clef is in force.
  const sr::Measure& measure = page.measures[m];
  if (measure.staff >= page.staves.size() || music.heads.size() != music.notes.size()) return;
  const auto clef = sr::clef_at_measure(page, m);
  if (!clef) return;
  const sr::Staff& staff = page.staves[measure.staff];
  // Half a staff space, the distance of one diatonic step: a quarter of the staff's height,
  // halved. With the staff from 0.10 to 0.14 it is 0.005, so a head at 0.12 lies 4 steps below the
  // top line, and a top step of 38 gives 34.
  const double half = static_cast<double>(staff.bottom - staff.top) * 0.25 * 0.5;
  std::vector<std::int32_t> steps;
  steps.reserve(music.heads.size());
  for (const base::Point& h : music.heads) {
    const double off = base::round_to_i32((static_cast<double>(h.y) - staff.top) / half);
    steps.push_back(base::round_to_i32(clef->top_step - off));
  }
  music.written.steps = std::move(steps);
}

}  // namespace

Corrections collect_corrections(std::span<const sr::PageNotation> pages, std::span<const ScorePatch> patches,
                                std::vector<sr::MeasureKey> confirmed_bars) {
  Corrections c;
  for (const ScorePatch& p : patches) {
    if (auto e = note_edit_of(pages, p)) c.note_edits.push_back(*e);
    // An inserted note needs the head the user placed.
    if (!p.head_center) continue;
    if (auto n = inserted_note_of(pages, p)) {
      // A negative numerator is raised to 0 before the cast, since -1 would wrap to 4294967295.
      const sr::Frac onset = sr::reduce_frac(static_cast<std::uint32_t>(std::max(n->onset.num, 0)), n->onset.den);
      n->onset = {static_cast<std::int32_t>(onset.num), onset.den};
      n->duration = sr::reduce_frac(n->duration.num, n->duration.den);
      c.inserted_notes.push_back(*n);
    }
  }
  c.accepted_bars = std::move(confirmed_bars);
  return c;
}

PatchMark patch_mark_of(const ScorePatch& p) {
  PatchMark mark;
  // Five lines downwards from the staff's top: 0.20 with a space of 0.01 gives 0.20, 0.21 and so
  // on to 0.24.
  for (int k = 0; k < 5; ++k) mark.staff_lines.push_back(p.staff_top + static_cast<float>(k) * p.staff_space);
  mark.redraw_lines = p.redraw;
  mark.page_index = p.page_index;
  mark.glyph_origin = {p.glyph_origin.x, p.glyph_origin.y};
  if (p.mask)
    mark.whiteout = std::array<float, 4>{p.mask->x, p.mask->y, p.mask->x + p.mask->width, p.mask->y + p.mask->height};
  // An erasing patch leaves the glyph unset, so its mark covers the old ink without naming a sign
  // to draw.
  if (!std::holds_alternative<op::WhiteoutErase>(p.operation)) mark.glyph = glyph_code_point(p.glyph_type);
  mark.staff_space = p.staff_space;
  return mark;
}

// Wider than the marks build_fixed_score files: here replaced heads and inserted notes get a
// PatchMark too, and only SetLength is left out.
std::vector<PatchMark> collect_patch_marks(std::span<const ScorePatch> patches) {
  std::vector<PatchMark> out;
  for (const ScorePatch& p : patches)
    if (!std::holds_alternative<op::SetLength>(p.operation)) out.push_back(patch_mark_of(p));
  return out;
}

FixedScore build_fixed_score(const std::vector<sr::PageNotation>& pages, std::span<const ScorePatch> patches,
                             std::vector<sr::MeasureKey> confirmed_bars) {
  const Corrections corrections = collect_corrections(pages, patches, std::move(confirmed_bars));
  FixedScore fixed;
  fixed.pages = pages;
  // One entry for each page, even a page without fixes, so that a page index serves both lists.
  fixed.page_fixes.resize(pages.size());

  for (std::size_t p = 0; p < pages.size(); ++p) {
    for (std::size_t m = 0; m < pages[p].measures.size(); ++m) {
      auto music = sr::measure_quality(pages, p, m, corrections);
      if (!music) continue;
      const sr::Measure& read = pages[p].measures[m];
      // A bar read the same as before is not listed as fixed. One that had no music and now has
      // some goes on as a change.
      if (read.music && *read.music == *music) continue;
      for (const sr::NoteEdit& e : corrections.note_edits) {
        if (e.page != p || !e.has_new_y) continue;
        for (base::Point& h : music->heads) {
          // Edits carry no bar here: the head is found by its old place on the page, so the
          // position must still be the one read when the two are compared.
          if (!near(h.x, e.x) || !near(h.y, e.y)) continue;
          h.y = e.new_y;
          fixed.page_fixes[p].moved_heads.push_back({h.x, e.new_y, e.x, e.y});
        }
      }
      // Has to follow the head moves, as the steps are worked out from the heads' new heights, and
      // come before the music is moved into the copy.
      steps_from_heads(pages[p], m, *music);
      fixed.page_fixes[p].fixed_measures.push_back(m);
      fixed.pages[p].measures[m].music = std::move(*music);
    }
  }

  for (const ScorePatch& patch : patches) {
    // A patch for a page beyond those given is dropped; its index would run past page_fixes.
    if (patch.page_index >= pages.size()) continue;
    PageFixes& f = fixed.page_fixes[patch.page_index];
    const auto code = glyph_code_point(patch.glyph_type);
    std::visit(
        [&](const auto& operation) {
          using Op = std::decay_t<decltype(operation)>;
          if constexpr (std::is_same_v<Op, op::ReplaceNotehead>) {
            if (code && patch.head_center)
              f.replaced_glyphs.push_back({patch.head_center->x, patch.head_center->y, *code});
          } else if constexpr (std::is_same_v<Op, op::WhiteoutErase>) {
            // The mark is filed for whatever is erased, but a head counts as erased only for a
            // black, half or whole notehead with a known centre.
            if (erasable_head(patch.glyph_type) && patch.head_center) f.erased_heads.push_back(*patch.head_center);
            f.patch_marks.push_back(patch_mark_of(patch));
          } else if constexpr (std::is_same_v<Op, op::InsertNote>) {
            if (patch.staff_space > 0 && code && patch.head_center) {
              InsertedNoteMark mark{{}, patch.head_center->x, patch.head_center->y, *code};
              // Stems are the upright strokes among the redrawn lines, longer than half a staff
              // space. With a space of 0.01, an upright stroke of 0.03 is kept, while a level one
              // fails the first test.
              for (const auto& s : patch.redraw)
                if (std::fabs(s[0] - s[2]) < 0.000001f && std::fabs(s[1] - s[3]) > patch.staff_space * 0.5f)
                  mark.stems.push_back(s);
              f.inserted_note_marks.push_back(std::move(mark));
            }
          } else if constexpr (std::is_same_v<Op, op::InsertFingering> || std::is_same_v<Op, op::InsertRest> ||
                               std::is_same_v<Op, op::InsertSlur>) {
            f.patch_marks.push_back(patch_mark_of(patch));
          }
        },
        patch.operation);
  }
  return fixed;
}

}  // namespace tolvarine::core::transpose
