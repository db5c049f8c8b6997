/*
 * Draws the pieces the activity feed's cards are built from: the banner heading, the group and
 * comment header rows, the empty message and the rooms filter, along with the short texts they
 * show. Pieces start at the current ImGui cursor and add their widgets even when those can't be
 * seen, so a hidden piece keeps its size and only the painting is skipped. The header and room
 * rows place their items by absolute position, then go back to the start and reserve the whole row
 * with one dummy item. Clicks change no feed state here: they travel in return values or in the
 * caller's optionals, which carry_out applies once the cards are drawn.
 */
#include "tolvarine/client/activity/feed_pieces.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/activity/feed_card.hpp"
#include "tolvarine/client/library/room_tile.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/badges.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/room/names.hpp"

namespace tolvarine::client::activity {
using toolkit::Color;
using toolkit::Context;
using toolkit::Point;
using ui::PaletteRow;

namespace {

using PerTheme = std::array<Color, 5>;  // in the order of the themes

// The entries of these tables must stay in the order of ui::theme_index, because of() uses its
// result as an unchecked array index. A further theme needs a larger PerTheme and an entry in each
// table.
constexpr PerTheme kTitle{
    {{242, 221, 184, 255}, {18, 18, 20, 255}, {28, 21, 13, 255}, {28, 21, 13, 255}, {14, 26, 42, 255}}};
constexpr PerTheme kMuted{
    {{150, 142, 132, 255}, {88, 88, 93, 255}, {99, 85, 70, 255}, {99, 85, 70, 255}, {74, 94, 118, 255}}};
constexpr PerTheme kStrongText{
    {{237, 228, 214, 255}, {28, 28, 31, 255}, {39, 31, 23, 255}, {39, 31, 23, 255}, {20, 34, 52, 255}}};
Color of(const PerTheme& table, core::AppTheme theme) { return table[ui::theme_index(theme)]; }

// Wraps at the width left in the column, held to at least 1 point so that a column with no room
// left never yields a zero or negative wrap width.
void label(Context& context, std::string_view text, float size, Color color) {
  (void)ui::text_label(context, text, size, color, std::max(1.0f, ImGui::GetContentRegionAvail().x));
}

}  // namespace

// An empty `person` means the user's own activity; otherwise the heading names the person whose
// shared activity is shown.
void feed_header(Context& context, const std::optional<std::string>& person) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  if (person) {
    // The name may be in a right-to-left script, so the whole heading is put into display order
    // before it is drawn.
    label(context, ui::bidi_display_text("Activity with " + *person).view(), 19, of(kTitle, theme));
    label(context, "Shared collaborative rooms and conversation threads", 12, of(kMuted, theme));
  } else {
    label(context, "My Activity & Scores", 19, of(kTitle, theme));
    label(context, "All comments across your local scores and collaborative rooms", 12, of(kMuted, theme));
  }
}

void banner_header(Context& context, const std::optional<std::string>& person) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::Response disc = ui::add_widget("activity_banner_disc", {40, 40}, ui::Sense::Hover);
  // The disc has already taken its 40 by 40 points of layout, so skipping the paint here moves
  // nothing else.
  if (disc.visible && ui::painter_visible()) {
    context.paint({toolkit::RectShape{disc.rect, {20, 20, 20, 20}, ui::palette(PaletteRow::Panel, theme), {}}});
    // An inset of 11 on each side leaves an 18 by 18 glyph in the middle of the 40 point disc.
    const toolkit::Rect glyph{disc.rect.left + 11, disc.rect.top + 11, disc.rect.right - 11, disc.rect.bottom - 11};
    ui::paint_person_glyph(context, glyph, ui::palette(person ? PaletteRow::Accent : PaletteRow::Green, theme));
  }
  ImGui::SameLine(0, 12);
  // The group keeps both heading lines in the column right of the disc; without it the second line
  // would start again at the left edge.
  ImGui::BeginGroup();
  feed_header(context, person);
  ImGui::EndGroup();
}

