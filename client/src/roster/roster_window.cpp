/*
 * Draws the dashboard's students card and the roster window, rebuilding both from RosterState on
 * each frame and reading the clicks back as it goes. Changes that stay on screen, such as opening
 * the window, typing or showing a QR code, are written straight into RosterState. What reaches
 * further, such as copying a link or joining a room, is returned as an optional RosterAction, and
 * the caller stores it to be performed later. The card opens the window just by setting
 * window_open, so roster_window has to be called after it to draw anything. Inside the window the
 * folder of selected_student takes the place of the list and its add form.
 */
#include "tolvarine/client/roster/roster_window.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/rooms/qr_code.hpp"
#include "tolvarine/client/rooms/room_inspector.hpp"
#include "tolvarine/client/rooms/room_picker.hpp"
#include "tolvarine/client/toolkit/pointers.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/badges.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/text_field_style.hpp"

namespace tolvarine::client::roster {
using core::HistoryItem;
using core::RosterState;
using core::RosterStudent;
using toolkit::Color;
using toolkit::Context;
using toolkit::Point;
using ui::PaletteRow;

namespace {

constexpr Color kQuietGrey{150, 142, 132, 255};  // #968E84
constexpr const char* kExplanation = "Each student gets an instant join link: no account, no password.";
constexpr const char* kLoading = "Loading students\u2026";
constexpr const char* kNoStudents = "No students yet. Add one to get an instant join link.";
// Caps the cards laid out in a frame; a longer result is cut here and its full count is given
// below the rows, so the filter is the way to reach the rest.
constexpr std::size_t kRowsShown = 10;

Color row_colour(Context& context, PaletteRow row) { return ui::palette(context, row); }

// Gives text in display order for mixed writing directions. It is for painting alone: ids, copied
// links and comparisons keep the raw string.
std::string shown(std::string_view text) { return ui::bidi_display_text(text).str(); }

// A frameless text button.
bool text_button(Context& context, std::string_view label, float size, Color color) {
  return ui::TextButton{std::string(label), {{}, color, {}, size, false}, 0, {}}.show(context).clicked;
}

// The small pill button of the library's cards.
bool small_pill(Context& context, std::string_view label) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  return ui::TextButton{std::string(label),
                        {ui::palette(PaletteRow::Panel, theme), ui::palette(PaletteRow::BodyText, theme),
                         ui::palette(PaletteRow::Border, theme), 12, false},
                        13.5f,
                        {0, 27}}
      .show(context)
      .clicked;
}

// A one-line field of the roster: at most 420 wide, 44 tall, 15-point text.
ui::Response roster_field(Context& context, const char* id, std::string& text, std::string_view hint,
                          float margin = 12) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // The field gives way in a narrow window: with 600 available it is 420 wide, with 300 it is 300.
  const float width = std::min(ImGui::GetContentRegionAvail().x, 420.0f);
  return ui::hinted_row(context, id, width, 44, text, margin, 15, hint, ui::palette(PaletteRow::MutedText, theme),
                        ui::text_field_style(theme));
}

