#pragma once
// Score playback in the program: the prepared playback of a passage of the
// read score (its notes, the steps the playhead walks through and the boxes
// of its bars), the player slot that plays it, and the actions behind the
// play controls: play and pause, tempo, back to the start, and a click on a
// bar that moves the running playback there.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/core/playback/output_mode.hpp"
#include "tolvarine/core/playback/score_playback.hpp"
#include "tolvarine/platform/playback/score_player.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::playback {

// One step of a prepared passage: the notes that start together and where
// they stand, page-normalised.
struct PlaybackKeyframe {
  std::vector<std::string> names;
  std::uint64_t page_index = 0;
  float t_secs = 0;  // from the start of the passage
  float x = 0, y = 0, y_top = 0, y_bottom = 0, band_top = 0, band_bottom = 0;
  friend bool operator==(const PlaybackKeyframe&, const PlaybackKeyframe&) = default;
};

// One playing of a bar of the passage: its box on its page and when it starts.
struct PlanBar {
  std::uint64_t page_index = 0;
  std::size_t bar = 0;  // its number in the bar table
  float left = 0, top = 0, right = 0, bottom = 0;
  float start_secs = 0;
  bool doubtful = false;  // some measure of it was not read for sure
  friend bool operator==(const PlanBar&, const PlanBar&) = default;
};

struct PassagePlan {
  std::vector<core::ScoreNote> notes;       // from the passage's start
  std::vector<PlaybackKeyframe> keyframes;  // by t_secs
  std::vector<PlanBar> bars;                // in playing order
  float length_secs = 0;
  std::uint16_t bpm = 120;  // the tempo at the playback speed
  core::PlaybackInstrument instrument = core::PlaybackInstrument::Piano;
};

// The start of the playing of the bar under a page point, the one nearest
// `t` when the passage plays it more than once; none when no bar of the page
// holds the point.
std::optional<float> plan_seek_time(const PassagePlan& plan, std::uint64_t page, float x, float y, float t);

// The last step started at or before `t`; none for an empty list or a time
// before the first step (the last step holds after the end).
std::optional<std::size_t> dial_keyframe_index_at(std::span<const PlaybackKeyframe> steps, float t);
// The start of the step of `page` nearest the page point (the one nearest
// `t` among equally near ones); none when the page has no step.
std::optional<float> dial_nearest_entry(std::span<const PlaybackKeyframe> steps, std::uint64_t page, float x, float y,
                                        float t);

// The passage being played.
struct ScorePlaybackSlot {
  std::optional<platform::ScorePlayer> player;
  PassagePlan plan;
  std::size_t first_bar = 0;  // the bar numbers it was prepared with
  std::optional<std::size_t> last_bar;
};

// The name of a tapped note, shown above it for a moment.
struct NoteFlash {
  std::string label;
  toolkit::Clock::time_point started;
  toolkit::Clock::duration duration = std::chrono::milliseconds(1250);
  std::uint64_t page_index = 0;
  float x = 0, y = 0;
  std::uint64_t key = 0;  // the count of note flashes so far
};

// A drag of the score dial: started, then placed on a page once the pointer
// is known; the step it previews and the passage it searches beside the one
// playing, built at most once a drag.
struct ScoreDialDrag {
  bool running = false;
  std::optional<std::pair<std::uint64_t, base::Point>> position;  // page, normalised point
  std::optional<PlaybackKeyframe> preview;
  std::optional<PassagePlan> passage;
  std::uint32_t owner = 0;                  // the page canvas it began on
  std::vector<base::Rect> page_rects;       // the pages' places as the last canvas saw them
  std::vector<base::Rect> last_page_rects;  // all of them, as the frame before left them
  int rects_frame = -1;                     // the frame `page_rects` were gathered in
};

