/*
 * Draws the library screen for one frame at a time, along with its export and import dialogs.
 * library_window lays out the title row and header, then the body of the chosen scope, with
 * scope_body going from search and filters down to the list. Clicks on library actions are not
 * carried out while drawing: the views put the action in one ActionSlot, and library_window hands
 * it to perform after the window has ended. The dialogs work the same way, with one choice per
 * frame passed to a finish function. Counts and the starter order are kept between frames and made
 * again when their keys differ.
 */
#include "tolvarine/client/library/panel.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/about/about_window.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/library/filters.hpp"
#include "tolvarine/client/library/folders.hpp"
#include "tolvarine/client/library/header.hpp"
#include "tolvarine/client/library/home_screen.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/score_info.hpp"
#include "tolvarine/client/library/score_table.hpp"
#include "tolvarine/client/library/search_results.hpp"
#include "tolvarine/client/library/setlists.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/bidi/search_field.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/controls.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/starter_order.hpp"
#include "tolvarine/core/settings/instrument_profile.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace la = core::library::library_action;
using app::AppState;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

// One fixed colour for the small explanatory notes of the two dialogs. It does not go through the
// theme's palette, so it stays the same when the theme changes.
constexpr Color kQuietText{150, 142, 132, 255};

using ui::space;

bool button(Context& context, std::string_view label, core::AppTheme theme) {
  return ui::themed_text_button(label, about::secondary_button_style(theme)).show(context).clicked;
}

// "Recent", "Library" and "Rooms": the current one in the accent. Coming to
// the rooms searches them (the rooms view does, as it shows again).
constexpr std::pair<std::string_view, LibraryScope> kTabs[] = {
    {"Recent", LibraryScope::Recent}, {"Library", LibraryScope::Library}, {"Rooms", LibraryScope::Rooms}};

// The style is chosen from screen.scope before the click is read, so a tab that is clicked takes
// the accent from the next frame on.
void scope_tab(Context& context, LibraryScreenState& screen, std::string_view label, LibraryScope scope,
               core::AppTheme theme) {
  const ui::Response r = styled_button(context, label, tab_style(theme, screen.scope == scope));
  if (scope == LibraryScope::Rooms)
    (void)ui::hover_text(context, r,
                         "Your rooms, searched online. A score search never looks here, and a room search never "
                         "looks at your scores.");
  if (r.clicked) screen.scope = scope;
}

// The pill height has to agree with the 27 that secondary_pill_button asks for, since
// right_aligned_row centres an item by the height stated here. A pill then starts (34 - 27) / 2 =
// 3.5 below the top of its line.
constexpr float kHeaderRowHeight = 34, kPillHeight = 27;

// Lays the header's items out right to left from the line's right edge,
// starting on the rest of the title line: the last item (on screen the
// rightmost) first, each line filled leftwards before the items go on to
// the next line, again from the right edge. Items are centred on their
// line, 34 high.
void right_aligned_row(const std::vector<HeaderItem>& items, const HeaderPlace& place) {
  // Items from end onwards are already drawn, and begin walks left from end to find how many fit
  // on the current line. With right at 400, after_title at 200 and widths of 60, 70 and 80 at gaps
  // of 8, the last two use 158 and start at 242. The first would bring the line to 226, over its
  // 200, so it goes to the next line.
  std::size_t end = items.size();
  bool title_line = true;
  // The first line offers just the room the title leaves. This can be negative, and then no item
  // is placed beside the title.
  float y = place.top, capacity = place.right - place.after_title;
  while (end > 0) {
    float used = 0;
    std::size_t begin = end;
    while (begin > 0) {
      // An item's gap is the space on its left, so it counts only when another item stands there.
      // As the walk goes leftwards, adding an item to a line that already has some brings in the
      // gap of its right neighbour, items[begin].
      const float more = items[begin - 1].width + (begin == end ? 0 : items[begin].gap);
      // A line of its own takes at least one item, however wide.
      if (used + more > capacity && (title_line || begin != end)) break;
      used += more;
      --begin;
    }
    // Where nothing fits beside the title, nothing is drawn and the same items are tried on the
    // line below. From there on a line takes at least one item, so end keeps shrinking and the
    // loop finishes.
    if (begin != end) {
      float x = place.right - used;
      for (std::size_t i = begin; i < end; ++i) {
        if (i != begin) x += items[i].gap;
        ImGui::SetCursorScreenPos(ImVec2(x, y + (kHeaderRowHeight - items[i].height) / 2));
        items[i].draw();
        x += items[i].width;
      }
      end = begin;
    }
    // Leaving before y moves on keeps y at the last line drawn, which is the line reserved after
    // the loop.
    if (end == 0) break;
    y = title_line ? place.next_line : y + kHeaderRowHeight + 8;
    title_line = false;
    capacity = place.right - place.left;
  }
  // The items were put at absolute positions, so the cursor goes back to the left edge and an
  // empty item one row high reserves the last line. What the caller draws next then starts below
  // the header.
  ImGui::SetCursorScreenPos(ImVec2(place.left, y));
  ImGui::Dummy(ImVec2(0, kHeaderRowHeight));
}

}  // namespace

