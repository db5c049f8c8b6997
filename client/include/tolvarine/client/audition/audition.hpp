#pragma once
// The passage audition in the program: the region the user dragged over a
// page, the passage prepared from it with the audition settings, the user's
// patches and confirmations and the soloed voice, its player (play, pause,
// resume from where it paused, re-timed in place), and what the frame does
// with it every frame.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/audition/passage.hpp"
#include "tolvarine/core/audition/voice_layer.hpp"
#include "tolvarine/platform/playback/score_player.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::audition {

struct AuditionRegion {
  std::uint64_t page_index = 0;
  float left = 0, top = 0, right = 0, bottom = 0;  // page-normalised
};

// The edges of the passage a press or the pointer is near.
struct PassageEdges {
  bool left = false, right = false, top = false, bottom = false;
  bool any() const { return left || right || top || bottom; }
  friend bool operator==(const PassageEdges&, const PassageEdges&) = default;
};

// The audition tool's drag over a page: a new passage spanned from the
// anchor, or the grabbed edges of the shown one moved while the others keep
// their `fixed` coordinates. The end lies on the page under the pointer
// (`kOffPage` while it is off the drag's page).
struct AuditionDrag {
  static constexpr std::uint64_t kOffPage = ~std::uint64_t{0};
  bool active = false;
  std::uint64_t page_index = 0;
  base::Point anchor;
  base::Point fixed;
  PassageEdges edges;  // none for a new passage
  std::optional<std::pair<std::uint64_t, base::Point>> end;
};

struct AuditionRecord {
  std::optional<AuditionRegion> region;
  AuditionDrag drag;
  // The page a press of the tool is held on; the passage's marks hide
  // meanwhile.
  std::optional<std::uint64_t> pressed_page;
  std::optional<core::audition::AuditionPassage> passage;
  // What the passage was prepared from: the patches, confirmations and the
  // soloed voice's strokes in text form; a change prepares it again.
  std::vector<std::string> inputs;
  std::optional<platform::ScorePlayer> player;
  float resume_secs = 0;  // where the next start plays from; 0 after a stop
  // The one tapped note sounding.
  std::optional<platform::ScorePlayer> note_player;
  // Who hears the audition in a room the user hosts (room_sharing.hpp).
  std::uint8_t room_audience = 0;
};

// The fingerprint of what a passage is prepared from: the patches, the
// confirmations, and last the soloed voice's key.
std::vector<std::string> input_keys(app::AppState& state);

// Makes the rectangle between the corners the audition region, stops what
// played, and prepares the passage.
void select_region(app::AppState& state, std::uint64_t page, float x0, float y0, float x1, float y1);
// Prepares the passage when none is held and a region and a reading exist.
void prepare_audition(app::AppState& state);

// Play, pause or resume; whether the audition plays afterwards. A player
// that cannot start leaves its reason on the status line. A room that hears
// the audition is told of each start, pause and stop.
bool start_playback(app::AppState& state);
void pause_playback(app::AppState& state);
// Stops and drops the player; the next start plays from the top.
void halt_player(app::AppState& state);
// New tempo or speed settings applied to the passage, a running or paused
// player kept on the same beat.
void retime(app::AppState& state);
// Ends the audition and puts the region away.
void stop_playback(app::AppState& state);
// Drops the passage and prepares it again, playing again if it played
// (after a change of instrument or of "Play doubtful bars").
void refresh_audition(app::AppState& state);

// A tap on a note of the passage's page: the nearest note within `radius`
// (page-normalised) sounds alone (but not here while only the room hears
// the audition), its name shows above it for a moment, the audition moves
// to its onset (paused when it plays), and a room that hears the audition
// is sent the tap and the moved player. False when no note is that near.
bool tap_passage_note(app::AppState& state, std::uint64_t page, float x, float y, float radius);

// The frame's step while the audition tool is in use: a passage prepared
// again when its inputs changed, a finished player ended, repaints while it
// plays; with another tool, the audition put away.
void step_audition(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::audition
