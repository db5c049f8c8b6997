/*
 * Draws the library's rooms screen and two windows that go with it, the room details and the
 * question before a deletion. view_window takes in finished searches, starts a new one when the
 * user arrives, draws the cards and carries out the chosen action once the ImGui window has ended.
 * search_rooms asks the service on a detached thread, search_step collects the answer, and
 * list_screen filters the rooms held again by the text typed. Where the cards and their art were
 * drawn is kept in the context's memory for others to read.
 */
#include "tolvarine/client/rooms/rooms_view.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/grid.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/library/thumbnails.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/rooms/room_inspector.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/text/fitted.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_search_field.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/core/room/room_search.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

// One answer shared by the search threads and the frame, guarded by the mutex. `number` tells
// which search the rooms came from; it stays after they are taken and never goes down, so an older
// search that ends late cannot replace a newer one.
struct RoomSearchAnswer {
  std::mutex mutex;
  std::uint64_t number = 0;
  std::optional<tolvarine::Result<std::vector<core::RoomCard>, std::string>> rooms;
};

namespace {

using ui::space;
// The colour's own alpha is set to 255 first, so the result depends on `a` and the three colour
// channels alone.
Color with_alpha(Color c, std::uint8_t a) { return ui::with_alpha(Color{c.r, c.g, c.b, 255}, a); }

std::string fitted(std::string_view text, float size, float width) { return ui::fitted_text(text, size, width); }

// The relative luminance of the colour with the sRGB transfer.
double relative_luminance(Color c) {
  // Undoes the sRGB curve, which is straight near black and a power above that: a channel of 10 is
  // 0.039 and gives 0.039 / 12.92 = 0.003, while 128 is 0.502 and gives about 0.216.
  auto linear = [](std::uint8_t v) {
    const double x = v / 255.0;
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

void paint_text(Context& context, std::string_view text, toolkit::Point at, float size, Color color) {
  ui::paint_lines(context, ui::wrap_text(text, size, 0), at, size, color);
}

// The placeholder's title: while wider than `width` and at least five
// characters long, two characters go and "…" takes their place, so that each
// pass after the first drops one letter more and the title never shrinks
// below four characters, the "…" among them.
std::string placeholder_title(std::string text, float width, ImFont* font) {
  // "Sonata", if too wide, becomes "Sona…" and then "Son…"; with four characters left the loop
  // ends, even if the title is still too wide.
  while (ui::text_extent(text, 17, font).x > width) {
    // The byte at which each character starts. Cutting at one of these keeps characters of several
    // bytes whole.
    std::vector<std::size_t> starts;
    for (std::size_t pos = 0; pos < text.size();) {
      starts.push_back(pos);
      (void)base::next_scalar(text, pos);
    }
    if (starts.size() < 5) break;
    text.resize(starts[starts.size() - 2]);
    text += "\u2026";
  }
  return text;
}

// The prefix keeps these ids apart from those of the card rectangles, and the code gives each room
// its own. room_card writes and read_room_art_layout reads through this function, so both find the
// same entry.
unsigned room_art_layout_id(std::string_view room_code) {
  return ImHashStr(("library_room_art" + std::string(room_code)).c_str());
}
unsigned room_card_rect_id(std::string_view room_code) {
  return ImHashStr(("library_room_card_rect" + std::string(room_code)).c_str());
}

// The first page of a room's score when the library holds the same PDF.
RoomThumbnail library_thumbnail(AppState& state, Context& context) {
  // The function returned refers to the state and the context, so it must not outlast them;
  // view_window makes a new one for each frame it draws. It gives null when the room names no
  // score, the library has no controller or no score has the same hash.
  return [&state, &context](const core::RoomCard& room) -> const toolkit::Texture* {
    if (room.info.score_sha256.empty() || !app::record_of<library::LibraryState>(state).controller) return nullptr;
    for (const auto& score : app::record_of<library::LibraryState>(state).controller->manifest.scores)
      if (score.sha256_hash == room.info.score_sha256)
        return library::score_thumbnail(app::record_of<library::LibraryState>(state), context, score);
    return nullptr;
  };
}

}  // namespace

// A column is at least 190 wide with 12 between columns, so n of them need 202 n - 12, hence the
// 12 added before dividing. A width of 796 gives 808 / 202 = 4 columns, 795 gives 3. Narrow widths
// still get one column, and wide ones no more than five.
int room_grid_columns(float width) { return std::clamp(static_cast<int>(std::floor((width + 12) / 202)), 1, 5); }

// The user's own room is settled first, so its owner is not named. An owner name of blanks counts
// as none.
std::string room_owner_line(const core::RoomCard& room) {
  if (room.hosted) return "Your room";
  if (room.owner_name)
    if (auto owner = base::trim(*room.owner_name); !owner.empty()) return "Owned by " + std::string(owner);
  return "Shared with you";
}

// The line that stands in place of the cards, unset as soon as one room matches. The order counts:
// being signed out goes before all else, rooms already held are not hidden by a running search,
// and the two lines that call the result empty come only when no search is running.
std::optional<std::string> grid_notice(const std::optional<room_link::RoomSearchState>& search,
                                       std::string_view query) {
  if (!search || !search->signed_in)
    return "Sign in to see your rooms. They live on your account, so every device you sign in on shows the same "
           "ones.";
  if (std::any_of(search->rooms.begin(), search->rooms.end(),
                  [&](const core::RoomCard& r) { return core::room_search_match(r, query); }))
    return std::nullopt;
  if (search->searching) return "Searching your rooms\u2026";
  if (!base::is_blank(query))
    return "No rooms match. Rooms are searched by title, code, composer, genre, tag, key and owner.";
  return "No rooms yet. Share a score, or join a room with a code, and it appears here.";
}

// The field edits search_text in place, so list_screen filters by the new text in the same frame,
// while the action asks the service as well.
void search_bar(Context& context, std::string& search_text, std::optional<RoomsViewAction>& action) {
  if (ui::room_search_field(context, "room_search", 280, search_text, "Search your rooms online\u2026", ui::search_icon)
          .changed)
    action = rooms_view::SearchRooms{search_text};
  ImGui::SameLine(0, 12);
  // The green dot is no widget: an empty item of 8 by 28 keeps its place, and the circle is
  // painted at that item's middle, 4 and 14 in.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ImGui::Dummy(ImVec2(8, 28));
  if (ui::painter_visible())
    context.paint({toolkit::CircleShape{{at.x + 4, at.y + 14}, 3, ui::palette(context, PaletteRow::Green), {}}});
  ImGui::SameLine(0, 8);
  // Lowers the small text toward the middle of the 28 high row.
  ImGui::SetCursorPosY(ImGui::GetCursorPosY() + 7);
  (void)ui::text_label(context, "Online", 11, ui::palette(context, PaletteRow::MutedText));
}

// Senses hovering alone and returns its rectangle instead of a click. The whole card is one click
// target, and room_card tells by this rectangle whether the button was meant.
toolkit::Rect room_icon_button(Context& context, std::string_view key, const ui::IconPainter& icon,
                               std::string_view hover_text) {
  const ui::Response r = ui::add_widget(key, {22, 22}, ui::Sense::Hover);
  const Color red = ui::palette(context, PaletteRow::Red);
  if (ui::painter_visible()) {
    if (r.hovered) context.paint({toolkit::RectShape{r.rect, {6, 6, 6, 6}, with_alpha(red, 36), {}}});
    icon(context, r.rect, r.hovered ? red : ui::palette(context, PaletteRow::MutedText));
  }
  (void)ui::hover_text(context, r, hover_text);
  return r.rect;
}

std::string_view room_card_hover_text(const core::RoomCard& room) {
  return room.hosted ? "Your room. Click to walk in." : "Click to walk in.";
}

// Lays out and paints the picture part of a card and returns where each piece went. Measuring goes
// on even when nothing is painted, so the layout is complete either way; keep new paint calls
// behind `paint`. A usable thumbnail shows the score's page with a name pill, otherwise a title
// page is drawn, and the border and the people pill go on top of both.
RoomArtLayout room_card_art(Context& context, toolkit::Rect art, const core::RoomCard& room, bool live,
                            const toolkit::Texture* thumbnail) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const bool paint = ui::painter_visible();
  const float width = art.width();
  RoomArtLayout layout;
  layout.art_rect = art;
  // A texture without width or height is treated as no thumbnail, so the room gets the drawn title
  // page.
  layout.thumbnail_shown = thumbnail != nullptr && thumbnail->width() > 0 && thumbnail->height() > 0;
  const Color window = ui::palette(PaletteRow::Window, theme);
  // Black has a luminance of 0 and white of 1; a grey of 128, at about 0.216, just counts as
  // light.
  const bool dark = relative_luminance(window) < 0.2;
  if (paint)
    context.paint({toolkit::RectShape{
        {art.left - 0.5f, art.top + 1.5f, art.right + 0.5f, art.bottom + 2.5f}, {4, 4, 4, 4}, Color{0, 0, 0, 36}, {}}});
  const std::string title = core::room_card_title(room);
  if (layout.thumbnail_shown) {
    // The top of the score's first page, and its name in a dark pill.
    const Color tint = dark ? Color{184, 174, 156, 255} : Color{255, 255, 255, 255};
    if (paint) {
      context.paint({toolkit::RectShape{art, {4, 4, 4, 4}, tint, {}}});
      library::paint_page_top(context, art, *thumbnail, tint);
    }
    // The title can be the code itself, as for a room without a name of its own; the code is then
    // not shown a second time.
    const bool chip = title != room.room_code;
    const float chip_width = chip ? ui::text_extent(room.room_code, 10).x + 8 : 0;
    // The title gets what is left after 16 for the margins, 14 for the pill's padding and the code
    // with its gap: art 200 wide with 48 for the code leaves 122. The floor of 20 keeps the
    // measure positive on very narrow cards.
    const std::string name =
        ui::bidi_display_text(fitted(title, 12, std::max(20.0f, width - 16 - 14 - chip_width))).str();
    const toolkit::Point name_extent = ui::text_extent(name, 12);
    // This pill spans 54 to 34 above the art's bottom and the people pill below spans 30 to 8,
    // which leaves 4 between them.
    const toolkit::Rect name_pill{art.left + 8, art.bottom - 54, art.left + 8 + name_extent.x + 14 + chip_width,
                                  art.bottom - 34};
    const float name_mid = (name_pill.top + name_pill.bottom) / 2;
    layout.title_rect = {name_pill.left + 7, name_mid - name_extent.y / 2, name_pill.left + 7 + name_extent.x,
                         name_mid + name_extent.y / 2};
    if (paint) {
      context.paint({toolkit::RectShape{name_pill, {10, 10, 10, 10}, Color{0, 0, 0, 168}, {}}});
      paint_text(context, name, {layout.title_rect.left, layout.title_rect.top}, 12, Color{237, 228, 214, 255});
    }
    if (chip) {
      const toolkit::Point code = ui::text_extent(room.room_code, 10);
      const toolkit::Point at{name_pill.left + 7 + name_extent.x + 8, name_mid - code.y / 2};
      layout.code_shown = true;
      layout.code_rect = {at.x, at.y, at.x + code.x, at.y + code.y};
      if (paint) paint_text(context, room.room_code, at, 10, Color{237, 228, 214, 190});
    }
  } else {
    const bool ivory = theme == core::AppTheme::IvoryWhite;
    const Color ink = ivory ? ui::palette(PaletteRow::BodyText, theme) : Color{30, 27, 24, 255};
    // Darkness is asked first, so a dark window gets the deeper paper colour whatever the theme;
    // only then does the ivory theme differ from the rest.
    const Color fill = dark ? Color{160, 142, 110, 255} : ivory ? Color{232, 232, 236, 255} : Color{243, 234, 214, 255};
    if (paint) {
      context.paint({toolkit::RectShape{art, {4, 4, 4, 4}, fill, {}}});
      context.paint({toolkit::RectShape{
          {art.left + 5, art.top + 5, art.right - 5, art.bottom - 5}, {2, 2, 2, 2}, {}, {0.75f, with_alpha(ink, 46)}}});
    }
    // The title in the serif face on the line at 36 % of the height, a
    // short rule and the code.
    const ui::FontSelection serif = ui::serif_font(context, 17);
    // Taking 28 off the width leaves at least 14 free on either side of the centred title, unless
    // a title of four characters is still wider than that.
    const std::string shown = placeholder_title(ui::bidi_display_text(title).str(), width - 28, serif.font);
    const toolkit::Point extent = ui::text_extent(shown, 17, serif.font);
    const float centre = (art.left + art.right) / 2;
    const float title_top = art.top + art.height() * 0.36f - extent.y / 2;
    layout.title_rect = {centre - extent.x / 2, title_top, centre + extent.x / 2, title_top + extent.y};
    if (paint)
      context.paint({toolkit::TextShape{
          {layout.title_rect.left, title_top}, shown, 17, ink, serif.serif ? std::string(ui::kSerif) : std::string()}});
    const float rule_y = title_top + extent.y + 6;
    if (paint)
      context.paint({toolkit::LineShape{{centre - 16, rule_y}, {centre + 16, rule_y}, {0.75f, with_alpha(ink, 110)}}});
    if (title != room.room_code) {
      const toolkit::Point code = ui::text_extent(room.room_code, 11);
      const toolkit::Point at{centre - code.x / 2, rule_y + 6};
      layout.code_shown = true;
      layout.code_rect = {at.x, at.y, at.x + code.x, at.y + code.y};
      if (paint) paint_text(context, room.room_code, at, 11, with_alpha(ink, 190));
    }
  }
  // Painted after the picture, which would otherwise cover the inner half of the line.
  if (paint) context.paint({toolkit::RectShape{art, {4, 4, 4, 4}, {}, {1, ui::palette(PaletteRow::Border, theme)}}});
  // The people pill: the live dot, up to three avatars and the names.
  const std::vector<std::string> names = core::room_member_names(room);
  // Further members have no avatar of their own here; the summary text stands for the room's
  // people as a whole.
  const std::size_t avatars = std::min<std::size_t>(names.size(), 3);
  // An avatar is 16 wide and the next begins 12 further on, so neighbours overlap by 4: three take
  // 16 + 24 = 40. The case of none is kept apart because avatars - 1 would wrap around in an
  // unsigned type.
  const float strip = avatars > 0 ? 16 + 12 * static_cast<float>(avatars - 1) : 0;
  const float gap = avatars > 0 ? 6 : 0;
  // The dot's 8 and a gap of 6.
  const float live_width = live ? 14 : 0;
  // With this limit the pill, which starts 8 in and adds 14 of padding, ends at least 6 short of
  // the art's right edge, as long as the floor of 20 is not what decides.
  const std::string people = ui::bidi_display_text(fitted(core::room_member_summary(room), 11,
                                                          std::max(20.0f, width - 28 - strip - live_width - gap)))
                                 .str();
  const toolkit::Point label = ui::text_extent(people, 11);
  const toolkit::Rect pill{art.left + 8, art.bottom - 30, art.left + 8 + label.x + live_width + strip + gap + 14,
                           art.bottom - 8};
  layout.pill_rect = pill;
  if (paint) context.paint({toolkit::RectShape{pill, {11, 11, 11, 11}, Color{0, 0, 0, 168}, {}}});
  float x = art.left + 14;
  const float mid = (pill.top + pill.bottom) / 2;
  if (live) {
    layout.live_dot_shown = true;
    layout.live_dot_rect = {x, mid - 4, x + 8, mid + 4};
    if (paint) {
      const Color green = ui::palette(PaletteRow::Green, theme);
      // Runs from 0 up to 1 each time the clock advances by 2. The ring around the dot grows from
      // 3.5 to 7 meanwhile and fades from alpha 110 to 0; halfway it is 5.25 wide in radius with
      // alpha 55.
      const float phase = static_cast<float>(std::fmod(context.input().time * 0.5, 1.0));
      context.paint({toolkit::CircleShape{
          {x + 4, mid}, 3.5f + 3.5f * phase, with_alpha(green, static_cast<std::uint8_t>((1 - phase) * 110)), {}}});
      context.paint({toolkit::CircleShape{{x + 4, mid}, 3.5f, green, {}}});
    }
    // The ring moves without any input, so the next frame has to be asked for; a room that is not
    // live asks for none.
    context.request_repaint_after(std::chrono::milliseconds(80));
    x += 14;
  }
  for (std::size_t i = 0; i < avatars; ++i) {
    const toolkit::Point face{x + 8 + 12 * static_cast<float>(i), mid};
    layout.avatar_rects.push_back({face.x - 8, face.y - 8, face.x + 8, face.y + 8});
    if (!paint) continue;
    // A dark disc one unit larger than the face sets it off from the neighbour it overlaps.
    context.paint({toolkit::CircleShape{face, 9, Color{0, 0, 0, 200}, {}}});
    paint_avatar(context, face, 8, account::name_initials(names[i]), account::avatar_colour(names[i], theme), false);
  }
  if (paint) paint_text(context, people, {x + strip + gap, mid - label.y / 2}, 11, Color{237, 228, 214, 255});
  return layout;
}

// Unset until room_card has drawn this room in this context. After that it gives the layout of the
// last drawing, even when the card is no longer on the screen.
std::optional<RoomArtLayout> read_room_art_layout(Context& context, std::string_view room_code) {
  const RoomArtLayout* kept = context.memory().find<RoomArtLayout>(room_art_layout_id(room_code));
  return kept ? std::optional<RoomArtLayout>(*kept) : std::nullopt;
}

// Like the art layout, this is the place of the last drawing, so a room that has scrolled or been
// filtered away may still have one.
std::optional<toolkit::Rect> read_room_card_rect(Context& context, std::string_view room_code) {
  const toolkit::Rect* kept = context.memory().find<toolkit::Rect>(room_card_rect_id(room_code));
  return kept ? std::optional<toolkit::Rect>(*kept) : std::nullopt;
}

// Draws one card and tells which part of it was clicked. Without `manage` the footer shows the
// owner and an "Info" pill; with it, the given label and the archive and delete buttons. `clicked`
// excludes the buttons, so a caller can treat it as the wish to enter the room.
RoomCardClicks room_card(Context& context, const core::RoomCard& room, float width, bool live,
                         const toolkit::Texture* thumbnail, const ManageFooter* manage) {
  // The cards use the same widget names inside, so the room's code has to keep their ids apart.
  ImGui::PushID(room.room_code.c_str());
  constexpr float kRowHeight = 22;
  RoomCardClicks clicks;
  // Where the footer's own buttons are; a click there is theirs.
  std::optional<toolkit::Rect> info, archive, bin;
  ui::Response card;
  library::in_narrowed_column(width, [&] {
    card = ui::inset_card(context, "library_room", false, [&] {
      // At least 1, so that the art widget is never given a width of zero or less.
      const float inner = std::max(1.0f, ImGui::GetContentRegionAvail().x);
      const toolkit::Rect art = ui::add_widget("room_card_art", {inner, 148}, ui::Sense::Hover).rect;
      context.memory().data<RoomArtLayout>(room_art_layout_id(room.room_code)) = room_card_art(context, art, room, live,
                                                                                               thumbnail);
      space(8);
      // The footer's parts are placed from this corner by absolute positions, so the length of the
      // label does not move the buttons.
      const ImVec2 row = ImGui::GetCursorScreenPos();
      // `reserve` is the room kept free at the right: 48 beside the "Info" pill, and 58 beside the
      // two buttons, which take 22 + 6 + 22 = 50 and leave a gap of 8.
      const auto label = [&](std::string_view text, float reserve, PaletteRow colour) {
        const std::string line = fitted(text, 11, std::max(30.0f, inner - reserve));
        ImGui::SetCursorScreenPos(ImVec2(row.x, row.y + (kRowHeight - ui::text_extent(line, 11).y) / 2));
        (void)ui::text_label(context, ui::bidi_display_text(line).view(), 11, ui::palette(context, colour));
      };
      if (!manage) {
        // The ownership line, and the "Info" pill at its right.
        std::string footer = room_owner_line(room);
        if (room.archived) footer += " \u00b7 Archived";
        label(footer, 48, room.hosted ? PaletteRow::Accent : PaletteRow::MutedText);
        const float pill_width = ui::text_extent("Info", 11).x + 16;
        // Set against the right edge, but never further left than the row's start when the card is
        // narrower than the pill.
        ImGui::SetCursorScreenPos(ImVec2(std::max(row.x, row.x + inner - pill_width), row.y + 1));
        info = library::card_pill(context, "Info");
      } else {
        // The dashboard's label, and its archive and delete buttons.
        label(manage->label, 58,
              manage->live  ? PaletteRow::Green
              : room.hosted ? PaletteRow::Accent
                            : PaletteRow::MutedText);
        ImGui::SetCursorScreenPos(ImVec2(std::max(row.x, row.x + inner - 50), row.y));
        archive = room_icon_button(context, "room_archive", ui::paint_cross_icon, "Archive room");
        ImGui::SetCursorScreenPos(ImVec2(std::max(row.x, row.x + inner - 22), row.y));
        bin = room_icon_button(context, "room_delete", ui::paint_bin_icon, "Delete this room for everyone");
      }
      // The cursor was moved by hand above, so it is put below the row and an empty item submitted
      // there; that makes the card reach down to the footer's full height in both cases.
      ImGui::SetCursorScreenPos(ImVec2(row.x, row.y + kRowHeight));
      ImGui::Dummy(ImVec2(inner, 0));
    });
  });
  // Taken while the room's id is still pushed, so each room has a hover id of its own.
  const unsigned hover_id = ImGui::GetID("room_card_hover");
  ImGui::PopID();
  // Where the card is this frame, for the screens around it; the card drawn
  // last in a frame of the same room wins.
  context.memory().data<toolkit::Rect>(room_card_rect_id(room.room_code)) = card.rect;
  // The card is one clickable surface; its buttons route by where it was hit.
  const ImGuiIO& io = ImGui::GetIO();
  const auto inside = [](const toolkit::Rect& rect, ImVec2 p) {
    return p.x >= rect.left && p.x <= rect.right && p.y >= rect.top && p.y <= rect.bottom;
  };
  const bool clicked = library::card_clicked(card);
  const ImVec2 pressed = io.MouseClickedPos[ImGuiMouseButton_Left];
  // A button counts as hit only when the press began in it and the pointer is still in it. A press
  // that slides from the button to another part of the card counts as a click on the card.
  const auto hit = [&](const std::optional<toolkit::Rect>& rect) {
    return clicked && rect && inside(*rect, pressed) && inside(*rect, io.MousePos);
  };
  clicks.info_clicked = hit(info);
  clicks.archive_clicked = hit(archive);
  clicks.delete_clicked = hit(bin);
  clicks.clicked = clicked && !clicks.info_clicked && !clicks.archive_clicked && !clicks.delete_clicked;
  ui::hand_cursor_if(card.hovered);
  if (!manage) {
    // The whole card but its "Info" pill, whose click opens the details.
    ui::Response over = card;
    // The hover text goes by a copy of the card's response under a different id, which leaves the
    // card's own response as it was.
    over.id = hover_id;
    over.hovered = card.hovered && !(info && inside(*info, io.MousePos));
    (void)ui::wide_hover_text(context, over, room_card_hover_text(room));
  }
  return clicks;
}

// Lays the cards out row by row and sets `action` when one was clicked. The pointers must not be
// null and the rooms must stay in place during the call.
void room_cards_grid(Context& context, const std::vector<const core::RoomCard*>& rooms,
                     const std::set<std::string>& live_codes, std::optional<RoomsViewAction>& action,
                     const RoomThumbnail& thumbnail) {
  const float available = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  const int columns = room_grid_columns(available);
  // The cards share what the gaps leave: 800 with four columns gives (800 - 36) / 4 = 191.
  const float card_width = (available - 12.0f * static_cast<float>(columns - 1)) / static_cast<float>(columns);
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    const std::size_t column = i % static_cast<std::size_t>(columns);
    if (column > 0) ImGui::SameLine(0, 12);
    // Grouped, so that SameLine sets the next card beside the whole of this one and not beside its
    // last inner item.
    ImGui::BeginGroup();
    const core::RoomCard& room = *rooms[i];
    const bool live = live_codes.count(room.room_code) > 0;
    const RoomCardClicks clicks = room_card(context, room, card_width, live, thumbnail ? thumbnail(room) : nullptr);
    if (clicks.info_clicked) action = rooms_view::OpenRoomInfo{room};
    else if (clicks.clicked) action = rooms_view::EnterRoom{room.room_code};
    ImGui::EndGroup();
    // Space follows a finished row or the last card only; put between two cards of a row, it would
    // come between SameLine and the card it continues from.
    if (column + 1 == static_cast<std::size_t>(columns) || i + 1 == rooms.size()) space(12);
  }
}

