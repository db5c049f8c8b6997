/*
 * Shows the window with a room's info, editable for its owner and read-only for others.
 * inspect_room makes the state with two copies of the info: room.info as saved and draft as
 * edited. show_room_info_window must be called each frame with the same slot; it takes the state
 * out, runs the body on it and puts it back only if the window stays open. What the user asks for,
 * a save or the activity shared with a participant, comes back as a request for the caller to
 * carry out.
 */
#include "tolvarine/client/rooms/room_inspector.hpp"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/library/chips.hpp"
#include "tolvarine/client/library/filters.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/toolkit/editor_text.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/account/account_state.hpp"
#include "tolvarine/core/room/room_search.hpp"

namespace tolvarine::client::rooms {
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;
using ui::space;

namespace {

// One line in the italic face (the proportional one when the fonts have no
// italic), allocated at the cursor.
void italic_note(Context& context, std::string_view text, float size, toolkit::Color color) {
  ImFont* italic = context.family(std::string(ui::kItalic));
  const toolkit::Point extent = ui::text_extent(text, size, italic);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The space is taken even when painting is off, so the layout below does not depend on
  // visibility.
  ImGui::Dummy(ImVec2(extent.x, extent.y));
  if (ui::painter_visible())
    context.paint({toolkit::TextShape{
        {at.x, at.y}, std::string(text), size, ui::faded(color), italic ? std::string(ui::kItalic) : std::string()}});
}

// Palette rows for avatars. Their order matters, as avatar_colour_index returns positions in this
// list.
constexpr std::array<std::uint8_t, 5> kAvatarRows = {4, 14, 15, 8, 5};

// A name of nothing but blanks counts as no name, so callers need only one test.
std::optional<std::string> trimmed_name(const std::optional<std::string>& name) {
  if (!name) return std::nullopt;
  const std::string_view t = base::trim(*name);
  if (t.empty()) return std::nullopt;
  return std::string(t);
}

std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& item : list) out += (out.empty() ? "" : ", ") + item;
  return out;
}

// A label in the serif family (the proportional one when it is missing).
void serif_label(Context& context, std::string_view text, float size, Color color) {
  const ui::FontSelection serif = ui::serif_font(context, size);
  // Converted before measuring, so that the width belongs to the string that is painted.
  const std::string shown(ui::bidi_display_text(text).view());
  const toolkit::Point extent = ui::text_extent(shown, size, serif.font);
  const ui::Response r = ui::add_widget(shown, extent, ui::Sense::Hover);
  if (r.visible && ui::painter_visible())
    context.paint({toolkit::TextShape{
        {r.rect.left, r.rect.top}, shown, size, color, serif.serif ? std::string(ui::kSerif) : std::string()}});
}

void caption(Context& context, std::string_view text) {
  space(12);
  (void)ui::small_accent_label(context, text);
  space(8);
}

// A value the viewer may not change; an em dash when it is blank.
void read_only_value(Context& context, std::string_view text) {
  if (base::is_blank(text)) {
    (void)ui::text_label(context, "\u2014", 13, ui::palette(context, PaletteRow::FaintText));
    return;
  }
  serif_label(context, text, 13, ui::palette(context, PaletteRow::BodyText));
}

// The hint of an empty field, over the field just added.
void field_hint(Context& context, const ui::Response& field, const std::string& text, std::string_view hint) {
  library::field_hint(context, field, text, hint, ui::palette(context, PaletteRow::FaintText));
}

void difficulty_row(Context& context, room_link::RoomInspectorState& in) {
  (void)ui::text_label(context, "Difficulty", 12, ui::palette(context, PaletteRow::MutedText));
  // Bound to the draft, which for a viewer still equals the saved info because only an owner's
  // controls write to it.
  std::uint8_t& difficulty = in.draft.difficulty;
  if (!in.room.hosted) {
    ImGui::SameLine(0, 8);
    read_only_value(context, difficulty == 0 ? std::string() : std::to_string(difficulty) + " of 5");
    return;
  }
  for (std::uint8_t i = 1; i <= 5; ++i) {
    ImGui::SameLine(0, 6);
    ImGui::PushID(i);
    // Clicking the chosen number again clears it: with 3 set, a click on 3 gives 0, which means no
    // difficulty.
    if (ui::choice_chip(context, std::to_string(i), difficulty == i).clicked) difficulty = difficulty == i ? 0 : i;
    ImGui::PopID();
  }
}

