#pragma once
// Sections and heard notes made by hand: a melody of one note per beat.

#include <cstdint>
#include <vector>

#include "tolvarine/core/listening/anchors.hpp"
#include "tolvarine/core/listening/notes.hpp"

namespace tolvarine::core::listening::test {

// One event per note, one beat each, four to a bar (keys from 1); the last
// `closing` events are on the closing system.
inline Section melody(const std::vector<std::uint8_t>& notes, std::uint64_t kind, std::uint64_t target,
                      std::size_t closing) {
  Section s;
  s.kind = kind;
  s.target = target;
  for (std::size_t i = 0; i < notes.size(); ++i)
    s.events.push_back({{notes[i]}, double(i), 1.0, i / 4 + 1, i + closing >= notes.size()});
  s.end_beat = double(notes.size());
  return s;
}

inline OnsetEvent heard(double time, float pitch) { return {time, pitch, 0.95f, {}}; }

inline CuedNotes cued(const Section& s) {
  CuedNotes c;
  c.events = s.events;
  for (std::size_t i = 0; i < s.events.size(); i += 4) c.marks.push_back({double(i), i / 4 + 1});
  c.end_beat = s.end_beat;
  return c;
}

inline const std::vector<std::uint8_t> kScale = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76, 77, 79};

}  // namespace tolvarine::core::listening::test