// An error does not end the screen: rooms from an earlier search still show below its card.
// Filtering the held rooms here again narrows the cards as the user types, before the service has
// answered.
void list_screen(Context& context, const std::optional<room_link::RoomSearchState>& search,
                 std::string_view search_text, std::optional<RoomsViewAction>& action, const RoomThumbnail& thumbnail) {
  if (!search || !search->signed_in) {
    // grid_notice gives a line whenever the search is missing or signed out, so it can be
    // dereferenced here.
    library::empty_state_card(context, *grid_notice(search, search_text));
    return;
  }
  if (search->error) {
    library::empty_state_card(context, "Could not reach your rooms: " + *search->error);
    space(12);
  }
  std::vector<const core::RoomCard*> matches;
  for (const auto& room : search->rooms)
    if (core::room_search_match(room, search_text)) matches.push_back(&room);
  if (matches.empty()) {
    // No room passed room_search_match, the same test grid_notice makes, so it has a line here
    // too. If one of the two tests changes, the other has to follow.
    library::empty_state_card(context, *grid_notice(search, search_text));
    return;
  }
  // Rooms past kRoomsShown get no card, which bounds the drawing done in a frame; the line below
  // tells how many there are.
  const std::size_t shown = std::min(matches.size(), kRoomsShown);
  room_cards_grid(context, {matches.begin(), matches.begin() + static_cast<std::ptrdiff_t>(shown)},
                  search->live_room_codes, action, thumbnail);
  if (matches.size() > kRoomsShown)
    (void)ui::text_label(context,
                         "Showing " + std::to_string(shown) + " of " + std::to_string(matches.size()) +
                             " rooms. Search to find the rest.",
                         11, ui::palette(context, PaletteRow::MutedText));
}

