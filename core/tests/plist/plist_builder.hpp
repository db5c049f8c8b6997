/*
 * Assembles the bytes of a binary property list from objects that are already encoded. Each added
 * object gets an index, which containers use as a reference, and build writes the magic, the
 * objects in index order, the offset table and the 32-byte trailer. The public sizes and the
 * arguments of build can make the trailer disagree with the rest, so the same objects also give
 * malformed lists.
 */
#pragma once
// Hand-made binary property lists: objects given as their bytes, the offset
// table and trailer written around them (1-byte references).

#include <cstdint>
#include <string>
#include <vector>

namespace tolvarine::core::plist {

struct PlistBuilder {
  std::vector<std::vector<std::uint8_t>> objects;
  std::uint8_t offset_size = 2, ref_size = 1;

  // The index is returned as one byte, so references stay distinct for up to 256 objects.
  std::uint8_t add(std::vector<std::uint8_t> bytes) {
    objects.push_back(std::move(bytes));
    return static_cast<std::uint8_t>(objects.size() - 1);
  }
  // A container of one-byte references: 0xA0 array, 0xD0 dictionary (keys first).
  std::uint8_t container(std::uint8_t type, std::vector<std::uint8_t> refs, std::size_t n) {
    // The low four bits hold the count, so n must stay below 15. A dictionary of 2 pairs gives
    // 0xD2 and has 4 references.
    std::vector<std::uint8_t> b{static_cast<std::uint8_t>(type | n)};
    b.insert(b.end(), refs.begin(), refs.end());
    return add(std::move(b));
  }
  static std::vector<std::uint8_t> ascii(const std::string& s) {
    std::vector<std::uint8_t> b{static_cast<std::uint8_t>(0x50 | s.size())};
    b.insert(b.end(), s.begin(), s.end());
    return b;
  }
  std::vector<std::uint8_t> build(std::uint64_t top = 0, std::uint64_t count_override = 0,
                                  std::int64_t table_shift = 0) const {
    std::vector<std::uint8_t> out{'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<std::uint64_t> offsets;
    for (const auto& o : objects) {
      offsets.push_back(out.size());
      out.insert(out.end(), o.begin(), o.end());
    }
    const std::uint64_t table = out.size();
    // Offsets are big-endian: 300 in two bytes is 01 2c.
    for (std::uint64_t off : offsets)
      for (int i = offset_size - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(off >> (8 * i)));
    std::vector<std::uint8_t> trailer(32, 0);
    trailer[6] = offset_size;
    trailer[7] = ref_size;
    auto put = [&](std::size_t at, std::uint64_t v) {
      for (int i = 0; i < 8; ++i) trailer[at + i] = static_cast<std::uint8_t>(v >> (8 * (7 - i)));
    };
    // An override of 0 means the real number of objects.
    put(8, count_override ? count_override : objects.size());
    put(16, top);
    // The shift changes just the recorded position; the table itself stays where it was written.
    put(24, static_cast<std::uint64_t>(static_cast<std::int64_t>(table) + table_shift));
    out.insert(out.end(), trailer.begin(), trailer.end());
    return out;
  }
};

}  // namespace tolvarine::core::plist
