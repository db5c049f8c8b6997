/*
 * Tracks which participants of a teacher's hosted workshops are picked for an invitation, and with
 * what access. Workshops are read leniently from JSON and put into WorkshopSharing by
 * apply_hosted_workshops, which also trims the selection to people still listed. Picks are kept
 * per workshop and group as invite keys, and edit access is a separate set under the same group
 * key. The tick states, footer texts and final invitee lists are worked out from these on demand,
 * so nothing derived has to be kept in step.
 */
#include "tolvarine/core/account/workshops.hpp"

#include <algorithm>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/account/authorised.hpp"
#include "tolvarine/core/account/invites.hpp"

namespace tolvarine::core {

using base::json::Value;

namespace {

const std::string* text_member(const Value::Object& o, const char* key) {
  const auto it = o.find(key);
  return it == o.end() ? nullptr : std::get_if<std::string>(&it->second.data);
}

std::vector<WorkshopParticipant> participants_of(const Value::Object& o, const char* key) {
  std::vector<WorkshopParticipant> out;
  const auto it = o.find(key);
  if (it == o.end()) return out;
  if (const auto* list = std::get_if<Value::Array>(&it->second.data))
    for (const Value& element : *list)
      if (auto p = read_workshop_participant(element)) out.push_back(std::move(*p));
  return out;
}

// The pointer leads into hosted_workshops and is good only until that list is replaced.
const HostedWorkshop* find_workshop(const WorkshopSharing& sharing, std::string_view id) {
  for (const auto& w : sharing.hosted_workshops)
    if (w.id == id) return &w;
  return nullptr;
}

WorkshopGroupKey key_of(std::string_view id, WorkshopGroup group) { return {std::string(id), group}; }

const std::set<std::string>* selected_keys(const WorkshopSharing& sharing, std::string_view id, WorkshopGroup group) {
  const auto it = sharing.selection.find(key_of(id, group));
  return it == sharing.selection.end() ? nullptr : &it->second;
}

bool listed(const std::vector<std::string>& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

constexpr WorkshopGroup kGroups[] = {WorkshopGroup::Confirmed, WorkshopGroup::Waitlisted};

}  // namespace

// Only user_id is required; without it the entry is skipped by participants_of and the rest of the
// list is kept. A blank username is left unset, which marks a person who can be shown but not
// invited.
std::optional<WorkshopParticipant> read_workshop_participant(const Value& value) {
  const auto* o = std::get_if<Value::Object>(&value.data);
  if (!o) return std::nullopt;
  const std::string* id = text_member(*o, "user_id");
  if (!id) return std::nullopt;
  WorkshopParticipant p;
  p.user_id = *id;
  if (const std::string* name = text_member(*o, "username"); name && !base::is_blank(*name)) p.username = *name;
  if (const std::string* display = text_member(*o, "display_name")) p.display_name = *display;
  return p;
}

std::optional<HostedWorkshop> read_hosted_workshop(const Value& value) {
  const auto* o = std::get_if<Value::Object>(&value.data);
  if (!o) return std::nullopt;
  const std::string* id = text_member(*o, "id");
  if (!id) return std::nullopt;
  HostedWorkshop w;
  w.id = *id;
  if (const std::string* t = text_member(*o, "code")) w.code = *t;
  if (const std::string* t = text_member(*o, "title")) w.title = *t;
  if (const std::string* t = text_member(*o, "instrument")) w.instrument = *t;
  w.participants = participants_of(*o, "participants");
  w.waitlisted = participants_of(*o, "waitlisted");
  if (const std::string* t = text_member(*o, "starts_at")) w.starts_at = *t;
  const std::string* status = text_member(*o, "status");
  // Anything but the exact text "current" counts as upcoming, a missing status included.
  w.upcoming = !(status && *status == "current");
  return w;
}

std::vector<HostedWorkshop> read_hosted_workshops(const Value& reply) {
  std::vector<HostedWorkshop> out;
  const auto* o = std::get_if<Value::Object>(&reply.data);
  if (!o) return out;
  const auto it = o->find("workshops");
  if (it == o->end()) return out;
  if (const auto* list = std::get_if<Value::Array>(&it->second.data))
    for (const Value& element : *list)
      if (auto w = read_hosted_workshop(element)) out.push_back(std::move(*w));
  return out;
}

const std::vector<WorkshopParticipant>& group_members(const HostedWorkshop& workshop, WorkshopGroup group) {
  return group == WorkshopGroup::Confirmed ? workshop.participants : workshop.waitlisted;
}

// These keys are the common measure for ticks, counts and invitations. People with no username or
// an empty key are left out, and usernames that give the same key count once, so the result can be
// shorter than group_members.
std::vector<std::string> group_invite_keys(const HostedWorkshop& workshop, WorkshopGroup group) {
  std::vector<std::string> keys;
  for (const auto& p : group_members(workshop, group)) {
    if (!p.username) continue;
    std::string key = invite_key(*p.username);
    if (!key.empty() && !listed(keys, key)) keys.push_back(std::move(key));
  }
  return keys;
}

// Compares counts, which works because the selection is trimmed to listed keys whenever new
// workshops are applied. With three invite keys, none picked is Nobody, two is Partial and three
// is Everyone. Picks for a workshop that is not in the list also read as Everyone.
GroupTick group_tick_state(const WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group) {
  const auto* selected = selected_keys(sharing, workshop_id, group);
  const std::size_t n = selected ? selected->size() : 0;
  if (n == 0) return GroupTick::Nobody;
  const HostedWorkshop* w = find_workshop(sharing, workshop_id);
  if (w && n < group_invite_keys(*w, group).size()) return GroupTick::Partial;
  return GroupTick::Everyone;
}

// A partly ticked group is filled up first; only a full one is cleared. When nobody in the group
// can be invited, the entry is erased instead of being stored as an empty set.
void toggle_whole_group(WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group) {
  const WorkshopGroupKey key = key_of(workshop_id, group);
  if (group_tick_state(sharing, workshop_id, group) == GroupTick::Everyone) {
    sharing.selection.erase(key);
    return;
  }
  std::set<std::string> all;
  if (const HostedWorkshop* w = find_workshop(sharing, workshop_id))
    for (auto& k : group_invite_keys(*w, group)) all.insert(std::move(k));
  if (all.empty()) sharing.selection.erase(key);
  else sharing.selection[key] = std::move(all);
}

void toggle_participant(WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group,
                        std::string_view username) {
  const std::string invite = invite_key(username);
  if (invite.empty()) return;
  const WorkshopGroupKey key = key_of(workshop_id, group);
  // operator[] creates the entry if the group had none. erase returns 0 when the key was not
  // picked, and only then is it inserted; a set left empty is removed again, so an entry in
  // selection means at least one pick.
  auto& set = sharing.selection[key];
  if (!set.erase(invite)) set.insert(invite);
  if (set.empty()) sharing.selection.erase(key);
}

bool is_participant_selected(const WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group,
                             std::string_view username) {
  const auto* selected = selected_keys(sharing, workshop_id, group);
  return selected && selected->contains(invite_key(username));
}

bool group_has_edit_access(const WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group) {
  return sharing.edit_access.contains(key_of(workshop_id, group));
}

void set_group_access(WorkshopSharing& sharing, std::string_view workshop_id, WorkshopGroup group, bool edit) {
  if (edit) sharing.edit_access.insert(key_of(workshop_id, group));
  else sharing.edit_access.erase(key_of(workshop_id, group));
}

// n counts people who can be invited, not all participants, so a group whose members have no
// usernames reads "No participants yet". With two of three picked the text is "2 of 3 selected".
std::string group_footer_text(const WorkshopSharing& sharing, const HostedWorkshop& workshop, WorkshopGroup group) {
  const std::size_t n = group_invite_keys(workshop, group).size();
  if (n == 0) return "No participants yet";
  switch (group_tick_state(sharing, workshop.id, group)) {
    case GroupTick::Nobody: return "Pick students, or tick to invite all " + std::to_string(n);
    case GroupTick::Partial: {
      const auto* selected = selected_keys(sharing, workshop.id, group);
      return std::to_string(selected ? selected->size() : 0) + " of " + std::to_string(n) + " selected";
    }
    case GroupTick::Everyone: break;
  }
  return n == 1 ? std::string("Selected") : "All " + std::to_string(n) + " selected";
}

// The username is added only when the display name is ambiguous within the workshop. The count
// spans both groups and includes the participant, so 1 means unique; with two people called "Ana"
// it is 2 and the label becomes "Ana (@ana1)".
std::string participant_chip_label(const HostedWorkshop& workshop, const WorkshopParticipant& participant) {
  std::string display;
  if (participant.display_name) display = std::string(base::trim(*participant.display_name));
  if (!participant.username) return display.empty() ? std::string("\u2014") : display;
  if (display.empty()) return "@" + *participant.username;
  std::size_t same = 0;
  for (WorkshopGroup g : kGroups)
    for (const auto& other : group_members(workshop, g))
      if (other.display_name && base::trim(*other.display_name) == display) ++same;
  if (same < 2) return display;
  return display + " (@" + *participant.username + ")";
}

// Counts all participants, including those without a username, so these numbers can be higher than
// the ones in group_footer_text.
std::vector<std::string> workshop_group_summary(const HostedWorkshop& workshop) {
  std::vector<std::string> parts{"Confirmed \u00b7 " + std::to_string(workshop.participants.size())};
  if (!workshop.waitlisted.empty())
    parts.push_back("Waiting list \u00b7 " + std::to_string(workshop.waitlisted.size()));
  return parts;
}

// Replaces the workshops while keeping the picks that still apply. The new keys are collected
// before the list is moved away, then each pick is checked against its own group: someone who
// moved from the waiting list to confirmed loses the old tick, and groups that vanish or run empty
// are erased.
void apply_hosted_workshops(WorkshopSharing& sharing, std::vector<HostedWorkshop> workshops) {
  std::map<WorkshopGroupKey, std::vector<std::string>> fresh;
  for (const auto& w : workshops)
    for (WorkshopGroup g : kGroups) fresh[key_of(w.id, g)] = group_invite_keys(w, g);
  for (auto it = sharing.selection.begin(); it != sharing.selection.end();) {
    const auto found = fresh.find(it->first);
    if (found != fresh.end())
      std::erase_if(it->second, [&](const std::string& k) { return !listed(found->second, k); });
    if (found == fresh.end() || it->second.empty()) it = sharing.selection.erase(it);
    else ++it;
  }
  sharing.hosted_workshops = std::move(workshops);
}

std::uint64_t ask_for_hosted_workshops(WorkshopSharing& sharing) { return sharing.lists.ask(); }

// For replies to a numbered request: asked is the value from ask_for_hosted_workshops, and a reply
// that take refuses leaves both the workshops and the selection untouched.
void apply_hosted_workshops(WorkshopSharing& sharing, std::vector<HostedWorkshop> workshops, std::uint64_t asked) {
  if (!sharing.lists.take(asked)) return;
  apply_hosted_workshops(sharing, std::move(workshops));
}

// Builds both lists in workshop order with each key once per list. Picks are read through the
// current group keys, so a stored key that no longer belongs to its group is not invited.
WorkshopInvitees workshop_invitees(const WorkshopSharing& sharing) {
  WorkshopInvitees out;
  for (const auto& w : sharing.hosted_workshops)
    for (WorkshopGroup g : kGroups) {
      const auto* selected = selected_keys(sharing, w.id, g);
      if (!selected) continue;
      auto& list = group_has_edit_access(sharing, w.id, g) ? out.editors : out.viewers;
      for (const auto& key : group_invite_keys(w, g))
        if (selected->contains(key) && !listed(list, key)) list.push_back(key);
    }
  // Someone ticked in a Read-only group and in an Edit group goes in to edit,
  // whichever group comes first.
  std::erase_if(out.viewers, [&](const std::string& key) { return listed(out.editors, key); });
  return out;
}

bool in_workshop_selection(const WorkshopSharing& sharing, std::string_view name) {
  const std::string key = invite_key(name);
  // An empty key or an empty selection settles the answer without building the invitee lists.
  if (key.empty() || sharing.selection.empty()) return false;
  const WorkshopInvitees chosen = workshop_invitees(sharing);
  return listed(chosen.editors, key) || listed(chosen.viewers, key);
}

// Merges the picks into lists that may already hold names, without duplicates and with edit access
// winning. The order matters: editors are added first, so the viewers can then be cleared of
// everyone who now edits. A name already in editors stays there even if its group is read-only.
void add_workshop_invitees(const WorkshopSharing& sharing, std::vector<std::string>& editors,
                           std::vector<std::string>& viewers) {
  WorkshopInvitees chosen = workshop_invitees(sharing);
  for (auto& key : chosen.editors)
    if (!listed(editors, key)) editors.push_back(std::move(key));
  std::erase_if(viewers, [&](const std::string& key) { return listed(editors, key); });
  for (auto& key : chosen.viewers)
    if (!listed(editors, key) && !listed(viewers, key)) viewers.push_back(std::move(key));
}

// Errors come back as text: the transport's own when there was no answer, otherwise one that
// starts with "hosting workshops:". A readable reply without a "workshops" array is not an error
// and gives an empty list.
Result<std::vector<HostedWorkshop>, std::string> fetch_hosted_workshops(HttpTransport& transport,
                                                                        std::string_view base_url,
                                                                        std::string_view token) {
  auto answer = transport.send(authorised_request("GET", base_url, "/api/workshops/hosting-active", token));
  if (!answer) return tl::unexpected(std::move(answer).error());
  if (!is_success_status(answer->status)) return tl::unexpected("hosting workshops: " + std::to_string(answer->status));
  auto reply = base::json::read_document<JsonValue>(answer->body);
  if (!reply) return tl::unexpected(std::string("hosting workshops: the reply could not be read"));
  return read_hosted_workshops(*reply);
}

}  // namespace tolvarine::core
