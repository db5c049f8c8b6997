/*
 * Picks, orders and draws the recent rooms on the dashboard, and carries out the actions their
 * cards raise. A click is stored as an app action, which perform_room_app_action later turns into
 * joining, archiving, asking about deletion or showing details. Archiving changes the saved
 * history first and then tells the account, and leaves a timed notice whose Undo raises the
 * reverse action. The create-room prompt is also run here: its open flag and chosen source sit in
 * the context's memory and are updated each frame by create_room_prompt_window.
 */
#include "tolvarine/client/rooms/dashboard_rooms.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/library/grid.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/create_room_panel.hpp"
#include "tolvarine/client/rooms/invitations.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/rooms/room_inspector.hpp"
#include "tolvarine/client/rooms/rooms_view.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Context;
using ui::PaletteRow;

namespace {

bool is_room_item(const core::HistoryItem& item) { return item.item_type == core::HistoryItemType::RemoteRoom; }

// Returns a pointer into config.items, or null when no room has that code. Adding or removing
// items can invalidate it, so use it at once and do not keep it. Archived rooms are found too,
// which restoring one depends on.
core::HistoryItem* find_room_item(core::HistoryConfig& config, std::string_view code) {
  for (auto& item : config.items)
    if (is_room_item(item) && item.id == code) return &item;
  return nullptr;
}

// Whether the prompt is open, kept with the window's widget memory.
bool& prompt_flag(Context& context) { return context.memory().data<bool>(ImHashStr(kCreateRoomPromptId)); }
CreateRoomSource& source_of(Context& context) {
  return context.memory().data<CreateRoomSource>(ImHashStr("create_room_source"));
}

}  // namespace

// The result borrows pointers from `config`, so it must not outlive that config or a change to its
// item list.
std::vector<const core::HistoryItem*> dashboard_rooms(const core::HistoryConfig& config, std::string_view live_code) {
  std::vector<const core::HistoryItem*> out;
  for (const auto& item : config.items)
    if (is_room_item(item) && !item.archived) out.push_back(&item);
  // The live room first, then the latest joined, then by code.
  std::stable_sort(out.begin(), out.end(), [&](const core::HistoryItem* a, const core::HistoryItem* b) {
    // Without the empty check, an item with an empty id would count as live whenever no room is
    // joined.
    const bool live_a = !live_code.empty() && a->id == live_code, live_b = !live_code.empty() && b->id == live_code;
    if (live_a != live_b) return live_a;
    // Larger access times come first: of rooms last opened at 300, 500 and 300, the one at 500
    // leads and the other two fall back to id order.
    if (a->last_accessed != b->last_accessed) return a->last_accessed > b->last_accessed;
    return a->id < b->id;
  });
  // Cut after sorting, so the live room keeps its place however long ago it was last opened.
  if (out.size() > kDashboardRoomsShown) out.resize(kDashboardRoomsShown);
  return out;
}

core::RoomCard room_card_of_item(const core::HistoryItem& item) {
  core::RoomCard card;
  card.room_code = item.id;
  card.room_name = item.name;
  card.hosted = item.hosted;
  card.archived = item.archived;
  card.owner_name = item.owner_name;
  card.created_ms = item.created_ms;
  // Seconds become milliseconds, so 1700000000 turns into 1700000000000. The value is capped
  // before multiplying, because a huge stored time would otherwise overflow the signed result.
  card.last_joined_ms = static_cast<std::int64_t>(std::min<std::uint64_t>(item.last_accessed, INT64_MAX / 1000)) * 1000;
  card.members = item.members;
  return card;
}

std::string dashboard_room_label(const core::HistoryItem& item, std::int64_t now_s) {
  std::string label = room_owner_line(room_card_of_item(item));
  // Zero stands for no recorded visit, so the label is the owner line alone, with no day after it.
  if (item.last_accessed == 0) return label;
  // Capped so that an oversized unsigned time cannot turn negative in the cast.
  const auto joined = static_cast<std::int64_t>(std::min<std::uint64_t>(item.last_accessed, INT64_MAX));
  return label + " \u00b7 " + core::relative_day_label(joined, now_s);
}

