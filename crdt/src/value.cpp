/*
 * Compares, checks, encodes, decodes and frees the values a document stores, in the tagged binary
 * form of lib0. Encoder::any writes a value as a type byte and its payload, and Decoder::any reads
 * the same bytes back into a value. Arrays and objects sit behind shared pointers, so copies may
 * share one container, and the destructor takes a container apart just when its value is the last
 * holder. Walks over nested data keep their own list of work on the heap, so depth costs memory
 * rather than call stack.
 */
#include "tolvarine/crdt/value.hpp"

#include <bit>
#include <cmath>
#include <limits>

#include "lib0.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::crdt {

Value::~Value() {
  if (kind() != Kind::Array && kind() != Kind::Object) return;
  // Nested arrays and objects held by this value alone are taken apart one
  // level at a time, so that no destructor recurses.
  std::vector<Value> rest;
  // After this call the nested containers live in rest, and what stays behind has no deep
  // structure left to free. Each round of the loop does the same to one value, so when v goes out
  // of scope its own destructor finds little to do.
  take_nested(rest);
  while (!rest.empty()) {
    Value v = std::move(rest.back());
    rest.pop_back();
    v.take_nested(rest);
  }
}

// Moves the direct children that are arrays or objects into out and leaves scalars in place, since
// those free without recursion.
void Value::take_nested(std::vector<Value>& out) noexcept {
  auto take = [&](Value& v) {
    if (v.kind() == Kind::Array || v.kind() == Kind::Object) out.push_back(std::move(v));
  };
  try {
    if (auto* a = std::get_if<std::shared_ptr<ValueArray>>(&data_)) {
      // A count of one means no other value can see this container, so its elements may be moved
      // away. A shared one must stay whole for its other holders. The pointer is tested first
      // because a moved-from shared_ptr is null.
      if (*a && a->use_count() == 1)
        for (auto& v : **a) take(v);
    } else if (auto* o = std::get_if<std::shared_ptr<ValueObject>>(&data_)) {
      if (*o && o->use_count() == 1)
        for (auto& [k, v] : **o) take(v);
    }
  } catch (...) {
    // Out of memory for the list: the rest is freed the recursive way.
  }
}

std::optional<bool> Value::as_bool() const {
  if (auto b = std::get_if<bool>(&data_)) return *b;
  return std::nullopt;
}

// A BigInt gives no number here, which also keeps it unequal to an Integer or Float in operator==.
// Integers beyond 2^53 may be rounded by the cast.
std::optional<double> Value::as_number() const {
  if (auto i = std::get_if<std::int64_t>(&data_)) return static_cast<double>(*i);
  if (auto d = std::get_if<double>(&data_)) return *d;
  return std::nullopt;
}

std::optional<std::int64_t> Value::as_integer() const {
  if (auto i = std::get_if<std::int64_t>(&data_)) return *i;
  if (auto b = std::get_if<BigInt>(&data_)) return b->value;
  if (auto d = std::get_if<double>(&data_)) {
    // The range is tested before the cast, because converting an out-of-range double is undefined.
    // The upper bound is strict: -2^63 fits an int64, 2^63 does not. So 3.0 gives 3, while 2.5,
    // NaN and 2^63 give nothing.
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0)
      return static_cast<std::int64_t>(*d);
  }
  return std::nullopt;
}

const ValueArray* Value::as_array() const {
  auto p = std::get_if<std::shared_ptr<ValueArray>>(&data_);
  return p ? p->get() : nullptr;
}

const ValueObject* Value::as_object() const {
  auto p = std::get_if<std::shared_ptr<ValueObject>>(&data_);
  return p ? p->get() : nullptr;
}

