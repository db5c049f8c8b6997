/*
 * Shows the comments the user may see as a scrolling list of cards at the right of the screen.
 * Each frame panel_entries filters and sorts them, lay_out_card measures each card, and
 * comment_card draws it and reports clicks. Measuring comes first because the list's height must
 * be known before its child window begins. Clicks are gathered during the loop and applied after
 * it: a card click jumps to the comment and opens its popup, a menu choice goes to
 * carry_out_moderation_request. Whether the panel is open and how it is sorted live in
 * FrameWindowsRecord.
 */
#include "tolvarine/client/comments/comments_panel.hpp"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/comments/comment_pins.hpp"
#include "tolvarine/client/comments/comment_popup.hpp"
#include "tolvarine/client/frame/window_state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/toolkit/shadow.hpp"
#include "tolvarine/client/tools/canvas_context.hpp"
#include "tolvarine/client/ui/comment_editor/comment_widgets.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"

namespace tolvarine::client::comments {
namespace {

using core::CommentListEntry;
using core::CommentSortOrder;
using toolkit::Color;
using ui::PaletteRow;

constexpr float kSmall = 10, kBody = 13, kButton = 12;
constexpr float kCardPad = 10, kCardGap = 8;

// The frame of modal dialogs with a shorter, lighter shadow.
ui::ModalFrameStyle panel_frame_style(core::AppTheme theme) {
  ui::ModalFrameStyle style = ui::modal_frame_style(theme);
  style.shadow.blur = 16;
  style.shadow.color = {0, 0, 0, static_cast<std::uint8_t>(ui::is_dark(theme) ? 120 : 40)};
  return style;
}

// One comment's card as laid out in the list: the author and time, the
// text (both a click that goes to the comment), then the footer row with
// the page, the private badge and the author menu.
struct CommentCard {
  std::string author, time, page;
  std::vector<ui::TextLines> body;
  bool is_private = false;
  bool other_member = false;
  bool author_blocked = false;
  float top_height = 0, footer_height = 0;
  // The click area, a gap of 4, the footer and the bottom padding: 43 + 4 + 14 + 10 makes 71. The
  // panel sums these heights to size the list, so they must match what comment_card draws.
  float height() const { return top_height + 4 + footer_height + kCardPad; }
};

// An empty block still takes one line, both when measured and when painted.
float lines_height(const ui::TextLines& lines) { return std::max(lines.extent.y, lines.line_height); }

// Measures and prepares a card without drawing it. The private, member and blocked flags are
// settled here too, so comment_card needs no application state.
CommentCard lay_out_card(const app::AppState& state, const CommentListEntry& c, float width) {
  CommentCard card;
  card.author = c.author;
  if (c.timestamp) card.time = comments::comment_time_text(*c.timestamp);
  // Page indexes start at 0, so index 0 is shown as "Page 1".
  card.page = "Page " + std::to_string(c.page_index + 1);
  // A width of 300 leaves 280 for the text between the paddings. The floor of 1 keeps the wrapping
  // width positive in a very narrow panel.
  card.body = comments::comment_text_lines(c.text, kBody, std::max(width - 2 * kCardPad, 1.0f));
  const auto& config = state.history.config;
  card.is_private = state.document.markup.private_comments.contains(c.id);
  card.other_member = comments::author_is_other_member(c.author, config.username);
  const std::string folded = core::moderation_name(c.author);
  card.author_blocked = std::any_of(config.blocked_users.begin(), config.blocked_users.end(),
                                    [&](const std::string& u) { return core::moderation_name(u) == folded; });
  float body_height = 0;
  for (const auto& lines : card.body) body_height += lines_height(lines);
  // Top padding, author line, gap and text: with one text line of 16 this is 10 + 13 + 4 + 16 =
  // 43. The painting in comment_card moves down by the same steps, so change both together.
  card.top_height = kCardPad + kBody + 4 + body_height;
  // The footer is as high as its tallest possible widget, even when the badge or the menu is not
  // shown, so it does not vary from card to card.
  card.footer_height = std::max(
      {ui::text_extent(card.page, kSmall).y, ui::text_extent("Report", 11).y, ui::text_extent("Private", 10).y + 2});
  return card;
}

struct CardClicks {
  bool card = false;
  std::optional<ui::AuthorMenuChoice> author;
};

// Draws a card at the cursor and reports its clicks. Only the upper part is the card's click area;
// the footer lies below it so that the author menu receives its own clicks.
CardClicks comment_card(toolkit::Context& context, const CommentListEntry& c, const CommentCard& card, float width) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  CardClicks clicks;
  const ui::Response r = ui::add_widget(c.id, {width, card.top_height}, ui::Sense::Click);
  ui::hand_cursor_if(r.hovered);
  clicks.card = r.clicked;
  const float bottom = r.rect.top + card.height();
  const Color muted = ui::palette(PaletteRow::MutedText, theme);
  // Only the painting is skipped for a hidden card. The widgets and cursor moves still run, which
  // keeps the scroll length the same.
  if (r.visible && ui::painter_visible()) {
    const Color fill = ui::palette(r.hovered ? PaletteRow::AccentTint : PaletteRow::CardSurface, theme);
    // The frame reaches down to the card's full height and is painted before the footer's widgets,
    // so they appear on top of it.
    context.paint({toolkit::RectShape{{r.rect.left, r.rect.top, r.rect.right, bottom},
                                      {8, 8, 8, 8},
                                      fill,
                                      {1, ui::palette(PaletteRow::Border, theme)}}});
    const float left = r.rect.left + kCardPad;
    float y = r.rect.top + kCardPad;
    const float time_width = ui::text_extent(card.time, kSmall).x;
    // The author gives way to the time: at a width of 300 with a time 60 wide, the name may take
    // 300 - 20 - 60 - 8 = 212 before it is cut.
    const std::string author = ui::truncate_to_width(card.author, kBody, width - 2 * kCardPad - time_width - 8);
    context.paint({toolkit::TextShape{{left, y}, author, kBody, ui::palette(PaletteRow::StrongText, theme)}});
    // The smaller time text is moved down by 13 - 10 = 3, so that it ends level with the author's
    // line.
    if (!card.time.empty())
      context.paint(
          {toolkit::TextShape{{r.rect.right - kCardPad - time_width, y + kBody - kSmall}, card.time, kSmall, muted}});
    y += kBody + 4;
    for (const auto& lines : card.body) {
      ui::paint_lines(context, lines, {left, y}, kBody, ui::palette(PaletteRow::BodyText, theme));
      y += lines_height(lines);
    }
  }
  // The footer's widgets stand below the card's click area, inside its frame.
  ImGui::PushID(c.id.c_str());
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 0));
  ImGui::SetCursorScreenPos(ImVec2(r.rect.left + kCardPad, r.rect.bottom + 4));
  (void)ui::text_label(context, card.page, kSmall, muted);
  if (card.is_private) {
    ImGui::SameLine();
    (void)ui::private_badge(context, "Private");
  }
  if (card.other_member) {
    ImGui::SameLine();
    // The menu is drawn under the pushed comment id, so menus of different cards do not share an
    // ImGui id.
    clicks.author = ui::comment_author_menu(context, card.author_blocked);
  }
  ImGui::PopStyleVar();
  ImGui::PopID();
  // The footer has moved the cursor, so it is set to the card's lower edge. The empty item there
  // makes ImGui count the whole card, and the next one starts one item spacing below.
  ImGui::SetCursorScreenPos(ImVec2(r.rect.left, bottom));
  ImGui::Dummy(ImVec2(width, 0));
  return clicks;
}

