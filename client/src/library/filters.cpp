/*
 * Draws the controls that narrow, order and switch the library's list: the search field with the
 * mode tabs, the filter dropdowns, the sort, the Cards and Table switch, and the chips of a group.
 * The rows keep nothing between frames; they read the caller's state, draw it and write a click
 * straight back into it. Each control's width is given to the FlowRow before the control is drawn,
 * so a changed label or padding has to be changed in both places.
 */
#include "tolvarine/client/library/filters.hpp"

#include <imgui.h>

#include <algorithm>

#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/bidi/search_field.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
using toolkit::Context;
using ui::PaletteRow;

// The twelve majors, then the twelve minors, both climbing by fifths. The dropdown keeps this
// order under its headings, and the last word of a name decides which heading it falls under.
const std::array<std::string_view, 24> kStandardKeyNames = {
    "C major",  "G major",  "D major",  "A major",  "E major", "B major", "F# major", "Db major",
    "Ab major", "Eb major", "Bb major", "F major",  "A minor", "E minor", "B minor",  "F# minor",
    "C# minor", "G# minor", "Eb minor", "Bb minor", "F minor", "C minor", "G minor",  "D minor"};

// The position in this table is the value of the sort dropdown, and each entry sets both the key
// and the direction. The first entry is also what the dropdown shows when the current pair is not
// in the table.
const std::array<SortChoice, 8> kSortChoices = {{
    {"Title A\u2013Z", cl::LibrarySortKey::Title, false},
    {"Title Z\u2013A", cl::LibrarySortKey::Title, true},
    {"Composer A\u2013Z", cl::LibrarySortKey::Composer, false},
    {"Newest first", cl::LibrarySortKey::DateAdded, true},
    {"Recently opened", cl::LibrarySortKey::LastOpened, true},
    {"Highest rated", cl::LibrarySortKey::Rating, true},
    {"Easiest first", cl::LibrarySortKey::Difficulty, false},
    {"Hardest first", cl::LibrarySortKey::Difficulty, true},
}};

// The first option carries nullopt, which stands for no key. The table is walked twice, once for
// each heading, so "C major" lands under the first and "A minor" under the second.
std::vector<ui::DropdownItem<std::optional<std::string>>> key_signature_options(std::string_view none_label) {
  using Option = ui::DropdownOption<std::optional<std::string>>;
  std::vector<ui::DropdownItem<std::optional<std::string>>> out;
  out.emplace_back(Option{std::string(none_label), std::nullopt});
  out.emplace_back(ui::DropdownHeading{"Major keys"});
  for (auto k : kStandardKeyNames)
    if (k.size() > 4 && k.ends_with("major")) out.emplace_back(Option{std::string(k), std::string(k)});
  out.emplace_back(ui::DropdownHeading{"Minor keys"});
  for (auto k : kStandardKeyNames)
    if (k.size() > 4 && k.ends_with("minor")) out.emplace_back(Option{std::string(k), std::string(k)});
  return out;
}

// Adds a key that is not one of the standard names, so that a value such as "D dorian" can still
// be shown and kept. It goes in at position 1, after the option for no key and before the "Major
// keys" heading. The comparison is exact, and without a key the list stays as it was.
std::vector<ui::DropdownItem<std::optional<std::string>>> key_signature_options_keeping(
    std::string_view none_label, const std::optional<std::string>& key) {
  auto options = key_signature_options(none_label);
  if (key && std::find(kStandardKeyNames.begin(), kStandardKeyNames.end(), *key) == kStandardKeyNames.end())
    options.insert(options.begin() + 1, ui::DropdownOption<std::optional<std::string>>{*key, *key});
  return options;
}

// Needs library.controller to be set, as its manifest is read for the counts.
void search_row(Context& context, LibraryState& library, const LibraryPanelModel& model) {
  LibraryChoices& ch = library.screen.choices;
  auto& screen = library.screen;
  const core::AppTheme theme = ui::effective_app_theme(context);
  FlowRow row(8);
  row.item(280);
  // Taken before the field is drawn, because drawing moves the cursor on; the hint and the
  // magnifier are placed from this point.
  const ImVec2 at = ImGui::GetCursorScreenPos();
  ui::SearchFieldInputs in;
  in.font = ui::serif_font(context, 12.5f).font;
  in.size = 12.5f;
  in.fixed_id = "library_search";
  in.width = 280;
  in.height = 28;
  // Leaves the left end of the field to the magnifier. The hint is painted with the same inset, so
  // it stands where typed text begins.
  in.margin_x = 24;
  // Pushes two colours and leaves them for the PopStyleColor(2) after the field; another push here
  // needs that number raised.
  in.style = [&] {
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(ui::palette(PaletteRow::Field, theme)));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, ui::style_color(ui::palette(PaletteRow::MutedText, theme)));
  };
  (void)ui::bidi_search_field(context, in, screen.search_text);
  ImGui::PopStyleColor(2);
  // The hint in the serif italic while the field is empty, typed into or not.
  if (screen.search_text.empty())
    paint_field_hint(context, {at.x, at.y, at.x + 280, at.y + 28}, 24, "Search scores, bookmarks, setlists\u2026");
  // The magnifier in a 12-point square 13 right of the field's left edge.
  if (ui::painter_visible())
    ui::paint_search_icon(context, {at.x + 13, at.y + 14}, 12, ui::palette(PaletteRow::MutedText, theme));
  const auto counts = mode_counts(library.controller->manifest, model);
  // The number is cast to a LibraryMode and also indexes the counts, so the modes have to run from
  // 0 to 6 without a gap, in the order of the counts.
  for (std::uint8_t m = 0; m < 7; ++m) {
    const auto mode = static_cast<LibraryMode>(m);
    const std::string label = std::string(mode_name(mode)) + " (" + std::to_string(counts[m]) + ")";
    row.item(button_width(label, 13));
    if (styled_button(context, label, tab_style(theme, ch.mode == mode)).clicked) set_mode(ch, model.folder_tree, mode);
  }
}