namespace {

// Moves the cursor across to where an item `width` wide stands centred in
// the span of `available` from `left`.
void centre_next(float left, float available, float width) {
  // Only x moves, y stays. With 300 available, an item 72 wide starts 114 from `left`; an item
  // wider than the span starts at `left` itself instead of sticking out before it.
  ImGui::SetCursorScreenPos(ImVec2(left + std::max(0.0f, (available - width) / 2), ImGui::GetCursorScreenPos().y));
}

// The text wrapped to the span, each line centred in it.
void centred_lines(Context& context, std::string_view text, float size, Color color, float left, float available) {
  const ui::TextLines lines = ui::wrap_text(text, size, available);
  ImGui::SetCursorScreenPos(ImVec2(left, ImGui::GetCursorScreenPos().y));
  // One widget reserves the whole block, and the lines are painted into it by hand. The height is
  // at least one line, so even a text that wraps to nothing keeps its place.
  const ui::Response r = ui::add_widget(text, {available, std::max(lines.extent.y, lines.line_height)},
                                        ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  for (std::size_t i = 0; i < lines.lines.size(); ++i) {
    const std::string& line = lines.lines[i];
    // A blank line paints nothing but still counts in `i`, so the lines after it keep their
    // distance.
    if (line.empty()) continue;
    const float x = left + std::max(0.0f, (available - ui::text_extent(line, size).x) / 2);
    ui::paint_text(context, {x, r.rect.top + lines.line_height * static_cast<float>(i)}, line, size, color);
  }
}

// Puts the cursor at `x`, the item of `height` centred on the row.
void place_in_row(float x, float row_top, float row_height, float height) {
  // An item 24 high in a row of 26 starts 1 point down. An item taller than the row starts at the
  // row's top, never above it.
  ImGui::SetCursorScreenPos(ImVec2(x, row_top + std::max(0.0f, (row_height - height) / 2)));
}

}  // namespace

void empty_message(Context& context, Color title, Color body) {
  // Inside this function kTitle is the heading's text and hides the colour table of the same name.
  constexpr std::string_view kTitle = "Nothing here yet";
  constexpr std::string_view kBody = "Comments you make in shared rooms and local scores will collect here.";
  // The span is measured once, before anything is centred: centring moves the cursor, and the
  // width ImGui reports as available depends on where the cursor is.
  const float left = ImGui::GetCursorScreenPos().x;
  const float available = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  ui::space(16);
  centre_next(left, available, 72);
  const ui::Response area = ui::add_widget("activity_empty_emblem", {72, 72}, ui::Sense::Hover);
  if (area.visible && ui::painter_visible())
    ui::paint_rosette_emblem(context, ui::center(area.rect), 34, 0.28f, ui::effective_app_theme(context));
  ui::space(12);
  centred_lines(context, kTitle, 16, title, left, available);
  ui::space(4);
  centred_lines(context, kBody, 13, body, left, available);
  ui::space(16);
  // The centred items moved the cursor across, so it is put back at the left edge for whatever
  // follows.
  ImGui::SetCursorScreenPos(ImVec2(left, ImGui::GetCursorScreenPos().y));
}

std::string group_count_text(std::size_t count) {
  return count == 1 ? std::string("1 comment") : std::to_string(count) + " comments";
}

// Lays out one row: the glyph, the title and, at the right edge, the number of comments. That
// number is the size of the whole group, while comment_group_card draws no more than
// kFeedEntriesShown of them, so it can exceed the comments in view.
void comment_group_header(Context& context, const core::FeedThread& group, Color glyph) {
  constexpr float kGlyph = 26, kGap = 8, kTitleSize = 16;
  constexpr float kTagMarginX = 8, kTagMarginY = 3, kTagTextSize = 11;  // as the themed tag lays itself out
  const core::AppTheme theme = ui::effective_app_theme(context);
  // Pushed for the whole row and popped after its last item; a return added in between would leave
  // ImGui's style stack unbalanced.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, ImGui::GetStyle().ItemSpacing.y));
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  const std::string count = group_count_text(group.entries.size());
  // The tag's size is needed before the tag is drawn, to know how much the title may take, so it
  // is worked out from the constants above. They have to follow any change in how
  // themed_text_block lays out its margins and text.
  const float tag_width = ui::text_extent(count, kTagTextSize).x + 2 * kTagMarginX;
  const float tag_height = kTagTextSize + 2 * kTagMarginY;
  // The title gets what the glyph, two gaps and the tag leave: in a row of 400 with a tag of 76
  // that is 400 - 26 - 8 - 8 - 76 = 282. It is cut first and put into display order after, since
  // cutting reordered right-to-left text could drop its beginning instead of its end.
  const std::string title = ui::bidi_display_text(
                                ui::truncate_to_width(group.title, kTitleSize,
                                                      std::max(width - kGlyph - kGap - kGap - tag_width, 0.0f)))
                                .str();
  const float title_height = ui::text_extent(title, kTitleSize).y;
  const float row_height = std::max({kGlyph, title_height, tag_height});

  place_in_row(start.x, start.y, row_height, kGlyph);
  // The fixed id is shared by all groups; comment_group_card keeps them apart by pushing the
  // group's key around this call.
  const ui::Response mark = ui::add_widget("group_glyph", {kGlyph, kGlyph}, ui::Sense::Hover);
  if (mark.visible && ui::painter_visible()) {
    if (group.is_local) ui::paint_document_glyph(context, mark.rect, glyph);
    else ui::paint_round_badge(context, mark.rect, glyph);
  }
  place_in_row(mark.rect.right + kGap, start.y, row_height, title_height);
  const ui::Response shown = ui::text_label(context, title, kTitleSize, ui::palette(PaletteRow::StrongText, theme));
  // The count keeps to the right edge; a title that leaves no room pushes
  // it on.
  place_in_row(std::max(start.x + width - tag_width, shown.rect.right + kGap), start.y, row_height, tag_height);
  (void)ui::themed_text_block(context, count, ui::palette(PaletteRow::MutedText, theme));
  ImGui::PopStyleVar();
  // The items were placed absolutely, so the cursor goes back to the start and one dummy of the
  // full row size makes the next content begin below the row.
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, row_height));
}

