#pragma once
// The library's Folders mode: the folder actions (link a folder, resync,
// a new folder), the breadcrumb from "Linked Roots", the batch tag row, the
// tree of linked roots and folders made in the library with each row's
// menu, and the selected folder's subfolders and scores.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/library/choices.hpp"
#include "tolvarine/client/library/model.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/library/worker/actions.hpp"

namespace tolvarine::client::library {

using ActionSlot = std::optional<core::library::LibraryAction>;

inline constexpr std::string_view kFolderMenuId = "watched_folder_menu";

void folder_actions_row(toolkit::Context& context, LibraryScreenState& screen, ActionSlot& slot);
void folder_breadcrumb_row(toolkit::Context& context, LibraryScreenState& screen,
                           const std::vector<core::library::LibraryFolderNode>& tree);
// The batch tags typed: split at blanks and commas, pieces of nothing but
// "#" dropped, the others kept as typed.
std::vector<std::string> parse_batch_tags(std::string_view text);
// "Tag everything in <folder>:", the tags field, "Apply" and "Cancel".
void batch_tag_row(toolkit::Context& context, LibraryScreenState& screen, ActionSlot& slot);
void folder_tree_row(toolkit::Context& context, const core::library::LibraryFolderNode& node, int depth, bool top_level,
                     float width, LibraryScreenState& screen, const std::vector<core::library::LibraryFolderNode>& tree,
                     ActionSlot& slot);
// The context menu of a tree row while it is open.
void watched_folder_menu(toolkit::Context& context, LibraryScreenState& screen, ActionSlot& slot);
// The whole view.
void folders_view(toolkit::Context& context, LibraryState& library, const LibraryPanelModel& model, ActionSlot& slot);

}  // namespace tolvarine::client::library