void filter_row(Context& context, LibraryScreenState& screen) {
  LibraryChoices& ch = screen.choices;
  const core::AppTheme theme = ui::effective_app_theme(context);
  FlowRow row(8);
  using RatingItem = ui::DropdownItem<std::optional<std::uint8_t>>;
  using RatingOption = ui::DropdownOption<std::optional<std::uint8_t>>;
  {
    std::vector<RatingItem> items{RatingOption{"Any rating", std::nullopt}};
    // The stored number is the lowest rating wanted: "3+ stars" stores 3. Five has no rating above
    // it, so it gets a label without the plus.
    for (std::uint8_t n = 1; n <= 4; ++n) items.emplace_back(RatingOption{std::to_string(n) + "+ stars", n});
    items.emplace_back(RatingOption{"5 stars", std::uint8_t{5}});
    row.item(ui::dropdown_button_width("Rating", ui::dropdown_bound_text(ch.min_rating, items), 0));
    (void)ui::themed_dropdown_bound(context, "library_min_rating", std::string("Rating"), ch.min_rating, items, 0);
  }
  {
    auto items = key_signature_options("Any key");
    row.item(ui::dropdown_button_width("Key", ui::dropdown_bound_text(ch.key_filter, items), 0));
    (void)ui::themed_dropdown_bound(context, "library_key", std::string("Key"), ch.key_filter, items, 0);
  }
  {
    std::vector<RatingItem> items{RatingOption{"Any", std::nullopt}};
    for (std::uint8_t n = 1; n <= 5; ++n) items.emplace_back(RatingOption{std::to_string(n) + " of 5", n});
    row.item(ui::dropdown_button_width("Difficulty", ui::dropdown_bound_text(ch.difficulty_filter, items), 0));
    (void)ui::themed_dropdown_bound(context, "library_difficulty", std::string("Difficulty"), ch.difficulty_filter,
                                    items, 0);
  }
  {
    std::vector<ui::DropdownItem<int>> items;
    // The screen keeps a sort key and a direction while the dropdown works with an index, so the
    // pair is looked up here and turned back after a choice. Title with descending set gives 1,
    // "Title Z–A". A pair that is not in the table shows entry 0, and the screen's sort stays
    // untouched until the user picks.
    int current = 0;
    for (int i = 0; i < static_cast<int>(kSortChoices.size()); ++i) {
      const SortChoice& c = kSortChoices[static_cast<std::size_t>(i)];
      items.emplace_back(ui::DropdownOption<int>{std::string(c.text), i});
      if (c.key == screen.sort && c.descending == screen.descending) current = i;
    }
    // 12 more before it.
    row.item(12 + ui::dropdown_button_width("Sort", ui::dropdown_bound_text(current, items), 0));
    // This gap is already counted in the width given to the row above.
    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 12);
    if (ui::themed_dropdown_bound(context, "library_sort", std::string("Sort"), current, items, 0)) {
      screen.sort = kSortChoices[static_cast<std::size_t>(current)].key;
      screen.descending = kSortChoices[static_cast<std::size_t>(current)].descending;
    }
  }
  row.item(button_width("Cards", 13));
  if (styled_button(context, "Cards", tab_style(theme, screen.view == LibraryView::Cards)).clicked)
    screen.view = LibraryView::Cards;
  row.item(button_width("Table", 13));
  if (styled_button(context, "Table", tab_style(theme, screen.view == LibraryView::Table)).clicked)
    screen.view = LibraryView::Table;
}

void group_chips(Context& context, const std::vector<cl::LibraryFacetRow>& groups, std::optional<std::string>& selected,
                 bool tag_style) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  FlowRow row(8);
  // The outer optional tells whether a chip was clicked, the inner one what the selection becomes.
  // Clicking the chip already selected gives an inner nullopt, which clears the selection.
  std::optional<std::optional<std::string>> choice;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    const auto& g = groups[i];
    const std::string text = (tag_style ? "#" : "") + g.name + " (" + std::to_string(g.count) + ")";
    const ui::DisplayText shown = ui::bidi_display_text(text);
    const bool current = selected && *selected == g.name;
    row.item(button_width(shown, 13));
    ImGui::PushID(static_cast<int>(i));
    if (styled_button(context, shown, tab_style(theme, current)).clicked)
      choice = current ? std::nullopt : std::optional(g.name);
    ImGui::PopID();
  }
  // Applied after the loop, so the whole row is drawn with one and the same selection.
  if (choice) selected = std::move(*choice);
}

}  // namespace tolvarine::client::library