// Compares pairs from a work list, so deep values cost no call stack. Any difference ends the walk
// at once.
bool Value::operator==(const Value& other) const {
  std::vector<std::pair<const Value*, const Value*>> todo{{this, &other}};
  while (!todo.empty()) {
    auto [x, y] = todo.back();
    todo.pop_back();
    auto a = x->as_number(), b = y->as_number();
    // Numbers compare by value across kinds: Integer 1 equals Float 1.0, 0.0 equals -0.0, and NaN
    // differs from itself.
    if (a && b) {
      if (*a != *b) return false;
      continue;
    }
    if (x->kind() != y->kind()) return false;
    if (auto xa = x->as_array()) {
      auto ya = y->as_array();
      // Two values sharing one container are equal without a walk, even if it holds a NaN.
      if (xa == ya) continue;
      if (xa->size() != ya->size()) return false;
      for (std::size_t i = 0; i < xa->size(); ++i) todo.emplace_back(&(*xa)[i], &(*ya)[i]);
    } else if (auto xo = x->as_object()) {
      auto yo = y->as_object();
      if (xo == yo) continue;
      if (xo->size() != yo->size()) return false;
      for (std::size_t i = 0; i < xo->size(); ++i) {
        // Members are compared position by position, so the same members in another order make a
        // different object.
        if ((*xo)[i].first != (*yo)[i].first) return false;
        todo.emplace_back(&(*xo)[i].second, &(*yo)[i].second);
      }
    } else if (x->data_ != y->data_) {
      return false;
    }
  }
  return true;
}

// Object keys are checked as well as text values, at any depth. Bytes are left alone, as they need
// not be text.
bool Value::valid_utf8() const {
  std::vector<const Value*> todo{this};
  while (!todo.empty()) {
    const Value* v = todo.back();
    todo.pop_back();
    if (auto t = v->as_text()) {
      if (!base::is_valid_utf8(*t)) return false;
    } else if (auto a = v->as_array()) {
      for (const auto& e : *a) todo.push_back(&e);
    } else if (auto o = v->as_object()) {
      for (const auto& [k, e] : *o) {
        if (!base::is_valid_utf8(k)) return false;
        todo.push_back(&e);
      }
    }
  }
  return true;
}

