#pragma once
// A symbol or group the staff reader could not read: the bar whose range
// holds its x is refused (or, for a minor culprit, read and refused only when
// its reading gives up).

#include <optional>

#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader {

struct CulpritMark {
  float x = 0;
  Culprit culprit = Culprit::UnknownGlyph;
  std::optional<PagePoint> point;  // where the problem was seen
  friend bool operator==(const CulpritMark&, const CulpritMark&) = default;
};

// UnknownGlyph, GraceOrCue, Harmonic and UnreadNote: a bar holding only these
// is still read.
constexpr bool is_minor_culprit(Culprit c) {
  return c == Culprit::UnknownGlyph || c == Culprit::GraceOrCue || c == Culprit::Harmonic || c == Culprit::UnreadNote;
}

}  // namespace tolvarine::score_reader
