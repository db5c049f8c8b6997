/*
 * Computes keyed 64-bit hashes and SHA-256 digests over bytes, and writes digests as lowercase
 * hex. SipHash13 gathers input into 8-byte words, mixes each into four state words and can be
 * finished at any point. Sha256 wraps an OpenSSL context, which it owns from constructor to
 * destructor, and a failing call ends the program. The free functions run one hasher over a whole
 * input.
 */
#include "tolvarine/base/hash.hpp"

#include <openssl/evp.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>

namespace tolvarine::base {
namespace {

struct SipState {
  std::uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }
};

// OpenSSL fails a digest only when it cannot allocate; like any other
// allocation failure that ends the program.
void check_openssl(int ok) {
  if (ok == 1) return;
  std::fputs("tolvarine: SHA-256 digest failed\n", stderr);
  std::abort();
}

}  // namespace

SipHash13::SipHash13(std::uint64_t k0, std::uint64_t k1)
    : v0_(k0 ^ 0x736f6d6570736575ULL),
      v1_(k1 ^ 0x646f72616e646f6dULL),
      v2_(k0 ^ 0x6c7967656e657261ULL),
      v3_(k1 ^ 0x7465646279746573ULL) {}

// The word goes into v3 before the round and into v0 after it; finish treats the last word the
// same way.
void SipHash13::compress(std::uint64_t m) {
  SipState s{v0_, v1_, v2_, v3_ ^ m};
  s.round();
  v0_ = s.v0 ^ m;
  v1_ = s.v1;
  v2_ = s.v2;
  v3_ = s.v3;
}

// On return tail_size_ is 0 to 7 and tail_ holds that many bytes, zero above them. Writing 3 bytes
// and then 5 therefore hashes like one write of 8.
void SipHash13::write(ByteSpan bytes) {
  length_ += bytes.size();
  std::size_t i = 0;
  // Complete the pending word first.
  while (tail_size_ > 0 && i < bytes.size()) {
    tail_ |= std::uint64_t{bytes[i++]} << (8 * tail_size_);
    if (++tail_size_ == 8) {
      compress(tail_);
      tail_ = 0;
      tail_size_ = 0;
    }
  }
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t m = 0;
    // Going from the last byte down puts the first byte in the lowest bits on any host.
    for (int b = 7; b >= 0; --b) m = m << 8 | bytes[i + static_cast<std::size_t>(b)];
    compress(m);
  }
  for (; i < bytes.size(); ++i) tail_ |= std::uint64_t{bytes[i]} << (8 * tail_size_++);
}

void SipHash13::write_u64_le(std::uint64_t value) {
  std::array<std::uint8_t, 8> le;
  for (std::size_t i = 0; i < 8; ++i) le[i] = static_cast<std::uint8_t>(value >> (8 * i));
  write(le);
}

std::uint64_t SipHash13::finish() const {
  // At most 7 tail bytes are pending, so the top byte is free for the length modulo 256. The
  // rounds run on a copy, leaving the hasher open to further writes.
  std::uint64_t b = (length_ & 0xff) << 56 | tail_;
  SipState s{v0_, v1_, v2_, v3_ ^ b};
  s.round();
  s.v0 ^= b;
  s.v2 ^= 0xff;
  s.round();
  s.round();
  s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

// Hashes the length and up to 4096 bytes from each end; shorter inputs overlap. Of 10000 bytes,
// 4096 to 5903 do not affect the result.
std::uint64_t fingerprint_bytes(ByteSpan bytes) {
  std::size_t n = bytes.size();
  std::size_t part = std::min<std::size_t>(n, 4096);
  SipHash13 hasher;
  hasher.write_u64_le(n);
  hasher.write_u64_le(part);
  hasher.write(bytes.first(part));
  hasher.write_u64_le(part);
  hasher.write(bytes.last(part));
  return hasher.finish();
}

std::uint64_t document_content_hash(ByteSpan update) {
  SipHash13 hasher;
  hasher.write_u64_le(update.size());
  hasher.write(update);
  return hasher.finish();
}

Sha256::Sha256() : context_(EVP_MD_CTX_new()) {
  if (context_ == nullptr) check_openssl(0);
  check_openssl(EVP_DigestInit_ex(context_, EVP_sha256(), nullptr));
}

Sha256::~Sha256() { EVP_MD_CTX_free(context_); }

void Sha256::update(ByteSpan bytes) { check_openssl(EVP_DigestUpdate(context_, bytes.data(), bytes.size())); }

// OpenSSL takes no more data after the final call, so one object serves one message.
Sha256Digest Sha256::finish() {
  Sha256Digest digest;
  unsigned int size = 0;
  check_openssl(EVP_DigestFinal_ex(context_, digest.data(), &size));
  return digest;
}

Sha256Digest sha256(ByteSpan bytes) {
  Sha256 hasher;
  hasher.update(bytes);
  return hasher.finish();
}

void append_hex_lower(std::string& out, ByteSpan bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  out.reserve(out.size() + 2 * bytes.size());
  for (std::uint8_t b : bytes) {
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0x0f]);
  }
}

std::string sha256_hex(const Sha256Digest& digest) {
  std::string text;
  append_hex_lower(text, digest);
  return text;
}

std::string sha256_bytes_hex(ByteSpan bytes) { return sha256_hex(sha256(bytes)); }

}  // namespace tolvarine::base