// Draws one student's card. Links, folders and lessons go out through the shared action slot,
// which holds one action for the whole window, while the QR toggle changes the roster directly.
void student_row(Context& context, RosterState& roster, const RosterStudent& s, std::optional<RosterAction>& out) {
  // The rows repeat the same button labels, so the student's id goes on ImGui's id stack to tell
  // them apart. It must be popped once the card is done.
  ImGui::PushID(static_cast<int>(s.id));
  (void)ui::raised_card(context, "student" + std::to_string(s.id), [&] {
    ui::Response title = ui::text_label(context, shown(core::student_title(s)), 14,
                                        row_colour(context, PaletteRow::StrongText), 0, ui::Sense::Click);
    if (title.clicked) out = action::OpenStudent{s.id};
    const std::string line = (s.last_score_title ? *s.last_score_title : std::string("No lessons yet")) + " \u00b7 " +
                             core::lesson_count(s.lessons_count) + " \u00b7 " +
                             core::voice_note_count(s.audio_pins_count);
    (void)ui::text_label(context, shown(line), 11, row_colour(context, PaletteRow::MutedText));
    ui::Response link = ui::text_label(context, shown(s.join_url), 11, row_colour(context, PaletteRow::Accent), 0,
                                       ui::Sense::Click);
    if (link.hovered) toolkit::set_pointer_shape(context, toolkit::PointerShape::Copy);
    (void)ui::hover_text(context, link, "Click to copy");
    if (link.clicked) out = action::CopyLink{s.join_url};
    ui::space(4);
    if (small_pill(context, "Copy Link")) out = action::CopyLink{s.join_url};
    ImGui::SameLine();
    // Read once before the pill, so that the label, the toggle and the code below agree within the
    // frame; a press shows or hides the code from the next frame. Because qr_link holds a single
    // link, opening one student's code closes another's.
    const bool qr_open = roster.qr_link == s.join_url;
    if (small_pill(context, qr_open ? "Hide QR" : "Show QR")) {
      if (qr_open) roster.qr_link.reset();
      else roster.qr_link = s.join_url;
    }
    ImGui::SameLine();
    if (ui::small_glow_pill(context, shown("Resume Lesson with " + s.student_name)).clicked)
      out = action::ResumeLesson{s.room_code};
    if (qr_open) (void)rooms::qr_code_widget(context, s.join_url, 132);
  });
  ImGui::PopID();
}

// Draws the list side of the window from top to bottom, leaving early when there is nothing
// further to show. The form and the status message come before those exits, so a student can be
// added while the list is still loading or empty.
void list_view(Context& context, RosterState& roster, const std::vector<HistoryItem>& own,
               std::optional<RosterAction>& out) {
  (void)ui::muted_note(context, kExplanation);
  ui::space(8);
  if (roster.form_open) {
    // The action carries no fields: the name, note and room code stay in the roster for the code
    // that creates the student, so they must not be cleared here.
    if (add_student_form(context, roster, own)) out = action::CreateStudent{};
  } else if (ui::secondary_button(context, "+ Add Student Profile").clicked) {
    roster.form_open = true;
  }
  if (roster.status_message) {
    ui::space(4);
    (void)ui::muted_note(context, *roster.status_message);
  }
  ui::space(8);
  // An absent list means that no answer has come yet, an empty one that the teacher has no
  // students; the two get different notes.
  if (!roster.students) {
    (void)ui::muted_note(context, kLoading);
    return;
  }
  if (roster.students->empty()) {
    (void)ui::muted_note(context, kNoStudents);
    return;
  }
  // Taken before the field is drawn, since the field moves the cursor. The icon is then painted
  // over it at 17 from the left, inside the 32 margin kept free of text, and 22 down, half of the
  // field's height of 44.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  (void)roster_field(context, "roster_filter", roster.filter_input, "Filter students by name, tag, or room\u2026", 32);
  if (ui::painter_visible()) ui::paint_search_icon(context, {at.x + 17, at.y + 22}, 15, kQuietGrey);
  ui::space(8);
  std::vector<core::OwnRoom> rooms;
  // A room without a name goes in with an empty one, so its id is still there to match.
  for (const auto& r : own) rooms.push_back({r.id, r.name.value_or("")});
  // The matches point into roster.students, so that list must not be replaced while the rows are
  // drawn. Clicks are put in the action slot and performed later, which keeps to this.
  const std::vector<const RosterStudent*> matches = core::matching_students(*roster.students, roster.filter_input,
                                                                            rooms);
  if (matches.empty()) {
    (void)ui::muted_note(context,
                         "No students match \u201c" + std::string(base::trim(roster.filter_input)) + "\u201d.");
    return;
  }
  // With 23 matches this draws 10 cards and the line below says "Showing 10 of 23 students"; with
  // 10 or fewer there is no such line.
  for (std::size_t i = 0; i < matches.size() && i < kRowsShown; ++i) {
    student_row(context, roster, *matches[i], out);
    ui::space(8);
  }
  if (matches.size() > kRowsShown)
    (void)ui::text_label(
        context, "Showing " + std::to_string(kRowsShown) + " of " + std::to_string(matches.size()) + " students", 11,
        kQuietGrey);
}

