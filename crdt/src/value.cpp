#include "tolvarine/crdt/value.hpp"

#include <bit>
#include <cmath>
#include <limits>

#include "lib0.hpp"

namespace tolvarine::crdt {

std::optional<bool> Value::as_bool() const {
  if (auto b = std::get_if<bool>(&data_)) return *b;
  return std::nullopt;
}

std::optional<double> Value::as_number() const {
  if (auto i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
  if (auto d = std::get_if<double>(&data_)) return *d;
  return std::nullopt;
}

std::optional<std::int64_t> Value::as_integer() const {
  if (auto i = std::get_if<std::int64_t>(&data_)) return *i;
  if (auto b = std::get_if<BigInt>(&data_)) return b->value;
  if (auto d = std::get_if<double>(&data_)) {
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0)
      return static_cast<std::int64_t>(*d);
  }
  return std::nullopt;
}

const ValueArray* Value::as_array() const {
  auto p = std::get_if<std::shared_ptr<const ValueArray>>(&data_);
  return p ? p->get() : nullptr;
}

const ValueObject* Value::as_object() const {
  auto p = std::get_if<std::shared_ptr<const ValueObject>>(&data_);
  return p ? p->get() : nullptr;
}

bool Value::operator==(const Value& other) const {
  auto a = as_number(), b = other.as_number();
  if (a && b) return *a == *b;
  if (kind() != other.kind()) return false;
  if (auto x = as_array()) return *x == *other.as_array();
  if (auto x = as_object()) return *x == *other.as_object();
  return data_ == other.data_;
}

namespace detail {

namespace {
bool fits_float32(double d) {
  float f = static_cast<float>(d);
  return static_cast<double>(f) == d;  // false for NaN, as in lib0
}
void big_endian(Encoder& e, std::uint64_t bits, int n) {
  for (int i = n - 1; i >= 0; --i) e.byte(static_cast<std::uint8_t>(bits >> (8 * i)));
}
}  // namespace

void Encoder::var_int(double magnitude, bool negative) {
  std::uint64_t num = static_cast<std::uint64_t>(magnitude);
  byte(static_cast<std::uint8_t>((num > 0x3f ? 0x80 : 0) | (negative ? 0x40 : 0) | (num & 0x3f)));
  num >>= 6;
  while (num > 0) {
    byte(static_cast<std::uint8_t>((num > 0x7f ? 0x80 : 0) | (num & 0x7f)));
    num >>= 7;
  }
}

// lib0 writeAny, including its choice between integer, float32 and float64
// for a JavaScript number.
void Encoder::any(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Undefined: byte(127); return;
    case Value::Kind::Null: byte(126); return;
    case Value::Kind::Boolean: byte(*v.as_bool() ? 120 : 121); return;
    case Value::Kind::Integer:
    case Value::Kind::Float: {
      double d = *v.as_number();
      if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) <= 2147483647.0) {
        byte(125);
        var_int(std::fabs(d), std::signbit(d));
      } else if (fits_float32(d)) {
        byte(124);
        big_endian(*this, std::bit_cast<std::uint32_t>(static_cast<float>(d)), 4);
      } else {
        byte(123);
        big_endian(*this, std::bit_cast<std::uint64_t>(d), 8);
      }
      return;
    }
    case Value::Kind::BigInt:
      byte(122);
      big_endian(*this, static_cast<std::uint64_t>(*v.as_integer()), 8);
      return;
    case Value::Kind::Text:
      byte(119);
      string(*v.as_text());
      return;
    case Value::Kind::Bytes:
      byte(116);
      buffer(*v.as_bytes());
      return;
    case Value::Kind::Array:
      byte(117);
      var_uint(v.as_array()->size());
      for (const auto& e : *v.as_array()) any(e);
      return;
    case Value::Kind::Object:
      byte(118);
      var_uint(v.as_object()->size());
      for (const auto& [k, e] : *v.as_object()) {
        string(k);
        any(e);
      }
      return;
  }
}

Value Decoder::any(int depth) {
  if (depth > 64) {
    fail("values nested too deeply");
    return {};
  }
  std::uint8_t type = byte();
  switch (type) {
    case 127: return Value::undefined();
    case 126: return Value::null();
    case 125: {
      std::uint8_t r = byte();
      bool negative = (r & 0x40) != 0;
      std::uint64_t num = r & 0x3f;
      int shift = 6;
      while ((r & 0x80) != 0 && !failed_) {
        r = byte();
        if (shift > 53) {
          fail("integer out of range");
          return {};
        }
        num |= static_cast<std::uint64_t>(r & 0x7f) << shift;
        shift += 7;
        if (num > kMaxSafeInteger) {
          fail("integer out of range");
          return {};
        }
      }
      if (negative && num == 0) return Value::number(-0.0);
      return Value::integer(negative ? -static_cast<std::int64_t>(num) : static_cast<std::int64_t>(num));
    }
    case 124: {
      auto s = take(4);
      if (failed_) return {};
      std::uint32_t bits = (std::uint32_t{s[0]} << 24) | (std::uint32_t{s[1]} << 16) | (std::uint32_t{s[2]} << 8) |
                           s[3];
      return Value::number(static_cast<double>(std::bit_cast<float>(bits)));
    }
    case 123: {
      auto s = take(8);
      if (failed_) return {};
      std::uint64_t bits = 0;
      for (auto b : s) bits = (bits << 8) | b;
      return Value::number(std::bit_cast<double>(bits));
    }
    case 122: {
      auto s = take(8);
      if (failed_) return {};
      std::uint64_t bits = 0;
      for (auto b : s) bits = (bits << 8) | b;
      return Value::big_integer(static_cast<std::int64_t>(bits));
    }
    case 121: return Value::boolean(false);
    case 120: return Value::boolean(true);
    case 119: return Value::text(string());
    case 118: {
      std::uint64_t n = count();
      ValueObject o;
      o.reserve(n);
      for (std::uint64_t i = 0; i < n && !failed_; ++i) {
        std::string k = string();
        Value e = any(depth + 1);
        o.emplace_back(std::move(k), std::move(e));
      }
      return Value::object(std::move(o));
    }
    case 117: {
      std::uint64_t n = count();
      ValueArray a;
      a.reserve(n);
      for (std::uint64_t i = 0; i < n && !failed_; ++i) a.push_back(any(depth + 1));
      return Value::array(std::move(a));
    }
    case 116: {
      auto s = take(var_uint());
      return Value::bytes(Bytes(s.begin(), s.end()));
    }
    default: fail("unknown value type"); return {};
  }
}

}  // namespace detail
}  // namespace tolvarine::crdt
