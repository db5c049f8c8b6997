/*
 * Makes, prints and parses UUIDs. Both generators fill all 16 bytes from fill_secure_random and
 * then overwrite what their version fixes: the version and variant bits, and for version 7 also
 * the time and a counter. The version 7 state is shared by the threads of the process under one
 * mutex. Parsing accepts several spellings without looking at version or variant, while
 * uuid7_millis_from_id insists on the version digit before it returns a time.
 */
#include "tolvarine/base/uuid.hpp"
#include "tolvarine/base/hex.hpp"

#include <openssl/rand.h>
#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace tolvarine::base {

// getrandom may deliver fewer bytes than asked or be interrupted by a signal, so `done` keeps the
// progress and the loop asks for the rest. Another failure leaves the unfilled tail to OpenSSL,
// and if that fails too the process ends: a return means the buffer is full.
void fill_secure_random(std::uint8_t* out, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = getrandom(out + done, size - done, 0);
    if (got > 0) {
      done += static_cast<std::size_t>(got);
    } else if (got < 0 && errno != EINTR) {
      break;
    }
  }
  if (done == size) return;
  if (RAND_bytes(out + done, static_cast<int>(size - done)) == 1) return;
  std::fputs("tolvarine: no random source\n", stderr);
  std::abort();
}

namespace {

// Reads 32 hexadecimal digits, skipping the hyphens at 8, 13, 18 and 23 when
// `hyphenated` (the text then has 36 characters).
std::optional<Uuid> parse_digits(std::string_view text, bool hyphenated) {
  Uuid uuid;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < 16; ++i) {
    if (hyphenated && (i == 4 || i == 6 || i == 8 || i == 10)) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
    }
    int high = hex_digit_value(text[pos]);
    int low = hex_digit_value(text[pos + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    uuid.bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    pos += 2;
  }
  return uuid;
}

// Each field replaces the high bits of its byte and keeps the low ones: with version 7, byte 6
// goes from 0xab to 0x7b, and byte 8 from 0xff to 0xbf.
void set_version_and_variant(Uuid& uuid, int version) {
  uuid.bytes[6] = static_cast<std::uint8_t>((uuid.bytes[6] & 0x0f) | version << 4);
  uuid.bytes[8] = static_cast<std::uint8_t>((uuid.bytes[8] & 0x3f) | 0x80);
}

}  // namespace

std::string Uuid::to_string() const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(digits[bytes[i] >> 4]);
    text.push_back(digits[bytes[i] & 0x0f]);
  }
  return text;
}

Uuid new_uuid_v4() {
  Uuid uuid;
  fill_secure_random(uuid.bytes.data(), uuid.bytes.size());
  set_version_and_variant(uuid, 4);
  return uuid;
}

Uuid new_uuid_v7() {
  // The 12 bits after the version digit count the UUIDs made within one
  // millisecond. Each new millisecond starts the counter at a random value
  // below 2048, so at least 2048 UUIDs fit into every millisecond; when the
  // counter runs out, or the clock steps back, the time field is advanced past
  // the last one used, which keeps the UUIDs of this process increasing.
  static std::mutex mutex;
  static std::uint64_t last_millis = 0;
  static std::uint16_t counter = 0;

  Uuid uuid;
  fill_secure_random(uuid.bytes.data(), uuid.bytes.size());
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  std::uint64_t millis = now.count() > 0 ? static_cast<std::uint64_t>(now.count()) : 0;
  std::uint16_t fresh_counter = static_cast<std::uint16_t>((uuid.bytes[6] << 8 | uuid.bytes[7]) & 0x07ff);
  {
    // The time and the counter must be chosen in one locked step, or two threads could take the
    // same pair.
    std::lock_guard lock(mutex);
    if (millis > last_millis) {
      counter = fresh_counter;
    } else if (counter < 0x0fff) {
      millis = last_millis;
      ++counter;
    } else {
      millis = last_millis + 1;
      counter = fresh_counter;
    }
    last_millis = millis;
    uuid.bytes[6] = static_cast<std::uint8_t>(counter >> 8);
    uuid.bytes[7] = static_cast<std::uint8_t>(counter & 0xff);
  }
  millis &= 0xffff'ffff'ffffULL;
  // The time goes in with its highest byte first, so comparing bytes or text compares times.
  for (int i = 0; i < 6; ++i) uuid.bytes[i] = static_cast<std::uint8_t>(millis >> (8 * (5 - i)));
  set_version_and_variant(uuid, 7);
  return uuid;
}

// The lengths are checked here because parse_digits indexes without bounds checks. Braces come off
// first, so 38 characters become 36 and 34 become 32.
std::optional<Uuid> parse_uuid(std::string_view text) {
  if (text.size() == 45 && text.substr(0, 9) == "urn:uuid:") return parse_digits(text.substr(9), true);
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}') text = text.substr(1, text.size() - 2);
  if (text.size() == 36) return parse_digits(text, true);
  if (text.size() == 32) return parse_digits(text, false);
  return std::nullopt;
}

// Accepts a bare UUID or one at the end of a longer id after a hyphen. The result 0 stands for "no
// version 7 UUID here".
std::uint64_t uuid7_millis_from_id(std::string_view id) noexcept {
  if (id.size() < 36) return 0;
  if (id.size() > 36 && id[id.size() - 37] != '-') return 0;
  std::string_view uuid = id.substr(id.size() - 36);
  std::uint64_t millis = 0;
  for (std::size_t i = 0; i < 36; ++i) {
    char c = uuid[i];
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (c != '-') return 0;
    } else if (i == 14) {
      if (c != '7') return 0;
    } else {
      int value = hex_digit_value(c);
      if (value < 0) return 0;
      if (i < 13) millis = millis << 4 | static_cast<std::uint64_t>(value);
    }
  }
  return millis;
}

}  // namespace tolvarine::base