// Draws one student's folder in place of the list. It reads the folder by reference, so going back
// is also left to an action and selected_student stays set until drawing is over.
void detail_view(Context& context, const core::StudentFolder& folder, std::optional<RosterAction>& out) {
  const RosterStudent& s = folder.student;
  if (text_button(context, "Back to roster", 14, kQuietGrey)) out = action::BackToRoster{};
  (void)ui::text_label(context, shown(core::student_title(s)), 16, row_colour(context, PaletteRow::StrongText));
  std::int64_t pins = 0;
  // The folder's voice notes are added up over its lessons: lessons with 2, 0 and 3 give 5.
  for (const auto& l : folder.lessons) pins += l.audio_pins_count;
  (void)ui::muted_note(context, core::voice_note_count(pins));
  ui::space(8);
  // The first lesson is shown as the last one marked, so this relies on the folder listing the
  // newest lesson first.
  if (!folder.lessons.empty()) {
    (void)ui::small_accent_label(context, "Last marked score");
    (void)ui::text_label(context, shown(folder.lessons.front().score_title), 14,
                         row_colour(context, PaletteRow::BodyText));
  }
  if (ui::small_glow_pill(context, shown("Resume Lesson with " + s.student_name)).clicked)
    out = action::ResumeLesson{s.room_code};
  ui::space(8);
  (void)ui::small_accent_label(context, "Lessons");
  if (folder.lessons.empty()) {
    (void)ui::muted_note(context, "No lessons yet.");
    return;
  }
  for (const auto& lesson : folder.lessons)
    (void)ui::text_label(context, shown(core::lesson_line(lesson)), 13, row_colour(context, PaletteRow::BodyText));
}

// Wall-clock time in whole seconds since the epoch; a clock set before 1970 gives 0 instead of a
// negative time.
std::int64_t now_seconds() {
  const auto s =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return std::max<std::int64_t>(0, s);
}

}  // namespace

// Closes the window and drops the open folder, the QR code and the form's inputs, so the next
// opening starts at the list with a blank form. The loaded students, the status message and the
// filter text are left as they are.
void close_roster_window(RosterState& roster) {
  roster.window_open = false;
  roster.selected_student.reset();
  roster.qr_link.reset();
  roster.name_input.clear();
  roster.note_input.clear();
  roster.room_code_input.clear();
  roster.room_search_input.clear();
  roster.form_open = false;
}

// Copies out the hosted remote rooms that are not archived, the latest used first. The list is
// rebuilt as the window is drawn, so equal times are settled by id to keep rows from trading
// places: b at 50, c at 90 and a at 50 come out as c, a, b.
std::vector<HistoryItem> owned_rooms(const std::vector<HistoryItem>& items) {
  std::vector<HistoryItem> out;
  for (const auto& item : items)
    if (item.item_type == core::HistoryItemType::RemoteRoom && item.hosted && !item.archived) out.push_back(item);
  std::stable_sort(out.begin(), out.end(), [](const HistoryItem& a, const HistoryItem& b) {
    if (a.last_accessed != b.last_accessed) return a.last_accessed > b.last_accessed;
    return a.id < b.id;
  });
  return out;
}

