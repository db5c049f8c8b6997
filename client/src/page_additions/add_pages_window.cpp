/*
 * Draws the modal window in which pages of a chosen source are picked and placed, and passes the
 * outcome to the page additions code. In each frame add_pages_window takes in new thumbnails,
 * parses the range text once and lets the body draw from that result. The body edits the range
 * text and the side in PageAdditionsRecord directly, but reports its buttons through
 * AddPagesFlags. The flags are acted on after the modal has ended, because closing clears the
 * fields the body is still reading.
 */
#include "tolvarine/client/page_additions/add_pages_window.hpp"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "page_additions/pieces.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/page_additions/page_additions.hpp"
#include "tolvarine/client/page_additions/record.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

namespace tolvarine::client::page_additions {
using toolkit::Color;

namespace {

constexpr Color kGold{212, 175, 55, 255};
constexpr Color kQuiet{150, 142, 132, 255};
constexpr Color kRangeError{226, 110, 90, 255};

// Pages count from 0 here: the strip passes its index and labels it one higher. A range that
// failed to parse picks nothing.
bool picks(const PagePick& pick, std::uint64_t page) {
  return pick && std::find(pick->begin(), pick->end(), page) != pick->end();
}

// A selectable label at 14 points in its colour; true when clicked.
bool side_label(toolkit::Context& context, const char* text, bool selected, Color selected_color, Color other) {
  const toolkit::Point extent = ui::text_extent(text, 14);
  const ui::Response r = ui::add_widget(text, extent, ui::Sense::Click);
  if (r.visible && ui::painter_visible())
    context.paint(
        {toolkit::TextShape{{r.rect.left, r.rect.top}, text, 14, ui::faded(selected ? selected_color : other)}});
  ui::hand_cursor_if(r.hovered);
  return r.clicked;
}

bool add_button(toolkit::Context& context, const std::string& label, ui::ButtonStyle style) {
  return ui::TextButton{label, style, 7, {}}.show(context).clicked;
}

}  // namespace

// A screen of 1000 by 800 gives a window of 880 by 660, a strip 320 high and thumbnails 286 high
// and about 220 wide. On a small screen the lower bounds win, so the window may be larger than the
// screen.
AddPagesGeometry add_pages_geometry(float sw, float sh) {
  AddPagesGeometry g;
  g.width = std::clamp(sw - 120, 360.0f, 880.0f);
  g.height = std::clamp(sh - 130, 300.0f, 660.0f);
  g.strip_height = std::clamp(g.height - 250, 80.0f, 320.0f);
  // The 34 left over makes room below the picture for the gap, the page label and the scrollbar.
  g.thumb_height = g.strip_height - 34;
  g.thumb_width = g.thumb_height * 0.77f;
  return g;
}

void insert_side_toggle(toolkit::Context& context, bool& append, Color selected, Color unselected) {
  pages::text_line(context, "WHERE", 10.5f, kQuiet);
  ui::space(6);
  // The body sets the vertical item spacing to 0, so the two labels need their own 6 here.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 6));
  // A click sets the side rather than flipping it, so clicking the selected label changes nothing.
  if (side_label(context, "Add to top", !append, selected, unselected)) append = false;
  if (side_label(context, "Add to bottom", append, selected, unselected)) append = true;
  ImGui::PopStyleVar();
}

void page_range_row(toolkit::Context& context, const PagePick& pick, std::uint64_t total, std::string& text,
                    float available_width, Color summary_color) {
  pages::text_line(context, "PAGES", 10.5f, kQuiet);
  ui::space(6);
  ui::TextFieldStyle look = ui::compact_text_field_style(ui::effective_app_theme(context));
  // A range that does not parse turns the outline red in each state of the field, so the mark does
  // not vanish while typing.
  if (!pick) look.inactive = look.hovered = look.active = toolkit::Stroke{1, kRangeError};
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Noted before the field runs. The hint is painted only if the text was empty before and after,
  // so it never lies under a character typed in this frame.
  const bool empty = text.empty();
  // The field takes the row less 320 but at least 180: a body 840 wide gives 520, one 400 wide
  // gives 180.
  ui::centered_row(context, "##add_pages_range", std::max(available_width - 320, 180.0f), 14 + 12, ImGui::GetFont(), 14,
                   text, 8, look);
  if (empty && text.empty() && ui::painter_visible())
    context.paint({toolkit::TextShape{{at.x + 8, at.y + 6}, "all", 14, kQuiet}});
  ui::space(5);
  pages::text_line(context, "all  \u00b7  3  \u00b7  1-14  \u00b7  1,3,5-7", 11, kQuiet);
  ui::space(3);
  // The pick was parsed before the field ran, so the error or the count follows an edit one frame
  // later.
  if (!pick) pages::text_line(context, core::page_list_error_text(pick.error()), 11.5f, kRangeError);
  else
    pages::text_line(context, std::to_string(pick->size()) + " of " + std::to_string(total) + " pages selected", 11.5f,
                     summary_color);
}

void add_pages_strip(toolkit::Context& context, const std::vector<toolkit::Texture>& thumbs, float strip_height,
                     toolkit::Point size, const PagePick& pick) {
  // The strip stays empty until the page count arrives. The spinner asks for a repaint each frame,
  // or it would stand still without input.
  if (thumbs.empty()) {
    // Half the strip height less half the spinner's 24 centres it vertically.
    ui::space(strip_height * 0.5f - 12);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(24, 24));
    if (ui::painter_visible()) ui::paint_spinner(context, {at.x + 12, at.y + 12}, 24, kGold, ImGui::GetTime());
    context.request_repaint();
    return;
  }
  for (std::size_t i = 0; i < thumbs.size(); ++i) {
    // Keeps the pages in one row, 10 apart; the child window around them scrolls sideways.
    if (i > 0) ImGui::SameLine(0, 10);
    const bool picked = picks(pick, i);
    ImGui::PushID(static_cast<int>(i));
    ImGui::BeginGroup();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // The dummy reserves the picture's place in the layout, since the shapes painted below do not
    // move the cursor.
    ImGui::Dummy(ImVec2(size.x, size.y));
    const toolkit::Rect picture{at.x, at.y, at.x + size.x, at.y + size.y};
    if (ui::painter_visible()) {
      if (thumbs[i]) {
        toolkit::MeshShape mesh;
        const Color white{255, 255, 255, 255};
        mesh.vertices = {{{picture.left, picture.top}, {0, 0}, white},
                         {{picture.right, picture.top}, {1, 0}, white},
                         {{picture.right, picture.bottom}, {1, 1}, white},
                         {{picture.left, picture.bottom}, {0, 1}, white}};
        // Two triangles share the diagonal from the top-left to the bottom-right corner and so
        // cover the whole picture.
        mesh.indices = {0, 1, 2, 0, 2, 3};
        mesh.texture = thumbs[i].id();
        context.paint({std::move(mesh)});
      }
      // The frame lies 1.5 outside the picture on each side, so the thicker gold stroke of a
      // picked page covers little of it.
      const toolkit::Rect frame{picture.left - 1.5f, picture.top - 1.5f, picture.right + 1.5f, picture.bottom + 1.5f};
      const toolkit::Stroke stroke = picked ? toolkit::Stroke{2, kGold}
                                            : toolkit::Stroke{1, ui::with_alpha({75, 75, 75, 255}, 18)};
      context.paint({toolkit::RectShape{frame, {4, 4, 4, 4}, {}, stroke}});
    }
    ui::space(4);
    pages::text_line(context, "Page " + std::to_string(i + 1), 11, picked ? Color{200, 170, 120, 255} : kQuiet);
    ImGui::EndGroup();
    ImGui::PopID();
  }
}

