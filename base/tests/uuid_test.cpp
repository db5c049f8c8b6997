/*
 * Makes version 4 and version 7 ids and checks their text, version and variant digits, then feeds
 * fixed texts to the parser and to the function that reads the time out of an id. The generator
 * tests share a strict check of the canonical form, and the version 7 test brackets the time it
 * reads back between two clock readings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>

#include "tolvarine/base/uuid.hpp"

namespace {

using namespace tolvarine::base;

// Milliseconds since the Unix epoch, the unit of a version 7 id's time field.
std::uint64_t now_millis() {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
          .count());
}

bool canonical(const std::string& text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < 36; ++i) {
    char c = text[i];
    bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
    // Capital digits are refused here although parse_uuid takes them, because to_string has to
    // write lower case.
    if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

TEST(Uuid, RandomVersion4) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    Uuid u = new_uuid_v4();
    std::string text = u.to_string();
    ASSERT_TRUE(canonical(text)) << text;
    EXPECT_EQ(u.version(), 4);
    // Index 14 is the first digit of the third group, the version; index 19 opens the fourth,
    // whose top two bits are 10 and so give 8, 9, a or b.
    EXPECT_EQ(text[14], '4');
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;  // RFC variant
    EXPECT_EQ(uuid7_millis_from_id(text), 0u);
    EXPECT_EQ(parse_uuid(text), u);
    seen.insert(text);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(Uuid, Version7CarriesTheTimeAndIncreases) {
  std::uint64_t before = now_millis();
  std::string previous;
  for (int i = 0; i < 20000; ++i) {  // far more than one millisecond's counter range
    Uuid u = new_uuid_v7();
    std::string text = u.to_string();
    ASSERT_TRUE(canonical(text)) << text;
    ASSERT_EQ(u.version(), 7);
    ASSERT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    // Comparing texts orders the ids by value, as hyphens stand at fixed places and '0' to '9'
    // sort before 'a' to 'f'. The empty first value of previous is less than any id.
    ASSERT_LT(previous, text);
    previous = text;
  }
  std::uint64_t millis = uuid7_millis_from_id(previous);
  EXPECT_GE(millis, before);
  // Counter overflow may move the time field ahead of the clock, by little.
  EXPECT_LE(millis, now_millis() + 20);
}

TEST(Uuid, ParsesTheUsualTextForms) {
  const std::string canonical_text = "0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6b";
  struct Case {
    std::string text;
    bool ok;
  };
  // The accepted forms all print as the same canonical text. Some refused ones also have 36
  // characters, such as the misplaced hyphen and the leading space, so length alone does not
  // decide.
  const Case cases[] = {
      {canonical_text, true},
      {"0190A4B2-3C4D-7E8F-9A0B-1C2D3E4F5A6B", true},
      {"0190a4b23c4d7e8f9a0b1c2d3e4f5a6b", true},
      {"{0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6b}", true},
      {"urn:uuid:0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6b", true},
      {"", false},
      {"0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6", false},    // 35 characters
      {"0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6bc", false},  // 37 characters
      {"0190a4b2_3c4d-7e8f-9a0b-1c2d3e4f5a6b", false},
      {"0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6g", false},
      {"0190a4b-23c4d-7e8f-9a0b-1c2d3e4f5a6b", false},
      {" 0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6", false},
      {"{0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6b", false},
      {"urn:uuid:0190a4b23c4d7e8f9a0b1c2d3e4f5a6b", false},
  };
  for (const Case& c : cases) {
    auto parsed = parse_uuid(c.text);
    EXPECT_EQ(parsed.has_value(), c.ok) << c.text;
    if (parsed) {
      EXPECT_EQ(parsed->to_string(), canonical_text) << c.text;
    }
  }
}

TEST(Uuid, MillisFromId) {
  const std::string v7 = "0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6b";
  // The first 12 hex digits of v7, 0190a4b2 and 3c4d, are its 48-bit time.
  const std::uint64_t t = 0x0190a4b23c4dULL;
  struct Case {
    std::string id;
    std::uint64_t millis;
  };
  // The id may follow a prefix, but only one ending in a hyphen. Zero means no time was found, and
  // an id whose time is zero gives the same answer.
  const Case cases[] = {
      {v7, t},
      {"piano-guide-" + v7, t},
      {"-" + v7, t},
      {"0190A4B2-3C4D-7E8F-9A0B-1C2D3E4F5A6B", t},
      {"0190a4b2-3c4d-7e8f-Za0b-1c2d3e4f5a6b", 0},  // the variant digit must be hexadecimal
      {"0190a4b2-3c4d-7e8f-fa0b-1c2d3e4f5a6b", t},  // any hexadecimal variant digit
      {"piano_" + v7, 0},
      {"x" + v7, 0},
      {"0190a4b2-3c4d-4e8f-9a0b-1c2d3e4f5a6b", 0},  // version 4
      {"00000000-0000-7000-8000-000000000000", 0},  // zero time
      {"ffffffff-ffff-7fff-bfff-ffffffffffff", 0xffffffffffffULL},
      {v7.substr(1), 0},
      {"", 0},
      {"0190a4b2+3c4d-7e8f-9a0b-1c2d3e4f5a6b", 0},
      {"0190a4b2-3c4d-7e8f-9a0b-1c2d3e4f5a6 ", 0},
      {std::string("kind-\0", 6) + v7.substr(1), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(uuid7_millis_from_id(c.id), c.millis) << c.id;
}

}  // namespace
