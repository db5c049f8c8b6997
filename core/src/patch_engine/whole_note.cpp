/*
 * Erases a note together with the marks that belong to it, as a list of patches led by the one for
 * the note itself. Heads decide ownership: an accidental or fingering goes with the note when this
 * head is the nearest one that qualifies, while note group analysis supplies the other boxes to
 * erase and the line segments to keep. Those kept segments are what gets redrawn under the masks,
 * so that the note's own lines do not come back.
 */
#include "tolvarine/core/patch_engine/whole_note.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/score_reader/page/note_groups.hpp"

namespace tolvarine::core {
namespace {

namespace sr = score_reader;

// Takes both the heads in the measure's music and those left out of it, so a head that was read
// but not used still counts as a neighbour.
void append_heads(const sr::Measure& m, std::vector<Point>& out) {
  if (const auto* music = measure_notes(m)) out.insert(out.end(), music->heads.begin(), music->heads.end());
  out.insert(out.end(), m.left_out.begin(), m.left_out.end());
}

// Exact comparison: the target's centre must be the very coordinates stored in the head lists, not
// a recomputed value.
bool same_point(Point a, Point b) { return a.x == b.x && a.y == b.y; }

// A patch painting out `box` (left, top, right, bottom) with the lines under
// it drawn again.
ScorePatch cover(const ScorePatch& head, std::string id, const base::Rect& box, GlyphType glyph,
                 std::span<const LineSegment> segments, float sx, float s) {
  ScorePatch p;
  p.patch_id = std::move(id);
  p.page_index = head.page_index;
  p.measure_index = head.measure_index;
  p.bar_number = head.bar_number;
  p.bounding_box = {box.left, box.top, box.width(), box.height()};
  p.operation = head.operation;
  p.glyph_type = std::move(glyph);
  p.staff_space = head.staff_space;
  p.staff_top = head.staff_top;
  p.glyph_origin = {box.left, box.top};
  p.mask = p.bounding_box;
  // The redraw is worked out from p, so the mask has to be set before this call.
  p.redraw = merge_redraw_lines(redraw_lines_under_mask(p, segments), sx, s);
  return p;
}

}  // namespace

std::vector<Point> staff_head_points(std::span<const sr::Measure> measures, std::uint64_t staff) {
  std::vector<Point> out;
  for (const sr::Measure& m : measures)
    if (m.staff == staff) append_heads(m, out);
  return out;
}

// Turns fingering text into a digit, ignoring one leading plus sign. Empty text or any other
// non-digit gives 0, and larger numbers become 9: "+4" gives 4, "12" gives 9, "3a" gives 0.
std::uint8_t fingering_digit(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return 0;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    // Capping at 100 on each step keeps a long run of digits from overflowing.
    value = std::min(value * 10 + static_cast<unsigned>(c - '0'), 100u);
  }
  return static_cast<std::uint8_t>(std::min(value, 9u));
}

