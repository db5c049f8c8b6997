/*
 * Connects the crop dialog and the masking tape commands to the application through one call. The
 * dialog is reachable by command, shortcut and menu row, which all end in open_dialog. Menu rows
 * are built from the state passed in, so their enabling follows the current document.
 */
#include <variant>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/crop/crop_and_tapes.hpp"
#include "tolvarine/client/crop/crop_window.hpp"
#include "tolvarine/client/registry/registry.hpp"

namespace tolvarine::client::crop {

void register_crop(registry::Registry& r) {
  r.window({"crop", crop::crop_modal, crop::crop_modal_open});
  r.command({"crop margins", [](app::AppState& s, toolkit::Context&) { crop::open_dialog(s); }});
  // The text repeats the name of the command above and ties the key to it, so the two must be
  // changed together.
  r.command_shortcut({toolkit::Key::M, true, false, "crop margins"});
  r.menu_slot_rows(chrome::kViewCropSlot, [](app::AppState& state, toolkit::Context&,
                                             std::vector<chrome::MenuEntry>& out) {
    chrome::MenuEntry crop = chrome::menu_row("Crop & Rotate Margins\u2026",
                                              [](app::AppState& s, toolkit::Context&) { crop::open_dialog(s); });
    crop.shortcut = chrome::ctrl_shortcut("Shift+M");
    // The shortcut does not pass through this row, which is why open_dialog makes the same checks
    // itself.
    crop.enabled = !std::holds_alternative<app::NoDocument>(state.document.source) && crop::may_change_document(state);
    crop.disabled_hover = crop::kCropRefusedText;
    out.push_back(std::move(crop));
  });
  // Peek All and Mask All while the score has masking tapes.
  r.menu_slot_rows(
      chrome::kViewMaskingTapesSlot, [](app::AppState& state, toolkit::Context&, std::vector<chrome::MenuEntry>& out) {
        // Without tapes no rows are added at all, rather than greyed ones.
        if (!state.document.markup_doc || !crop::has_masking_tapes(state)) return;
        // Tapes go by the permission for room marks, not by the one the crop row uses.
        const bool may = chrome::may_change_room_marks(state);
        chrome::MenuEntry peek = chrome::menu_row(
            "Peek All", [](app::AppState& s, toolkit::Context&) { (void)chrome::peek_all_tapes(s, false); });
        peek.enabled = may;
        out.push_back(std::move(peek));
        chrome::MenuEntry mask = chrome::menu_row(
            "Mask All", [](app::AppState& s, toolkit::Context&) { (void)chrome::mask_all_tapes(s); });
        mask.enabled = may;
        out.push_back(std::move(mask));
      });
}

}  // namespace tolvarine::client::crop