// Gives something to show for any code: the saved name when it has visible text, otherwise the
// code itself. This covers a room missing from the history as well as one whose name is blank.
std::string room_display_name(const core::HistoryConfig& config, std::string_view code) {
  for (const auto& item : config.items)
    if (is_room_item(item) && item.id == code) {
      if (item.name && !base::is_blank(*item.name)) return *item.name;
      break;
    }
  return std::string(code);
}

namespace {

// The archive (or its undo) on the account's other devices when signed in,
// the calls reaching the service in the order made.
void send_room_archived(AppState& state, const std::string& code, bool archived) {
  if (!account::signed_in(state)) return;
  (void)start_ordered_room_call(
      state, [code, archived](core::HttpTransport& transport, const std::string& base, const std::string& token) {
        // The code and flag are captured by value, so the call does not depend on the caller's
        // string still existing. An empty list reports success; a failure comes back as one
        // message to show.
        auto done = core::set_room_archived(transport, base, token, code, archived);
        if (done) return std::vector<std::string>{};
        return std::vector<std::string>{std::string(archived
                                                        ? "\u26a0\ufe0f Could not archive the room on your account: "
                                                        : "\u26a0\ufe0f Could not restore the room on your account: ") +
                                        done.error()};
      });
}

}  // namespace

// Updates the local history and then the account. Returns false when the room is not in the
// history or the save fails, and in both cases the account is not contacted.
bool set_recent_room_archived(AppState& state, const std::string& code, bool archived) {
  core::HistoryItem* item = find_room_item(state.history.config, code);
  if (!item) return false;
  const bool was = item->archived;
  item->archived = archived;
  if (auto saved = core::save_history_config(state.history); !saved) {
    // Puts the old flag back so that memory matches what is on disk after a failed save.
    item->archived = was;
    app::set_status_text(state, "The recent rooms could not be saved: " + saved.error());
    return false;
  }
  send_room_archived(state, code, archived);
  return true;
}

// The return value says whether the action was one of the room actions, not whether it succeeded.
// A failed archive still returns true, since no other handler should try it.
bool perform_room_app_action(AppState& state, Context& context, core::library::AppAction& action) {
  namespace aa = core::library::app_action;
  auto& config = state.history.config;
  if (const auto* join = std::get_if<aa::JoinRecentRoom>(&action)) {
    // The room opens at the zoom it was left at.
    if (const core::HistoryItem* item = find_room_item(config, join->room_code); item && item->zoom_factor)
      state.document.zoom = *item->zoom_factor;
    // The saved zoom is applied before entering, and a room without one leaves the current zoom
    // alone.
    enter_room(state, context, room_link::JoinRoomRequest{join->room_code});
  } else if (const auto* archive = std::get_if<aa::ArchiveRecentRoom>(&action)) {
    // A room this computer does not list is still archived on the account.
    const std::string name = room_display_name(config, archive->room_code);
    // set_recent_room_archived contacts the account itself, so the direct call belongs only to the
    // branch for unlisted rooms. A failed save returns early, so no Undo notice appears for an
    // archive that did not happen.
    if (find_room_item(config, archive->room_code)) {
      if (!set_recent_room_archived(state, archive->room_code, true)) return true;
    } else {
      send_room_archived(state, archive->room_code, true);
    }
    note_archived_room(context, {archive->room_code, name, context.input().time});
  } else if (const auto* ask = std::get_if<aa::AskDeleteRoom>(&action)) {
    // Nothing is deleted here. The code and display name are parked until the user confirms.
    app::record_of<room_link::RoomsState>(state).screens.deletion = room_link::PendingRoomDeletion{
        ask->room_code, room_display_name(config, ask->room_code)};
  } else if (const auto* back = std::get_if<aa::UnarchiveRecentRoom>(&action)) {
    if (find_room_item(config, back->room_code)) (void)set_recent_room_archived(state, back->room_code, false);
    else send_room_archived(state, back->room_code, false);
    context.memory().forget(ImHashStr(kArchivedNoticeId));
  } else if (const auto* info = std::get_if<aa::ShowRoomInfo>(&action)) {
    // The room as the last search listed it, else as this computer knows it.
    core::RoomCard card;
    // Details are filled from the weakest source to the strongest: the bare code, then the history
    // entry, then a matching search result. A room known to neither still opens the inspector with
    // its code.
    card.room_code = info->room_code;
    if (const core::HistoryItem* item = find_room_item(config, info->room_code)) card = room_card_of_item(*item);
    if (const auto& search = app::record_of<room_link::RoomsState>(state).screens.search)
      for (const core::RoomCard& listed : search->rooms)
        if (listed.room_code == info->room_code) card = listed;
    app::record_of<room_link::RoomsState>(state).screens.inspector = inspect_room(card);
  } else if (const auto* invitation = std::get_if<aa::SetInvitationsView>(&action)) {
    // The first field is 1 for accept and 0 for decline, as invitations_card packs it; the second
    // is the invitation's id.
    answer_invitation_later(state, invitation->first != 0, invitation->second);
  } else if (std::holds_alternative<aa::ResetRoomsView>(action)) {
    reset_view(state, context);
  } else {
    return false;
  }
  return true;
}

