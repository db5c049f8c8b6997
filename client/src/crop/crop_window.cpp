/*
 * Opens the crop dialog and runs it frame by frame against the application's state. The draft
 * lives in the menu record, where an interaction of 2 is read as closed. Opening fills the draft
 * from the stored crop or the content box, and each frame then passes it to show_modal until a
 * decision comes back. The document is changed only on Apply, after the dialog has been reset.
 */
#include "tolvarine/client/crop/crop_window.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>
#include <variant>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/menus/record.hpp"
#include "tolvarine/client/crop/crop_and_tapes.hpp"
#include "tolvarine/client/crop/crop_dialog.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/score_map/crop_box.hpp"

namespace tolvarine::client::crop {

// Without a document or pages this does nothing and says nothing; a refused change leaves a status
// text instead. Otherwise the whole dialog state is replaced, so an earlier draft does not carry
// over.
void open_dialog(app::AppState& state) {
  auto& d = state.document;
  if (std::holds_alternative<app::NoDocument>(d.source) || d.page_sizes.empty()) return;
  if (!crop::may_change_document(state)) {
    app::set_status_text(state, kCropRefusedText);
    return;
  }
  auto& dialog = app::record_of<chrome::MenuRecord>(state).crop_dialog;
  // The subtraction is sound because an empty page list has already returned above.
  const std::uint64_t page = std::min<std::uint64_t>(d.current_page, d.page_sizes.size() - 1);
  std::optional<core::DocumentCrop> stored;
  // The read transaction ends with this block; the crop is held by value and outlives it.
  if (d.markup_doc) {
    auto txn = d.markup_doc->read();
    stored = core::read_document_crop(txn);
  }
  core::NormRect crop = stored ? core::NormRect{stored->left, stored->top, stored->right, stored->bottom}
                               : core::NormRect{0, 0, 1, 1};
  const std::int16_t rotation = stored ? static_cast<std::int16_t>(stored->rotation_degrees) : 0;
  // The content box: the ink of the first pages with a margin round it.
  const core::NormRect box = core::document_crop_box(d.page_boxes, d.page_sizes);
  // A full page without a turn counts as not cropped yet, even if it was stored that way, and the
  // dialog then starts from the content box. A crop with only a turn is left alone.
  if (crop.left == 0 && crop.top == 0 && crop.right == 1 && crop.bottom == 1 && rotation == 0) {
    // Swaps ends that are the wrong way round: 0.9 and 0.1 become 0.1 and 0.9. If either is NaN
    // both ends take the first value, and sanitize_crop_rect deals with what results.
    auto order = [](float a, float b) {
      if (std::isnan(a) || std::isnan(b)) return std::pair{a, a};
      return std::pair{std::min(a, b), std::max(a, b)};
    };
    const auto [l, r] = order(box.left, box.right);
    const auto [t, b] = order(box.top, box.bottom);
    const core::CropRect s = core::sanitize_crop_rect({l, t, r, b});
    crop = {s.left, s.top, s.right, s.bottom};
  }
  dialog = {box, page, crop, rotation, 0, std::nullopt};
}

}  // namespace tolvarine::client::crop

namespace tolvarine::client::crop {
using app::AppState;

bool crop_modal_open(const AppState& state) {
  return app::record_of<chrome::MenuRecord>(state).crop_dialog.interaction != 2;
}

void crop_modal(AppState& state, toolkit::Context& context) {
  auto& dialog = app::record_of<chrome::MenuRecord>(state).crop_dialog;
  if (dialog.interaction == 2) return;
  // Asked again on every frame, since the permission can go while the dialog is open. The draft is
  // then dropped.
  if (!crop::may_change_document(state)) {
    dialog = {};
    return;
  }
  const auto& d = app::record_of<app::DocumentRecord>(state);
  // With no pages the last index is set to 0, and the size checks below keep it from being used.
  const std::uint64_t last = d.page_sizes.empty() ? 0 : d.page_sizes.size() - 1;
  const std::uint64_t page = std::min(dialog.page, last);
  crop::CropPreview preview;
  preview.page_count = d.page_sizes.size();
  if (page < d.page_sizes.size()) std::tie(preview.page_width, preview.page_height) = d.page_sizes[page];
  // The board's page texture once the page's image has replaced its 1 by 1
  // placeholder.
  if (page < app::record_of<records::BoardRecord>(state).page_textures.size()) {
    // The texture list has its own bounds check, as it may be shorter than the page list.
    const auto& texture = app::record_of<records::BoardRecord>(state).page_textures[page];
    if (texture && (texture.width() > 1 || texture.height() > 1)) preview.texture = texture.id();
  }
  const crop::CropDecision decision = crop::show_modal(context, dialog, preview);
  if (decision.tag == crop::CropDecision::Tag::None) return;
  // The decision is a copy, so its crop survives this reset.
  dialog = {};
  if (decision.tag == crop::CropDecision::Tag::Apply && crop::apply_document(state, decision.crop))
    context.request_repaint();
}

}  // namespace tolvarine::client::crop