// The items are collected first and drawn afterwards, because the line breaks depend on their
// widths. The draw callbacks hold references to arguments and locals of this function, so they
// have to run before it returns and must not be stored.
void library_header(AppState& state, Context& context, ActionSlot& slot, bool closable, const HeaderPlace& place) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  auto& screen = app::record_of<library::LibraryState>(state).screen;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
  // In the order they stand on screen, left to right, so that the first
  // item of the right-to-left row ("Rooms") ends at the right edge.
  std::vector<HeaderItem> items;
  if (closable)
    items.push_back({button_width("Close", 13), kHeaderRowHeight, 8, [&] {
                       // Just the flag changes here. The rest of this frame is still drawn, and
                       // library_window returns early from the next frame on.
                       if (button(context, "Close", theme))
                         app::record_of<library::LibraryState>(state).screen_open = false;
                     }});
  if (screen.scope == LibraryScope::Library) {
    switcher_items(context, app::record_of<library::LibraryState>(state), slot, items);
    // The label, hover text and action are captured by value, since they are parameters of the
    // pill call and have ended by the time the item is drawn. An empty hover means that no hover
    // text is attached.
    const auto pill = [&](std::string_view label, std::string_view hover, cl::LibraryAction action) {
      items.push_back({pill_width(label), kPillHeight, 8, [&context, &slot, label, hover, action] {
                         const ui::Response r = secondary_pill_button(context, label);
                         if (!hover.empty()) (void)ui::hover_text(context, r, hover);
                         if (r.clicked) slot = action;
                       }});
    };
    pill("Sync", "Look in your tracked folders for new, moved and annotated scores now", la::ResyncFolders{});
    items.push_back({transfer_menu_width(), kHeaderRowHeight, 8, [&] { transfer_menu(context, slot); }});
    pill("forScore Import", "Import a forScore .4sc, .4ss, .4sb or CSV index (Ctrl+Shift+I)", la::ImportForscore{});
    pill("+ Add Score", "", la::AddScores{});
  }
  // 12 points between the buttons and the tabs.
  for (std::size_t i = 0; i < std::size(kTabs); ++i) {
    const std::string_view label = kTabs[i].first;
    const LibraryScope scope = kTabs[i].second;
    // The wider gap goes to the first tab, and only where buttons come before it. Label and scope
    // are captured by value because both end with each turn of the loop, before the row is drawn.
    items.push_back({button_width(label, 13), kHeaderRowHeight, i == 0 && !items.empty() ? 12.0f : 8.0f,
                     [&context, &screen, label, scope, theme] { scope_tab(context, screen, label, scope, theme); }});
  }
  right_aligned_row(items, place);
  ImGui::PopStyleVar();
}

