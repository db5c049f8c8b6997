/*
 * Checks the JSON writer against exact texts and the float formatter against exact forms, then
 * uses the reader to confirm that the output can be read back. One sample goes through both
 * layouts, so a change to it has to be matched in two expected texts. The random test sends number
 * text through the reader and compares bits.
 */
#include "tolvarine/base/json_writer.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

#include "tolvarine/base/float_text.hpp"
#include "tolvarine/base/json_reader.hpp"

namespace json = tolvarine::base::json;
using tolvarine::base::f32_text;
using tolvarine::base::f64_text;

namespace {

// The caller picks the layout and this gives only structure: in an object each value follows its
// key, each begin has its end, and commas and indentation come from the writer.
void write_sample(json::Writer& w) {
  w.begin_object();
  w.key("list");
  w.begin_array();
  w.integer(1);
  w.integer(-2);
  w.f32(20.0f);
  // JSON has no NaN, so null is expected here.
  w.f32(std::numeric_limits<float>::quiet_NaN());
  w.boolean(true);
  w.null();
  w.end_array();
  w.key("empty_list");
  w.begin_array();
  w.end_array();
  w.key("empty_map");
  w.begin_object();
  w.end_object();
  w.key("text");
  // The last two bytes are invalid UTF-8: FF can't start a character and C3 lacks its second byte.
  // Each becomes its own U+FFFD (EF BF BD), while 7F, the slash and valid multibyte characters
  // pass unescaped.
  w.string("q\" b\\ \b\f\n\r\t \x01\x1f\x7f / \xC3\xA9 \xF0\x9F\x8E\xB5 bad:\xFF\xC3");
  w.key("nested");
  w.begin_object();
  w.key("x");
  w.f64(0.1 + 0.2);
  w.end_object();
  w.end_object();
}

TEST(JsonWriter, PrettyAndCompactGoldenTexts) {
  json::Writer pretty(json::Layout::pretty);
  write_sample(pretty);
  EXPECT_EQ(pretty.text(),
            "{\n"
            "  \"list\": [\n"
            "    1,\n"
            "    -2,\n"
            "    20.0,\n"
            "    null,\n"
            "    true,\n"
            "    null\n"
            "  ],\n"
            "  \"empty_list\": [],\n"
            "  \"empty_map\": {},\n"
            "  \"text\": \"q\\\" b\\\\ \\b\\f\\n\\r\\t \\u0001\\u001f\x7f / \xC3\xA9 \xF0\x9F\x8E\xB5 "
            "bad:\xEF\xBF\xBD\xEF\xBF\xBD\",\n"
            "  \"nested\": {\n"
            "    \"x\": 0.30000000000000004\n"
            "  }\n"
            "}");
  json::Writer compact;
  write_sample(compact);
  EXPECT_EQ(compact.text(),
            "{\"list\":[1,-2,20.0,null,true,null],\"empty_list\":[],\"empty_map\":{},"
            "\"text\":\"q\\\" b\\\\ \\b\\f\\n\\r\\t \\u0001\\u001f\x7f / \xC3\xA9 \xF0\x9F\x8E\xB5 "
            "bad:\xEF\xBF\xBD\xEF\xBF\xBD\","
            "\"nested\":{\"x\":0.30000000000000004}}");
  // What the writer writes, the reader reads.
  EXPECT_TRUE(json::read_document<json::Value>(pretty.text()));
  // Rewriting both parsed values in one layout leaves whitespace no part in the comparison.
  EXPECT_EQ(json::to_text(json::read_document<json::Value>(compact.text()).value()),
            json::to_text(json::read_document<json::Value>(pretty.text()).value()));
}

TEST(JsonWriter, TopLevelScalarsAndEmptyContainers) {
  EXPECT_EQ(json::to_text(std::vector<int>{}, json::Layout::pretty), "[]");
  EXPECT_EQ(json::to_text(std::map<std::string, int>{}, json::Layout::pretty), "{}");
  EXPECT_EQ(json::to_text(std::string("x")), "\"x\"");
  EXPECT_EQ(json::to_text(std::optional<float>{}), "null");
  EXPECT_EQ(json::to_text(std::pair<float, float>{0.5f, 2.0f}), "[0.5,2.0]");
  EXPECT_EQ(json::to_text(std::map<std::string, std::set<std::string>>{{"b", {"y", "x"}}, {"a", {}}}),
            R"({"a":[],"b":["x","y"]})");
  // The magnitude of this value doesn't fit in int64_t, so negating it before printing digits
  // would overflow.
  EXPECT_EQ(json::to_text(std::int64_t{INT64_MIN}), "-9223372036854775808");
  EXPECT_EQ(json::to_text(U'\u00e9'), "\"\xC3\xA9\"");
}

TEST(FloatText, ShortestForms) {
  // Digits are the fewest that identify the float: 123456789 is stored as 123456792, and 12345679
  // padded with a zero is enough. Plain notation holds for 1e12 and 1e-5; 1e13 and 1e-6 take an
  // exponent.
  const struct {
    float value;
    std::string_view text;
  } floats[] = {
      {20.0f, "20.0"},
      {1.5f, "1.5"},
      {0.3f, "0.3"},
      {0.1f, "0.1"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {-2.0f, "-2.0"},
      {123456789.0f, "123456790.0"},
      {1e12f, "1000000000000.0"},
      {1e13f, "1e13"},
      {1.5e13f, "1.5e13"},
      {1e-5f, "0.00001"},
      {1.25e-5f, "0.0000125"},
      {1e-6f, "1e-6"},
      {1.5e-7f, "1.5e-7"},
      {std::numeric_limits<float>::max(), "3.4028235e38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const auto& c : floats) EXPECT_EQ(f32_text(c.value), c.text) << c.text;
  const struct {
    double value;
    std::string_view text;
  } doubles[] = {
      {0.1 + 0.2, "0.30000000000000004"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e16"},
      {123.456, "123.456"},
      {18446744073709551616.0, "1.8446744073709552e19"},
      {5e-324, "5e-324"},
      {0.0001, "0.0001"},
      {-1.7976931348623157e308, "-1.7976931348623157e308"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
  };
  for (const auto& c : doubles) EXPECT_EQ(f64_text(c.value), c.text) << c.text;
}

TEST(FloatText, RandomValuesReadBackExactly) {
  // The fixed seed makes a failing value come up again on the next run.
  std::mt19937_64 rng(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns reach subnormals, both signs and widely spread exponents.
    const auto f = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
    const auto d = std::bit_cast<double>(rng());
    if (std::isfinite(f)) {
      auto back = json::read_document<float>(f32_text(f));
      ASSERT_TRUE(back) << f32_text(f);
      // Comparing bits also catches a lost sign on zero, since -0.0 == 0.0 is true.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(f)) << f32_text(f);
    }
    if (std::isfinite(d)) {
      auto back = json::read_document<double>(f64_text(d));
      ASSERT_TRUE(back) << f64_text(d);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(d)) << f64_text(d);
    }
  }
}

}  // namespace
