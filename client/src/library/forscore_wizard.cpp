/*
 * Draws the modal window that takes a forScore package through reading, preview, import and
 * summary, and carries out what the user picks there. Its state is one optional wizard record in
 * the library state: start_forscore_import creates it, apply_forscore_preview fills it with what
 * was read, and forscore_wizard_window draws it. The drawing code writes form fields straight into
 * the record, but puts a step that reaches beyond them into an optional action slot.
 * finish_forscore_wizard applies that action once the window is drawn, because several steps
 * destroy the record. The phase decides which body appears and whether a step still applies.
 */
#include "tolvarine/client/library/forscore_wizard.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/frame/windows.hpp"
#include "tolvarine/client/library/library.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/keys.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/bidi/search_field.hpp"
#include "tolvarine/client/ui/cards/cards.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/buttons.hpp"
#include "tolvarine/client/ui/widgets/dropdown.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/frames.hpp"
#include "tolvarine/client/ui/widgets/glyphs.hpp"
#include "tolvarine/client/ui/widgets/library_widgets.hpp"
#include "tolvarine/core/library/forscore/destination.hpp"
#include "tolvarine/core/library/forscore/wizard_texts.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/library_file.hpp"

namespace tolvarine::client::library {
namespace fs = std::filesystem;
namespace cl = core::library;
using app::AppState;
using Phase = ForscoreImportPhase;
using Step = ForscoreWizardStep;
using toolkit::Color;
using toolkit::Context;
using ui::PaletteRow;

namespace {

constexpr Color kTitleColor{210, 160, 92, 255};
// The window's content below its title bar (inside the frame's margins),
// and the most the preview phase's scrolling body takes of it.
constexpr float kContentWidth = 660, kContentHeight = 580, kBodyMaxHeight = 530;
// The preview table: its rows, the text sizes of the cells and the type
// column, the space between a cell's text and the next column, and where
// the titles of items and bookmarks start (right of the expand toggle's
// 12-point space and a gap of 12).
constexpr float kRowHeight = 18, kRowsMaxHeight = 176;
constexpr float kCellSize = 12, kTypeSize = 11, kCellGap = 8;
constexpr float kTriangleWidth = 12, kTitleIndent = kTriangleWidth + 12, kBookmarkIndent = 24;
// The "Folder" dropdown's row that turns to a typed name.
constexpr std::string_view kNewFolderValue = "\x01new folder";

using ui::space;

// Returns an owned string, so a call can be passed straight on as a view: the temporary lives
// until the end of the full expression that draws it. Stored names and values stay in their
// logical order; just the copy for the screen is reordered.
std::string shown(std::string_view text) { return ui::bidi_display_text(text).str(); }

void text(Context& context, std::string_view t, float size, PaletteRow row, float wrap = 0) {
  (void)ui::text_label(context, t, size, ui::palette(context, row), wrap);
}

// The slot holds one action, so a later call in the same frame replaces an earlier one. The
// setlist id is filled for PlaySetlist and ViewSetlist and stays empty for the other steps.
void set(std::optional<ForscoreWizardAction>& slot, Step step, std::string setlist_id = {}) {
  slot = ForscoreWizardAction{step, std::move(setlist_id)};
}

// Serves both waiting phases. The Cancel button appears during reading alone; during an import,
// Escape or the title bar's close still yields CancelImport, which then drops the window without
// discarding the staging.
void busy_body(Context& context, const ForscoreImportWizard& w, std::optional<ForscoreWizardAction>& slot) {
  space(24);
  const bool reading = w.phase == Phase::Reading;
  const std::string_view what = reading ? "Reading the package\u2026" : "Importing into your library\u2026";
  // Centring needs the width before the row is drawn, so it is measured from the same text that
  // progress_row gets below.
  ui::centre_next_item(progress_row_width(what));
  progress_row(context, what, ui::palette(context, PaletteRow::BodyText));
  text(context, shown(base::utf8_lossy(w.source_path.filename().native())), 11, PaletteRow::MutedText);
  if (!reading) return;
  space(16);
  if (secondary_pill(context, "Cancel")) set(slot, Step::CancelImport);
}

// The preview table's four columns (title, pages, composer, type) over a
// row `width` wide: 270, 80 and 150 points and the type the rest. Where the
// rest would not hold the type's longest text, the first three give up
// width alike.
struct PreviewColumns {
  // Offsets from the row's origin, not screen positions, so the header and the scrolling rows can
  // share one set.
  float left[4] = {};
  float width[4] = {};
};

// Worked example: if the type needs 98 points with its gap, a row 398 wide leaves 300 for the
// other three, a scale of 0.6, so they become 162, 48 and 90. A row 656 wide would give 1.116,
// which is held at 1: the three keep 270, 80 and 150 and the type gets the remaining 156.
PreviewColumns preview_columns(float width) {
  constexpr float kNatural[3] = {270, 80, 150};
  constexpr float kNaturalSum = kNatural[0] + kNatural[1] + kNatural[2];
  // The heading is measured along with the two type names, at the column's own text size, so none
  // of them is cut while the row is at least this wide.
  const float type = std::max({ui::text_width("Master PDF Score", kTypeSize), ui::text_width("Bookmark", kTypeSize),
                               ui::text_width("Type", kTypeSize)}) +
                     kCellGap;
  // The lower bound keeps widths from turning negative in a row narrower than the type column; the
  // upper one sends spare width to the type column instead of stretching the others.
  const float scale = std::clamp((width - type) / kNaturalSum, 0.0f, 1.0f);
  PreviewColumns c;
  float x = 0;
  for (int i = 0; i < 3; ++i) {
    c.left[i] = x;
    c.width[i] = kNatural[i] * scale;
    x += c.width[i];
  }
  c.left[3] = x;
  c.width[3] = std::max(0.0f, width - x);
  return c;
}

// One row of the table from (`origin`, the cursor): the title, pages and
// composer at 12 points, in the strong colour for the header and the
// items, in the body colour for bookmarks; the type at 11 in the muted
// colour. The title starts `indent` into its column; every text is cut to
// its cell less the gap before the next column and stands centred in the
// row's 18 points.
void preview_table_row(Context& context, const PreviewColumns& columns, float origin, float indent,
                       const std::array<std::string_view, 4>& cells, bool strong) {
  // Taken once, because drawing a cell moves the cursor and the four cells must share one top.
  const float top = ImGui::GetCursorScreenPos().y;
  for (int i = 0; i < 4; ++i) {
    const float size = i == 3 ? kTypeSize : kCellSize;
    const PaletteRow row = i == 3 ? PaletteRow::MutedText : strong ? PaletteRow::StrongText : PaletteRow::BodyText;
    const float inset = i == 0 ? indent : 0;
    // The last column has no neighbour to keep clear of, so it gives up no gap. An item's title in
    // a 270-point column has 270 - 24 - 8 = 238 points. A column squeezed below its indent and gap
    // gets 0, not a negative width.
    const float room = std::max(0.0f, columns.width[i] - inset - (i < 3 ? kCellGap : 0));
    if (i > 0) ImGui::SameLine(0, 0);
    // The 12-point cells start 3 points below the row's top and the 11-point type 3.5, which
    // centres both sizes in 18 points.
    ImGui::SetCursorScreenPos(ImVec2(origin + columns.left[i] + inset, top + (kRowHeight - size) / 2));
    // The cut comes before the reordering for display: cutting text already in display order could
    // take away the beginning of a right-to-left title instead of its end.
    text(context, shown(ui::truncate_to_width(cells[i], size, room)), size, row);
  }
  // Every row is as high, whatever its texts.
  ImGui::SameLine(0, 0);
  ImGui::SetCursorScreenPos(ImVec2(origin, top));
  ImGui::Dummy(ImVec2(0, kRowHeight));
  // The next row starts exactly 18 points down. preview_table multiplies the row count by that
  // pitch to size the scrolling area, so the two must agree.
  ImGui::SetCursorScreenPos(ImVec2(origin, top + kRowHeight));
}

// The cells are views into the strings of `row`, which outlives the call.
void preview_row(Context& context, const PreviewColumns& columns, float origin, float indent,
                 const cl::ForscorePreviewRow& row, bool strong) {
  preview_table_row(context, columns, origin, indent, {row.title, row.page_text, row.composer_text, row.type}, strong);
}

// A bookmark's row under its item: "– " and the title less a trailing
// parenthesised composer, "Page a–b", and the bookmark's own composer or
// else the one split off its title.
cl::ForscorePreviewRow preview_bookmark_row(const cl::ForscoreBookmark& bookmark) {
  // The title is split even if the bookmark names a composer of its own: "Waltz (Chopin)" with the
  // composer "F. Chopin" gives the title "– Waltz" and shows "F. Chopin".
  auto [title, split_composer] = cl::split_title_composer(bookmark.title);
  cl::ForscorePreviewRow row;
  row.title = "\u2013 " + title;
  row.page_text = cl::page_range_text(bookmark.first_page, bookmark.last_page, true);
  // value_or asks whether the optional is set, not whether its text is empty, so an own composer
  // that is an empty string still wins over the one from the title. With neither, the cell stays
  // blank.
  row.composer_text = bookmark.composer.value_or(split_composer.value_or(""));
  row.type = "Bookmark";
  return row;
}

void forscore_preview_bookmark_row(Context& context, const PreviewColumns& columns, float origin,
                                   const cl::ForscoreBookmark& bookmark) {
  preview_row(context, columns, origin, kBookmarkIndent, preview_bookmark_row(bookmark), false);
}

// The item's row, led by its expand toggle when it has bookmarks (a click
// or its key flips its flag), then its bookmarks' rows while it is open.
void forscore_preview_rows(Context& context, ForscoreImportWizard& w, const PreviewColumns& columns, float origin) {
  // The preview must be set; show_forscore_import_wizard checks that before it draws this phase.
  const cl::ForscoreImport& p = *w.preview;
  for (std::size_t i = 0; i < p.scores.size(); ++i) {
    const cl::ForscoreScore& score = p.scores[i];
    cl::ForscorePreviewRow row = cl::preview_score_row(score, i, w.expanded_rows);
    if (row.title.empty()) row.title = "Untitled";
    // The toggles all use the id "expand", so the item's index has to keep them apart.
    ImGui::PushID(static_cast<int>(i));
    const float top = ImGui::GetCursorScreenPos().y;
    if (row.has_bookmarks) {
      ImGui::SetCursorScreenPos(ImVec2(origin, top));
      // This flips the stored flag, while `row.expanded` was read before it. The bookmarks
      // therefore appear or vanish in the next frame, together with the table height that
      // preview_row_count gives.
      if (ui::collapsing_toggle(context, "expand", row.expanded).clicked) cl::toggle_expanded_row(w.expanded_rows, i);
      ImGui::SameLine(0, 0);
    }
    // Back to the row's left edge after the toggle, so titles line up at the same indent with or
    // without one.
    ImGui::SetCursorScreenPos(ImVec2(origin, top));
    preview_row(context, columns, origin, kTitleIndent, row, true);
    if (row.expanded)
      for (const auto& b : score.bookmarks) forscore_preview_bookmark_row(context, columns, origin, b);
    ImGui::PopID();
  }
}

// Counts the rows that forscore_preview_rows will draw: three items of which one is open with four
// bookmarks make seven. The two must follow the same rule, or the table's height and its scroll
// bar go wrong.
std::size_t preview_row_count(const ForscoreImportWizard& w) {
  std::size_t rows = 0;
  for (std::size_t i = 0; i < w.preview->scores.size(); ++i) {
    ++rows;
    // An item without a flag in the vector counts as closed, so a short vector is not read past
    // its end.
    if (i < w.expanded_rows.size() && w.expanded_rows[i]) rows += w.preview->scores[i].bookmarks.size();
  }
  return rows;
}

// The table in its card: the header and the rows share one origin and one
// set of columns, fitted to the card's inner width less the rows' scroll
// bar when they need one.
void preview_table(Context& context, ForscoreImportWizard& w) {
  const float width = ImGui::GetContentRegionAvail().x;
  const float origin = ImGui::GetCursorScreenPos().x;
  // Seven rows need 7 * 18 + 4 = 130 points and fit; ten need 184, so the area stops at 176 and
  // scrolls. An empty preview still gets the height of one row.
  const float rows_height = static_cast<float>(std::max<std::size_t>(1, preview_row_count(w))) * kRowHeight + 4;
  const float height = std::min(kRowsMaxHeight, rows_height);
  const bool scrolls = rows_height > kRowsMaxHeight;
  const PreviewColumns columns = preview_columns(width - (scrolls ? ImGui::GetStyle().ScrollbarSize : 0));
  ImGui::SetCursorScreenPos(ImVec2(origin, ImGui::GetCursorScreenPos().y));
  // The header is drawn outside the child window, so it stays in place while the rows scroll
  // beneath it.
  preview_table_row(context, columns, origin, 0, {"Title / Movement", "Page(s)", "Composer / Artist", "Type"}, true);
  // A child without a border gets no window padding from ImGui, so its rows start at the same x as
  // the header and `origin` holds for both.
  ImGui::BeginChild("forscore_preview_rows", ImVec2(width, height), false);
  forscore_preview_rows(context, w, columns, origin);
  ImGui::EndChild();
}

// The tall field of the collection's name and of a new folder: 15 points
// on the deep panel, rounded 12, its outline in the border colour at rest,
// the accent while hovered or focused and the accent's hover colour while
// pressed (as the pointer left it in the last frame).
void name_field(Context& context, std::string_view id, float width, std::string_view hint, std::string& value) {
  enum : int { kRest, kHovered, kPressed };
  // The outline has to be chosen before the field is drawn, yet hover and focus are known only
  // afterwards. The look is therefore kept in ImGui's per-window storage, under a key derived from
  // the field's id, and lags by one frame.
  ImGuiStorage* memory = ImGui::GetStateStorage();
  const ImGuiID key = ImGui::GetID(std::string(id).append("_look").c_str());
  const int look = memory->GetInt(key, kRest);
  const PaletteRow outline = look == kPressed   ? PaletteRow::AccentHover
                             : look == kHovered ? PaletteRow::Accent
                                                : PaletteRow::Border;
  ui::SearchFieldInputs in;
  in.size = 15;
  in.hint = std::string(hint);
  in.fixed_id = std::string(id);
  in.width = width;
  in.height = 44;
  in.margin_x = 12;
  // These pushes stay open when the callback returns, so that they cover the field itself; the
  // pops after the call close them.
  in.style = [&] {
    ImGui::PushStyleColor(ImGuiCol_FrameBg, ui::style_color(ui::palette(context, PaletteRow::DeepPanel)));
    ImGui::PushStyleColor(ImGuiCol_TextDisabled, ui::style_color(ui::palette(context, PaletteRow::MutedText)));
    ImGui::PushStyleColor(ImGuiCol_Border, ui::style_color(ui::palette(context, outline)));
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 12.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1.0f);
  };
  const ui::SearchFieldResponse r = ui::bidi_search_field(context, in, value);
  // The counts match the two style variables and three colours pushed in `in.style`. A push added
  // there needs a higher count here, or ImGui's style stacks end up unbalanced.
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor(3);
  const bool pressed = r.hovered && ImGui::IsMouseDown(ImGuiMouseButton_Left);
  // Pressed is tested first, so holding the button over a focused field shows the pressed look. A
  // focused field keeps the accent after the pointer leaves it.
  memory->SetInt(key, pressed ? kPressed : r.hovered || r.focused ? kHovered : kRest);
}

void destination_options(Context& context, ForscoreImportWizard& w, const cl::UserLibraryManifest& library) {
  // With a single library there is nothing to choose and the dropdown is left out. An unset
  // library_id stands for the default library: it is turned into that id to mark the current
  // entry, and picking the default stores it as unset again.
  if (library.libraries.size() > 1) {
    std::vector<ui::DropdownItem<std::string>> items;
    std::string current = w.library_id.value_or(std::string(cl::kDefaultLibraryId)), button;
    for (const auto& l : library.libraries) {
      items.emplace_back(ui::DropdownOption<std::string>{shown(l.name), l.id});
      if (l.id == current) button = shown(l.name);
    }
    if (auto chosen = ui::themed_dropdown(context, "forscore_library", std::string("Library"), button, current, items,
                                          180))
      w.library_id = *chosen == cl::kDefaultLibraryId ? std::nullopt : std::optional(*chosen);
    ImGui::SameLine(0, 12);
  }
  {
    // The options pair a label in display order with the raw folder name, so picking and comparing
    // work on the stored name. An empty value stands for "No folder".
    std::vector<ui::DropdownItem<std::string>> items{ui::DropdownOption<std::string>{"No folder", std::string()}};
    for (const auto& f : library.virtual_folders) items.emplace_back(ui::DropdownOption<std::string>{shown(f), f});
    // The control character that starts this value keeps it apart from ordinary folder names in
    // the same list.
    items.emplace_back(ui::DropdownOption<std::string>{"+ New Folder\u2026", std::string(kNewFolderValue)});
    const std::string current = w.new_folder_mode ? std::string(kNewFolderValue) : w.folder.value_or("");
    const std::string button = w.new_folder_mode ? "+ New Folder\u2026" : w.folder ? shown(*w.folder) : "No folder";
    if (auto chosen = ui::themed_dropdown(context, "forscore_folder", std::string("Folder"), button, current, items,
                                          170)) {
      w.new_folder_mode = *chosen == kNewFolderValue;
      // Picking the new-folder row leaves the earlier folder in place, and picking a folder leaves
      // the typed name. build_forscore_import_options reads just the one that the mode selects, so
      // switching back and forth loses no typing.
      if (!w.new_folder_mode) w.folder = chosen->empty() ? std::nullopt : std::optional(*chosen);
    }
  }
  if (w.new_folder_mode) {
    ImGui::SameLine(0, 8);
    name_field(context, "forscore_new_folder", 140, "Jazz Repertoire", w.new_folder_name);
  }
  ImGui::SameLine(0, 12);
  text(context, "Tags", 12, PaletteRow::MutedText);
  ImGui::SameLine(0, 8);
  (void)hint_field(context, "forscore_tags", std::min(ImGui::GetContentRegionAvail().x, 200.0f), "#jazz #realbook",
                   w.tags_text);
}

void preview_body(Context& context, ForscoreImportWizard& w, const cl::UserLibraryManifest& library,
                  std::optional<ForscoreWizardAction>& slot) {
  const cl::ForscoreImport& p = *w.preview;
  space(8);
  // Edits go straight into the record, so the setlist text, the storage folder and the import
  // button below already use the new name in this frame.
  name_field(context, "forscore_collection_name", ImGui::GetContentRegionAvail().x, "Collection name",
             w.collection_name);
  text(context, shown(cl::forscore_detection_line(p)), 11, PaletteRow::MutedText);
  space(8);
  // SameLine goes between chips only. Before the first one it would pull the chip up beside the
  // detection line.
  bool first = true;
  for (const auto& chip : cl::forscore_preview_chips(p)) {
    if (!first) ImGui::SameLine(0, 6);
    first = false;
    (void)stat_tile(context, shown(chip));
  }
  space(8);
  (void)ui::caption_chip(context, "PREVIEW OF EXTRACTED SCORES & BOOKMARKS");
  space(4);
  (void)ui::inset_card(context, "forscore_preview_table", true, [&] { preview_table(context, w); });
  for (const auto& warning : p.warnings)
    text(context, shown(warning), 11, PaletteRow::MutedText, std::max(1.0f, ImGui::GetContentRegionAvail().x));
  space(8);
  (void)ui::caption_chip(context, "DESTINATION & SETLIST OPTIONS");
  space(6);
  destination_options(context, w, library);
  space(8);
  {
    // The style is taken before the click is handled, so the button changes its look in the next
    // frame, while the sentence beside it follows the new value at once.
    ui::ButtonStyle style = tab_style(ui::effective_app_theme(context), w.create_setlist);
    if (styled_button(context, "Create Setlist", style).clicked) w.create_setlist = !w.create_setlist;
    ImGui::SameLine(0, 8);
    // The number is the count of entries in the setlist's order, not the count of scores that the
    // import button shows.
    text(context, shown(cl::forscore_setlist_option_text(w.create_setlist, w.collection_name, p.order.size())), 12,
         PaletteRow::BodyText);
  }
  space(8);
  text(context, "Store PDFs in", 12, PaletteRow::MutedText);
  ImGui::SameLine(0, 8);
  if (secondary_pill(context, "Change\u2026")) set(slot, Step::ChooseStorageFolder);
  ImGui::SameLine(0, 8);
  // The folder in the body colour, cut to the row; the hover text holds it whole.
  (void)single_line_label(context, base::utf8_lossy(forscore_storage_folder(w).native()), 11,
                          ui::palette(context, PaletteRow::BodyText), true);
}

// The import button (while there are scores and a name) and "Cancel".
void forscore_wizard_footer(Context& context, const ForscoreImportWizard& w,
                            std::optional<ForscoreWizardAction>& slot) {
  const cl::ForscoreImport& p = *w.preview;
  // A name made of spaces counts as empty. build_forscore_import_options trims the same way, so an
  // import started with this button has a title that is not blank.
  const bool can_import = !p.scores.empty() && !base::trim(w.collection_name).empty();
  if (ui::enabled_pill_button(context, can_import, cl::forscore_import_button_label(p.scores.size())).clicked)
    set(slot, Step::StartImport);
  ImGui::SameLine(0, 8);
  if (secondary_pill(context, "Cancel")) set(slot, Step::CancelImport);
}

// The preview body scrolls in at most 530 points (as high as it is when
// shorter: its height of the last frame); under it the separator and the
// footer stay put.
void preview_phase(Context& context, ForscoreImportWizard& w, const cl::UserLibraryManifest& library,
                   std::optional<ForscoreWizardAction>& slot) {
  // The storage belongs to the current window, so it is fetched before BeginChild; inside the
  // child the same call would return the child's own storage.
  ImGuiStorage* memory = ImGui::GetStateStorage();
  const ImGuiID key = ImGui::GetID("forscore_preview_body_height");
  // The first frame has no stored height and uses the full 530. A body of 410 points shrinks the
  // area to 410 in the next frame; one of 700 is held at 530 and scrolls.
  const float height = std::clamp(memory->GetFloat(key, kBodyMaxHeight), 1.0f, kBodyMaxHeight);
  ImGui::BeginChild("forscore_preview_body", ImVec2(kContentWidth, height), false);
  preview_body(context, w, library, slot);
  // Read before EndChild, while the cursor is still the child's. The value is relative to the
  // content, so scrolling does not change it.
  const float used = ImGui::GetCursorPosY();
  ImGui::EndChild();
  memory->SetFloat(key, used);
  constexpr float kSeparatorSpacing = 6;
  // With 2.5 points on either side, the separator's own point brings the spacing to 6.
  space((kSeparatorSpacing - 1) / 2);
  (void)ui::hairline_separator(context);
  space((kSeparatorSpacing - 1) / 2);
  forscore_wizard_footer(context, w, slot);
}

void done_body(Context& context, const ForscoreImportWizard& w, std::optional<ForscoreWizardAction>& slot) {
  space(24);
  (void)ui::inset_card(context, "forscore_done_banner", true, [&] {
    // The card spans the window; the line wraps within it.
    text(context, shown(cl::import_summary_text(*w.report)), 14, PaletteRow::StrongText,
         std::max(1.0f, ImGui::GetContentRegionAvail().x));
  });
  space(16);
  // The two setlist buttons appear if the import reported a setlist. The id is copied into the
  // action, because the report is destroyed with the wizard before the action uses the id.
  if (const auto& id = w.report->setlist_id) {
    if (ui::small_glow_pill(context, "\u25b6 Play Setlist").clicked) set(slot, Step::PlaySetlist, *id);
    ImGui::SameLine(0, 8);
    if (secondary_pill(context, "\u266b View in Setlists")) set(slot, Step::ViewSetlist, *id);
    ImGui::SameLine(0, 8);
  }
  if (secondary_pill(context, "View in Library")) set(slot, Step::ViewLibrary);
  ImGui::SameLine(0, 8);
  if (secondary_pill(context, "Close")) set(slot, Step::CloseWizard);
}

// A caller that passes true must have a wizard open, since its source path is read here. After the
// call, references to the old wizard record dangle, while the library state itself stays valid.
void close_wizard(AppState& state, bool discard_staging) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (discard_staging && lib.controller)
    cl::discard_forscore_staging(*lib.controller, lib.forscore_wizard->source_path);
  // Comes after the discard, which still needs the path held in the record.
  lib.forscore_wizard.reset();
}

