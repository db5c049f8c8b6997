#pragma once
// The acoustic page turn in the program: each frame it decides whether the
// microphone listens, keeps the tracker's settings and the anchors of the
// last page shown in step with the open score, turns the page when the
// tracker asks, and switches itself off with the reason when the microphone
// fails; its status badge over the score.

#include <cstdint>
#include <optional>
#include <string_view>

#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/hands_free/acoustic_step.hpp"
#include "tolvarine/core/hands_free/acoustic_turn.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::hands_free {

inline constexpr std::string_view kAcousticOffStatus = "Acoustic page turn is off. ";

// Writes the settings file; a failure goes to the status line.
void save_hands_free_settings(app::AppState& state);

// The shared state and the program's microphone as the starter, when the
// state has none yet.
core::hands_free::AcousticTurnShared& acoustic_shared(app::AppState& state);

// Opens or closes the microphone.
void set_acoustic_listening(app::AppState& state, bool on, const toolkit::Context& context);

// Once a frame; `score_shown` is false on a frame that shows no score.
void acoustic_turn_frame_step(app::AppState& state, toolkit::Context& context, bool score_shown);

// The bar highlight may follow the playing: its switch is on, a score with
// pages is shown and its reading has bars to follow.
bool follow_allowed(const app::AppState& state, bool score_shown);
bool count_in_under_way(const app::AppState& state, const toolkit::Context& context);
// Drops the count-in and ends following; the controls come back.
void reset_acoustic_tracker(app::AppState& state);
// The bar a count-in starts from: the one chosen for this reading, else 1;
// and the bars there are to choose from (at least 1).
std::uint64_t count_in_start_bar(const app::AppState& state);
std::uint64_t follow_bar_count(const app::AppState& state);
void set_count_in_start_bar(app::AppState& state, std::int64_t bar);
// "▶ Count In": cues the tracker from the start bar three beats ahead and
// plays the clicks; nothing without a reading, notes from that bar or an
// open microphone.
void play_acoustic_count_in(app::AppState& state, toolkit::Context& context);
// Once a frame: the controls hide on the frame following begins and come
// back on a click on the score.
void note_acoustic_following(app::AppState& state, toolkit::Context& context);

// What the bar highlight's control bar was asked to do.
struct FollowBarValues {
  bool stop_shown = false;  // a count-in runs or the tracker follows
  bool listening = false;   // "▶ Count In" takes a click only then
  std::uint64_t start_bar = 1;
  std::uint64_t bar_count = 1;
  std::optional<std::uint64_t> page_first_bar;
  std::uint16_t bpm = 80;
};
struct FollowBarAction {
  enum class Kind : std::uint8_t { None, CountIn, Stop, StartBar, Tempo };
  Kind kind = Kind::None;
  std::int64_t value = 0;
};
FollowBarAction acoustic_follow_bar(toolkit::Context& context, const FollowBarValues& values);
// The stage: the control bar at the top right while following may run and
// the controls are not hidden, its action, and the count-in's numbers.
void acoustic_follow_controls(app::AppState& state, toolkit::Context& context);

// Whether the open score's bars can be followed; none until its reading
// was examined.
std::optional<bool> bar_follow_support(const app::AppState& state);

// The open score's reading was examined and cannot be followed.
bool acoustic_score_not_supported(const app::AppState& state);

// The badge's state for this frame.
core::hands_free::AcousticBadgeState acoustic_badge(app::AppState& state);
// The badge near the score while the feature is on and its status shown; a
// click pauses or resumes.
void acoustic_status_badge(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::hands_free
