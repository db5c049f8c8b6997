/*
 * Draws the library's folders: the row of folder actions, the breadcrumbs, the line for tagging a
 * whole folder, the tree with its right-click menu, and the chips and scores of the selected
 * folder. Folder actions are not carried out here; a click puts one into the ActionSlot handed
 * down from folders_view, and a later click in the same frame would replace it. What is selected,
 * expanded or aimed at by the menu lives in LibraryChoices, which the rows share. A new selection
 * goes through reset_view_state. The tree has to be drawn before the menu, since a right click on
 * a row sets the target the menu reads.
 */
#include "tolvarine/client/library/folders.hpp"

#include <imgui.h>

#include <algorithm>
#include <filesystem>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/library/pieces.hpp"
#include "tolvarine/client/library/score_table.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/theme/text_widgets.hpp"
#include "tolvarine/client/ui/widgets/checkbox.hpp"
#include "tolvarine/client/ui/widgets/chevron.hpp"
#include "tolvarine/client/ui/widgets/fields.hpp"
#include "tolvarine/client/ui/widgets/hover_text.hpp"
#include "tolvarine/client/ui/widgets/popup_frame.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace tolvarine::client::library {
namespace cl = core::library;
namespace la = core::library::library_action;
namespace fs = std::filesystem;
using toolkit::Color;
using toolkit::Context;
using toolkit::Point;
using ui::PaletteRow;

namespace {

using ui::space;

// Joins the components with "/" on every platform instead of the native separator. An empty path
// gives an empty text.
std::string path_text(const fs::path& p) {
  std::string out;
  for (const auto& part : cl::path_component_texts(p)) out += (out.empty() ? "" : "/") + part;
  return out;
}

using ui::paint_text;

// A folder outline in the 16-point square centred at `c`.
void paint_folder_icon(Context& context, Point c, Color color) {
  toolkit::PathShape p;
  // The left part of the top edge stands 2 points higher as the folder's tab and slopes down to
  // the rest. Closing the shape draws the left side.
  p.points = {{c.x - 7, c.y - 5}, {c.x - 2, c.y - 5}, {c.x, c.y - 3},
              {c.x + 7, c.y - 3}, {c.x + 7, c.y + 5}, {c.x - 7, c.y + 5}};
  p.closed = true;
  p.stroke = {1.3f, color};
  context.paint({std::move(p)});
}

// Returns whether the item was clicked but does not close the popup; the caller does that. Items
// are at least 220 wide, and a longer label widens its own item.
bool menu_item(Context& context, std::string_view label) {
  const core::AppTheme theme = ui::effective_app_theme(context);
  const float width = std::max(220.0f, ui::text_width(label, 13) + 24);
  const ui::Response r = ui::add_widget(label, {width, 28}, ui::Sense::Click);
  if (r.hovered) {
    toolkit::RectShape bg;
    bg.rect = r.rect;
    bg.rounding = {4, 4, 4, 4};
    bg.fill = ui::palette(PaletteRow::Panel, theme);
    context.paint({bg});
  }
  paint_text(context, {r.rect.left + 10, r.rect.top + (28 - 13) / 2.0f - 1}, label, 13,
             ui::palette(PaletteRow::BodyText, theme));
  ui::hand_cursor_if(r.hovered);
  return r.clicked;
}

}  // namespace