// Starts a search and returns at once; search_step brings in the answer. Without access to the
// service no thread is started and the searching mark is taken off, while the rooms held stay as
// they are.
void search_rooms(AppState& state, std::string_view text) {
  room_link::RoomScreensState& screens = app::record_of<room_link::RoomsState>(state).screens;
  if (!screens.search) screens.search = room_link::RoomSearchState{};
  room_link::RoomSearchState& search = *screens.search;
  std::optional<ServiceAccess> access = service_access(state);
  search.signed_in = access.has_value() && account::signed_in(state) != nullptr;
  if (!access) {
    search.searching = false;
    return;
  }
  search.searching = true;
  // Numbers the searches in the order they were asked for. The thread carries its number along,
  // since answers can come back in another order.
  const std::uint64_t number = ++screens.search_number;
  if (!screens.search_answer) screens.search_answer = std::make_shared<RoomSearchAnswer>();
  // The text is copied for the thread, because the view may point into the search field's string,
  // which goes on changing.
  std::thread([access = std::move(*access), text = std::string(text), number, answer = screens.search_answer] {
    const toolkit::WakeWhenDone woken(access.wake);
    auto rooms = core::fetch_rooms_library(*access.transport, access.base, access.token, text);
    std::lock_guard lock(answer->mutex);
    if (number < answer->number) return;  // a later search answered first
    answer->number = number;
    answer->rooms = std::move(rooms);
  }).detach();
}