// Draws the add form over the inputs held in the roster and returns true just in the frame where
// the create button is pressed. It neither checks nor clears the inputs then.
bool add_student_form(Context& context, RosterState& roster, const std::vector<HistoryItem>& own) {
  bool create = false;
  (void)ui::small_accent_label(context, "Student Name");
  (void)roster_field(context, "roster_name", roster.name_input, "e.g. Leo");
  ui::space(4);
  (void)ui::small_accent_label(context, "Lesson Tag / Notes");
  (void)roster_field(context, "roster_note", roster.note_input, "e.g. Piano, Thursday 4 PM");
  ui::space(8);
  (void)ui::small_accent_label(context, "Assign Score / Room");
  // The picker and the code field below edit the same string. A picked room's id shows up in the
  // field in the same frame because the picker runs first, and typing a code equal to a room's id
  // marks that room's row as selected.
  owned_room_picker(context, own, roster.room_search_input, roster.room_code_input);
  ui::space(4);
  (void)roster_field(context, "roster_room_code", roster.room_code_input, "Or enter custom room code");
  ui::space(8);
  if (ui::small_glow_pill(context, "Create & Copy Link").clicked) create = true;
  ImGui::SameLine();
  if (text_button(context, "Cancel", 14, row_colour(context, PaletteRow::MutedText))) {
    // Cancel drops what was typed and closes the form, but the window stays open on the list.
    roster.name_input.clear();
    roster.note_input.clear();
    roster.room_code_input.clear();
    roster.room_search_input.clear();
    roster.form_open = false;
  }
  return create;
}

// Hands the picker a reduced entry for each owned room and draws a full row whenever the picker
// calls back with one.
void owned_room_picker(Context& context, const std::vector<HistoryItem>& own, std::string& search,
                       std::string& room_code_input) {
  std::vector<core::OwnedRoomEntry> rooms;
  rooms.reserve(own.size());
  // Creation time goes from milliseconds to seconds, the unit of now_seconds: 1700000000500
  // becomes 1700000000.
  for (const auto& room : own) rooms.push_back({room.id, room.name, room.tags, room.created_ms / 1000});
  rooms::roster_room_picker(
      context, search, rooms,
      [&](Context& c, const core::OwnedRoomEntry& entry, std::int64_t now_s) {
        // The entry lacks what the row shows, such as the last use, so the full item is looked up
        // by id. The return after the first hit keeps one entry to one row.
        for (const auto& room : own)
          if (room.id == entry.code) {
            owned_room_row(c, room, room_code_input, now_s);
            ui::space(4);
            return;
          }
      },
      now_seconds());
}

