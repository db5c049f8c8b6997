#pragma once
// Workshops the user hosts (classes with confirmed participants and a
// waiting list) and the choice of whom to invite from them into a room:
// the records read from the service's reply, the invite key of a
// participant, the selection per workshop group, each group's access (Edit
// or Read-only) and the texts the workshop cards show. Everything here runs
// on the UI thread; the reply is fetched elsewhere.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/core/account/http.hpp"
#include "tolvarine/core/account/list_requests.hpp"

namespace tolvarine::core {

struct WorkshopParticipant {
  std::string user_id;
  std::optional<std::string> username;  // as received; absent when blank
  std::optional<std::string> display_name;
  friend bool operator==(const WorkshopParticipant&, const WorkshopParticipant&) = default;
};

struct HostedWorkshop {
  std::string id;
  std::string code;
  std::string title;
  std::string instrument;
  std::vector<WorkshopParticipant> participants;
  std::vector<WorkshopParticipant> waitlisted;
  std::optional<std::string> starts_at;
  bool upcoming = true;  // false only for the status "current"
  friend bool operator==(const HostedWorkshop&, const HostedWorkshop&) = default;
};

enum class WorkshopGroup : std::uint8_t { Confirmed = 0, Waitlisted = 1 };
enum class GroupTick : std::uint8_t { Nobody = 0, Partial = 1, Everyone = 2 };

// None unless "user_id" is a string; "username" only when a string that is
// not blank (kept untrimmed); "display_name" when a string.
std::optional<WorkshopParticipant> read_workshop_participant(const base::json::Value& value);
// None unless "id" is a string; other keys fall back to their defaults.
std::optional<HostedWorkshop> read_hosted_workshop(const base::json::Value& value);
// The "workshops" array of a reply, rejected elements left out; empty
// without the array.
std::vector<HostedWorkshop> read_hosted_workshops(const base::json::Value& reply);

using WorkshopGroupKey = std::pair<std::string, WorkshopGroup>;

// The share panel's workshops: the last list the service sent, the invite
// keys chosen per group (an entry is never empty) and the groups whose
// invitees may annotate (absent means Read-only). Kept only in memory.
struct WorkshopSharing {
  std::vector<HostedWorkshop> hosted_workshops;
  std::map<WorkshopGroupKey, std::set<std::string>> selection;
  std::set<WorkshopGroupKey> edit_access;
  // The list requests, each fetched on a thread of its own.
  ListRequests lists;
};

const std::vector<WorkshopParticipant>& group_members(const HostedWorkshop& workshop, WorkshopGroup group);
// The invite keys of the group's participants with a username, in list
// order, without empty keys or repeats.
std::vector<std::string> group_invite_keys(const HostedWorkshop& workshop, WorkshopGroup group);
GroupTick group_tick_state(const WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group);
void toggle_whole_group(WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group);
void toggle_participant(WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group,
                        std::string_view username);
bool is_participant_selected(const WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group,
                             std::string_view username);
bool group_has_edit_access(const WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group);
void set_group_access(WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group, bool edit);

// "No participants yet", "Pick students, or tick to invite all 3",
// "1 of 3 selected", "Selected", "All 3 selected".
std::string group_footer_text(const WorkshopSharing& sharing, const HostedWorkshop& workshop, WorkshopGroup group);
// The display name, with "@username" in parentheses when another
// participant shares it; "@username" alone, or "—" with neither.
std::string participant_chip_label(const HostedWorkshop& workshop, const WorkshopParticipant& participant);
// "Confirmed · 3" and, with a waiting list, "Waiting list · 2".
std::vector<std::string> workshop_group_summary(const HostedWorkshop& workshop);
// Installs a fetched list: selections keep only the keys still there.
void apply_hosted_workshops(WorkshopSharing& sharing, std::vector<HostedWorkshop> workshops);
// The number of a new list request.
std::uint64_t ask_for_hosted_workshops(WorkshopSharing& sharing);
// Installs the list that answers request `asked`, unless the answer to a
// newer request was installed before it (then nothing changes).
void apply_hosted_workshops(WorkshopSharing& sharing, std::vector<HostedWorkshop> workshops, std::uint64_t asked);

// The invitees chosen from the workshops, in workshop order (confirmed
// before waiting list) and participant order, without repeats: the groups
// with Edit access give editors, the others viewers; a person in both kinds
// of group is an editor only.
struct WorkshopInvitees {
  std::vector<std::string> editors, viewers;
};
WorkshopInvitees workshop_invitees(const WorkshopSharing& sharing);
// Whether the person goes in with a workshop group already: their invite
// key is among the chosen invitees of the workshops.
bool in_workshop_selection(const WorkshopSharing& sharing, std::string_view name);
// The same joined to the names typed in: editors added where missing,
// viewers where neither list holds them; a viewer made an editor leaves
// the viewers.
void add_workshop_invitees(const WorkshopSharing& sharing, std::vector<std::string>& editors,
                           std::vector<std::string>& viewers);

// GET "/api/workshops/hosting-active": the workshops the account hosts now.
// Errors: the transport's or the reply's text, or "hosting workshops: "
// and the status outside 200 to 299.
Result<std::vector<HostedWorkshop>, std::string> fetch_hosted_workshops(HttpTransport& transport,
                                                                        std::string_view base_url,
                                                                        std::string_view token);

}  // namespace tolvarine::core
