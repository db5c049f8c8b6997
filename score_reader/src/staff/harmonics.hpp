#pragma once
// Heads that look alike for two values: a stem chord of hollow diamonds
// without flag or beam reads as a half note, and when its bar does not fill
// it is tried at half that; a stem chord of circled crosses (one glyph for
// the quarter and the half) reads as a quarter, and when its bar does not
// fill it is tried at twice that, all of them or those with the most room.

#include <functional>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"
#include "staff/chord_event.hpp"
#include "staff/preparation.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

// The voice reading of a bar's events; the staff reader binds it to its voice
// assignment with the bar's meter, heads, ties and switches (the G8vb flag
// clear, ties used).
using AssignBarVoices = std::function<MeasureOutcome(std::span<const ChordEvent* const> events)>;

// Whether the event is a stemmed chord of hollow diamonds of at least a half.
bool is_harmonic_chord(const ChordEvent& event, std::span<const StaffSymbol> symbols);

// A copy of the events with the harmonic chords at half their value.
std::vector<ChordEvent> halve_hollow_diamond_chords(std::span<const ChordEvent* const> events,
                                                    std::span<const StaffSymbol> symbols);

// When the bar's music is DoesNotFill and it has harmonic chords, the bar is
// read again with them halved; a reading replaces the music.
void retry_hollow_diamonds(MeasureOutcome& music, std::span<const ChordEvent* const> events,
                           std::span<const StaffSymbol> symbols, const AssignBarVoices& assign);

// Whether the event is a stemmed quarter chord without flag, beam or dot
// whose every head is a circled cross of the staff's drum marks.
bool is_circled_cross_quarter(const ChordEvent& event, std::span<const StaffSymbol> symbols,
                              std::span<const DrumMark> drums);

// When the bar's music is DoesNotFill and it has such quarters, the bar is
// read again with them all as half notes, then with fewer of them, those
// leaving the most room before the next event or the bar line at
// `bar_right` (when they leave a tenth more than the others); the first
// reading replaces the music.
void retry_circled_crosses(MeasureOutcome& music, std::span<const ChordEvent* const> events,
                           std::span<const StaffSymbol> symbols, std::span<const DrumMark> drums, float bar_right,
                           const AssignBarVoices& assign);

}  // namespace tolvarine::score_reader