// The caption and the counts are drawn before the header because the header's line breaks depend
// on where they end. That is handed over as after_title, the free start on the title line, and
// next_line, the top of the line below.
void title_row(AppState& state, Context& context, ActionSlot& slot, bool closable) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  HeaderPlace place;
  place.left = ImGui::GetCursorScreenPos().x;
  place.top = ImGui::GetCursorScreenPos().y;
  // At least 1 wide, so that a very narrow window still leaves the right edge beyond the left one.
  place.right = place.left + std::max(1.0f, ImGui::GetContentRegionAvail().x);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  // The caption and the counts, centred on the header's row.
  ImGui::SetCursorScreenPos(ImVec2(place.left, place.top + (kHeaderRowHeight - 12) / 2));
  (void)ui::small_accent_label(context, "Score library");
  ImGui::SameLine(0, 12);
  auto& lib = app::record_of<library::LibraryState>(state);
  const cl::LibraryController& c = *lib.controller;
  std::string counts = counts_text(lib.screen.choices.counts, c.manifest, c.listing_revision);
  // While the worker indexes, what it is at.
  if (const auto status = cl::indexing_status(c)) counts += " \u00b7 indexing " + *status + "\u2026";
  // Broken into lines where the rest of the line is too short; the header
  // then goes below them.
  const ui::Response shown = ui::text_label(context, counts, 12, ui::palette(PaletteRow::MutedText, theme),
                                            std::max(1.0f, ImGui::GetContentRegionAvail().x));
  ImGui::SameLine(0, 12);
  // A label lower than twice the text size, 24, counts as one line. For a taller one after_title
  // is set 1 past the right edge, which makes the room on the title line -1 and sends the whole
  // header below the counts.
  const bool one_line = shown.rect.bottom - shown.rect.top < 2 * 12;
  place.after_title = one_line ? ImGui::GetCursorScreenPos().x : place.right + 1;
  // The next line starts 8 below whichever reaches lower, the row of 34 or the wrapped counts.
  // With the top at 10, counts that end at 58 give 66, and counts that end at 30 give 52.
  place.next_line = std::max(place.top + kHeaderRowHeight, shown.rect.bottom) + 8;
  ImGui::PopStyleVar();
  library_header(state, context, slot, closable, place);
}

// Once asked is set, the question stays from frame to frame until one of its buttons clears the
// flag. The reset button just fills the slot, so no sample is written while the row is being
// drawn.
void reset_samples_confirmation(Context& context, bool& asked, ActionSlot& slot) {
  if (!asked) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 8));
  (void)ui::text_label(context, "Write the sample scores again as they shipped?", 13,
                       ui::palette(PaletteRow::StrongText, theme), std::max(1.0f, ImGui::GetContentRegionAvail().x));
  next_in_row(button_width("Reset Sample Scores", 13), 12);
  if (button(context, "Reset Sample Scores", theme)) {
    slot = la::ResetSampleScores{};
    asked = false;
  }
  next_in_row(button_width("Cancel", 13));
  if (button(context, "Cancel", theme)) asked = false;
  ImGui::PopStyleVar();
  space(12);
}

// The pending score is looked up in the manifest again on each frame. If it has left the library
// in the meantime, the question is dropped, so that it is not asked about a record that is gone.
void removal_question(Context& context, LibraryState& lib, ActionSlot& slot) {
  auto& pending = lib.screen.pending_removal;
  if (!pending) return;
  if (const cl::ScoreRecord* s = cl::find_score_record(lib.controller->manifest, *pending)) {
    const core::AppTheme theme = ui::effective_app_theme(context);
    removal_confirmation_row(context, *s, ui::palette(PaletteRow::StrongText, theme), slot, pending);
    space(12);
  } else {
    pending.reset();
  }
}

