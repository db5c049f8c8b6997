/*
 * Draws what a library search finds, along with the library's bookmark list and its composer,
 * genre and tag groups. search_results_view goes by the chosen search kind: scores pass through
 * score_list under a counted header, and bookmark and setlist hits become rows at least 27 high.
 * Opening a score at a page is left in the ActionSlot for the caller, whereas opening a setlist
 * changes the screen state at once. The bookmark row serves both the search and the bookmark list,
 * with a flag that switches its score details on or off.
 */
#include "tolvarine/client/library/search_results.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/library/filters.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/panel.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/score_table.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/serif_label.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/search.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace la = core::library::library_action;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

using ui::space;

// Lines the next item up with a row 27 high.
void centre_in_row(float top, float height) { ImGui::SetCursorPosY(top + (27 - height) / 2); }

}  // namespace

ui::Response tag_pill(Context& context, std::string_view text) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color accent = ui::palette(PaletteRow::Accent, theme);
  const toolkit::Point extent = ui::text_extent(text, 10.5f);
  // Text 40 wide gives a pill 54 wide, 7 to each side, and at a height of 18 the corner radius of
  // 9 makes the ends half circles. The widget is added before the visibility test, so a pill out
  // of view still takes its place in the layout.
  const ui::Response r = ui::add_widget(text, {extent.x + 14, 18}, ui::Sense::Hover);
  if (!r.visible) return r;
  toolkit::RectShape bg;
  bg.rect = r.rect;
  bg.rounding = {9, 9, 9, 9};
  bg.fill = ui::with_alpha(accent, 28);
  bg.stroke = {1, ui::with_alpha(accent, 140)};
  context.paint({bg});
  toolkit::TextShape t;
  const toolkit::Point c = ui::center(r.rect);
  t.pos = {c.x - extent.x / 2, c.y - extent.y / 2};
  t.text = std::string(text);
  t.size = 10.5f;
  t.color = accent;
  context.paint({std::move(t)});
  return r;
}

void score_results_header(Context& context, std::uint64_t count, Color color) {
  (void)tag_pill(context, "Score");
  ImGui::SameLine(0, 8);
  (void)ui::text_label(context, std::to_string(count) + " matching", 11, color);
}

// Search hits need a tag and the score's name, so they pass true for with_score_title. The
// bookmark list already has the score as a heading and passes false, which leaves the page number
// alone.
void bookmark_result_row(Context& context, const cl::BookmarkHit& hit, bool with_score_title, ActionSlot& slot) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // start_page counts from 0: a value of 4 reads as page 5, while the action below carries the 4
  // unchanged.
  const std::string page = std::to_string(hit.start_page + 1);
  const float top = ImGui::GetCursorPosY();
  // The pill's label is the same in each row; the bookmark's id tells the rows apart.
  ImGui::PushID(hit.bookmark_id.c_str());
  const ui::Response jump = ui::small_glow_pill(context, "Jump to \u2197");
  ImGui::PopID();
  (void)ui::hover_text(context, jump, "Open at page " + page);
  if (jump.clicked) slot = la::OpenScoreAtPage{hit.score_id, hit.start_page};
  if (with_score_title) {
    ImGui::SameLine(0, 8);
    // SameLine sets the cursor's height anew, so the centring has to come after it. A pill 18 high
    // lands (27 - 18) / 2 = 4.5 below top.
    centre_in_row(top, 18);
    (void)tag_pill(context, "Bookmark \u00b7 p. " + page);
  }
  ImGui::SameLine(0, 8);
  centre_in_row(top, 16);
  (void)ui::serif_text_label(context, ui::bidi_display_text(hit.title).view(), 13,
                             ui::palette(PaletteRow::BodyText, theme));
  ImGui::SameLine(0, 8);
  const Color muted = ui::palette(PaletteRow::MutedText, theme);
  if (with_score_title) {
    centre_in_row(top, 14);
    (void)ui::text_label(context, ui::bidi_display_text("in " + hit.score_title), 11, muted);
  } else {
    centre_in_row(top, 20);
    (void)ui::themed_text_block(context, "p. " + page, muted);
  }
  // The shifts leave the cursor wherever the last item ended. The next row starts at least 27
  // below this one's top, or lower if an item reached further.
  ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), top + 27));
}