// The window closes on the library screen in this mode.
void show_library_mode(AppState& state, LibraryMode mode) {
  close_wizard(state, false);
  show_library_scope(state, LibraryScope::Library);
  // Set after the scope is shown, so that the change of scope cannot override the mode.
  app::record_of<library::LibraryState>(state).screen.choices.mode = mode;
}

}  // namespace

void start_forscore_import(AppState& state, const fs::path& path) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.controller) return;
  auto& c = *lib.controller;
  // A wizard still open is replaced. Its staging is discarded too, unless its import is under way;
  // in that case just the window's record goes.
  if (lib.forscore_wizard) close_wizard(state, lib.forscore_wizard->phase != Phase::Importing);
  ForscoreImportWizard w;
  w.source_path = path;
  w.imports_folder = cl::library_imports_dir(c.data_root, c.manifest.user_key);
  // The record is in place before the package is opened. If opening fails it is taken away again,
  // so no window is left waiting for a result, and the status line reports the failure.
  lib.forscore_wizard = std::move(w);
  if (!cl::open_forscore_container(c, path)) {
    lib.forscore_wizard.reset();
    app::set_status_text(
        state, "Could not read " + base::utf8_lossy(path.filename().native()) + ": the library is not running.");
  }
}

// Takes the outcome of the reading by value so that its contents can be moved out. A failure keeps
// the message for the Failed phase and leaves the form fields as they were.
void apply_forscore_preview(ForscoreImportWizard& w, Result<cl::ForscoreImport, std::string> read) {
  if (!read) {
    w.phase = Phase::Failed;
    w.failure = std::move(read).error();
    return;
  }
  // The name and the row flags are taken first, because the move into `w.preview` below empties
  // the result they come from.
  w.collection_name = read->name;
  w.expanded_rows = cl::initial_expanded_rows(read->scores.size());
  w.preview = std::move(*read);
  // Set last, so the record turns to the preview phase with the preview and its row flags in
  // place.
  w.phase = Phase::Preview;
}