namespace {

// The round button that opens a comment in its score; true when clicked.
bool open_comment_button(Context& context, core::AppTheme theme) {
  // The id is the same for each comment and is told apart by the index that comment_entry pushes
  // around the row.
  const ui::Response r = ui::add_widget("open_comment", {24, 24}, ui::Sense::Click);
  ui::hand_cursor_if(r.hovered);
  (void)ui::hover_text(context, r, kOpenCommentHover);
  if (r.visible && ui::painter_visible()) {
    const Color accent = ui::palette(PaletteRow::Accent, theme);
    context.paint({toolkit::CircleShape{ui::center(r.rect),
                                        12,
                                        ui::palette(r.hovered ? PaletteRow::AccentTint : PaletteRow::Panel, theme),
                                        {1, r.hovered ? accent : ui::palette(PaletteRow::Border, theme)}}});
    const toolkit::Rect inner{r.rect.left + 4, r.rect.top + 4, r.rect.right - 4, r.rect.bottom - 4};
    paint_open_arrow(context, inner, accent);
  }
  return r.clicked;
}

}  // namespace

// Fills the row from both ends: the mark, name and page number from the left, the button and time
// from the right. In a row of 400 with a time 60 wide, the button starts at 376 and the time at
// 376 - 8 - 60 = 308. Clicks on the name and the button are reported in the result, and the name
// can be clicked only when `author_leads_on` is set.
CommentHeaderClicks comment_header_row(Context& context, std::size_t position, const core::FeedEntry& entry,
                                       std::string_view time, bool author_leads_on) {
  constexpr float kRow = 26, kSlotWidth = 10, kSlotHeight = 22, kGap = 8, kButton = 24;
  constexpr float kNameSize = 13, kSmallSize = 11;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color muted = ui::palette(PaletteRow::MutedText, theme);
  CommentHeaderClicks out;
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  const auto label_in_row = [&](float x, std::string_view text, float size, Color color, ui::Sense sense) {
    place_in_row(x, start.y, kRow, ui::text_extent(text, size).y);
    return ui::text_label(context, text, size, color, 0, sense);
  };

  place_in_row(start.x, start.y, kRow, kSlotHeight);
  const ui::Response slot = ui::add_widget("comment_fret", {kSlotWidth, kSlotHeight}, ui::Sense::Hover);
  if (slot.visible) fret_inlay_mark(context, ui::center(slot.rect), position, theme);
  // The time and the open button keep to the right end; the name is cut
  // short of the page's number and the time.
  const float button_left = start.x + width - kButton;
  const float time_width = time.empty() ? 0 : ui::text_extent(time, kSmallSize).x;
  const float time_left = button_left - kGap - time_width;
  // Page indices count from 0 and the label from 1, so index 0 reads "Page 1".
  const std::string page = "Page " + std::to_string(entry.page_index + 1);
  float x = slot.rect.right + kGap;
  if (!base::is_blank(entry.author)) {
    // What is left for the name once the page number, the time and their gaps are set aside. In
    // the row of 400 above, with a page label 40 wide, that is 308 - 8 - 40 - 8 - 18 = 234. On a
    // narrow row it can fall below zero, hence the clamp below.
    const float room = time_left - kGap - ui::text_extent(page, kSmallSize).x - kGap - x;
    const std::string shown =
        ui::bidi_display_text(ui::truncate_to_width(entry.author, kNameSize, std::max(room, 0.0f))).str();
    const ui::Response name = label_in_row(x, shown, kNameSize, ui::palette(PaletteRow::BodyText, theme),
                                           author_leads_on ? ui::Sense::Click : ui::Sense::Hover);
    if (author_leads_on) {
      (void)ui::hover_text(context, name, "See your activity with " + entry.author);
      out.author = name.clicked;
    }
    // Without an author `x` is left alone, and the page number takes the place of the name right
    // after the mark.
    x = name.rect.right + kGap;
  }
  const ui::Response page_label = label_in_row(x, page, kSmallSize, muted, ui::Sense::Hover);
  // comment_time_text gives an empty text when the time can't be converted; no label is drawn
  // then. Otherwise a long page label pushes the time to the right rather than lying under it.
  if (!time.empty())
    (void)label_in_row(std::max(time_left, page_label.rect.right + kGap), time, kSmallSize, muted, ui::Sense::Hover);
  place_in_row(button_left, start.y, kRow, kButton);
  out.open = open_comment_button(context, theme);
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, kRow));
  return out;
}

