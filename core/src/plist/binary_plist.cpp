/*
 * Reads a binary property list from memory into a tree of values. The trailer at the end of the
 * file gives the field widths, the object count, the top object and the place of the offset table;
 * these are checked first, then decoding recurses from the top object through numbered references.
 * Objects can be referenced repeatedly and are decoded anew each time, so a small file could grow
 * into a huge tree. Running counts of objects and bytes, a depth limit and a check for cycles
 * bound that. Failures come back as messages and end the whole decode.
 */
#include "tolvarine/core/plist/binary_plist.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core::plist {
namespace {

using Fail = tl::unexpected<std::string>;
Fail fail(const char* message) { return Fail(std::string(message)); }

// Holds the state of one decode. It relies on open_binary_plist having checked the offsets and the
// reference width, and its counters are never reset, so an instance serves a single file.
class Decoder {
 public:
  Decoder(std::span<const std::uint8_t> file, std::vector<std::uint64_t> offsets, std::uint8_t ref_size,
          std::uint64_t area_end)
      : file_(file),
        offsets_(std::move(offsets)),
        ref_size_(ref_size),
        area_end_(area_end),
        budget_(file.size() + kPlistByteAllowance) {}

  // Counts objects about to be decoded against the limit.
  Result<void, std::string> charge_objects(std::uint64_t count) {
    // The sum stops at one past the limit, so it cannot wrap however large count is. With a limit
    // of 1,000,000 and 999,999 already counted, adding 5 gives 1,000,001 and fails.
    objects_ += std::min(count, kMaxPlistObjects + 1 - std::min(objects_, kMaxPlistObjects + 1));
    if (objects_ > kMaxPlistObjects || produced_ > budget_) return fail("plist expands too far");
    return {};
  }

  // Decodes object number k. The caller has already counted it with charge_objects; a container
  // does this for its whole list of children.
  Result<PlistValue, std::string> decode(std::uint64_t k) {
    if (k >= offsets_.size()) return fail("reference out of range");
    if (path_.size() >= kMaxPlistDepth) return fail("plist nests too deep");
    // path_ holds just the containers now open, so an object may appear twice side by side but not
    // inside itself. The depth limit above keeps this scan short.
    for (std::uint64_t open : path_)
      if (open == k) return fail("plist contains itself");
    const std::uint64_t at = offsets_[k];
    if (at >= area_end_) return fail("object runs past its end");
    const std::uint8_t marker = file_[at];
    // The high four bits give the type and the low four a size or a variant: 0x53 is a string of 3
    // characters.
    const std::uint8_t type = marker >> 4, info = marker & 0x0F;
    switch (type) {
      case 0x0:
        switch (info) {
          case 0x0:
          case 0xF: return PlistValue{PlistNull{}};
          case 0x8: return PlistValue{false};
          case 0x9: return PlistValue{true};
          default: return fail("unknown singleton");
        }
      case 0x1: {
        // The width is 2 to the power of info, so 1, 2, 4, 8 or 16 bytes are accepted.
        if (info > 4) return fail("bad int width");
        auto n = big_endian(at + 1, std::uint64_t{1} << info);
        if (!n) return tl::unexpected(std::move(n).error());
        return PlistValue{*n};
      }
      case 0x2:
      case 0x3: {
        const std::uint64_t width = std::uint64_t{1} << info;
        // The range is tested before the width, and covers the big_endian calls below, whose
        // results are therefore used without a check.
        if (auto ok = within(at + 1, width); !ok) return tl::unexpected(std::move(ok).error());
        if (width != 4 && width != 8) return fail("bad real width");
        double value;
        if (width == 4) {
          const auto bits = static_cast<std::uint32_t>(*big_endian(at + 1, 4));
          value = static_cast<double>(std::bit_cast<float>(bits));
        } else {
          value = std::bit_cast<double>(*big_endian(at + 1, 8));
        }
        if (type == 0x2) return PlistValue{PlistReal{value}};
        return PlistValue{PlistDate{value}};
      }
      case 0x4:
      case 0x5: {
        auto len = length(at, info);
        if (!len) return tl::unexpected(std::move(len).error());
        const auto [count, start] = *len;
        if (auto ok = within(start, count); !ok) return tl::unexpected(std::move(ok).error());
        // Charged before the copy is made, so an oversized result is refused before it takes
        // memory.
        if (auto ok = charge_bytes(count); !ok) return tl::unexpected(std::move(ok).error());
        const auto* p = file_.data() + start;
        if (type == 0x4) return PlistValue{PlistData(p, p + count)};
        std::string text;
        // Each byte is taken as a code point of its own, so bytes from 0x80 up become longer UTF-8
        // sequences.
        for (std::uint64_t i = 0; i < count; ++i) base::append_utf8(text, p[i]);
        return PlistValue{std::move(text)};
      }
      case 0x6: {
        auto len = length(at, info);
        if (!len) return tl::unexpected(std::move(len).error());
        const auto [units, start] = *len;
        // Ensures that units * 2 cannot wrap in the checks below.
        if (units > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) / 2)
          return fail("length overflows");
        if (auto ok = within(start, units * 2); !ok) return tl::unexpected(std::move(ok).error());
        if (auto ok = charge_bytes(units * 2); !ok) return tl::unexpected(std::move(ok).error());
        std::u16string utf16(units, u'\0');
        for (std::uint64_t i = 0; i < units; ++i)
          utf16[i] = static_cast<char16_t>(file_[start + 2 * i] << 8 | file_[start + 2 * i + 1]);
        return PlistValue{utf16_lossy(utf16)};
      }
      case 0x8: {
        // Here the width is info + 1 and not a power of two: marker 0x81 is followed by 2 bytes.
        auto n = big_endian(at + 1, std::uint64_t{info} + 1);
        if (!n) return tl::unexpected(std::move(n).error());
        return PlistValue{PlistUid{*n}};
      }
      case 0xA:
      case 0xC:
      case 0xD: {
        auto len = length(at, info);
        if (!len) return tl::unexpected(std::move(len).error());
        const auto [n, start] = *len;
        const bool dict = type == 0xD;
        if (dict && n > std::numeric_limits<std::uint64_t>::max() / 2) return fail("length overflows");
        // A dictionary's length counts pairs, and each pair takes two references.
        const std::uint64_t count = dict ? n * 2 : n;
        // Dividing by ref_size_ needs it to be non-zero, which open_binary_plist makes sure of.
        if (count > std::numeric_limits<std::uint64_t>::max() / ref_size_) return fail("length overflows");
        if (auto ok = within(start, count * ref_size_); !ok) return tl::unexpected(std::move(ok).error());
        // Every object a container lists is counted before any room is
        // taken for it, so a long list of references costs nothing.
        if (auto ok = charge_objects(count); !ok) return tl::unexpected(std::move(ok).error());
        // The container is on the path only while its children are decoded. The result is kept in
        // out so that the entry is removed after a failure too.
        path_.push_back(k);
        auto out = dict ? dictionary(start, n) : array(start, n);
        path_.pop_back();
        return out;
      }
      default: {
        static constexpr char kHex[] = "0123456789abcdef";
        return Fail(std::string("unknown object type 0x") + kHex[type]);
      }
    }
  }

