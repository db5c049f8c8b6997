/*
 * Draws the setlists part of the library and the bar shown while a setlist is being played.
 * setlists_view makes sure a setlist is selected, then puts the list beside its detail or above
 * it, according to the width; a click in the list changes the selection that the detail reads
 * later in the same frame. Edits to setlists are left in the ActionSlot, so the manifest stays as
 * it is while being walked. The bar works apart from that view: it turns the play queue into
 * texts, draws them, and then carries out at most one of end, back and next.
 */
#include "tolvarine/client/library/setlists.hpp"

#include <imgui.h>

#include <algorithm>
#include <numeric>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/board/setlist_bar.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/score_table.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace la = core::library::library_action;
using toolkit::Color;
using toolkit::Context;
using toolkit::Point;
using ui::PaletteRow;

namespace {

using ui::space;

using ui::paint_text;

// The row of an item card, and of the detail's title.
constexpr float kItemRowHeight = 22, kTitleRowHeight = 34;

void line(Context& context, Point a, Point b, Color color) { context.paint({toolkit::LineShape{a, b, {1.4f, color}}}); }

// A custom title wins even if the score is gone. Otherwise a bookmark still found in the score
// adds its name, so "Suite" with the bookmark "Gigue" gives both joined by a dash; one not found
// falls back to the score's title.
std::string item_title(const cl::SetlistItem& item, const cl::ScoreRecord* score) {
  if (item.custom_title) return *item.custom_title;
  if (!score) return "(removed score)";
  if (item.bookmark_id)
    for (const auto& b : score->bookmarks)
      if (b.id == *item.bookmark_id) return score->title + " \u2013 " + b.title;
  return score->title;
}

void setlist_list(Context& context, const cl::UserLibraryManifest& m, const LibraryPanelModel& model,
                  LibraryScreenState& screen, float width) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 2));
  for (const auto& set : m.setlists) {
    ImGui::PushID(set.id.c_str());
    // The widget id is the same for each row, so set.id has to be pushed around it.
    const ui::Response r = ui::add_widget("setlist_row", {width, 30}, ui::Sense::Click);
    ImGui::PopID();
    const bool selected = screen.selected_setlist == set.id;
    // Summaries are made for visible rows alone, which spares a long list the work.
    if (r.visible) {
      if (selected || r.hovered) {
        toolkit::RectShape bg;
        bg.rect = r.rect;
        bg.rounding = {6, 6, 6, 6};
        bg.fill = selected ? ui::with_alpha(ui::palette(PaletteRow::Accent, theme), 46)
                           : ui::palette(PaletteRow::Panel, theme);
        context.paint({bg});
      }
      const std::string summary = setlist_summary_text(set, m, model);
      const ui::DisplayText text = ui::bidi_display_text(summary);
      paint_text(context, {r.rect.left + 8, r.rect.top + 7}, ui::truncate_to_width(text, 13, width - 16), 13,
                 ui::palette(selected ? PaletteRow::StrongText : PaletteRow::BodyText, theme));
      ui::hand_cursor_if(r.hovered);
    }
    if (r.clicked) screen.selected_setlist = set.id;
  }
  ImGui::PopStyleVar();
}

// Right to left from the right edge of a row `top` (in window
// coordinates) and 34 high, each button centred on it.
void setlist_header_buttons(Context& context, const cl::SetlistRecord& set, ActionSlot& slot, float top) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const float gap = 8;
  float right = ImGui::GetCursorPosX() + ImGui::GetContentRegionAvail().x;
  // right is the right edge of the next button. From 600, a button 90 wide goes to x 510 and
  // leaves 502 for the next one. Each call must come just before its draw, with the width that
  // draw will have.
  const auto place = [&](float width, float height) {
    right -= width;
    ImGui::SetCursorPos(ImVec2(right, top + (kTitleRowHeight - height) / 2));
    right -= gap;
  };
  place(button_width("Delete", 14), kTitleRowHeight);
  if (styled_button(context, "Delete", danger_style(theme)).clicked) slot = la::DeleteSetlist{set.id};
  place(pill_width("Export to forScore (.4ss)"), 27);
  if (secondary_pill(context, "Export to forScore (.4ss)")) slot = la::ExportSetlist{set.id};
  // An empty setlist has nothing to play. This button is placed last, so leaving it out opens no
  // gap.
  if (!set.items.empty()) {
    place(pill_width("Play Setlist"), 27);
    if (glow_pill(context, "Play Setlist")) slot = la::PlaySetlist{set.id};
  }
}

