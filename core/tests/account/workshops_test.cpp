// Choosing whom to invite from the workshops the user hosts.
#include "tolvarine/core/account/workshops.hpp"

#include <gtest/gtest.h>

#include "tolvarine/base/json_reader.hpp"

namespace tolvarine::core {
namespace {

using G = WorkshopGroup;

base::json::Value json(std::string_view text) { return *base::json::read_document<base::json::Value>(text); }

std::vector<HostedWorkshop> workshops(std::string_view reply) { return read_hosted_workshops(json(reply)); }

// One class: three spellings of anna, ben, a participant without a
// username; a waiting list of two.
constexpr std::string_view kReply = R"({"workshops": [
  {"id": "w1", "code": "C1", "title": "Bach for cellists", "instrument": "Cello", "status": "current",
   "participants": [{"user_id": "1", "username": " @Anna", "display_name": "Anna"},
                    {"user_id": "2", "username": "@@anna"}, {"user_id": "3", "username": "anna"},
                    {"user_id": "4", "username": "Ben", "display_name": " Ben "},
                    {"user_id": "5", "username": "   ", "display_name": "Cleo"},
                    {"username": "no id"}],
   "waitlisted": [{"user_id": "6", "username": "dora"}, {"user_id": "7", "username": "eve"}]},
  {"id": 7, "title": "dropped: the id is not a text"},
  {"id": "w2", "status": "Current", "participants": "not a list"}]})";

TEST(Workshops, TheReplyIsReadLeniently) {
  const auto list = workshops(kReply);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_FALSE(list[0].upcoming);
  EXPECT_EQ(list[0].participants.size(), 5u);  // the one without a user id left out
  EXPECT_EQ(list[0].participants[0].username, " @Anna");
  EXPECT_FALSE(list[0].participants[4].username);  // blank
  EXPECT_TRUE(list[1].upcoming);                   // "Current" is not "current"
  EXPECT_TRUE(list[1].participants.empty());
  EXPECT_TRUE(workshops(R"({"rooms": []})").empty());
  EXPECT_EQ(group_invite_keys(list[0], G::Confirmed), (std::vector<std::string>{"anna", "ben"}));
  EXPECT_EQ(workshop_group_summary(list[0]), (std::vector<std::string>{"Confirmed · 5", "Waiting list · 2"}));
  EXPECT_EQ(workshop_group_summary(list[1]), (std::vector<std::string>{"Confirmed · 0"}));
}

TEST(Workshops, TicksFootersAndSelection) {
  WorkshopSharing s;
  apply_hosted_workshops(s, workshops(kReply));
  const HostedWorkshop& w = s.hosted_workshops[0];
  EXPECT_EQ(group_footer_text(s, w, G::Confirmed), "Pick students, or tick to invite all 2");
  // One spelling of anna selects every participant with her key.
  toggle_participant(s, "w1", G::Confirmed, "@@anna");
  EXPECT_TRUE(is_participant_selected(s, "w1", G::Confirmed, " @Anna"));
  EXPECT_TRUE(is_participant_selected(s, "w1", G::Confirmed, "anna"));
  EXPECT_EQ(group_tick_state(s, "w1", G::Confirmed), GroupTick::Partial);
  EXPECT_EQ(group_footer_text(s, w, G::Confirmed), "1 of 2 selected");
  // A partial tick selects all; a full one clears the entry.
  toggle_whole_group(s, "w1", G::Confirmed);
  EXPECT_EQ(group_tick_state(s, "w1", G::Confirmed), GroupTick::Everyone);
  EXPECT_EQ(group_footer_text(s, w, G::Confirmed), "All 2 selected");
  toggle_whole_group(s, "w1", G::Confirmed);
  EXPECT_EQ(group_tick_state(s, "w1", G::Confirmed), GroupTick::Nobody);
  EXPECT_TRUE(s.selection.empty());
  // A group without usernames stores nothing when ticked.
  toggle_whole_group(s, "w2", G::Confirmed);
  EXPECT_TRUE(s.selection.empty());
  EXPECT_EQ(group_footer_text(s, s.hosted_workshops[1], G::Confirmed), "No participants yet");
  // Deselecting the last key removes the entry.
  toggle_participant(s, "w1", G::Waitlisted, "dora");
  toggle_participant(s, "w1", G::Waitlisted, "DORA");
  EXPECT_TRUE(s.selection.empty());
  HostedWorkshop one;
  one.id = "solo";
  one.participants = {{"1", "zed", std::nullopt}};
  s.hosted_workshops.push_back(one);
  toggle_whole_group(s, "solo", G::Confirmed);
  EXPECT_EQ(group_footer_text(s, one, G::Confirmed), "Selected");
}

