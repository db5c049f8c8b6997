#pragma once
// What every phase of the staff reader works on: whether the staff is a
// percussion staff, its percussion heads as plain heads, note glyphs split
// into head, stem and flag, the strokes that may be stems, noteheads two
// voices share drawn once but read twice, and the short stems of small notes.

#include <cstdint>
#include <span>
#include <vector>

#include "notation/staff_input.hpp"

namespace tolvarine::score_reader {

// An X head or slash head of a staff read as percussion.
struct DrumMark {
  float x = 0;  // centre
  float y = 0;
  std::uint8_t code = 0;  // the head's shape; 5 for a slash head
  friend bool operator==(const DrumMark&, const DrumMark&) = default;
};

struct PercussionTest {
  bool percussion_mode = false;  // a percussion clef, and percussion is read
  bool unpitched = false;        // the staff's notes have no pitch the reader can give
  friend bool operator==(const PercussionTest&, const PercussionTest&) = default;
};

// With a clef of either kind on the staff it is unpitched when it has a
// percussion clef that is not read; without any clef when it has an X head.
PercussionTest percussion_test(std::span<const StaffSymbol> symbols, bool read_percussion);

struct PercussionHeads {
  std::vector<StaffSymbol> symbols;
  std::vector<DrumMark> drums;  // one per X head or slash head, in symbol order
};

// X heads and slash heads become Heads of their fill, each leaving a DrumMark.
PercussionHeads convert_percussion_heads(std::span<const StaffSymbol> symbols);

// On a pitched staff (a clef that is not a percussion clef) an X head is a note
// at its place with a cross for a head (ghost and spoken notes) and a slash head
// one with a slash for a head (rhythm slashes, written on the line they stand
// on): each a Head of its fill, pitched like any other.
std::vector<StaffSymbol> pitched_shaped_heads(std::vector<StaffSymbol> symbols);

// The strokes with every stem of a slash head reaching the head's centre: a
// slash stands two spaces tall, and its stem begins at its tip (a down stem
// below its left edge, an up stem above its right edge), up to 1.3 spaces
// from the line the head stands on.
std::vector<StemLine> reach_slash_heads(std::span<const StemLine> strokes, std::span<const StaffSymbol> symbols,
                                        float space);

// Whether a stroke can be a stem of the staff: long enough (or, with
// `short_beamed_stems`, a little shorter with a beam at an end), within the
// staff's lines in x and near it in y, and on no bar line.
bool stem_is_usable(const StemLine& stem, const StaffGeometry& staff, std::span<const BeamLine> beams,
                    std::span<const float> bar_xs, bool short_beamed_stems);

// The usable strokes, in order, and those usable but for standing more than 6
// spaces from the staff that start at one of its heads (`symbols`): the stem
// of a note on many ledger lines pointing away from the staff.
std::vector<StemLine> filter_stems(std::span<const StemLine> strokes, const StaffGeometry& staff,
                                   std::span<const BeamLine> beams, std::span<const float> bar_xs,
                                   bool short_beamed_stems, std::span<const StaffSymbol> symbols);

// The up stems (on the head's right) and down stems (on its left) that start
// at a notehead and leave it by more than 1.5 spaces.
std::vector<StemLine> up_stems_of_head(const StaffSymbol& head, std::span<const StemLine> stems, float space);
std::vector<StemLine> down_stems_of_head(const StaffSymbol& head, std::span<const StemLine> stems, float space);

// The stems without the strokes an accidental drawn as paths is made of
// (abcm2ps's flat, sharp and natural): a stroke shorter than 3 spaces whose x
// lies on an accidental's box and whose middle lies within 1.5 spaces of its
// y. Read as a stem, such a stroke gives the head before the accidental a
// second note.
std::vector<StemLine> drop_accidental_strokes(std::vector<StemLine> stems, std::span<const StaffSymbol> symbols,
                                              float space);

// The symbols followed by a second black head for every black or half head
// that one up stem and one down stem share (a half head only when exactly one
// of the two stems ends in a beam or flag).
std::vector<StaffSymbol> add_shared_heads(std::vector<StaffSymbol> symbols, std::span<const StemLine> stems,
                                          std::span<const BeamLine> beams, float space);

// The usable stems followed by the strokes 0.9 to 1.5 spaces long that end at
// a notehead smaller than 0.8 of the typical head height.
std::vector<StemLine> add_short_stems(std::vector<StemLine> usable, std::span<const StemLine> strokes,
                                      std::span<const StaffSymbol> symbols, const StaffGeometry& staff,
                                      std::span<const float> bar_xs, float typical_head_height);

}  // namespace tolvarine::score_reader
