#pragma once
// The frame body: what runs every frame, in which order. The opening stages
// keep the view in step with the document, the prologue handles the global
// shortcuts and takes what workers sent (and ends the frame when it drew the
// frame itself), and the board stages draw the rest. A feature adds its stage
// as one row of its table.

#include <functional>
#include <optional>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::frame {

// What one frame's stages hand each other; dropped at the end of the frame.
struct FrameOutputs {
  // A dialog that owns the keyboard is up: the shortcuts of the tools and
  // the keyboard commands are not acted upon.
  bool modal_open = false;
  // Some stage changed the markup document in this frame.
  bool markup_changed = false;
};
// Absent: the prologue drew the whole frame and the frame ends early.
using FrameStep = std::optional<FrameOutputs>;

struct FrameStage {
  const char* name;
  std::function<void(app::AppState&, toolkit::Context&, FrameOutputs&)> run;
};
// The stages after the prologue, in order.
std::vector<FrameStage>& board_stages();

// A dialog of the modal gate: while its test answers true, `modal_open` is set.
struct ModalGate {
  const char* name;
  std::function<bool(const app::AppState&)> open;
};
std::vector<ModalGate>& modal_gates();

// Once per frame on the UI thread.
void frame_body(app::AppState& state, toolkit::Context& context);
FrameStep frame_prologue(app::AppState& state, toolkit::Context& context);

inline constexpr const char* kConvertingPanelId = "central_panel";
inline constexpr const char* kConvertingText = "Converting image to PDF while you wait...";
// The whole window while a picture turns into a PDF: a spinner and a line.
void show_converting_screen(toolkit::Context& context);

// The crop stored in the markup document (the whole page without one) into
// the state's cache (a changed one keeps the current page in view); answers
// the view rotation it asks for in quarter turns.
std::uint8_t sync_document_crop(app::AppState& state);

// The screen less the menu row at the top (26 points) and the bottom bar (56
// points) while the bar is shown, outside full screen.
base::Rect usable_screen(const app::AppState& state, const toolkit::Context& context);

}  // namespace tolvarine::client::frame
