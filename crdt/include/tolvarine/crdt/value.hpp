#pragma once
// Values stored under the keys of shared maps, with the same model as Yjs:
// byte buffers (Uint8Array), booleans, texts, numbers, and the rarer values a
// peer may store (undefined, null, arrays and objects of values).
//
// Arrays and objects may nest as deeply as an update's size allows: copying
// shares them, and comparing, writing and destroying never recurse.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tolvarine::crdt {

using Bytes = std::vector<std::uint8_t>;

class Value;
using ValueArray = std::vector<Value>;
using ValueObject = std::vector<std::pair<std::string, Value>>;

class Value {
 public:
  // GCC 12 takes the scoped enumerator Bytes for a shadow of crdt::Bytes,
  // though it is only ever named as Kind::Bytes.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
  enum class Kind : std::uint8_t { Undefined, Null, Boolean, Integer, Float, Text, Bytes, Array, Object, BigInt };
#pragma GCC diagnostic pop

  Value() = default;
  Value(const Value&) = default;
  Value(Value&&) noexcept = default;
  Value& operator=(const Value&) = default;
  Value& operator=(Value&&) noexcept = default;
  ~Value();
  static Value undefined() { return Value(); }
  static Value null() { return Value(Tag{}, Null{}); }
  static Value boolean(bool b) { return Value(Tag{}, b); }
  // Numbers are JavaScript numbers on the peer: integers of magnitude up to
  // 2^31 - 1 travel as integers, anything else as a 32- or 64-bit float.
  static Value integer(std::int64_t i) { return Value(Tag{}, i); }
  static Value number(double d) { return Value(Tag{}, d); }
  // A JavaScript BigInt (64-bit on the wire).
  static Value big_integer(std::int64_t i) { return Value(Tag{}, BigInt{i}); }
  static Value text(std::string s) { return Value(Tag{}, std::move(s)); }
  static Value bytes(Bytes b) { return Value(Tag{}, std::move(b)); }
  static Value array(ValueArray a) { return Value(Tag{}, std::make_shared<ValueArray>(std::move(a))); }
  static Value object(ValueObject o) { return Value(Tag{}, std::make_shared<ValueObject>(std::move(o))); }

  Kind kind() const { return static_cast<Kind>(data_.index()); }
  bool is_bytes() const { return kind() == Kind::Bytes; }

  const Bytes* as_bytes() const { return std::get_if<Bytes>(&data_); }
  const std::string* as_text() const { return std::get_if<std::string>(&data_); }
  std::optional<bool> as_bool() const;
  // Any number, integer or float.
  std::optional<double> as_number() const;
  // A number that holds an integral value within the 64-bit range, or a BigInt.
  std::optional<std::int64_t> as_integer() const;
  const ValueArray* as_array() const;
  const ValueObject* as_object() const;

  bool operator==(const Value& other) const;

  // Whether every text in the value (object keys too) is well-formed UTF-8.
  bool valid_utf8() const;

 private:
  // Moves the arrays and objects this value alone holds into `out`.
  void take_nested(std::vector<Value>& out) noexcept;
  struct Null {
    bool operator==(const Null&) const = default;
  };
  struct BigInt {
    std::int64_t value;
    bool operator==(const BigInt&) const = default;
  };
  using Data = std::variant<std::monostate, Null, bool, std::int64_t, double, std::string, Bytes,
                            std::shared_ptr<ValueArray>, std::shared_ptr<ValueObject>, BigInt>;
  struct Tag {};
  template <class T>
  Value(Tag, T&& v) : data_(std::forward<T>(v)) {}
  Data data_;
};

}  // namespace tolvarine::crdt
