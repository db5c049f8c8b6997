#pragma once
// What the program keeps for the bar fixer: its session, and the bar's shown
// progress while it plays or after a pause.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/bar_fixer/session.hpp"
#include "tolvarine/platform/playback/score_player.hpp"
#include "tolvarine/score_reader/passages/passage.hpp"

namespace tolvarine::client::bar_fixer {

// The selected bar sounding: its player, the notes it was given, their
// chords on the page, their length in whole notes and the tempo they play
// at.
struct BarPlayer {
  platform::ScorePlayer player;
  std::vector<score_reader::ScoreNote> notes;
  std::vector<score_reader::PassageChord> chords;
  double length = 0;
  std::uint16_t tempo = 120;
};

// A single note sounding, or why the last one could not start and when.
struct NotePlayer {
  std::optional<platform::ScorePlayer> player;
  std::optional<std::string> error;
  std::chrono::steady_clock::time_point error_at{};
};

// A bar brought into view for fixing, highlighted on its page while the bar
// fixer keeps it selected: the rectangle in page fractions.
struct BarHighlight {
  core::BarLocation bar;
  base::Rect rect;
  friend bool operator==(const BarHighlight&, const BarHighlight&) = default;
};

struct BarFixerRecord {
  core::BarFixerSession session = core::new_bar_fixer_session();
  // Position and length of the bar's sound, in seconds.
  std::pair<float, float> bar_progress{0.0f, 0.0f};
  // Where the bar's sound was last sent from; 0 after a note is selected.
  float bar_playback_mark = 0.0f;
  std::optional<BarPlayer> bar_player;
  NotePlayer note_player;
  std::optional<BarHighlight> bar_highlight;
};

}  // namespace tolvarine::client::bar_fixer