void key_row(Context& context, room_link::RoomInspectorState& in) {
  auto& key = in.draft.key_signature;
  // The owner's dropdown writes straight into the draft through `key`; an empty optional is the
  // "No key" choice.
  if (in.room.hosted) {
    const auto options = library::key_signature_options_keeping("No key", key);
    (void)ui::themed_dropdown_bound(context, "room_inspector_key", std::string("Key"), key, options, 150);
    return;
  }
  (void)ui::text_label(context, "Key", 12, ui::palette(context, PaletteRow::MutedText));
  ImGui::SameLine(0, 8);
  read_only_value(context, key.value_or(""));
}

// One person: the avatar and the name under it; a click asks for the
// activity shared with them, except on the owner's own chip.
void participant_chip(Context& context, const room_link::RoomInspectorState& in, const std::string& name,
                      std::optional<std::string>& chosen) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::Response r = ui::add_widget("participant", {56, 30}, ui::Sense::Click);
  // The owner's name is trimmed here because room_participants lists it trimmed; compared raw, a
  // name with a stray blank would not match its own chip.
  const bool own = in.room.hosted && trimmed_name(in.room.owner_name) == name;
  const toolkit::Point centre = ui::center(r.rect);
  if (!own) {
    if (r.hovered) {
      if (ui::painter_visible())
        context.paint({toolkit::CircleShape{centre, 15, {}, {1.5f, ui::palette(PaletteRow::Accent, theme)}}});
      ui::hand_cursor_if(true);
    }
    (void)ui::hover_text(context, r, "See your activity with " + name);
    if (r.clicked) chosen = name;
  }
  paint_avatar(context, centre, 13, account::name_initials(name), account::avatar_colour(name, theme), false);
  const std::string shown(ui::bidi_display_text(name).view());
  const float width = ui::text_extent(shown, 10).x;
  // Centres the name under the 56 wide avatar cell: a name 30 wide moves in by 13. A name wider
  // than the cell starts at its left edge instead of moving out to the left.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + std::max(0.0f, (56 - width) / 2));
  (void)ui::text_label(context, shown, 10, ui::palette(PaletteRow::MutedText, theme));
}

void participants_section(Context& context, const room_link::RoomInspectorState& in,
                          std::optional<std::string>& chosen) {
  const std::vector<std::string> people = room_participants(in.room);
  if (people.empty()) {
    (void)ui::text_label(context, "Nobody else yet.", 12, ui::palette(context, PaletteRow::MutedText));
    return;
  }
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(12, 8));
  // Taken before the first chip, while the cursor is still at the line's start, so it marks the
  // right edge for each row.
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  for (std::size_t i = 0; i < people.size(); ++i) {
    if (i > 0) {
      ImGui::SameLine();
      // SameLine has already moved the cursor to where the next chip would start. With the edge at
      // 300, a start at 250 would end at 306, so the chip goes to a new line.
      if (ImGui::GetCursorScreenPos().x + 56 > right) ImGui::NewLine();
    }
    // Each chip adds a widget under the same name, "participant"; the index keeps their clicks
    // apart, even for equal names.
    ImGui::PushID(static_cast<int>(i));
    ImGui::BeginGroup();
    participant_chip(context, in, people[i], chosen);
    ImGui::EndGroup();
    ImGui::PopID();
  }
  ImGui::PopStyleVar();
  // Counts the members alone, so a room with just an owner shows a chip but no summary.
  if (!in.room.members.empty())
    (void)ui::text_label(context, "with " + room_members_summary(in.room.members), 11,
                         ui::palette(context, PaletteRow::Accent));
}