 private:
  Result<void, std::string> within(std::uint64_t start, std::uint64_t count) const {
    // Tested before adding, since a wrapped sum would look like a small, valid end.
    if (start > std::numeric_limits<std::uint64_t>::max() - count) return fail("length overflows");
    if (start + count > area_end_) return fail("object runs past its end");
    return {};
  }

  Result<std::uint64_t, std::string> big_endian(std::uint64_t start, std::uint64_t width) const {
    if (auto ok = within(start, width); !ok) return tl::unexpected(std::move(ok).error());
    std::uint64_t v = 0;
    // A 16-byte integer keeps its low 8 bytes.
    for (std::uint64_t i = width > 8 ? width - 8 : 0; i < width; ++i) v = v << 8 | file_[start + i];
    return v;
  }

  // The length of an object and where its content starts.
  Result<std::pair<std::uint64_t, std::uint64_t>, std::string> length(std::uint64_t at, std::uint8_t info) const {
    // Lengths up to 14 fit in the marker; 15 says that an integer object with the length follows.
    // The bytes 5F 10 14 mean a string of 20 characters whose content starts at at + 3.
    if (info < 15) return std::pair{std::uint64_t{info}, at + 1};
    if (auto ok = within(at + 1, 1); !ok) return tl::unexpected(std::move(ok).error());
    const std::uint8_t marker = file_[at + 1];
    if (marker < 0x10 || marker > 0x13) return fail("bad length marker");
    const std::uint64_t width = std::uint64_t{1} << (marker & 0x0F);
    auto n = big_endian(at + 2, width);
    if (!n) return tl::unexpected(std::move(n).error());
    return std::pair{*n, at + 2 + width};
  }

  // The i-th reference of a list checked to lie within the objects.
  std::uint64_t reference(std::uint64_t start, std::uint64_t i) const {
    // Unchecked use of the result is allowed because decode() has tested the whole list with
    // within() before any reference is read.
    return *big_endian(start + i * ref_size_, ref_size_);
  }

