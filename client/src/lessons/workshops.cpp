/*
 * Fetches the workshops the user hosts and draws them as cards on which whole groups or single
 * participants are ticked for an invitation. A request runs on a detached thread and queues its
 * list with the number it was asked under; take_hosted_workshops applies it on the frame's side.
 * The cards keep no selection of their own: they read and change the WorkshopSharing inside
 * LessonsState through the core functions, and add_chosen_workshop_invitees later passes that
 * selection on as editors and viewers. Drawing nests from section to card to group to chip, with
 * cards, groups and chips each in an id scope of their own.
 */
#include "tolvarine/client/lessons/workshops.hpp"

#include <imgui.h>

#include <algorithm>
#include <thread>

#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/ui/text/fitted.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::lessons {
using core::GroupTick;
using core::HostedWorkshop;
using core::WorkshopGroup;
using core::WorkshopSharing;
using toolkit::Color;
using toolkit::Context;
using toolkit::Point;
using toolkit::Rect;
using ui::PaletteRow;

// Creates the record on first use, so the caller can rely on the reference.
// add_chosen_workshop_invitees and clear_workshop_selection test the record themselves instead, as
// there is nothing to add or clear before it exists.
LessonsState& lessons_state(app::AppState& state) {
  if (!app::record_of<std::shared_ptr<lessons::LessonsState>>(state))
    app::record_of<std::shared_ptr<lessons::LessonsState>>(state) = std::make_shared<LessonsState>();
  return *app::record_of<std::shared_ptr<lessons::LessonsState>>(state);
}

void show_activity_with(app::AppState& state, std::string_view person) {
  LessonsState& lessons = lessons_state(state);
  lessons.feed_open = true;
  lessons.feed_person = std::string(person);
  // Reset so that a room set earlier does not stay in force beside the new person.
  lessons.feed_room.reset();
}

core::WorkshopSharing& workshop_sharing(app::AppState& state) { return lessons_state(state).workshops; }

void request_hosted_workshops(app::AppState& state) {
  std::optional<account::ServiceAccess> access = account::service_access(state);
  if (!access) return;
  LessonsState& lessons = lessons_state(state);
  // Numbered on the caller's side before the thread starts, so the numbers follow the order of
  // asking and not the order in which answers arrive.
  const std::uint64_t asked = core::ask_for_hosted_workshops(lessons.workshops);
  // The worker holds its own access and a share of the reply queue. It uses nothing from AppState,
  // which may change or go away while the request runs.
  std::thread([access = std::move(*access), replies = lessons.workshop_replies, asked] {
    auto list = core::fetch_hosted_workshops(*access.transport, access.base, access.token);
    if (!list) return;  // the list on screen stays
    toolkit::RepaintHandle repaint;
    {
      std::lock_guard lock(replies->mutex);
      replies->lists.push_back({asked, std::move(*list)});
      // Copied under the lock because take_hosted_workshops rewrites it on each run; the repaint
      // itself is requested once the lock is released.
      repaint = replies->repaint;
    }
    // An idle window shows the list without waiting for the next input.
    repaint.request_repaint();
  }).detach();
}

void take_hosted_workshops(app::AppState& state, Context& context) {
  LessonsState& lessons = lessons_state(state);
  std::vector<HostedWorkshopsAnswer> lists;
  {
    std::lock_guard lock(lessons.workshop_replies->mutex);
    lists.swap(lessons.workshop_replies->lists);
    // Left here for the workers, which have no Context of their own: a fetch that ends while no
    // frames are being drawn asks for one through this handle.
    lessons.workshop_replies->repaint = context.repaint_handle();
  }
  // Each fetch has a thread of its own: an older list may arrive last.
  for (auto& list : lists) core::apply_hosted_workshops(lessons.workshops, std::move(list.workshops), list.asked);
}

void add_chosen_workshop_invitees(app::AppState& state, std::vector<std::string>& editors,
                                  std::vector<std::string>& viewers) {
  if (app::record_of<std::shared_ptr<lessons::LessonsState>>(state))
    core::add_workshop_invitees(app::record_of<std::shared_ptr<lessons::LessonsState>>(state)->workshops, editors,
                                viewers);
}

