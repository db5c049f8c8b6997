/*
 * Sorts a short text into a marking kind by its wording, its length, its size against a median and
 * whether a frame surrounds it. The tempo pattern is tried first and wins even inside a frame.
 */
#include "tolvarine/core/score_map/detection/markings.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core {
namespace {

std::u32string scalars(std::string_view text) {
  std::u32string out;
  for (std::size_t pos = 0; pos < text.size();) out.push_back(base::next_scalar(text, pos));
  return out;
}

bool is_digit(char32_t c) { return base::is_letter_or_digit(c) && !base::is_alphabetic(c); }
bool is_word(char32_t c) { return c == U'_' || base::is_alphabetic(c) || base::is_letter_or_digit(c); }

// The pattern's pieces, lower-cased: the stems that count at a word's start.
const std::array<std::u32string, 19>& tempo_stems() {
  static const std::array<std::u32string, 19> stems = {
      U"allegr", U"andant", U"adagi", U"moderat",  U"prest", U"larg", U"lent", U"vivac", U"grave",   U"tempo",
      U"ritard", U"rall",   U"accel", U"maestoso", U"mosso", U"meno", U"più",  U"piu",   U"con moto"};
  return stems;
}

// The index must not exceed the length of s, or the unsigned difference would wrap and pass the
// test.
bool at(const std::u32string& s, std::size_t i, std::u32string_view word) {
  return s.size() - i >= word.size() && std::u32string_view(s).substr(i, word.size()) == word;
}

}  // namespace

// Works on lower-cased scalars, not bytes, so that the word test before and after a stem sees
// whole characters such as the last letter of "più".
bool matches_tempo_pattern(std::string_view text) {
  const std::u32string s = scalars(base::to_lower(text));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t c = s[i];
    if (c == U'\u2669' || c == U'\U0001D15F') return true;
    if (c == U'=') {
      std::size_t j = i + 1;
      while (j < s.size() && base::is_white_space(s[j])) ++j;
      // Two digits must follow the equals sign, so "= 96" counts and "= 9" does not.
      if (j + 1 < s.size() && is_digit(s[j]) && is_digit(s[j + 1])) return true;
    }
    // Stems count only at the start of a word: "allegretto" matches, but the "rall" inside
    // "parallel" does not.
    if (i > 0 && is_word(s[i - 1])) continue;
    for (const auto& stem : tempo_stems())
      if (at(s, i, stem)) return true;
    // Unlike the stems, "rit" has to be the whole word, so "rit." matches and "ritual" does not.
    if (at(s, i, U"rit") && (i + 3 == s.size() || s[i + 3] == U'.' || !is_word(s[i + 3]))) return true;
  }
  return false;
}

std::optional<MarkingKind> classify_marking(std::string_view text, float size, float median_size, bool framed) {
  const std::string_view trimmed = base::trim(text);
  if (trimmed.empty()) return std::nullopt;
  if (matches_tempo_pattern(trimmed)) return MarkingKind::tempo;
  const std::u32string s = scalars(trimmed);
  const std::size_t n = s.size();
  if (framed) return n < 5 ? MarkingKind::rehearsal : MarkingKind::other;
  // A median of 0 means that none is known, and then no text is large. With a median of 10, large
  // starts at 14.
  const bool large = median_size > 0 && size >= 1.4f * median_size;
  if (n >= 5) return MarkingKind::other;
  if (std::all_of(s.begin(), s.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; }))
    return large ? MarkingKind::rehearsal : MarkingKind::measure_number;
  const auto upper = [](char32_t c) {
    if (c < 0x80) return c >= U'A' && c <= U'Z';
    std::string one;
    base::append_utf8(one, c);
    return base::is_alphabetic(c) && base::to_lower(one) != one;
  };
  const auto letter_or_digit = [](char32_t c) {
    if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    return base::is_alphabetic(c) || base::is_letter_or_digit(c);
  };
  // A large "B2" is a rehearsal mark, while a large "b2" falls through to other.
  if (large && n < 4 && upper(s[0]) && std::all_of(s.begin(), s.end(), letter_or_digit)) return MarkingKind::rehearsal;
  return MarkingKind::other;
}

}  // namespace tolvarine::core