// Paints inlay dots centred on `c` that depend on the comment's position in its group and repeat
// every ten. Position 0 gives fret 3 and one dot, position 4 gives fret 12 and two dots, and
// position 13 wraps to index 3, fret 9, one dot.
void fret_inlay_mark(Context& context, Point c, std::size_t card_index, core::AppTheme theme) {
  if (!ui::painter_visible()) return;
  constexpr int kFrets[] = {3, 5, 7, 9, 12, 15, 17, 19, 21, 24};
  // The divisor has to equal the number of entries in kFrets, or the index runs past the table or
  // misses its end.
  const int fret = kFrets[card_index % 10];
  const Color dot = ui::with_alpha(of(kStrongText, theme), 70);
  // Frets 12 and 24 get two dots, 5 points above and below the centre; the other frets get one.
  if (fret % 12 == 0) {
    context.paint({toolkit::CircleShape{{c.x, c.y - 5}, 2.5f, dot, {}}});
    context.paint({toolkit::CircleShape{{c.x, c.y + 5}, 2.5f, dot, {}}});
  } else {
    context.paint({toolkit::CircleShape{c, 2.5f, dot, {}}});
  }
}

// Draws a diagonal shaft from the lower left to the upper right and a two-legged head at its tip,
// all in proportion to `rect`. For the 16 point square of the open button the margin `k` is 4.48,
// the stroke 1.28 and each leg of the head 0.62 * 7.04, about 4.4 long.
void paint_open_arrow(Context& context, toolkit::Rect rect, Color color) {
  const float w = rect.right - rect.left, h = rect.bottom - rect.top;
  const float k = 0.28f * w;
  const toolkit::Stroke stroke{std::clamp(0.08f * w, 1.2f, 1.8f), color};
  const Point tip{rect.right - k, rect.top + k};
  context.paint({toolkit::LineShape{{rect.left + k, rect.bottom - k}, tip, stroke}});
  toolkit::PathShape head;
  head.points = {{tip.x - 0.62f * (w - 2 * k), tip.y}, tip, {tip.x, tip.y + 0.62f * (h - 2 * k)}};
  head.stroke = stroke;
  context.paint({head});
}