// Kept under a fixed id in the context's memory, so those who fill it and those who read it share
// one object; it starts out empty.
RoomStatuses& room_statuses(Context& context) {
  return context.memory().data<RoomStatuses>(ImHashStr("rooms_latest_statuses"));
}

// A room is live while its status lists at least one member; a known room with nobody in it is
// left out.
std::set<std::string> live_room_codes(const RoomStatuses& statuses) {
  std::set<std::string> out;
  for (const auto& [code, status] : statuses)
    if (!status.members.empty()) out.insert(code);
  return out;
}

// Brings the search state up to date before it is drawn: which rooms are live, whether the user is
// still signed in, and an answer if one has come.
void search_step(AppState& state, Context& context) {
  room_link::RoomScreensState& screens = app::record_of<room_link::RoomsState>(state).screens;
  if (screens.search) screens.search->live_room_codes = live_room_codes(room_statuses(context));
  // The rooms belong to the account, so they are cleared as soon as nobody is signed in.
  if (screens.search && !account::signed_in(state)) {
    screens.search->signed_in = false;
    screens.search->rooms.clear();
  }
  if (!screens.search_answer || !screens.search) return;
  std::optional<tolvarine::Result<std::vector<core::RoomCard>, std::string>> rooms;
  std::uint64_t number = 0;
  {
    std::lock_guard lock(screens.search_answer->mutex);
    // The swap leaves the shared slot unset, so an answer is taken once.
    rooms.swap(screens.search_answer->rooms);
    number = screens.search_answer->number;
  }
  if (!rooms) return;
  room_link::RoomSearchState& search = *screens.search;
  // The rooms of an earlier search are shown as well, but the mark stays until the latest has
  // answered: with search 3 running and the answer of search 2 taken, it is still on.
  if (number == screens.search_number) search.searching = false;
  if (*rooms) {
    search.rooms = std::move(**rooms);
    search.error.reset();
  } else {
    // The rooms of the last good search are kept beside the error, and list_screen shows both.
    search.error = rooms->error();
  }
}