// The setlist's name at 16 points in `title_color`, centred on a row 34
// high whose right end holds the header's buttons.
void setlist_title_row(Context& context, const cl::SetlistRecord& set, Color title_color, ActionSlot& slot) {
  const float left = ImGui::GetCursorPosX(), top = ImGui::GetCursorPosY();
  ImGui::SetCursorPosY(top + (kTitleRowHeight - 16) / 2);
  (void)ui::text_label(context, ui::bidi_display_text(set.name), 16, title_color);
  ImGui::SameLine(0, 12);
  setlist_header_buttons(context, set, slot, top);
  // The buttons have moved the cursor to places of their own. Going back to the row's start and
  // adding a Dummy 38 high puts what follows below the row at its left edge.
  ImGui::SetCursorPos(ImVec2(left, top));
  ImGui::Dummy(ImVec2(0, kTitleRowHeight + 4));
}

void setlist_detail(Context& context, const cl::UserLibraryManifest& m, const LibraryPanelModel& model,
                    const LibraryScreenState& screen, ActionSlot& slot) {
  if (!screen.selected_setlist) return;
  const cl::SetlistRecord* set = nullptr;
  for (const auto& s : m.setlists)
    if (s.id == *screen.selected_setlist) set = &s;
  if (!set) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color muted = ui::palette(PaletteRow::MutedText, theme);
  setlist_title_row(context, *set, ui::palette(PaletteRow::StrongText, theme), slot);
  (void)ui::text_label(context, ui::bidi_display_text(setlist_summary_text(*set, m, model)), 12, muted);
  space(8);
  if (set->items.empty()) {
    empty_state_card(context, "Empty. Right-click any score card and choose Add to setlist.");
    return;
  }
  // The manifest is const and keeps its stored order, so positions are sorted instead. Sequences
  // 20, 10, 20 give the order 1, 0, 2: the stable sort leaves items of equal sequence as stored.
  std::vector<std::size_t> order(set->items.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return set->items[a].sequence < set->items[b].sequence; });
  const std::size_t n = order.size();
  for (std::size_t p = 0; p < n; ++p) {
    // p is the place in the sorted order, used for the number shown and the moves; i is the place
    // in set->items, used for the ids and the removal. They differ whenever the stored order is
    // not the sorted one, so they must not be swapped.
    const std::size_t i = order[p];
    const cl::SetlistItem& item = set->items[i];
    const cl::ScoreRecord* score = indexed_score(m, model, item.score_id);
    std::string composers;
    if (score)
      for (const auto& c : score->composers) composers += (composers.empty() ? "" : ", ") + c;
    const std::string time = score && score->duration_seconds ? cl::format_duration_hms(*score->duration_seconds)
                                                              : std::string();
    ImGui::PushID(static_cast<int>(i));
    (void)ui::inset_card(context, "setlist_item" + set->id + std::to_string(i), true, [&] {
      const float inner = ImGui::GetContentRegionAvail().x;
      const ImVec2 at = ImGui::GetCursorScreenPos();
      // One row 22 high: the number, the title and the composers, then the
      // item's controls right to left from the row's right edge.
      const auto centred = [&](float height) {
        // Keeps the x that SameLine chose and resets the height: text of 12 in the row of 22
        // starts 5 below at.y.
        ImGui::SetCursorScreenPos(ImVec2(ImGui::GetCursorScreenPos().x, at.y + (kItemRowHeight - height) / 2));
      };
      centred(12);
      (void)ui::text_label(context, std::to_string(p + 1) + ".", 12, muted);
      ImGui::SameLine(0, 8);
      centred(13);
      (void)ui::text_label(context, ui::bidi_display_text(item_title(item, score)), 13,
                           ui::palette(PaletteRow::StrongText, theme));
      if (!composers.empty()) {
        ImGui::SameLine(0, 8);
        centred(12);
        (void)ui::text_label(context, ui::bidi_display_text(composers), 12, muted);
      }
      // The header's right-to-left scheme again, in screen coordinates and with gaps of 6. Where
      // the content ends at 500, Remove goes to 478, Down to 450 and Up to 422.
      float right = at.x + inner;
      const auto place = [&](float w, float h) {
        right -= w;
        ImGui::SetCursorScreenPos(ImVec2(right, at.y + (kItemRowHeight - h) / 2));
        right -= 6;
      };
      place(22, 22);
      if (icon_action_button(context, IconAction::Remove, "Remove from setlist"))
        slot = la::RemoveSetlistItem{set->id, i};
      // The last item gets no Down and the first no Up, so both targets stay within 0 and n - 1. A
      // control left out takes no space, and those after it move right.
      if (p + 1 < n) {
        place(22, 22);
        if (icon_action_button(context, IconAction::Down, "Move down")) slot = la::MoveSetlistItem{set->id, p, p + 1};
      }
      if (p > 0) {
        place(22, 22);
        if (icon_action_button(context, IconAction::Up, "Move up")) slot = la::MoveSetlistItem{set->id, p, p - 1};
      }
      if (!time.empty()) {
        place(ui::text_width(time, 12), 12);
        (void)ui::text_label(context, time, 12, muted);
      }
      // Covers the whole row from its corner, so the card's content does not depend on which
      // control was drawn last.
      ImGui::SetCursorScreenPos(at);
      ImGui::Dummy(ImVec2(inner, kItemRowHeight));
    });
    ImGui::PopID();
    space(2);
  }
}

}  // namespace

