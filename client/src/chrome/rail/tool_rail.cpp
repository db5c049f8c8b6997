/*
 * Lays out the floating tool rail, from its grip to undo and redo, along with the flyout that
 * lists a group's tools. tool_rail_stage drives it: it gathers a RailInputs from the app state,
 * places the window and lets show_tool_rail draw the buttons, which writes button rectangles, the
 * grip's result and any flyout request back into the same struct. The stage then stores a dragged
 * position, runs favorites_stage and shows the flyout beside its button. The rail has to come
 * first, since both use rectangles from this frame. The open flyout is kept in the context's
 * memory between frames.
 */
#include "tolvarine/client/chrome/rail/tool_rail.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/instrument_toolbars.hpp"
#include "tolvarine/client/chrome/rail/favorites.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/cards/shapes.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"

namespace tolvarine::client::chrome {
namespace {

using toolkit::Color;
using toolkit::Point;
using toolkit::Rect;
using ui::PaletteRow;

// The core tool whose place in the hub is taken by the Erase & Fix group button.
constexpr ToolId kEraser = 3;

// The prefix keeps names apart when one tool appears both on the rail and in a flyout. An unknown
// byte is named after Tool::None.
std::string tool_name(std::string_view prefix, ToolId tool) {
  const auto t = core::tool_from_byte(tool);
  return std::string(prefix) + std::string(core::tool_variant_name(t.value_or(core::Tool::None)));
}

// 0 stands for no tool: with 5 active, toggling 5 gives 0 and toggling 7 gives 7.
void toggle(app::AppState& state, ToolId tool) {
  auto& active = app::record_of<records::ToolState>(state).active_tool;
  active = active == tool ? 0 : tool;
}

void rail_separator(toolkit::Context& context) {
  const ui::Response r = ui::add_widget_id(0, {36, 7}, ui::Sense::Hover);
  if (!r.visible || !ui::painter_visible()) return;
  const Point c = ui::center(r.rect);
  context.paint({toolkit::RectShape{
      {c.x - 14, c.y - 0.5f, c.x + 14, c.y + 0.5f}, {}, ui::palette(context, PaletteRow::Border), {}}});
}

void undo_redo_button(app::AppState& state, toolkit::Context& context, float size, bool undo) {
  // While the bar fixer is the tool, Undo and Redo walk its own history.
  RailButton b{{"", undo ? ui::IconKind::Undo : ui::IconKind::Redo},
               undo ? "undo" : "redo",
               undo ? "Undo" : "Redo",
               undo ? "Ctrl+Z" : "Ctrl+Y",
               "",
               size,
               false,
               true};
  // While the timeline view holds a position the button is still drawn, but a click runs no
  // command.
  if (rail_icon_button(context, b).clicked && !registry::timeline_view(state).position) {
    (void)registry::run_command(undo ? registry::kUndoCommand : registry::kRedoCommand, state, context);
  }
}

struct FlyoutColors {
  Color accent, selected_fill, label, key, badge_fill, badge_stroke;
};
FlyoutColors flyout_colors(core::AppTheme theme) {
  using toolkit::rgb;
  // Static, so the table is built once. theme_index picks the row, so the rows must follow its
  // order, and a new theme needs a row here or the lookup would read past the end.
  static const FlyoutColors kColors[] = {
      {rgb(210, 160, 92), {86, 70, 17, 36}, rgb(242, 221, 184), rgb(237, 228, 214), rgb(20, 17, 16), rgb(46, 39, 33)},
      {rgb(86, 86, 90), {30, 30, 32, 36}, rgb(18, 18, 20), rgb(28, 28, 31), rgb(226, 226, 230), rgb(222, 222, 227)},
      {rgb(148, 85, 23), {58, 30, 4, 36}, rgb(28, 21, 13), rgb(39, 31, 23), rgb(229, 218, 200), rgb(200, 182, 154)},
      {rgb(148, 85, 23), {58, 30, 4, 36}, rgb(28, 21, 13), rgb(39, 31, 23), rgb(229, 218, 200), rgb(200, 182, 154)},
      {rgb(28, 105, 196), {5, 39, 79, 36}, rgb(14, 26, 42), rgb(20, 34, 52), rgb(222, 232, 242), rgb(188, 206, 226)},
  };
  return kColors[ui::theme_index(theme)];
}

}  // namespace

// The fourth slot of tool_group_memory decides which of the two tools the group's button shows.
RailGroup erase_fix_group(const app::AppState& state) {
  return {
      "Erase & Fix", {kEraser, records::kBarFixerTool}, app::record_of<records::ToolState>(state).tool_group_memory[3]};
}

// The button shows as selected while its tool is active, and clicking it then puts the tool away.
void rail_tool_button(app::AppState& state, toolkit::Context& context, ToolId tool, float size) {
  const ui::RailEntry e = ui::rail_entry(tool);
  RailButton b{e.icon,
               tool_name("tool:", tool),
               std::string(e.label),
               std::string(e.key),
               std::string(e.description),
               size,
               app::record_of<records::ToolState>(state).active_tool == tool,
               true};
  if (rail_icon_button(context, b).clicked) toggle(state, tool);
}

// One button for a whole group. A plain click toggles the group's current tool; a click on the
// corner, a long press or a secondary click asks for the flyout instead. The flyout is not opened
// here: the result tells the caller to flip it.
GroupButtonResult rail_group_button(app::AppState& state, toolkit::Context& context, const GroupButtonRequest& request,
                                    const RailGroup& group) {
  const ui::RailEntry e = ui::rail_entry(group.current);
  // Lit when any tool of the group is active, not just the one whose icon is shown.
  const bool selected = std::find(group.tools.begin(), group.tools.end(),
                                  app::record_of<records::ToolState>(state).active_tool) != group.tools.end();
  RailButton b{
      e.icon,   request.name, std::string(e.label), std::string(e.key), std::string(request.body), request.size,
      selected, true};
  // The "more" corner, 15 x 15 at the button's bottom-right, senses the
  // pointer before the button does, so that a click on it is not the
  // button's.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  const Rect corner{at.x + request.size - 15, at.y + request.size - 15, at.x + request.size, at.y + request.size};
  // The id is seeded with "hub_more" and the corner's own name, so the corners of several groups
  // in one window stay distinct.
  const AheadResponse ahead = sense_ahead(
      ImHashStr(request.corner_name.c_str(), 0, ImHashStr("hub_more", 0, ImGui::GetID(""))), corner);
  const bool corner_hovered = ahead.hovered, corner_clicked = ahead.clicked;
  const RailResponse r = rail_icon_button(context, b);
  register_rect(context, request.corner_name, corner);
  if (ui::painter_visible()) {
    const Color c = swatch_color(ui::effective_app_theme(context), selected, corner_hovered || request.open);
    // A filled triangle with legs of 5.5, set 4 in from the bottom and right edges. It is smaller
    // than the 15 by 15 area that reacts to the pointer.
    context.paint({toolkit::PathShape{{{r.rect.right - 4, r.rect.bottom - 4},
                                       {r.rect.right - 9.5f, r.rect.bottom - 4},
                                       {r.rect.right - 4, r.rect.bottom - 9.5f}},
                                      true,
                                      c,
                                      {}}});
  }
  if (corner_hovered) {
    ui::hand_cursor_if(true);
    // sense_ahead gives no Response, so one is filled in by hand for the tooltip to hang on.
    ui::Response over;
    over.id = ahead.id;
    over.rect = corner;
    over.hovered = true;
    chrome_tooltip(context, over, group.name, {}, "Show every tool in this group.");
  }
  GroupButtonResult out{r.rect, false};
  if (corner_clicked) context.request_repaint();
  if (corner_clicked || r.long_pressed || r.secondary_clicked) {
    // Comes before the plain click, so a gesture that asks for the flyout leaves the active tool
    // alone.
    out.toggle_flyout = true;
  } else if (r.clicked && !corner_hovered) {
    toggle(state, group.current);
  }
  return out;
}

// Draws the core tools in order, with the eraser's place given to the Erase & Fix group. The
// returned rectangle and flag belong to that group button; the other tools handle their clicks
// themselves.
GroupButtonResult show_toolbox_hub(app::AppState& state, toolkit::Context& context, float size, bool open) {
  GroupButtonResult out{{}, false};
  for (ToolId tool : ui::core_entry_tools()) {
    if (tool != kEraser) {
      rail_tool_button(state, context, tool, size);
      continue;
    }
    const RailGroup group = erase_fix_group(state);
    const ui::RailEntry current = ui::rail_entry(group.current);
    // A current tool of 0 or above 23 gets an empty body instead of a description.
    const std::string_view body = group.current == 0 || group.current > 23 ? "" : current.description;
    out = rail_group_button(state, context, {tool_name("tool:", group.current), "toolbox_hub:more", body, size, open},
                            group);
  }
  return out;
}

// Lays out and registers the row, and returns the click without acting on it. Painting is skipped
// when nothing can be seen, but the response still counts.
ui::Response flyout_tool_row(toolkit::Context& context, ToolId tool, bool selected) {
  const ui::RailEntry e = ui::rail_entry(tool);
  const std::string name = tool_name("flyout:", tool);
  const ui::Response r = ui::add_widget(name, {196, 30}, ui::Sense::Click);
  register_rect(context, name, r.rect);
  if (!r.visible) return r;
  const float t = ui::animate_bool(context, ImHashStr("hover", 0, r.id), r.hovered, 0.12f);
  ui::hand_cursor_if(r.hovered);
  if (!ui::painter_visible()) return r;
  const FlyoutColors c = flyout_colors(ui::effective_app_theme(context));
  const toolkit::CornerRadius round{10, 10, 10, 10};
  // The selected fill takes precedence, so hovering the active tool's row does not change its
  // background.
  if (selected) context.paint({toolkit::RectShape{r.rect, round, c.selected_fill, {1, c.accent}}});
  else if (t > 0) context.paint({toolkit::RectShape{r.rect, round, scaled_color(c.accent, 0.14f * t), {}}});
  const float cy = (r.rect.top + r.rect.bottom) / 2;
  const float ix = r.rect.left + 17;
  const Rect icon{ix - 8, cy - 8, ix + 8, cy + 8};
  ui::paint_rail_icon(context, e.icon, icon, c.accent, 13);
  const Point label = ui::text_extent(e.label, 13);
  context.paint({toolkit::TextShape{{icon.right + 9, cy - label.y / 2}, std::string(e.label), 13, c.label}});
  if (!e.key.empty()) {
    const float kx = r.rect.right - 17;
    // A badge of 18 by 17 centred 17 from the right edge, with the key's text centred in it by its
    // measured size. Tools without a key get no badge.
    const Rect badge{kx - 9, cy - 8.5f, kx + 9, cy + 8.5f};
    context.paint({toolkit::RectShape{badge, {4, 4, 4, 4}, c.badge_fill, {1, c.badge_stroke}}});
    const Point k = ui::text_extent(e.key, 10.5f);
    context.paint({toolkit::TextShape{{kx - k.x / 2, cy - k.y / 2}, std::string(e.key), 10.5f, c.key}});
  }
  return r;
}

// Returns the clicked tool, or nothing, and leaves the active tool to tool_rail_stage.
std::optional<ToolId> show_rail_flyout(toolkit::Context& context, const RailGroup& group, ToolId current) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  ImGui::Dummy(ImVec2(0, 4));
  ImGui::Indent(8);
  ui::small_accent_label(context, group.name);
  ImGui::Unindent(8);
  ImGui::Dummy(ImVec2(0, 2));
  std::optional<ToolId> chosen;
  for (ToolId tool : group.tools)
    if (flyout_tool_row(context, tool, tool == current).clicked) chosen = tool;
  ImGui::PopStyleVar();
  return chosen;
}