bool rooms_view_shown(const AppState& state) {
  return app::record_of<library::LibraryState>(state).screen_open &&
         app::record_of<library::LibraryState>(state).screen.scope == library::LibraryScope::Rooms;
}

// Runs one frame of the screen. search_step comes before the test for being shown, so answers are
// taken in and a sign-out is noticed even while the screen is hidden.
void view_window(AppState& state, Context& context) {
  search_step(state, context);
  room_link::RoomScreensState& screens = app::record_of<room_link::RoomsState>(state).screens;
  // Coming to the rooms from another scope (the "Rooms" tab) searches them
  // again with the text typed; staying on them does not.
  bool& shown_before = context.memory().data<bool>(ImHashStr("rooms_view_shown"), false);
  // Arriving means hidden at the last call and shown at this one. shown_before has to be set ahead
  // of the early return, or leaving the screen and coming back would go unnoticed.
  const bool shown = rooms_view_shown(state), arrived = shown && !shown_before;
  shown_before = shown;
  if (!shown) return;
  // search_rooms creates screens.search even when it cannot ask the service, so the second
  // condition does not start a search in each frame.
  if (arrived || !screens.search) search_rooms(state, screens.search_text);
  const core::AppTheme theme = ui::effective_app_theme(context);
  // Over the library screen's body, below its title and header rows.
  const base::Rect area = chrome::usable_screen(state, context);
  ImGui::SetNextWindowPos(ImVec2(area.left, area.top + 96));
  ImGui::SetNextWindowSize(ImVec2(area.width(), std::max(1.0f, area.height() - 96)));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::style_color(ui::palette(PaletteRow::Window, theme)));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing;
  std::optional<RoomsViewAction> action;
  if (ImGui::Begin(kRoomsViewWindowId, nullptr, flags)) {
    search_bar(context, screens.search_text, action);
    space(12);
    list_screen(context, screens.search, screens.search_text, action, library_thumbnail(state, context));
  }
  // Called whatever Begin returned, as ImGui requires, and the pushed colour is popped in both
  // cases too.
  ImGui::End();
  ImGui::PopStyleColor();
  // Carried out after the window has ended, because an action changes the state that the drawing
  // above was reading.
  if (action) perform_view_action(state, context, std::move(*action));
}

