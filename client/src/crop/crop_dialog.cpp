/*
 * Draws the modal window in which the pages are trimmed and turned, rebuilding it on every frame
 * from a state struct the caller owns. Its rows edit that struct in place, while the choice to
 * apply or cancel leaves only through the value show_modal returns. Crop edges are fractions from
 * 0 to 1 of the page as it is shown, after its turn, so turning must move the edges along with the
 * page. The preview has to run before the status line, because it settles the rotation and takes
 * in the frame's drag that the status then reports. Edges are sanitized as a whole only on apply.
 */
#include "tolvarine/client/crop/crop_dialog.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "tolvarine/client/board/page_texture.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/page_geometry.hpp"
#include "tolvarine/core/records/stored.hpp"
#include "tolvarine/core/score_map/crop_box.hpp"

namespace tolvarine::client::crop {
using base::Point;
using base::Rect;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

// The window is 480 wide; its frame keeps 24 on either side.
constexpr float kWindowWidth = 480;
// 480 - 48 leaves 432, which still holds the widest preview of 420. Rows are centred against this
// width by hand.
constexpr float kBodyWidth = kWindowWidth - 48;
constexpr float kPreviewWidth = 420, kPreviewHeight = 380;
constexpr float kGrab = 9;  // the grab strips reach this far to either side of an edge
constexpr Color kShade{0, 0, 0, 120};

// Looked up once per frame in body and handed down, so that every row of a frame uses the same
// theme.
struct Look {
  Color title, page_label, muted, accent;
};
Look look(core::AppTheme theme) {
  return {ui::palette(PaletteRow::StrongText, theme), ui::palette(PaletteRow::BodyText, theme),
          ui::palette(PaletteRow::MutedText, theme), ui::palette(PaletteRow::Accent, theme)};
}

// A one-line text at the cursor as an item of its size.
void text_item(Context& context, std::string_view text, float size, Color color) {
  const Point extent = ui::text_extent(text, size);
  // Read before Dummy, which moves the cursor on to the next line.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(extent.x, extent.y));
  context.paint({toolkit::TextShape{{at.x, at.y}, std::string(text), size, color}});
}

using ui::space;

// A small button; a disabled one is faded and takes no input.
ui::Response small_button(Context& context, const char* label, core::AppTheme theme, Point min_size,
                          bool enabled = true) {
  ui::ButtonStyle style = ui::small_button_style(theme);
  // 0x66 is 102 of 255, about two fifths. Fill, text and outline all get it so that the button
  // fades as one.
  if (!enabled) {
    style.fill = ui::with_alpha(style.fill, 0x66);
    style.text_color = ui::with_alpha(style.text_color, 0x66);
    style.stroke_color = ui::with_alpha(style.stroke_color, 0x66);
  }
  ui::TextButton button = ui::themed_text_button(label, style);
  button.min_size = min_size;
  ImGui::BeginDisabled(!enabled);
  ui::Response r = button.show(context);
  ImGui::EndDisabled();
  // Callers rely on a disabled button never reporting a click: page_row subtracts 1 from an
  // unsigned page number on the strength of it.
  r.clicked = r.clicked && enabled;
  return r;
}

// The crop's edges on the screen over the preview.
Rect crop_on_screen(const Rect& page, const core::NormRect& crop) {
  // With the page's left at 100, a width of 400 and crop.left of 0.25, the edge lands at 100 +
  // 0.25 * 400 = 200.
  return {page.left + crop.left * page.width(), page.top + crop.top * page.height(),
          page.left + crop.right * page.width(), page.top + crop.bottom * page.height()};
}

// The strip that grabs one edge (0 left, 1 top, 2 right, 3 bottom).
Rect grab_strip(const Rect& c, std::uint8_t edge) {
  // A strip is 18 across and runs the full length of its edge, so neighbouring strips overlap at
  // the corners. The numbering matters elsewhere: page_preview takes even edges as moving sideways
  // and passes the number on to clamp_crop_edge.
  switch (edge) {
    case 0: return {c.left - kGrab, c.top, c.left + kGrab, c.bottom};
    case 1: return {c.left, c.top - kGrab, c.right, c.top + kGrab};
    case 2: return {c.right - kGrab, c.top, c.right + kGrab, c.bottom};
    default: return {c.left, c.bottom - kGrab, c.right, c.bottom + kGrab};
  }
}

// The page with its crop: the image (or white), the four grab strips moving
// the edges, the shade outside the crop, its outline and the handles.
void page_preview(Context& context, chrome::CropDialogState& state, const CropPreview& preview, const Look& colors) {
  // Written back at once, so a rotation that is not a quarter turn becomes 0 in the state too and
  // not just in this drawing.
  const std::uint16_t turn = shown_turn(state.rotation);
  state.rotation = static_cast<std::int16_t>(turn);
  const Point size = preview_size(preview.page_width, preview.page_height, turn);
  const float x0 = ImGui::GetCursorPosX();
  // A preview of full width starts (432 - 420) / 2 = 6 in. The max keeps the offset from going
  // negative.
  ImGui::SetCursorPosX(x0 + std::max(0.0f, (kBodyWidth - size.x) / 2));
  // Not hovered itself, so that the grab strips over it are.
  ImGui::Dummy(ImVec2(size.x, size.y));
  const Rect page{ImGui::GetItemRectMin().x, ImGui::GetItemRectMin().y, ImGui::GetItemRectMax().x,
                  ImGui::GetItemRectMax().y};
  state.preview_rect = page;
  // Without a texture a white sheet stands in, and the crop can still be edited over it.
  if (preview.texture)
    context.paint({board::page_quad(preview.texture, page, board::page_texture_uvs({0, 0, 1, 1, turn}),
                                    toolkit::rgb(255, 255, 255))});
  else context.paint({toolkit::RectShape{page, {}, toolkit::rgb(255, 255, 255), {}}});

  const ImGuiIO& io = ImGui::GetIO();
  // The strip is worked out anew for each edge, since an earlier pass of the loop may have just
  // moved the crop. Where two strips overlap at a corner, the one submitted first takes the hover,
  // so the left edge wins over the top.
  for (std::uint8_t edge = 0; edge < 4; ++edge) {
    const Rect strip = grab_strip(crop_on_screen(page, state.crop), edge);
    // The label is the same for all four strips; the pushed number is what gives each its own id.
    // It must stay stable between frames or a drag would be lost.
    ImGui::PushID(edge);
    const ImGuiID id = ImGui::GetID("##crop_edge");
    ImGui::PopID();
    const ImRect bb(ImVec2(strip.left, strip.top), ImVec2(strip.right, strip.bottom));
    // ItemAdd is false for a strip that is clipped away. No size is given to the layout, so the
    // strips leave the cursor where the page put it.
    if (!ImGui::ItemAdd(bb, id)) continue;
    bool hovered = false, held = false;
    (void)ImGui::ButtonBehavior(bb, id, &hovered, &held);
    if (hovered || held) ImGui::SetMouseCursor(edge % 2 == 0 ? ImGuiMouseCursor_ResizeEW : ImGuiMouseCursor_ResizeNS);
    // ImGui can report no mouse position even while the button is held, and an empty page would
    // make the division below meaningless.
    if (!held || !ImGui::IsMousePosValid(&io.MousePos) || page.width() <= 0 || page.height() <= 0) continue;
    // The pointer at x 200 over a page from 100 with width 400 gives 0.25. The edge goes to the
    // pointer itself, without keeping the offset at which it was grabbed. Off the page the value
    // falls outside 0 to 1 and is left to clamp_crop_edge.
    const float value = edge % 2 == 0 ? (io.MousePos.x - page.left) / page.width()
                                      : (io.MousePos.y - page.top) / page.height();
    state.crop = core::clamp_crop_edge(state.crop, edge, value);
  }

  // Taken again after the loop, so that shade, outline and handles follow the drag within the same
  // frame.
  const Rect c = crop_on_screen(page, state.crop);
  // The top and bottom bands span the whole page and the side bands only the height between them.
  // Overlapping bands would darken the corners twice, as the shade is translucent.
  const Rect bands[] = {{page.left, page.top, page.right, c.top},
                        {page.left, c.bottom, page.right, page.bottom},
                        {page.left, c.top, c.left, c.bottom},
                        {c.right, c.top, page.right, c.bottom}};
  for (const Rect& band : bands)
    if (band.width() > 0 && band.height() > 0) context.paint({toolkit::RectShape{band, {}, kShade, {}}});
  context.paint({toolkit::RectShape{c, {}, {}, {2, colors.accent}}});
  const float cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
  // Paint only: each handle is 6 by 28 at the middle of its edge, while the strips above do the
  // grabbing along the whole edge.
  const Rect handles[] = {{c.left - 3, cy - 14, c.left + 3, cy + 14},
                          {cx - 14, c.top - 3, cx + 14, c.top + 3},
                          {c.right - 3, cy - 14, c.right + 3, cy + 14},
                          {cx - 14, c.bottom - 3, cx + 14, c.bottom + 3}};
  for (const Rect& handle : handles) context.paint({toolkit::RectShape{handle, {2, 2, 2, 2}, colors.accent, {}}});
}

// "◀", "Page i of n", "▶", centred.
void page_row(Context& context, chrome::CropDialogState& state, const CropPreview& preview, core::AppTheme theme,
              const Look& colors) {
  // At least 1, so that count - 1 cannot wrap round for a document without pages; the row then
  // reads "Page 1 of 1".
  const std::size_t count = std::max<std::size_t>(preview.page_count, 1);
  const std::uint64_t last = count - 1;
  const float spacing = ImGui::GetStyle().ItemSpacing.x;
  const float x0 = ImGui::GetCursorPosX();
  // 208 is the two buttons of 44 and the label's 120. With a spacing of 8 the row takes 224 and
  // starts 104 in.
  ImGui::SetCursorPosX(x0 + std::max(0.0f, (kBodyWidth - (2 * spacing + 208)) / 2));
  const ui::Response back = small_button(context, kPreviousPage, theme, {44, 34}, state.page > 0);
  ui::hover_text(context, back, "Previous page");
  // The subtraction cannot wrap, because at page 0 the button is disabled and gives no click. The
  // min brings a page number past the end back into the document.
  if (back.clicked) state.page = std::min(state.page - 1, last);
  ImGui::SameLine();
  const std::string label = "Page " + std::to_string(std::min(state.page, last) + 1) + " of " + std::to_string(count);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(120, 34));
  const Point extent = ui::text_extent(label, 12.5f);
  context.paint(
      {toolkit::TextShape{{at.x + (120 - extent.x) / 2, at.y + (34 - extent.y) / 2}, label, 12.5f, colors.page_label}});
  ImGui::SameLine();
  const ui::Response next = small_button(context, kNextPage, theme, {44, 34}, state.page + 1 < count);
  ui::hover_text(context, next, "Next page");
  if (next.clicked) state.page = std::min(state.page + 1, last);
}

