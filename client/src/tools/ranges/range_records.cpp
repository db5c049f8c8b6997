/*
 * Builds range marks from the remembered tool settings and writes them both to the markup document
 * and to the local markup maps. The create functions settle the geometry, clamp sizes, give the
 * mark an id and author, and note that id as the last of its kind before storing it. Tapes, violin
 * and piano guides and hairpins go through store_as_one_step; rulers have their own store because
 * rhythm and beam entries change in the same transaction. A tape's covered or faded state lives in
 * a separate map under the tape's id. The rhythm functions find the ruler being worked on from the
 * selection or the last one made.
 */
#include "tolvarine/client/tools/ranges/range_records.hpp"

#include <chrono>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/doc/moves.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"
#include "tolvarine/core/markup/geometry/tape.hpp"
#include "tolvarine/core/markup/ranges.hpp"
#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::tools {
namespace {

namespace maps = core::markup_maps;

// Wall time, not a monotonic clock, because the value is stored with the tape and compared with
// other tapes' times. A clock set before the epoch gives 0 rather than a negative time.
std::int64_t wall_clock_ms() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return ms > 0 ? ms : 0;
}

// One write of a mark as its own undo step, and its copy in the markup state.
template <class T>
void store_as_one_step(app::AppState& state, std::string_view map, const T& record,
                       core::RecordMap<T> core::SidecarState::*local) {
  // `map` and `local` must name the same kind of mark: the compiler checks the record type of
  // `local` only, not that the document map matches it.
  auto& d = state.document;
  // The first stop closes the step that was open, and the second keeps the next edit out of this
  // one.
  d.markup_undo->stop_capturing();
  core::store_record_in_doc(*d.markup_doc, map, record.id, record);
  d.markup_undo->stop_capturing();
  (d.markup.*local).insert_or_assign(record.id, core::unrotated_record(record));
}

}  // namespace

bool create_masking_tape(app::AppState& state, std::uint16_t page, core::Point start, std::optional<core::Point> end,
                         float page_width_pt, float page_height_pt) {
  if (editing_locked(state)) return false;
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  // A tap has no end, so the start serves as both corners and masking_tape_rect works out the
  // rectangle from the shape and page size.
  const core::NormRect corners = core::masking_tape_rect(r.mask_shape, start, end.value_or(start), page_width_pt,
                                                         page_height_pt);
  core::MaskingTapeData tape;
  tape.id = new_record_id();
  tape.author = state.history.config.username;
  tape.page_index = page;
  tape.shape = r.mask_shape;
  tape.start = {corners.left, corners.top};
  tape.end = {corners.right, corners.bottom};
  tape.style = r.mask_style;
  // valid_mask_flash_ms gives 0 for a length that is not accepted; the field then stays empty
  // instead of storing that length.
  if (core::valid_mask_flash_ms(r.mask_flash_ms) != 0) tape.flash_ms = r.mask_flash_ms;
  tape.created_at = wall_clock_ms();
  app::record_of<records::ToolState>(state).ranges.last_mask_id = tape.id;
  store_as_one_step(state, maps::masks, tape, &core::SidecarState::masks);
  return true;
}

std::optional<core::MaskingTapeData> load_masking_tape(app::AppState& state, std::string_view id) {
  return core::load_record_from_doc<core::MaskingTapeData>(*state.document.markup_doc, maps::masks, id);
}

// Only the state entry is written, so covering or fading a tape leaves the tape's own record as it
// was.
void store_mask_state(app::AppState& state, const std::string& id, const core::MaskStateData& mask_state) {
  auto& doc = *state.document.markup_doc;
  auto map = doc.get_or_create_map(maps::mask_states);
  auto txn = doc.write();
  map.insert(txn, id, crdt::Value::bytes(core::to_record_bytes(mask_state)));
  txn.commit();
}

bool flash_masking_tape(app::AppState& state, const std::string& id, std::uint32_t flash_ms) {
  if (editing_locked(state) || !core::may_flash_masks(room_role(state))) return false;
  if (!load_masking_tape(state, id)) return false;
  const core::MaskStateData now = core::read_mask_state(state.document.markup_doc->read(), id);
  // Starts as a copy of the present state, so a length other than 1000, 2000 or 3000 falls through
  // to the comparison and returns false with nothing written. An accepted length raises flash_seq,
  // so a repeat still counts as a change: sequence 4 with 1000 becomes 5 with 1000.
  core::MaskStateData next = now;
  if (flash_ms == 1000 || flash_ms == 2000 || flash_ms == 3000)
    next = {core::MaskState::Covered, now.flash_seq + 1, flash_ms};
  if (next == now) return false;
  store_mask_state(state, id, next);
  // The tracker gets monotonic time, which a change of the system clock does not disturb while a
  // flash is being timed.
  core::set_mask_flash_state(state.document.mask_flash_tracker, id, next, core::monotonic_millis());
  return true;
}