TEST(Workshops, ChipLabels) {
  HostedWorkshop w;
  w.participants = {{"1", "anna_k", " Anna "},
                    {"2", "anna_b", "Anna"},
                    {"3", "ben", std::nullopt},
                    {"4", std::nullopt, "Cleo"},
                    {"5", std::nullopt, " "}};
  w.waitlisted = {{"6", "dee", "Dee"}};
  const struct {
    std::size_t index;
    const char* label;
  } cases[] = {{0, "Anna (@anna_k)"}, {1, "Anna (@anna_b)"}, {2, "@ben"}, {3, "Cleo"}, {4, "—"}};
  for (const auto& c : cases) EXPECT_EQ(participant_chip_label(w, w.participants[c.index]), c.label) << c.index;
  EXPECT_EQ(participant_chip_label(w, w.waitlisted[0]), "Dee");
}

TEST(Workshops, ARefreshKeepsWhatIsStillThereAndTheAccess) {
  WorkshopSharing s;
  apply_hosted_workshops(s, workshops(kReply));
  toggle_whole_group(s, "w1", G::Confirmed);
  toggle_participant(s, "w1", G::Waitlisted, "eve");
  set_group_access(s, "w1", G::Confirmed, true);
  // ben leaves the class, eve leaves the waiting list.
  apply_hosted_workshops(s, workshops(R"({"workshops": [{"id": "w1", "participants": [
      {"user_id": "1", "username": "anna"}, {"user_id": "9", "username": "finn"}],
      "waitlisted": [{"user_id": "6", "username": "dora"}]}]})"));
  EXPECT_EQ(s.selection.at({"w1", G::Confirmed}), (std::set<std::string>{"anna"}));
  EXPECT_FALSE(s.selection.contains({"w1", G::Waitlisted}));
  EXPECT_EQ(group_tick_state(s, "w1", G::Waitlisted), GroupTick::Nobody);
  EXPECT_TRUE(group_has_edit_access(s, "w1", G::Confirmed));
  // A workshop gone from the list takes its selection with it.
  toggle_participant(s, "w1", G::Waitlisted, "dora");
  apply_hosted_workshops(s, {});
  EXPECT_TRUE(s.selection.empty());
  EXPECT_TRUE(group_has_edit_access(s, "w1", G::Confirmed));
}

// Each list is fetched on a thread of its own: the answers come in any
// order, and an older request's never replaces what a newer one brought.
TEST(Workshops, AListAnsweredLateChangesNothingNewer) {
  WorkshopSharing s;
  const auto titles = [&] {
    std::vector<std::string> out;
    for (const auto& w : s.hosted_workshops) out.push_back(w.id);
    return out;
  };
  const auto first = ask_for_hosted_workshops(s), second = ask_for_hosted_workshops(s);
  apply_hosted_workshops(s, workshops(kReply), second);
  toggle_participant(s, "w1", G::Confirmed, "anna");
  apply_hosted_workshops(s, {}, first);
  EXPECT_EQ(titles(), (std::vector<std::string>{"w1", "w2"})) << "the older, empty list came last";
  EXPECT_TRUE(is_participant_selected(s, "w1", G::Confirmed, "anna")) << "the pick stays";
  // In order, each list is installed as it comes.
  const auto third = ask_for_hosted_workshops(s), fourth = ask_for_hosted_workshops(s);
  apply_hosted_workshops(s, workshops(R"({"workshops": [{"id": "w2"}]})"), third);
  EXPECT_EQ(titles(), (std::vector<std::string>{"w2"}));
  apply_hosted_workshops(s, workshops(R"({"workshops": [{"id": "w3"}, {"id": "w2"}]})"), fourth);
  EXPECT_EQ(titles(), (std::vector<std::string>{"w3", "w2"}));
  // The same request's answer twice is no older than itself.
  apply_hosted_workshops(s, {}, fourth);
  EXPECT_TRUE(titles().empty());
}