std::vector<ScorePatch> erase_whole_note(const sr::PageNotation& page, const PageItems& items,
                                         std::span<const Point> erased_heads, const NoteTarget& target,
                                         const std::string& patch_id) {
  // Applies to a note with a head, not to a target that is itself an accidental; the index checks
  // come before the lookups below.
  if (target.note.kind == NoteRef::None || target.accidental != kNoAccidental || !target.has_head() ||
      target.staff >= page.staves.size() || target.measure >= page.measures.size() || !items.lists)
    return {};
  const float aspect = items.aspect > 0 ? items.aspect : 1.0f;
  const sr::Staff& staff = page.staves[target.staff];
  const sr::Measure& measure = page.measures[target.measure];
  const float s = staff_space_of(staff);
  const float sx = s / aspect;
  const Point head = target.head_center;

  // The page's heads with every read head of the staff, less those painted
  // out already: the note's own marks are told from its neighbours' by them.
  sr::PageSymbolLists lists = *items.lists;
  for (Point p : staff_head_points(page.measures, target.staff)) lists.heads.push_back(p);
  // Erased heads are matched with a small tolerance. One left in the list could still claim marks
  // as the nearest head.
  std::erase_if(lists.heads, [&](Point p) {
    return std::any_of(erased_heads.begin(), erased_heads.end(),
                       [&](Point e) { return std::fabs(e.x - p.x) < 1e-4f && std::fabs(e.y - p.y) < 1e-4f; });
  });
  std::vector<sr::PageSegment> segments;
  for (const LineSegment& l : items.segments) segments.push_back({l[0], l[1], l[2], l[3]});
  const sr::NoteFrame frame{head.x, head.y, measure.x0, measure.x1, staff.top, staff.bottom, s, aspect};
  const sr::NoteGroupMarks marks = sr::analyse_note_group(lists, segments, frame, {});
  std::vector<LineSegment> kept;
  for (const auto& l : marks.kept_segments) kept.push_back({l.x0, l.y0, l.x1, l.y1});

  auto main = make_note_patch(page, aspect, kept, target, {NoteEditKind::Erase, 0}, patch_id);
  if (!main) return {};
  std::vector<ScorePatch> out{*main};

  // The accidental whose nearest head to its right is this one.
  std::vector<Point> bar_heads;
  append_heads(measure, bar_heads);
  std::size_t signs = 0;
  for (const sr::SymbolBox& a : items.accidentals) {
    // An accidental belongs to the bar that holds its anchor, and its head is sought in that bar
    // alone.
    if (a.staff != target.staff || a.anchor_x < measure.x0 || a.anchor_x > measure.x1) continue;
    const Point* nearest = nullptr;
    // Candidates lie within half a space in height and less than 3 spaces past the sign's right
    // edge; the leftmost wins. Multiplying by aspect puts x distances in the units of y, so with s
    // = 0.01 and aspect 1.5 a gap of 0.018 counts as 0.027 and passes the limit of 0.03.
    for (const Point& h : bar_heads)
      if (std::fabs(h.y - a.anchor_y) < 0.5f * s && h.x > a.x0 && (h.x - a.x1) * aspect < 3 * s &&
          (!nearest || h.x < nearest->x))
        nearest = &h;
    if (!nearest || !same_point(*nearest, head)) continue;
    NoteTarget sign = target;
    sign.box = {a.x0, a.y0, a.x1, a.y1};
    sign.accidental = a.kind;
    auto p = build_note_patch(page, aspect, sign, {NoteEditKind::Erase, 0}, patch_id + "+sign" + std::to_string(signs));
    if (!p || !p->mask) continue;
    // The mask grows by 0.2 of a space on each side, so the redraw must be computed again
    // afterwards to include lines under the added margin.
    p->mask = RectF32{p->mask->x - 0.2f * sx, p->mask->y - 0.2f * s, p->mask->width + 0.4f * sx,
                      p->mask->height + 0.4f * s};
    p->redraw = merge_redraw_lines(redraw_lines_under_mask(*p, kept), sx, s);
    out.push_back(std::move(*p));
    // Counted only when a patch is added, so the id suffixes run on without gaps.
    ++signs;
  }

  // The fingerings nearest to this head, and near it.
  std::size_t fingers = 0;
  for (const sr::DetectedFingering& f : page.fingerings.fingerings) {
    const Point centre{(f.rect.left + f.rect.right) / 2, (f.rect.top + f.rect.bottom) / 2};
    auto distance = [&](Point p) { return std::hypot((p.x - centre.x) * aspect, p.y - centre.y); };
    const Point* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Point& p : lists.heads)
      if (const float d = distance(p); !nearest || d < best) {
        nearest = &p;
        best = d;
      }
    // Being nearest is not enough: a fingering more than 3.5 spaces from the head is left alone.
    if (!nearest || !same_point(*nearest, head) ||
        !(std::hypot((head.x - centre.x) * aspect, head.y - centre.y) <= 3.5f * s))
      continue;
    out.push_back(cover(*main, patch_id + "+fing" + std::to_string(fingers++), f.rect,
                        glyph_type::FingeringDigit{fingering_digit(f.text)}, kept, sx, s));
  }

  // The marks drawn for this note alone.
  std::size_t parts = 0;
  for (const sr::PageSegment& r : marks.erase_boxes)
    out.push_back(cover(*main, patch_id + "+part" + std::to_string(parts++), {r.x0, r.y0, r.x1, r.y1}, main->glyph_type,
                        kept, sx, s));
  return out;
}

}  // namespace tolvarine::core
