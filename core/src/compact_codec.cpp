/*
 * Builds the error texts of the record decoder and holds its helpers: a UTF-8 check that tells
 * where and how a text goes wrong, and readers for lengths and length-prefixed blocks. Decoding
 * failures come back as a false result, whereas a failed encoding ends the process.
 */
#include "tolvarine/core/compact_codec.hpp"

#include <cstdio>
#include <cstdlib>

namespace tolvarine::core {

DecodeError DecodeError::variant_out_of_range(std::uint32_t index, std::uint32_t count) {
  return text("invalid value: integer `" + std::to_string(index) + "`, expected variant index 0 <= i < " +
              std::to_string(count));
}

DecodeError DecodeError::bytes_remaining() { return text(std::string(kBytesRemainingText)); }

std::string DecodeError::description() const {
  switch (kind) {
    case Kind::UnexpectedEnd: return "unexpected end of input";
    case Kind::InvalidTag: return "invalid value for an optional tag: " + std::to_string(value) + ", expected 0 or 1";
    case Kind::InvalidBool: return "invalid value for a boolean: " + std::to_string(value) + ", expected 0 or 1";
    case Kind::InvalidUtf8: {
      std::string s = "invalid UTF-8 sequence after " + std::to_string(valid_up_to) + " valid bytes";
      if (error_len) s += " (a bad sequence of " + std::to_string(*error_len) + " bytes)";
      else s += " (the text ends inside a sequence)";
      return s;
    }
    case Kind::Message: return message;
  }
  return message;
}

// UTF-8 as the Unicode standard defines it: no overlong forms, no surrogates,
// nothing above U+10FFFF. error_len is the length of the maximal invalid
// prefix, or none when the input ends inside an otherwise valid sequence.
std::optional<Utf8Fault> find_utf8_fault(const std::uint8_t* p, std::size_t n) {
  std::size_t i = 0;
  while (i < n) {
    // Eight ASCII bytes at a time.
    while (i + 8 <= n) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      // The mask picks the top bit of each of the eight bytes, so one non-ASCII byte anywhere
      // sends the block to the byte-by-byte path below.
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    const std::uint8_t b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t width;
    // After E0 and F0 the low end rises to shut out overlong forms, after ED the high end drops to
    // shut out surrogates, and after F4 it drops to stop at U+10FFFF.
    std::uint8_t lo = 0x80, hi = 0xBF;  // range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      width = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
      width = 3;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      width = 4;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return Utf8Fault{i, 1};
    }
    for (std::size_t k = 1; k < width; ++k) {
      if (i + k >= n) return Utf8Fault{i, std::nullopt};
      const std::uint8_t c = p[i + k];
      const bool ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
      // The k bytes before the bad one form the invalid prefix: E2 82 41 fails at k = 2 and gives
      // a length of 2, while E2 82 at the end of the input gives none.
      if (!ok) return Utf8Fault{i, static_cast<std::uint8_t>(k)};
    }
    i += width;
  }
  return std::nullopt;
}

namespace detail {

bool read_length(Reader& r, std::uint64_t& n) { return Codec<std::uint64_t>::read(r, n); }

bool read_block(Reader& r, const std::uint8_t*& p, std::size_t& n) {
  std::uint64_t len;
  if (!read_length(r, len)) return false;
  // Compared as 64-bit numbers before the cast, so a huge length cannot be cut down to a small one
  // where std::size_t is narrower.
  if (len > r.remaining()) return r.fail(DecodeError::unexpected_end());
  n = static_cast<std::size_t>(len);
  return r.take(n, p);
}

std::string unknown_variant_text(std::string_view given, std::string_view name_list) {
  std::string s = "unknown variant `";
  s.append(given);
  s += "`, expected one of ";
  for (std::uint32_t k = 0, n = count_names(name_list); k < n; ++k) {
    if (k) s += ", ";
    s += '`';
    s.append(nth_name(name_list, k));
    s += '`';
  }
  return s;
}

// Does not return. The length is printed with the text because a string_view need not end in a
// null.
void encoding_failed(std::string_view what) {
  std::fprintf(stderr,
               "fatal: encoding cannot fail on plain-data records without a size limit, yet it did: %.*s "
               "(record encoding helper, core/src/compact_codec.cpp)\n",
               static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace detail
}  // namespace tolvarine::core