void clear_workshop_selection(app::AppState& state) {
  if (app::record_of<std::shared_ptr<lessons::LessonsState>>(state))
    app::record_of<std::shared_ptr<lessons::LessonsState>>(state)->workshops.selection.clear();
}

namespace {

constexpr float kSectionWidth = 420;
// Leaves 12 of the section's 420 free to the right of the cards, the side on which ImGui puts the
// scrollbar of the child window.
constexpr float kCardsWidth = 408;
// The pointer's fill over a control, in every theme.
constexpr Color kHoverFill{58, 30, 4, 255};

// Filled by position in colors_of. All members have the same type, so a changed order here would
// still compile and would silently swap colours.
struct Colors {
  Color card, surface, light, border, accent, accent_hover, on_accent, text, title, muted, live, hover;
};

Colors colors_of(Context& context) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto row = [theme](PaletteRow r) { return ui::palette(r, theme); };
  return {row(PaletteRow::CardSurface),  row(PaletteRow::Panel),    row(PaletteRow::Field),
          row(PaletteRow::Border),       row(PaletteRow::Accent),   row(PaletteRow::AccentHover),
          row(PaletteRow::OnAccentText), row(PaletteRow::BodyText), row(PaletteRow::StrongText),
          row(PaletteRow::MutedText),    row(PaletteRow::Green),    ui::with_alpha(kHoverFill, 36)};
}

Color at_opacity(Color c, float opacity) {
  // The clamp comes before the cast because a float outside the byte's range has no defined
  // conversion. The fraction is cut off: 0.12 gives 30.6 and so an alpha of 30.
  return ui::with_alpha(Color{c.r, c.g, c.b, 255}, static_cast<std::uint8_t>(std::clamp(opacity, 0.0f, 1.0f) * 255));
}

bool visible() { return ui::painter_visible(); }

const char* group_label(WorkshopGroup group) {
  return group == WorkshopGroup::Confirmed ? "Confirmed" : "Waiting list";
}

// Skips only the painting. The widgets themselves are still added when nothing is visible, so
// layout, ids and scroll height do not depend on what is in view.
void paint(Context& context, toolkit::Shape shape) {
  if (visible()) context.paint(std::move(shape));
}

// The points are offsets from `origin`, joined in the order given and left open, so three of them
// make the two strokes of a tick.
void check_mark(Context& context, Point origin, std::initializer_list<Point> points, float width, Color color) {
  toolkit::PathShape path;
  for (const Point& p : points) path.points.push_back({origin.x + p.x, origin.y + p.y});
  path.stroke = {width, color};
  paint(context, {path});
}

// A row item of `size` whose text is centred in height.
ui::Response centred_text(Context& context, std::string_view key, std::string_view text, float size, float height,
                          Color color) {
  const Point extent = ui::text_extent(text, size);
  const ui::Response r = ui::add_widget(key, {extent.x, height}, ui::Sense::Hover);
  if (visible()) ui::paint_text(context, {r.rect.left, r.rect.top + (height - extent.y) / 2}, text, size, color);
  return r;
}

// Draws the three states and returns the click; the caller does the toggling, so the new state
// shows from the next frame on.
bool group_tick_box(Context& context, const Colors& c, WorkshopGroup group, GroupTick tick) {
  const ui::Response r = ui::add_widget("tick", {17, 17}, ui::Sense::Click);
  ui::hand_cursor_if(r.hovered);
  // A partly and a fully ticked group both count as filled, so going from one to the other changes
  // only the mark and does not run the fill animation again.
  const float fill_t = ui::animate_bool(context, r.id, tick != GroupTick::Nobody, 0.12f);
  const Point mid = ui::center(r.rect);
  paint(context,
        {toolkit::CircleShape{
            mid, 8.5f, ui::mix_opaque(c.light, c.accent, fill_t), {1.4f, r.hovered ? c.accent_hover : c.accent}}});
  if (tick == GroupTick::Partial)
    paint(context, {toolkit::LineShape{{mid.x - 4, mid.y}, {mid.x + 4, mid.y}, {1.8f, c.on_accent}}});
  if (tick == GroupTick::Everyone)
    check_mark(context, mid, {{-3.74f, 0.34f}, {-1.02f, 3.06f}, {4.08f, -2.72f}}, 1.8f, c.on_accent);
  const bool everyone = tick == GroupTick::Everyone;
  std::string_view tip;
  if (group == WorkshopGroup::Confirmed)
    tip = everyone ? "Untick to invite nobody from this class" : "Tick to invite the whole class";
  else tip = everyone ? "Untick to invite nobody from the waiting list" : "Tick to invite everyone on the waiting list";
  (void)ui::hover_text(context, r, tip);
  return r.clicked;
}

