/*
 * Converts between hex text and bytes, and produces pseudo-random values for whole records.
 * RandomFiller picks a branch by the static type and recurses through containers, variants and
 * record fields until it reaches scalars, which it draws from one generator. The same seed and the
 * same sequence of calls therefore give the same values. A flag records that a NaN was made, since
 * a value holding one does not compare equal to itself.
 */
#pragma once
// Helpers of the record codec tests: hex text, and random values of any type
// that the codec describes, built from the same field lists.

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <type_traits>

#include "tolvarine/core/message_payload.hpp"
#include "tolvarine/core/record_codec.hpp"

namespace tolvarine::core::testing {

// "01 0a ff" (blanks, bars and commas are ignored) to bytes.
inline Bytes hex(std::string_view text) {
  Bytes out;
  // Holds the first digit of a pair, or -1 between pairs. Skipped characters do not reset it, so
  // "0 1" gives the single byte 01, and an unpaired last digit adds nothing.
  int hi = -1;
  for (char c : text) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else continue;
    if (hi < 0) {
      hi = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(hi * 16 + v));
      hi = -1;
    }
  }
  return out;
}

inline std::string to_hex(ByteView b) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (i) s += ' ';
    s += digits[b[i] >> 4];
    s += digits[b[i] & 15];
  }
  return s;
}

// Fills values with random content: short texts (some with multi-byte
// letters), lists of up to `max_len` elements, every variant of enumerations,
// and floats that are sometimes NaN with a payload, infinite or -0.
class RandomFiller {
 public:
  explicit RandomFiller(std::uint32_t seed, std::size_t max_len = 3) : rng_(seed), max_len_(max_len) {}

  bool made_nan() const { return made_nan_; }
  void reset_nan() { made_nan_ = false; }

  template <class T>
  T make() {
    T v{};
    fill(v);
    return v;
  }

  // The branches are tried from top to bottom, and bool has to come before the integral test
  // because it is an integral type too. Containers are resized or emplaced first and their
  // elements filled afterwards.
  template <class T>
  void fill(T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      v = pick(2) == 1;
    } else if constexpr (std::is_floating_point_v<T>) {
      fill_float(v);
    } else if constexpr (std::is_integral_v<T>) {
      // The generator yields 32 bits, so a 64-bit integer gets a value from 0 to 4294967295, and
      // narrower types keep the low bits.
      v = static_cast<T>(rng_());
    } else if constexpr (WireEnum<T>) {
      v = static_cast<T>(pick(variant_count_v<T>));
    } else if constexpr (std::is_same_v<T, std::string>) {
      static const char* fragments[] = {"a", "id-7", "é", "ü", "✓", "", "x"};
      v.clear();
      // Joins zero to three whole fragments, so a multi-byte letter is not cut and the text stays
      // valid UTF-8.
      for (std::size_t i = 0, n = pick(4); i < n; ++i) v += fragments[pick(7)];
    } else if constexpr (std::is_same_v<T, Point>) {
      fill(v.x);
      fill(v.y);
    } else if constexpr (std::is_same_v<T, Frac>) {
      fill(v.num);
      fill(v.den);
    } else if constexpr (is_vector<T>::value) {
      // The added 1 makes max_len_ itself a possible length.
      v.resize(pick(static_cast<std::uint32_t>(max_len_ + 1)));
      for (auto& e : v) fill(e);
    } else if constexpr (is_optional<T>::value) {
      if (pick(2)) {
        v.emplace();
        fill(*v);
      } else {
        v.reset();
      }
    } else if constexpr (is_array<T>::value) {
      for (auto& e : v) fill(e);
    } else if constexpr (is_pair<T>::value) {
      fill(v.first);
      fill(v.second);
    } else if constexpr (is_variant<T>::value) {
      fill_variant(v, pick(static_cast<std::uint32_t>(std::variant_size_v<T>)),
                   std::make_index_sequence<std::variant_size_v<T>>{});
    } else if constexpr (Record<T>) {
      std::apply([&](auto&&... f) { (fill_field(f), ...); }, v.fields());
    } else {
      // The condition depends on T, so it fails just when an unsupported type is instantiated, not
      // when the template is parsed.
      static_assert(sizeof(T) == 0, "no filler for this type");
    }
  }

 private:
  template <class T>
  struct is_vector : std::false_type {};
  template <class T, class A>
  struct is_vector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct is_optional : std::false_type {};
  template <class T>
  struct is_optional<std::optional<T>> : std::true_type {};
  template <class T>
  struct is_array : std::false_type {};
  template <class T, std::size_t N>
  struct is_array<std::array<T, N>> : std::true_type {};
  template <class T>
  struct is_pair : std::false_type {};
  template <class A, class B>
  struct is_pair<std::pair<A, B>> : std::true_type {};
  template <class T>
  struct is_variant : std::false_type {};
  template <class... T>
  struct is_variant<std::variant<T...>> : std::true_type {};

  // Some entries of a field list are wrappers whose `field` member points to the real value; the
  // others are the value itself.
  template <class F>
  void fill_field(F& f) {
    if constexpr (requires { f.field; }) fill(*f.field);
    else fill(f);
  }

  template <class V, std::size_t... I>
  void fill_variant(V& v, std::size_t which, std::index_sequence<I...>) {
    ((which == I ? (fill(v.template emplace<I>()), 0) : 0), ...);
  }

  template <class T>
  void fill_float(T& v) {
    switch (pick(10)) {
      case 0: {
        using U = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
        // The quiet bit is set and the random bits form the payload: 0x12345 gives 0x7fc12345 for
        // a float. A double gets its payload in the low 32 bits.
        U bits = sizeof(T) == 4 ? U(0x7fc00000u | (rng_() & 0x3fffff)) : U(0x7ff8000000000000ull | rng_());
        std::memcpy(&v, &bits, sizeof v);
        // Stays set across later values until reset_nan is called.
        made_nan_ = true;
        break;
      }
      case 1: v = -std::numeric_limits<T>::infinity(); break;
      case 2: v = T(-0.0); break;
      // Seven of ten draws end here, with ordinary values between -0.5 and 1.5.
      default: v = static_cast<T>(std::uniform_real_distribution<double>(-0.5, 1.5)(rng_));
    }
  }

  // The result is below n, and n == 0 gives 0 without a division by zero or a draw from the
  // generator.
  std::uint32_t pick(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(rng_() % n); }

  std::mt19937 rng_;
  std::size_t max_len_;
  bool made_nan_ = false;
};

}  // namespace tolvarine::core::testing
