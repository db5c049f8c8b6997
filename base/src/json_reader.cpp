/*
 * Reads JSON text by moving a cursor over it, yielding numbers, strings, value trees and records,
 * or an error with line and column. A reading method looks at the next byte with peek; on a
 * mismatch invalid_type reads what is there in order to name it. Containers are opened, asked for
 * the next element or key until none is left, then closed, while depth_ holds the nesting levels
 * still available. Strings with escapes are decoded into one shared scratch buffer, so a view of
 * one must be used or copied before the next string is read.
 */
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/hex.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "json_utf8.hpp"
#include "tolvarine/base/float_text.hpp"

namespace tolvarine::base::json {
namespace {

constexpr std::string_view control_character_message =
    "control character (\\u0000-\\u001F) found while parsing a string";

bool is_digit(int c) { return c >= '0' && c <= '9'; }

// A string as it would be shown quoted in a message.
std::string quoted(std::string_view s) {
  std::string out = "\"";
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case 0: out += "\\0"; break;
      default:
        if (c < 0x20 || c == 0x7F) {
          static constexpr char hex[] = "0123456789abcdef";
          out += "\\u{";
          if (c >= 0x10) out += hex[c >> 4];
          out += hex[c & 0xF];
          out += '}';
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string number_found(const Number& n) {
  switch (n.type) {
    case Number::Type::unsigned_integer: return "integer `" + std::to_string(n.u) + "`";
    case Number::Type::signed_integer: return "integer `" + std::to_string(n.i) + "`";
    case Number::Type::floating: break;
  }
  return "floating point `" + f64_text(n.f) + "`";
}

// The nearest float of a double, infinite beyond the float range.
float to_f32(double d) {
  // Halfway between the largest float and 2^128: from there on the nearest is infinity.
  constexpr double overflow = 0x1.ffffffp127;
  // Values between the largest float and this bound go through the cast below, which rounds them
  // to the largest float.
  if (d >= overflow) return std::numeric_limits<float>::infinity();
  if (d <= -overflow) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(d);
}

// Whether a syntactically valid number text whose value lies outside the
// double range is below it (underflow) rather than above it.
bool underflows(std::string_view text) {
  // Works out the decimal exponent of the first nonzero digit and adds the written exponent.
  // "0.00012e-400" has three zeros after the point, so e10 is -4 and then -404: underflow.
  // "12e400" gives 1 and then 401: overflow.
  std::size_t i = 0;
  if (text[i] == '-') ++i;
  std::int64_t e10 = 0;
  bool found = false;
  std::int64_t int_digits = 0;
  for (; i < text.size() && is_digit(text[i]); ++i)
    if (found || text[i] != '0') {
      found = true;
      ++int_digits;
    }
  if (found) e10 = int_digits - 1;
  if (i < text.size() && text[i] == '.') {
    ++i;
    std::int64_t zeros = 0;
    for (; i < text.size() && is_digit(text[i]); ++i) {
      if (!found && text[i] == '0') ++zeros;
      else if (!found) {
        found = true;
        e10 = -(zeros + 1);
      }
    }
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    std::int64_t exp = 0;
    // Growth stops once exp reaches a thousand million, so a very long exponent cannot overflow
    // the 64-bit integer, and its sign still decides the answer.
    for (; i < text.size(); ++i)
      if (exp < 1'000'000'000) exp = exp * 10 + (text[i] - '0');
    e10 += negative ? -exp : exp;
  }
  return e10 < 0;
}

std::string one_of(std::span<const std::string_view> names) {
  // One name gives "expected `a`", two give "expected `a` or `b`", and three give "expected one of
  // `a`, `b`, `c`".
  if (names.empty()) return "there are no variants";
  std::string out = names.size() <= 2 ? "expected " : "expected one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += names.size() == 2 ? " or " : ", ";
    out += '`';
    out += names[i];
    out += '`';
  }
  return out;
}

}  // namespace

std::string Error::text() const {
  if (line == 0) return message;
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

std::string unknown_variant_text(std::string_view given, std::span<const std::string_view> names) {
  return "unknown variant `" + std::string(given) + "`, " + one_of(names);
}

std::string invalid_type_text(const Number& n, std::string_view expected) {
  return "invalid type: " + number_found(n) + ", expected " + std::string(expected);
}

std::string invalid_value_text(const Number& n, std::string_view expected) {
  return "invalid value: " + number_found(n) + ", expected " + std::string(expected);
}

// ---------------------------------------------------------------------------
// Positions and errors

Error Reader::error_at(std::size_t position, std::string message) const {
  std::uint32_t line = 1;
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < position; ++i)
    if (in_[i] == '\n') {
      ++line;
      line_start = i + 1;
    }
  return Error{std::move(message), line, static_cast<std::uint32_t>(position - line_start), {}};
}

Error Reader::error(std::string_view message) const {
  // Adding one makes the column of the byte at the cursor count from 1: with the cursor on the x
  // of "[1 x", at offset 3, the column is 4. At the end of the input the position stays at its
  // size. A newline under the cursor is itself counted, which gives column 0 of the next line.
  return error_at(std::min(in_.size(), pos_ + 1), std::string(message));
}

Error Reader::eof_value() const { return error("EOF while parsing a value"); }

Error Reader::invalid_length(std::size_t count, std::string_view expected) const {
  return error("invalid length " + std::to_string(count) + ", expected " + std::string(expected));
}

Error Reader::unit_variant_given(std::string_view expected) const {
  return error("invalid type: unit variant, expected " + std::string(expected));
}

// Builds the message for a value of the wrong type. Literals, strings and numbers are read so that
// they can be shown, which moves the cursor past them and places the error at their end. If such a
// value is itself malformed, its own error is returned instead. Arrays and objects are only named
// and not entered.
Error Reader::invalid_type(std::string_view expected) {
  std::string found;
  switch (peek()) {
    case -1: return eof_value();
    case 'n':
      if (auto ok = literal("null"); !ok) return std::move(ok).error();
      found = "null";
      break;
    case 't':
      if (auto ok = literal("true"); !ok) return std::move(ok).error();
      found = "boolean `true`";
      break;
    case 'f':
      if (auto ok = literal("false"); !ok) return std::move(ok).error();
      found = "boolean `false`";
      break;
    case '"': {
      auto s = read_string_body();
      if (!s) return std::move(s).error();
      found = "string " + quoted(*s);
      break;
    }
    case '[': found = "sequence"; break;
    case '{': found = "map"; break;
    default: {
      const int c = peek();
      if (c != '-' && !is_digit(c)) return error("expected value");
      auto n = read_number();
      if (!n) return std::move(n).error();
      found = number_found(*n);
    }
  }
  return error("invalid type: " + found + ", expected " + std::string(expected));
}

// ---------------------------------------------------------------------------
// Cursor

Kind Reader::peek_kind() {
  // The kind rests on the first byte alone, so "tru" is reported as a boolean here and fails only
  // when it is read. The cursor stays on the value.
  switch (peek()) {
    case -1: return Kind::end;
    case 'n': return Kind::null;
    case 't':
    case 'f': return Kind::boolean;
    case '"': return Kind::string;
    case '[': return Kind::array;
    case '{': return Kind::object;
    default: return in_[pos_] == '-' || is_digit(in_[pos_]) ? Kind::number : Kind::other;
  }
}

Result<void> Reader::finish() {
  if (peek() != -1) return tl::unexpected(error("trailing characters"));
  return {};
}

Result<void> Reader::take_level() {
  // One level is held back: with depth_ at 128, 127 containers can be open at once and the next
  // one fails. Closing a container gives its level back, so opening and closing must stay paired.
  if (depth_ <= 1) return tl::unexpected(error("recursion limit exceeded"));
  --depth_;
  return {};
}

Result<void> Reader::literal(std::string_view word) {
  // The first byte has been looked at; the rest must follow exactly.
  ++pos_;
  for (std::size_t k = 1; k < word.size(); ++k, ++pos_) {
    // A word cut off by the end of the input, such as "nu", is an EOF error, while "nul1" is a
    // wrong byte. The cursor stays on that byte, so the error points at it.
    if (pos_ >= in_.size()) return tl::unexpected(eof_value());
    if (in_[pos_] != word[k]) return tl::unexpected(error("expected ident"));
  }
  return {};
}

// ---------------------------------------------------------------------------
// Strings

Result<std::string_view> Reader::read_string_rest(std::size_t start) {
  // Bytes from start up to pos_ count as already checked and are taken into the result as they
  // are. On success the cursor stands after the closing quotation mark. The result is a view of
  // the input if there was no escape, otherwise a view of scratch_.
  const auto* s = reinterpret_cast<const unsigned char*>(in_.data());
  const std::size_t n = in_.size();
  // Without escapes the string is a view of the input. Eight bytes at a time:
  // the lowest flagged byte of a word is the first quotation mark, backslash,
  // control character or non-ASCII byte among them (flags above it may be
  // false, borrowed from it).
  while (pos_ < n) {
    if (n - pos_ >= 8) {
      std::uint64_t w;
      std::memcpy(&w, s + pos_, 8);
      constexpr std::uint64_t ones = 0x0101010101010101u;
      constexpr std::uint64_t highs = 0x8080808080808080u;
      const std::uint64_t quote = w ^ (ones * '"');
      const std::uint64_t backslash = w ^ (ones * '\\');
      // The XORs turn a searched byte into zero, and subtracting one from a zero byte sets its top
      // bit, which the complement lets through. A quotation mark, 0x22, thus becomes 0x00, then
      // 0xFF, and is flagged. The term with 0x20 does the same for bytes below a space, and w
      // itself flags those from 0x80 up.
      const std::uint64_t special = (w | ((w - ones * 0x20) & ~w) | ((quote - ones) & ~quote) |
                                     ((backslash - ones) & ~backslash)) &
                                    highs;
      if (special == 0) {
        pos_ += 8;
        continue;
      }
      // On a little-endian host the lowest bits hold the first byte in memory. If the lowest flag
      // is bit 31, 31 / 8 skips three plain bytes and lands on the fourth. Elsewhere no bytes are
      // skipped, and the checks below advance from the current one.
      if constexpr (std::endian::native == std::endian::little)
        pos_ += static_cast<std::size_t>(std::countr_zero(special)) / 8;
    }
    const unsigned char c = s[pos_];
    // The length is taken before the increment, so the view leaves out the quotation mark while
    // the cursor moves past it.
    if (c == '"') return in_.substr(start, pos_++ - start);
    if (c == '\\') break;
    if (c < 0x20) return tl::unexpected(error(control_character_message));
    if (c < 0x80) {
      ++pos_;
      continue;
    }
    // A length of 0 means that no valid sequence starts here. Checking whole sequences keeps a
    // string from ending inside a character.
    const std::size_t len = detail::utf8_sequence_length(s + pos_, n - pos_);
    if (len == 0) return tl::unexpected(error("invalid unicode code point"));
    pos_ += len;
  }
  if (pos_ >= n) return tl::unexpected(error("EOF while parsing a string"));

  // Escapes: the decoded text is built in the scratch buffer.
  scratch_.assign(in_.data() + start, pos_ - start);
  auto hex4 = [&](std::uint32_t& out) -> Result<void> {
    if (n - pos_ < 4) {
      pos_ = n;
      return tl::unexpected(error("EOF while parsing a string"));
    }
    out = 0;
    for (int k = 0; k < 4; ++k) {
      const int h = hex_digit_value(s[pos_]);
      if (h < 0) return tl::unexpected(error("invalid escape"));
      out = out * 16 + static_cast<std::uint32_t>(h);
      ++pos_;
    }
    return {};
  };
  while (pos_ < n) {
    const unsigned char c = s[pos_];
    if (c == '"') {
      ++pos_;
      return std::string_view(scratch_);
    }
    if (c == '\\') {
      // This leaves the loop, not a switch, so a backslash as the last byte ends in the EOF error
      // below.
      if (++pos_ >= n) break;
      const unsigned char e = s[pos_];
      switch (e) {
        case '"': scratch_ += '"'; break;
        case '\\': scratch_ += '\\'; break;
        case '/': scratch_ += '/'; break;
        case 'b': scratch_ += '\b'; break;
        case 'f': scratch_ += '\f'; break;
        case 'n': scratch_ += '\n'; break;
        case 'r': scratch_ += '\r'; break;
        case 't': scratch_ += '\t'; break;
        case 'u': {
          ++pos_;
          std::uint32_t cp = 0;
          TOLVARINE_JSON_TRY(hex4(cp));
          // A trailing surrogate is valid only after a leading one, and that case is consumed
          // further down.
          if (cp >= 0xDC00 && cp <= 0xDFFF) return tl::unexpected(error("invalid escape"));
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            // A leading surrogate must be followed by the escape of a trailing one.
            if (pos_ >= n || (s[pos_] == '\\' && pos_ + 1 >= n)) {
              pos_ = n;
              return tl::unexpected(error("EOF while parsing a string"));
            }
            if (s[pos_] != '\\' || s[pos_ + 1] != 'u') return tl::unexpected(error("invalid escape"));
            pos_ += 2;
            std::uint32_t low = 0;
            TOLVARINE_JSON_TRY(hex4(low));
            if (low < 0xDC00 || low > 0xDFFF) return tl::unexpected(error("invalid escape"));
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          detail::append_utf8(scratch_, cp);
          // hex4 has already moved past the digits, so the increment after the switch, meant for
          // one-letter escapes, must be skipped.
          continue;
        }
        default: return tl::unexpected(error("invalid escape"));
      }
      ++pos_;
      continue;
    }
    if (c < 0x20) return tl::unexpected(error(control_character_message));
    if (c < 0x80) {
      // A run of plain bytes at once.
      std::size_t end = pos_ + 1;
      while (end < n && s[end] >= 0x20 && s[end] < 0x80 && s[end] != '"' && s[end] != '\\') ++end;
      scratch_.append(in_.data() + pos_, end - pos_);
      pos_ = end;
      continue;
    }
    const std::size_t len = detail::utf8_sequence_length(s + pos_, n - pos_);
    if (len == 0) return tl::unexpected(error("invalid unicode code point"));
    scratch_.append(in_.data() + pos_, len);
    pos_ += len;
  }
  // Moving to the end puts the error there, also when the loop was left early.
  pos_ = n;
  return tl::unexpected(error("EOF while parsing a string"));
}

Result<std::string_view> Reader::string_view_other() {
  const int c = peek();
  if (c == -1) return tl::unexpected(eof_value());
  return tl::unexpected(invalid_type("a string"));
}

Result<std::string> Reader::string() {
  auto s = string_view();
  if (!s) return tl::unexpected(std::move(s).error());
  return std::string(*s);
}

// Accepts a string of exactly one code point, whether written directly or as an escape. The empty
// string and "ab" are rejected with the string shown in the message.
Result<char32_t> Reader::character() {
  const int c = peek();
  if (c != '"') {
    if (c == -1) return tl::unexpected(eof_value());
    return tl::unexpected(invalid_type("a character"));
  }
  auto s = read_string_body();
  if (!s) return tl::unexpected(std::move(s).error());
  const auto* b = reinterpret_cast<const unsigned char*>(s->data());
  if (s->size() == 1) return static_cast<char32_t>(b[0]);
  // The sequence starting at the first byte must cover the whole string, so two non-ASCII
  // characters in a row are refused.
  if (!s->empty() && b[0] >= 0x80 && detail::utf8_sequence_length(b, s->size()) == s->size()) {
    // The masks strip the length marker from the lead byte, and each following byte adds six bits.
    // For C3 A9 this is 3, then 3 * 64 + 0x29, which is 0xE9.
    std::uint32_t cp = s->size() == 2 ? b[0] & 0x1F : s->size() == 3 ? b[0] & 0x0F : b[0] & 0x07;
    for (std::size_t k = 1; k < s->size(); ++k) cp = (cp << 6) | (b[k] & 0x3F);
    return static_cast<char32_t>(cp);
  }
  return tl::unexpected(error("invalid value: string " + quoted(*s) + ", expected a character"));
}

// ---------------------------------------------------------------------------
// Literals and numbers

Result<bool> Reader::boolean() {
  switch (peek()) {
    case 't': TOLVARINE_JSON_TRY(literal("true")); return true;
    case 'f': TOLVARINE_JSON_TRY(literal("false")); return false;
    case -1: return tl::unexpected(eof_value());
    default: return tl::unexpected(invalid_type("a boolean"));
  }
}

Result<void> Reader::null() {
  switch (peek()) {
    case 'n': return literal("null");
    case -1: return tl::unexpected(eof_value());
    default: return tl::unexpected(invalid_type("unit"));
  }
}

// Scans one number and returns null on success or the text of the error, which callers turn into
// an Error at the cursor. The cursor must be on a minus or a digit, as callers check first. Whole
// numbers that fit in 64 bits stay integers; the others become doubles.
const char* Reader::scan_number(Number& out) {
  const char* s = in_.data();
  const std::size_t n = in_.size();
  const std::size_t start = pos_;
  const bool negative = s[pos_] == '-';
  if (negative) ++pos_;
  if (pos_ >= n) return "EOF while parsing a value";
  // The digits, integer and fraction, as one integer while they are at most
  // 19 (which cannot overflow); the power of ten the fraction takes off.
  std::uint64_t mantissa = 0;
  std::size_t digits = 0;
  bool overflow = false;
  if (s[pos_] == '0') {
    ++pos_;
    // A leading zero must stand alone, so "0" and "0.5" pass and "01" does not.
    if (pos_ < n && is_digit(s[pos_])) return "invalid number";
  } else if (is_digit(s[pos_])) {
    const std::size_t first = pos_;
    for (; pos_ < n && is_digit(s[pos_]); ++pos_) {
      const auto d = static_cast<std::uint64_t>(s[pos_] - '0');
      // From the 20th digit on each step is checked. 18446744073709551615 just fits; with a final
      // 6 the first 19 digits exceed (UINT64_MAX - 6) / 10, and overflow is set for good.
      if (pos_ - first < 19) mantissa = mantissa * 10 + d;
      else if (overflow || mantissa > (UINT64_MAX - d) / 10) overflow = true;
      else mantissa = mantissa * 10 + d;
    }
    digits = pos_ - first;
  } else {
    return "invalid number";
  }
  // An integer too large for 64 bits is not an error; it goes on as a floating value.
  bool floating = overflow;
  std::size_t fraction = 0;
  if (pos_ < n && s[pos_] == '.') {
    floating = true;
    if (++pos_ >= n) return "EOF while parsing a value";
    if (!is_digit(s[pos_])) return "invalid number";
    const std::size_t first = pos_;
    for (; pos_ < n && is_digit(s[pos_]); ++pos_)
      if (digits + (pos_ - first) < 19) mantissa = mantissa * 10 + static_cast<std::uint64_t>(s[pos_] - '0');
    // Counts the fraction digits that were left out of the mantissa too, so the limit of 19 digits
    // below keeps such numbers off the fast path.
    fraction = pos_ - first;
  }
  std::int64_t exponent = 0;
  if (pos_ < n && (s[pos_] == 'e' || s[pos_] == 'E')) {
    floating = true;
    bool exponent_negative = false;
    if (++pos_ < n && (s[pos_] == '+' || s[pos_] == '-')) exponent_negative = s[pos_++] == '-';
    if (pos_ >= n) return "EOF while parsing a value";
    if (!is_digit(s[pos_])) return "invalid number";
    // The exponent stops growing at seven digits, which keeps it from overflowing. It is then far
    // outside the fast path, and the full conversion reads the text again.
    for (; pos_ < n && is_digit(s[pos_]); ++pos_)
      if (exponent < 1'000'000) exponent = exponent * 10 + (s[pos_] - '0');
    if (exponent_negative) exponent = -exponent;
  }
  if (!floating) {
    // "-0" comes out as unsigned 0, whereas "-0.0" is floating and keeps its sign.
    if (!negative || mantissa == 0) {
      out.type = Number::Type::unsigned_integer;
      out.u = mantissa;
      return nullptr;
    }
    if (mantissa <= (std::uint64_t{1} << 63)) {
      out.type = Number::Type::signed_integer;
      // 2^63 has no positive counterpart in a signed 64-bit integer, so the minimum is given
      // directly instead of by negation. One step lower no longer fits and falls through to
      // floating.
      out.i = mantissa == (std::uint64_t{1} << 63) ? INT64_MIN : -static_cast<std::int64_t>(mantissa);
      return nullptr;
    }
  }
  out.type = Number::Type::floating;
  // Exact fast path: a mantissa and a power of ten that are both exact
  // doubles give the correctly rounded value in one multiplication or
  // division, the same as the full conversion.
  static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const std::int64_t e10 = exponent - static_cast<std::int64_t>(fraction);
  // 12.5e3 has mantissa 125, one fraction digit and exponent 3, so e10 is 2 and the result is 125
  // * 100. Integers up to 2^53 and powers of ten up to 10^22 are exact doubles, so only the one
  // operation rounds.
  if (!overflow && digits + fraction <= 19 && mantissa <= (std::uint64_t{1} << 53) && e10 >= -22 && e10 <= 22) {
    const double m = static_cast<double>(mantissa);
    const double v = e10 < 0 ? m / powers[-e10] : m * powers[e10];
    out.f = negative ? -v : v;
    return nullptr;
  }
  const auto res = std::from_chars(s + start, s + pos_, out.f);
  // from_chars leaves its output untouched when the value is out of range, so the result has to be
  // set here. Too large is an error, while too small becomes a zero with the sign of the text.
  if (res.ec == std::errc::result_out_of_range) {
    if (!underflows(in_.substr(start, pos_ - start))) return "number out of range";
    out.f = negative ? -0.0 : 0.0;
  }
  return nullptr;
}

Result<Number> Reader::number_other(std::string_view expected) {
  const int c = peek();
  if (c == -1) return tl::unexpected(eof_value());
  return tl::unexpected(invalid_type(expected));
}

Result<float> Reader::f32() {
  const int c = peek();
  if (c != '-' && !is_digit(c)) return tl::unexpected(number_other("f32").error());
  Number value;
  if (const char* message = scan_number(value)) return tl::unexpected(error(message));
  const Number* n = &value;
  switch (n->type) {
    // Integers are converted straight to float, without passing through double, so they are
    // rounded once.
    case Number::Type::unsigned_integer: return static_cast<float>(n->u);
    case Number::Type::signed_integer: return static_cast<float>(n->i);
    case Number::Type::floating: break;
  }
  // A value within the double range but beyond float becomes infinity: "1e39" succeeds here, while
  // "1e400" has already failed in scan_number.
  return to_f32(n->f);
}

Result<double> Reader::f64() {
  const int c = peek();
  if (c != '-' && !is_digit(c)) return tl::unexpected(number_other("f64").error());
  Number value;
  if (const char* message = scan_number(value)) return tl::unexpected(error(message));
  const Number* n = &value;
  switch (n->type) {
    case Number::Type::unsigned_integer: return static_cast<double>(n->u);
    case Number::Type::signed_integer: return static_cast<double>(n->i);
    case Number::Type::floating: break;
  }
  return n->f;
}

// ---------------------------------------------------------------------------
// Containers

Result<void> Reader::open_other(char open, std::string_view expected) {
  const int c = peek();
  if (c != open) {
    if (c == -1) return tl::unexpected(eof_value());
    return tl::unexpected(invalid_type(expected));
  }
  // The level is taken before the bracket is consumed, so at the limit the error points at the
  // bracket.
  TOLVARINE_JSON_TRY(take_level());
  ++pos_;
  return {};
}

// True means that an element is due at the cursor; false means that the closing bracket was seen
// and left for the call that ends the array. The items object remembers whether a comma is needed,
// so each container needs a fresh one.
Result<bool> Reader::next_element_other(Items& items) {
  int c = peek();
  if (c == ']') return false;
  if (c == ',' && !items.first_) {
    ++pos_;
    c = peek();
    if (c == ']') return tl::unexpected(error("trailing comma"));
    if (c == -1) return tl::unexpected(error("EOF while parsing a list"));
    return true;
  }
  if (c == -1) return tl::unexpected(error("EOF while parsing a list"));
  if (!items.first_) return tl::unexpected(error("expected `,` or `]`"));
  // Before the first element nothing is consumed or checked. In "[,1]" this returns true, and
  // reading the element then fails on the comma.
  items.first_ = false;
  return true;
}

Result<void> Reader::end_array_other() {
  switch (peek()) {
    case ']':
      ++pos_;
      ++depth_;
      return {};
    // A caller that stops after a fixed number of elements gets here when more follow. The comma
    // is consumed to tell "[1,2,]" from "[1,2,3]" when two were wanted.
    case ',': ++pos_; return tl::unexpected(error(peek() == ']' ? "trailing comma" : "trailing characters"));
    case -1: return tl::unexpected(error("EOF while parsing a list"));
    default: return tl::unexpected(error("trailing characters"));
  }
}

// An empty optional means that the closing brace was seen and left in place. Otherwise the key is
// returned with the cursor before the colon. The key may be a view of scratch_, so it must be
// compared or copied before the member's value is read.
Result<std::optional<std::string_view>> Reader::next_key_other(Items& items) {
  int c = peek();
  if (c == '}') return std::optional<std::string_view>{};
  if (c == ',' && !items.first_) {
    ++pos_;
    c = peek();
  } else if (c == -1) {
    return tl::unexpected(error("EOF while parsing an object"));
  } else if (items.first_) {
    items.first_ = false;
  } else {
    return tl::unexpected(error("expected `,` or `}`"));
  }
  // Both the first key and one after a comma are checked here, so "{,": a comma in place of a key,
  // is refused, as is a brace right after a comma.
  switch (c) {
    case '"': {
      auto key = read_string_body();
      if (!key) return tl::unexpected(std::move(key).error());
      return std::optional<std::string_view>(*key);
    }
    case '}': return tl::unexpected(error("trailing comma"));
    case -1: return tl::unexpected(error("EOF while parsing an object"));
    default: return tl::unexpected(error("key must be a string"));
  }
}

Result<void> Reader::colon_other() {
  switch (peek()) {
    case ':': ++pos_; return {};
    case -1: return tl::unexpected(error("EOF while parsing an object"));
    default: return tl::unexpected(error("expected `:`"));
  }
}

Result<void> Reader::end_object_other() {
  switch (peek()) {
    case '}':
      ++pos_;
      ++depth_;
      return {};
    case ',': return tl::unexpected(error("trailing comma"));
    case -1: return tl::unexpected(error("EOF while parsing an object"));
    default: return tl::unexpected(error("trailing characters"));
  }
}

// ---------------------------------------------------------------------------
// Enumerations

Result<std::size_t> Reader::match_variant(std::string_view name, std::span<const std::string_view> names) const {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return i;
  // The name is stored apart from the message as a copy, because the view may point into scratch_,
  // which a later string overwrites.
  Error e = error(unknown_variant_text(name, names));
  e.unknown_name = std::string(name);
  return tl::unexpected(std::move(e));
}

// Accepts a plain string, or an object whose first key is the variant name. In the object form the
// cursor ends after the colon with one level taken. The caller must then read the value and pass
// the head to variant_end.
Result<VariantHead> Reader::variant_head(std::span<const std::string_view> names) {
  const int c = peek();
  if (c == '"') {
    auto name = read_string_body();
    if (!name) return tl::unexpected(std::move(name).error());
    auto index = match_variant(*name, names);
    if (!index) return tl::unexpected(std::move(index).error());
    return VariantHead{*index, false};
  }
  if (c == -1) return tl::unexpected(eof_value());
  if (c != '{') return tl::unexpected(error("expected value"));
  TOLVARINE_JSON_TRY(take_level());
  ++pos_;
  switch (peek()) {
    case '"': break;
    case '}': return tl::unexpected(error("expected value"));
    case -1: return tl::unexpected(error("EOF while parsing an object"));
    default: return tl::unexpected(error("key must be a string"));
  }
  auto name = read_string_body();
  if (!name) return tl::unexpected(std::move(name).error());
  auto index = match_variant(*name, names);
  if (!index) return tl::unexpected(std::move(index).error());
  TOLVARINE_JSON_TRY(colon());
  return VariantHead{*index, true};
}

Result<void> Reader::variant_end(const VariantHead& head) {
  // The string form opened nothing, so there is no brace to consume and no level to give back.
  if (!head.in_object) return {};
  switch (peek()) {
    case '}':
      ++pos_;
      ++depth_;
      return {};
    case -1: return tl::unexpected(error("EOF while parsing an object"));
    // The object form holds exactly one member, so a comma after the value is an error too.
    default: return tl::unexpected(error("expected value"));
  }
}

Result<std::size_t> Reader::unit_variant(std::span<const std::string_view> names) {
  auto head = variant_head(names);
  if (!head) return tl::unexpected(std::move(head).error());
  // A variant without data can be written as "name" or as {"name": null}; any other value in the
  // object form fails in null.
  if (head->in_object) {
    TOLVARINE_JSON_TRY(null());
    TOLVARINE_JSON_TRY(variant_end(*head));
  }
  return head->index;
}

// ---------------------------------------------------------------------------
// Skipping and capturing whole values, without recursion.

Result<void> Reader::skip_any(bool counted) {
  // The string serves as a stack, so deep nesting costs one byte of memory a level and no call
  // depth.
  std::string open;  // the brackets of the containers around the cursor
  // Must be called with the cursor on the closing bracket. It undoes what opening did, and gives a
  // level back only if one was taken.
  auto close = [&] {
    open.pop_back();
    ++pos_;
    if (counted) ++depth_;
  };
  for (;;) {
    // A value is due.
    int c = peek();
    switch (c) {
      case -1: return tl::unexpected(eof_value());
      case 'n': TOLVARINE_JSON_TRY(literal("null")); break;
      case 't': TOLVARINE_JSON_TRY(literal("true")); break;
      case 'f': TOLVARINE_JSON_TRY(literal("false")); break;
      case '"': {
        auto s = read_string_body();
        if (!s) return tl::unexpected(std::move(s).error());
        break;
      }
      case '[':
      case '{': {
        if (counted) TOLVARINE_JSON_TRY(take_level());
        ++pos_;
        open += static_cast<char>(c);
        const int next = peek();
        // An empty container is complete at once, and the break leads to the code that runs after
        // a value. Without this check "[]" would be taken as lacking an element.
        if (next == (c == '[' ? ']' : '}')) {
          close();
          break;
        }
        if (c == '[') continue;  // the first element is due
        goto key;
      }
      default: {
        if (c != '-' && !is_digit(c)) return tl::unexpected(error("expected value"));
        auto num = read_number();
        if (!num) return tl::unexpected(std::move(num).error());
      }
    }
    // After a value: close containers or move to the next item.
    for (;;) {
      // With no container open, one whole value has been passed and the cursor stands right after
      // it.
      if (open.empty()) return {};
      c = peek();
      if (open.back() == '[') {
        if (c == ']') {
          close();
          continue;
        }
        if (c == ',') {
          ++pos_;
          c = peek();
          if (c == ']') return tl::unexpected(error("trailing comma"));
          if (c == -1) return tl::unexpected(error("EOF while parsing a list"));
          // Leaves only the inner loop; the continue after it goes back to where a value is due.
          break;
        }
        return tl::unexpected(error(c == -1 ? "EOF while parsing a list" : "expected `,` or `]`"));
      }
      if (c == '}') {
        close();
        continue;
      }
      if (c == ',') {
        ++pos_;
        goto key;
      }
      return tl::unexpected(error(c == -1 ? "EOF while parsing an object" : "expected `,` or `}`"));
    }
    // Keeps array elements from running into the key code below, which is entered only by the
    // jumps. After a key and its colon the outer loop starts again with the value.
    continue;
  key:
    // An object key and its colon are due.
    switch (peek()) {
      case '"': {
        auto s = read_string_body();
        if (!s) return tl::unexpected(std::move(s).error());
        break;
      }
      case '}': return tl::unexpected(error("trailing comma"));
      case -1: return tl::unexpected(error("EOF while parsing an object"));
      default: return tl::unexpected(error("key must be a string"));
    }
    TOLVARINE_JSON_TRY(colon());
  }
}

// Nesting inside a skipped value does not count against the recursion limit, so an ignored value
// may go deeper than one that is read.
Result<void> Reader::skip() { return skip_any(false); }

Result<std::string_view> Reader::capture() {
  // Blanks are passed before the start is noted, so the view begins at the value itself.
  skip_ws();
  const std::size_t start = pos_;
  // Levels are counted here, so a captured value that nests beyond the limit fails now. On success
  // each level has been given back and depth_ is as before.
  TOLVARINE_JSON_TRY(skip_any(true));
  return in_.substr(start, pos_ - start);
}

// ---------------------------------------------------------------------------
// Value trees and records

namespace detail {

// The target is assigned only after the value has been read completely, so on failure v keeps what
// it held. Numbers keep the type the scanner chose: 1 is stored as an unsigned integer and 1.0 as
// a double.
Result<void> read_tree(Reader& r, Value& v) {
  switch (r.peek_kind()) {
    case Kind::null:
      TOLVARINE_JSON_TRY(r.null());
      v.data = nullptr;
      return {};
    case Kind::boolean: {
      auto b = r.boolean();
      if (!b) return tl::unexpected(std::move(b).error());
      v.data = *b;
      return {};
    }
    case Kind::number: {
      auto n = r.number("any valid JSON value");
      if (!n) return tl::unexpected(std::move(n).error());
      switch (n->type) {
        case Number::Type::unsigned_integer: v.data = n->u; break;
        case Number::Type::signed_integer: v.data = n->i; break;
        case Number::Type::floating: v.data = n->f; break;
      }
      return {};
    }
    case Kind::string: {
      auto s = r.string();
      if (!s) return tl::unexpected(std::move(s).error());
      v.data = std::move(*s);
      return {};
    }
    case Kind::array: {
      Value::Array items;
      TOLVARINE_JSON_TRY(read_list(r, [&](Reader& rr) -> Result<void> {
        items.emplace_back();
        return read_tree(rr, items.back());
      }));
      v.data = std::move(items);
      return {};
    }
    case Kind::object: {
      Value::Object members;
      TOLVARINE_JSON_TRY(read_members(r, [&](std::string_view key, Reader& rr) -> Result<void> {
        // The key is copied first because reading the member's value may overwrite the scratch
        // buffer behind it.
        std::string k(key);
        Value e;
        TOLVARINE_JSON_TRY(read_tree(rr, e));
        // When a key is repeated the last value wins, unlike in records, where a repeated field is
        // an error.
        members.insert_or_assign(std::move(k), std::move(e));
        return {};
      }));
      v.data = std::move(members);
      return {};
    }
    case Kind::end: return tl::unexpected(r.error("EOF while parsing a value"));
    case Kind::other: break;
  }
  return tl::unexpected(r.error("expected value"));
}

namespace {
// A field that is not required keeps its value when its own value holds a
// name the reader does not know (Reader::keep_unknown_names).
Result<void> read_one_field(Reader& r, const RecordAccess& a, std::size_t index, void* record) {
  // A required field, or any field when unknown names are not being kept, is read directly and its
  // errors are final.
  if (r.unknown_names() == nullptr || a.presence_of(a.table, index) == Presence::required)
    return a.read_field(r, a.table, index, record);
  auto read = read_or_skip_unknown(r, [&](Reader& t) { return a.read_field(t, a.table, index, record); });
  if (!read) return tl::unexpected(std::move(read).error());
  return {};
}
}  // namespace

// Fills a record from an object with field names or from an array in field order. The access table
// supplies the names, the presence rules and the function that reads a field into the record.
// Fields are stored as they are read, so a failure can leave the record partly filled.
Result<void> read_record_frame(Reader& r, const RecordAccess& a, void* record) {
  const int c = r.peek();
  if (c == -1) return tl::unexpected(r.error("EOF while parsing a value"));
  if (c != '{' && c != '[') return tl::unexpected(r.invalid_type(std::string(a.kind) + " " + std::string(a.name)));

  // Up to 128 fields are tracked on the stack; only larger records allocate the vector.
  bool seen_small[128] = {};
  std::vector<bool> seen_large;
  if (a.count > 128) seen_large.resize(a.count);
  auto seen = [&](std::size_t i) -> bool { return a.count > 128 ? seen_large[i] : seen_small[i]; };
  auto mark = [&](std::size_t i) {
    if (a.count > 128) seen_large[i] = true;
    else seen_small[i] = true;
  };

  if (c == '{') {
    TOLVARINE_JSON_TRY(r.begin_object());
    Items items;
    std::size_t hint = 0;
    for (;;) {
      auto key = r.next_key(items);
      if (!key) return tl::unexpected(std::move(key).error());
      if (!*key) break;
      std::size_t index = a.count;
      // Keys in table order match at the first comparison, because hint points just after the last
      // field read. Other orders fall back to a search of the whole table.
      if (hint < a.count && a.name_of(a.table, hint) == **key) {
        index = hint;
      } else {
        for (std::size_t i = 0; i < a.count; ++i)
          if (a.name_of(a.table, i) == **key) {
            index = i;
            break;
          }
      }
      // An unknown key is passed over with its value and is not recorded, so it may be repeated.
      // The hint stays where it was.
      if (index == a.count) {
        TOLVARINE_JSON_TRY(r.colon());
        TOLVARINE_JSON_TRY(r.skip());
        continue;
      }
      // The check comes before the colon and value are read, so a repeated field fails without
      // touching the value stored earlier.
      if (seen(index))
        return tl::unexpected(r.error("duplicate field `" + std::string(a.name_of(a.table, index)) + "`"));
      TOLVARINE_JSON_TRY(r.colon());
      TOLVARINE_JSON_TRY(read_one_field(r, a, index, record));
      mark(index);
      hint = index + 1;
    }
    TOLVARINE_JSON_TRY(r.end_object());
    // Only required fields are reported, and the first one missing in table order is named.
    for (std::size_t i = 0; i < a.count; ++i)
      if (!seen(i) && a.presence_of(a.table, i) == Presence::required)
        return tl::unexpected(r.error("missing field `" + std::string(a.name_of(a.table, i)) + "`"));
    return {};
  }

  TOLVARINE_JSON_TRY(r.begin_array());
  Items items;
  for (std::size_t p = 0; p < a.count; ++p) {
    auto more = r.next_element(items);
    if (!more) return tl::unexpected(std::move(more).error());
    if (!*more) {
      TOLVARINE_JSON_TRY(r.end_array());
      // Here whatever is not marked as defaulted must be present, which is stricter than the
      // object form. With three fields and one element, a defaulted second and a required third,
      // the error reports length 2.
      for (std::size_t q = p; q < a.count; ++q)
        if (a.presence_of(a.table, q) != Presence::defaulted)
          return tl::unexpected(r.invalid_length(q, std::string(a.kind) + " " + std::string(a.name) + " with " +
                                                        std::to_string(a.count) +
                                                        (a.count == 1 ? " element" : " elements")));
      return {};
    }
    TOLVARINE_JSON_TRY(read_one_field(r, a, p, record));
  }
  // Elements beyond the last field are not skipped; end_array reports them as an error.
  return r.end_array();
}

}  // namespace detail
}  // namespace tolvarine::base::json
