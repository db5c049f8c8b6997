/*
 * Draws the masking tape settings row, restyles tapes and turns the Peek All and Mask All buttons
 * into requests. masking_tape_section fills a TapeStyle working copy, lets the controls edit it,
 * and on a choice writes it to the remembered settings, saves them and calls restyle_tape, which
 * reads those settings back. The peek and mask buttons do not touch the tapes themselves: they
 * fill a PeekMaskRequest that the section carries out at the end. Because the row is redrawn each
 * frame, the progress of a held Peek All button lives in ToolState and is passed in by reference.
 */
#include "tolvarine/client/chrome/tool_settings/pages/masking_tape.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/tool_settings/option_picker.hpp"
#include "tolvarine/client/chrome/tool_settings/pickers.hpp"
#include "tolvarine/client/chrome/tool_settings/restyle.hpp"
#include "tolvarine/client/chrome/tool_settings/settings_row.hpp"
#include "tolvarine/client/records/remembered_styles.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"
#include "tolvarine/core/settings/tools.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::MaskingTapeShape;
using core::MaskingTapeStyle;

constexpr std::string_view kDrop = kPickerDrop;
constexpr std::string_view kHostOnly = " (the room's host only)";

struct ShapeChip {
  MaskingTapeShape shape;
  std::string_view label;
  std::string_view tooltip;
};
constexpr std::array<ShapeChip, 2> kShapes{{
    {MaskingTapeShape::Strip, "Strip", "A level strip: fingerings, string numbers, lyrics"},
    {MaskingTapeShape::Box, "Box", "A dragged box: a bar, a system, a chord"},
}};
constexpr std::array<std::pair<MaskingTapeStyle, std::string_view>, 3> kStyles{{
    {MaskingTapeStyle::Ivory, "Ivory"},
    {MaskingTapeStyle::Graphite, "Graphite"},
    {MaskingTapeStyle::White, "White"},
}};
// Durations in milliseconds. Zero means no flash here and in the remembered settings, while a tape
// stores that case as an absent value.
constexpr std::array<std::pair<std::uint32_t, std::string_view>, 4> kFlashes{{
    {0, "No flash"},
    {1000, "Flash 1 s"},
    {2000, "Flash 2 s"},
    {3000, "Flash 3 s"},
}};

// Working copy for one draw. It lets the row show a selected tape's look without overwriting the
// remembered style until something is picked.
struct TapeStyle {
  MaskingTapeShape shape;
  MaskingTapeStyle style;
  std::uint32_t flash_ms;
};

// The shape chips, the style and flash pickers and the peek row; true when
// the style changed (the same choice again too).
bool masking_tape_style_section(toolkit::Context& context, TapeStyle& s, bool enabled, records::PeekHoldState& hold,
                                PeekMaskRequest& request) {
  bool changed = false;
  PageRow row;
  for (const ShapeChip& chip : kShapes) {
    row.next();
    const ui::Response r = small_chip_button(context, chip.label, chip.shape == s.shape);
    ui::hover_text(context, r, chip.tooltip);
    if (r.clicked) {
      s.shape = chip.shape;
      changed = true;
    }
  }
  row.separator();
  std::string style_label = "Ivory" + std::string(kDrop);
  const auto styles = picker_options_of(kStyles, s.style, style_label);
  row.next();
  if (const auto chosen = option_picker(context, "masking_tape_style", style_label, false, std::nullopt, styles)) {
    s.style = *chosen;
    changed = true;
  }
  std::string flash_label = "No flash" + std::string(kDrop);
  const auto flashes = picker_options_of(kFlashes, s.flash_ms, flash_label);
  row.next();
  if (const auto chosen = option_picker(context, "masking_tape_flash", flash_label, s.flash_ms != 0, std::nullopt,
                                        flashes)) {
    s.flash_ms = *chosen;
    changed = true;
  }
  row.separator();
  const double seconds = ImGui::GetTime();
  // Whole milliseconds, so 1.25 s gives 1250. The test keeps a negative time out of the cast,
  // which would be undefined for an unsigned type.
  const std::uint64_t now_ms = seconds > 0 ? static_cast<std::uint64_t>(seconds * 1000) : 0;
  request = peek_mask_all_row(context, row, enabled, hold, now_ms);
  return changed;
}

