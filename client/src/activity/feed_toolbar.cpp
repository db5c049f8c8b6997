/*
 * Draws the feed's toolbar row and its room filter banner, and turns a chosen request into changes
 * of the lessons state. The drawing functions don't touch that state: a click puts a request into
 * the caller's slot, and apply_feed_request carries it out. Both rows are laid out by hand, with
 * place setting the cursor for an item and end_row handing the finished row back to the normal
 * layout. A slot is written on a click and otherwise keeps what the caller had in it.
 */
#include "tolvarine/client/activity/feed_toolbar.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_search_field.hpp"

namespace tolvarine::client::activity {
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

constexpr float kToolbarHeight = 44, kToggleHeight = 34, kGap = 8;

// Puts the cursor at `x`, the item of `height` centred on the row.
void place(float x, float row_top, float row_height, float height) {
  // A 34-high toggle in a 44-high row starts 5 below the row's top; an item taller than the row
  // starts at the top, not above it.
  ImGui::SetCursorScreenPos(ImVec2(x, row_top + std::max(0.0f, (row_height - height) / 2)));
}

// Ends a row laid out by `place`: the cursor under it, the row's height
// taken by the layout.
void end_row(ImVec2 start, float width, float height) {
  // The items moved the cursor about, so it returns to the row's start before the dummy item
  // claims the whole height.
  ImGui::SetCursorScreenPos(start);
  ImGui::Dummy(ImVec2(std::max(width, 0.0f), height));
}

}  // namespace

// The dark rosewood theme has fixed colours of its own; the other themes take theirs from the
// palette rows.
ui::ButtonStyle mine_toggle_style(core::AppTheme theme, bool selected) {
  ui::ButtonStyle style;
  style.font_size = 13;
  style.strong = selected;
  if (theme == core::AppTheme::DarkRosewood) {
    style.fill = selected ? Color{210, 160, 92, 255} : Color{20, 17, 16, 255};
    style.text_color = selected ? Color{38, 26, 14, 255} : Color{150, 142, 132, 255};
    style.stroke_color = selected ? Color{232, 182, 101, 255} : Color{90, 74, 56, 255};
    return style;
  }
  const auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  style.fill = row(selected ? PaletteRow::Accent : PaletteRow::CardSurface);
  style.text_color = row(selected ? PaletteRow::OnAccentText : PaletteRow::MutedText);
  style.stroke_color = row(selected ? PaletteRow::AccentHover : PaletteRow::Border);
  return style;
}

void activity_feed_toolbar(Context& context, const FeedToolbarInputs& in, std::string& search,
                           std::optional<FeedRequest>& slot) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // Horizontal spacing is zeroed because gaps are added by hand; the pop further down must stay
  // paired with this push.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, ImGui::GetStyle().ItemSpacing.y));
  const ImVec2 start = ImGui::GetCursorScreenPos();
  // Measured before anything is drawn, while the cursor still stands at the row's start.
  const float available = ImGui::GetContentRegionAvail().x;
  const float row_height = std::max(kToolbarHeight, kToggleHeight);

  place(start.x, start.y, row_height, ui::text_extent(kBackToDashboard, 14).y);
  const ui::Response back = ui::text_label(context, kBackToDashboard, 14, in.back_color, 0, ui::Sense::Click);
  if (back.clicked) slot = BackToDashboard{};

  // The toggle and the field keep to the right edge while there is room;
  // on a narrow page they follow the way back, in the same order.
  const float spacer = std::max(0.0f, available - (in.search_width + in.toggle_width + kGap));
  // With 800 available, a 240 search field and an 80 toggle, the spacer is 800 - 328 = 472, and
  // the field ends at 472 + 80 + 8 + 240 = 800.
  const float toggle_left = std::max(back.rect.right, start.x + spacer);
  place(toggle_left, start.y, row_height, kToggleHeight);
  ui::TextButton toggle = ui::themed_text_button(kMine, mine_toggle_style(theme, in.mine));
  toggle.min_size = {in.toggle_width, kToggleHeight};
  const ui::Response mine = toggle.show(context);
  (void)ui::hover_text(context, mine, kMineHover);
  if (mine.clicked) slot = ToggleMine{};

  // Placed from the toggle's drawn rectangle, so a toggle that grew past its minimum width pushes
  // the field along.
  place(mine.rect.right + kGap, start.y, row_height, kToolbarHeight);
  (void)ui::icon_search_field(context, in.search_width, search, kFeedSearchHint, ui::search_icon);
  ImGui::PopStyleVar();
  end_row(start, available, row_height);
}

void feed_room_filter_banner(Context& context, std::string_view room_name, Color accent, Color muted,
                             std::optional<FeedRequest>& slot) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, ImGui::GetStyle().ItemSpacing.y));
  const ImVec2 start = ImGui::GetCursorScreenPos();
  const std::string label = "Showing " + ui::bidi_display_text(room_name).str();
  // The sizes 12 and 14 measured here must match those drawn below, or the texts are no longer
  // centred.
  const float row_height = std::max(ui::text_extent(label, 12).y, ui::text_extent(kShowAllRooms, 14).y);
  place(start.x, start.y, row_height, ui::text_extent(label, 12).y);
  const ui::Response shown = ui::text_label(context, label, 12, muted);
  place(shown.rect.right + kGap, start.y, row_height, ui::text_extent(kShowAllRooms, 14).y);
  if (ui::text_label(context, kShowAllRooms, 14, accent, 0, ui::Sense::Click).clicked)
    slot = SetRoomFilter{std::nullopt};
  ImGui::PopStyleVar();
  end_row(start, ImGui::GetContentRegionAvail().x, row_height);
}

void apply_feed_request(lessons::LessonsState& lessons, const FeedRequest& request) {
  if (std::holds_alternative<BackToDashboard>(request)) {
    // Leaving the feed also drops its person and room filters; feed_include_own stays as it was.
    lessons.feed_open = false;
    lessons.feed_person.reset();
    lessons.feed_room.reset();
  } else if (std::holds_alternative<ToggleMine>(request)) {
    lessons.feed_include_own = !lessons.feed_include_own;
  } else if (const auto* filter = std::get_if<SetRoomFilter>(&request)) {
    // An empty room lifts the filter, which is what the banner's link asks for.
    lessons.feed_room = filter->room;
  }
}

}  // namespace tolvarine::client::activity