void perform_view_action(AppState& state, Context& context, RoomsViewAction action) {
  room_link::RoomScreensState& screens = app::record_of<room_link::RoomsState>(state).screens;
  if (auto* s = std::get_if<rooms_view::SearchRooms>(&action)) {
    search_rooms(state, s->text);
  } else if (auto* e = std::get_if<rooms_view::EnterRoom>(&action)) {
    enter_room(state, context, room_link::JoinRoomRequest{e->room_code});
    // The library screen closes only if the open document is a room by now; otherwise the user
    // stays on the list.
    if (app::is_room(state.document)) app::record_of<library::LibraryState>(state).screen_open = false;
  } else if (auto* o = std::get_if<rooms_view::OpenRoomInfo>(&action)) {
    // Setting this is what opens the details; room_info_window draws them for as long as it is
    // set.
    screens.inspector = inspect_room(o->room);
  }
}

bool room_info_open(const AppState& state) {
  return app::record_of<room_link::RoomsState>(state).screens.inspector.has_value();
}

// Draws the details while `inspector` is set and handles the request the window gives back, if
// there is one: a participant whose activity is to be shown, or edited info to be saved.
void room_info_window(AppState& state, Context& context) {
  room_link::RoomScreensState& screens = app::record_of<room_link::RoomsState>(state).screens;
  if (!screens.inspector) return;
  std::optional<RoomInfoRequest> request = show_room_info_window(context, screens.inspector);
  if (!request) return;
  // A chosen participant: the window has closed, and the dashboard's feed
  // shows the activity shared with them.
  if (auto* person = std::get_if<room_info::ShowActivityWith>(&*request)) {
    lessons::show_activity_with(state, person->name);
    app::record_of<library::LibraryState>(state).screen_open = false;
    return;
  }
  auto* update = std::get_if<room_info::UpdateRoomInfo>(&*request);
  if (!update) return;
  // The cards take over the new info at once, without waiting for the service; the next search
  // brings the service's own version.
  if (auto& search = screens.search)
    for (auto& room : search->rooms)
      if (room.room_code == update->room_code) room.info = update->info;
  // The call takes its own copies of the code and the info, so it does not depend on the request,
  // which ends with this frame.
  const bool started = start_room_call(
      state, [code = update->room_code, info = update->info](core::HttpTransport& transport, const std::string& base,
                                                             const std::string& token) {
        auto saved = core::update_room_info(transport, base, token, code, info);
        return std::vector<std::string>{saved ? std::string("The room's info was saved.")
                                              : "\u26a0\ufe0f Could not save the room's info: " + saved.error()};
      });
  if (!started) app::set_status_text(state, "Sign in to change the room's info.");
}