void scope_body(Context& context, LibraryState& lib, ActionSlot& slot, const ScopeBodyOptions& options) {
  LibraryChoices& ch = lib.screen.choices;
  auto& screen = lib.screen;
  // The folder tree, the groups and the counts, made again only when the
  // library changed.
  const LibraryPanelModel& model = panel_model(lib, ch);
  search_row(context, lib, model);
  space(12);
  // Read after search_row has run, so text changed there takes effect in this same frame. Spaces
  // alone do not count as a search.
  const bool searching = !base::trim(screen.search_text).empty();
  if (searching) {
    search_kind_chips(context, screen);
    space(12);
  }
  // The filters stand over lists that can hold scores. During a search the chosen kind decides and
  // the mode is ignored; without one, the mode decides.
  const bool filters = searching ? ch.search_kind == cl::LibrarySearchKind::All ||
                                       ch.search_kind == cl::LibrarySearchKind::Scores
                                 : ch.mode != LibraryMode::Setlists && ch.mode != LibraryMode::Bookmarks;
  if (filters) {
    filter_row(context, screen);
    space(12);
  }
  // The question before a score leaves the library, while that score is
  // still in it.
  if (options.removal_question) removal_question(context, lib, slot);
  // The results take the place of the mode's view, but ch.mode is left as it was, so clearing the
  // search brings the same view back.
  if (searching) {
    search_results_view(context, lib, model, slot);
    return;
  }
  switch (ch.mode) {
    case LibraryMode::AllScores:
      if (options.played) {
        // The samples that suit the user's instruments ahead of their own scores.
        const ListedScores& listed = ch.listed;
        (void)listed_scores(lib, ch);
        const KeptStarters& starters = kept_starters(ch.listed_starters, listed.serial, listed.rows.data(), screen,
                                                     listed.rows, *options.played);
        // A click here flips a switch in the screen state and leaves starters untouched. The list
        // drawn next therefore still shows the old order, and the new one comes with the next
        // frame.
        starter_filter_line(context, screen, starters, *options.played);
        score_list(context, lib, starters.order, slot);
      } else {
        score_list(context, lib, listed_scores(lib, ch), slot);
      }
      break;
    case LibraryMode::Folders: folders_view(context, lib, model, slot); break;
    case LibraryMode::Composers:
    case LibraryMode::Genres:
    case LibraryMode::Tags:
      score_groups_view(context, screen, model);
      space(12);
      score_list(context, lib, listed_scores(lib, ch), slot);
      break;
    case LibraryMode::Setlists: setlists_view(context, lib, model, slot); break;
    case LibraryMode::Bookmarks: bookmarks_view(context, lib, model, slot); break;
  }
}

// Showing all starter scores is done by passing a default profile in place of the played one, so
// both settings go through the same ordering function.
std::vector<const cl::ScoreRecord*> starter_order(const LibraryScreenState& screen,
                                                  std::span<const cl::ScoreRecord* const> scores,
                                                  const core::InstrumentProfile& played) {
  return cl::order_samples_by_instruments(scores, screen.every_starter_score ? core::InstrumentProfile{} : played);
}

namespace {

// Samples whose files are missing are left out, so the two numbers of the starter line speak of
// files that are there.
std::size_t present_samples(std::span<const cl::ScoreRecord* const> list) {
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](const cl::ScoreRecord* s) { return s->is_sample && !s->missing; }));
}

}  // namespace

// Gives back the kept result while the list, the instruments and the switch are the same as at the
// last build. The order holds pointers to the score records, so the serial or the address has to
// change whenever those records move or are replaced. The list pointer is just compared and not
// read through.
const KeptStarters& kept_starters(KeptStarters& kept, std::uint64_t serial, const void* list,
                                  const LibraryScreenState& screen, std::span<const cl::ScoreRecord* const> scores,
                                  const core::InstrumentProfile& played) {
  const bool same_list = kept.serial == serial && kept.list == list;
  if (same_list && kept.played == played && kept.every == screen.every_starter_score) return kept;
  kept.order = starter_order(screen, scores, played);
  // The counts say how many the instruments keep of all the samples there,
  // whichever of the two the order shows.
  if (!same_list || kept.played != played) {
    // A flip of the switch alone does not come here, since the counts depend on the list and the
    // instruments and not on which order is shown.
    kept.samples = present_samples(scores);
    // With the switch off, the order just made is already the one for the instruments and can be
    // counted as it is. With it on, that order was made without them, so a second one is made just
    // for counting. If 12 samples are there and 5 suit, both settings report 12 and 5.
    kept.suited = screen.every_starter_score ? present_samples(cl::order_samples_by_instruments(scores, played))
                                             : present_samples(kept.order);
  }
  // The keys are stored last, because the comparisons above still need the old ones.
  kept.serial = serial;
  kept.list = list;
  kept.played = played;
  kept.every = screen.every_starter_score;
  // Goes up once per rebuild, not once per call.
  ++kept.made;
  return kept;
}