// One widget 30 tall takes the click for the whole row, and everything seen is painted over its
// rectangle by hand, so the painted parts have no ids or clicks of their own.
void owned_room_row(Context& context, const HistoryItem& room, std::string& room_code_input, std::int64_t now_s) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  const bool selected = room_code_input == room.id;
  // Keeps the widget's width positive when the layout has no space left.
  const float width = std::max(1.0f, ImGui::GetContentRegionAvail().x);
  ui::Response r = ui::add_widget("owned_room" + room.id, {width, 30}, ui::Sense::Click);
  // Runs from 0 to 1 as the pointer rests on the row and back as it leaves; the colours below are
  // mixed by it. It is stepped before the early return, so a row that is not painted still keeps
  // its animation going.
  const float t = ui::animate_bool(context, r.id, r.hovered, 0.12f);
  ui::hand_cursor_if(r.hovered);
  if (r.clicked) room_code_input = room.id;
  // Skips painting alone: the widget has already taken its place in the layout and its click has
  // been handled.
  if (!r.visible || !ui::painter_visible()) return;
  const toolkit::Rect box{r.rect.left - 1, r.rect.top - 1, r.rect.right + 1, r.rect.bottom + 1};
  const Color accent = row(PaletteRow::Accent);
  if (selected) context.paint({toolkit::RectShape{box, {14, 14, 14, 14}, row(PaletteRow::AccentTint), {1.5f, accent}}});
  else
    context.paint({toolkit::RectShape{box,
                                      {14, 14, 14, 14},
                                      ui::mix_opaque(row(PaletteRow::CardSurface), row(PaletteRow::Panel), t),
                                      {1, ui::mix_opaque(row(PaletteRow::Border), accent, t)}}});
  const float cy = (r.rect.top + r.rect.bottom) / 2;
  const Color ring = selected ? accent : ui::mix_opaque(row(PaletteRow::MutedText), accent, t);
  context.paint({toolkit::CircleShape{{r.rect.left + 17, cy}, 5, {}, {1.2f, ring}}});
  if (selected) context.paint({toolkit::CircleShape{{r.rect.left + 17, cy}, 2.6f, accent, {}}});
  const toolkit::Rect tile{r.rect.left + 19, cy - 11, r.rect.left + 41, cy + 11};
  context.paint({toolkit::RectShape{tile, {6, 6, 6, 6}, selected ? accent : row(PaletteRow::AccentTint), {}}});
  {
    // A small score: three staff lines and a note.
    const Color ink = selected ? row(PaletteRow::OnAccentText) : accent;
    const float l = tile.left + 3.5f, rr = tile.right - 3.5f;
    // The lines lie 7, 11 and 15 below the tile's top. The note's head sits on the lowest at 15
    // and its stem rises to 5, so these offsets have to change together.
    for (int i = 0; i < 3; ++i)
      context.paint({toolkit::LineShape{{l, tile.top + 7 + 4.0f * i}, {rr, tile.top + 7 + 4.0f * i}, {1, ink}}});
    context.paint({toolkit::CircleShape{{l + 9, tile.top + 15}, 2.2f, ink, {}}});
    context.paint({toolkit::LineShape{{l + 11, tile.top + 15}, {l + 11, tile.top + 5}, {1, ink}}});
  }
  const std::string date = core::relative_day_label(static_cast<std::int64_t>(room.last_accessed), now_s);
  const Point date_size = ui::text_extent(date, 10.5f);
  // The date is measured and placed first, from the right edge, because its left side limits the
  // rest: with the row ending at 500 and a date 40 wide, it starts at 448 and nothing else may
  // begin at 440 or beyond.
  const float date_left = r.rect.right - 12 - date_size.x;
  ui::paint_text(context, {date_left, cy - date_size.y / 2}, date, 10.5f, row(PaletteRow::MutedText));
  // The name, the code and the tags, left to right, clipped before the date.
  float x = tile.right + 8;
  const float end = date_left - 8;
  // Paints one piece at x and moves x past it. Plain text 50 wide moves it by 58, a chip by 70,
  // since a chip has 6 of padding on either side before the gap of 8.
  auto item = [&](const std::string& text, float size, Color color, bool chip) {
    if (x >= end) return;
    const Point extent = ui::text_extent(text, size);
    if (chip) {
      context.paint({toolkit::RectShape{{x, cy - extent.y / 2 - 1, x + extent.x + 12, cy + extent.y / 2 + 1},
                                        {8, 8, 8, 8},
                                        row(PaletteRow::Panel),
                                        {}}});
      ui::paint_text(context, {x + 6, cy - extent.y / 2}, text, size, color);
      x += extent.x + 12 + 8;
    } else {
      ui::paint_text(context, {x, cy - extent.y / 2}, text, size, color);
      x += extent.x + 8;
    }
  };
  // A name that is missing or blank gives way to the room's id, so the row has a title.
  item(shown(room.name && !base::is_blank(*room.name) ? *room.name : room.id), 12.5f, row(PaletteRow::StrongText),
       false);
  item(shown(room.id), 10.5f, accent, false);
  for (const auto& tag : room.tags) item(shown(tag), 10.5f, row(PaletteRow::MutedText), true);
}