// Gives a value only when the segment not in force is clicked, and nothing otherwise. The caller
// can therefore store a result without comparing it with the current access.
std::optional<bool> access_segments(Context& context, const Colors& c, bool edit) {
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The track is as wide as both segments together, 44 + 68 = 112, and is painted first so that
  // they lie on top. workshop_group_block reserves the same 112, so a new segment width must be
  // carried over to both places.
  paint(context, {toolkit::RectShape{{at.x, at.y, at.x + 112, at.y + 18}, {9, 9, 9, 9}, c.surface, {}}});
  std::optional<bool> chosen;
  const struct {
    const char* label;
    bool value;
    float width;
    const char* tip;
  } segments[] = {{"Edit", true, 44, "Invited students can annotate the score"},
                  {"Read-only", false, 68, "Invited students can follow along but not annotate"}};
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& s = segments[i];
    // No spacing between the segments, or the second would run past the end of the track.
    if (i > 0) ImGui::SameLine(0, 0);
    ImGui::PushID(static_cast<int>(i));
    const ui::Response r = ui::add_widget(std::string("workshop_access") + s.label, {s.width, 18}, ui::Sense::Click);
    ImGui::PopID();
    const bool selected = s.value == edit;
    ui::hand_cursor_if(r.hovered && !selected);
    // 1.5 off each side of an 18 high segment leaves 15, so the corner radius of 7.5 used below
    // gives fully round ends.
    const Rect inset{r.rect.left + 1.5f, r.rect.top + 1.5f, r.rect.right - 1.5f, r.rect.bottom - 1.5f};
    if (selected) paint(context, {toolkit::RectShape{inset, {7.5f, 7.5f, 7.5f, 7.5f}, c.accent, {}}});
    else if (r.hovered) paint(context, {toolkit::RectShape{inset, {7.5f, 7.5f, 7.5f, 7.5f}, c.hover, {}}});
    const Point extent = ui::text_extent(s.label, 10.5f);
    if (visible())
      ui::paint_text(context, {ui::center(r.rect).x - extent.x / 2, ui::center(r.rect).y - extent.y / 2}, s.label,
                     10.5f, selected ? c.on_accent : c.muted);
    (void)ui::hover_text(context, r, s.tip);
    if (r.clicked && !selected) chosen = s.value;
  }
  return chosen;
}

bool participant_chip(Context& context, const Colors& c, const HostedWorkshop& w, const core::WorkshopParticipant& p,
                      bool selected) {
  const std::string label = core::participant_chip_label(w, p);
  // A selected chip starts its text at 17 instead of 8 to make room for the tick, which reaches
  // from 6 to 12.5.
  const float inset = selected ? 17 : 8;
  const Point extent = ui::text_extent(label, 11);
  ImGui::PushID(p.user_id.c_str());
  const ui::Response r = ui::add_widget("chip", {extent.x + 8 + inset, 19}, ui::Sense::Click);
  ImGui::PopID();
  const bool named = p.username.has_value();
  ui::hand_cursor_if(named && r.hovered);
  // The selected look wins over hover, and a participant without a username gets neither a hover
  // fill nor a hand cursor, since the chip cannot be chosen.
  Color fill = c.surface, outline = c.border, text = named ? c.text : c.muted;
  if (selected) fill = outline = c.accent, text = c.on_accent;
  else if (named && r.hovered) fill = c.hover, outline = c.accent;
  paint(context, {toolkit::RectShape{r.rect, {9.5f, 9.5f, 9.5f, 9.5f}, fill, {0.8f, outline}}});
  const float mid = ui::center(r.rect).y;
  if (selected) check_mark(context, {r.rect.left, mid}, {{6, 0}, {8.5f, 2.5f}, {12.5f, -2.5f}}, 1.5f, c.on_accent);
  if (visible()) ui::paint_text(context, {r.rect.left + inset, mid - extent.y / 2}, label, 11, text);
  (void)ui::hover_text(context, r, named ? "@" + *p.username : "No username yet, so no invitation can reach them.");
  // A click on a participant without a username is swallowed here, which lets the caller read the
  // username without testing it again.
  return named && r.clicked;
}