// Splits at spaces and commas and drops pieces that are empty or hold nothing but "#". The "#" of
// a real tag stays on, and repeated tags are kept: "#sor, #etudes #" gives "#sor" and "#etudes".
std::vector<std::string> parse_batch_tags(std::string_view text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // With no separator left, `end` is the text's size and `start` goes one past it, which ends the
  // loop. An empty text takes one pass with an empty piece and yields nothing.
  while (start <= text.size()) {
    std::size_t end = text.find_first_of(" ,", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    if (piece.find_first_not_of('#') != std::string_view::npos) out.emplace_back(piece);
    start = end + 1;
  }
  return out;
}

void folder_actions_row(Context& context, LibraryScreenState& screen, ActionSlot& slot) {
  LibraryChoices& ch = screen.choices;
  FlowRow row(8);
  row.item(button_width("+ Link Folder Root\u2026", 12) + 24);
  if (glow_pill(context, "+ Link Folder Root\u2026")) slot = la::LinkFolderRoot{};
  row.item(button_width("Resync Folders", 13));
  if (secondary_pill(context, "Resync Folders")) slot = la::ResyncFolders{};
  row.item(230);
  (void)hint_field(context, "library_new_folder", 230, "New folder, e.g. Repertoire/Chamber", ch.new_folder_name);
  row.item(button_width("+ New Folder", 13));
  if (secondary_pill(context, "+ New Folder")) {
    const std::string name(base::trim(ch.new_folder_name));
    // A blank name does nothing and leaves the field as it is.
    if (!name.empty()) {
      ch.new_folder_name.clear();
      std::string path = name;
      // With Repertoire selected and no folder_root_id, "Chamber" becomes "Repertoire/Chamber".
      // With a folder_root_id, or with nothing selected, the typed text is the whole path.
      if (ch.selected_folder && !ch.folder_root_id) path = path_text(*ch.selected_folder) + "/" + name;
      slot = la::CreateVirtualFolder{std::move(path)};
    }
  }
  row.item(200);
  (void)ui::themed_checkbox(context, ch.include_subfolders, "Include subfolder scores");
}

void folder_breadcrumb_row(Context& context, LibraryScreenState& screen,
                           const std::vector<cl::LibraryFolderNode>& tree) {
  LibraryChoices& ch = screen.choices;
  const core::AppTheme theme = ui::effective_app_theme(context);
  // Without a selection the breadcrumbs are built from an empty path.
  const auto crumbs = cl::build_folder_breadcrumbs(ch.selected_folder.value_or(fs::path()), "Linked Roots");
  FlowRow row(8);
  // The outer optional marks a click, the inner one holds the folder. The root crumb gives an
  // inner nullopt, which asks for no folder at all. The view is reset after the loop, once the row
  // is complete.
  std::optional<std::optional<fs::path>> choice;
  for (std::size_t i = 0; i < crumbs.size(); ++i) {
    if (i != 0) {
      row.item(ui::text_width("/", 12));
      (void)ui::text_label(context, "/", 12, ui::palette(PaletteRow::MutedText, theme));
    }
    const bool last = i + 1 == crumbs.size();
    const ui::DisplayText shown = ui::bidi_display_text(crumbs[i].label);
    row.item(ui::text_width(shown, 13));
    ImGui::PushID(static_cast<int>(i));
    const Color color = ui::palette(last ? PaletteRow::StrongText : PaletteRow::Accent, theme);
    // The last crumb is the folder already shown, so it senses hovering alone and is no link.
    const ui::Response r = ui::text_label(context, shown, 13, color, 0, last ? ui::Sense::Hover : ui::Sense::Click);
    ImGui::PopID();
    if (r.clicked && !last) choice = crumbs[i].is_root ? std::nullopt : std::optional(crumbs[i].path);
  }
  if (choice) reset_view_state(ch, tree, *choice);
}

void batch_tag_row(Context& context, LibraryScreenState& screen, ActionSlot& slot) {
  LibraryChoices& ch = screen.choices;
  if (!ch.batch_tag_folder) return;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const std::string label = "Tag everything in " + cl::path_file_name_text(*ch.batch_tag_folder) + ":";
  (void)ui::text_label(context, ui::bidi_display_text(label), 12, ui::palette(PaletteRow::BodyText, theme));
  // The tags field stands centred in a line of its own, the buttons under it.
  constexpr float kTagsWidth = 200;
  ui::centre_next_item(kTagsWidth);
  (void)hint_field(context, "library_batch_tags", kTagsWidth, "#sor #etudes", ch.batch_tag_text);
  FlowRow row(8);
  bool done = false;
  row.item(ui::text_width("Apply", 12) + 24);
  if (glow_pill(context, "Apply")) {
    // The action takes its own folder and tags here, before both are cleared below. Apply with no
    // tags typed still writes the action, with an empty list.
    slot = la::TagFolder{*ch.batch_tag_folder, parse_batch_tags(ch.batch_tag_text)};
    done = true;
  }
  row.item(button_width("Cancel", 13));
  if (secondary_pill(context, "Cancel")) done = true;
  if (done) {
    ch.batch_tag_folder.reset();
    ch.batch_tag_text.clear();
  }
}

// Draws one row and then, if the node is expanded, its children one level deeper. `top_level` is
// true just for the rows folders_view draws itself; the menu uses it to decide whether a root can
// be unlinked.
void folder_tree_row(Context& context, const cl::LibraryFolderNode& node, int depth, bool top_level, float width,
                     LibraryScreenState& screen, const std::vector<cl::LibraryFolderNode>& tree, ActionSlot& slot) {
  LibraryChoices& ch = screen.choices;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const bool open = ch.expanded_folders.contains(node.key);
  const bool selected = ch.selected_folder && cl::same_path(*ch.selected_folder, node.path);
  ImGui::PushID(node.key.c_str());
  const ui::Response r = ui::add_widget("folder_row", {std::max(40.0f, width), 26}, ui::Sense::Click);
  // Asks about the last item drawn, so it has to come straight after the row's widget.
  const bool secondary = ImGui::IsItemClicked(ImGuiMouseButton_Right);
  const bool double_click = r.hovered && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left);
  ImGui::PopID();
  // Just the painting hangs on visibility. The clicks and the children below are handled either
  // way, so the rows under a hidden one are still laid out.
  if (r.visible) {
    if (selected || r.hovered) {
      toolkit::RectShape bg;
      bg.rect = r.rect;
      bg.fill = selected ? ui::with_alpha(ui::palette(PaletteRow::Accent, theme), 46)
                         : ui::palette(PaletteRow::Panel, theme);
      context.paint({bg});
    }
    // Each level moves the row's content 14 to the right: at depth 2 it starts 32 from the left
    // edge. The chevron is centred 6 further on, the folder icon 24, and the name begins at 36.
    const float x0 = r.rect.left + 4 + 14.0f * static_cast<float>(depth);
    const float cy = (r.rect.top + r.rect.bottom) / 2;
    const Color muted = ui::palette(PaletteRow::MutedText, theme);
    if (!node.children.empty()) ui::paint_chevron(context, {x0 + 6, cy}, open, muted);
    paint_folder_icon(context, {x0 + 24, cy}, node.is_virtual ? muted : ui::palette(PaletteRow::Accent, theme));
    const std::string count = std::to_string(node.score_count);
    const float count_w = ui::text_width(count, 11);
    paint_text(context, {r.rect.right - 6 - count_w, cy - 7}, count, 11, muted);
    // The name gets what the count leaves, with a gap of 6 between them. In a row 260 wide at
    // depth 0 with a count 14 wide that is 260 - 40 - 14 - 12 = 194; deep or narrow rows still get
    // 20.
    const float name_w = std::max(20.0f, r.rect.right - (x0 + 36) - count_w - 12);
    const ui::DisplayText name = ui::bidi_display_text(node.name);
    paint_text(context, {x0 + 36, cy - 8}, ui::truncate_to_width(name, 13, name_w), 13,
               ui::palette(selected ? PaletteRow::StrongText : PaletteRow::BodyText, theme));
    ui::hand_cursor_if(r.hovered);
  }
  const auto toggle = [&] {
    // erase returns how many keys it removed, so a 0 means the folder was closed and is now
    // opened.
    if (!ch.expanded_folders.erase(node.key)) ch.expanded_folders.insert(node.key);
  };
  // Tested before the single click, so that one frame does not both toggle the folder and select
  // it.
  if (double_click) {
    toggle();
  } else if (r.clicked) {
    const float x0 = r.rect.left + 4 + 14.0f * static_cast<float>(depth);
    const ImVec2 mouse = ImGui::GetIO().MousePos;
    const float cy = (r.rect.top + r.rect.bottom) / 2;
    // The chevron answers 7 to either side of its centre and over the full row height of 26. At
    // depth 1 that is from 17 to 31 right of the row's left edge. Elsewhere, and in a folder
    // without children, the click selects.
    if (!node.children.empty() && std::abs(mouse.x - (x0 + 6)) <= 7 && std::abs(mouse.y - cy) <= 13) toggle();
    else reset_view_state(ch, tree, node.path);
  }
  if (secondary) {
    ch.folder_menu = FolderMenuTarget{node.path, node.root_id, node.root_path, top_level};
    // Opened after the row's PopID, because Dear ImGui derives a popup's ID from the ID stack.
    // watched_folder_menu begins the popup outside any row, and inside the row's ID the two would
    // not match.
    ImGui::OpenPopup(std::string(kFolderMenuId).c_str());
  }
  // Looks the key up again instead of using `open`, so a toggle shows or hides the children in
  // this same frame.
  if (ch.expanded_folders.contains(node.key))
    for (const auto& child : node.children)
      folder_tree_row(context, child, depth + 1, false, width, screen, tree, slot);
}

