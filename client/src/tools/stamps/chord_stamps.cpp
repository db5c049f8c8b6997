/*
 * Places chord stamps and keeps the chord tool's saved settings, the builder's text and the edited
 * stamp in step. A chord applied to the tool is normalised, saved as the last chord and then
 * written into a stamp if one can be found. A click reopens the stamp under it or places a new one
 * with respect to the staves read on the page, and either way the page's builder opens on that
 * stamp. The tool's builder and the page's builder have separate open flags, and opening the
 * page's one closes the other.
 */
#include "tolvarine/client/tools/stamps/chord_stamps.hpp"

#include <algorithm>
#include <vector>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/piano_stamps.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/guide_hits.hpp"
#include "tolvarine/core/markup/geometry/chord_symbol.hpp"
#include "tolvarine/core/markup/placement.hpp"
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::client::tools {

namespace {

// The staves the reading found on the page, scaled from the reading's units
// to the page's pixels.
std::vector<core::StaffBox> read_staves(const app::AppState& state, std::uint16_t page, float width, float height) {
  const auto& reading = state.document.reading;
  if (!reading) return {};
  std::vector<core::StaffBox> boxes = core::page_staff_boxes(*reading, page);
  // Box sides come as page fractions: a left side of 0.1 with a width of 600 becomes 60.
  for (core::StaffBox& b : boxes) b = {b.left * width, b.top * height, b.right * width, b.bottom * height};
  return boxes;
}

}  // namespace

namespace {

// The chord given, normalised, as the chord tool's (saved) and the
// builder's text.
core::Chord arm_normalised(app::AppState& state, const core::Chord& given) {
  const core::Chord chord = core::normalize_chord(given.root, given.kind, given.alterations, given.mode, given.bass);
  auto& c = state.history.config;
  app::record_of<records::ToolState>(state).stamps.chord_display_text = core::format_chord_symbol(chord,
                                                                                                  c.last_chord_style);
  save_chord_tool_settings(state.history, chord, c.last_chord_style, c.last_chord_color, c.last_chord_size);
  return chord;
}

// The stamp takes the chord when it differs; false when it is not there.
bool store_stamp_chord(app::AppState& state, const core::Chord& chord, std::string_view id) {
  auto stamp = read_chord_stamp(state, id);
  if (!stamp) return false;
  // An unchanged chord is not written again, yet the answer is still true because the stamp
  // exists.
  if (stamp->chord != chord) {
    stamp->chord = chord;
    store_chord_stamp(state, *stamp);
  }
  return true;
}

// Arms the chord and carries it into the selected chord stamp, else into
// `fallback`.
bool arm_chord(app::AppState& state, const core::Chord& given, const std::optional<std::string>& fallback) {
  const core::Chord chord = arm_normalised(state, given);
  // The selection wins over the fallback. With neither, the chord stays armed for the next stamp
  // and the answer is false.
  const auto target = selected_chord_stamp(state);
  const std::optional<std::string>& id = target ? target : fallback;
  return id && store_stamp_chord(state, chord, *id);
}

}  // namespace

std::optional<core::ChordStampData> read_chord_stamp(app::AppState& state, std::string_view id) {
  return core::load_chord_stamp_from_doc(*state.document.markup_doc, core::markup_maps::chord_stamps, id);
}

// Loads a stamp into the chord tool: its chord, style, colour and size become the last used ones,
// so the next stamp placed takes after it. A missing id returns before anything is changed.
bool edit_chord_stamp(app::AppState& state, std::string_view id) {
  const auto stamp = read_chord_stamp(state, id);
  if (!stamp) return false;
  save_chord_tool_settings(state.history, stamp->chord, stamp->style, stamp->color, stamp->size);
  auto& s = app::record_of<records::ToolState>(state).stamps;
  s.chord_display_text = core::format_chord_symbol(stamp->chord, stamp->style);
  s.chord_editing = stamp->id;
  s.chord_builder_open = true;
  app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::ChordStamp, stamp->id};
  return true;
}

void store_chord_stamp(app::AppState& state, const core::ChordStampData& stamp) { store_placed_record(state, stamp); }

bool reopen_chord_stamp(app::AppState& state, std::string_view given) {
  // The id may be the selection's own, which the loading replaces.
  const std::string id(given);
  if (!edit_chord_stamp(state, id)) return false;
  // edit_chord_stamp has just opened the tool's builder; open_page_chord_builder closes it in
  // favour of the page's one, so it has to come second.
  if (const auto stamp = read_chord_stamp(state, id)) open_page_chord_builder(state, *stamp, true);
  return true;
}

