#pragma once
// The top bar's playback options: whether doubtful bars play, the tempo with
// its "−" and "+", and a jump back to the first bar. The panel only reports
// what the user asked for; the top bar carries it out.

#include <cstdint>
#include <optional>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::playback {

inline constexpr const char* kJumpToStartId = "score_jump_start";
inline constexpr const char* kTempoUpId = "score_tempo_up";
inline constexpr const char* kTempoDownId = "score_tempo_down";

struct PlaybackOptionsColors {
  toolkit::Color heading, label, value;
};

struct PlaybackOptionsResult {
  std::optional<std::uint16_t> tempo;  // proposed, not yet bounded
  bool jump_to_start = false;
};

// "−", the tempo and " BPM", "+" from the right end of the row; a step of
// 5 beats, "+" only below 240 and "−" only above 30.
std::optional<std::uint16_t> tempo_stepper(toolkit::Context& context, std::uint16_t tempo, toolkit::Color value);
// "Tempo" and the stepper at the row's right end.
std::optional<std::uint16_t> tempo_row(toolkit::Context& context, std::uint16_t tempo,
                                       const PlaybackOptionsColors& colors);
// "Jump to Beginning"'s background and stroke while hovered, its icon's
// colour and its text's colour hovered and not.
struct JumpButtonLook {
  toolkit::Color fill, stroke, icon, text_hovered, text;
};
JumpButtonLook jump_button_look(core::AppTheme theme);

// The panel, at least 180 wide: "Playback", the doubtful bars' switch (which
// edits `play_doubtful` in place), the tempo row and "Jump to Beginning".
PlaybackOptionsResult options_panel(toolkit::Context& context, bool& play_doubtful, std::uint16_t tempo,
                                    const PlaybackOptionsColors& colors);

// Whether the bars the reader could not verify play: saved when it changed,
// and a prepared passage prepared again with it.
void set_play_doubtful_bars(app::AppState& state, bool on);

}  // namespace tolvarine::client::playback
