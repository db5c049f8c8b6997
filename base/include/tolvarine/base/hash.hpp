#pragma once
// Hashes: SipHash-1-3 for quick in-memory identities, FNV-1a for short
// fingerprints, SHA-256 for file identities.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct evp_md_ctx_st;  // OpenSSL's EVP_MD_CTX

namespace tolvarine::base {

using ByteSpan = std::span<const std::uint8_t>;

inline ByteSpan byte_span(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// SipHash-1-3 (one compression round, three finalisation rounds) over a
// message fed in pieces; the result depends only on the concatenated bytes.
class SipHash13 {
 public:
  explicit SipHash13(std::uint64_t k0 = 0, std::uint64_t k1 = 0);
  void write(ByteSpan bytes);
  void write_u64_le(std::uint64_t value);
  std::uint64_t finish() const;

 private:
  void compress(std::uint64_t m);

  std::uint64_t v0_, v1_, v2_, v3_;
  std::uint64_t tail_ = 0;  // the pending bytes, little-endian
  std::size_t tail_size_ = 0;
  std::uint64_t length_ = 0;
};

// Quick identity of a PDF's bytes: SipHash-1-3 with a zero key over the length
// n, then min(n, 4096) and the first that many bytes, then min(n, 4096) and the
// last that many bytes, each number as u64 little-endian. Reads at most 8192
// bytes; buffers of one length that agree in their head and tail collide.
std::uint64_t fingerprint_bytes(ByteSpan bytes);

// Content hash of a document, given its whole state encoded as one update:
// SipHash-1-3 with a zero key over the update's length (u64 little-endian)
// followed by the update's bytes.
std::uint64_t document_content_hash(ByteSpan update);

// FNV-1a. Passing the previous result as `hash` continues the same stream.
// Inline, so that a caller wanting no more than these links nothing else of
// this file (SHA-256 brings OpenSSL's library in).
inline constexpr std::uint32_t kFnv1a32Basis = 2166136261u;
inline constexpr std::uint64_t kFnv1a64Basis = 0xcbf29ce484222325ULL;
constexpr std::uint32_t fnv1a_32(ByteSpan bytes, std::uint32_t hash = kFnv1a32Basis) noexcept {
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 16777619u;
  return hash;
}
constexpr std::uint64_t fnv1a_64(ByteSpan bytes, std::uint64_t hash = kFnv1a64Basis) noexcept {
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3ULL;
  return hash;
}

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 over a message fed in pieces.
class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;
  void update(ByteSpan bytes);
  // The digest of everything fed so far; the object must not be fed after.
  Sha256Digest finish();

 private:
  ::evp_md_ctx_st* context_;
};

Sha256Digest sha256(ByteSpan bytes);

// Appends each byte as two lower-case hexadecimal digits, high nibble first.
void append_hex_lower(std::string& out, ByteSpan bytes);

// A digest as 64 lower-case hexadecimal digits.
std::string sha256_hex(const Sha256Digest& digest);

// The SHA-256 of the bytes as 64 lower-case hexadecimal digits.
std::string sha256_bytes_hex(ByteSpan bytes);
inline std::string sha256_bytes_hex(std::string_view text) { return sha256_bytes_hex(byte_span(text)); }

}  // namespace tolvarine::base
