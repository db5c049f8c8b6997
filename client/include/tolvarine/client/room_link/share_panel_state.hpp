#pragma once
// The live share panel's record in the state: the names chosen for
// invitation, the room's name and access before it is shared, the code to
// join, and the action the panel left for its owner.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tolvarine::client::room_link {

// The names chosen for invitation, kept between frames.
struct InviteForm {
  std::string edit_names_text;
  std::string read_only_names_text;
  std::vector<std::string> selected_collaborators;  // invite keys, as listed
};
namespace share {
struct InvitePeople {
  std::vector<std::string> editors, viewers;
};
struct CopyRoomCode {};
struct SetPresenter {
  std::string name;
};
struct StopPresenting {};
struct ToggleFollow {};
struct ReportUser {
  std::string name;
};
struct SetBlocked {
  std::string name;
  bool blocked = false;  // blocked before the click
};
struct ShareRoom {};
struct JoinRoom {
  std::string code;
};
struct LeaveRoom {};
}  // namespace share
using SharePanelAction = std::variant<share::InvitePeople, share::CopyRoomCode, share::SetPresenter,
                                      share::StopPresenting, share::ToggleFollow, share::ReportUser, share::SetBlocked,
                                      share::ShareRoom, share::JoinRoom, share::LeaveRoom>;

struct SharePanelState {
  bool open = false;
  std::string room_name;        // the name a room made from the score gets
  bool invite_only = false;     // only the people invited may join
  bool read_only_code = false;  // joining with the code gives view-only access
  InviteForm invite;
  std::string join_code;
  std::optional<SharePanelAction> pending;
  // The last outcome the panel reports (invitations, a copied code).
  std::optional<std::string> outcome;
  // The open score's title as the panel last found it, and what it was
  // found from: the score's file and size, and the library's revision.
  struct ScoreTitle {
    std::filesystem::path path;
    std::size_t pdf_size = 0;
    const void* manifest = nullptr;
    std::uint64_t library_revision = 0;
    std::string title;
  };
  std::optional<ScoreTitle> score_title;
};

}  // namespace tolvarine::client::room_link