void setlist_result_row(Context& context, const cl::SetlistHit& hit, LibraryScreenState& screen,
                        const LibraryPanelModel& model) {
  LibraryChoices& ch = screen.choices;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const float top = ImGui::GetCursorPosY();
  ImGui::PushID(hit.setlist_id.c_str());
  centre_in_row(top, 18);
  (void)tag_pill(context,
                 "Setlist \u00b7 " + std::to_string(hit.item_count) + (hit.item_count == 1 ? " piece" : " pieces"));
  ImGui::SameLine(0, 8);
  centre_in_row(top, 16);
  (void)ui::serif_text_label(context, ui::bidi_display_text(hit.name).view(), 13,
                             ui::palette(PaletteRow::BodyText, theme));
  if (hit.duration_seconds != 0) {
    ImGui::SameLine(0, 8);
    centre_in_row(top, 14);
    (void)ui::text_label(context, cl::format_duration_hms(hit.duration_seconds), 11,
                         ui::palette(PaletteRow::MutedText, theme));
  }
  // "Open Setlist" stands at the row's far end.
  ImGui::SameLine(0, 12);
  // The cursor moves right by the space left over: 300 remaining and a pill 120 wide give a shift
  // of 180. Where the pill is wider than the space the shift is 0, so it does not slide back over
  // the texts.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() +
                       std::max(0.0f, ImGui::GetContentRegionAvail().x - pill_width("Open Setlist")));
  ImGui::SetCursorPosY(top);
  if (secondary_pill(context, "Open Setlist")) {
    screen.search_text.clear();
    set_mode(ch, model.folder_tree, LibraryMode::Setlists);
    // setlists_view picks this id up, or takes the first setlist if the manifest no longer holds
    // it.
    screen.selected_setlist = hit.setlist_id;
  }
  ImGui::PopID();
  ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), top + 27));
}

void search_kind_chips(Context& context, LibraryScreenState& screen) {
  LibraryChoices& ch = screen.choices;
  const core::AppTheme theme = ui::effective_app_theme(context);
  FlowRow row(8);
  // The FlowRow is told the width of the item about to be drawn, so each row.item call must stay
  // directly ahead of its widget.
  row.item(ui::text_width("Search in", 12));
  (void)ui::text_label(context, "Search in", 12, ui::palette(PaletteRow::MutedText, theme));
  constexpr std::pair<std::string_view, cl::LibrarySearchKind> kKinds[] = {
      {"All", cl::LibrarySearchKind::All},
      {"Scores", cl::LibrarySearchKind::Scores},
      {"Bookmarks", cl::LibrarySearchKind::Bookmarks},
      {"Setlists", cl::LibrarySearchKind::Setlists}};
  for (const auto& [label, kind] : kKinds) {
    row.item(button_width(label, 13));
    ImGui::PushID(static_cast<int>(kind));
    // The style is worked out before the click is known, so a newly chosen chip lights up on the
    // next frame.
    if (styled_button(context, label, tab_style(theme, ch.search_kind == kind)).clicked) ch.search_kind = kind;
    ImGui::PopID();
  }
}