// Lays out the fields from top to bottom. Owner controls change in.draft only, while the read-only
// values come mostly from room.info, so nothing counts as saved until the window's Save button
// copies the draft over. A clicked participant is handed back through `chosen`.
void room_inspector_body(Context& context, room_link::RoomInspectorState& in, std::optional<std::string>& chosen) {
  const core::RoomCard& room = in.room;
  const bool owner = room.hosted;
  serif_label(context, core::room_card_title(room), 17, ui::palette(context, PaletteRow::StrongText));
  (void)ui::text_label(context, ui::bidi_display_text(room_info_owner_line(room)).view(), 12,
                       ui::palette(context, PaletteRow::BodyText));
  const std::optional<std::string> created = format_created_date(room.created_ms);
  (void)ui::text_label(context, created ? "Created " + *created : std::string("Created: unknown"), 12,
                       ui::palette(context, PaletteRow::MutedText));
  if (owner) {
    caption(context, "Room code");
    (void)ui::text_label(context, room.room_code, 18, ui::palette(context, PaletteRow::StrongText));
  } else {
    space(8);
    italic_note(context, "Only the owner can change this room's info.", 12,
                ui::palette(context, PaletteRow::MutedText));
  }
  caption(context, "Title");
  if (owner) {
    const ui::Response field = ui::serif_text_field(context, "room_info_title",
                                                    std::max(1.0f, ImGui::GetContentRegionAvail().x), in.draft.title);
    field_hint(context, field, in.draft.title, "A title for this room");
  } else {
    read_only_value(context, room.info.title);
  }
  caption(context, "Difficulty & key");
  difficulty_row(context, in);
  key_row(context, in);
  // Ties a caption to the draft list, the half-typed input and the saved list. These are
  // references, so copying a ListEditor in the loop below still edits the inspector's own lists.
  struct ListEditor {
    const char* caption;
    const char* noun;
    std::vector<std::string>& list;
    std::string& input;
    const std::vector<std::string>& saved;
  };
  for (ListEditor e : {ListEditor{"Composers", "composer", in.draft.composers, in.composer_input, room.info.composers},
                       ListEditor{"Arrangers", "arranger", in.draft.arrangers, in.arranger_input, room.info.arrangers},
                       ListEditor{"Genres", "genre", in.draft.genres, in.genre_input, room.info.genres},
                       ListEditor{"Tags", "tag", in.draft.tags, in.tag_input, room.info.tags}}) {
    caption(context, e.caption);
    // Keeps the controls of the four editors apart, since they are built by the same code.
    ImGui::PushID(e.noun);
    if (owner) library::metadata_chip_editor(context, e.noun, e.list, e.input, {}, std::string_view(e.noun) == "tag");
    else read_only_value(context, joined(e.saved));
    ImGui::PopID();
  }
  caption(context, "Participants");
  participants_section(context, in, chosen);
  caption(context, "Notes");
  if (owner) {
    // The text field needs a plain string, so missing notes are edited as an empty copy and go
    // back to the draft only when the edit call reports a change.
    std::string notes = in.draft.notes.value_or("");
    ImGui::PushID("child");
    // Remembered before the field moves the cursor; the hint below needs its top left corner.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 size(ImGui::GetContentRegionAvail().x, ImGui::GetTextLineHeight() * 3 + 8);
    if (toolkit::edit_in_editor_form(
            notes, [&](std::string& t) { return ImGui::InputTextMultiline("##room_info_notes", &t, size); },
            {.multiline = true}))
      in.draft.notes = notes.empty() && !room.info.notes ? std::nullopt : std::optional(notes);
    // The field comes from ImGui and has no Response, so one is put together for the hint. Its
    // rectangle covers just the first line, which keeps the hint at the top of the tall field.
    ui::Response field;
    field.rect = {at.x, at.y, at.x + size.x, at.y + ImGui::GetTextLineHeight() + 8};
    // Asks about the last item added, so no other widget may come between the field and this line.
    field.focused = ImGui::IsItemActive();
    field_hint(context, field, notes, "What this room is for, what to practise before next time\u2026");
    ImGui::PopID();
  } else {
    read_only_value(context, room.info.notes.value_or(""));
  }
}

}  // namespace