// The chips wrap at the right edge of the card's content.
void workshop_group_chips(Context& context, const Colors& c, WorkshopSharing& sharing, const HostedWorkshop& w,
                          WorkshopGroup group, float right) {
  // Tighter than the card's own spacing and in force only for the chips; it must be popped before
  // returning to the group block.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 4));
  ImGui::Dummy(ImVec2(23, 19));
  // Moves up behind the last item, then tests whether the next one would cross `right`. If so, it
  // starts a new row with the same 23 wide indent as the first. An item too wide for a whole row
  // is still placed, alone after the indent.
  auto next_fits = [&](float width) {
    ImGui::SameLine();
    if (ImGui::GetCursorScreenPos().x + width > right)
      ImGui::NewLine(), ImGui::Dummy(ImVec2(23, 19)), ImGui::SameLine();
  };
  for (const auto& p : core::group_members(w, group)) {
    // The username is tested first, so a participant without one is never looked up and counts as
    // not selected.
    const bool selected = p.username && core::is_participant_selected(sharing, w.id, group, *p.username);
    // Must equal the width participant_chip gives its widget: the text plus 16, or plus 25 when
    // selected. If the two drift apart, chips wrap too early or cross the edge.
    const float width = ui::text_extent(core::participant_chip_label(w, p), 11).x + 8 + (selected ? 17 : 8);
    next_fits(width);
    if (participant_chip(context, c, w, p, selected)) core::toggle_participant(sharing, w.id, group, *p.username);
  }
  // Built after the loop, so it is worked out from the selection as this frame's chip clicks have
  // left it.
  const std::string footer = core::group_footer_text(sharing, w, group);
  next_fits(ui::text_extent(footer, 10.5f).x);
  (void)centred_text(context, "footer", footer, 10.5f, 19, c.muted);
  ImGui::PopStyleVar();
}

void workshop_group_block(Context& context, const Colors& c, WorkshopSharing& sharing, const HostedWorkshop& w,
                          WorkshopGroup group, float right) {
  // Both groups of a card use the same widget keys, such as tick and footer, so each group needs a
  // scope of its own.
  ImGui::PushID(group == WorkshopGroup::Confirmed ? "confirmed" : "waitlisted");
  const GroupTick tick = core::group_tick_state(sharing, w.id, group);
  if (group_tick_box(context, c, group, tick)) core::toggle_whole_group(sharing, w.id, group);
  ImGui::SameLine();
  const std::string label = std::string(group_label(group)) + " \u00b7 " +
                            std::to_string(core::group_members(w, group).size());
  (void)centred_text(context, "group", label, 11.5f, 18, c.text);
  ImGui::SameLine();
  // The room left between the label and the access switch once the switch's 112 is set aside at
  // the right edge. A label that leaves none gets no spacer, and the switch follows it directly.
  const float gap = right - ImGui::GetCursorScreenPos().x - 112;
  // SameLine adds the item spacing again, so the spacer is made that much shorter: for a gap of
  // 100 and a spacing of 6 it is 94 wide.
  if (gap > 0) ImGui::Dummy(ImVec2(gap - ImGui::GetStyle().ItemSpacing.x, 1)), ImGui::SameLine();
  if (auto edit = access_segments(context, c, core::group_has_edit_access(sharing, w.id, group)))
    core::set_group_access(sharing, w.id, group, *edit);
  workshop_group_chips(context, c, sharing, w, group, right);
  ImGui::PopID();
}

