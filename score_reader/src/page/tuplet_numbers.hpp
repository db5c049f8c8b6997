#pragma once
// Tuplet numbers (3, 6, 3:2 ...) found in a page's words and in runs of
// tuplet-digit glyphs, before they are tied to the notes they govern.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "page/page_pass.hpp"

namespace tolvarine::score_reader {

struct TupletCandidate {
  std::optional<std::size_t> word;  // index into the pass's words
  std::vector<std::size_t> glyphs;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float cx = 0, cy = 0;  // reference point
  std::uint8_t known_ratio = 0;
  std::uint8_t m = 0;            // the number of notes it stands in the time of, 0 when unknown
  std::uint8_t shown_ratio = 0;  // 1 where the number shows both counts ("3:2")
  std::uint8_t italic = 0;
  // 1 where another number in the word's font is tied to a beam or bracket
  // on the page: set in the tuplet numbers' font, whatever its name says.
  std::uint8_t tuplet_font = 0;
  std::uint8_t n = 0;
  friend bool operator==(const TupletCandidate&, const TupletCandidate&) = default;
};

// n, kind and m of a text: kind 1 when the ratio is known (written, or 3, 5
// and 6 alone), 0 for another number alone, 2 for a text that is no tuplet
// number.
struct TupletNumber {
  std::uint8_t n = 0, kind = 2, m = 0;
  friend bool operator==(const TupletNumber&, const TupletNumber&) = default;
};
TupletNumber parse_tuplet_number(std::string_view text);

// An unsigned 8-bit decimal number, an optional "+" before it; none for
// anything else.
std::optional<std::uint8_t> small_decimal(std::string_view text);

// One character of a tuplet number set in tuplet glyphs: a digit or ':'.
struct TupletChar {
  std::size_t glyph = 0;  // index into the primitives' glyphs
  char c = 0;
  friend bool operator==(const TupletChar&, const TupletChar&) = default;
};
// The characters of the tuplet digits and colons, in symbol order.
std::vector<TupletChar> tuplet_chars(const PagePass& pass);
// Appends the characters of a group (indices into `chars`) in group order.
void tuplet_number_text(std::span<const std::size_t> group, std::span<const TupletChar> chars, std::string& text);
// The glyphs of a group, in group order.
std::vector<std::size_t> tuplet_number_glyphs(std::span<const std::size_t> group, std::span<const TupletChar> chars);

// The words first, then the glyph runs in the order of their first glyph.
std::vector<TupletCandidate> tuplet_candidates(const PagePass& pass);

// The words 2 and 4: most engravers set a duplet's or a quadruplet's number
// so, and a fingering looks the same. They read as a number in the time of
// three, as a glyph run does, and the tuplet reader takes one only with
// evidence that it is a number (`bare_numeral_word`).
std::vector<TupletCandidate> numeral_word_candidates(const PagePass& pass);
// Whether a candidate is one of those words.
bool bare_numeral_word(const PagePass& pass, const TupletCandidate& c);

}  // namespace tolvarine::score_reader