TEST(Workshops, InviteesFollowEachGroupsAccess) {
  WorkshopSharing s;
  apply_hosted_workshops(s, workshops(kReply));
  toggle_whole_group(s, "w1", G::Waitlisted);
  toggle_participant(s, "w1", G::Confirmed, "Ben");
  set_group_access(s, "w1", G::Waitlisted, true);
  auto invitees = workshop_invitees(s);
  EXPECT_EQ(invitees.viewers, (std::vector<std::string>{"ben"}));
  EXPECT_EQ(invitees.editors, (std::vector<std::string>{"dora", "eve"}));
  set_group_access(s, "w1", G::Waitlisted, false);
  invitees = workshop_invitees(s);
  EXPECT_EQ(invitees.viewers, (std::vector<std::string>{"ben", "dora", "eve"}));
  EXPECT_TRUE(invitees.editors.empty());
  // Joined to names typed in: a typed editor keeps edit rights, a typed
  // viewer the class gives edit rights becomes an editor.
  set_group_access(s, "w1", G::Confirmed, true);
  std::vector<std::string> editors{"dora"}, viewers{"ben", "zed"};
  add_workshop_invitees(s, editors, viewers);
  EXPECT_EQ(editors, (std::vector<std::string>{"dora", "ben"}));
  EXPECT_EQ(viewers, (std::vector<std::string>{"zed", "eve"}));
}

// A person ticked in a Read-only group and in a later Edit group (of the
// same workshop or another) is invited to edit, and only once.
TEST(Workshops, EditAccessWinsOverAnEarlierReadOnlyGroup) {
  WorkshopSharing s;
  apply_hosted_workshops(s, workshops(R"({"workshops": [
      {"id": "w1", "participants": [{"user_id": "1", "username": "dora"}, {"user_id": "2", "username": "ben"}],
       "waitlisted": [{"user_id": "3", "username": "@Dora"}]},
      {"id": "w2", "participants": [{"user_id": "4", "username": "ben"}, {"user_id": "5", "username": "finn"}]}]})"));
  toggle_whole_group(s, "w1", G::Confirmed);
  toggle_whole_group(s, "w1", G::Waitlisted);
  toggle_whole_group(s, "w2", G::Confirmed);
  set_group_access(s, "w1", G::Waitlisted, true);
  set_group_access(s, "w2", G::Confirmed, true);
  const WorkshopInvitees invitees = workshop_invitees(s);
  EXPECT_EQ(invitees.editors, (std::vector<std::string>{"dora", "ben", "finn"}));
  EXPECT_TRUE(invitees.viewers.empty());
  std::vector<std::string> editors, viewers{"zed", "dora"};
  add_workshop_invitees(s, editors, viewers);
  EXPECT_EQ(editors, (std::vector<std::string>{"dora", "ben", "finn"}));
  EXPECT_EQ(viewers, (std::vector<std::string>{"zed"}));
  // With the later groups read-only again, the first group's access holds.
  set_group_access(s, "w1", G::Waitlisted, false);
  set_group_access(s, "w2", G::Confirmed, false);
  EXPECT_EQ(workshop_invitees(s).viewers, (std::vector<std::string>{"dora", "ben", "finn"}));
}

// A recent collaborator ticked inside a group goes in with the workshop, by
// any spelling of their key; a selection no hosted workshop holds counts for
// nothing, since nobody would be invited from it.
TEST(Workshops, WhoIsInvitedWithAWorkshopAlready) {
  WorkshopSharing s;
  apply_hosted_workshops(s, workshops(kReply));
  toggle_participant(s, "w1", G::Confirmed, "Ben");
  toggle_participant(s, "w1", G::Waitlisted, "dora");
  toggle_participant(s, "gone", G::Confirmed, "eve");
  const struct {
    const char* name;
    bool included;
  } cases[] = {{"ben", true},  {" @BEN", true}, {"dora", true}, {"anna", false},
               {"eve", false}, {"", false},     {"@", false},   {"benjamin", false}};
  for (const auto& c : cases) EXPECT_EQ(in_workshop_selection(s, c.name), c.included) << c.name;
  s.selection.clear();
  EXPECT_FALSE(in_workshop_selection(s, "ben"));
}

}  // namespace
}  // namespace tolvarine::core
