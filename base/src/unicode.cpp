/*
 * Decodes and checks UTF-8, and trims, lowercases and splits text into grapheme clusters with the
 * help of ICU. All decoding rests on decode, which turns each ill-formed subsequence into U+FFFD
 * and moves forward by at least one byte, so the loops over a text end. Lowercasing and cluster
 * search need valid input: they repair the text first where necessary, then hand it to ICU in
 * bounded pieces. Positions and boundaries are byte offsets.
 */
#include "tolvarine/base/unicode.hpp"

#include <unicode/brkiter.h>
#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>

#include "unicode_pieces.hpp"

namespace tolvarine::base {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Where the piece that starts at `start` ends: the whole rest when it fits,
// else before the last suitable control character in the second half of the
// piece, else at the last scalar boundary that fits.
std::size_t piece_end(std::string_view valid, std::size_t start, std::size_t max_piece) {
  // max_piece must be at least 4, the longest UTF-8 sequence, for the cut to fall between scalars,
  // and must fit in int32_t for the ICU calls.
  if (valid.size() - start <= max_piece) return valid.size();
  std::size_t limit = start + max_piece;
  // A grapheme cluster never continues into a control character, except from CR to LF, so a cut
  // before one splits no cluster. With start 0, max_piece 8 and a line feed at offset 6, the piece
  // ends at 6 and the line feed opens the next piece.
  for (std::size_t i = limit; i > start + max_piece / 2; --i) {
    auto b = static_cast<unsigned char>(valid[i]);
    if (b < 0x20 && !(b == '\n' && valid[i - 1] == '\r')) return i;
  }
  while (limit > start + 1 && (static_cast<unsigned char>(valid[limit]) & 0xC0) == 0x80) --limit;
  return limit;
}

// Each scalar value of valid UTF-8 as its own cluster, used only if ICU fails.
void scalar_boundaries(std::string_view valid, std::size_t offset, std::vector<std::size_t>& out) {
  for (std::size_t pos = 0; pos < valid.size();) {
    out.push_back(offset + pos);
    next_scalar(valid, pos);
  }
}

void piece_boundaries(std::string_view piece, std::size_t offset, std::vector<std::size_t>& out) {
  // Created once per thread and reused. If creation fails it stays null, and this thread then uses
  // scalar boundaries on each call.
  thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> created(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) created.reset();
    return created;
  }();
  UErrorCode status = U_ZERO_ERROR;
  UText* text = utext_openUTF8(nullptr, piece.data(), static_cast<int64_t>(piece.size()), &status);
  if (iterator && U_SUCCESS(status)) iterator->setText(text, status);
  if (!iterator || U_FAILURE(status)) {
    utext_close(text);
    scalar_boundaries(piece, offset, out);
    return;
  }
  // The end of the piece is left out, because it is either the first boundary of the next piece or
  // the final one that grapheme_boundaries_pieces adds. Offsets from ICU are relative to the
  // piece.
  for (int32_t p = iterator->first(); p != icu::BreakIterator::DONE && static_cast<std::size_t>(p) < piece.size();
       p = iterator->next())
    out.push_back(offset + static_cast<std::size_t>(p));
  // Leave no pointer to the piece behind in the cached iterator.
  utext_close(text);
  text = utext_openUTF8(nullptr, "", 0, &status);
  iterator->setText(text, status);
  utext_close(text);
}

// Decodes one scalar value or one maximal ill-formed subsequence (then
// `valid` becomes false and the result is U+FFFD).
char32_t decode(std::string_view text, std::size_t& pos, bool& valid) noexcept {
  // Needs pos < text.size(). The flag is what tells an error from a U+FFFD really present in the
  // text, as both return the same value.
  valid = false;
  auto lead = static_cast<unsigned char>(text[pos++]);
  if (lead < 0x80) {
    valid = true;
    return lead;
  }
  int need;
  char32_t c;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the next byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2;
    c = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3;
    c = lead & 0x07;
    if (lead == 0xF0) low = 0x90;   // no overlong forms
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return kReplacement;
  }
  for (; need > 0; --need) {
    if (pos >= text.size()) return kReplacement;
    auto b = static_cast<unsigned char>(text[pos]);
    // The offending byte is not consumed, so it starts the next call: E2 82 41 gives one U+FFFD,
    // then 'A'.
    if (b < low || b > high) return kReplacement;
    // For E2 82 AC, c goes from 0x2 to 0x82 to 0x20AC. The narrowed range holds for the second
    // byte only, hence the reset below.
    c = c << 6 | (b & 0x3F);
    low = 0x80;
    high = 0xBF;
    ++pos;
  }
  valid = true;
  return c;
}

}  // namespace

char32_t next_scalar(std::string_view text, std::size_t& pos) noexcept {
  bool valid;
  return decode(text, pos, valid);
}

bool next_scalar_strict(std::string_view text, std::size_t& pos, char32_t& out) noexcept {
  bool valid;
  // Works on a copy, so that pos and out stay unchanged on failure.
  std::size_t next = pos;
  char32_t c = decode(text, next, valid);
  if (!valid) return false;
  pos = next;
  out = c;
  return true;
}