std::optional<std::string> selected_chord_stamp(const app::AppState& state) {
  const auto& sel = app::record_of<records::ToolState>(state).selection;
  if (sel && sel->variant == core::MarkupVariant::ChordStamp) return sel->id;
  return std::nullopt;
}

bool apply_chord_to_tool(app::AppState& state, const core::Chord& chord) {
  const auto& stamps = app::record_of<records::ToolState>(state).stamps;
  // After the selected stamp, the one being edited is tried, and the last one placed only when
  // none is being edited.
  return arm_chord(state, chord, stamps.chord_editing ? stamps.chord_editing : stamps.last_chord_stamp);
}

// Unlike apply_chord_to_tool, this writes to the id given, whatever is selected. The chord is
// armed and saved even when that stamp is gone and the answer is false.
bool apply_chord_to_stamp(app::AppState& state, const core::Chord& chord, std::string_view id) {
  return store_stamp_chord(state, arm_normalised(state, chord), id);
}

void open_page_chord_builder(app::AppState& state, const core::ChordStampData& stamp, bool editing_existing) {
  app::record_of<records::ToolState>(state).stamps.chord_builder_open = false;
  auto& b = app::record_of<records::OverlayState>(state).chord_builder;
  // Resetting the whole record drops what an earlier stamp left in it before the new one is filled
  // in.
  b = {};
  b.open = true;
  b.stamp_id = stamp.id;
  b.page = stamp.page_index;
  b.editing_existing = editing_existing;
  b.text = core::format_chord_symbol(stamp.chord, stamp.style);
  b.seen = stamp.chord;
}

void close_page_chord_builder(app::AppState& state) {
  auto& b = app::record_of<records::OverlayState>(state).chord_builder;
  if (!b.open) return;
  // The editing mark is cleared only if it still names this builder's stamp; one set for another
  // stamp stays. The test comes before b is emptied, which drops the id it needs.
  if (app::record_of<records::ToolState>(state).stamps.chord_editing == b.stamp_id)
    app::record_of<records::ToolState>(state).stamps.chord_editing.reset();
  b = {};
}

// Gives the id of a new stamp, or nothing when editing is locked or the click lands on a stamp,
// which is reopened instead.
std::optional<std::string> place_chord_stamp(app::AppState& state, std::uint16_t page, core::Point n,
                                             float page_width_px, float page_height_px, float scale) {
  if (editing_locked(state)) return std::nullopt;
  std::optional<core::MarkupKind> hit;
  {
    auto txn = state.document.markup_doc->read();
    hit = core::hit_chord_stamps(txn, n.x, n.y, page, page_width_px, page_height_px, scale);
  }
  if (hit) {
    reopen_chord_stamp(state, hit->id);
    return std::nullopt;
  }
  // The staves are read on the page as printed: the click is snapped there,
  // above the staff as the page has it, and turned back into the view.
  const std::uint8_t turns = core::view_rotation();
  // An odd number of quarter turns swaps the sides: a view of 800 by 1200 pixels at zoom 2 belongs
  // to a page of 600 by 400 points.
  const bool sideways = (turns & 1) != 0;
  const float zoom = std::max(scale, 0.01f);
  const float width = std::max((sideways ? page_height_px : page_width_px) / zoom, 1.0f);
  const float height = std::max((sideways ? page_width_px : page_height_px) / zoom, 1.0f);
  const auto& config = state.history.config;
  const core::Point on_page = core::rotate_to_stored(n, turns);
  const float x = on_page.x * width;
  const float y = core::place_above_staff_boxes({x, on_page.y * height}, read_staves(state, page, width, height),
                                                config.last_chord_size)
                      .y;
  core::ChordStampData stamp;
  stamp.id = new_prefixed_id<core::ChordStampData>();
  stamp.author = config.username;
  stamp.page_index = page;
  // Only y went through the snap, which may carry it past the page's edge, so it is clamped to
  // 0..1; x is still the click's own.
  stamp.pos = core::rotate_to_view({x / width, std::clamp(y / height, 0.0f, 1.0f)}, turns);
  stamp.chord = config.last_chord;
  stamp.style = config.last_chord_style;
  stamp.color = config.last_chord_color;
  stamp.size = config.last_chord_size;
  store_placed_record(state, stamp);
  app::record_of<records::ToolState>(state).selection = core::MarkupKind{core::MarkupVariant::ChordStamp, stamp.id};
  app::record_of<records::ToolState>(state).stamps.last_chord_stamp = stamp.id;
  // With the editing mark cleared, a chord applied while nothing is selected falls back to
  // last_chord_stamp, the stamp just placed.
  app::record_of<records::ToolState>(state).stamps.chord_editing.reset();
  open_page_chord_builder(state, stamp, false);
  return stamp.id;
}

}  // namespace tolvarine::client::tools