// Reads its layout from `in` and reports back through it: button_rects, grip_result and
// flyout_request are outputs that tool_rail_stage uses once the window is finished.
void show_tool_rail(RailInputs& in, app::AppState& state, toolkit::Context& context) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
  // One slot per group and a last one for the hub. The bounds are inverted, left at plus and right
  // at minus infinity, so a slot whose button is not drawn contains no point.
  in.button_rects.assign(in.groups.size() + 1,
                         Rect{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()});
  in.grip_result = toolbar_grip(context, "tool_rail:grip", in.size, 8, "Move the toolbar",
                                "Drag to put it anywhere. Double-click to put it back.");
  // Shared by the two places the hub can take. A request carries the opposite of this button's
  // open state: clicking it while open closes the flyout, and clicking it while another group's is
  // open moves the flyout here.
  auto hub = [&] {
    const bool open = in.open_flyout.open && in.open_flyout.index == in.hub_index;
    const GroupButtonResult r = show_toolbox_hub(state, context, in.size, open);
    in.button_rects[in.hub_index] = r.rect;
    if (r.toggle_flyout) in.flyout_request = FlyoutState{!open, in.hub_index};
  };
  // The hub leads the rail unless the instrument's tools go first, in which case it follows the
  // groups below. With the favourites bar on it is left out of both places.
  if (!in.instrument_first && !in.show_favorites) {
    hub();
    if (in.separator_after_hub) rail_separator(context);
  }
  for (ToolId tool : in.singles) rail_tool_button(state, context, tool, in.size);
  if (in.show_favorites) show_favorites_bar(state, context, in.size);
  // The index i names the button, its rectangle slot and its flyout, so the three have to stay in
  // step.
  for (std::size_t i = 0; i < in.groups.size(); ++i) {
    const bool open = in.open_flyout.open && in.open_flyout.index == i;
    const std::string n = std::to_string(i);
    const GroupButtonResult r = rail_group_button(
        state, context, {"hub:" + n, "hub:" + n + ":more", in.groups[i].name, in.size, open}, in.groups[i]);
    in.button_rects[i] = r.rect;
    if (r.toggle_flyout) in.flyout_request = FlyoutState{!open, i};
  }
  if (in.instrument_first && !in.show_favorites) {
    rail_separator(context);
    hub();
  }
  rail_separator(context);
  undo_redo_button(state, context, in.size, true);
  undo_redo_button(state, context, in.size, false);
  ImGui::PopStyleVar();
}