// Starts the draft as a copy of the saved info, so Save is off until something is edited.
room_link::RoomInspectorState inspect_room(const core::RoomCard& room) {
  room_link::RoomInspectorState in;
  in.room = room;
  in.draft = room.info;
  return in;
}

// A blank owner name is treated as missing: a hosted room then reads "Owned by you", another
// "Owner unknown".
std::string room_info_owner_line(const core::RoomCard& room) {
  if (const auto owner = trimmed_name(room.owner_name))
    return room.hosted ? "Owned by you (" + *owner + ")" : "Owned by " + *owner;
  return room.hosted ? "Owned by you" : "Owner unknown";
}

// Formats the day in UTC, whatever the local time zone: 86400000 gives "2 Jan 1970". Zero and
// negative times count as unknown.
std::optional<std::string> format_created_date(std::int64_t created_ms) {
  if (created_ms <= 0) return std::nullopt;
  static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t seconds = static_cast<std::time_t>(created_ms / 1000);
  std::tm day{};
  // gmtime_r returns null when the year cannot be represented; years past 9999 are refused as
  // well. tm_year counts from 1900 and tm_mon from 0, which suits the month table.
  if (!::gmtime_r(&seconds, &day) || day.tm_year + 1900 > 9999) return std::nullopt;
  return std::to_string(day.tm_mday) + " " + kMonths[static_cast<std::size_t>(day.tm_mon)] + " " +
         std::to_string(day.tm_year + 1900);
}

// Puts the owner first, then the members in their order, each name once. An owner " A " with
// members A, B, B gives A, B. Members are compared and kept as they are, without trimming.
std::vector<std::string> room_participants(const core::RoomCard& room) {
  std::vector<std::string> out;
  if (auto owner = trimmed_name(room.owner_name)) out.push_back(std::move(*owner));
  for (const auto& member : room.members)
    if (std::find(out.begin(), out.end(), member) == out.end()) out.push_back(member);
  return out;
}

// Names the first member and counts the rest: A, B and C give "A +2 others". An empty list gives
// an empty string.
std::string room_members_summary(const std::vector<std::string>& members) {
  if (members.empty()) return {};
  if (members.size() == 1) return members[0];
  if (members.size() == 2) return members[0] + " +1 other";
  return members[0] + " +" + std::to_string(members.size() - 1) + " others";
}

// Leaves 80 of the screen's height free within fixed limits: 600 gives 520, 1200 gives 860, and
// 300 gives 320, which is taller than the screen.
float room_info_window_height(float screen_height) { return std::clamp(screen_height - 80, 320.0f, 860.0f); }

int avatar_colour_index(std::string_view name) {
  // kAvatarRows has to list each row this can return. Row 15 gives index 2; a row not in the list
  // would give 5, one past the last valid index.
  const std::uint8_t row = core::avatar_palette_row(name);
  return static_cast<int>(std::find(kAvatarRows.begin(), kAvatarRows.end(), row) - kAvatarRows.begin());
}

// Paints from back to front: the presence ring, the disc, the initials, then the presence dot. The
// order matters because the filled shapes cover what lies beneath them. It adds no widget and
// takes no layout space; the caller reserves that.
void paint_avatar(Context& context, toolkit::Point centre, float r, std::string_view initials, Color colour,
                  bool present) {
  if (!ui::painter_visible()) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color green = ui::palette(PaletteRow::Green, theme);
  if (present) context.paint({toolkit::CircleShape{centre, r + 2.5f, {}, {1.5f, green}}});
  context.paint({toolkit::CircleShape{centre, r, ui::palette(PaletteRow::Panel, theme), {1.25f, colour}}});
  // A single initial has more room and is set larger. For a radius of 13 that is 12, against 10
  // for two; scalars are counted, not bytes, so an accented letter is not taken for two.
  const float size = std::round((base::count_scalars(initials) == 1 ? 0.95f : 0.80f) * r);
  const toolkit::Point extent = ui::text_extent(initials, size);
  context.paint(
      {toolkit::TextShape{{centre.x - extent.x / 2, centre.y - extent.y / 2}, std::string(initials), size, colour}});
  if (!present) return;
  // Moving 0.72 r along both axes is about 1.02 r from the centre, which puts the dot on the lower
  // right rim.
  const toolkit::Point dot{centre.x + 0.72f * r, centre.y + 0.72f * r};
  // Small avatars keep a visible dot: a radius of 10 would give 2.6 and gets 3.
  const float d = std::max(0.26f * r, 3.0f);
  // A slightly larger disc in the card's colour goes first and leaves a gap between the dot and
  // the avatar's rim.
  context.paint({toolkit::CircleShape{dot, d + 1.5f, ui::palette(PaletteRow::CardSurface, theme), {}}});
  context.paint({toolkit::CircleShape{dot, d, green, {}}});
}