void starter_filter_line(Context& context, LibraryScreenState& screen, const KeptStarters& starters,
                         const core::InstrumentProfile& played) {
  const std::size_t all = starters.samples;
  const std::size_t suited = starters.suited;
  // Where the instruments leave nothing out there is no choice to offer. A list without samples
  // ends here too, as 0 of 0.
  if (suited >= all) return;
  std::string instruments;
  std::size_t named = 0;
  for (const core::InstrumentKind kind : played) {
    // The last name is joined with "and" and the ones before it with commas: kinds A, B and C give
    // "A, B and C", two give "A and B", and one stands alone.
    if (named != 0) instruments += named + 1 == played.size() ? " and " : ", ";
    instruments += core::enum_name(kind);
    ++named;
  }
  const core::AppTheme theme = ui::effective_app_theme(context);
  const std::string said = screen.every_starter_score ? "All " + std::to_string(all) + " starter scores."
                                                      : "Starter scores for " + instruments + ": " +
                                                            std::to_string(suited) + " of " + std::to_string(all) + ".";
  (void)ui::text_label(context, said, 12, ui::palette(PaletteRow::MutedText, theme));
  ImGui::SameLine(0, 10);
  // The sentence tells what is shown now and the button what a click will bring, so both texts are
  // made before the switch can flip.
  const std::string button = screen.every_starter_score ? "Only " + instruments : "Show all";
  if (secondary_pill(context, button)) screen.every_starter_score = !screen.every_starter_score;
  space(12);
}

namespace {

std::uint64_t missing_files(std::span<const cl::ScoreRecord> scores) {
  return static_cast<std::uint64_t>(
      std::count_if(scores.begin(), scores.end(), [](const cl::ScoreRecord& s) { return s.missing; }));
}

// The number of missing files must not exceed the number of scores, because the difference is
// unsigned and would wrap round to a huge count. With 10 scores, 2 of them missing, and 3
// setlists, the parts count 8, 2 and 3. The middle part is left out when no file is missing.
std::string counts_text(const cl::UserLibraryManifest& m, std::uint64_t missing) {
  // The scores whose files are there; those whose files are missing, which
  // the list shows too (and the All Scores button counts), are said apart.
  std::string text = count_text(m.scores.size() - missing, "score", "scores");
  if (missing != 0) text += " \u00b7 " + count_text(missing, "file missing", "files missing");
  return text + " \u00b7 " + count_text(m.setlists.size(), "setlist", "setlists");
}

}  // namespace

// Walks all scores on each call. The title row, drawn every frame, uses the overload with
// KeptCounts instead.
std::string counts_text(const cl::UserLibraryManifest& m) { return counts_text(m, missing_files(m.scores)); }

// Looks only at the rows added since the last call, so a library that grows is not walked in full
// on every frame. With 100 rows counted, 3 of them missing, and 4 new rows with 1 missing, just
// those 4 are read and the total becomes 4.
std::string counts_text(KeptCounts& kept, const cl::UserLibraryManifest& m, std::uint64_t revision) {
  const std::span<const cl::ScoreRecord> scores = m.scores;
  // A new revision, a moved array or fewer rows than were counted makes the kept total useless, so
  // counting starts again at 0. The last test also keeps the subspan below within bounds. A
  // missing flag that changes in place, in a row already counted, is noticed only through the
  // revision.
  if (kept.revision != revision || kept.list != scores.data() || kept.counted > scores.size()) {
    kept.revision = revision;
    kept.list = scores.data();
    kept.counted = 0;
    kept.missing = 0;
  }
  // When nothing was added, the subspan is empty and adds 0.
  kept.missing += missing_files(scores.subspan(kept.counted));
  kept.counted = scores.size();
  return counts_text(m, kept.missing);
}

