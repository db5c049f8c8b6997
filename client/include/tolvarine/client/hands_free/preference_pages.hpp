#pragma once
// The two preference pages of turning pages without hands, each drawn into
// the preferences window's body by its host: "Auto Page Turn" (face
// gestures through the camera, the scroll displacement, the acoustic page
// turn and its sound check) and "Page Turner Pedal" (the pedal's switches,
// its guard against double presses, learn mode and its key bindings). Each
// frame a page edits copies of the stored settings and stores and saves
// only what changed.

#include <optional>
#include <string>

#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/hands_free/gestures.hpp"
#include "tolvarine/core/listening/sound_check.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::hands_free {

// "Page Turner Pedal".
void pedal_preferences_page(app::AppState& state, toolkit::Context& context);
// "Auto Page Turn".
void preferences_page(app::AppState& state, toolkit::Context& context);

// The highest live face readings start again from zero; the preferences
// window calls it each time it opens.
void reset_reading_maxima(app::AppState& state);

// The scroll share as the custom slider shows it, in percent: clamped to
// 5..100 in steps of 5 (30 for a value that is not a number).
float custom_scroll_percent(float scroll_share);
// The scroll share the custom slider's value stores.
float scroll_share_of_percent(float percent);

enum class GestureRow : std::uint8_t { LongBlink = 0, LipRight = 1, LipLeft = 2 };
// One gesture: its title and hint, the action it takes, its sensitivity and,
// while the camera runs, a meter of its live reading against its threshold
// with the highest reading seen. Edits `config`.
void gesture_preference_row(toolkit::Context& context, GestureRow gesture, core::GestureConfig& config,
                            const std::optional<core::hands_free::GestureReadings>& readings,
                            const ReadingMaxima& maxima);

// The sound check's card (its instrument and Start / Stop) and, below it,
// what it heard with its verdict.
void sound_check_card(app::AppState& state, toolkit::Context& context);
void sound_check_results(app::AppState& state, toolkit::Context& context);

// The item the result area shows large: the last one heard within 1.5 s.
std::optional<core::listening::OnsetEvent> recent_sound_check_item(const core::listening::SoundCheckSnapshot& summary);

}  // namespace tolvarine::client::hands_free
