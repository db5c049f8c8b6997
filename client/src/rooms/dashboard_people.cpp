/*
 * Draws two dashboard cards: the invitations waiting for an answer, and a strip of chips for
 * people recently played with. Both collect the click in a local optional while drawing and act on
 * it after the animated section ends. An invitation answer is stored as an app action for later
 * handling, while a chosen person changes the lessons feed directly. The strip wraps by measuring
 * each chip before drawing it, so chip_width has to agree with what person_chip draws.
 */
#include "tolvarine/client/rooms/dashboard_people.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/app_actions.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/invitations.hpp"
#include "tolvarine/client/rooms/room_inspector.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/platform/account/account_client.hpp"

namespace tolvarine::client::rooms {
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

constexpr float kChipHeight = 32, kChipGap = 8, kAvatarRadius = 10;

// Where a chip's label starts: after the avatar, or a margin without one.
float label_lead(bool avatar) { return avatar ? 8 + 2 * kAvatarRadius + 8 : 14; }
// A label 40 wide takes 36 + 40 + 14 = 90 with an avatar, and 14 + 40 + 14 = 68 without one. The
// wrapping and the drawn widget both use this sum.
float chip_width(std::string_view label, bool avatar) { return label_lead(avatar) + ui::text_extent(label, 13).x + 14; }

// One chip of the strip: an avatar (none for the toggle) and its label.
ui::Response person_chip(Context& context, std::string_view key, std::string_view label,
                         std::optional<std::string_view> avatar_of, std::string_view initials, bool present) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const toolkit::Point text = ui::text_extent(label, 13);
  const float lead = label_lead(avatar_of.has_value());
  const ui::Response r = ui::add_widget(key, {chip_width(label, avatar_of.has_value()), kChipHeight}, ui::Sense::Click);
  ui::hand_cursor_if(r.hovered);
  // The widget is already laid out here, so skipping the paint for a chip out of view keeps the
  // strip's size and the response intact.
  if (!r.visible || !ui::painter_visible()) return r;
  const toolkit::Rect& b = r.rect;
  const Color fill = ui::palette(r.hovered ? PaletteRow::AccentTint : PaletteRow::Panel, theme);
  const Color outline = ui::palette(r.hovered ? PaletteRow::Accent : PaletteRow::Border, theme);
  context.paint({toolkit::RectShape{b, {16, 16, 16, 16}, fill, {1, outline}}});
  const float cy = (b.top + b.bottom) / 2;
  if (avatar_of)
    paint_avatar(context, {b.left + 8 + kAvatarRadius, cy}, kAvatarRadius, initials,
                 account::avatar_colour(*avatar_of, theme), present);
  context.paint({toolkit::TextShape{{b.left + lead, cy - text.y / 2},
                                    std::string(label),
                                    13,
                                    ui::palette(r.hovered ? PaletteRow::StrongText : PaletteRow::BodyText, theme)}});
  return r;
}

// Starts the next chip on this line, or on the next when it would pass the
// right edge.
void place_chip(float right, float width) {
  // Moves to the right of the previous chip first, so the cursor shows where this one would begin.
  // With the edge at 600, a cursor at 520 and a width of 90, the chip would end at 610 and goes to
  // the next line. The explicit space is needed because recent_people_row sets the vertical item
  // spacing to zero.
  ImGui::SameLine(0, kChipGap);
  if (ImGui::GetCursorScreenPos().x + width > right) {
    ImGui::NewLine();
    ui::space(kChipGap);
  }
}

}  // namespace

void icon_section_heading(Context& context, std::string_view title) {
  ui::card_title_row(context, title, [](Context& c, toolkit::Rect rect, const ui::PaletteColours& colours) {
    ui::paint_person_glyph(c, rect, colours[static_cast<std::size_t>(PaletteRow::Accent)]);
  });
}

// How many names the collapsed strip leaves out. If the limit were 5, a list of 8 would hide 3,
// and a list of 5 or fewer would hide none. Comparing before subtracting keeps the unsigned result
// from wrapping round.
std::size_t hidden_people(std::size_t count, bool expanded) {
  return expanded || count <= kPeopleShownCollapsed ? 0 : count - kPeopleShownCollapsed;
}