bool tap_masking_tape(app::AppState& state, const std::string& id) {
  if (editing_locked(state)) return false;
  const auto tape = load_masking_tape(state, id);
  if (!tape) return false;
  // The answer depends on both the tape's flash length and the user's role in the room. Flash may
  // be answered only for a tape with a flash length, since that case dereferences it.
  switch (core::masking_tape_flash_rule(tape->flash_ms, static_cast<std::uint8_t>(room_role(state)))) {
    case core::TapeTapAction::Nothing: return false;
    case core::TapeTapAction::Flash: return flash_masking_tape(state, id, *tape->flash_ms);
    case core::TapeTapAction::Toggle: break;
  }
  core::MaskStateData s = core::read_mask_state(state.document.markup_doc->read(), id);
  // Only this field changes; the flash sequence and length just read are written back as they
  // were. Every state other than Covered turns to Covered.
  s.state = s.state == core::MaskState::Covered ? core::MaskState::Faded : core::MaskState::Covered;
  store_mask_state(state, id, s);
  return true;
}

void create_metric_ruler(app::AppState& state, std::uint16_t page, core::Point start, std::optional<core::Point> end,
                         float page_width_pt) {
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  auto& ranges = app::record_of<records::ToolState>(state).ranges;
  const core::Point to = end.value_or(start);
  core::MetricRulerData ruler;
  ruler.id = new_record_id();
  ruler.author = state.history.config.username;
  ruler.page_index = page;
  ruler.start = start;
  // The end takes the start's height, so a ruler is level even if the caller passes a lower or
  // higher end. On a tap both x values are equal, and place_range_end settles the length.
  ruler.end = {core::place_range_end(start.x, to.x, page_width_pt), start.y};
  ruler.config = core::effective_ruler_config(r.metric_ruler_config);
  // A ruler with a custom rhythm carries no polyrhythm, whatever the remembered settings say.
  if (ranges.ruler_custom_rhythm) ruler.config.polyrhythm.reset();
  ruler.size = core::clamp_metric_ruler_size(r.metric_ruler_size);
  ruler.color = r.metric_ruler_color;
  ranges.last_ruler_id = ruler.id;
  RulerRhythmUpdate rhythm;
  // The rhythm itself is left as default-constructed, so a new custom ruler starts from that and
  // is stored together with it.
  if (ranges.ruler_custom_rhythm) rhythm.kind = RulerRhythmUpdate::Kind::Set;
  // The undo fence stands here and not in store_metric_ruler, which leaves other callers to decide
  // how their stores group into steps.
  state.document.markup_undo->stop_capturing();
  store_metric_ruler(state, ruler, rhythm);
  state.document.markup_undo->stop_capturing();
}

void store_metric_ruler(app::AppState& state, const core::MetricRulerData& ruler, const RulerRhythmUpdate& rhythm) {
  auto& d = state.document;
  auto& doc = *d.markup_doc;
  auto rulers = doc.get_or_create_map(maps::metric_rulers);
  auto rhythms = doc.get_or_create_map(maps::metric_ruler_rhythms);
  auto beams = doc.get_or_create_map(maps::metric_ruler_beams);
  {
    // One transaction covers the ruler, its rhythm and its beams, so a reader of the document does
    // not meet a ruler with half of the change.
    auto txn = doc.write();
    rulers.insert(txn, ruler.id, crdt::Value::bytes(core::to_stored_bytes(ruler)));
    if (rhythm.kind == RulerRhythmUpdate::Kind::Set) {
      rhythms.insert(txn, ruler.id, crdt::Value::bytes(core::to_record_bytes(rhythm.rhythm)));
    } else if (rhythm.kind == RulerRhythmUpdate::Kind::Clear) {
      // Beam overrides belong to the rhythm they were made on, so both entries go together. Set
      // replaces the rhythm only, and any other kind leaves both maps alone.
      rhythms.remove(txn, ruler.id);
      beams.remove(txn, ruler.id);
    }
    txn.commit();
  }
  // Repeats for the local maps what was just committed; a new case above needs its counterpart
  // here.
  if (rhythm.kind == RulerRhythmUpdate::Kind::Clear) {
    d.markup.metric_ruler_rhythms.erase(ruler.id);
    d.markup.metric_ruler_beams.erase(ruler.id);
  } else if (rhythm.kind == RulerRhythmUpdate::Kind::Set) {
    d.markup.metric_ruler_rhythms.insert_or_assign(ruler.id, rhythm.rhythm);
  }
  d.markup.metric_rulers.insert_or_assign(ruler.id, core::unrotated_record(ruler));
}

std::optional<std::pair<std::string, core::CustomRhythm>> current_ruler_rhythm(app::AppState& state) {
  std::optional<std::string> id;
  const auto& sel = app::record_of<records::ToolState>(state).selection;
  // A selected ruler comes before the last one made. If it has no custom rhythm the result is
  // empty, without falling back to the last ruler; any other selection does fall back.
  if (sel && core::markup_variant_kind(sel->variant) == core::RecordKind::MetricRuler) id = sel->id;
  else id = app::record_of<records::ToolState>(state).ranges.last_ruler_id;
  if (!id) return std::nullopt;
  auto rhythm = core::read_custom_rhythm(state.document.markup_doc->read(), *id);
  if (!rhythm) return std::nullopt;
  return std::pair{std::move(*id), std::move(*rhythm)};
}

