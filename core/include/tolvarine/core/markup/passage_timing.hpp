#pragma once
// Timing an auditioned passage at a tempo, and where the score follower
// stands during a live performance. The payload of a score unit and the
// extra values of a passage event belong to their owners and pass through.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tolvarine::core {

template <class Extra>
struct PassageEvent {
  double position = 0;  // whole notes; a quarter is 0.25
  std::vector<std::uint8_t> pitches;
  Extra extra{};
};

template <class Extra>
struct PassageTimeline {
  std::vector<PassageEvent<Extra>> events;
  double total = 0;  // whole notes
};

template <class Note, class Extra>
struct TimedPassageEvent {
  std::vector<Note> notes;  // highest pitch first
  float start_secs = 0;
  float end_secs = 0;
  Extra extra{};
};

// Seconds of a position in whole notes at a tempo (at least 1 bpm).
inline float passage_seconds(double position, std::uint16_t bpm) {
  return static_cast<float>(position * 240.0 / static_cast<double>(std::max<std::uint16_t>(bpm, 1)));
}

// Each event with its pitches (highest first, no repeats) mapped by
// note_for_pitch(pitch, flag), its start and its end (the next event's start,
// or the passage's length for the last).
template <class Extra, class NoteForPitch>
auto passage_events_at_tempo(const PassageTimeline<Extra>& timeline, std::uint16_t bpm, bool flag,
                             NoteForPitch&& note_for_pitch) {
  using Note = std::remove_cvref_t<std::invoke_result_t<NoteForPitch&, std::uint8_t, bool>>;
  std::vector<TimedPassageEvent<Note, Extra>> out;
  out.reserve(timeline.events.size());
  const float total = passage_seconds(timeline.total, bpm);
  for (std::size_t i = 0; i < timeline.events.size(); ++i) {
    const PassageEvent<Extra>& e = timeline.events[i];
    std::vector<std::uint8_t> pitches = e.pitches;
    std::sort(pitches.begin(), pitches.end(), std::greater<>());
    pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
    TimedPassageEvent<Note, Extra> item;
    item.notes.reserve(pitches.size());
    for (std::uint8_t p : pitches) item.notes.push_back(note_for_pitch(p, flag));
    item.start_secs = passage_seconds(e.position, bpm);
    item.end_secs = i + 1 < timeline.events.size() ? passage_seconds(timeline.events[i + 1].position, bpm) : total;
    item.extra = e.extra;
    out.push_back(std::move(item));
  }
  return out;
}

template <class Payload>
struct FollowUnit {
  double start = 0;  // score position
  Payload payload{};
};

template <class Payload>
struct FollowerState {
  double start_time = 0;
  double last_heard_time = 0;
  bool held = false;
  double held_position = 0;
  double anchor_time = 0;
  double anchor_position = 0;
  std::optional<std::size_t> look_ahead_base;
  std::uint32_t look_ahead_count = 0;
  std::vector<double> expected_onsets;  // score positions
  double seconds_per_unit = 1;
  std::vector<FollowUnit<Payload>> units;
  double end_position = 0;
};

template <class Payload>
struct FollowPosition {
  Payload payload{};
  float fraction = 0;
  double time = 0;
};

template <class Payload>
struct FollowWindowPoint {
  Payload payload{};
  float fraction = 0;  // within the unit
  float offset = 0;    // from the current position
};

namespace follow_detail {

// The position of the next expected onset the follower may not run past.
template <class Payload>
double look_ahead_limit(const FollowerState<Payload>& s) {
  const std::size_t k = s.look_ahead_base ? *s.look_ahead_base + std::min<std::uint32_t>(s.look_ahead_count, 8) + 1 : 0;
  return k < s.expected_onsets.size() ? s.expected_onsets[k] : s.end_position;
}

// Projected from the anchor, held below the next expected onset and not
// behind the anchor; a NaN bound leaves the value unchanged.
template <class Payload>
double projected_position(const FollowerState<Payload>& s, double t) {
  double x = s.anchor_position + std::max(t - s.anchor_time, 0.0) / s.seconds_per_unit;
  x = std::fmin(x, look_ahead_limit(s) - 0.001);
  return std::fmax(x, s.anchor_position);
}

template <class Payload>
double current_position(const FollowerState<Payload>& s, double t) {
  return s.held ? s.held_position : projected_position(s, t);
}

template <class Payload>
double unit_end(const FollowerState<Payload>& s, std::size_t i) {
  return i + 1 < s.units.size() ? s.units[i + 1].start : s.end_position;
}

}  // namespace follow_detail

// Where the follower stands at time t; nothing once 4 s have passed since the
// last heard onset, or when the position lies before the first unit.
template <class Payload>
std::optional<FollowPosition<Payload>> follow_position_at(const FollowerState<Payload>& s, double t) {
  if (t < s.start_time) {
    if (s.units.empty()) return std::nullopt;
    return FollowPosition<Payload>{s.units.front().payload, 0.0f, t};
  }
  if (t - s.last_heard_time > 4.0) return std::nullopt;
  const double x = follow_detail::current_position(s, t);
  const auto it = std::upper_bound(s.units.begin(), s.units.end(), x,
                                   [](double v, const FollowUnit<Payload>& u) { return v < u.start; });
  if (it == s.units.begin()) return std::nullopt;
  const std::size_t i = static_cast<std::size_t>(it - s.units.begin()) - 1;
  const double start = s.units[i].start, len = follow_detail::unit_end(s, i) - start;
  const double fraction = len > 0 ? std::clamp((x - start) / len, 0.0, 1.0) : 0.0;
  return FollowPosition<Payload>{s.units[i].payload, static_cast<float>(fraction), s.anchor_time};
}

// The stretch of the score from `behind` before to `ahead` after the current
// position, split at unit boundaries, with the current position marked.
template <class Payload>
std::vector<FollowWindowPoint<Payload>> follow_window(const FollowerState<Payload>& s, double t, double behind,
                                                      double ahead) {
  std::vector<FollowWindowPoint<Payload>> out;
  if (!follow_position_at(s, t)) return out;
  const double d = t < s.start_time ? 0.0 : follow_detail::current_position(s, t);
  const double hi = std::min(d + ahead, s.end_position), lo = std::max(d - behind, 0.0);
  for (std::size_t i = 0; i < s.units.size(); ++i) {
    const double start = s.units[i].start, end = follow_detail::unit_end(s, i);
    if (!(hi > start && end > start && lo < end)) continue;
    const double a = std::max(lo, start), b = std::min(hi, end);
    auto emit = [&](double p) {
      out.push_back({s.units[i].payload, static_cast<float>((p - start) / (end - start)), static_cast<float>(p - d)});
    };
    emit(a);
    if (a < d && d < b) emit(d);
    emit(b);
  }
  return out;
}

}  // namespace tolvarine::core