void watched_folder_menu(Context& context, LibraryScreenState& screen, ActionSlot& slot) {
  LibraryChoices& ch = screen.choices;
  if (!ch.folder_menu) return;
  std::optional<ui::PopupFrameStyle> look;
  // The frame's style has to be in place before BeginPopup. It is held in an optional so that it
  // can be dropped early when the popup is not open.
  look.emplace(context);
  if (!ImGui::BeginPopup(std::string(kFolderMenuId).c_str())) {
    look.reset();
    // The popup was closed, for example by a click outside it, so its target is forgotten too.
    ch.folder_menu.reset();
    return;
  }
  const FolderMenuTarget target = *ch.folder_menu;
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  bool close = false;
  if (menu_item(context, "Play Folder as Setlist")) {
    slot = la::PlayFolder{target.path, true};
    close = true;
  }
  if (menu_item(context, "Batch Tag Folder\u2026")) {
    // Writes no action; it only brings up the tagging line. folders_view draws that line before
    // this menu, so it appears in the next frame, with an empty field.
    ch.batch_tag_folder = target.path;
    ch.batch_tag_text.clear();
    close = true;
  }
  if (target.disk_path && menu_item(context, kShowInFolderLabel)) {
    slot = la::RevealPath{*target.disk_path};
    close = true;
  }
  if (target.root_id && menu_item(context, "Resync This Folder")) {
    slot = la::ResyncFolder{*target.root_id};
    close = true;
  }
  // A subfolder of a linked root can be resynced, but unlinking is offered on the root's own row
  // alone.
  if (target.root_id && target.top_level) {
    space(4);
    ImGui::Separator();
    space(4);
    // The click is kept and acted on after the tooltip, since IsItemHovered has to ask about this
    // very item.
    const bool unlink = menu_item(context, "Unlink Folder Root");
    if (ImGui::IsItemHovered()) ImGui::SetTooltip("Forgets the folder. Nothing on disk is deleted.");
    if (unlink) {
      slot = la::UnlinkFolderRoot{*target.root_id};
      close = true;
    }
  }
  ImGui::PopStyleVar();
  if (close) {
    // Has to be called between BeginPopup and EndPopup, as it closes the popup being drawn.
    ImGui::CloseCurrentPopup();
    ch.folder_menu.reset();
  }
  ImGui::EndPopup();
}

