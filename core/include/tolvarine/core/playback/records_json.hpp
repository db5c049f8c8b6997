#pragma once
// The JSON form of ScoreNote, the note a room audition carries: a compact
// object with its keys in field order, slur_in and slur_out written only when
// true. Reading takes keys in any order and skips unknown ones; a key given
// twice, a missing required key, a value of the wrong type or an integer
// beyond its width fails; ornament and the slurs read as false when missing.

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/core/playback/score_audio.hpp"

namespace tolvarine::core {

void write_score_note(base::json::Writer& w, const ScoreNote& note);
base::json::Result<void> read_score_note(base::json::Reader& r, ScoreNote& note);

}  // namespace tolvarine::core