// The target of a changed style: the selected tape, else the one drawn last.
std::optional<std::string> restyle_target(const app::AppState& state) {
  const auto& selection = app::record_of<records::ToolState>(state).selection;
  if (selection && core::markup_variant_kind(selection->variant) == core::RecordKind::MaskingTape) return selection->id;
  return app::record_of<records::ToolState>(state).ranges.last_mask_id;
}

// Puts the remembered style and flash on the target tape and returns true when it was stored. The
// shape is not copied, so a tape already drawn keeps its form. The remembered settings must be
// updated before the call.
bool restyle_tape(app::AppState& state) {
  const std::optional<std::string> id = restyle_target(state);
  if (!id || !state.document.markup_doc) return false;
  std::optional<core::MaskingTapeData> tape = stored_record<core::MaskingTapeData>(state, *id);
  if (!tape) return false;
  {
    // The block ends the read transaction before the tape is stored further down.
    const auto txn = state.document.markup_doc->read();
    if (!core::may_edit_markup(txn, tools::build_pick_context(state),
                               core::MarkupKind{core::MarkupVariant::MaskingTape, *id}))
      return false;
  }
  const auto& t = app::record_of<records::ToolState>(state).remembered;
  // An absent flash counts as 0, so a tape without one matches a remembered 0 and is not written
  // again.
  if (tape->style == t.mask_style && tape->flash_ms.value_or(0) == t.mask_flash_ms) return false;
  tape->style = t.mask_style;
  // Zero goes back to an absent value, the form that the comparison above reads as 0.
  tape->flash_ms = t.mask_flash_ms != 0 ? std::optional<std::uint32_t>(t.mask_flash_ms) : std::nullopt;
  tools::store_placed_record(state, *tape);
  return true;
}

}  // namespace

// Share of the hold that has passed, from 0 to 1: half of kPeekHoldMs gives 0.5, and longer holds
// stay at 1. No start, or a clock behind the start, gives 0 instead of an unsigned wrap-around.
float peek_progress(std::optional<std::uint64_t> start_ms, std::uint64_t now_ms) {
  if (!start_ms) return 0.0f;
  const std::uint64_t done = now_ms > *start_ms ? now_ms - *start_ms : 0;
  return std::min(static_cast<float>(done) / static_cast<float>(kPeekHoldMs), 1.0f);
}