bool is_valid_utf8(std::string_view text) noexcept {
  bool valid = true;
  for (std::size_t pos = 0; pos < text.size() && valid;) decode(text, pos, valid);
  return valid;
}

std::optional<std::u32string> decode_utf8_strict(std::string_view text) {
  std::u32string out;
  // There is at most one scalar per byte, so this is enough room.
  out.reserve(text.size());
  char32_t c;
  for (std::size_t pos = 0; pos < text.size();) {
    if (!next_scalar_strict(text, pos, c)) return std::nullopt;
    out.push_back(c);
  }
  return out;
}

std::optional<char32_t> single_scalar(std::string_view text) noexcept {
  std::size_t pos = 0;
  char32_t c;
  if (text.empty() || !next_scalar_strict(text, pos, c) || pos != text.size()) return std::nullopt;
  return c;
}

// The result can be longer than the input: a lone FF byte becomes the three bytes EF BF BD.
std::string utf8_lossy(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) append_utf8(out, next_scalar(text, pos));
  return out;
}

// Each ill-formed subsequence counts as one, the same as in utf8_lossy.
std::size_t count_scalars(std::string_view text) noexcept {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) next_scalar(text, pos);
  return count;
}

bool is_letter_or_digit(char32_t c) noexcept { return u_isalnum(static_cast<UChar32>(c)) != 0; }

bool is_alphabetic(char32_t c) noexcept { return u_isUAlphabetic(static_cast<UChar32>(c)); }

bool is_white_space(char32_t c) noexcept { return u_isUWhiteSpace(static_cast<UChar32>(c)); }

// Returns a view into the input. A bad byte decodes to U+FFFD, which is not white space, so
// trimming stops there.
std::string_view trim_start(std::string_view text) noexcept {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    if (!is_white_space(next_scalar(text, next))) break;
    pos = next;
  }
  return text.substr(pos);
}

// Scans forward over the whole text and remembers the end of the last scalar that is not white
// space. For "a b " end becomes 1, then 3. Text of white space alone gives an empty view.
std::string_view trim_end(std::string_view text) noexcept {
  std::size_t end = 0;
  for (std::size_t pos = 0; pos < text.size();)
    if (!is_white_space(next_scalar(text, pos))) end = pos;
  return text.substr(0, end);
}

std::string_view trim(std::string_view text) noexcept { return trim_end(trim_start(text)); }

bool is_blank(std::string_view text) noexcept { return trim_start(text).empty(); }

std::string to_lower(std::string_view text) {
  // ASCII lowers letter by letter, as the full mapping does it.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    std::string out(text);
    for (char& c : out)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
  }
  if (is_valid_utf8(text)) return unicode_detail::to_lower_pieces(text, unicode_detail::kMaxPiece);
  return unicode_detail::to_lower_pieces(utf8_lossy(text), unicode_detail::kMaxPiece);
}

// Returns the start of each cluster in ascending order, then the text size; empty text gives just
// 0.
std::vector<std::size_t> grapheme_boundaries(std::string_view text) {
  if (is_valid_utf8(text)) return unicode_detail::grapheme_boundaries_pieces(text, unicode_detail::kMaxPiece);
  // Find the clusters of the repaired text, then carry each boundary back to
  // the input: both texts hold the same sequence of scalar values.
  std::string repaired = utf8_lossy(text);
  std::vector<std::size_t> boundaries = unicode_detail::grapheme_boundaries_pieces(repaired, unicode_detail::kMaxPiece);
  std::size_t original = 0, fixed = 0;
  // Both offsets only move forward, one scalar at a time. For the bytes 61 FF 62 the repaired text
  // has boundaries 0, 1, 4, 5, which become 0, 1, 2, 3.
  for (std::size_t& b : boundaries) {
    while (fixed < b) {
      next_scalar(text, original);
      next_scalar(repaired, fixed);
    }
    b = original;
  }
  return boundaries;
}

namespace unicode_detail {

std::string to_lower_pieces(std::string_view valid, std::size_t max_piece) {
  std::string out;
  out.reserve(valid.size());
  for (std::size_t start = 0; start < valid.size();) {
    std::size_t end = piece_end(valid, start, max_piece);
    std::string_view piece = valid.substr(start, end - start);
    UErrorCode status = U_ZERO_ERROR;
    std::size_t before = out.size();
    icu::StringByteSink<std::string> sink(&out);
    icu::CaseMap::utf8ToLower("", 0, icu::StringPiece(piece.data(), static_cast<int32_t>(piece.size())), sink, nullptr,
                              status);
    if (U_FAILURE(status)) {
      // ICU may have written part of the piece before failing, so that part is dropped first.
      out.resize(before);
      out.append(piece);  // keep the text rather than lose it
    }
    start = end;
  }
  return out;
}

std::vector<std::size_t> grapheme_boundaries_pieces(std::string_view valid, std::size_t max_piece) {
  std::vector<std::size_t> out;
  for (std::size_t start = 0; start < valid.size();) {
    std::size_t end = piece_end(valid, start, max_piece);
    piece_boundaries(valid.substr(start, end - start), start, out);
    start = end;
  }
  // Added once, after all pieces, since piece_boundaries leaves out the end of each.
  out.push_back(valid.size());
  return out;
}

}  // namespace unicode_detail
}  // namespace tolvarine::base