namespace detail {

namespace {
// True when the trip through float loses nothing: 1.5 survives it, 0.1 does not.
bool fits_float32(double d) {
  float f = static_cast<float>(d);
  return static_cast<double>(f) == d;  // false for NaN, as in lib0
}
void big_endian(Encoder& e, std::uint64_t bits, int n) {
  for (int i = n - 1; i >= 0; --i) e.byte(static_cast<std::uint8_t>(bits >> (8 * i)));
}
}  // namespace

// The first byte holds a continue bit, a sign bit and six bits of magnitude; later bytes hold
// seven bits each, low bits first. 100 becomes 0xa4 0x01, and -100 becomes 0xe4 0x01. The sign
// travels apart from the magnitude so that -0 can be written, as 0x40.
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
// for a JavaScript number. Nested values are written from a list of open
// arrays and objects rather than by recursion.
void Encoder::any(const Value& root) {
  struct Open {
    const Value* container;
    std::size_t next;
  };
  std::vector<Open> open;
  const Value* v = &root;
  while (true) {
    switch (v->kind()) {
      case Value::Kind::Undefined: byte(127); break;
      case Value::Kind::Null: byte(126); break;
      case Value::Kind::Boolean: byte(*v->as_bool() ? 120 : 121); break;
      case Value::Kind::Integer:
      case Value::Kind::Float: {
        double d = *v->as_number();
        // Whole numbers up to 2^31 - 1 in size go out as varints. 2^31 itself falls through to
        // float32, which holds it exactly, and 0.1 needs float64. An Integer and a Float of the
        // same number give the same bytes.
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
        break;
      }
      case Value::Kind::BigInt:
        byte(122);
        big_endian(*this, static_cast<std::uint64_t>(*v->as_integer()), 8);
        break;
      case Value::Kind::Text:
        byte(119);
        string(*v->as_text());
        break;
      case Value::Kind::Bytes:
        byte(116);
        buffer(*v->as_bytes());
        break;
      case Value::Kind::Array:
        byte(117);
        var_uint(v->as_array()->size());
        open.push_back({v, 0});
        break;
      case Value::Kind::Object:
        byte(118);
        var_uint(v->as_object()->size());
        open.push_back({v, 0});
        break;
    }
    // The next value to write: the next element of the innermost open
    // container that has one left.
    v = nullptr;
    // Containers with nothing left are closed here, possibly several in a row. For [1, {k: null}]
    // the order is 117 2, 125 1, 118 1, the key k, then 126.
    while (!open.empty() && v == nullptr) {
      Open& o = open.back();
      if (auto a = o.container->as_array()) {
        if (o.next < a->size()) v = &(*a)[o.next++];
      } else {
        const auto& obj = *o.container->as_object();
        if (o.next < obj.size()) {
          string(obj[o.next].first);
          v = &obj[o.next++].second;
        }
      }
      if (v == nullptr) open.pop_back();
    }
    if (v == nullptr) return;
  }
}

// lib0 readAny. Arrays and objects are read from a list of open containers
// rather than by recursion: nesting is bounded only by the data.
Value Decoder::any() {
  // left counts the elements still to be read, and key holds the name read ahead of the member
  // value that follows it.
  struct Open {
    bool object;
    std::uint64_t left;
    ValueArray array;
    ValueObject members;
    std::string key;
  };
  std::vector<Open> open;
  while (true) {
    Value v;
    bool have = true;
    std::uint8_t type = byte();
    switch (type) {
      case 127: v = Value::undefined(); break;
      case 126: v = Value::null(); break;
      case 125: v = var_int_value(); break;
      case 124: {
        auto s = take(4);
        // Checked at once, because the four bytes are indexed next.
        if (failed_) return {};
        std::uint32_t bits = (std::uint32_t{s[0]} << 24) | (std::uint32_t{s[1]} << 16) | (std::uint32_t{s[2]} << 8) |
                             s[3];
        v = Value::number(static_cast<double>(std::bit_cast<float>(bits)));
        break;
      }
      case 123:
      case 122: {
        auto s = take(8);
        if (failed_) return {};
        std::uint64_t bits = 0;
        for (auto b : s) bits = (bits << 8) | b;
        v = type == 123 ? Value::number(std::bit_cast<double>(bits))
                        : Value::big_integer(static_cast<std::int64_t>(bits));
        break;
      }
      case 121: v = Value::boolean(false); break;
      case 120: v = Value::boolean(true); break;
      case 119: v = Value::text(string()); break;
      case 118:
      case 117: {
        Open o{type == 118, count(), {}, {}, {}};
        // The container is not a value yet. With a count of zero, the loop below completes it
        // without reading another element.
        have = false;
        if (o.object) {
          o.members.reserve(o.left);
        } else {
          o.array.reserve(o.left);
        }
        open.push_back(std::move(o));
        break;
      }
      case 116: {
        auto s = take(var_uint());
        v = Value::bytes(Bytes(s.begin(), s.end()));
        break;
      }
      default: fail("unknown value type"); return {};
    }
    if (failed_) return {};
    // Hand the value to the container it belongs to; containers that are
    // complete become values themselves.
    while (true) {
      if (have) {
        if (open.empty()) return v;
        Open& o = open.back();
        if (o.object) {
          o.members.emplace_back(std::move(o.key), std::move(v));
        } else {
          o.array.push_back(std::move(v));
        }
        --o.left;
      }
      Open& o = open.back();
      if (o.left > 0) {
        if (o.object) o.key = string();
        if (failed_) return {};
        break;
      }
      // The contents are moved out before pop_back, since o refers to the entry being removed. The
      // finished container then goes round again as an element of its parent, or is returned if it
      // was the outermost.
      v = o.object ? Value::object(std::move(o.members)) : Value::array(std::move(o.array));
      open.pop_back();
      have = true;
    }
  }
}

Value Decoder::var_int_value() {
  std::uint8_t r = byte();
  bool negative = (r & 0x40) != 0;
  std::uint64_t num = r & 0x3f;
  int shift = 6;
  while ((r & 0x80) != 0 && !failed_) {
    r = byte();
    // Shifts run 6, 13 and so on up to 48, so an eighth byte after the first is refused before its
    // bits are shifted in.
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
  // An int64 has no negative zero, so -0 comes back as a double and is written again with its
  // sign.
  if (negative && num == 0) return Value::number(-0.0);
  return Value::integer(negative ? -static_cast<std::int64_t>(num) : static_cast<std::int64_t>(num));
}

}  // namespace detail
}  // namespace tolvarine::crdt