struct ScorePlaybackRecord {
  // For a player on the simulated clock (the state's audio output mode), the
  // clock it reads (the steady clock when empty).
  std::function<core::PlayerTime()> simulated_now;
  ScorePlaybackSlot slot;
  // The plan a click on a page prepared while another passage played.
  std::optional<PassagePlan> cached_plan;
  // The solo voices the passage was prepared with, in their text form.
  std::string play_key = "None";
  // The board follows the playhead: on, and the page followed last.
  bool following = false;
  std::uint64_t followed_page = 0;
  // The step a press on a page during playback shows the playhead at.
  std::optional<PlaybackKeyframe> pressed_step;
  std::optional<NoteFlash> note_flash;
  ScoreDialDrag dial_drag;
  std::uint32_t dial_armed_id = 0;  // the page canvas a press on the dial began on
  // What the view followed last: the target's kind and key, the playhead
  // step's start in whole milliseconds.
  std::optional<std::pair<std::uint8_t, std::uint64_t>> followed_target;
  std::optional<std::uint32_t> followed_step_ms;
  // The first bar the score plays from, counted for the reading named here
  // (the top bar asks every frame; the bars are numbered once a reading).
  std::weak_ptr<const score_reader::Carried> first_bar_reading;
  std::optional<std::size_t> first_bar;
};

// Plays the score from the step nearest the page point: of the passage
// playing, else of `passage` (the score from its first bar, built when
// absent); false when nothing was found or the player is absent.
bool seek_score_dial(app::AppState& state, std::uint64_t page, base::Point at, std::optional<PassagePlan>& passage);

// The target the view follows: the score dial's place at the playback time
// (kind 0, keyed by the step) while the passage has steps.
struct FollowTarget {
  std::uint8_t kind = 0;
  std::uint64_t key = ~std::uint64_t{0};
  std::uint64_t page_index = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
};
std::optional<FollowTarget> view_follow_target(app::AppState& state);
// The passage's steps as the dial's keyframes, each lasting until the next.
std::vector<core::DialKeyframe> dial_keyframes(const PassagePlan& plan);

// Where playback of the whole score starts: the first playable bar of the
// first page that has one; none without a reading.
std::optional<std::size_t> first_playable_bar_of_doc(const app::AppState& state);
// The same, counted once for each reading the document gets.
std::optional<std::size_t> first_playable_bar_of_reading(app::AppState& state);

// The bar numbers of the read score in playing order; none without bars.
std::optional<std::vector<std::size_t>> score_play_order_from_doc(const app::AppState& state);

// The passage from bar `from` to `until` (the score's end when none) with the
// playback settings; none without a reading or when nothing can play.
std::optional<PassagePlan> prepare_passage(app::AppState& state, std::size_t from, std::optional<std::size_t> until);

// Stops every other player before the score plays.
void stop_other_players(app::AppState& state);
// The score's player dropped with its passage and the steps a press or a
// click prepared, as when the bars it would play change under it.
void reset_transposed(app::AppState& state);

// Plays bars `from` to `until` from `offset_secs` into the passage, in place
// of what the slot held; false (the reason on the status line when a player
// could not start) when nothing plays.
bool play_selection(app::AppState& state, std::size_t from, std::optional<std::size_t> until, float offset_secs);
// Plays a prepared plan from `offset_secs`.
bool play_plan(app::AppState& state, PassagePlan plan, std::size_t from, std::optional<std::size_t> until,
               float offset_secs);

// Play and pause; whether playback now runs.
bool toggle_score(app::AppState& state);
void set_tempo(app::AppState& state, std::uint16_t bpm);
bool jump_playback_to_start(app::AppState& state);

// A release on a page while a passage plays: moves the playback to the start
// of the bar under the point (kept paused when it was paused).
bool seek_passage_to_point(app::AppState& state, std::uint64_t page, float x, float y);

// The step the playhead stands at: the pressed step, else the last step
// started at the player's time; none before the first.
std::optional<PlaybackKeyframe> entry_at_playhead(app::AppState& state);

// The frame's step: a finished player dropped, the board turned to the page
// of the playhead as it moves on, repaints while it plays.
void step_score(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::playback