// Worked out afresh on every call, so it follows changes to the name and the chosen folder. The
// preview's folder line and the import options both use it, and so they agree.
fs::path forscore_storage_folder(const ForscoreImportWizard& w) {
  return cl::forscore_default_destination(w.storage_folder, w.collection_name, w.imports_folder);
}

cl::ForscoreBridgeOptions build_forscore_import_options(const ForscoreImportWizard& w) {
  cl::ForscoreBridgeOptions o;
  o.title = std::string(base::trim(w.collection_name));
  // The setlist takes the collection's trimmed name; it has no field of its own in the form.
  o.setlist_name = o.title;
  o.tags = cl::split_tag_text(w.tags_text);
  o.destination_folder = forscore_storage_folder(w);
  o.library_id = w.library_id;
  if (w.new_folder_mode) {
    // "  Jazz  " becomes "Jazz". A name of nothing but spaces leaves the folder unset, the same as
    // picking "No folder".
    const std::string name(base::trim(w.new_folder_name));
    if (!name.empty()) o.folder = name;
  } else {
    o.folder = w.folder;
  }
  o.create_setlist = w.create_setlist;
  return o;
}

std::optional<ForscoreWizardAction> show_forscore_import_wizard(Context& context, ForscoreImportWizard& w,
                                                                const cl::UserLibraryManifest& library) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const std::string id(kForscoreWizardId);
  frame::show_shield(context, id + "_shield");
  std::optional<ForscoreWizardAction> slot;
  // Decides what closing the window means: after the end, good or bad, it is a plain close; before
  // that it is a cancel, which may also discard the staging.
  const bool finished = w.phase == Phase::Done || w.phase == Phase::Failed;
  bool closed = toolkit::key_pressed(context, toolkit::Key::Escape);
  const frame::ModalFrameStyle style = frame::modal_frame_style(theme);
  // The style's margins are added on both sides, which leaves the content its full 660 points.
  if (frame::begin_modal(context, id, theme, kContentWidth + 2 * style.margin_x)) {
    // With ImGui's own spacing at zero, the gaps come from the explicit space and SameLine calls.
    // The table's row pitch and the measured body height depend on that.
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
    if (ui::themed_modal_frame(context, "Import forScore Collection")) closed = true;
    // Under the title bar the window keeps one size in every phase.
    ImGui::BeginChild("forscore_content", ImVec2(kContentWidth, kContentHeight), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    (void)ui::text_label(context, "FORSCORE 1-CLICK IMPORTER", 11, kTitleColor);
    switch (w.phase) {
      case Phase::Reading:
      case Phase::Importing: busy_body(context, w, slot); break;
      case Phase::Preview:
        // The drawing code below dereferences the preview, so a missing one must draw nothing
        // here. The Done case guards its report in the same way.
        if (w.preview) preview_phase(context, w, library, slot);
        break;
      case Phase::Done:
        if (w.report) done_body(context, w, slot);
        break;
      case Phase::Failed:
        space(16);
        text(context, shown(w.failure), 13, PaletteRow::BodyText, kContentWidth);
        space(16);
        if (secondary_pill(context, "Close")) set(slot, Step::CloseWizard);
        break;
    }
    ImGui::EndChild();
    ImGui::PopStyleVar();
  }
  frame::end_modal();
  // A button pressed in this frame wins over Escape or the title bar's close, so an explicit
  // choice is not turned into a cancel.
  if (closed && !slot) set(slot, finished ? Step::CloseWizard : Step::CancelImport);
  return slot;
}