// Clears what belongs to the current account so that the next one does not see it. The saved
// history and the live room link are left alone.
void reset_view(AppState& state, Context& context) {
  auto& rooms = app::record_of<room_link::RoomsState>(state);
  // What the screens showed of the account: the rooms its search found, the
  // room shown in "Room Info", a deletion waiting for its yes, the room
  // archived last, the invitation on the banner.
  rooms.screens.search.reset();
  rooms.screens.search_text.clear();
  rooms.screens.inspector.reset();
  rooms.screens.deletion.reset();
  context.memory().forget(ImHashStr(kArchivedNoticeId));
  rooms.invitation_banner.reset();
  // An answer still waiting to be sent goes too, so it is not sent on behalf of the next account.
  rooms.pending_invitation_action.reset();
  // Asked again for whoever is signed in next: the invitations at once,
  // the rooms' search when the rooms view shows.
  rooms.invitations_asked_at.reset();
}

void note_archived_room(Context& context, ArchivedRoomNotice notice) {
  // There is one slot, so archiving a second room replaces the first notice and its Undo.
  context.memory().data<std::optional<ArchivedRoomNotice>>(ImHashStr(kArchivedNoticeId)) = std::move(notice);
}

// Returns the notice while it is still fresh, or null. An expired one is cleared during the
// lookup, so no separate timer is needed. The pointer leads into the context's memory and becomes
// invalid when the notice is replaced or forgotten.
const ArchivedRoomNotice* archived_room_notice(Context& context) {
  auto* notice = context.memory().find<std::optional<ArchivedRoomNotice>>(ImHashStr(kArchivedNoticeId));
  if (!notice || !*notice) return nullptr;
  const double age = context.input().time - (*notice)->shown_at;
  if (age >= kArchivedNoticeSeconds) {
    notice->reset();
    return nullptr;
  }
  return &**notice;
}

void archived_room_notice_area(AppState& state, Context& context) {
  const ArchivedRoomNotice* notice = archived_room_notice(context);
  if (!notice) return;
  const double left = kArchivedNoticeSeconds - (context.input().time - notice->shown_at);
  // Asks for a frame at the moment the notice expires, since an idle window might not redraw by
  // itself. Rounding up keeps the wait from ending early: 0.0004 seconds left becomes 1 ms, not 0.
  context.request_repaint_after(std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(left * 1000))));
  const core::AppTheme theme = ui::effective_app_theme(context);
  const base::Rect screen = context.input().screen;
  // The pivot (0.5, 1) makes the given point the window's bottom centre, so the card stays centred
  // and grows upwards from 24 above the screen's lower edge.
  ImGui::SetNextWindowPos(ImVec2((screen.left + screen.right) / 2, screen.bottom - 24), ImGuiCond_Always,
                          ImVec2(0.5f, 1));
  bool undo = false;
  const ui::ModalFrameScope frame(ui::notice_frame_style(theme));
  if (ImGui::Begin(kArchivedNoticeId, nullptr, chrome::kFloatingCardFlags)) {
    ImGui::BringWindowToDisplayFront(ImGui::GetCurrentWindow());
    const std::string text = "Archived " + std::string(ui::bidi_display_text(notice->name).view());
    const ui::ButtonStyle link{{0, 0, 0, 0}, ui::palette(PaletteRow::Accent, theme), {0, 0, 0, 0}, 14, false};
    const ui::TextButton button{"Undo", link, 8, {0, 0}};
    // The text on the button's middle line.
    const float button_height = ui::text_extent("Undo", 14).y + 2 * ImGui::GetStyle().FramePadding.y;
    const float text_height = ui::text_extent(text, 13).y;
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // For a button 26 high and text 16 high, the text moves down by 5. The clamp stops taller text
    // from being pushed above the row.
    ImGui::SetCursorScreenPos(ImVec2(at.x, at.y + std::max(0.0f, (button_height - text_height) / 2)));
    (void)ui::text_label(context, text, 13, ui::notice_text_color(theme));
    ImGui::SameLine(0, 16);
    // Keeps the x that SameLine found but returns to the row's original top, because the label was
    // shifted down.
    ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, at.y));
    const ui::Response r = button.show(context);
    context.memory().data<toolkit::Rect>(ImHashStr(kArchivedUndoRectId)) = r.rect;
    undo = r.clicked;
  }
  // Dear ImGui needs End after every Begin, even one that returned false, so this stays outside
  // the block.
  ImGui::End();
  if (undo) library::store_app_action(state, core::library::app_action::UnarchiveRecentRoom{notice->code});
}