// Draws the window centred on the screen while window_open is set and returns what was asked for
// in it; a closed window returns nothing and touches no widgets.
std::optional<RosterAction> roster_window(Context& context, RosterState& roster, const std::vector<HistoryItem>& own) {
  if (!roster.window_open) return std::nullopt;
  context.make_current();
  const base::Rect screen = context.input().screen;
  const float screen_w = screen.right - screen.left, screen_h = screen.bottom - screen.top;
  // Leaves 32 free on each side within limits: a screen 1000 wide gives 620, one 500 wide gives
  // 436, and one 360 wide gives the minimum of 320.
  const float width = std::clamp(screen_w - 64, 320.0f, 620.0f);
  const core::AppTheme theme = ui::effective_app_theme(context);
  const frame::ModalFrameStyle style = frame::modal_frame_style(theme);
  std::optional<RosterAction> out;
  bool close = false;
  // The dashboard draws it from inside its own layout: the window keeps the
  // usual spacing between its items.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 4));
  // The window fits its content: the header and the body's scroll area,
  // both as wide as the window allows.
  if (frame::begin_framed_window(kRosterWindowId, style,
                                 {(screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2}, {0.5f, 0.5f},
                                 false)) {
    const float inner = width - 2 * style.margin_x;
    const ImVec2 top = ImGui::GetCursorScreenPos();
    (void)ui::text_label(context, "Students & Roster", 17, ui::palette(PaletteRow::StrongText, theme));
    // Sets the button, 22 wide, flush with the right edge of the inner width and level with the
    // title.
    ImGui::SetCursorScreenPos(ImVec2(top.x + inner - 22, top.y));
    const ui::Response cross = ui::round_icon_button(context, "roster_close", ui::paint_cross_icon,
                                                     ui::palette(PaletteRow::MutedText, theme), 22);
    (void)ui::hover_text(context, cross, "Close");
    close = cross.clicked;
    ui::space(8);
    // The body scrolls once it is taller than the screen allows; its height
    // follows what it held the frame before.
    const float max_height = std::max(screen_h - 160, 240.0f);
    // Fetched before BeginChild and kept, since inside the child ImGui would give the child's own
    // storage and the height would be written where the next frame does not look.
    ImGuiStorage* memory = ImGui::GetStateStorage();
    const ImGuiID height_key = ImGui::GetID("roster_body_height");
    const float last = memory->GetFloat(height_key, max_height);
    // On a screen 900 tall the limit is 740: a body of 300 gets 300, one of 1200 gets 740 and
    // scrolls. The first frame has no measure yet and takes the limit.
    ImGui::BeginChild("roster_body", ImVec2(inner, std::clamp(last, 40.0f, max_height)));
    const float body_top = ImGui::GetCursorPosY();
    if (roster.selected_student) detail_view(context, *roster.selected_student, out);
    else list_view(context, roster, own, out);
    // The distance the cursor travelled, plus the padding at top and bottom. Both positions are
    // taken in the same frame, so scrolling does not alter the result.
    const float body_height = ImGui::GetCursorPosY() - body_top + ImGui::GetStyle().WindowPadding.y * 2;
    // ImGui wants EndChild after each BeginChild, whatever that returned.
    ImGui::EndChild();
    memory->SetFloat(height_key, body_height);
    // The body takes that height in the next frame, which comes at once
    // (not with the next press, which would find the window moved).
    if (std::abs(body_height - last) >= 1) context.request_repaint();
  }
  // Stands outside the condition together with the style pop, so both run even when the window did
  // not begin.
  frame::end_modal();
  ImGui::PopStyleVar();
  // Waits until the body is drawn, because closing resets selected_student while detail_view reads
  // the folder through a reference to it.
  if (close) close_roster_window(roster);
  return out;
}

// Picks a colour from 0 to 4 by mixing the name's bytes into a 32-bit number that wraps on
// overflow, so a name keeps its colour between runs and wherever the student stands in the list.
// An empty name gets 1. The remainder must match the five colours in student_avatar_strip.
std::size_t avatar_colour_index(std::string_view name) {
  if (name.empty()) return 1;
  std::uint32_t h = 2166136261u;
  // Read as unsigned, so bytes above 127 give the same result whether plain char is signed or not.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return h % 5;
}

// Keeps names of up to 11 characters and cuts longer ones to 10 and an ellipsis: "Anna Schmidt"
// has 12 and becomes "Anna Schmi…".
std::string avatar_caption(std::string_view name) {
  if (base::count_scalars(name) <= 11) return std::string(name);
  std::size_t at = 0;
  // Steps by whole characters and leaves the byte offset in at, so the cut cannot fall inside a
  // UTF-8 sequence.
  for (int i = 0; i < 10; ++i) (void)base::next_scalar(name, at);
  return std::string(name.substr(0, at)) + "\u2026";
}

// Lays the avatars out in wrapping rows and returns the id of the one clicked, if any.
std::optional<std::int64_t> student_avatar_strip(Context& context, const std::vector<RosterStudent>& students) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  const Color colours[5] = {row(PaletteRow::Accent), row(PaletteRow::Green), row(PaletteRow::Red),
                            row(PaletteRow::StrongText), row(PaletteRow::AccentHover)};
  std::optional<std::int64_t> clicked;
  // The right edge is fixed before the first cell, as the space available shrinks along a row.
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  // At most 11 avatars are drawn and a count stands for the others: 15 students give 11 avatars
  // and "+4".
  const std::size_t drawn = std::min<std::size_t>(students.size(), 11);
  for (std::size_t i = 0; i < drawn; ++i) {
    const RosterStudent& s = students[i];
    if (i > 0) {
      // Moves to the end of the row to see whether another cell fits, and starts a new row if not.
      // In a strip 340 wide five cells take 330, and the sixth would end at 396, so it wraps.
      ImGui::SameLine();
      if (ImGui::GetCursorScreenPos().x + 66 > right) ImGui::NewLine();
    }
    ui::Response cell = ui::add_widget("student_avatar" + std::to_string(s.id), {66, 68}, ui::Sense::Click);
    ui::hand_cursor_if(cell.hovered);
    (void)ui::hover_text(context, cell, shown(core::student_title(s)));
    if (cell.clicked) clicked = s.id;
    // The cell already holds its place and its click is recorded, so skipping the painting does
    // not shift the cells after it.
    if (!cell.visible || !ui::painter_visible()) continue;
    if (cell.hovered)
      context.paint({toolkit::RectShape{cell.rect, {12, 12, 12, 12}, ui::with_alpha(row(PaletteRow::Accent), 24), {}}});
    const Point centre{(cell.rect.left + cell.rect.right) / 2, cell.rect.top + 25};
    rooms::paint_avatar(context, centre, 19, account::name_initials(s.student_name),
                        colours[avatar_colour_index(s.student_name)], false);
    const std::string caption = shown(avatar_caption(s.student_name));
    const Point extent = ui::text_extent(caption, 11);
    ui::paint_text(context, {centre.x - extent.x / 2, cell.rect.bottom - 4 - extent.y}, caption, 11,
                   row(PaletteRow::BodyText));
  }
  if (students.size() >= 12) {
    ImGui::SameLine();
    if (ImGui::GetCursorScreenPos().x + 40 > right) ImGui::NewLine();
    (void)ui::text_label(context, "+" + std::to_string(students.size() - 11), 13, row(PaletteRow::MutedText));
  }
  ImGui::PopStyleVar();
  return clicked;
}

