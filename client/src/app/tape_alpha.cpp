/*
 * Works out how strongly a masking tape is drawn, from its stored mask state and the flash
 * tracker. The returned flag is true only for a revealed tape whose countdown runs, and the value
 * is then the peel opacity instead of the cover opacity.
 */
#include "tolvarine/client/app/tape_alpha.hpp"

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/core/markup/doc/tapes.hpp"

namespace tolvarine::client::app {

TapeAlpha masking_tape_alpha(AppState& state, const std::string& tape_id, std::uint64_t now_ms) {
  auto& document = app::record_of<app::DocumentRecord>(state);
  auto& tracker = document.mask_flash_tracker;
  const core::MaskStateData s = [&] {
    auto txn = document.markup_doc->read();
    return core::read_mask_state(txn, tape_id);
  }();
  (void)core::observe_mask_state(tracker, tape_id, s, now_ms);
  // The tracker has to observe the current state first, since the countdown and the flash are both
  // read from it.
  const auto countdown = core::mask_countdown_running(tracker, tape_id, now_ms);
  const auto [cover, peel] = core::mask_opacity(s.state, core::active_mask_flash(tracker, tape_id, now_ms), countdown);
  if (s.state == core::MaskState::Revealed && countdown) return {true, peel};
  return {false, cover};
}

}  // namespace tolvarine::client::app
