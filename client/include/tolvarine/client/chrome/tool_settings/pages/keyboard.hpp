#pragma once
// The piano keyboard section of the panel, for the keyboard tool and a
// selected keyboard diagram: "Edit Keys ⏷" opens the key editor, chips for
// the octave count, the labels, the hand and the size, and the piano
// swatches. Every change is remembered and saved at once and goes into the
// target diagram: the key editor's working copy while it is open (the
// document is written when the editor closes), else the selected keyboard,
// else the one the tool placed last; a stored diagram is rewritten, as one
// undo step, only when the change differs from it.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::chrome {

// "5-finger", "Triad", "1st inv.", "2nd inv.", "Octave".
std::string_view keyboard_preset_name(core::KeyboardPreset preset);

// The section of the keyboard tool, or of the keyboard `id`, whose octaves,
// labels, hand, scale and colour become the tool's first (not while the key
// editor is open). `changed` is set when a diagram or the editor's copy
// changed.
void piano_keyboard_section(app::AppState& state, toolkit::Context& context, bool& changed,
                            const std::optional<std::string>& id);

// The page's row; true when the target diagram changed.
bool piano_keyboard_settings_page(app::AppState& state, toolkit::Context& context);

// The tool's settings saved, then its scale and colour into the target
// diagram; true when the target changed.
bool apply_piano_keyboard_settings(app::AppState& state);

}  // namespace tolvarine::client::chrome