// The name of the shown toolbar is the key for rail_positions, so the rail can keep a different
// place for each.
std::string_view rail_key(const app::AppState& state) { return chrome::shown_toolbar_name(state); }

// Finds the largest whole button size with which the rail fits the height, within 26 to 36. At the
// lower limit it stops shrinking, so a long rail can be taller than the space.
float rail_button_size(float usable_height, const RailCounts& c) {
  // Undo and redo give the 2; with favourites the add and arrange buttons make it 4. The 8 counts
  // only without favourites, which is also when the hub is drawn. n is therefore at least 2, and n
  // - 1 below cannot wrap.
  std::size_t n = (c.show_favorites ? c.favourites + 4 : 2) + c.music + (c.show_favorites ? 0 : 8) + c.groups;
  const bool sections = c.groups > 0 || c.music > 0 || c.show_favorites;
  // The height that does not scale with the buttons. A plain rail has n = 10, so 18 + 41 + 10 =
  // 69; a height of 350 leaves 281, which gives 28 per button, and 500 gives 43, cut to 36.
  const float fixed = float(n - 1) * 2 + (sections ? 50 : 41) + (c.in_room ? 14 : 0) + 8 + 2;
  // Counted after the gaps were added up, so the extra place in a room adds a button's height but
  // no further gap of 2.
  if (c.in_room) ++n;
  const float size = std::floor((usable_height - fixed) / float(n));
  return std::clamp(size, 26.0f, 36.0f);
}