bool hide_read(toolkit::Context& context) {
  // A switch that was never stored counts as off.
  const std::string* stored = context.memory().find_persisted(std::string(kHideReadKey));
  return stored && *stored == "true";
}

}  // namespace

// A quarter of the screen less the frame's two margins, never below 0. With a margin of 16, a
// screen 1600 wide gives 400 - 32 = 368; comments_panel adds its style's margins back for the
// outer width.
float comments_panel_width(float screen_width) {
  const ui::ModalFrameStyle frame;
  return std::max(screen_width / 4 - 2 * frame.margin_x, 0.0f);
}

std::vector<CommentListEntry> panel_entries(const app::AppState& state) {
  // The rules come from the same pick context the tools build, which keeps the list in line with
  // what can be picked on the page.
  const core::AuthorRules rules = tools::build_pick_context(state).rules;
  std::vector<CommentListEntry> out;
  for (const auto& [id, comment] : state.document.markup.comments)
    if (!core::comment_hidden(rules, id, comment.author)) out.push_back(comment);
  core::sort_comment_list(out, app::record_of<frame::FrameWindowsRecord>(state).comment_order);
  return out;
}

// Goes to the comment's page and position and marks the comment as open, so that its popup shows
// there.
void jump_to_comment(app::AppState& state, const CommentListEntry& comment) {
  const std::uint64_t page = comment.page_index;
  // A comment may name a page the document does not have: with 3 pages, index 3 already stops here
  // and nothing changes.
  if (page >= state.document.page_sizes.size()) return;
  state.document.current_page = page;
  app::record_of<records::BoardRecord>(state).scroll_to_page = page;
  app::record_of<records::BoardRecord>(state).go_to_location = {true, page, comment.pos};
  app::record_of<comments::CommentPinState>(state).open_comment_id = comment.id;
}

