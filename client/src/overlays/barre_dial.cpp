/*
 * Lets the user label a barre with a fret by clicking on a dial centred at the barre's start. The
 * dial is driven by two fields in the tool ranges, a stored barre's id or a barre just drawn,
 * which dial_barre resolves each frame. A click on a fret goes through commit_barre_fret, which
 * writes the record, and then close_barre_dial clears both fields. That order matters, since
 * committing reads the fields again.
 */
#include "tolvarine/client/overlays/barre_dial.hpp"

#include <imgui.h>

#include <cmath>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/canvas_press.hpp"
#include "tolvarine/client/records/overlay_state.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/tools/dials/choice_dials.hpp"
#include "tolvarine/client/tools/ink/ink_input.hpp"
#include "tolvarine/core/markup/dials.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::overlays {
namespace {

namespace maps = core::markup_maps;

// The barre the dial works on, in view coordinates: the stored one whose
// label is changed, else the one just drawn.
std::optional<core::BarreData> dial_barre(const app::AppState& state) {
  const auto& tools = app::record_of<records::ToolState>(state);
  const auto& ranges = tools.ranges;
  // The stored target takes precedence over a pending barre. If its record is gone the result is
  // empty, with no fall back to the pending one.
  if (ranges.barre_label_target_id) {
    const auto& barres = app::record_of<app::DocumentRecord>(state).markup.barres;
    const auto it = barres.find(*ranges.barre_label_target_id);
    if (it == barres.end()) return std::nullopt;
    return core::rotated_record_copy(it->second);
  }
  if (!ranges.pending_barre) return std::nullopt;
  const auto& r = tools.remembered;
  // The id is left unset here, which is how commit_barre_fret recognises a barre not stored yet.
  core::BarreData barre;
  barre.page_index = ranges.pending_barre->page;
  barre.start = ranges.pending_barre->start;
  barre.end = ranges.pending_barre->end;
  barre.color = r.barre_color;
  barre.thickness = r.barre_thickness;
  return barre;
}

}  // namespace

// Returns the id of the written barre, or nothing when the dial has no barre to work on. Prefix
// and fraction come from the remembered tool settings, so relabelling uses the current ones and
// not those of the old label.
std::optional<std::string> commit_barre_fret(app::AppState& state, unsigned fret) {
  auto barre = dial_barre(state);
  if (!barre) return std::nullopt;
  const auto& r = app::record_of<records::ToolState>(state).remembered;
  barre->label = core::format_barre_label(r.barre_fraction, r.barre_prefix, fret);
  // An existing barre keeps its id and author, so relabelling replaces its record instead of
  // adding a second one.
  if (barre->id.empty()) {
    barre->id = tools::new_record_id();
    barre->author = app::record_of<core::LoadedSettings>(state).config.username;
  }
  auto& d = app::record_of<app::DocumentRecord>(state);
  // Outside a room the local map is updated at once; in a room only the shared document is written
  // here.
  if (!app::is_room(d)) d.markup.barres.insert_or_assign(barre->id, core::unrotated_record(*barre));
  // Capturing is stopped before and after the write, so the label forms an undo step of its own
  // and does not merge with neighbouring edits.
  d.markup_undo->stop_capturing();
  core::store_record_in_doc(*d.markup_doc, maps::barres, barre->id, *barre);
  d.markup_undo->stop_capturing();
  app::record_of<records::OverlayState>(state).barre_dial.last_labelled_id = barre->id;
  return barre->id;
}

// Clearing both sources is what keeps the dial shut: with either one set, dial_barre would yield a
// barre and the overlay would open again on the next frame.
void close_barre_dial(app::AppState& state) {
  auto& ranges = app::record_of<records::ToolState>(state).ranges;
  ranges.pending_barre.reset();
  ranges.barre_label_target_id.reset();
  app::record_of<records::OverlayState>(state).barre_dial.open = false;
  app::record_of<records::PaintState>(state).barre_drag = {};
}

// Runs for one page per call and returns true only when a label was written, so a cancelled dial
// yields false.
bool barre_dial_overlay(app::AppState& state, toolkit::Context& context, const OverlayInput& input) {
  const auto barre = dial_barre(state);
  // Leaves the dial's state as it is, so a barre on another page or a page being dragged does not
  // cancel the choice.
  if (!barre || barre->page_index != input.page_index || input.page_dragged) return false;
  auto& dial = app::record_of<records::OverlayState>(state).barre_dial;
  dial.open = true;
  const base::Point centre = on_screen(input, barre->start);
  dial.centre = centre;
  const ImGuiIO& io = ImGui::GetIO();
  // Without a valid mouse position the centre stands in, giving the dial an offset of zero.
  const base::Point pointer = ImGui::IsMousePosValid(&io.MousePos) ? base::Point{io.MousePos.x, io.MousePos.y} : centre;
  tools::paint_barre_fret_dial(tools::DialPainter{context, ImGui::GetForegroundDrawList()}, centre,
                               {pointer.x - centre.x, pointer.y - centre.y});
  context.request_repaint();
  const bool escape = toolkit::key_pressed(context, toolkit::Key::Escape);
  const bool click = clicked_this_frame();
  const base::Rect& clip = input.clip_rect;
  const bool inside = pointer.x >= clip.left && pointer.x <= clip.right && pointer.y >= clip.top &&
                      pointer.y <= clip.bottom;
  std::optional<std::string> written;
  if (inside && click) {
    const float dx = pointer.x - centre.x, dy = pointer.y - centre.y;
    // An offset of 30, 40 is a distance of 50, which is compared with the reach before a fret is
    // looked up. A click beyond it gives no fret but still closes the dial below.
    const auto fret = std::hypot(dx, dy) <= core::kBarreDialReach ? core::barre_fret_at(dx, dy) : std::nullopt;
    if (fret) written = commit_barre_fret(state, *fret);
  } else if (!(escape || click)) {
    return false;
  }
  close_barre_dial(state);
  std::optional<core::MarkupKind> item;
  if (written) item = core::MarkupKind{core::MarkupVariant::Barre, *written};
  // The press is finished on cancelling too, with an empty item in place of the labelled barre.
  records::finish_canvas_press(state, 5, item);
  return written.has_value();
}

}  // namespace tolvarine::client::overlays
