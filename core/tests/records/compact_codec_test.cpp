/*
 * Checks the compact binary codec against exact bytes, exact errors and round trips. Values are
 * encoded with to_record_bytes and read back with decode_strict, which demands that the input is
 * used up, or decode_lenient, which ignores what follows the value. The global allocation
 * functions are replaced so that one test can measure the largest request made while decoding a
 * hostile element count. The probe counts just between setting and clearing its thread-local
 * switch.
 */
#include "tolvarine/core/records/compact_codec.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "records/support.hpp"

// The largest single allocation made while a test watches. The replacement
// pair is malloc and free, which GCC cannot match up across the inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Both variables are per thread, so allocations made by other threads do not disturb the
// measurement.
thread_local bool t_watch = false;
thread_local std::size_t t_largest = 0;
}  // namespace
// The size is noted before malloc is tried, so a huge request counts even if it fails. Zero bytes
// are raised to one because malloc(0) may return null, which would be taken here for exhausted
// memory.
void* operator new(std::size_t n) {
  if (t_watch && n > t_largest) t_largest = n;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
// Requests through the non-throwing form are measured as well, and failure is reported as null
// instead of an exception.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (t_watch && n > t_largest) t_largest = n;
  return std::malloc(n ? n : 1);
}
// Memory from the replaced operator new comes from malloc, so each replaced delete has to hand it
// to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tolvarine::core {
namespace {

using testing::hex;
using testing::to_hex;
using Kind = DecodeError::Kind;

// Encodes to three bytes, two for n and one for flag, with no padding between or after them.
struct SmallRecord {
  std::uint16_t n = 0;
  bool flag = false;
  TOLVARINE_FIELDS(n, flag)
  friend bool operator==(const SmallRecord&, const SmallRecord&) = default;
};

TOLVARINE_ENUM(Three, A, B, C)

TEST(CompactCodec, ValueExamples) {
  // A text is its byte count as eight little-endian bytes, then the bytes themselves. Lists use
  // the same kind of count, while an enumeration is a four-byte index and an optional starts with
  // a one-byte tag.
  EXPECT_EQ(to_hex(to_record_bytes(std::string("abc"))), "03 00 00 00 00 00 00 00 61 62 63");
  EXPECT_EQ(to_hex(to_record_bytes(std::string())), "00 00 00 00 00 00 00 00");
  EXPECT_EQ(to_hex(to_record_bytes(std::optional<float>())), "00");
  EXPECT_EQ(to_hex(to_record_bytes(std::optional<float>(1.5f))), "01 00 00 c0 3f");
  EXPECT_EQ(to_hex(to_record_bytes(std::vector<std::uint16_t>{1, 2})), "02 00 00 00 00 00 00 00 01 00 02 00");
  EXPECT_EQ(to_hex(to_record_bytes(Three::C)), "02 00 00 00");
  EXPECT_EQ(to_hex(to_record_bytes(SmallRecord{7, true})), "07 00 01");
  EXPECT_EQ(to_hex(to_record_bytes(std::int8_t{-2})), "fe");
  EXPECT_EQ(to_hex(to_record_bytes(std::int64_t{-1})), "ff ff ff ff ff ff ff ff");

  EXPECT_EQ(*decode_strict<std::string>(hex("03 00 00 00 00 00 00 00 61 62 63")), "abc");
  EXPECT_EQ(*decode_strict<SmallRecord>(hex("07 00 01")), (SmallRecord{7, true}));
  EXPECT_EQ(*decode_strict<std::optional<float>>(hex("01 00 00 c0 3f")), 1.5f);
}

// Strict is a template parameter and not an argument, so every instantiation has the same
// signature and fits the plain function pointer in the table of cases. An empty result means that
// decoding succeeded.
template <class T, bool Strict = false>
std::optional<DecodeError> error_of(const Bytes& b) {
  auto r = Strict ? decode_strict<T>(b) : decode_lenient<T>(b);
  if (r) return std::nullopt;
  return r.error();
}

TEST(CompactCodec, ErrorsAndTheirTexts) {
  struct Case {
    const char* what;
    std::optional<DecodeError> (*decode)(const Bytes&);
    const char* bytes;
    DecodeError expected;
    const char* text;
  };
  // In "61 ff 62" the ff can start no sequence, so the fault is one byte long after one valid
  // byte. In "61 c3" the lead byte is good but its continuation is absent, so there is no bad
  // length to give. For the surrogate, ed may not be followed by a0, so the fault covers ed alone.
  // The last case claims 2^63-1 bytes and supplies one.
  const Case cases[] = {
      {"short u32", error_of<std::uint32_t>, "01 02 03", DecodeError::unexpected_end(), "unexpected end of input"},
      {"option tag 2", error_of<std::optional<std::uint8_t>>, "02 05", DecodeError::invalid_tag(2),
       "invalid value for an optional tag: 2, expected 0 or 1"},
      {"bool byte 2", error_of<bool>, "02", DecodeError::invalid_bool(2),
       "invalid value for a boolean: 2, expected 0 or 1"},
      {"lone FF in text", error_of<std::string>, "03 00 00 00 00 00 00 00 61 ff 62", DecodeError::invalid_utf8(1, 1),
       "invalid UTF-8 sequence after 1 valid bytes (a bad sequence of 1 bytes)"},
      {"text ending inside a letter", error_of<std::string>, "02 00 00 00 00 00 00 00 61 c3",
       DecodeError::invalid_utf8(1, std::nullopt),
       "invalid UTF-8 sequence after 1 valid bytes (the text ends inside a sequence)"},
      {"surrogate", error_of<std::string>, "03 00 00 00 00 00 00 00 ed a0 80", DecodeError::invalid_utf8(0, 1),
       "invalid UTF-8 sequence after 0 valid bytes (a bad sequence of 1 bytes)"},
      {"enum index = count", error_of<Three>, "03 00 00 00", DecodeError::variant_out_of_range(3, 3),
       "invalid value: integer `3`, expected variant index 0 <= i < 3"},
      {"leftover byte in strict decode", error_of<SmallRecord, true>, "07 00 01 00", DecodeError::bytes_remaining(),
       "Slice had bytes remaining after deserialization"},
      {"text longer than the input", error_of<std::string>, "ff ff ff ff ff ff ff 7f 61", DecodeError::unexpected_end(),
       "unexpected end of input"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = c.decode(hex(c.bytes));
    ASSERT_TRUE(e);
    EXPECT_EQ(*e, c.expected);
    EXPECT_EQ(e->description(), c.text);
  }
  EXPECT_EQ(DecodeError::variant_out_of_range(10, 10).message,
            "invalid value: integer `10`, expected variant index 0 <= i < 10");
}

TEST(CompactCodec, StrictRejectsWhatLenientAcceptsAfterTheValue) {
  // The record takes the first three bytes, which leaves ff over.
  const Bytes b = hex("07 00 01 ff");
  EXPECT_EQ(*decode_lenient<SmallRecord>(b), (SmallRecord{7, true}));
  EXPECT_FALSE(decode_strict<SmallRecord>(b));
  EXPECT_EQ(decode_lenient<SmallRecord>(hex("07 00")).error().kind, Kind::UnexpectedEnd);
}

// A huge count with a few elements ends at the end of input, having reserved
// no more than the capped room.
TEST(CompactCodec, HugeCountsFailAtTheEndWithoutReserving) {
  // The counts are little-endian: the first is 2^40, the second 2^64-1, which would overflow if
  // multiplied by an element size above one.
  for (const char* count : {"00 00 00 00 00 01 00 00", "ff ff ff ff ff ff ff ff"}) {
    Bytes b = hex(count);
    // Five bytes hold one u32 or one SmallRecord plus a fragment of the next, but not even the
    // eight-byte length of a text. Each decode below therefore runs out of input.
    b.insert(b.end(), {0x01, 0x00, 0x00, 0x00, 0x00});
    t_largest = 0;
    // Just the three decodes run while the probe is on. Their results are kept and checked later,
    // so that allocations made by the assertions are not measured.
    t_watch = true;
    const auto bytes_error = decode_lenient<Bytes>(b);
    const auto records_error = decode_lenient<std::vector<std::array<float, 4>>>(b);
    const auto texts_error = decode_lenient<std::vector<std::string>>(b);
    t_watch = false;
    EXPECT_FALSE(bytes_error || records_error || texts_error);
    EXPECT_LE(t_largest, kReserveCapBytes);
    EXPECT_GT(t_largest, 0u);  // the probe saw the capped reservation
    EXPECT_EQ(decode_lenient<std::vector<std::uint32_t>>(b).error().kind, Kind::UnexpectedEnd);
    EXPECT_EQ(decode_lenient<std::vector<SmallRecord>>(b).error().kind, Kind::UnexpectedEnd);
    EXPECT_EQ(decode_lenient<Bytes>(b).error().kind, Kind::UnexpectedEnd);
    EXPECT_EQ((decode_lenient<std::unordered_map<std::string, Bytes>>(b).error().kind), Kind::UnexpectedEnd);
    EXPECT_EQ(decode_lenient<std::vector<std::string>>(b).error().kind, Kind::UnexpectedEnd);
  }
  // The expected numbers are 2^20 bytes divided by the element size: 16-byte elements give 65536
  // and two-byte elements 524288. A count below the cap, such as 3, is kept.
  EXPECT_EQ(reserve_count<std::uint8_t>(std::uint64_t{1} << 40), 1u << 20);
  EXPECT_EQ((reserve_count<std::array<float, 4>>(std::uint64_t{1} << 40)), 65536u);
  EXPECT_EQ((reserve_count<std::array<std::uint8_t, 2>>(~std::uint64_t{0})), 524288u);
  EXPECT_EQ(reserve_count<std::uint32_t>(3), 3u);
}

TEST(CompactCodec, MapsKeepTheLaterValueOfARepeatedKey) {
  // Two entries, both with the one-letter key 6b ("k"), first with value 1 and then with value 2.
  const Bytes b = hex("02 00 00 00 00 00 00 00  01 00 00 00 00 00 00 00 6b 01  01 00 00 00 00 00 00 00 6b 02");
  auto m = decode_strict<std::unordered_map<std::string, std::uint8_t>>(b);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->size(), 1u);
  EXPECT_EQ(m->at("k"), 2);

  std::unordered_map<std::string, std::uint8_t> many;
  for (int i = 0; i < 50; ++i) many[std::to_string(i)] = static_cast<std::uint8_t>(i);
  // An unordered map has no fixed iteration order, so the decoded containers are compared and not
  // the bytes.
  EXPECT_EQ(*decode_strict<decltype(many)>(to_record_bytes(many)), many);
  std::unordered_set<std::string> set{"a", "b"};
  EXPECT_EQ(*decode_strict<decltype(set)>(to_record_bytes(set)), set);
}

TEST(CompactCodec, FloatsKeepTheirBits) {
  // A quiet NaN with a payload, a negative signaling NaN, -0 and infinity. They are compared as
  // integers, because NaN differs from itself and -0 equals 0 as floats.
  for (std::uint32_t bits : {0x7fc12345u, 0xffa00001u, 0x80000000u, 0x7f800000u}) {
    float f;
    std::memcpy(&f, &bits, 4);
    auto back = decode_strict<float>(to_record_bytes(f));
    std::uint32_t got;
    std::memcpy(&got, &*back, 4);
    EXPECT_EQ(got, bits);
  }
  // A signaling NaN of double width; its payload abc has to come out as the bytes bc 0a at the
  // front.
  const std::uint64_t bits = 0x7ff0000000000abcull;
  double d;
  std::memcpy(&d, &bits, 8);
  EXPECT_EQ(to_record_bytes(d), hex("bc 0a 00 00 00 00 f0 7f"));
}

TEST(CompactCodec, BuffersAreExactlyTheirLength) {
  std::vector<std::string> v{"one", "two", "ünï"};
  const Bytes b = to_record_bytes(v);
  EXPECT_EQ(b.size(), encoded_len(v));
  // Equal capacity and size show that the buffer has no spare room after encoding.
  EXPECT_EQ(b.capacity(), b.size());
  // The list count takes 8 bytes and each text 8 more for its length. The last text is 5 bytes
  // long because two of its three letters take two bytes, which makes 43 in all.
  EXPECT_EQ(b.size(), 8u + 3 * 8 + 3 + 3 + 5);
}

TEST(CompactCodec, Utf8ValidationAgreesWithTheStandard) {
  struct Case {
    const char* bytes;
    bool valid;
  };
  // Among the invalid cases, c0 80 and e0 80 80 are overlong forms, f4 90 80 80 would be U+110000,
  // just above the last code point, and f5 can start no sequence. 80 is a continuation without a
  // lead, and in e2 28 a1 the second byte is no continuation.
  const Case cases[] = {
      {"", true},
      {"61 62 63 64 65 66 67 68 69", true},
      {"c3 a9", true},
      {"e2 9c 93", true},
      {"f0 9f 8e b5", true},
      {"c0 80", false},
      {"e0 80 80", false},
      {"f4 90 80 80", false},
      {"f5 80 80 80", false},
      {"80", false},
      {"e2 28 a1", false},
  };
  for (const Case& c : cases) {
    const Bytes b = hex(c.bytes);
    EXPECT_EQ(!find_utf8_fault(b.data(), b.size()), c.valid) << c.bytes;
  }
}

}  // namespace
}  // namespace tolvarine::core