// The tooltip is also the widget's id, so buttons with equal tooltips need a PushID around them,
// as setlist_detail gives each item.
bool icon_action_button(Context& context, IconAction kind, std::string_view tooltip) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const ui::Response r = ui::add_widget(tooltip, {22, 22}, ui::Sense::Click);
  if (r.visible) {
    if (r.hovered) {
      toolkit::RectShape bg;
      bg.rect = r.rect;
      bg.rounding = {6, 6, 6, 6};
      bg.fill = ui::palette(PaletteRow::Panel, theme);
      context.paint({bg});
    }
    const Color color = ui::palette(r.hovered ? PaletteRow::Accent : PaletteRow::MutedText, theme);
    const Point c = ui::center(r.rect);
    switch (kind) {
      case IconAction::Up:
        // y grows downwards, so the tip at c.y - 2 lies above the ends at c.y + 1.5. Both strokes
        // run 3.5 across and 3.5 up, a slope of 45 degrees.
        line(context, {c.x - 3.5f, c.y + 1.5f}, {c.x, c.y - 2}, color);
        line(context, {c.x, c.y - 2}, {c.x + 3.5f, c.y + 1.5f}, color);
        break;
      case IconAction::Down:
        line(context, {c.x - 3.5f, c.y - 1.5f}, {c.x, c.y + 2}, color);
        line(context, {c.x, c.y + 2}, {c.x + 3.5f, c.y - 1.5f}, color);
        break;
      case IconAction::Remove: {
        const float inset = 8.84f;
        const toolkit::Rect s{r.rect.left + inset, r.rect.top + inset, r.rect.right - inset, r.rect.bottom - inset};
        line(context, {s.left, s.top}, {s.right, s.bottom}, color);
        line(context, {s.right, s.top}, {s.left, s.bottom}, color);
        break;
      }
    }
  }
  (void)ui::hover_text(context, r, tooltip);
  return r.clicked;
}

void new_setlist_row(Context& context, std::string& name, ActionSlot& slot) {
  FlowRow row(8);
  row.item(240);
  (void)hint_field(context, "library_new_setlist", 240, "2026 Spring Chamber Recital", name);
  row.item(ui::text_width("+ New Setlist", 12) + 24);
  if (glow_pill(context, "+ New Setlist")) {
    slot = la::CreateSetlist{std::move(name)};
    // name is the buffer behind the text field. A moved-from string has unspecified contents, so
    // this is what guarantees an empty field for the next entry.
    name.clear();
  }
}

void setlists_view(Context& context, LibraryState& library, const LibraryPanelModel& model, ActionSlot& slot) {
  LibraryChoices& ch = library.screen.choices;
  auto& screen = library.screen;
  const auto& m = library.controller->manifest;
  new_setlist_row(context, ch.new_setlist_name, slot);
  space(12);
  if (m.setlists.empty()) {
    empty_state_card(context, "No setlists yet. Make one, then add scores from a card's right-click menu or its Info.");
    return;
  }
  // No selection, or one whose setlist is gone, falls back to the first. front is valid because
  // the empty case has returned.
  if (!screen.selected_setlist || !std::any_of(m.setlists.begin(), m.setlists.end(),
                                               [&](const auto& s) { return s.id == *screen.selected_setlist; }))
    screen.selected_setlist = m.setlists.front().id;
  const float avail = ImGui::GetContentRegionAvail().x;
  // 280 for the list and 16 between them leave the detail at least 376; below 672 the two are
  // stacked.
  if (avail >= 672) {
    // The group makes the list one item, so SameLine sets the detail beside all of it and not
    // beside its last row.
    ImGui::BeginGroup();
    setlist_list(context, m, model, screen, 280);
    ImGui::EndGroup();
    ImGui::SameLine(0, 16);
    ImGui::BeginGroup();
    setlist_detail(context, m, model, screen, slot);
    ImGui::EndGroup();
  } else {
    setlist_list(context, m, model, screen, std::max(100.0f, avail));
    space(12);
    setlist_detail(context, m, model, screen, slot);
  }
}