  Result<PlistValue, std::string> array(std::uint64_t start, std::uint64_t n) {
    PlistArray out;
    // n was limited by charge_objects before this call, so the reservation cannot be made
    // arbitrarily large by the file.
    out.reserve(static_cast<std::size_t>(n));
    for (std::uint64_t i = 0; i < n; ++i) {
      auto v = decode(reference(start, i));
      if (!v) return v;
      out.push_back(std::move(*v));
    }
    return PlistValue{std::move(out)};
  }

  Result<PlistValue, std::string> dictionary(std::uint64_t start, std::uint64_t n) {
    PlistDictionary out;
    for (std::uint64_t i = 0; i < n; ++i) {
      auto key = decode(reference(start, i));
      if (!key) return key;
      auto* text = std::get_if<std::string>(&key->v);
      if (!text) return fail("dictionary key is not a string");
      // All keys come first, then all values: with 3 pairs, the key at reference 1 belongs to the
      // value at reference 4.
      auto value = decode(reference(start, n + i));
      if (!value) return value;
      // If a key appears twice, the later value replaces the earlier one.
      out.insert_or_assign(std::move(*text), std::move(*value));
    }
    return PlistValue{std::move(out)};
  }

  Result<void, std::string> charge_bytes(std::uint64_t bytes) {
    // Saturates like the object count. The same string reached through several references is
    // charged each time, because each use makes a new copy.
    produced_ = produced_ > std::numeric_limits<std::uint64_t>::max() - bytes
                    ? std::numeric_limits<std::uint64_t>::max()
                    : produced_ + bytes;
    if (produced_ > budget_) return fail("plist expands too far");
    return {};
  }

  static std::string utf16_lossy(const std::u16string& units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
      char32_t c = units[i];
      // A high surrogate followed by a low one forms a single character: D83D DE00 becomes
      // U+1F600. The extra ++i steps over the second half.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
        ++i;
      } else if (c >= 0xD800 && c <= 0xDFFF) {
        // A surrogate without its partner is replaced by U+FFFD instead of failing the file.
        c = 0xFFFD;
      }
      base::append_utf8(out, c);
    }
    return out;
  }

  std::span<const std::uint8_t> file_;
  std::vector<std::uint64_t> offsets_;
  std::uint8_t ref_size_;
  // Start of the offset table; no object may reach into it.
  std::uint64_t area_end_;
  std::vector<std::uint64_t> path_;
  std::uint64_t objects_ = 0, produced_ = 0, budget_;
};

// Does no range check of its own: the caller must know that the bytes exist, and a width over 8
// would lose the high ones.
std::uint64_t read_be(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t width) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < width; ++i) v = v << 8 | bytes[at + i];
  return v;
}

}  // namespace

Result<PlistValue, std::string> open_binary_plist(std::span<const std::uint8_t> file) {
  // 40 bytes are the 8-byte header plus the 32-byte trailer, which also makes the subtraction
  // below valid. Seven bytes are compared, so the last character of the header may be anything.
  if (file.size() < 40 || std::memcmp(file.data(), "bplist0", 7) != 0) return fail("not a binary plist");
  const std::size_t trailer = file.size() - 32;
  const std::uint8_t offset_size = file[trailer + 6], ref_size = file[trailer + 7];
  if (offset_size < 1 || offset_size > 8 || ref_size < 1 || ref_size > 8) return fail("bad trailer widths");
  const std::uint64_t count = read_be(file, trailer + 8, 8);
  const std::uint64_t top = read_be(file, trailer + 16, 8);
  // top must be a valid object number, and limiting count here keeps the product below and the
  // offset vector small.
  if (count == 0 || count > kMaxPlistObjects || top >= count) return fail("bad object count");
  const std::uint64_t table = read_be(file, trailer + 24, 8);
  const std::uint64_t table_len = count * offset_size;  // count is at most 1,000,000
  if (table > std::numeric_limits<std::uint64_t>::max() - table_len) return fail("offset table overflows");
  // The table has to lie between the header and the trailer; with that known, read_be needs no
  // further checks in the loop.
  if (table < 8 || table + table_len > trailer) return fail("offset table out of range");
  std::vector<std::uint64_t> offsets(count);
  for (std::uint64_t i = 0; i < count; ++i) {
    offsets[i] = read_be(file, table + i * offset_size, offset_size);
    // Objects must start after the header and before the table. Checking every offset here means
    // that even an object nobody refers to can fail the file.
    if (offsets[i] < 8 || offsets[i] >= table) return fail("object offset out of range");
  }
  Decoder d(file, std::move(offsets), ref_size, table);
  // Containers count only their children, so the top object is counted here.
  if (auto ok = d.charge_objects(1); !ok) return tl::unexpected(std::move(ok).error());
  return d.decode(top);
}

}  // namespace tolvarine::core::plist
