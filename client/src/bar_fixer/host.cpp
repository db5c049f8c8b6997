/*
 * Gives the bar fixer's core its view of the open document and carries its changes back into the
 * app state. Patches go through the paint functions as undo steps of their own, while confirmed
 * bars and notes live in the history config and are not part of those steps. After an undo or redo
 * the values derived from the markup document are refreshed here.
 */
#include "tolvarine/client/bar_fixer/host.hpp"

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/app/undo.hpp"
#include "tolvarine/client/bar_fixer/record.hpp"
#include "tolvarine/client/paint/patches.hpp"
#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::bar_fixer {

std::optional<core::HostReading> AppBarFixerHost::current_reading() {
  const auto& d = state_.document;
  if (!d.reading) return std::nullopt;
  std::shared_ptr<const std::string> key;
  // This shared pointer points at document_key but shares ownership of the whole extras object, so
  // the key outlives a change of document for as long as the caller holds it.
  if (d.reading_extras) key = std::shared_ptr<const std::string>(d.reading_extras, &d.reading_extras->document_key);
  return core::HostReading{d.reading, std::move(key)};
}

std::optional<std::span<const std::uint8_t>> AppBarFixerHost::document_bytes() {
  const auto& d = state_.document;
  // The span only borrows pdf_bytes, so it must not be kept after those bytes are replaced or
  // released.
  if (std::holds_alternative<app::NoDocument>(d.source) || !d.pdf_bytes) return std::nullopt;
  return std::span<const std::uint8_t>(*d.pdf_bytes);
}

std::vector<core::ScorePatch> AppBarFixerHost::read_patches() { return paint::score_patches_of_document(state_); }

void AppBarFixerHost::store_patches(std::span<const std::string> remove, std::span<const core::ScorePatch> write) {
  auto& undo = *state_.document.markup_undo;
  // Ending the running capture first keeps earlier edits out of this step, so the removals and
  // writes below are undone together.
  undo.stop_capturing();
  for (const std::string& id : remove) paint::remove_score_patch(state_, id);
  for (const core::ScorePatch& patch : write) paint::write_score_patch(state_, patch);
  // Whatever is written next starts a step of its own.
  undo.stop_capturing();
}

bool AppBarFixerHost::undo_document(bool undo) {
  if (!app::markup_undo_redo(state_.document, undo)) return false;
  auto& d = state_.document;
  // The crop is derived from the markup document, which has just changed, so the cached value is
  // worked out again.
  d.document_crop_cache = core::current_document_crop(*d.markup_doc);
  app::record_of<records::PaintState>(state_).score_patches_changed = true;
  if (context_) context_->request_repaint();
  return true;
}

std::string AppBarFixerHost::new_patch_id() { return paint::new_patch_id(); }

core::ConfirmationSets AppBarFixerHost::confirmation_sets() {
  auto& config = state_.history.config;
  const auto& extras = state_.document.reading_extras;
  return {extras ? extras->document_key : std::string(), config.audition_confirmed_bars,
          config.audition_confirmed_notes};
}

void AppBarFixerHost::set_confirmed(bool notes, std::span<const std::string> keys, bool confirmed) {
  auto& config = state_.history.config;
  auto& set = notes ? config.audition_confirmed_notes : config.audition_confirmed_bars;
  for (const std::string& key : keys) {
    if (confirmed) set.insert(key);
    else set.erase(key);
  }
  // A failed save keeps the change in memory, as every settings save does.
  (void)core::save_history_config(state_.history);
}

void AppBarFixerHost::reset_bar_fixer_cache(bool bar_changed) {
  auto& record = app::record_of<bar_fixer::BarFixerRecord>(state_);
  // The playback mark goes back to zero on each call, while the progress pair is kept unless the
  // bar itself changed.
  record.bar_playback_mark = 0.0f;
  if (bar_changed) record.bar_progress = {0.0f, 0.0f};
}

}  // namespace tolvarine::client::bar_fixer
