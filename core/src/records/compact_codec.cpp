/*
 * Holds the non-template parts of the compact binary codec: error texts, a UTF-8 check, and the
 * reading of length-prefixed blocks. Readers return false on failure and leave the error with the
 * Reader, whereas a failed encoding ends the process.
 */
#include "tolvarine/core/records/compact_codec.hpp"

#include <cstdio>
#include <cstdlib>

#include "tolvarine/base/unicode.hpp"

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
  // Reached only if kind holds a value outside the enumerators above.
  return message;
}

// The first ill-formed subsequence by the rules of base's decoder; its length
// is none when it is a sequence cut short by the end of the input.
std::optional<Utf8Fault> find_utf8_fault(const std::uint8_t* p, std::size_t n) {
  const std::string_view text(reinterpret_cast<const char*>(p), n);
  std::size_t i = 0;
  while (i < n) {
    // Eight ASCII bytes at a time.
    while (i + 8 <= n) {
      // memcpy allows the load from an unaligned address. The mask tests the top bit of each byte,
      // which is clear in ASCII.
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if (word & 0x8080808080808080ull) break;
      i += 8;
    }
    if (i >= n) break;
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    std::size_t next = i;
    char32_t scalar;
    if (base::next_scalar_strict(text, next, scalar)) {
      i = next;
      continue;
    }
    // The strict decoder has refused this position, so the lenient one is used to find how far the
    // bad sequence reaches.
    base::next_scalar(text, next);
    // Only C2 to F4 can start a multi-byte sequence. A stray 80 at the very end is therefore a bad
    // byte of length 1, not a text cut short.
    const bool lead = p[i] >= 0xC2 && p[i] <= 0xF4;
    if (lead && next == n) return Utf8Fault{i, std::nullopt};
    return Utf8Fault{i, static_cast<std::uint8_t>(next - i)};
  }
  return std::nullopt;
}

namespace detail {

bool read_length(Reader& r, std::uint64_t& n) { return Codec<std::uint64_t>::read(r, n); }

bool read_block(Reader& r, const std::uint8_t*& p, std::size_t& n) {
  std::uint64_t len;
  if (!read_length(r, len)) return false;
  // Checked while still 64 bits wide, so a huge length cannot shrink to a small one where size_t
  // is narrower. p is untouched on this path.
  if (len > r.remaining()) return r.fail(DecodeError::unexpected_end());
  n = static_cast<std::size_t>(len);
  return r.take(n, p);
}

void encoding_failed(std::string_view what) {
  // The precision argument is needed because a string_view may lack a terminating null.
  std::fprintf(stderr,
               "fatal: encoding cannot fail on plain-data records without a size limit, yet it did: %.*s "
               "(record encoding helper, core/src/records/compact_codec.cpp)\n",
               static_cast<int>(what.size()), what.data());
  std::abort();
}

}  // namespace detail

}  // namespace tolvarine::core