// A limit below one page, 0 included, still shows a full page, and the result does not go beyond
// count.
std::uint64_t shown_rows(std::uint64_t count, std::uint64_t grid_limit) {
  return std::min(count, std::max(grid_limit, kGridPage));
}

// With 50 rows shown of 120 the label reads "Show more (50 of 120)".
std::string show_more_label(std::uint64_t shown, std::uint64_t count) {
  return "Show more (" + std::to_string(shown) + " of " + std::to_string(count) + ")";
}

// The controller is tested here because title_row and the views dereference it without a test of
// their own.
void library_window(AppState& state, Context& context) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.screen_open || !lib.controller) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const base::Rect area = chrome::usable_screen(state, context);
  ImGui::SetNextWindowPos(ImVec2(area.left, area.top));
  ImGui::SetNextWindowSize(ImVec2(area.width(), area.height()));
  ImGui::PushStyleColor(ImGuiCol_WindowBg, ui::style_color(ui::palette(PaletteRow::Window, theme)));
  // Position and size are set on each frame, so there is nothing worth saving in the ImGui
  // settings. NoBringToFrontOnFocus keeps a click in this large window from raising it above the
  // windows that lie over it.
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
  ActionSlot slot;
  if (ImGui::Begin(std::string(kLibraryWindowId).c_str(), nullptr, flags)) {
    title_row(state, context, slot, true);
    reset_samples_confirmation(context, lib.screen.confirm_sample_reset, slot);
    // Read after the title row, so a tab clicked there already decides the body drawn in this
    // frame.
    switch (lib.screen.scope) {
      case LibraryScope::Recent:
        space(8);
        if (!recent_scores_section(state, context, slot))
          (void)ui::text_label(context, "The scores you open show here.", 13,
                               ui::palette(PaletteRow::MutedText, theme));
        break;
      // The rooms view draws over the body.
      case LibraryScope::Rooms: break;
      case LibraryScope::Library:
        space(12);
        scope_body(context, lib, slot);
        break;
    }
  }
  // Dear ImGui wants End after Begin even when Begin returned false, so it stands outside the if.
  // The colour was pushed without a condition and is popped the same way.
  ImGui::End();
  ImGui::PopStyleColor();
  // Carried out only now, when the views have finished with the model and the records they drew
  // from, which an action such as adding scores can change.
  if (slot) perform(state, context, std::move(*slot));
}

// The tick box writes straight into the dialog's state and so lasts from frame to frame, while
// choice lives just for the frame in which it is made.
void library_export_dialog(AppState& state, Context& context) {
  auto& d = app::record_of<library::LibraryState>(state).export_dialog;
  if (!d) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const std::string id(kExportDialogId);
  frame::show_shield(context, id + "_shield");
  std::optional<ExportChoice> choice;
  if (toolkit::key_pressed(context, toolkit::Key::Escape)) choice = ExportChoice::Cancel;
  // Escape ends the dialog without drawing it once more. That decision is kept in drawn, because
  // choice can also be set inside the modal, where end_modal is still due.
  const bool drawn = !choice;
  if (drawn && frame::begin_modal(context, id, theme, frame::modal_width_for(400))) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    if (archive_dialog_title_row(context, "Export Library")) choice = ExportChoice::Cancel;
    space(16);
    (void)ui::hairline_separator(context);
    space(16);
    (void)ui::text_label(context,
                         "Your whole library in one file: " + count_text(d->score_count, "score", "scores") + " and " +
                             count_text(d->setlist_count, "setlist", "setlists") +
                             ", with their folders, bookmarks and details. Import it in Tolvarine on any device.",
                         13, ui::palette(PaletteRow::BodyText, theme), 400);
    space(16);
    (void)ui::themed_checkbox(context, d->include_annotations, "Include annotations");
    space(4);
    (void)ui::text_label(context,
                         "The markings saved with each score (its .zelk file). Without them the file holds the PDFs "
                         "only.",
                         12, kQuietText, 400);
    space(12);
    (void)ui::text_label(context, "Rooms are not included: they live online, with your account.", 12, kQuietText, 400);
    space(24);
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 0));
    if (archive_button(context, "Export", archive_accent_style(theme))) choice = ExportChoice::Export;
    ImGui::SameLine();
    if (archive_button(context, "Cancel", archive_neutral_style(theme))) choice = ExportChoice::Cancel;
    // Takes off two spacings at once, the one for the button row and the outer one of 0.
    ImGui::PopStyleVar(2);
  }
  // Depends on begin_modal having been called and not on what it returned.
  if (drawn) frame::end_modal();
  // Comes last because the body above reads d until its end.
  if (choice) finish_export_dialog(state, context, *choice);
}

