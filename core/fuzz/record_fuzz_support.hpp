#pragma once
// Shared by the record fuzz targets: the first input byte picks a record kind,
// the rest is decoded; whatever decodes must encode back to the bytes it was
// read from (the two records with a forgiving last field excepted) and decode
// again to the same value.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "tolvarine/core/records/codec.hpp"

namespace tolvarine::core::fuzzing {

inline void check(bool ok) {
  if (!ok) std::abort();
}

template <class T, bool Strict>
void run(ByteView bytes) {
  auto v = Strict ? decode_strict<T>(bytes) : decode_lenient<T>(bytes);
  if (!v) return;
  const Bytes again = to_record_bytes(*v);
  check(again.size() == encoded_len(*v));
  constexpr bool forgiving_tail = std::is_same_v<T, StaffBarData> || std::is_same_v<T, ViolinFingerboardData>;
  if (!forgiving_tail) {
    check(again.size() <= bytes.size());
    if (Strict) check(again.size() == bytes.size());
    check(std::memcmp(again.data(), bytes.data(), again.size()) == 0);
  }
  auto twice = decode_strict<T>(again);
  check(twice.has_value());
  check(to_record_bytes(*twice) == again);
}

template <bool Strict>
void run_any(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  using Fn = void (*)(ByteView);
  static constexpr Fn kinds[] = {
#define TOLVARINE_X(T, name) &run<T, Strict>,
      TOLVARINE_ALL_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X
          & run<EchoTake, Strict>,
  };
  kinds[data[0] % std::size(kinds)](ByteView(data + 1, size - 1));
}

}  // namespace tolvarine::core::fuzzing