void add_pages_body(toolkit::Context& context, const AddPagesGeometry& g, const PagePick& pick,
                    page_additions::PageAdditionsRecord& inputs, const app::DocumentRecord& document,
                    AddPagesFlags& flags) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto row = [theme](ui::PaletteRow r) { return ui::palette(r, theme); };
  // Width and left edge are read before the cursor moves; the cross, the strip and the button row
  // are all measured from them.
  const float body_width = ImGui::GetContentRegionAvail().x;
  const float left = ImGui::GetCursorPosX();
  // The spaces below are the whole spacing of the body.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(ImGui::GetStyle().ItemSpacing.x, 0));
  // The cross stands in the top-right corner beside the title and the space
  // under it; the row is as high as the title.
  const ImVec2 top = ImGui::GetCursorPos();
  ImGui::SetCursorPos(ImVec2(left + body_width - 34, top.y));
  pages::close_cross_button(context, flags.cancel);
  // The cursor goes back to where it was, so the cross takes no height from the title row.
  ImGui::SetCursorPos(top);
  pages::text_line(context, "Add Pages", 14, row(ui::PaletteRow::StrongText));
  ui::space(12);

  if (inputs.add_pages_source_path) {
    const std::filesystem::path name = inputs.add_pages_source_path->filename();
    // A name that is empty or not valid UTF-8 is replaced, because the text is drawn as UTF-8.
    const std::string text = name.empty() || !base::is_valid_utf8(name.string()) ? "selected PDF" : name.string();
    pages::text_line(context, text, 15, row(ui::PaletteRow::BodyText));
    // The count is 0 until the worker reports it, and "0 pages" would mislead meanwhile.
    if (inputs.add_pages_source_pages != 0) {
      ImGui::SameLine();
      pages::text_line(context, "\u00b7 " + std::to_string(inputs.add_pages_source_pages) + " pages", 12,
                       row(ui::PaletteRow::MutedText));
    }
    ui::space(10);
  }

  ImGui::BeginChild("##add_pages_strip", ImVec2(body_width, g.strip_height), false,
                    ImGuiWindowFlags_HorizontalScrollbar);
  add_pages_strip(context, inputs.add_pages_thumbs, g.strip_height, {g.thumb_width, g.thumb_height}, pick);
  // GetScrollX reads the current window, so it must be called before EndChild.
  inputs.add_pages_strip_scroll = ImGui::GetScrollX();
  ImGui::EndChild();

  ui::space(12);
  ui::themed_separator(context);
  ui::space(12);
  ImGui::BeginGroup();
  insert_side_toggle(context, inputs.add_pages_append, row(ui::PaletteRow::Accent), row(ui::PaletteRow::BodyText));
  ImGui::EndGroup();
  ImGui::SameLine(0, 32);
  ImGui::BeginGroup();
  page_range_row(context, pick, inputs.add_pages_source_pages, inputs.add_pages_range_text, body_width,
                 row(ui::PaletteRow::MutedText));
  if (inputs.add_pages_error) pages::text_line(context, *inputs.add_pages_error, 11.5f, kRangeError);
  ImGui::EndGroup();

  ui::space(12);
  // Only pages put on top move existing markups, so the note goes away for the bottom.
  if (!inputs.add_pages_append)
    pages::text_line(context, "Existing markups move down with their pages.", 12, row(ui::PaletteRow::MutedText));
  if (app::is_room(document))
    pages::text_line(context, "Everyone in the room will see the new pages.", 12, row(ui::PaletteRow::MutedText));
  ui::space(14);
  ui::themed_separator(context);
  ui::space(12);

  // Right to left: "Add Pages" at the right edge, "Cancel" 8 before it.
  const bool ready = inputs.add_pages_source_pdf && pick && !pick->empty();
  const ui::ButtonStyle add_style = ready ? ui::ButtonStyle{kGold, {28, 24, 18, 255}, kGold, 13, false}
                                          : ui::ButtonStyle{ui::with_alpha({61, 61, 61, 255}, 12), kQuiet,
                                                            ui::with_alpha({61, 61, 61, 255}, 12), 13, false};
  const ui::ButtonStyle cancel_style{
      ui::with_alpha({66, 66, 66, 255}, 14), {240, 235, 230, 255}, ui::with_alpha({66, 66, 66, 255}, 14), 13, false};
  const ImGuiStyle& style = ImGui::GetStyle();
  // The size 13 must match the one in the button styles, or the right edge will be off.
  const float add_width = ui::text_extent("Add Pages", 13).x + 2 * style.FramePadding.x;
  const float cancel_width = ui::text_extent("Cancel", 13).x + 2 * style.FramePadding.x;
  // With a body of 800, an add button of 90 and a cancel button of 70, the row starts 632 from the
  // left. The lower bound of 0 keeps it inside a narrow body.
  ImGui::SetCursorPosX(left + std::max(0.0f, body_width - add_width - 8 - cancel_width));
  if (add_button(context, "Cancel", cancel_style)) flags.cancel = true;
  ImGui::SameLine(0, 8);
  ImGui::BeginDisabled(!ready);
  if (add_button(context, "Add Pages", add_style) && ready) flags.confirm = true;
  ImGui::EndDisabled();
  // Matches the push near the top; an early return added between them would have to pop as well.
  ImGui::PopStyleVar();
}

