/*
 * Turns a tap on a page into a bar edit. The tap may first snap to a nearby left-out head. It is
 * then laid out among the patches in force to give an onset, an x and a position, and the
 * resulting record joins the session's edits once a trial run shows that patches can be made from
 * it. The session must already hold the reading and the geometry of the tapped page, or the tap
 * has no effect.
 */
#include "tolvarine/core/bar_fixer/placing.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/bar_fixer/taps.hpp"
#include "tolvarine/score_reader/reading/note_placement.hpp"

namespace tolvarine::core {
namespace {

namespace op = patch_operation;

// Scales x by the aspect, which is page width over height, so that both axes are measured in the
// unit of y. With an aspect of 0.5, a gap of 0.02 in x counts as 0.01.
float tap_distance(Point p, Point tap, float aspect) {
  return std::sqrt((p.y - tap.y) * (p.y - tap.y) + ((p.x - tap.x) * aspect) * ((p.x - tap.x) * aspect));
}

}  // namespace

std::vector<ScorePatch> stored_patches_in_effect(const BarFixerSession& s, BarFixerHost& host) {
  std::vector<std::string> replaced;
  for (const BarEdit& e : s.edits)
    if (e.stored_id) replaced.push_back(*e.stored_id);
  std::vector<ScorePatch> patches = host.read_patches();
  // An edit that carries a stored id replaces that patch and the patches derived from it, whose
  // ids continue with a plus sign. For the id "a1" this drops "a1" and "a1+2" but keeps "a12".
  std::erase_if(patches, [&](const ScorePatch& p) {
    return std::any_of(replaced.begin(), replaced.end(), [&](const std::string& id) {
      return p.patch_id == id ||
             (p.patch_id.size() > id.size() && p.patch_id.starts_with(id) && p.patch_id[id.size()] == '+');
    });
  });
  return patches;
}

std::optional<BarEdit> placed_note_record(const score_reader::PageNotation& page, float aspect,
                                          const BarLocation& location, Point tap, std::uint32_t value, bool dotted,
                                          std::span<const ScorePatch> patches, std::string patch_id) {
  if (location.staff >= page.staves.size()) return std::nullopt;
  const score_reader::Staff& staff = page.staves[location.staff];
  // A quarter of the staff height is one staff space, and half of that is one step. For a staff
  // from 0.20 to 0.28 a step is 0.01, so a tap at y 0.25 gives position 5, counted down from the
  // top line.
  const double half_space = static_cast<double>(staff.bottom - staff.top) * 0.25 * 0.5;
  const double steps = std::round((static_cast<double>(tap.y) - staff.top) / half_space);
  // A staff of no height can give 0/0 here, and clamp lets NaN through, so NaN is tested first.
  // The clamp also brings infinities into a range the integer cast can hold.
  const std::int32_t position = std::isnan(steps) ? 0 : static_cast<std::int32_t>(std::clamp(steps, -12.0, 20.0));
  // A value of 0 would make a grid with denominator 0, so grid and duration are worked out as for
  // 1. The record below still keeps the value as passed in.
  const std::uint32_t v = value == 0 ? 1 : value;
  const Frac grid = score_reader::reduce_frac(1, v);
  const Frac duration = edit_duration(v, dotted);
  std::vector<score_reader::PlacedNote> added;
  for (const ScorePatch& p : patches) {
    // Notes and rests added to this measure go to the layout by head x and onset, so the new one
    // finds its place among them as well as among the printed ones.
    if (p.page_index != location.page || p.measure_index != location.measure || !p.head_center) continue;
    if (const auto* n = std::get_if<op::InsertNote>(&p.operation))
      added.push_back({p.head_center->x, score_reader::reduce_frac(n->onset.num, n->onset.den)});
    else if (const auto* r = std::get_if<op::InsertRest>(&p.operation))
      added.push_back({p.head_center->x, score_reader::reduce_frac(r->onset.num, r->onset.den)});
  }
  const auto placed = score_reader::layout_measure_notes(page, location.measure, tap.x, aspect, grid, duration, added);
  if (!placed) return std::nullopt;
  BarEdit e;
  e.patch_id = std::move(patch_id);
  e.page = location.page;
  e.measure = location.measure;
  e.staff = location.staff;
  e.bar = location.bar;
  e.onset = placed->onset;
  e.x = placed->x;
  e.position = position;
  e.value = value;
  e.dotted = dotted;
  return e;
}

// Goes through the note record, so a rest gets its onset and x just as a note does. Afterwards the
// position moves to an even step: 5 becomes 6, and -3 becomes -4.
std::optional<BarEdit> placed_rest_record(const score_reader::PageNotation& page, float aspect,
                                          const BarLocation& location, Point tap, std::uint32_t value, bool dotted,
                                          std::span<const ScorePatch> patches, std::string patch_id) {
  auto e = placed_note_record(page, aspect, location, tap, value, dotted, patches, std::move(patch_id));
  if (!e) return std::nullopt;
  // Rests sit on a line; half-way rounds away from zero.
  e->position = 2 * static_cast<std::int32_t>(std::lround(static_cast<double>(e->position) / 2));
  e->rest = true;
  return e;
}

std::optional<Point> first_left_out_head_near(std::span<const Point> points, Point tap, float aspect, float radius) {
  for (Point p : points)
    if (tap_distance(p, tap, aspect) < radius) return p;
  return std::nullopt;
}

// Expects first to be a hit already found within the radius. Since a later point must be strictly
// nearer to win, equal distances keep the earlier one.
Point nearest_left_out_head(std::span<const Point> points, Point tap, float aspect, float radius, Point first) {
  Point best = first;
  float best_d = tap_distance(first, tap, aspect);
  for (Point p : points)
    if (const float d = tap_distance(p, tap, aspect); d < radius && d < best_d) {
      best = p;
      best_d = d;
    }
  return best;
}

// When the draft is missing or is not an inserted note, the pending note and its play state keep
// their earlier values.
void update_drafted_note_info(BarFixerSession& s) {
  if (!s.draft_patch) return;
  const auto* note = std::get_if<op::InsertNote>(&s.draft_patch->operation);
  if (!note) return;
  s.pending_note = note->midi;
  s.pending_play = selected_clef_flag(s, note->midi).second;
}

void place_note_at(BarFixerSession& s, BarFixerHost& host, const BarLocation& location, float x, float y) {
  if (!s.placing_notes || !s.reading || location.page >= s.reading->pages.size()) return;
  const auto geometry = s.page_geometry.find(location.page);
  if (geometry == s.page_geometry.end()) return;
  const score_reader::PageNotation& page = s.reading->pages[location.page];
  if (location.measure >= page.measures.size() || location.staff >= page.staves.size()) return;
  const float aspect = geometry->second.aspect;
  Point tap{x, y};
  std::optional<Point> snapped;
  if (!s.rest_mode) {
    const auto& points = page.measures[location.measure].left_out;
    const float radius = staff_space_of(page.staves[location.staff]);
    if (const auto first = first_left_out_head_near(points, tap, aspect, radius))
      snapped = nearest_left_out_head(points, tap, aspect, radius, *first);
    if (snapped) tap = *snapped;
  }
  std::vector<ScorePatch> patches = stored_patches_in_effect(s, host);
  // The drafts stand in for the stored patches that open edits replace. Those were removed above,
  // so a note being edited isn't laid out against its own stored form.
  if (s.draft_patch) patches.push_back(*s.draft_patch);
  patches.insert(patches.end(), s.draft_patches.begin(), s.draft_patches.end());
  std::string id = host.new_patch_id();
  // A negative length would wrap to a huge unsigned number, so it is raised to 0 first.
  const std::uint32_t value = static_cast<std::uint32_t>(std::max(s.note_value, 0));
  auto edit = s.rest_mode ? placed_rest_record(page, aspect, location, tap, value, s.dotted, patches, std::move(id))
                          : placed_note_record(page, aspect, location, tap, value, s.dotted, patches, std::move(id));
  if (!edit) {
    s.status_message = kBarLengthUnknownMessage;
    return;
  }
  // The layout may settle on another x, but a snapped note has to stay on the head it was snapped
  // to.
  if (snapped) edit->x = snapped->x;
  // A trial run whose patches are thrown away. If it fails, the edit is not added and the
  // selection stays as it was.
  if (!insert_note_patches(page, aspect, *edit)) {
    s.status_message = kNoClefMessage;
    return;
  }
  s.selected_bar = location;
  s.edits.push_back(std::move(*edit));
  rebuild_drafts(s);
  // Reads the draft patch, so it has to come after the rebuild.
  update_drafted_note_info(s);
}

}  // namespace tolvarine::core