std::optional<ChosenPerson> recent_people_row(Context& context, const std::vector<std::string>& people,
                                              const std::set<std::string>& online) {
  // A reference into the context's memory, so flipping it below lasts into later frames. The chips
  // of the current frame are already laid out by then, and the strip changes on the next one.
  bool& expanded = context.memory().data<bool>(ImHashStr(kPeopleExpandedId));
  const std::size_t shown = people.size() - hidden_people(people.size(), expanded);
  const float right = ImGui::GetCursorScreenPos().x + ImGui::GetContentRegionAvail().x;
  std::optional<ChosenPerson> chosen;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(kChipGap, 0));
  const ui::Response me = person_chip(context, "recent_people_me", "My activity", std::string_view("Me"), "Me", false);
  (void)ui::hover_text(context, me, kMyActivityHover);
  if (me.clicked) chosen = ChosenPerson{true, {}};
  for (std::size_t i = 0; i < shown; ++i) {
    const std::string& name = people[i];
    place_chip(right, chip_width(name, true));
    // The name chips share one widget key, so the index tells them apart, even when two entries
    // have the same name.
    ImGui::PushID(static_cast<int>(i));
    // The set is searched with the trimmed, lower-case name, so " Anna " finds "anna". Whoever
    // fills `online` has to supply names folded the same way.
    const bool present = online.contains(base::to_lower(base::trim(name)));
    if (person_chip(context, "recent_person", name, name, account::name_initials(name), present).clicked)
      chosen = ChosenPerson{false, name};
    ImGui::PopID();
  }
  // Tests the full count and not the hidden one, so the toggle stays available as "Show less" when
  // the strip is expanded and nothing is hidden.
  if (people.size() > kPeopleShownCollapsed) {
    const std::string label = expanded ? std::string("Show less")
                                       : "+" + std::to_string(people.size() - kPeopleShownCollapsed) + " more";
    place_chip(right, chip_width(label, false));
    if (person_chip(context, "recent_people_toggle", label, std::nullopt, {}, false).clicked) expanded = !expanded;
  }
  ImGui::PopStyleVar();
  return chosen;
}

void invitations_card(AppState& state, Context& context) {
  // Leaves before asking for the account client, which is wanted only when a user is signed in and
  // the account runtime exists.
  if (!account::signed_in(state) || !account::ui_state(state).runtime) return;
  const auto& invitations = account::account_client(state, context).state().invitations;
  if (invitations.empty()) return;
  std::optional<BannerAnswer> answer;
  library::animated_section(context, 1, [&] {
    (void)ui::raised_card(context, "invitations", [&] {
      ImGui::Dummy(ImVec2(ImGui::GetContentRegionAvail().x, 0));
      icon_section_heading(context, "Invitations");
      answer = invitation_cards(context, invitations);
    });
  });
  // The home screen's gesture: accepted (1) or declined (0), and which.
  if (answer)
    library::store_app_action(state, core::library::app_action::SetInvitationsView{
                                         answer->kind == BannerAnswer::Kind::Join ? 1u : 0u, answer->id});
}

void recent_people_card(AppState& state, Context& context) { recent_people_card_stretched(state, context, 0); }

void recent_people_card_stretched(AppState& state, Context& context, float extra_height) {
  // Takes names from the front of the saved list in its own order, up to kRecentPeopleShown. The
  // strip's collapsed limit then applies to this shortened list.
  const auto& users = state.history.config.connected_users;
  std::vector<std::string> people;
  for (std::size_t i = 0; i < users.size() && people.size() < kRecentPeopleShown; ++i)
    people.push_back(users[i].username);
  // Who is in the joined room now.
  std::set<std::string> online;
  // Outside a joined room the set stays empty, so nobody is marked present. Inside one, the folded
  // key is used and not the display name, to match the lookup in recent_people_row.
  if (app::record_of<room_link::RoomsState>(state).live.link.joined())
    for (const auto& [folded, name] : app::record_of<room_link::RoomsState>(state).live.presence_names.names)
      online.insert(folded);
  std::optional<ChosenPerson> chosen;
  library::animated_section(context, 4, [&] {
    (void)ui::raised_card(context, "recent_people", [&] {
      ImGui::Dummy(ImVec2(ImGui::GetContentRegionAvail().x, 0));
      icon_section_heading(context, "Recent people");
      ui::space(8);
      chosen = recent_people_row(context, people, online);
      if (extra_height > 0) ui::space(extra_height);
    });
  });
  // Handled after the card is complete, so the feed does not change state halfway through drawing
  // this section.
  if (!chosen) return;
  if (chosen->me) {
    lessons::LessonsState& lessons = lessons::lessons_state(state);
    lessons.feed_open = true;
    // With the person and room filters cleared, the feed opens on the user's own activity, not on
    // whatever was filtered last.
    lessons.feed_person.reset();
    lessons.feed_room.reset();
  } else {
    lessons::show_activity_with(state, chosen->name);
  }
}

}  // namespace tolvarine::client::rooms
