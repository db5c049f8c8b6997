#pragma once
// The lib0 primitives of the Yjs wire format: LEB128 integers, the signed
// variable integer, length-prefixed strings and buffers, and "any" values.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/crdt/value.hpp"

namespace tolvarine::crdt::detail {

// Largest integer a JavaScript number holds exactly.
constexpr std::uint64_t kMaxSafeInteger = (std::uint64_t{1} << 53) - 1;

class Encoder {
 public:
  void byte(std::uint8_t b) { out_.push_back(b); }
  void var_uint(std::uint64_t v) {
    while (v > 0x7f) {
      out_.push_back(static_cast<std::uint8_t>(0x80 | (v & 0x7f)));
      v >>= 7;
    }
    out_.push_back(static_cast<std::uint8_t>(v));
  }
  void raw(const std::uint8_t* p, std::size_t n) { out_.insert(out_.end(), p, p + n); }
  void buffer(std::span<const std::uint8_t> b) {
    var_uint(b.size());
    raw(b.data(), b.size());
  }
  void string(std::string_view s) {
    var_uint(s.size());
    raw(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
  }
  void any(const Value& v);
  void reserve(std::size_t n) { out_.reserve(n); }
  Bytes& bytes() { return out_; }
  Bytes take() { return std::move(out_); }

 private:
  void var_int(double magnitude, bool negative);
  Bytes out_;
};

// Reads from a buffer; any read past the end or of an out-of-range value
// marks the decoder failed and yields zeros from then on.
class Decoder {
 public:
  explicit Decoder(std::span<const std::uint8_t> in) : p_(in.data()), end_(in.data() + in.size()) {}
  bool failed() const { return failed_; }
  const char* error() const { return error_; }
  void fail(const char* why) {
    if (!failed_) error_ = why;
    failed_ = true;
    p_ = end_;
  }
  std::size_t remaining() const { return static_cast<std::size_t>(end_ - p_); }

  std::uint8_t byte() {
    if (p_ == end_) {
      fail("unexpected end of data");
      return 0;
    }
    return *p_++;
  }
  std::uint64_t var_uint() {
    std::uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      if (p_ == end_) {
        fail("unexpected end of data");
        return 0;
      }
      std::uint8_t b = *p_++;
      v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
      if (v > kMaxSafeInteger) {
        fail("integer out of range");
        return 0;
      }
      if (b < 0x80) return v;
    }
    fail("integer out of range");
    return 0;
  }
  // A count of elements that each take at least one byte.
  std::uint64_t count() {
    std::uint64_t n = var_uint();
    if (n > remaining()) {
      fail("length exceeds the data");
      return 0;
    }
    return n;
  }
  std::span<const std::uint8_t> take(std::uint64_t n) {
    if (n > remaining()) {
      fail("length exceeds the data");
      return {};
    }
    std::span<const std::uint8_t> s(p_, static_cast<std::size_t>(n));
    p_ += n;
    return s;
  }
  // A length-prefixed text, which must be well-formed UTF-8 (as lib0's
  // strict text decoder demands).
  std::string string() {
    auto s = take(var_uint());
    std::string out(reinterpret_cast<const char*>(s.data()), s.size());
    if (!failed_ && !base::is_valid_utf8(out)) fail("a text is not valid UTF-8");
    return out;
  }
  Value any();

 private:
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  Value var_int_value();
  bool failed_ = false;
  const char* error_ = "";
};

}  // namespace tolvarine::crdt::detail