// Lays out the window from top to bottom. The result is touched only by the close button, Cancel
// and Apply; otherwise it goes back as it came in.
void body(Context& context, chrome::CropDialogState& state, const CropPreview& preview, CropDecision& result) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Look colors = look(theme);
  const float x0 = ImGui::GetCursorPosX();
  // The title row: the title, and the close button at its right end.
  {
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const Point extent = ui::text_extent(kCropTitle, 17);
    // The title leaves 34 of the width free, and the close button follows with no spacing.
    ImGui::Dummy(ImVec2(kBodyWidth - 34, 34));
    context.paint({toolkit::TextShape{{at.x, at.y + (34 - extent.y) / 2}, kCropTitle, 17, colors.title}});
    ImGui::SameLine(0, 0);
    if (ui::close_cross_button(context, "##crop_close").clicked) result.tag = CropDecision::Tag::Cancel;
  }
  const ui::TextLines note = ui::wrap_text(kCropNote, 12, kBodyWidth);
  const ImVec2 note_at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(note.extent.x, note.extent.y));
  ui::paint_lines(context, note, {note_at.x, note_at.y}, 12, colors.muted);
  space(12);
  (void)ui::hairline_separator(context);
  space(12);
  page_preview(context, state, preview, colors);
  space(8);
  page_row(context, state, preview, theme, colors);
  space(4);
  // Read after the preview, so a drag shows at once. The buttons below change the draft after this
  // text is made, so their effect appears in the next frame.
  const std::string status = crop_status_text(crop_draft(state));
  ImGui::SetCursorPosX(x0 + std::max(0.0f, (kBodyWidth - ui::text_extent(status, 11.5f).x) / 2));
  text_item(context, status, 11.5f, colors.muted);
  space(12);
  // The button row.
  if (small_button(context, kRotateLeft, theme, {0, 34}).clicked)
    set_draft(state, core::rotate_crop_left(crop_draft(state)));
  ImGui::SameLine();
  if (small_button(context, kRotateRight, theme, {0, 34}).clicked)
    set_draft(state, core::rotate_crop_right(crop_draft(state)));
  ImGui::SameLine(0, ImGui::GetStyle().ItemSpacing.x + 8);
  // The content box is kept for the unturned page, so it is turned to match the preview before it
  // replaces the edges. The turn itself stays as it is.
  if (small_button(context, kAutoCrop, theme, {0, 34}).clicked) {
    const std::uint16_t turn = shown_turn(state.rotation);
    const core::NormRect r = auto_rect(state.content_box, turn);
    set_draft(state, {r.left, r.top, r.right, r.bottom, turn});
  }
  ImGui::SameLine();
  // Only the edges go back to the full page; the turn is kept.
  if (small_button(context, kResetToFullPage, theme, {0, 34}).clicked)
    set_draft(state, {0, 0, 1, 1, shown_turn(state.rotation)});
  space(16);
  (void)ui::hairline_separator(context);
  space(16);
  // The footer from the right: "Apply to All Pages", 8 points, "Cancel".
  const float apply_width = ui::text_extent(kApplyToAllPages, 16).x + 48;
  const float cancel_width = ui::text_extent(kCropCancel, 13).x + 2 * ImGui::GetStyle().FramePadding.x;
  // Kept because Cancel is placed 5 lower, and the pill after it has to return to the row's own
  // top.
  const float top = ImGui::GetCursorPosY();
  ImGui::SetCursorPos(ImVec2(x0 + std::max(0.0f, kBodyWidth - apply_width - 8 - cancel_width), top + 5));
  if (small_button(context, kCropCancel, theme, {0, 34}).clicked) result.tag = CropDecision::Tag::Cancel;
  ImGui::SameLine(0, 8);
  ImGui::SetCursorPosY(top);
  if (ui::large_glow_pill(context, kApplyToAllPages).clicked)
    result = {CropDecision::Tag::Apply, sanitized_crop(crop_draft(state))};
}

}  // namespace