board::SetlistBarInputs setlist_bar_inputs(const cl::PlayQueue& q, core::AppTheme theme) {
  board::SetlistBarInputs in;
  in.icon_color = ui::palette(PaletteRow::Accent, theme);
  in.title_color = ui::palette(PaletteRow::StrongText, theme);
  in.next_color = ui::palette(PaletteRow::MutedText, theme);
  // index counts from 0 and the line from 1: index 2 of 5 entries is shown as the third, with
  // entries 1 and 3 as the back and next titles.
  in.setlist_line = board::setlist_line(q.name, static_cast<std::size_t>(q.index + 1), q.entries.size());
  // Testing index > 0 first keeps index - 1 from being taken at the start, where there is no entry
  // to go back to.
  if (q.index > 0 && q.index - 1 < q.entries.size()) in.back_title = q.entries[q.index - 1].title;
  if (q.index + 1 < q.entries.size()) in.next_title = q.entries[q.index + 1].title;
  return in;
}

Color setlist_bar_fill(core::AppTheme theme) {
  return ui::mix_opaque(ui::palette(PaletteRow::CardSurface, theme), ui::palette(PaletteRow::Accent, theme),
                        30.0f / 255.0f);
}

// Returns whether the bar was drawn. An open library screen or a room document hides it but leaves
// the queue as it is, so the bar comes back at the same entry.
bool show_setlist_bar(app::AppState& state, Context& context) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.play_queue || lib.screen_open || app::is_room(state.document)) return false;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const board::SetlistBarInputs in = setlist_bar_inputs(*lib.play_queue, theme);
  board::SetlistBarOutputs out;
  board::SetlistBarButtons buttons;
  buttons.themed_pill = [](Context& c, const std::string& text, bool enabled) {
    ImGui::BeginDisabled(!enabled);
    const ui::Response r = secondary_pill_button(c, text);
    ImGui::EndDisabled();
    // A disabled item reports no hover by default; the flag brings it back, so the bar can still
    // answer to the pointer over a greyed pill. IsItemHovered speaks of the last item, so nothing
    // may be drawn between the pill and this line.
    return board::PillResponse{r.clicked && enabled, ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled)};
  };
  buttons.accent_pill = [](Context& c, const std::string& text) {
    const ui::Response r = ui::small_glow_pill(c, text);
    return board::PillResponse{r.clicked, r.hovered};
  };
  const base::Rect area = chrome::usable_screen(state, context);
  // The pivot of 0.5 ties the bar's middle to the point, which keeps it centred while its width
  // follows its contents. An area from 200 to 1000 with its top at 40 gives the point 600, 48.
  ImGui::SetNextWindowPos(ImVec2((area.left + area.right) / 2, area.top + 8), ImGuiCond_Always, ImVec2(0.5f, 0));
  const Color accent = ui::palette(PaletteRow::Accent, theme);
  // The accent's tint over the card surface, opaque: the pages that scroll
  // under the bar leave its texts on the same light fill.
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::style_color(setlist_bar_fill(theme)));
  ImGui::PushStyleColor(ImGuiCol_Border, ui::style_color(accent));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 14);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(8, 2));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_AlwaysAutoResize;
  // End is due whatever Begin returns, and the pops after it must match the three style variables
  // and two colours pushed above.
  if (ImGui::Begin("setlist_bar", nullptr, flags)) board::setlist_bar_contents(context, in, out, buttons);
  ImGui::End();
  ImGui::PopStyleVar(3);
  ImGui::PopStyleColor(2);
  // Carried out once the drawing is done, so the queue does not change under the bar. Ending wins
  // over back, and back over next.
  if (out.end_setlist) lib.play_queue.reset();
  else if (out.go_back) step_play_queue(state, context, -1);
  else if (out.go_next) step_play_queue(state, context, +1);
  return true;
}

}  // namespace tolvarine::client::library