// `decision` stays unset until a button is clicked, then it is 0 for deleting and 1 for keeping.
// The text differs by signed_in because delete_room_window calls the service only for a signed-in
// user.
void delete_room_confirm_body(Context& context, std::string_view room_name, bool signed_in,
                              std::optional<int>& decision) {
  const std::string title = "Delete \"" + std::string(room_name) + "\"?";
  (void)ui::text_label(context, ui::bidi_display_text(title).view(), 18, ui::palette(context, PaletteRow::StrongText),
                       332);
  space(8);
  (void)ui::text_label(context,
                       signed_in ? "This permanently deletes the room, its score and everyone's annotations, for "
                                   "every member. It cannot be undone."
                                 : "This removes the room from this device. You are signed out, so the room itself "
                                   "is not affected.",
                       13, ui::palette(context, PaletteRow::MutedText), 332);
  space(12);
  if (ui::large_glow_pill(context, "Delete room").clicked) decision = 0;
  ImGui::SameLine(0, 8);
  const ui::ButtonStyle plain{{0, 0, 0, 0}, ui::palette(context, PaletteRow::MutedText), {0, 0, 0, 0}, 14, false};
  if (ui::TextButton{"Never mind", plain, 8, {0, 44}}.show(context).clicked) decision = 1;
}