// Tells a click from a hold across several frames. A press starts the hold, a release on the
// button before kPeekHoldMs asks for the slow peek, and reaching that time asks for the immediate
// one while the button is still down. Moving off the button drops the hold. The caller must pass
// the same hold state each frame.
PeekMaskRequest peek_mask_all_row(toolkit::Context& context, PageRow& row, bool enabled, records::PeekHoldState& hold,
                                  std::uint64_t now_ms) {
  PeekMaskRequest out;
  const std::string_view suffix = enabled ? std::string_view() : kHostOnly;
  ImGui::BeginDisabled(!enabled);
  row.next();
  const ui::Response peek = small_chip_button(context, "Peek All", false);
  ImGui::EndDisabled();
  ui::hover_text(context, peek,
                 "Click: uncover every tape slowly, left to right, for everyone. Hold 5s: show everything at once" +
                     std::string(suffix));
  const toolkit::Rect& r = peek.rect;
  const ImGuiIO& io = ImGui::GetIO();
  // ImGui reports an invalid position when it has no mouse to follow; a running hold is then
  // cancelled like one that left the button.
  const bool known = ImGui::IsMousePosValid();
  const float x = io.MousePos.x, y = io.MousePos.y;
  const auto cancel = [&] { hold = {}; };
  if (hold.holding) {
    const std::uint64_t held = now_ms > hold.start_ms ? now_ms - hold.start_ms : 0;
    // Tested before the button state, so a release outside the rectangle ends the hold without an
    // action.
    if (!known || x < r.left || x > r.right || y < r.top || y > r.bottom) {
      cancel();
    } else if (io.MouseDown[ImGuiMouseButton_Left]) {
      // A mouse held still produces no events, so the next frame has to be requested for the bar
      // to grow and the time limit to be noticed.
      context.request_repaint();
      if (held >= kPeekHoldMs && !hold.fired) {
        // The hold goes on after firing; this flag keeps later frames and the final release from
        // asking again.
        hold.fired = true;
        out.peek = PeekAllAction::AtOnce;
      }
    } else {
      // The time is checked once more because the limit may pass between the last frame with the
      // button down and the one that sees the release.
      if (!hold.fired) out.peek = held >= kPeekHoldMs ? PeekAllAction::AtOnce : PeekAllAction::Slow;
      cancel();
    }
  } else if (enabled && peek.hovered && ImGui::IsMouseClicked(ImGuiMouseButton_Left) &&
             !ImGui::IsMouseReleased(ImGuiMouseButton_Left)) {
    // The hold begins with this frame's time as its start and with nothing fired yet.
    hold = {true, now_ms, false};
    context.request_repaint();
  } else if (enabled && peek.clicked) {
    // Reached when press and release fall into the same frame, which starts no hold. A release
    // that ends a hold is handled in the first branch, so one click does not ask twice.
    out.peek = PeekAllAction::Slow;
  }
  if (hold.holding && peek.visible && ui::painter_visible()) {
    const toolkit::Color accent = ui::palette(context, ui::PaletteRow::Accent);
    const toolkit::Color fill = toolkit::premultiplied(accent.r, accent.g, accent.b, 115);
    // The bar grows from the left edge: on a button 80 wide, a quarter of the hold fills 20. After
    // firing it stays at full width until the hold ends.
    const float right = r.left + peek_progress(hold.start_ms, now_ms) * r.width();
    context.paint({toolkit::RectShape{{r.left, r.top, right, r.bottom}, {4, 4, 4, 4}, fill, {}}});
  }
  ImGui::BeginDisabled(!enabled);
  row.next();
  const ui::Response mask = small_chip_button(context, "Mask All", false);
  ImGui::EndDisabled();
  ui::hover_text(context, mask, "Put every tape back down, for everyone" + std::string(suffix));
  out.mask_all = enabled && mask.clicked;
  return out;
}

// Draws the section for the tool, or for the tape named by id. With an id the style and flash come
// from that tape, while the shape chips still show the remembered shape.
void masking_tape_section(app::AppState& state, toolkit::Context& context, bool& changed,
                          const std::optional<std::string>& id) {
  auto& t = app::record_of<records::ToolState>(state).remembered;
  (void)toolbar_chip(context, id ? "Customizing Masking Tape" : "Masking Tape", kChipBorder, id.has_value());
  section_divider(context);
  TapeStyle s{t.mask_shape, t.mask_style, t.mask_flash_ms};
  if (id)
    if (const std::optional<core::MaskingTapeData> tape = stored_record<core::MaskingTapeData>(state, *id)) {
      s.style = tape->style;
      s.flash_ms = tape->flash_ms.value_or(0);
    }
  PeekMaskRequest request;
  const bool style_changed = masking_tape_style_section(
      context, s, may_change_room_marks(state), app::record_of<records::ToolState>(state).ranges.peek_hold, request);
  if (id) (void)registry::registry().run_settings_row(kHiddenNotesRow, state, context, {*id});
  // Without a pick nothing is remembered or saved, so just selecting a tape leaves the tool's
  // style as it was.
  if (style_changed) {
    t.mask_shape = s.shape;
    t.mask_style = s.style;
    // The value may have come from a stored tape instead of the flash table, so it is checked
    // before it is remembered.
    t.mask_flash_ms = core::valid_mask_flash_ms(s.flash_ms);
    if (records::store_tool_style(state.history.config, t, records::ToolStyle::MaskingTape))
      (void)core::save_history_config(state.history);
    // Must follow the assignments above, since restyle_tape takes its values from the remembered
    // settings and not from s.
    if (restyle_tape(state)) changed = true;
  }
  // A peek takes precedence: the mask request is looked at only when no peek was asked for in the
  // same frame.
  if (request.peek != PeekAllAction::Nothing) {
    if (peek_all_tapes(state, request.peek == PeekAllAction::AtOnce)) changed = true;
  } else if (request.mask_all && mask_all_tapes(state)) {
    changed = true;
  }
}

}  // namespace tolvarine::client::chrome
