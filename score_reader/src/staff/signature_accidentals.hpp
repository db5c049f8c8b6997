#pragma once
// Key signatures from the accidentals of a staff: the key printed at the
// staff's start, and the clusters further on that change the key.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "notation/search_predicates.hpp"
#include "tolvarine/score_reader/symbols/glyph_symbol.hpp"

namespace tolvarine::score_reader {

// Seven alterations in semitones, one per letter C .. B.
using KeyAlterations = std::array<std::int32_t, 7>;

// An accidental that may belong to a key signature.
struct SignatureAccidental {
  std::size_t index = 0;    // the symbol it was read from
  std::uint8_t letter = 0;  // 0 .. 6 for C .. B, of the line or space it stands on
  float x = 0;              // left edge
  float right = 0;          // right edge
  AccidentalKind kind = AccidentalKind::Sharp;
  bool free = false;  // inside the staff's band and tied to no notehead
  friend bool operator==(const SignatureAccidental&, const SignatureAccidental&) = default;
};

// The steps of written key signatures in order, C = 0: F C G D A E B for
// sharps, B E A D G C F for flats; none for another kind.
const std::array<std::uint8_t, 7>* key_step_order(AccidentalKind kind);

// The symbols of the candidates of the signature's kind standing on one of
// the first `n` steps of its order (n at most 7), in candidate order.
std::vector<std::size_t> key_signature_items(std::span<const SignatureAccidental> candidates, AccidentalKind kind,
                                             std::span<const std::uint8_t> order, std::size_t n);

// The key written by the accidentals at a staff's start, and the indices of
// those that form it: the sharps (or flats, after the first candidate's kind)
// on the leading letters of their order, F C G D A E B for sharps and
// B E A D G C F for flats, each set less than `gap` after the one before.
std::pair<KeyAlterations, std::vector<std::size_t>> initial_key_signature(
    std::span<const SignatureAccidental> accidentals, float gap);

// The key the cluster `cluster` writes over the key in force `in_force`,
// when its accidentals (all of them) form a key signature or a key change.
std::optional<KeyAlterations> key_written_by(std::span<const SignatureAccidental> cluster,
                                             const KeyAlterations& in_force);

// A key change as read: its accidentals and the keys before and after it.
struct KeyChangeRead {
  std::vector<SignatureAccidental> signs;  // left to right
  KeyAlterations before{};
  KeyAlterations written{};
};

// Walks the accidentals left to right in clusters (gaps below `gap`) and
// appends to `history` every cluster it accepts as a key signature or a key
// change, and to `read` (unless null) the change as read; returns the
// indices of the accidentals of the accepted clusters. A cluster with more
// of the `crowding_xs` within `gap` of it than it has accidentals is none.
std::vector<std::size_t> read_key_changes(std::vector<KeyEntry>& history,
                                          std::span<const SignatureAccidental> accidentals,
                                          std::span<const float> crowding_xs, float gap,
                                          std::vector<KeyChangeRead>* read = nullptr);

}  // namespace tolvarine::score_reader