namespace {

// The card: its title, "Create a room" and the rooms as cards, each
// click noted for after the frame.
void recent_rooms_body(Context& context, const core::RoomLink& link, const std::vector<const core::HistoryItem*>& rooms,
                       std::int64_t now, std::optional<std::string>& open, std::optional<std::string>& archive,
                       std::optional<std::string>& remove) {
  (void)ui::raised_card(context, "recent_rooms", [&] {
    const float width = ImGui::GetContentRegionAvail().x;
    ImGui::Dummy(ImVec2(width, 0));
    (void)ui::text_label(context, "Recent rooms", 17, ui::palette(context, PaletteRow::StrongText));
    ImGui::SameLine(0, 16);
    const core::AppTheme theme = ui::effective_app_theme(context);
    if (ui::themed_text_button("Create a room", about::secondary_button_style(theme)).show(context).clicked)
      open_create_room_prompt(context);
    ui::space(12);
    if (rooms.empty()) {
      library::empty_state_card(context, kNoRecentRoomsText);
      // Leaves only the card's lambda; the card itself is still closed properly.
      return;
    }
    const int columns = room_grid_columns(width);
    // The gaps are taken off before dividing: a width of 624 in 3 columns gives (624 - 24) / 3 =
    // 200 for each card. The 12 has to match the SameLine gap below, or the last column would miss
    // the edge.
    const float card_width = (width - 12.0f * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
      const core::HistoryItem& item = *rooms[i];
      const std::size_t column = i % static_cast<std::size_t>(columns);
      if (column > 0) ImGui::SameLine(0, 12);
      // Grouping makes the whole card one item for layout, so the next SameLine lines up beside it
      // and not beside its last inner widget.
      ImGui::BeginGroup();
      // The link's code is compared only while joined, so a code left there after leaving a room
      // would not mark a card as live.
      const bool live = link.joined() && link.room_code == item.id;
      const ManageFooter footer{dashboard_room_label(item, now), live};
      const RoomCardClicks clicks = room_card(context, room_card_of_item(item), card_width, live, nullptr, &footer);
      // A room joined in the last day can be resumed; the badge sits on the
      // art the card reported drawing.
      if (item.last_accessed != 0 && now - static_cast<std::int64_t>(item.last_accessed) < 86400)
        if (const auto art = read_room_art_layout(context, item.id)) ui::paint_resume_badge(context, art->art_rect);
      // The buttons are tested before the card itself, so a click reported for both counts as the
      // button's. Delete comes before archive for the same reason.
      if (clicks.delete_clicked) remove = item.id;
      else if (clicks.archive_clicked) archive = item.id;
      else if (clicks.clicked) open = item.id;
      ImGui::EndGroup();
      // Ends a row when its last column is filled or the rooms run out. With 5 rooms in 3 columns
      // that is after the third and the fifth.
      if (column + 1 == static_cast<std::size_t>(columns) || i + 1 == rooms.size()) ui::space(12);
    }
  });
}

}  // namespace