// Shortens a comment to its first two lines and then to `limit` characters, counted as Unicode
// scalars and not bytes. `cut` tells whether anything was dropped, and comment_entry offers "Show
// more" by it. "a\nb\nc" becomes "a\nb..." with `cut` set; a text of two lines within the limit
// comes back trimmed and otherwise unchanged.
CommentPreview comment_preview_text(std::string_view text, std::size_t limit) {
  const std::string_view trimmed = base::trim(text);
  std::string_view candidate = trimmed;
  bool cut = false;
  // Three lines or more: the first two.
  if (const std::size_t first = trimmed.find('\n'); first != std::string_view::npos)
    if (const std::size_t second = trimmed.find('\n', first + 1); second != std::string_view::npos) {
      candidate = trimmed.substr(0, second);
      cut = true;
    }
  // `end` moves forward by whole scalars, so the cut never falls inside a multi-byte character.
  // The limit applies to what the line cut has left.
  std::size_t end = 0, count = 0;
  while (end < candidate.size() && count < limit) {
    (void)base::next_scalar(candidate, end);
    ++count;
  }
  // A text of exactly `limit` scalars ends the loop with `end` at its size and is not cut.
  if (end < candidate.size()) {
    candidate = candidate.substr(0, end);
    cut = true;
  }
  if (!cut) return {std::string(trimmed), false};
  // Space left at the cut is removed before the dots: "hello world" with a limit of 6 gives
  // "hello...", not "hello ...".
  return {std::string(base::trim_end(candidate)) + "...", true};
}

// Formats the time in the machine's local time zone as hour, minute, month and day, without the
// year. The text is empty when the time can't be converted.
std::string comment_time_text(std::int64_t milliseconds) {
  // Rounds down for times before 1970 too, where integer division would round towards zero: -1500
  // gives -1 - 1 = -2, while 1500 gives 1.
  const std::int64_t seconds = milliseconds / 1000 - (milliseconds % 1000 < 0 ? 1 : 0);
  const auto instant = static_cast<std::time_t>(seconds);
  std::tm local{};
  if (::localtime_r(&instant, &local) == nullptr) return {};
  char out[64];
  const std::size_t n = std::strftime(out, sizeof out, "%H:%M %b %d", &local);
  return std::string(out, n);
}

// Unlike group_count_text, this has its own wording for zero, as a room in common may have no
// comments.
std::string comment_count_text(std::uint64_t count) {
  if (count == 0) return "No comments yet";
  if (count == 1) return "1 comment";
  return std::to_string(count) + " comments";
}

namespace {

// A choice row: the label over its second line, the accent tint while
// chosen; true when clicked.
bool choice_row(Context& context, std::string_view key, std::string_view title,
                const std::optional<std::string>& second, bool selected) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  const float height = second ? 44.0f : 32.0f;
  const ui::Response r = ui::add_widget(key, {width, height}, ui::Sense::Click);
  ui::hand_cursor_if(r.hovered);
  if (r.visible && ui::painter_visible()) {
    // Being chosen comes before being hovered, so the chosen row keeps its accent tint under the
    // pointer.
    const Color fill = selected ? row(PaletteRow::AccentTint) : r.hovered ? row(PaletteRow::Panel) : Color{};
    const toolkit::Stroke border = selected ? toolkit::Stroke{1.2f, row(PaletteRow::Accent)} : toolkit::Stroke{};
    context.paint({toolkit::RectShape{r.rect, {10, 10, 10, 10}, fill, border}});
    const std::string shown = ui::bidi_display_text(title).str();
    ui::paint_text(context, {r.rect.left + 12, r.rect.top + 8}, shown, 13,
                   selected ? row(PaletteRow::Accent) : row(PaletteRow::StrongText));
    if (second)
      ui::paint_text(context, {r.rect.left + 12, r.rect.top + 25}, ui::bidi_display_text(*second).str(), 11,
                     row(PaletteRow::MutedText));
  }
  return r.clicked;
}

}  // namespace

