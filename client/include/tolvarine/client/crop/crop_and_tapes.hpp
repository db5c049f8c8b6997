#pragma once
// The document crop the crop dialog confirms, and how opaque a masking tape
// is right now (its shared state and this client's flash timers).

#include <cstdint>
#include <string>

#include "tolvarine/core/records/page.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::app {

// Who may change the document crop: the user of a local document or the
// host of a joined room.
bool may_change_document_crop(const AppState& state);
// Stores the sanitised crop as one undo step of its own; true when the
// stored crop changed. Only who may change the crop may do it.
bool apply_document_crop(AppState& state, const core::DocumentCrop& crop);

struct TapeAlpha {
  bool reveal = false;  // a 30-second reveal runs: `value` is its progress
  float value = 1.0f;   // otherwise the tape's opacity, 0 to 1
  friend bool operator==(const TapeAlpha&, const TapeAlpha&) = default;
};
// `now_ms` is any millisecond clock of the caller's; only differences count.
TapeAlpha masking_tape_alpha(AppState& state, const std::string& tape_id, std::uint64_t now_ms);
bool has_masking_tapes(AppState& state);

}  // namespace tolvarine::client::app