// Only exact quarter turns pass: 90 stays 90, while 45, 360 and -90 all become 0.
std::uint16_t shown_turn(int rotation_degrees) {
  return rotation_degrees == 90 || rotation_degrees == 180 || rotation_degrees == 270
             ? static_cast<std::uint16_t>(rotation_degrees)
             : 0;
}

core::DocumentCrop crop_draft(const chrome::CropDialogState& state) {
  return {state.crop.left, state.crop.top, state.crop.right, state.crop.bottom, shown_turn(state.rotation)};
}

// The edges are stored as given, without sanitizing. The turn is checked before the cast, so at
// most 270 reaches the 16-bit field.
void set_draft(chrome::CropDialogState& state, const core::DocumentCrop& crop) {
  state.crop = {crop.left, crop.top, crop.right, crop.bottom};
  state.rotation = static_cast<std::int16_t>(shown_turn(crop.rotation_degrees));
}

// Turns the content box with the page. For a turn of 90 the box 0.1, 0.2, 0.8, 0.9 has its corners
// sent to (0.8, 0.1) and (0.1, 0.8). The corners have changed sides, so the smaller and larger
// values are sorted out again, giving 0.1, 0.1, 0.8, 0.8.
core::NormRect auto_rect(const core::NormRect& content, std::uint16_t turn) {
  auto shown = [turn](float x, float y) -> Point {
    switch (turn) {
      // Clockwise with y pointing down: the top left corner (0, 0) goes to (1, 0), the top right.
      case 90: return {1 - y, x};
      case 180: return {1 - x, 1 - y};
      case 270: return {y, 1 - x};
      default: return {x, y};
    }
  };
  const Point a = shown(content.left, content.top), b = shown(content.right, content.bottom);
  // std::fmin and std::fmax: a NaN gives way to the other end.
  return core::sanitize_crop_rect({std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmax(a.x, b.x), std::fmax(a.y, b.y)});
}