// Draws the panel's contents and sets open to false when the cross is pressed. It does not close
// the panel itself, since the window around it still has to be ended.
void panel_body(float width, toolkit::Context& context, bool& open, app::AppState& state) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
  const float top = ImGui::GetCursorPosY(), left = ImGui::GetCursorPosX();
  // Keeps the panel as wide as it was given.
  ImGui::Dummy(ImVec2(width, 0));
  // Centres the title of size 15 in a header row 34 high, which puts it 9.5 below the top.
  ImGui::SetCursorPosY(top + (34 - 15) / 2.0f);
  (void)ui::text_label(context, "Comments", 15, ui::palette(PaletteRow::Accent, theme));
  ImGui::SetCursorPos(ImVec2(left + std::max(width - 34, 0.0f), top));
  if (ui::close_cross_button(context, "##close_comments").clicked) open = false;

  bool hide = hide_read(context);
  // The setting is written only in the frame in which the box changes.
  if (ui::themed_checkbox(context, hide, {"Hide Read", kButton, std::nullopt}).changed)
    context.memory().set_persisted(std::string(kHideReadKey), hide ? "true" : "false");
  ImGui::SameLine();
  (void)ui::comments_sort_dropdown(context, app::record_of<frame::FrameWindowsRecord>(state).comment_order);
  ImGui::Dummy(ImVec2(0, 16 - 8));

  // No comment is marked as read in this program: the switch hides none.
  const std::vector<CommentListEntry> entries = panel_entries(state);
  if (entries.empty()) {
    (void)ui::text_label(context, "No comments yet.", kBody, ui::palette(PaletteRow::MutedText, theme), width);
    // One style is pushed at this point, so one is popped; the normal way out has pushed a second
    // for the list and pops two.
    ImGui::PopStyleVar();
    return;
  }
  std::vector<CommentCard> cards;
  float height = 0;
  for (const auto& e : entries) {
    cards.push_back(lay_out_card(state, e, width));
    height += cards.back().height() + kCardGap;
  }
  // The list scrolls once it would reach past the bottom of the screen.
  const float room = context.input().screen.bottom - ImGui::GetCursorScreenPos().y - 40;
  // Points into entries, which is not changed again and lives until the function ends, so the
  // pointer is still good after the loop.
  const CommentListEntry* clicked = nullptr;
  std::optional<paint::CommentModerationRequest> moderation;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, kCardGap));
  // No gap follows the last card, so one is taken off: three cards of 71 give 3 * 79 - 8 = 229.
  // The upper bound is raised to at least 40 because std::clamp needs it not to be below the lower
  // one.
  if (ImGui::BeginChild("comment_list", ImVec2(width, std::clamp(height - kCardGap, 40.0f, std::max(room, 40.0f))),
                        false, ImGuiWindowFlags_NoBackground)) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const CardClicks clicks = comment_card(context, entries[i], cards[i], width);
      if (clicks.card) clicked = &entries[i];
      if (clicks.author) {
        const auto* in_room = std::get_if<app::RoomDocument>(&state.document.source);
        moderation = paint::CommentModerationRequest{
            static_cast<std::uint8_t>(*clicks.author),    entries[i].author, entries[i].id,
            in_room ? in_room->room_code : std::string(), entries[i].text,   "comment"};
      }
    }
  }
  ImGui::EndChild();
  ImGui::PopStyleVar(2);
  // The jump changes the page and the open comment, so it waits until the list is finished. The
  // repaint makes the result show without waiting for more input.
  if (clicked) {
    jump_to_comment(state, *clicked);
    context.request_repaint();
  }
  if (moderation) {
    comments::carry_out_moderation_request(state, *moderation);
    context.request_repaint();
  }
}

