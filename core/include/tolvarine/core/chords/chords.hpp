#pragma once
// The chord of a chord stamp and of the chord tool: the kinds with their
// spellings and chord tones, which alterations a kind may carry, the reader
// of typed chord symbols (Bm7b5, C7(♭9,♯11), E phryg dom, F/A) and the
// toggling of one alteration.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::core {

// The kind's spelling in a style ("" for Major, "m7♭5" or "ø7").
std::string_view chord_kind_spelling(ChordKind kind, ChordStyle style);
// The kind's tones in semitones above the root.
std::span<const int> chord_kind_tones(ChordKind kind);
// "♭5", "♯11", "alt", "no3"...
std::string_view chord_alteration_token(ChordAlteration alteration);
// Pitch class 0..11 (C = 0).
int chord_pitch_class(Pitch pitch);

// Alterations sorted by index without repeats; no bass of the root's pitch class.
Chord normalize_chord(Pitch root, ChordKind kind, std::vector<ChordAlteration> alterations,
                      std::optional<ChordMode> mode, std::optional<Pitch> bass);

bool alteration_fits_kind(ChordKind kind, ChordAlteration alteration);

// Why a typed chord symbol could not be read.
struct ChordParseEmpty {
  friend bool operator==(const ChordParseEmpty&, const ChordParseEmpty&) = default;
};
struct ChordParseBadRoot {
  friend bool operator==(const ChordParseBadRoot&, const ChordParseBadRoot&) = default;
};
struct ChordParseBadBass {
  friend bool operator==(const ChordParseBadBass&, const ChordParseBadBass&) = default;
};
struct ChordParseInvalidAlterations {
  friend bool operator==(const ChordParseInvalidAlterations&, const ChordParseInvalidAlterations&) = default;
};
struct ChordParseUnrecognised {
  std::string rest;  // what was left to read
  friend bool operator==(const ChordParseUnrecognised&, const ChordParseUnrecognised&) = default;
};
using ChordParseError = std::variant<ChordParseEmpty, ChordParseBadRoot, ChordParseBadBass,
                                     ChordParseInvalidAlterations, ChordParseUnrecognised>;

// Repeats, alterations that do not fit the kind and clashing pairs are
// refused.
Result<void, ChordParseInvalidAlterations> validate_chord_alterations(ChordKind kind,
                                                                      std::span<const ChordAlteration> alterations);

// An upper-case letter A..G and at most one accidental (♯ #, ♭ b, ♮); the
// rest of the text after them.
std::optional<std::pair<Pitch, std::string_view>> parse_chord_root(std::string_view text);

Result<Chord, ChordParseError> parse_chord_symbol(std::string_view text);

// The chord with the alteration taken off when it carries it, put on
// otherwise; none when the result would not be valid.
std::optional<Chord> toggle_chord_alteration(const Chord& chord, ChordAlteration alteration);

}  // namespace tolvarine::core