namespace {

constexpr ImGuiWindowFlags kAreaFlags = kFloatingAreaFlags;
// How far the rail's card reaches past its buttons.
constexpr float kRailCardMargin = 4;

// The window's place and size as of the last frame, if called before its Begin in this one. Empty
// until the window has first been shown, or if it was not active in the last frame.
std::optional<Rect> area_rect(const char* name) {
  const ImGuiWindow* w = ImGui::FindWindowByName(name);
  if (!w || !w->WasActive) return std::nullopt;
  return Rect{w->Pos.x, w->Pos.y, w->Pos.x + w->Size.x, w->Pos.y + w->Size.y};
}

// True in the frame a left or right press begins with the pointer in none of the rectangles. An
// empty list therefore makes such a press count as outside.
bool pressed_outside(const std::vector<Rect>& rects) {
  if (!ImGui::IsMouseClicked(ImGuiMouseButton_Left) && !ImGui::IsMouseClicked(ImGuiMouseButton_Right)) return false;
  const ImVec2 m = ImGui::GetIO().MousePos;
  return std::none_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.contains({m.x, m.y}); });
}

// Empty when the music toolbar is hidden or the shell is fullscreen. The order here is the order
// of the buttons on the rail.
std::vector<ToolId> music_tools(const app::AppState& state) {
  if (!app::record_of<records::ToolbarState>(state).music_toolbar_shown || state.shell.fullscreen) return {};
  std::vector<ToolId> tools = {12, 13, 15, 16, 17, 18, 19, 20};
  if (state.history.config.enable_experimental_audition) tools.push_back(records::kPassageAuditionTool);
  return tools;
}