// The edges are put in order first, and the result then goes with its turn through the check for
// the whole record.
core::DocumentCrop sanitized_crop(const core::DocumentCrop& crop) {
  const core::CropRect r = core::sanitize_crop_rect({crop.left, crop.top, crop.right, crop.bottom});
  return core::sanitize_document_crop({r.left, r.top, r.right, r.bottom, crop.rotation_degrees});
}

// Right and bottom are stored as positions from the left and top, so 1 minus them is the trimmed
// part: an edge at 0.95 reads as 5%.
std::string crop_status_text(const core::DocumentCrop& crop) {
  auto percent = [](float fraction) { return std::to_string(std::lround(fraction * 100)) + "%"; };
  return "Trim: left " + percent(crop.left) + ", top " + percent(crop.top) + ", right " + percent(1 - crop.right) +
         ", bottom " + percent(1 - crop.bottom) + "  |  Turned " + std::to_string(crop.rotation_degrees) + "\u00B0";
}

// A page of 600 by 800 is scaled by min(0.7, 0.475) to 285 by 380; turned by 90 it becomes 800 by
// 600 and is scaled by 0.525 to 420 by 315. Small pages are enlarged the same way. A page without
// a size comes out at least 1 by 1, so the preview has an area to divide by.
Point preview_size(float page_width, float page_height, std::uint16_t turn) {
  const bool turned = turn == 90 || turn == 270;
  const float w = turned ? page_height : page_width, h = turned ? page_width : page_height;
  const float scale = w > 0 && h > 0 ? std::min(kPreviewWidth / w, kPreviewHeight / h) : 1;
  return {std::max(w * scale, 1.0f), std::max(h * scale, 1.0f)};
}

// Called once per frame while the dialog is open. Escape returns before begin_modal, so there is
// no modal to end on that path. Once begin_modal has been called, end_modal follows even when it
// returned false and the body was skipped.
CropDecision show_modal(Context& context, chrome::CropDialogState& state, const CropPreview& preview) {
  frame::show_shield(context, kCropModalShieldId);
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) return {CropDecision::Tag::Cancel, {}};
  CropDecision result;
  if (frame::begin_modal(context, kCropModalId, ui::effective_app_theme(context))) {
    // Rows are spaced by the body alone.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0));
    body(context, state, preview, result);
    ImGui::PopStyleVar();
  }
  frame::end_modal();
  return result;
}

}  // namespace tolvarine::client::crop
