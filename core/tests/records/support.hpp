#pragma once
// Helpers of the record codec tests: hex text, and random values of the
// record types, built from their field lists.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "tolvarine/core/records/codec.hpp"
#include "tolvarine/core/room/message.hpp"

namespace tolvarine::core::testing {

// "01 0a ff" (blanks, bars and commas are ignored) to bytes.
Bytes hex(std::string_view text);
std::string to_hex(ByteView b);

// Fills values with random content: short texts (some with multi-byte
// letters), lists of up to `max_len` elements, every variant of enumerations,
// and floats that are sometimes NaN with a payload, infinite or -0. The
// filling of each type is compiled once (support.cpp, which lists the types).
class RandomFiller {
 public:
  explicit RandomFiller(std::uint32_t seed, std::size_t max_len = 3) : rng_(seed), max_len_(max_len) {}

  bool made_nan() const { return made_nan_; }
  void reset_nan() { made_nan_ = false; }

  template <class T>
  T make();
  template <class T>
  void fill(T& v);

 private:
  template <class F>
  void fill_field(F& f);
  template <class V, std::size_t... I>
  void fill_variant(V& v, std::size_t which, std::index_sequence<I...>);
  template <class T>
  void fill_float(T& v);
  std::uint32_t pick(std::uint32_t n) { return n == 0 ? 0 : static_cast<std::uint32_t>(rng_() % n); }

  std::mt19937 rng_;
  std::size_t max_len_;
  bool made_nan_ = false;
};

}  // namespace tolvarine::core::testing