void recent_card(AppState& state, Context& context) {
  const auto& link = app::record_of<room_link::RoomsState>(state).live.link;
  const std::vector<const core::HistoryItem*> rooms = dashboard_rooms(
      state.history.config, link.joined() ? std::string_view(link.room_code) : std::string_view());
  const auto now = static_cast<std::int64_t>(core::unix_seconds_now());
  // The ids are copied out and handled after drawing, because `rooms` points into the history,
  // which carrying out an action may change.
  std::optional<std::string> open, archive, remove;
  library::animated_section(context, 5, [&] { recent_rooms_body(context, link, rooms, now, open, archive, remove); });
  namespace aa = core::library::app_action;
  if (remove) library::store_app_action(state, aa::AskDeleteRoom{*remove});
  else if (archive) library::store_app_action(state, aa::ArchiveRecentRoom{*archive});
  else if (open) library::store_app_action(state, aa::JoinRecentRoom{*open});
  // Drawn even when the list is empty, so archiving the last room still offers Undo.
  archived_room_notice_area(state, context);
}

void open_create_room_prompt(Context& context) { prompt_flag(context) = true; }

CreateRoomSource create_room_source(Context& context) { return source_of(context); }

bool create_room_prompt_open(Context& context) { return prompt_flag(context); }

// Call this every frame, even with the prompt closed: the check at the top is what ends the
// FromLibrary state once picking is over.
void create_room_prompt_window(AppState& state, Context& context) {
  CreateRoomSource& source = source_of(context);
  // The library's picking ended (a score opened, or the screen closed).
  if (source == CreateRoomSource::FromLibrary && !library::picking_room_score(context)) source = CreateRoomSource::None;
  bool& open = prompt_flag(context);
  if (!open) return;
  // The samples and the missing files are in the library but start no room.
  RoomScores scores = RoomScores::EmptyLibrary;
  // Finds the best case in the library: a score that can start a room beats missing files, which
  // beat samples alone. A sample followed by a score with missing files gives OnlySamples and then
  // FilesMissing, and a later usable score raises it to Some. Once reached, Some is not lowered.
  // With no controller the library counts as empty.
  if (app::record_of<library::LibraryState>(state).controller)
    for (const auto& score : app::record_of<library::LibraryState>(state).controller->manifest.scores) {
      if (library::can_start_room(score)) scores = RoomScores::Some;
      else if (!score.is_sample && scores != RoomScores::Some) scores = RoomScores::FilesMissing;
      else if (scores == RoomScores::EmptyLibrary) scores = RoomScores::OnlySamples;
    }
  frame::show_shield(context, "create_room_shield");
  // 255 means nothing has been chosen yet. The panel overwrites it with a choice, and while it
  // remains the prompt stays open.
  std::uint8_t outcome = 255;
  if (frame::begin_modal(context, kCreateRoomPromptId, ui::effective_app_theme(context), 460))
    create_room_panel(context, ui::palette(context, PaletteRow::MutedText), scores, outcome);
  frame::end_modal();
  // Escape counts as "not now", but does not override a button pressed in the same frame.
  if (outcome == 255 && toolkit::key_pressed(context, toolkit::Key::Escape)) outcome = kNotNow;
  if (outcome == 255) return;
  // Closed before the choice is acted on, so the prompt is already gone when the picker or file
  // dialog takes over.
  open = false;
  source = CreateRoomSource::None;
  if (outcome == kPickFromLibrary) {
    // Marks the source as the picking starts; the check at the top of this function resets it on a
    // later frame.
    source = CreateRoomSource::FromLibrary;
    library::pick_score_for_new_room(state, context);
  } else if (outcome == kOpenPdfFile) {
    source = CreateRoomSource::FromFile;
    // An empty result, as when the dialog is cancelled, puts the source back to None. Otherwise
    // the score is opened first, and the same path is then handed on for the room.
    if (auto path = chrome::open_score_file_dialog(state)) {
      app::open_document(state, context, *path);
      library::room_from_opened_score(context, *path);
    } else {
      source = CreateRoomSource::None;
    }
  }
}

}  // namespace tolvarine::client::rooms