// Draws the badge, the name over its second line and, if the room has a join code, the Join
// button. Returns the button's rectangle, or nothing for a room without one; rooms_filter passes
// its left edge on to the tile. `pending` is written only on a click, so an earlier request stays
// otherwise.
std::optional<toolkit::Rect> common_room_row(Context& context, const CommonRoom& room,
                                             std::optional<JoinRoomAsked>& pending) {
  constexpr float kBadge = 22, kGap = 8, kNameSize = 14, kSecondSize = 11;
  constexpr Point kJoinSize{54, 34};
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  const float join_left = start.x + std::max(0.0f, width - kJoinSize.x);
  // The texts are cut short of the Join button.
  const float text_left = start.x + kBadge + kGap;
  // With 300 of width and an item spacing of 8, the button starts at 246 and the texts run from 30
  // to 238, which leaves them 208. Without a button they may use the row to its end.
  const float text_right = room.join_code ? join_left - ImGui::GetStyle().ItemSpacing.x : start.x + width;
  const float text_width = std::max(text_right - text_left, 0.0f);
  const std::string name = ui::truncate_to_width(room.name, kNameSize, text_width);
  std::optional<std::string> second;
  if (room.second) second = ui::truncate_to_width(*room.second, kSecondSize, text_width);
  const float column_height = ui::text_extent(name, kNameSize).y +
                              (second ? ui::text_extent(*second, kSecondSize).y : 0);
  // The button's height counts only when there is one, so the row of a live room can be lower than
  // the others.
  const float row_height = std::max({kBadge, column_height, room.join_code ? kJoinSize.y : 0.0f});

  place_in_row(start.x, start.y, row_height, kBadge);
  const ui::Response badge = ui::add_widget("room_badge", {kBadge, kBadge}, ui::Sense::Hover);
  if (badge.visible)
    ui::paint_round_badge(context, badge.rect, row(room.live ? PaletteRow::Green : PaletteRow::Accent));
  place_in_row(text_left, start.y, row_height, column_height);
  ui::badge_row_text(context, name, room.highlighted, row(PaletteRow::StrongText), row(PaletteRow::Accent),
                     row(PaletteRow::MutedText), second);
  std::optional<toolkit::Rect> out;
  if (room.join_code) {
    place_in_row(join_left, start.y, row_height, kJoinSize.y);
    ui::TextButton join = ui::themed_text_button(kJoinRoom, about::secondary_button_style(theme));
    join.min_size = kJoinSize;
    const ui::Response r = join.show(context);
    if (r.clicked) pending = JoinRoomAsked{*room.join_code};
    out = r.rect;
  }
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(width, row_height));
  return out;
}

// Lists "All rooms" and then each room, marking the current choice. An empty `pending` means that
// nothing was clicked, whereas a ChooseRoom with no code means that all rooms were chosen. The
// first choice of a frame is kept, and Join clicks go to `join` separately.
void rooms_filter(Context& context, const std::optional<std::string>& chosen, std::optional<ChooseRoom>& pending,
                  const std::vector<core::RoomActivitySummary>& rooms, const std::optional<std::string>& live_code,
                  std::optional<JoinRoomAsked>& join) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // Room codes are compared without regard to ASCII case, so "AB1" and "ab1" are the same room.
  const auto same_code = [](std::string_view a, std::string_view b) {
    return core::ascii_lowercase(a) == core::ascii_lowercase(b);
  };
  (void)ui::small_accent_label(context, "Rooms in common");
  ui::space(8);
  // The row is drawn by the left side of the condition. With the two tests swapped, it would
  // vanish from any frame in which a choice was already pending.
  if (choice_row(context, "all", "All rooms", std::nullopt, !chosen) && !pending) pending = ChooseRoom{std::nullopt};
  for (const auto& room : rooms) {
    ui::space(4);
    const bool selected = chosen && same_code(*chosen, room.code);
    // The room the user is in now is live and needs no joining.
    CommonRoom row{room.title, room.code + " \u00b7 " + comment_count_text(room.comment_count), room.code, selected};
    // Clearing the join code is what makes common_room_row leave out the button.
    if (live_code && same_code(*live_code, room.code)) {
      row.live = true;
      row.join_code.reset();
    }
    // Each row's badge and button under the room's own id.
    ImGui::PushID(room.code.c_str());
    const ui::Response tile = library::activity_room_tile(context, room.code, true, [&]() -> std::optional<float> {
      const auto button = common_room_row(context, row, join);
      return button ? std::optional(button->left) : std::nullopt;
    });
    ImGui::PopID();
    // The ring takes its bounds from ImGui's last item, so no other item may be added between the
    // tile and this block.
    if (selected && tile.visible && ui::painter_visible()) {
      // The chosen room is ringed in the accent.
      const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
      context.paint({toolkit::RectShape{
          {min.x, min.y, max.x, max.y}, {14, 14, 14, 14}, {}, {1.2f, ui::palette(PaletteRow::Accent, theme)}}});
    }
    if (tile.clicked && !pending) pending = ChooseRoom{room.code};
  }
}

}  // namespace tolvarine::client::activity