void workshop_card_header(Context& context, const Colors& c, const HostedWorkshop& w, float left, float right) {
  const char* status = w.upcoming ? "UPCOMING" : "LIVE NOW";
  const Color status_color = w.upcoming ? c.accent : c.live;
  const Point status_extent = ui::text_extent(status, 9.5f);
  // Both kinds have 6 of padding at each side of the text. The live pill is 6 wider for its dot,
  // which is why its text starts at 12 instead of 6.
  const float pill_width = status_extent.x + (w.upcoming ? 12 : 18);
  // The title takes what the pill and a gap of 6 leave, within limits. With 390 across and a pill
  // of 60 that would be 324, so it is held to 300; in a very narrow card it keeps at least 40.
  const float title_width = std::clamp(right - left - pill_width - 6, 40.0f, 300.0f);
  ImFont* serif = context.family("Serif");
  const ui::Response title = ui::add_widget("title", {title_width, 20}, ui::Sense::Hover);
  const std::string shown = ui::fitted_text(w.title, 15.5f, title_width, serif);
  if (visible()) {
    const Point extent = ui::text_extent(shown, 15.5f, serif);
    context.paint({toolkit::TextShape{
        {title.rect.left, title.rect.top + (20 - extent.y) / 2}, shown, 15.5f, c.title, serif ? "Serif" : ""}});
  }
  // The tip starts with the full title, because the one painted may have been shortened to fit.
  std::string tip = w.title + "\n" + w.instrument;
  for (const auto& part : core::workshop_group_summary(w)) tip += " \u00b7 " + part;
  (void)ui::hover_text(context, title, tip);
  ImGui::SameLine(0, 0);
  const float x = ImGui::GetCursorScreenPos().x;
  // Fills the space up to the pill so that it ends at `right`. In the example of a 300 wide title
  // and a 60 wide pill in 390, the spacer is 30.
  if (right - pill_width > x) ImGui::Dummy(ImVec2(right - pill_width - x, 1)), ImGui::SameLine(0, 0);
  const ui::Response pill = ui::add_widget("status", {pill_width, 15}, ui::Sense::Hover);
  // Takes its sides from the pill's widget but its height from the title's centre: the widget is
  // 15 high and the title's row 20, so its own rectangle would sit off the middle.
  const Rect p{pill.rect.left, ui::center(title.rect).y - 7.5f, pill.rect.right, ui::center(title.rect).y + 7.5f};
  paint(context,
        {toolkit::RectShape{
            p, {7.5f, 7.5f, 7.5f, 7.5f}, at_opacity(status_color, 0.12f), {0.8f, at_opacity(status_color, 0.45f)}}});
  const float mid = ui::center(p).y;
  if (!w.upcoming) paint(context, {toolkit::CircleShape{{p.left + 6.5f, mid}, 2.3f, status_color, {}}});
  if (visible())
    ui::paint_text(context, {p.left + (w.upcoming ? 6 : 12), mid - status_extent.y / 2}, status, 9.5f, status_color);
}

void workshop_card(Context& context, const Colors& c, WorkshopSharing& sharing, const HostedWorkshop& w, float left,
                   float right) {
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 5));
  workshop_card_header(context, c, w, left, right);
  workshop_group_block(context, c, sharing, w, WorkshopGroup::Confirmed, right);
  // An empty waiting list gets no block, while the confirmed group is drawn even with nobody in
  // it.
  if (!w.waitlisted.empty()) workshop_group_block(context, c, sharing, w, WorkshopGroup::Waitlisted, right);
  ImGui::PopStyleVar();
}

