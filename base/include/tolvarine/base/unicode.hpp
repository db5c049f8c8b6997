#pragma once
// Unicode helpers over UTF-8 text.
//
// Invalid UTF-8 never fails and is never read past: every maximal ill-formed
// subsequence (as the Unicode Standard defines it in chapter 3, "U+FFFD
// substitution of maximal subparts") stands for one U+FFFD REPLACEMENT
// CHARACTER. Functions that return a view or byte offsets refer to the bytes
// of the input as given; functions that return new text return valid UTF-8.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::base {

// Decodes the scalar value that starts at byte `pos` (pos < text.size()) and
// moves `pos` past it; an ill-formed subsequence gives U+FFFD.
char32_t next_scalar(std::string_view text, std::size_t& pos) noexcept;

// Decodes the scalar value that starts at byte `pos` strictly: true and `pos`
// moved past it when the bytes there are well-formed UTF-8, false (and `pos`
// unchanged) when they are not.
bool next_scalar_strict(std::string_view text, std::size_t& pos, char32_t& out) noexcept;

bool is_valid_utf8(std::string_view text) noexcept;

// The scalar values of well-formed UTF-8, or none when any byte of it is not.
std::optional<std::u32string> decode_utf8_strict(std::string_view text);

// The one scalar value the text holds, or none when it holds zero, several
// or ill-formed bytes.
std::optional<char32_t> single_scalar(std::string_view text) noexcept;

// Appends the UTF-8 form of a Unicode scalar value.
inline void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The text with every ill-formed subsequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view text);

// The number of Unicode scalar values in the text.
std::size_t count_scalars(std::string_view text) noexcept;

// The Unicode White_Space property.
bool is_white_space(char32_t c) noexcept;
// A letter or a decimal digit of any script (general categories L and Nd).
bool is_letter_or_digit(char32_t c) noexcept;
// The Unicode Alphabetic property.
bool is_alphabetic(char32_t c) noexcept;

// The text without White_Space characters at its start, end or both ends.
std::string_view trim_start(std::string_view text) noexcept;
std::string_view trim_end(std::string_view text) noexcept;
std::string_view trim(std::string_view text) noexcept;

// True when the text holds nothing but White_Space characters (or nothing).
bool is_blank(std::string_view text) noexcept;

// Full Unicode lower-casing without a locale: characters may change length
// ("İ" becomes "i̇") and a final capital sigma becomes "ς".
std::string to_lower(std::string_view text);

// The byte offsets at which the extended grapheme clusters of the text begin,
// in ascending order, followed by the text's size: "" gives {0}, "e\u0301x"
// gives {0, 3, 4}.
std::vector<std::size_t> grapheme_boundaries(std::string_view text);

}  // namespace tolvarine::base