void comments_panel(app::AppState& state, toolkit::Context& context) {
  // Fullscreen hides the panel without clearing its flag, so it comes back when fullscreen ends.
  if (!app::record_of<frame::FrameWindowsRecord>(state).comments_panel_open || state.shell.fullscreen) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::ModalFrameStyle style = panel_frame_style(theme);
  const toolkit::Rect screen = context.input().screen;
  const float width = comments_panel_width(screen.width());
  const float outer = width + 2 * style.margin_x;
  // The pivot of (1, 0) places the window's top right corner at this point, so the panel grows to
  // the left and downward.
  ImGui::SetNextWindowPos(ImVec2(screen.right - 20, screen.top + 50), ImGuiCond_Always, ImVec2(1, 0));
  // Equal lower and upper widths fix the width, while the height is free to follow the contents.
  ImGui::SetNextWindowSizeConstraints(ImVec2(outer, 0), ImVec2(outer, FLT_MAX));
  bool open = true;
  {
    // The frame's scope encloses both Begin and End, and closes before the panel's flag is
    // changed.
    ui::ModalFrameScope frame(style);
    // ImGui's own background is made clear because the frame and its shadow are painted below as
    // shapes behind the contents.
    ImGui::PushStyleColor(ImGuiCol_WindowBg, ImVec4(0, 0, 0, 0));
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
    const bool shown = ImGui::Begin(kCommentsPanelId, nullptr, flags);
    ImGui::PopStyleColor();
    if (shown) {
      // Created before the body and painted after it, so the frame lies under contents that are
      // already drawn.
      ui::BehindContent behind(context);
      panel_body(width, context, open, state);
      const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
      const toolkit::Rect rect{p.x, p.y, p.x + s.x, p.y + s.y};
      if (ui::painter_visible()) {
        // The shadow reaches past the window's own clip.
        ImGui::GetWindowDrawList()->PushClipRect(ImVec2(screen.left, screen.top), ImVec2(screen.right, screen.bottom));
        const toolkit::CornerRadius round{style.rounding, style.rounding, style.rounding, style.rounding};
        behind.paint({toolkit::CompositeShape{{{toolkit::soft_shadow_mesh(rect, style.rounding, style.shadow)},
                                               {toolkit::RectShape{rect, round, style.fill, style.outline}}}}});
        ImGui::GetWindowDrawList()->PopClipRect();
      }
    }
    ImGui::End();
  }
  // The flag is cleared once the window has ended; from the next call on, the panel draws nothing.
  if (!open) app::record_of<frame::FrameWindowsRecord>(state).comments_panel_open = false;
}

}  // namespace tolvarine::client::comments