void search_results_view(Context& context, LibraryState& library, const LibraryPanelModel& model, ActionSlot& slot) {
  LibraryChoices& ch = library.screen.choices;
  auto& screen = library.screen;
  const core::AppTheme theme = ui::effective_app_theme(context);
  bool any = false;
  if (ch.search_kind == cl::LibrarySearchKind::All || ch.search_kind == cl::LibrarySearchKind::Scores) {
    const auto& rows = listed_scores(library, ch);
    if (!rows.empty()) {
      any = true;
      score_results_header(context, rows.size(), ui::palette(PaletteRow::MutedText, theme));
      space(8);
      score_list(context, library, rows, slot);
      space(12);
    }
  }
  // Bookmarks and Setlists share this branch, and the loop draws both kinds of hit. Narrowing to
  // one of them is left to listed_search_hits, which is given the choices.
  if (ch.search_kind != cl::LibrarySearchKind::Scores) {
    // Kept until the next frame asks again: "Open Setlist" empties the
    // search text, and the hits drawn stay whole meanwhile.
    const auto& hits = listed_search_hits(library, ch);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 6));
    for (const auto& hit : hits) {
      if (const auto* b = std::get_if<cl::BookmarkHit>(&hit)) {
        bookmark_result_row(context, *b, true, slot);
        any = true;
      } else if (const auto* s = std::get_if<cl::SetlistHit>(&hit)) {
        setlist_result_row(context, *s, screen, model);
        any = true;
      }
    }
    ImGui::PopStyleVar();
  }
  // Finding nothing is no answer yet while either flag is set, so the card then says it is
  // searching. Once a result has been drawn, neither text appears.
  const bool waiting = ch.listed.searching || ch.listed_hits.finding;
  if (!any) empty_state_card(context, waiting ? "Searching\u2026" : cl::kNothingMatches);
}

void bookmarks_view(Context& context, LibraryState& library, const LibraryPanelModel& model, ActionSlot& slot) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  // The places are those of the manifest the model was made of (for a
  // large library, the copy it was listed from).
  const auto& m = model.manifest ? *model.manifest : library.controller->manifest;
  auto& screen = library.screen;
  if (model.bookmarked.empty()) {
    empty_state_card(context, "No bookmarks yet. Open a score's Info to name its movements and pieces.");
    return;
  }
  // A page of scores at a time, like the score list.
  const std::uint64_t shown = shown_rows(model.bookmarked.size(), screen.grid_limit);
  for (std::uint64_t k = 0; k < shown; ++k) {
    const std::size_t at = model.bookmarked[k];
    // A position past the end stops the drawing there: with 5 scores, the positions 1, 3 and 7
    // give two headings.
    if (at >= m.scores.size()) break;
    const cl::ScoreRecord* s = &m.scores[at];
    ImGui::PushID(s->id.c_str());
    (void)ui::serif_text_label(context, ui::bidi_display_text(s->title), 14,
                               ui::palette(PaletteRow::StrongText, theme));
    space(4);
    for (const auto& b : s->bookmarks) {
      // The row takes a BookmarkHit, so one is filled from the record. score_title stays unset,
      // since the false passed below keeps it from being read.
      cl::BookmarkHit hit;
      hit.bookmark_id = b.id;
      hit.score_id = s->id;
      hit.title = b.title;
      hit.start_page = b.start_page;
      bookmark_result_row(context, hit, false, slot);
    }
    space(8);
    ImGui::PopID();
  }
  // This is the limit score_list uses too, so rows opened up here carry over to the score list
  // unless it is set back in between.
  if (shown < model.bookmarked.size() &&
      styled_button(context, show_more_label(shown, model.bookmarked.size()), tab_style(theme, false)).clicked)
    screen.grid_limit = shown + kGridPage;
}

void score_groups_view(Context& context, LibraryScreenState& screen, const LibraryPanelModel& model) {
  LibraryChoices& ch = screen.choices;
  // Both pointers are set together in each handled mode and the other modes return, so neither is
  // null after the switch.
  const std::vector<cl::LibraryFacetRow>* groups = nullptr;
  std::optional<std::string>* selected = nullptr;
  bool tags = false;
  switch (ch.mode) {
    case LibraryMode::Composers:
      groups = &model.facets.composers;
      selected = &ch.selected_composer;
      break;
    case LibraryMode::Genres:
      groups = &model.facets.genres;
      selected = &ch.selected_genre;
      break;
    case LibraryMode::Tags:
      groups = &model.facets.tags;
      selected = &ch.selected_tag;
      tags = true;
      break;
    default: return;
  }
  if (groups->empty()) {
    empty_state_card(context, "Nothing here yet. Scores you add are sorted in automatically.");
    return;
  }
  group_chips(context, *groups, *selected, tags);
}

}  // namespace tolvarine::client::library
