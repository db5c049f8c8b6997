/*
 * Checks the hash functions against known values, and checks that input fed in pieces or continued
 * from an earlier result hashes like the whole. The SipHash, fingerprint and content cases come
 * from a data file: load_vectors reads kind, length and result, and the message itself is rebuilt
 * from the length by counting or pattern. Changing either generator therefore invalidates the
 * values in that file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/base/hash.hpp"

namespace {

using namespace tolvarine::base;

// Vectors computed by tests/data/siphash_vectors.py, a reference written from
// the SipHash paper and checked there against the paper's SipHash-2-4 values.
struct Vector {
  std::string kind;
  std::size_t length;
  std::uint64_t value;
};

std::vector<Vector> load_vectors() {
  std::ifstream in(TOLVARINE_TEST_DATA "/siphash13_vectors.txt");
  std::vector<Vector> vectors;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Vector v;
    // The length is read before std::hex takes effect, so it is decimal while the value is
    // hexadecimal.
    fields >> v.kind >> v.length >> std::hex >> v.value;
    vectors.push_back(v);
  }
  return vectors;
}

std::vector<std::uint8_t> counting(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

// The bytes repeat after 251 places, a prime, so the repeats do not line up with 8-byte words or
// 4096-byte blocks.
std::vector<std::uint8_t> pattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7 + 3) % 251);
  return bytes;
}

TEST(SipHash13, MatchesReferenceVectorsWhateverTheSplit) {
  auto vectors = load_vectors();
  // A file that cannot be opened yields an empty list, and without this check the loop would pass
  // having tested nothing.
  ASSERT_GT(vectors.size(), 70u);
  for (const Vector& v : vectors) {
    SCOPED_TRACE(v.kind + " " + std::to_string(v.length));
    if (v.kind == "sip") {
      auto message = counting(v.length);
      SipHash13 whole;
      whole.write(message);
      EXPECT_EQ(whole.finish(), v.value);
      for (std::size_t step : {1u, 3u, 7u, 9u}) {  // pieces that straddle the 8-byte words
        SipHash13 split;
        for (std::size_t i = 0; i < message.size(); i += step)
          split.write(ByteSpan(message).subspan(i, std::min(step, message.size() - i)));
        EXPECT_EQ(split.finish(), v.value) << "step " << step;
      }
    } else if (v.kind == "fingerprint") {
      EXPECT_EQ(fingerprint_bytes(pattern(v.length)), v.value);
    } else if (v.kind == "content") {
      EXPECT_EQ(document_content_hash(pattern(v.length)), v.value);
    } else {
      ADD_FAILURE() << "unknown vector kind";
    }
  }
}

TEST(Fingerprint, EmptyBufferHashesTwentyFourZeroBytesAndMiddleIsIgnored) {
  SipHash13 zeros;
  zeros.write(std::vector<std::uint8_t>(24, 0));
  EXPECT_EQ(fingerprint_bytes({}), zeros.finish());

  auto a = pattern(10000);
  auto b = a;
  // Of 10000 bytes the fingerprint covers indexes 0 to 4095 and 5904 to 9999. The flips at 4096
  // and 5903 sit just inside the ignored middle, and the one at 5904 just outside it.
  b[4096] ^= 1;  // after the head, before the tail
  b[10000 - 4097] ^= 1;
  EXPECT_EQ(fingerprint_bytes(a), fingerprint_bytes(b));
  b[10000 - 4096] ^= 1;  // first byte of the tail
  EXPECT_NE(fingerprint_bytes(a), fingerprint_bytes(b));
}

TEST(Fnv1a, PublishedVectorsAndContinuation) {
  struct Case {
    std::string_view text;
    std::uint32_t h32;
    std::uint64_t h64;
  };
  for (const Case& c : {Case{"", 0x811c9dc5u, 0xcbf29ce484222325ULL}, Case{"a", 0xe40c292cu, 0xaf63dc4c8601ec8cULL},
                        Case{"foobar", 0xbf9cf968u, 0x85944171f73967e8ULL}}) {
    EXPECT_EQ(fnv1a_32(byte_span(c.text)), c.h32) << c.text;
    EXPECT_EQ(fnv1a_64(byte_span(c.text)), c.h64) << c.text;
  }
  // The second argument is the state to go on from, so "foo" followed by "bar" gives the hash of
  // "foobar" listed above.
  EXPECT_EQ(fnv1a_64(byte_span("bar"), fnv1a_64(byte_span("foo"))), 0x85944171f73967e8ULL);
  EXPECT_EQ(fnv1a_32(byte_span("bar"), fnv1a_32(byte_span("foo"))), 0xbf9cf968u);
}

TEST(Sha256, FipsVectorsInLowerCaseHex) {
  EXPECT_EQ(sha256_bytes_hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(sha256_bytes_hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_EQ(sha256_bytes_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");

  // The pieces of 1000 bytes are not a multiple of SHA-256's 64-byte block, so update has to carry
  // a partial block between calls.
  Sha256 million;  // a million "a", fed in pieces
  std::string piece(1000, 'a');
  for (int i = 0; i < 1000; ++i) million.update(byte_span(piece));
  EXPECT_EQ(sha256_hex(million.finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Hex, AppendsTwoLowerCaseDigitsPerByte) {
  // The text already there must survive, as the digits are appended.
  std::string out = "x";
  const std::uint8_t bytes[] = {0x00, 0x0f, 0xa0, 0xff};
  append_hex_lower(out, bytes);
  EXPECT_EQ(out, "x000fa0ff");
}

}  // namespace