void folders_view(Context& context, LibraryState& library, const LibraryPanelModel& model, ActionSlot& slot) {
  LibraryChoices& ch = library.screen.choices;
  auto& screen = library.screen;
  const core::AppTheme theme = ui::effective_app_theme(context);
  const auto& tree = model.folder_tree;
  folder_actions_row(context, library.screen, slot);
  space(12);
  folder_breadcrumb_row(context, screen, tree);
  if (ch.batch_tag_folder) {
    space(8);
    batch_tag_row(context, library.screen, slot);
  }
  space(12);
  // Returns before any group is begun, so there is none to end.
  if (tree.empty()) {
    empty_state_card(context,
                     "No folders yet. Link a folder from your disk (its subfolders stay as they are), or create a "
                     "folder here.");
    return;
  }
  // Measured once, before the groups change the room that is left. From 650 on the tree takes a
  // column of 260 and the rest stands 16 to its right, at least 374 wide; below that the parts are
  // stacked.
  const bool wide = ImGui::GetContentRegionAvail().x >= 650;
  if (wide) ImGui::BeginGroup();
  const float column = wide ? 260 : ImGui::GetContentRegionAvail().x;
  // Without spacing the rows touch, so the highlights and click areas leave no gaps between
  // folders.
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, 0));
  for (const auto& node : tree) folder_tree_row(context, node, 0, true, column, screen, tree, slot);
  ImGui::PopStyleVar();
  if (wide) {
    ImGui::EndGroup();
    ImGui::SameLine(0, 16);
    ImGui::BeginGroup();
  } else {
    space(12);
  }
  watched_folder_menu(context, library.screen, slot);
  // The selected folder's subfolders as chips, then its scores.
  const cl::LibraryFolderNode* selected = ch.selected_folder ? cl::match_score_path(tree, *ch.selected_folder)
                                                             : nullptr;
  // With no selection, or one that is not found in the tree, the chips are the top folders. A
  // selected folder without children gets no row of chips.
  const std::vector<cl::LibraryFolderNode>& chips = selected ? selected->children : tree;
  if (!chips.empty()) {
    FlowRow row(8);
    std::optional<fs::path> choice;
    for (const auto& n : chips) {
      const std::string text = n.name + "  (" + std::to_string(n.score_count) + ")";
      const ui::DisplayText shown = ui::bidi_display_text(text);
      row.item(button_width(shown, 13));
      ImGui::PushID(n.key.c_str());
      if (secondary_pill(context, shown)) choice = n.path;
      ImGui::PopID();
    }
    // `selected` was looked up before this click, so the test below still goes by the earlier
    // folder until the next frame.
    if (choice) reset_view_state(ch, tree, choice);
    space(12);
  }
  if (!selected) {
    (void)ui::text_label(context, "Choose a folder to see its scores.", 12, ui::palette(PaletteRow::MutedText, theme),
                         std::max(120.0f, ImGui::GetContentRegionAvail().x));
  } else {
    score_list(context, library, listed_scores(library, ch), slot);
  }
  if (wide) ImGui::EndGroup();
}

}  // namespace tolvarine::client::library
