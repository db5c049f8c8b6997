#pragma once
// The JSON form of the two records a room audition carries: ScoreNote, one
// note to play, and DialKeyframe, one stop of the dial over the page. Each is
// a compact object with its keys in field order; a note writes slur_in and
// slur_out only when true, a keyframe all nine keys, its floats as the
// shortest text that reads back as the same float (a float that is not
// finite as null, which reading refuses).
//
// Reading takes keys in any order and skips unknown ones; a key given twice,
// a missing required key, a value of the wrong type or an integer beyond its
// width fails. A note's ornament and slurs read as false when missing, a
// keyframe's band edges as 0.

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/core/markup/score_dial.hpp"
#include "tolvarine/core/playback/score_audio.hpp"

namespace tolvarine::core {

void write_score_note(base::json::Writer& w, const ScoreNote& note);
base::json::Result<void> read_score_note(base::json::Reader& r, ScoreNote& note);

void write_dial_keyframe(base::json::Writer& w, const DialKeyframe& keyframe);
base::json::Result<void> read_dial_keyframe(base::json::Reader& r, DialKeyframe& keyframe);

}  // namespace tolvarine::core
