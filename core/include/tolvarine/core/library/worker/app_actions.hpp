#pragma once
// The gestures of the home screen's side panel as values: the dashboard, its
// library, rooms and recents, the account's menu and the roster each store
// one AppAction in the panel's one slot (a later gesture of the same frame
// replacing an earlier one), performed once the panel is drawn, in the same
// frame. The variants keep this order: their index is their number.

#include <cstdint>
#include <string>
#include <variant>

#include "tolvarine/core/account/roster.hpp"
#include "tolvarine/core/library/worker/actions.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core::library {

namespace app_action {
struct SetTheme {
  AppTheme theme = AppTheme::SonataGold;
};
// "Open File…": a PDF (or picture) from this computer.
struct OpenFileDialog {};
struct ShowSignIn {};
struct ShowSettings {};
struct JoinRecentRoom {
  std::string room_code;
};
struct ArchiveRecentRoom {
  std::string room_code;
};
struct AskDeleteRoom {
  std::string room_code;
};
struct UnarchiveRecentRoom {
  std::string room_code;
};
struct OpenPath {
  std::string path;
};
// "New Blank": the blank page dialog for a new score.
struct NewBlankScore {};
// The first-run instrument picker, shown again.
struct ShowWelcome {};
struct RemoveRecentDocument {
  std::string document_id;
};
struct ShowRoomInfo {
  std::string room_code;
};
struct SetInvitationsView {
  std::uint64_t first = 0, second = 0;
};
struct ResetRoomsView {};
struct Roster {
  RosterAction action;
};
struct Library {
  LibraryAction action;
};
}  // namespace app_action

namespace aa = app_action;
using AppAction = std::variant<aa::SetTheme, aa::OpenFileDialog, aa::ShowSignIn, aa::ShowSettings, aa::JoinRecentRoom,
                               aa::ArchiveRecentRoom, aa::AskDeleteRoom, aa::UnarchiveRecentRoom, aa::OpenPath,
                               aa::NewBlankScore, aa::ShowWelcome, aa::RemoveRecentDocument, aa::ShowRoomInfo,
                               aa::SetInvitationsView, aa::ResetRoomsView, aa::Roster, aa::Library>;

// The dashboard's two ways to a new score, with their hover texts.
inline constexpr const char* kOpenFileLabel = "Open File\u2026";
inline constexpr const char* kOpenFileHover = "Open a PDF from this computer";
inline constexpr const char* kNewBlankLabel = "New Blank";
inline constexpr const char* kNewBlankHover = "New blank score";

}  // namespace tolvarine::core::library