void workshop_cards(Context& context, const Colors& c, WorkshopSharing& sharing) {
  for (const HostedWorkshop& w : sharing.hosted_workshops) {
    ImGui::PushID(w.id.c_str());
    const bool highlighted = core::group_tick_state(sharing, w.id, WorkshopGroup::Confirmed) != GroupTick::Nobody ||
                             core::group_tick_state(sharing, w.id, WorkshopGroup::Waitlisted) != GroupTick::Nobody;
    const float t = ui::animate_bool(context, ImGui::GetID("workshop_card"), highlighted, 0.15f);
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // The card's height is known only after its content is laid out, so the background is held
    // back here and painted behind the content once the group is closed.
    ui::BehindContent behind(context);
    ImGui::BeginGroup();
    // The spacer and the item spacing after it add up to 7 above the content: with a spacing of 4
    // the spacer is 3 high. Its width also keeps the group as wide as the card.
    ImGui::Dummy(ImVec2(kCardsWidth, 7 - ImGui::GetStyle().ItemSpacing.y));
    ImGui::Indent(10);
    // The content runs from 10 inside the card's left edge to 8 inside its right edge, 390 in all.
    // The left value must match the indent above.
    workshop_card(context, c, sharing, w, at.x + 10, at.x + kCardsWidth - 8);
    ImGui::Unindent(10);
    ImGui::Dummy(ImVec2(kCardsWidth, 7 - ImGui::GetStyle().ItemSpacing.y));
    ImGui::EndGroup();
    // The width is fixed, and the bottom comes from the group just ended, so this must be read
    // before another item is added.
    const Rect card{at.x, at.y, at.x + kCardsWidth, ImGui::GetItemRectMax().y};
    if (visible()) {
      // `t` runs from 0 for a card with nothing chosen to 1 for a highlighted one. The border goes
      // from 1 to 1.4 wide and turns from the border colour to the accent, while the fill goes at
      // most 0.6 of the way to the hover colour.
      behind.paint({toolkit::RectShape{card,
                                       {9, 9, 9, 9},
                                       ui::mix_opaque(c.card, c.hover, std::min(1.0f, 0.6f * t)),
                                       {1 + 0.4f * t, ui::mix_opaque(c.border, c.accent, t)}}});
      context.paint({toolkit::RectShape{{card.left + 3, card.top + 3, card.right - 3, card.bottom - 3},
                                        {6.5f, 6.5f, 6.5f, 6.5f},
                                        {},
                                        {0.6f, at_opacity(c.accent, 0.2f + 0.45f * t)}}});
      // A strip 2 wide along the left side, which already carries 0.3 of the accent when nothing
      // is chosen and all of it at the end of the animation.
      context.paint({toolkit::RectShape{{card.left + 3, card.top + 9, card.left + 5, card.bottom - 9},
                                        {1, 1, 1, 1},
                                        ui::mix_opaque(c.border, c.accent, std::min(1.0f, 0.3f + 0.7f * t)),
                                        {}}});
    }
    ImGui::PopID();
    ui::space(6);
  }
}

}  // namespace

void your_workshops_section(Context& context, WorkshopSharing& sharing) {
  // Without workshops the heading and divider are left out too, so the section takes no room.
  if (sharing.hosted_workshops.empty()) return;
  const Colors c = colors_of(context);
  ui::space(4);
  (void)ui::text_label(context, kYourWorkshops, 11, c.muted);
  ui::space(4);
  // The height is fixed, so a longer list scrolls inside the child and does not push down what
  // follows the section.
  ImGui::BeginChild("your_workshops", ImVec2(kSectionWidth, 156), false);
  workshop_cards(context, c, sharing);
  ImGui::EndChild();
  ui::space(4);
  const ui::Response divider = ui::add_widget("workshops_divider", {kSectionWidth, 12}, ui::Sense::Hover);
  const Point mid = ui::center(divider.rect);
  // The lines stop 9 short of the centre on each side. The diamond reaches 3.5, which leaves 5.5
  // clear between its tips and the lines.
  paint(context, {toolkit::LineShape{{divider.rect.left, mid.y}, {mid.x - 9, mid.y}, {1, c.border}}});
  paint(context, {toolkit::LineShape{{mid.x + 9, mid.y}, {divider.rect.right, mid.y}, {1, c.border}}});
  toolkit::PathShape diamond;
  diamond.points = {{mid.x, mid.y - 3.5f}, {mid.x + 3.5f, mid.y}, {mid.x, mid.y + 3.5f}, {mid.x - 3.5f, mid.y}};
  diamond.closed = true;
  diamond.fill = c.accent;
  paint(context, {diamond});
}

}  // namespace tolvarine::client::lessons
