#pragma once
// The dashboard's people: a card of the room invitations waiting for an
// answer (Join or Dismiss on each) and a card of the people met in rooms
// lately, each chip opening the activity shared with that person, the "Me"
// chip the user's own.

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::rooms {

// Of the people met in rooms (newest first), the dashboard shows the first five.
inline constexpr std::size_t kRecentPeopleShown = 5;
// A collapsed strip shows at most this many people.
inline constexpr std::size_t kPeopleShownCollapsed = 11;
inline constexpr const char* kMyActivityHover = "My Activity & Scores \u2014 all local & shared comments";
inline constexpr const char* kPeopleExpandedId = "recent_people_expanded";

// A section's heading: the person glyph in a 26-point square in the accent
// colour, then the title at 17 points in the strong text colour.
void icon_section_heading(toolkit::Context& context, std::string_view title);

// How many of `count` people a strip leaves out: none when expanded or when
// no more than eleven, else all past the eleventh.
std::size_t hidden_people(std::size_t count, bool expanded);

// The chip chosen in a strip: the "Me" chip, or a person.
struct ChosenPerson {
  bool me = false;
  std::string name;
  bool operator==(const ChosenPerson&) const = default;
};
// The strip of the "Recent people" card, wrapping: "My activity", a chip
// per person shown (their avatar, a green ring for those in the room now,
// `online` holding lower-cased names) and, past eleven people, the toggle
// that shows the rest or folds them away again (kept in the widget memory
// under kPeopleExpandedId). The chip clicked in this frame.
std::optional<ChosenPerson> recent_people_row(toolkit::Context& context, const std::vector<std::string>& people,
                                              const std::set<std::string>& online);

// The card "Invitations" while the signed-in account has any: an answer on
// a card goes to the service as the banner's would (Join enters the room).
void invitations_card(app::AppState& state, toolkit::Context& context);
// The card "Recent people": the first five people met in rooms; a chip
// opens the activity page on the activity shared with that person, "My
// activity" on the user's own.
void recent_people_card(app::AppState& state, toolkit::Context& context);
// The same with `extra_height` more points below the people, the wide
// dashboard's column made as tall as the one beside it.
void recent_people_card_stretched(app::AppState& state, toolkit::Context& context, float extra_height);

}  // namespace tolvarine::client::rooms
