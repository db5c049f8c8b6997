#pragma once
// The MusicXML `note` elements of one event of a voice: its grace notes, the
// notes of its chord or its rest, with the pitch spelling, the accidentals
// of the bar, the colours of doubtful bars, notations and lyrics.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tolvarine/score_reader/musicxml/bar_content.hpp"

namespace tolvarine::score_reader::musicxml {

// (voice index, event index, note index) within one staff's bar.
using AccidentalKey = std::tuple<std::size_t, std::size_t, std::size_t>;
using AccidentalMap = std::map<AccidentalKey, std::int32_t>;

// Where an event stands in its staff's bar.
struct EventPosition {
  std::size_t voice = 0;
  std::size_t event = 0;
};

// What an event's notes share with the rest of the bar.
struct EventContext {
  std::uint64_t voice = 1;             // the voice number the measure writer assigned
  std::optional<std::uint64_t> staff;  // 1-based, only in a part of several staves
  std::uint32_t divisions = 1;
  std::int32_t key = 0;            // fifths of the bar's key
  bool attention = false;          // the bar's notes are red
  std::optional<Frac> fill_start;  // rests from here on were added by the quality pass
};

struct BeamValue {
  std::uint64_t level = 1;
  std::string value;  // "begin", "continue", "end", "forward hook", "backward hook"
  friend bool operator==(const BeamValue&, const BeamValue&) = default;
};

// The accidentals the bar's notes must show, given the key.
AccidentalMap measure_accidentals(const std::vector<BarVoice>& voices, std::int32_t key);

// Appends the event's elements (grace notes before and after included).
void write_event(std::string& out, const BarEvent& event, EventPosition position, const EventContext& context,
                 const std::vector<BeamValue>& beams, const AccidentalMap& accidentals);

// Appends one `note` element per grace note of the event written before
// (after = false) or after its main notes.
void write_grace_notes(std::string& out, const BarEvent& event, const EventContext& context, bool after);

}  // namespace tolvarine::score_reader::musicxml
