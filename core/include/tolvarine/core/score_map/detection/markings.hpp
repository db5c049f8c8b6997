#pragma once
// The texts above a system: the header zone searched for them and what each
// text is (a rehearsal mark, a tempo, a bar number or other text).

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::core {

struct DetectedMarking {
  std::string text;
  NormRect rect;
  MarkingKind kind = MarkingKind::other;
  friend bool operator==(const DetectedMarking&, const DetectedMarking&) = default;
};

// Whether the text holds a tempo word at a word's start (allegr, andant,
// adagi, moderat, prest, larg, lent, vivac, grave, tempo, ritard, rall,
// accel, maestoso, mosso, meno, più, piu, con moto, any case), "rit" as a
// word or before a full stop, a quarter-note sign, or "=" and a number of
// two or three digits.
bool matches_tempo_pattern(std::string_view text);

// Tempo texts first; then a framed text of fewer than five characters is a
// rehearsal mark, a bare number a bar number (a rehearsal mark when at least
// 1.4 times the page's median text size), a large short capitalised word a
// rehearsal mark; none for an empty text.
std::optional<MarkingKind> classify_marking(std::string_view text, float size, float median_size, bool framed);

}  // namespace tolvarine::core
