#include "tolvarine/client/crop/crop_and_tapes.hpp"

#include <algorithm>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"

namespace tolvarine::client::app {

bool may_change_document_crop(const AppState& state) {
  const auto& document = app::record_of<app::DocumentRecord>(state);
  const auto* room = std::get_if<RoomDocument>(&document.source);
  return is_local(document) || (room && room->role == 1);
}

bool apply_document_crop(AppState& state, const core::DocumentCrop& crop) {
  auto& d = app::record_of<app::DocumentRecord>(state);
  if (!may_change_document_crop(state)) return false;
  core::DocumentCrop wanted = core::sanitize_document_crop(crop);
  // The edges as a later read gives them back, so that confirming the same
  // crop again compares equal.
  core::CropRect edges = core::sanitize_crop_rect({wanted.left, wanted.top, wanted.right, wanted.bottom});
  wanted = {edges.left, edges.top, edges.right, edges.bottom, wanted.rotation_degrees};
  core::DocumentCrop stored = [&] {
    auto txn = d.markup_doc->read();
    return core::read_document_crop(txn).value_or(core::kFullPageCrop);
  }();
  if (stored == wanted) return false;
  auto map = d.markup_doc->get_or_create_map(core::markup_maps::document_crop);
  d.markup_undo->stop_capturing();
  {
    auto txn = d.markup_doc->write();
    (void)map.insert(txn, core::kCropKey, crdt::Value::bytes(core::to_record_bytes(wanted)));
  }
  d.markup_undo->stop_capturing();
  return true;
}

TapeAlpha masking_tape_alpha(AppState& state, const std::string& tape_id, std::uint64_t now_ms) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& tracker = document.mask_flash_tracker;
  core::MaskStateData s = [&] {
    auto txn = document.markup_doc->read();
    return core::read_mask_state(txn, tape_id);
  }();
  auto seen = tracker.seen.find(tape_id);
  if (seen == tracker.seen.end() || seen->second != s.flash_seq)
    core::set_mask_flash_state(tracker, tape_id, s, now_ms);
  auto timer = tracker.timers.find(tape_id);
  std::uint64_t elapsed = 0;
  std::uint32_t duration = 0;
  if (timer != tracker.timers.end()) {
    auto [start, ms] = timer->second;
    elapsed = now_ms < start ? 0 : now_ms - start;
    duration = ms;
  }
  bool has_timer = timer != tracker.timers.end();
  if (has_timer && duration == core::kMaskCountdownMs && elapsed < core::kMaskCountdownMs &&
      s.state == core::MaskState::Revealed)
    return {true, std::min(1.0f, static_cast<float>(elapsed) / static_cast<float>(core::kMaskCountdownMs))};
  float opacity = s.state == core::MaskState::Covered ? 1.0f : s.state == core::MaskState::Faded ? 0.25f : 0.0f;
  if (has_timer && duration != core::kMaskCountdownMs) {
    if (elapsed < duration) return {false, 0.0f};
    if (elapsed < std::uint64_t{duration} + core::kMaskFadeBackMs)
      return {false, opacity * static_cast<float>(elapsed - duration) / static_cast<float>(core::kMaskFadeBackMs)};
  }
  return {false, opacity};
}

bool has_masking_tapes(AppState& state) {
  auto txn = app::record_of<app::DocumentRecord>(state).markup_doc->read();
  auto map = txn.find_map(core::markup_maps::masks);
  return map && map->length(txn) > 0;
}

}  // namespace tolvarine::client::app