// Draws one body for the phase the import is in: reading, preview, importing, summary or failure.
// The phase is only read here. What the user decides goes into take_archive, which stays in the
// dialog's state, and into one action for finish_import_dialog.
void library_import_dialog(AppState& state, Context& context) {
  auto& d = app::record_of<library::LibraryState>(state).import_dialog;
  if (!d) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const Color body = ui::palette(PaletteRow::BodyText, theme);
  const std::string id(kImportDialogId);
  frame::show_shield(context, id + "_shield");
  const bool importing = std::holds_alternative<ArchiveImporting>(d->phase);
  const bool finished = std::holds_alternative<cl::ArchiveImportSummary>(d->phase) ||
                        std::holds_alternative<ArchiveFailed>(d->phase);
  // After a summary or a failure there is nothing left to cancel, so Escape and the cross then
  // mean Close, and before that Cancel.
  const ImportDialogAction dismiss = finished ? ImportDialogAction::Close : ImportDialogAction::Cancel;
  std::optional<ImportDialogAction> action;
  // Escape is ignored while importing. As the cross and the Cancel button are left out as well,
  // the user cannot dismiss the dialog until the phase changes.
  if (!importing && toolkit::key_pressed(context, toolkit::Key::Escape)) action = dismiss;
  const bool drawn = !action;
  if (drawn && frame::begin_modal(context, id, theme, frame::modal_width_for(440))) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    // While importing the dialog stays: no close button.
    constexpr float kClose = 34;
    // The width kept for the cross is 0 while importing, in step with the callback, which then
    // draws none.
    archive_title_row(context, "Import Library", ui::palette(PaletteRow::StrongText, theme), importing ? 0 : kClose,
                      [&] {
                        if (!importing && ui::close_cross_button(context, "##modal_close").clicked) action = dismiss;
                      });
    (void)single_line_label(context, base::utf8_lossy(d->archive_path.filename().native()), 11,
                            ui::palette(PaletteRow::MutedText, theme));
    space(16);
    if (std::holds_alternative<ArchiveReading>(d->phase) || importing) {
      const std::string_view what = importing ? "Importing into your library\u2026" : "Reading the library\u2026";
      ui::centre_next_item(progress_row_width(what));
      progress_row(context, what, body);
      if (!importing) {
        space(16);
        if (secondary_pill(context, "Cancel")) action = ImportDialogAction::Cancel;
      }
    } else if (const auto* p = std::get_if<cl::ArchivePreview>(&d->phase)) {
      // The preview pointer leads into d->phase, so nothing in this branch may replace the phase
      // while it draws.
      ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(6, 0));
      (void)stat_tile(context, count_text(p->score_count, "Score", "Scores"));
      ImGui::SameLine();
      (void)stat_tile(context, count_text(p->setlist_count, "Setlist", "Setlists"));
      if (p->has_annotations) {
        ImGui::SameLine();
        (void)stat_tile(context, count_text(p->annotation_count, "Annotation file", "Annotation files"));
      }
      ImGui::PopStyleVar();
      space(12);
      // Shows up to 5 titles, or fewer if the preview holds fewer. The line after them goes by the
      // score total and not by the titles: 12 scores give "and 7 more".
      for (std::size_t i = 0; i < std::min<std::size_t>(5, p->sample_titles.size()); ++i)
        (void)single_line_label(context, p->sample_titles[i], 12, body);
      if (p->score_count > 5)
        (void)ui::text_label(context, "and " + std::to_string(p->score_count - 5) + " more", 12, kQuietText);
      for (const auto& note : p->warnings) {
        space(4);
        (void)ui::text_label(context, note, 12, kQuietText, 440);
      }
      space(16);
      (void)ui::hairline_separator(context);
      space(16);
      // The number of duplicates picks the wording and nothing else; both choices stay on offer
      // even when it is 0.
      const std::uint64_t conflicts = p->duplicate_count;
      (void)ui::text_label(
          context,
          conflicts == 0   ? std::string("None of these scores is in your library yet, so both choices give the same "
                                           "result.")
          : conflicts == 1 ? std::string("1 of these scores is already in your library. For that one:")
                           : std::to_string(conflicts) + " of these scores are already in your library. For those:",
          13, body, 440);
      space(8);
      // The two radio buttons show one bool from opposite sides. Each sets it outright and does
      // not flip it, so a click on the one already chosen changes nothing.
      if (ui::themed_radio(context, "Keep mine", !d->take_archive, 440)) d->take_archive = false;
      (void)ui::text_label(context, "Your details, setlists and annotations stay exactly as they are.", 12, kQuietText,
                           440);
      space(8);
      if (ui::themed_radio(context, "Take the archive's", d->take_archive, 440)) d->take_archive = true;
      (void)ui::text_label(context, "The archive's details, setlists and annotations replace yours.", 12, kQuietText,
                           440);
      space(8);
      (void)ui::text_label(context, "Nothing is deleted either way.", 12, kQuietText, 440);
      space(4);
      (void)ui::text_label(context, d->take_archive ? cl::kTakeArchiveNotice : cl::kKeepMineNotice, 12, kQuietText,
                           440);
      space(24);
      ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 0));
      // An archive with neither scores nor setlists has nothing to import. The sum is tested again
      // together with the button's result, so the action does not rest on the disabled state
      // alone.
      ImGui::BeginDisabled(p->score_count + p->setlist_count == 0);
      if (archive_button(context, "Import", archive_accent_style(theme)) && p->score_count + p->setlist_count != 0)
        action = ImportDialogAction::Import;
      ImGui::EndDisabled();
      ImGui::SameLine();
      if (archive_button(context, "Cancel", archive_neutral_style(theme))) action = ImportDialogAction::Cancel;
      ImGui::PopStyleVar();
    } else if (const auto* done = std::get_if<cl::ArchiveImportSummary>(&d->phase)) {
      (void)ui::text_label(context, archive_import_summary_text(*done), 14, ui::palette(PaletteRow::StrongText, theme),
                           440);
      space(16);
      ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(8, 0));
      if (glow_pill(context, "View in Library")) action = ImportDialogAction::ViewInLibrary;
      ImGui::SameLine();
      if (secondary_pill(context, "Close")) action = ImportDialogAction::Close;
      ImGui::PopStyleVar();
    } else if (const auto* failed = std::get_if<ArchiveFailed>(&d->phase)) {
      (void)ui::text_label(context, failed->text, 13, body, 440);
      space(16);
      if (secondary_pill(context, "Close")) action = ImportDialogAction::Close;
    }
    // Takes off the spacing of 0 from the top of the modal. The branches above have already popped
    // what they pushed themselves.
    ImGui::PopStyleVar();
  }
  if (drawn) frame::end_modal();
  // Runs after the last use of d and of the pointers into its phase.
  if (action) finish_import_dialog(state, *action);
}

}  // namespace tolvarine::client::library