std::optional<std::pair<std::string, core::CustomRhythm>> rhythm_editor_ruler(app::AppState& state) {
  auto current = current_ruler_rhythm(state);
  // Closing the editor hides it for that one ruler. current_ruler_rhythm still reports the ruler,
  // so code that needs the rhythm regardless of the editor calls that instead.
  if (current && current->first == app::record_of<records::ToolState>(state).ranges.closed_rhythm_editor_ruler_id)
    return std::nullopt;
  return current;
}

std::optional<RulerRhythmContext> ruler_rhythm_context(app::AppState& state) {
  auto current = current_ruler_rhythm(state);
  if (!current) return std::nullopt;
  const auto& rulers = state.document.markup.metric_rulers;
  const auto it = rulers.find(current->first);
  // The rhythm comes from the document but the config from the local map, so a ruler absent from
  // either gives nothing.
  if (it == rulers.end()) return std::nullopt;
  return RulerRhythmContext{std::move(current->first), std::move(current->second), it->second.config};
}

std::string new_piano_guide(app::AppState& state, core::PianoGuideKind kind, std::uint16_t page, core::Point start,
                            core::Point end, const core::PianoGuideStyle& style) {
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  core::PianoGuideData guide;
  guide.id = new_prefixed_id<core::PianoGuideData>();
  guide.author = state.history.config.username;
  guide.page_index = page;
  guide.kind = kind;
  guide.start = start;
  guide.end = end;
  guide.style = style;
  guide.color = r.piano_guide_color;
  // The width is held to the limits of a stamp scale.
  guide.width = core::clamp_stamp_scale(r.piano_guide_width);
  app::record_of<records::ToolState>(state).ranges.last_piano_guide_id = guide.id;
  store_piano_guide(state, guide);
  return guide.id;
}

std::optional<std::string> finish_piano_guide_drag(app::AppState& state, core::PianoGuideKind kind, std::uint16_t page,
                                                   core::Point start, std::optional<core::Point> end,
                                                   float page_width_pt, float page_height_pt) {
  // Only the pedal line is kept level; the other kinds may slope.
  const auto direction = kind == core::PianoGuideKind::PedalLine ? core::RangeDirection::Horizontal
                                                                 : core::RangeDirection::Free;
  const auto to = core::drag_range_end(direction, start, end.value_or(start), page_width_pt, page_height_pt);
  if (!to) return std::nullopt;
  if (kind == core::PianoGuideKind::PedalLine)
    return new_piano_guide(state, kind, page, start, *to,
                           app::record_of<records::ToolState>(state).remembered.piano_guide_style);
  // The other kinds are parked, with no id and nothing written yet. The empty result that follows
  // is the same as for a refused range, so a caller that must tell them apart has to look at
  // pending_piano_guide.
  app::record_of<records::ToolState>(state).ranges.pending_piano_guide = records::PendingPianoGuide{0,     {},  kind,
                                                                                                    start, *to, page};
  return std::nullopt;
}

void store_piano_guide(app::AppState& state, const core::PianoGuideData& guide) {
  store_as_one_step(state, maps::piano_guides, guide, &core::SidecarState::piano_guides);
}

std::optional<std::string> create_violin_guide(app::AppState& state, core::ViolinGuideKind kind, std::uint16_t page,
                                               core::Point start, std::optional<core::Point> end, float page_width_pt,
                                               float page_height_pt) {
  // The reverse of the piano case: here the shift guide is the free one and the bow ruler stays
  // level.
  const auto direction = kind == core::ViolinGuideKind::Shift ? core::RangeDirection::Free
                                                              : core::RangeDirection::Horizontal;
  const auto to = core::drag_range_end(direction, start, end.value_or(start), page_width_pt, page_height_pt);
  // Without a usable end nothing is stored and the last guide's id stays as it was.
  if (!to) return std::nullopt;
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  core::ViolinGuideData guide;
  guide.id = new_prefixed_id<core::ViolinGuideData>();
  guide.author = state.history.config.username;
  guide.page_index = page;
  guide.kind = kind;
  guide.start = start;
  guide.end = *to;
  guide.style = core::normalize_violin_guide_style(r.violin_guide_style);
  guide.color = r.violin_guide_color;
  guide.width = core::clamp_stamp_scale(r.violin_guide_width);
  app::record_of<records::ToolState>(state).ranges.last_violin_guide_id = guide.id;
  store_violin_guide(state, guide);
  return guide.id;
}

void store_violin_guide(app::AppState& state, const core::ViolinGuideData& guide) {
  store_as_one_step(state, maps::violin_guides, guide, &core::SidecarState::violin_guides);
}

// The caller builds the whole record and notes its id beforehand, as range_tool_drags does; this
// only stores it as one undo step.
void store_hairpin_guide(app::AppState& state, const core::HairpinGuideData& guide) {
  store_as_one_step(state, maps::hairpin_guides, guide, &core::SidecarState::hairpin_guides);
}

}  // namespace tolvarine::client::tools
