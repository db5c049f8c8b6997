#pragma once
// What the guide, ruler and tape tools keep between frames: the drag of the
// tool in use, the marks waiting in the page overlays for a choice, and the
// ids of the marks they made last.

#include <cstdint>
#include <optional>
#include <string>

#include "tolvarine/client/records/paint_state.hpp"
#include "tolvarine/core/records/piano.hpp"

namespace tolvarine::client::records {

// A barre drawn and waiting for its fret on the dial; view coordinates.
struct PendingBarre {
  std::uint16_t page = 0;
  core::Point start;
  core::Point end;
  friend bool operator==(const PendingBarre&, const PendingBarre&) = default;
};

// A substitution or hand distribution guide waiting on its style dial.
// Phase 0 waits for a press, 1 while the dial is dragged.
struct PendingPianoGuide {
  std::uint32_t phase = 0;
  core::Point press;  // screen points, where the dial drag began
  core::PianoGuideKind kind = core::PianoGuideKind::Substitution;
  core::Point start;
  core::Point end;
  std::uint16_t page = 0;
  friend bool operator==(const PendingPianoGuide&, const PendingPianoGuide&) = default;
};

// A press held on "Peek All": since when (the input clock's milliseconds)
// and whether it already showed every tape at once.
struct PeekHoldState {
  bool holding = false;
  std::uint64_t start_ms = 0;
  bool fired = false;
  friend bool operator==(const PeekHoldState&, const PeekHoldState&) = default;
};

struct RangeToolState {
  // The drag of the masking tape tool (the barre's, the ligado's, the
  // rulers' and the guides' are the painter's previews).
  records::ToolDrag drag;
  std::optional<PendingBarre> pending_barre;
  std::optional<std::string> barre_label_target_id;
  bool barre_label_focus = false;
  std::optional<PendingPianoGuide> pending_piano_guide;
  // The ruler tool's "Custom" rhythm choice: new rulers get a custom
  // rhythm (the preview shows the empty rhythm's two rails).
  bool ruler_custom_rhythm = false;
  std::optional<std::string> last_mask_id;
  PeekHoldState peek_hold;
  std::optional<std::string> last_ruler_id;
  // The ruler whose rhythm editor the user closed.
  std::optional<std::string> closed_rhythm_editor_ruler_id;
  std::optional<std::string> last_piano_guide_id;
  std::optional<std::string> last_violin_guide_id;
  std::optional<std::string> last_hairpin_guide_id;
};

}  // namespace tolvarine::client::records
