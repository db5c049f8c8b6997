#pragma once
// Rules used while music plays over the page and while a metric ruler is
// drawn: where the score dial stands, the page area kept in view around it,
// the tempo clamp, the octave a picked passage note sounds at and the end of
// a ruler being drawn.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "tolvarine/core/markup/geometry/tape.hpp"
#include "tolvarine/core/records/score_patch.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

// One keyframe of the dial, in ascending t_secs; positions are page-normalised.
struct DialKeyframe {
  float t_secs = 0;
  float end_secs = 0;
  float x = 0, y = 0, y_top = 0, y_bottom = 0, band_top = 0, band_bottom = 0;
  std::vector<std::string> names;  // of the notes sounding, shown joined by spaces
  friend bool operator==(const DialKeyframe&, const DialKeyframe&) = default;
};

struct DialState {
  std::vector<DialKeyframe> keyframes;
  bool active = false;
};

struct DialFrame {
  std::size_t index = 0;
  float x = 0, y = 0, y_top = 0, y_bottom = 0, band_top = 0, band_bottom = 0;
  friend bool operator==(const DialFrame&, const DialFrame&) = default;
};

// The dial at time t, gliding into the next keyframe over the last quarter of
// the gap (at most 0.12 s); nothing before 0 s, after the last end, or without keyframes.
std::optional<DialFrame> dial_frame_at_time(std::span<const DialKeyframe> keyframes, float t);
// The area around the dial's keyframe at t, grown by 0.04 and 0.03 and kept on the page.
std::optional<NormRect> dial_focus_rect(const DialState& dial, float t);

// Every playback and audition tempo: 30 to 240 beats per minute.
std::uint16_t clamp_bpm(std::uint16_t bpm);

// One note of an auditioned passage.
struct PassageNote {
  Frac onset;
  std::uint8_t pitch = 0;
  bool excluded = false;
};

// The picked pitch, or the note an octave below it sounding at the same onset
// when the passage has one and not the picked pitch itself.
std::uint8_t octave_partner_pitch(std::span<const PassageNote> notes, const PassageNote& picked);

// The ruler's end x: start + 0.2 (at most 1) while within 10 pixels, else the clamped pointer.
float place_range_end(float start_x, float pointer_x, float page_width);

}  // namespace tolvarine::core