void finish_forscore_wizard(AppState& state, Context& context, ForscoreWizardAction action) {
  auto& lib = app::record_of<library::LibraryState>(state);
  // The functions below use the record without another check, so an action that comes after the
  // wizard has gone is dropped here.
  if (!lib.forscore_wizard) return;
  ForscoreImportWizard& w = *lib.forscore_wizard;
  switch (action.step) {
    case Step::CancelImport: close_wizard(state, w.phase != Phase::Importing); return;
    case Step::StartImport: {
      // The phase check makes a repeated or late start do nothing: the first one has already moved
      // the preview away and changed the phase.
      if (w.phase != Phase::Preview || !w.preview || !lib.controller) return;
      // Built while the record is still in its preview state, from the form fields; the preview is
      // moved out afterwards.
      cl::ForscoreBridgeOptions options = build_forscore_import_options(w);
      cl::ForscoreImport import = std::move(*w.preview);
      w.preview.reset();
      w.phase = Phase::Importing;
      if (!cl::import_forscore_selection(*lib.controller, w.source_path, std::move(import), std::move(options))) {
        // The preview has been given away by now, so the wizard cannot return to it and ends in
        // the failed phase, where the user can close it.
        w.phase = Phase::Failed;
        w.failure = "The library is not running: nothing was imported.";
      }
      return;
    }
    case Step::ChooseStorageFolder: {
      if (w.phase != Phase::Preview) return;
      auto answer = chrome::file_dialogs(state).open_folder("Store PDFs in");
      if (!answer) return app::set_status_text(state, answer.error());
      // The outer result tells whether the dialog worked, the inner optional whether it returned a
      // folder. An empty answer keeps the earlier choice.
      if (*answer) w.storage_folder = **answer;
      return;
    }
    case Step::PlaySetlist:
      // From here on `w` refers to a destroyed record. The setlist id is still usable because the
      // action is this function's own copy.
      close_wizard(state, false);
      perform(state, context, cl::library_action::PlaySetlist{std::move(action.setlist_id)});
      return;
    case Step::ViewSetlist:
      show_library_mode(state, LibraryMode::Setlists);
      lib.screen.selected_setlist = std::move(action.setlist_id);
      return;
    case Step::ViewLibrary: show_library_mode(state, LibraryMode::AllScores); return;
    case Step::CloseWizard: close_wizard(state, false); return;
  }
}

void forscore_wizard_window(AppState& state, Context& context) {
  auto& lib = app::record_of<library::LibraryState>(state);
  if (!lib.forscore_wizard || !lib.controller) return;
  // The action is applied after the whole window has been drawn, so closing the wizard cannot pull
  // the record from under the drawing code.
  if (auto action = show_forscore_import_wizard(context, *lib.forscore_wizard, lib.controller->manifest))
    finish_forscore_wizard(state, context, std::move(*action));
}

}  // namespace tolvarine::client::library