// Draws the dashboard card and returns an action just for a clicked avatar; the pills work by
// changing the roster alone. The bottom space lets the caller stretch the card.
std::optional<RosterAction> students_card(Context& context, RosterState& roster, float bottom_space) {
  std::optional<RosterAction> out;
  (void)ui::text_label(context, "Students & Roster", 17, row_colour(context, PaletteRow::StrongText));
  ui::space(4);
  (void)ui::muted_note(context, kExplanation);
  ui::space(8);
  if (!roster.students) {
    (void)ui::muted_note(context, kLoading);
  } else if (roster.students->empty()) {
    (void)ui::muted_note(context, kNoStudents);
  } else if (const auto id = student_avatar_strip(context, *roster.students)) {
    // The window opens at once, while fetching the student is left to the action.
    roster.window_open = true;
    out = action::OpenStudent{*id};
  }
  if (roster.status_message) {
    ui::space(4);
    (void)ui::muted_note(context, *roster.status_message);
  }
  ui::space(8);
  if (roster.students && !roster.students->empty()) {
    if (small_pill(context, "View roster")) {
      roster.window_open = true;
      roster.selected_student.reset();
    }
    ImGui::SameLine();
  }
  if (small_pill(context, "+ Add Student Profile")) {
    roster.window_open = true;
    // An open folder would be drawn in place of the list and hide the form, so it is dropped
    // before the form is opened.
    roster.selected_student.reset();
    roster.form_open = true;
  }
  ui::space(bottom_space);
  return out;
}

}  // namespace tolvarine::client::roster