// True when the profile's instrument family is known and that same family's toolbar is shown. A
// guitar profile with just the piano toolbar open gives false.
bool instrument_first(const app::AppState& state) {
  const auto family = chrome::profile_family(state.history.config.instrument_profile);
  const auto& t = app::record_of<records::ToolbarState>(state);
  if (!family) return false;
  return (t.guitar_toolbar_shown && *family == core::InstrumentKind::Guitar) ||
         (t.violin_toolbar_shown && *family == core::InstrumentKind::Strings) ||
         (t.piano_toolbar_shown && *family == core::InstrumentKind::Piano);
}

}  // namespace

// Call it once per frame. The rail's window comes first, then the grip's result, the favourites
// and the flyout, since the later steps rely on what the earlier ones laid out.
void tool_rail_stage(app::AppState& state, toolkit::Context& context, Rect usable) {
  // A reference into the context's memory, so assigning to it is what carries the flyout over to
  // the next frame.
  auto& flyout = context.memory().data<FlyoutState>(ImHashStr("rail_flyout_state"));
  // In these three states the rail is not drawn; at most the audition button remains.
  const bool reduced = state.shell.fullscreen || registry::timeline_view(state).position ||
                       state.document.room_read_only;
  const bool in_room = app::is_room(state.document);
  const float centre_y = (usable.top + usable.bottom) / 2;
  if (reduced) {
    // The return below skips the code that would otherwise close the flyout and the picker, so
    // both are closed here and do not reappear when the rail comes back.
    flyout = {};
    app::record_of<records::ToolbarState>(state).favorites.picker_open = false;
    const auto& t = app::record_of<records::ToolbarState>(state);
    const bool instrument = t.music_toolbar_shown || t.guitar_toolbar_shown || t.violin_toolbar_shown ||
                            t.piano_toolbar_shown;
    if (!state.shell.fullscreen && instrument && state.history.config.enable_experimental_audition) {
      // The pivot of 0.5 hangs the window by its vertical middle, so it is centred on the given y
      // whatever its height.
      ImGui::SetNextWindowPos(ImVec2(usable.left + 12, centre_y - 50), ImGuiCond_Always, ImVec2(0, 0.5f));
      if (ImGui::Begin("viewer_audition", nullptr, kAreaFlags)) {
        ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(2, 2));
        rail_tool_button(state, context, records::kPassageAuditionTool, 36);
        ImGui::PopStyleVar();
      }
      ImGui::End();
    }
    return;
  }
  RailInputs in;
  for (const auto& g : chrome::instrument_toolbar_groups(state)) in.groups.push_back({g.name, g.tools, g.remembered});
  in.singles = music_tools(state);
  in.show_favorites = state.history.config.show_favorites_toolbar;
  if (in.show_favorites)
    for (core::Tool tool : core::tools_from_names(app::record_of<records::ToolbarState>(state).favorites.names))
      in.favourites.push_back(core::tool_byte(tool));
  // Needs the favourites, singles and groups filled in above, since their counts decide how tall
  // the rail becomes.
  in.size = rail_button_size(usable.height(),
                             {in.favourites.size(), in.show_favorites, in.singles.size(), in.groups.size(), in_room});
  in.instrument_first = instrument_first(state);
  in.separator_after_hub = !in.singles.empty() || !in.groups.empty();
  // One past the last group, which is also the extra slot at the end of button_rects.
  in.hub_index = in.groups.size();
  // The groups can differ from those of the last frame. An index beyond the hub's is dropped, so a
  // flyout opened on group 2 closes when a single group remains, and button_rects is not read out
  // of range later.
  in.open_flyout = flyout.open && flyout.index <= in.groups.size() ? flyout : FlyoutState{};

  const std::string key(rail_key(state));
  auto& positions = state.history.config.rail_positions;
  const std::optional<Rect> last = area_rect("tool_rail");
  Point used{};
  // The saved place is limited to the usable area for display only; the stored value is kept, so
  // the rail returns to it when the window grows again. A saved x of 1900 with the right edge at
  // 1280 and a width of 44 is shown at 1236.
  if (auto it = positions.find(key); it != positions.end()) {
    const float w = last ? last->width() : in.size + 8;
    const float h = last ? last->height() : 0;
    // The inner max keeps the upper bound from falling below the lower one when the rail is larger
    // than the area, which std::clamp does not allow.
    used = {std::clamp(it->second.x, usable.left, std::max(usable.left, usable.right - w)),
            std::clamp(it->second.y, usable.top, std::max(usable.top, usable.bottom - h))};
    ImGui::SetNextWindowPos(ImVec2(used.x, used.y), ImGuiCond_Always, ImVec2(0, 0));
  } else {
    // In a room the centre moves up by half of what a further button and its 14 of space take: 25
    // for a size of 36.
    const float y = centre_y - (in_room ? (14 + in.size) / 2 : 0);
    ImGui::SetNextWindowPos(ImVec2(usable.left + 12, y), ImGuiCond_Always, ImVec2(0, 0.5f));
    // Starting point for a drag in case the rail's rectangle cannot be found later on.
    used = last ? Point{last->left, last->top} : Point{usable.left + 12, y};
  }
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  if (ImGui::Begin("tool_rail", nullptr, kAreaFlags)) {
    // Popped right after Begin, so the zero padding applies to the rail's window and not to
    // windows opened from within it. The else branch needs its own pop to keep the style stack
    // balanced.
    ImGui::PopStyleVar();
    // Set up before the buttons are drawn, because the card must lie beneath them although its
    // size is known only afterwards.
    ui::BehindContent behind(context);
    show_tool_rail(in, state, context);
    const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
    register_rect(context, "tool_rail", {p.x, p.y, p.x + s.x, p.y + s.y});
    // The buttons stand on a card of their own, a little wider than they
    // are: over a page zoomed in they stay clear of its notes.
    if (ui::painter_visible()) {
      const Rect card{p.x - kRailCardMargin, p.y - kRailCardMargin, p.x + s.x + kRailCardMargin,
                      p.y + s.y + kRailCardMargin};
      // The card reaches 4 past the window on each side, so the clip rectangle is widened without
      // being intersected with the window's own; otherwise the card's edges would be cut off.
      ImGui::GetWindowDrawList()->PushClipRect(ImVec2(card.left, card.top), ImVec2(card.right, card.bottom), false);
      behind.paint({toolkit::CompositeShape{ui::raised_card_shapes(card, 0, ui::effective_app_theme(context), 14)}});
      ImGui::GetWindowDrawList()->PopClipRect();
    }
  } else {
    ImGui::PopStyleVar();
  }
  ImGui::End();

  // The grip: the place follows the drag and is saved once it ends.
  const GripResponse& grip = in.grip_result;
  if (grip.drag_delta) {
    // From where the rail was laid out in this frame.
    const std::optional<Rect> now = find_rect(context, "tool_rail");
    const Point corner = now ? Point{now->left, now->top} : used;
    // The first drag creates the entry, and from then on the rail is placed by it instead of being
    // centred.
    positions[key] = {corner.x + grip.drag_delta->x, corner.y + grip.drag_delta->y};
  }
  // While the drag runs the position changes in memory alone; the file is written once, when it
  // stops.
  if (grip.drag_stopped && positions.contains(key)) (void)core::save_history_config(state.history);
  // Erasing the entry brings back the default place on the next frame. Nothing is written if the
  // rail was already there.
  if (grip.double_clicked && positions.erase(key) > 0) (void)core::save_history_config(state.history);

  favorites_stage(state, context, usable);

  // A request from this frame's buttons replaces the earlier state, and the result is stored for
  // the next frame even when it closes the flyout.
  if (in.flyout_request) in.open_flyout = *in.flyout_request;
  flyout = in.open_flyout;
  if (flyout.open) {
    const std::optional<Rect> rail = find_rect(context, "tool_rail");
    const float x = rail ? rail->right + 6 : -std::numeric_limits<float>::infinity();
    const Rect slot = in.button_rects[flyout.index];
    // The index past the groups means the hub, whose group is built afresh instead of being taken
    // from the list.
    const RailGroup group = flyout.index == in.groups.size() ? erase_fix_group(state) : in.groups[flyout.index];
    ImGui::SetNextWindowPos(ImVec2(x, slot.top - 4), ImGuiCond_Always, ImVec2(0, 0));
    std::optional<ToolId> chosen;
    std::optional<Rect> shown;
    // The flag for no background is removed, since the flyout relies on the window's own
    // background while the rail paints its card.
    if (ImGui::Begin("rail_flyout", nullptr, kAreaFlags & ~ImGuiWindowFlags_NoBackground)) {
      chosen = show_rail_flyout(context, group, app::record_of<records::ToolState>(state).active_tool);
      const ImVec2 p = ImGui::GetWindowPos(), s = ImGui::GetWindowSize();
      shown = Rect{p.x, p.y, p.x + s.x, p.y + s.y};
      register_rect(context, "rail_flyout", *shown);
    }
    ImGui::End();
    if (chosen) {
      context.request_repaint();
      // Set rather than toggled: choosing the tool that is already active keeps it active. The
      // flyout closes after a choice, unlike the favourites picker.
      app::record_of<records::ToolState>(state).active_tool = *chosen;
      flyout = {};
    } else {
      // The group buttons count as inside, so a press on one is left to that button. Otherwise the
      // press would close the flyout and the click that follows would open it again.
      std::vector<Rect> inside = in.button_rects;
      if (shown) inside.push_back(*shown);
      // A flyout requested in this very frame is not tested, so the click that opened it cannot
      // close it at once.
      if (!in.flyout_request && (pressed_outside(inside) || toolkit::key_pressed(context, toolkit::Key::Escape)))
        flyout = {};
    }
  }
}

}  // namespace tolvarine::client::chrome