std::optional<RoomInfoRequest> show_room_info_window(Context& context,
                                                     std::optional<room_link::RoomInspectorState>& slot) {
  if (!slot) return std::nullopt;
  // The slot is emptied up front, so each way out that does not refill it closes the window.
  room_link::RoomInspectorState in = std::move(*slot);
  slot.reset();
  const toolkit::Rect& screen = context.input().screen;
  const float height = room_info_window_height(screen.bottom - screen.top);
  const frame::ModalFrameStyle look = frame::modal_frame_style(ui::effective_app_theme(context));
  ImGui::SetNextWindowSize(ImVec2(560, height));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(look.margin_x, look.margin_y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, look.rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, look.stroke_width);
  // Opaque, as every framed window: nothing behind shows through.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::style_color({look.fill.r, look.fill.g, look.fill.b, 255}));
  ImGui::PushStyleColor(ImGuiCol_Border, ui::style_color(look.stroke));
  bool open = true, done = false, saved = false;
  std::optional<std::string> chosen;
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                                     ImGuiWindowFlags_NoSavedSettings;
  // ImGui takes the identity from the part after ###, so the visible title can change without
  // making a new window. Begin and End must pair up even when Begin returns false.
  if (ImGui::Begin((std::string("Room Info###") + kRoomInfoWindowId).c_str(), &open, flags)) {
    ui::paint_window_shadow(context, {look.shadow_offset, look.shadow_blur, 0, look.shadow}, look.rounding);
    // Space for the separator, the gaps around it and the buttons is held back, so that a long
    // body scrolls inside its child and the buttons stay in view.
    const float footer = 27 + 6 * 2 + ImGui::GetStyle().ItemSpacing.y * 2;
    const float body = std::min(height - 70, std::max(1.0f, ImGui::GetContentRegionAvail().y - footer));
    ImGui::BeginChild("room_info_body", ImVec2(0, body));
    room_inspector_body(context, in, chosen);
    ImGui::EndChild();
    space(6);
    ImGui::Separator();
    space(6);
    if (in.room.hosted) {
      // Save works only while the draft differs from the saved copy. Copying the draft over makes
      // the two equal, so the button goes off again on the next frame while the window stays open.
      if (ui::enabled_pill_button(context, in.draft != in.room.info, "Save").clicked) {
        in.room.info = in.draft;
        saved = true;
      }
      ImGui::SameLine(0, 8);
    }
    done = library::secondary_pill(context, "Done");
  }
  ImGui::End();
  // The counts must match the two colours and three style variables pushed above, or the styling
  // would leak into later windows.
  ImGui::PopStyleColor(2);
  ImGui::PopStyleVar(3);
  // A chosen participant comes before anything else: the slot stays empty, so the window closes
  // and the draft goes with it.
  if (chosen) return room_info::ShowActivityWith{*chosen};
  std::optional<RoomInfoRequest> request;
  // Copies the draft while `in` still holds it; the next line moves `in` back into the slot.
  if (saved) request = room_info::UpdateRoomInfo{in.room.room_code, in.draft};
  // The window's close button and Done both leave the slot empty, which drops edits that were not
  // saved.
  if (open && !done) slot = std::move(in);
  return request;
}

}  // namespace tolvarine::client::rooms