bool delete_room_asks(const AppState& state) {
  return app::record_of<room_link::RoomsState>(state).screens.deletion.has_value();
}

// Shown while screens.deletion holds a room. Once confirmed, the room leaves the history and the
// lists on this computer first, and the service is asked to delete it after that.
void delete_room_window(AppState& state, Context& context) {
  auto& pending = app::record_of<room_link::RoomsState>(state).screens.deletion;
  if (!pending) return;
  const bool signed_in = account::signed_in(state) != nullptr;
  frame::show_shield(context, "delete_room_shield");
  std::optional<int> decision;
  if (frame::begin_modal(context, kDeleteRoomWindowId, ui::effective_app_theme(context), 380))
    delete_room_confirm_body(context, pending->room_name, signed_in, decision);
  // Called whether or not the body was drawn, so it stands outside the condition.
  frame::end_modal();
  // Escape means "Never mind", but a button clicked in the same frame goes first.
  if (!decision && toolkit::key_pressed(context, toolkit::Key::Escape)) decision = 1;
  if (!decision) return;
  // Moved out before the reset, as the room's code is still needed below. The reset closes the
  // window for either answer.
  const room_link::PendingRoomDeletion room = std::move(*pending);
  pending.reset();
  if (*decision != 0) return;
  auto& items = state.history.config.items;
  // The type is tested along with the code, so an item of another kind with the same id stays in
  // the history.
  std::erase_if(items, [&](const core::HistoryItem& i) {
    return i.item_type == core::HistoryItemType::RemoteRoom && i.id == room.room_code;
  });
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "The settings could not be saved: " + saved.error());
  // Taken out of the cards right away, without waiting for another search.
  if (auto& search = app::record_of<room_link::RoomsState>(state).screens.search)
    std::erase_if(search->rooms, [&](const core::RoomCard& r) { return r.room_code == room.room_code; });
  // The "Room Info" window of a room that is gone has nothing left to show.
  if (auto& inspector = app::record_of<room_link::RoomsState>(state).screens.inspector;
      inspector && inspector->room.room_code == room.room_code)
    inspector.reset();
  // For a signed-out user the change ends on this device, as the question had said.
  if (!signed_in) return;
  (void)start_room_call(state, [code = room.room_code](core::HttpTransport& transport, const std::string& base,
                                                       const std::string& token) {
    auto deleted = core::delete_room(transport, base, token, code);
    return std::vector<std::string>{deleted ? std::string("The room was deleted.")
                                            : "\u26a0\ufe0f Could not delete the room: " + deleted.error()};
  });
}

}  // namespace tolvarine::client::rooms