bool add_pages_open(const app::AppState& state) {
  return app::record_of<page_additions::PageAdditionsRecord>(state).add_pages_open;
}

bool blank_pages_open(const app::AppState& state) {
  return app::record_of<page_additions::PageAdditionsRecord>(state).blank_score_dialog.has_value();
}

void add_pages_window(app::AppState& state, toolkit::Context& context) {
  auto& inputs = app::record_of<page_additions::PageAdditionsRecord>(state);
  if (!inputs.add_pages_open) return;
  // Polled before the body is drawn, so thumbnails that have arrived show in this same frame.
  page_additions::poll_add_pages_thumbs(state, context);
  frame::show_shield(context, kAddPagesBackdropId);
  // Handled before begin_modal, so returning here leaves no modal without its end.
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) return page_additions::close_add_pages(state);
  const base::Rect screen = context.input().screen;
  const AddPagesGeometry g = add_pages_geometry(screen.width(), screen.height());
  const PagePick pick = core::parse_page_list(inputs.add_pages_range_text, inputs.add_pages_source_pages);
  AddPagesFlags flags;
  // Equal minimum and maximum fix the window size whatever its content asks for.
  ImGui::SetNextWindowSizeConstraints(ImVec2(g.width, g.height), ImVec2(g.width, g.height));
  if (frame::begin_modal(context, kAddPagesWindowId, ui::effective_app_theme(context), g.width))
    add_pages_body(context, g, pick, inputs, app::record_of<app::DocumentRecord>(state), flags);
  // Called whether or not begin_modal returned true; only the body depends on that result.
  frame::end_modal();
  // Cancel is tested first and wins if both flags are set.
  if (flags.cancel) return page_additions::close_add_pages(state);
  if (flags.confirm) (void)page_additions::confirm_add_pages(state, context);
}

}  // namespace tolvarine::client::page_additions
