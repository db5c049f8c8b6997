/*
 * Tests the JSON reader, and the writer where a round trip matters, through sample types that plug
 * into it. A type joins in by a json_record table of its keys, by a json_variant_names list for an
 * enumeration, or by its own json_read and json_write. The tests then read documents in object and
 * array form, with missing, unknown, lenient or newer content, at great depth and with errors.
 * Error texts are compared in full, down to line and column, so a change in where the reader stops
 * shows up here.
 */
#include "tolvarine/base/json_reader.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace json = tolvarine::base::json;

// A record of the annotation file's shape, defined here to show how a record
// reader is one table of keys.
namespace tape {

// The numeric value of an enumerator is its index in the name list below, so the two must keep the
// same order.
enum class Shape : std::uint8_t { Strip, Box };
enum class Style : std::uint8_t { Ivory, Graphite, White };

// The argument serves to pick the overload for the enumeration; its value is not used. The array
// is static, so the returned span stays valid.
inline std::span<const std::string_view> json_variant_names(Shape) {
  static constexpr std::string_view names[] = {"Strip", "Box"};
  return names;
}
inline std::span<const std::string_view> json_variant_names(Style) {
  static constexpr std::string_view names[] = {"Ivory", "Graphite", "White"};
  return names;
}

struct MaskingTapeData {
  std::string id;
  std::string author;
  std::uint16_t page_index = 0;
  Shape shape = Shape::Strip;
  std::pair<float, float> start{};
  std::pair<float, float> end{};
  Style style = Style::Ivory;
  std::optional<std::uint32_t> flash_ms;
  std::int64_t created_at = 0;
  // Floats are compared exactly, which works because the test values, such as 0.5 and 1.5, have
  // exact binary forms.
  friend bool operator==(const MaskingTapeData&, const MaskingTapeData&) = default;
};

// The order of this table matters twice: it gives the positions in the array form and the order in
// which members are written. A key is required unless it says otherwise, so a missing `shape`
// fails the read while a missing `flash_ms` leaves the optional empty.
constexpr auto json_record(std::type_identity<MaskingTapeData>) {
  using R = MaskingTapeData;
  using json::field;
  return json::record<R>(
      "MaskingTapeData", field<&R::id>("id"), field<&R::author>("author"), field<&R::page_index>("page_index"),
      field<&R::shape>("shape"), field<&R::start>("start"), field<&R::end>("end"), field<&R::style>("style"),
      field<&R::flash_ms>("flash_ms", json::Presence::optional), field<&R::created_at>("created_at"));
}

// A value kept as a tuple through its own hooks.
struct Point {
  float x = 0;
  float y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};
// The text is what an error names as expected: `[1]` gives "invalid length 1, expected a tuple of
// size 2".
inline json::Result<void> json_read(json::Reader& r, Point& p) {
  return json::read_tuple(r, "a tuple of size 2", p.x, p.y);
}
inline void json_write(json::Writer& w, const Point& p) { json::write_tuple(w, p.x, p.y); }

// A record with defaults and a lenient member, like the settings records.
struct Ramp {
  bool enabled = false;
  std::uint16_t stop_bpm = 120;
  friend bool operator==(const Ramp&, const Ramp&) = default;
};
constexpr auto json_record(std::type_identity<Ramp>) {
  using json::field;
  using json::Presence;
  // `[true]` is a complete Ramp with stop_bpm 120, but an object without `enabled` is an error,
  // whatever default the member has in the struct.
  return json::record<Ramp>("Ramp", field<&Ramp::enabled>("enabled", Presence::required),
                            field<&Ramp::stop_bpm>("stop_bpm", Presence::defaulted));
}
struct Settings {
  std::string name;
  std::uint8_t beats = 4;
  Ramp ramp;
  // The default differs from Ramp's own {false, 120} on purpose of the checks: `{"enabled":false}`
  // must give {false, 120}, which shows that a value that fits starts from Ramp's defaults and not
  // from the 7 held here.
  Ramp lenient_ramp{true, 7};
  std::vector<std::string> tags;
  friend bool operator==(const Settings&, const Settings&) = default;
};
constexpr auto json_record(std::type_identity<Settings>) {
  using json::field;
  using json::Presence;
  using R = Settings;
  // The reader given to lenient_ramp turns a value that does not fit into "keep the default".
  // `ramp` has no such reader, so the same bad value there fails the whole document.
  return json::record<R>("Settings", field<&R::name>("name"), field<&R::beats>("beats", Presence::defaulted),
                         field<&R::ramp>("ramp", Presence::defaulted),
                         field<&R::lenient_ramp, &json::read_lenient<Ramp>>("lenient_ramp", Presence::defaulted),
                         field<&R::tags>("tags", Presence::defaulted));
}

// Names a newer version may write, in every place that can hold one.
struct Piece {
  Shape shape = Shape::Strip;  // required
  Style style = Style::Ivory;
  friend bool operator==(const Piece&, const Piece&) = default;
};
// An unknown shape makes the whole Piece unreadable and passes to whatever holds it, whereas an
// unknown style just leaves Ivory in place.
constexpr auto json_record(std::type_identity<Piece>) {
  using json::field;
  using json::Presence;
  return json::record<Piece>("Piece", field<&Piece::shape>("shape"),
                             field<&Piece::style>("style", Presence::defaulted));
}
// The defaults are not the first enumerators, so a kept default can be told from a value reset to
// zero.
struct Newer {
  Style style = Style::Graphite;
  Piece piece{Shape::Box, Style::White};
  std::vector<Piece> pieces;
  std::map<std::string, Style> styles;
  std::set<Shape> shapes;
  std::optional<Style> maybe;
  std::pair<Shape, Style> pair{Shape::Box, Style::White};
  friend bool operator==(const Newer&, const Newer&) = default;
};
constexpr auto json_record(std::type_identity<Newer>) {
  using json::field;
  using R = Newer;
  constexpr auto D = json::Presence::defaulted;
  return json::record<R>("Newer", field<&R::style>("style", D), field<&R::piece>("piece", D),
                         field<&R::pieces>("pieces", D), field<&R::styles>("styles", D), field<&R::shapes>("shapes", D),
                         field<&R::maybe>("maybe", json::Presence::optional), field<&R::pair>("pair", D));
}

}  // namespace tape

namespace {

using tape::MaskingTapeData;

// This text, the array below and full_record describe one and the same record; a change to one
// needs the same change in the others.
constexpr std::string_view full_object =
    R"({"id":"m1","author":"ana","page_index":2,"shape":"Box","start":[0,1],"end":[0.5,1.5],)"
    R"("style":"White","flash_ms":2000,"created_at":-5})";
constexpr std::string_view full_array = R"(["m1","ana",2,"Box",[0,1],[0.5,1.5],"White",2000,-5])";

const MaskingTapeData full_record{"m1", "ana", 2, tape::Shape::Box, {0.0f, 1.0f}, {0.5f, 1.5f}, tape::Style::White,
                                  2000, -5};

// nested(2, "1") gives `[[1]]`; without `inner` the innermost list is empty.
std::string nested(std::size_t depth, std::string_view inner = "") {
  return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(JsonRecord, ObjectAndArrayFormsGiveTheSameRecord) {
  // Besides the changed order, this has an unknown key with nested content to skip, spaces around
  // tokens, and the variant spelled as `{"Box":null}` instead of `"Box"`.
  const std::string reordered =
      R"( { "created_at" : -5, "flash_ms":2000, "style":"White", "end":[0.5,1.5],"start":[0,1], )"
      R"("extra":{"a":[1,null,{"b":[]}],"c":"\u00e9"}, "shape":{"Box":null},"page_index":2,"author":"ana","id":"m1"})";
  for (std::string_view text : {full_object, full_array, std::string_view(reordered)}) {
    auto r = json::read_document<MaskingTapeData>(text);
    ASSERT_TRUE(r) << text << ": " << r.error().text();
    EXPECT_EQ(*r, full_record) << text;
  }
}

TEST(JsonRecord, OptionalFieldIsAbsentWhenNullOrMissing) {
  const std::string with_null = R"({"id":"m1","author":"ana","page_index":2,"shape":"Box","start":[0,1],)"
                                R"("end":[0.5,1.5],"style":"White","flash_ms":null,"created_at":-5})";
  const std::string missing = R"({"id":"m1","author":"ana","page_index":2,"shape":"Box","start":[0,1],)"
                              R"("end":[0.5,1.5],"style":"White","created_at":-5})";
  // In the array form an absent optional still needs its null, because later values are found by
  // position; the error cases below refuse an array that is one element short.
  const std::string array_null = R"(["m1","ana",2,"Box",[0,1],[0.5,1.5],"White",null,-5])";
  for (const std::string& text : {with_null, missing, array_null}) {
    auto r = json::read_document<MaskingTapeData>(text);
    ASSERT_TRUE(r) << text << ": " << r.error().text();
    EXPECT_FALSE(r->flash_ms.has_value()) << text;
  }
}

TEST(JsonRecord, WrittenRecordReadsBack) {
  const std::string text = json::to_text(full_record);
  // Whole floats are written with a fraction, so the `[0,1]` of full_object comes back as
  // `[0.0,1.0]`, while integers stay as they are.
  EXPECT_EQ(text, R"({"id":"m1","author":"ana","page_index":2,"shape":"Box","start":[0.0,1.0],"end":[0.5,1.5],)"
                  R"("style":"White","flash_ms":2000,"created_at":-5})");
  EXPECT_EQ(json::read_document<MaskingTapeData>(text).value(), full_record);
}

TEST(JsonRecord, DefaultsAndLenientMembers) {
  using tape::Ramp;
  using tape::Settings;
  struct Case {
    std::string_view input;
    Settings expected;
  };
  // The expected values follow the member order of Settings: name, beats, ramp, lenient_ramp,
  // tags. The short arrays show that defaulted members may be left off the end, and `[true]` shows
  // the same inside a nested record.
  const Case cases[] = {
      {R"({"name":"x"})", {"x", 4, {false, 120}, {true, 7}, {}}},
      {R"(["x"])", {"x", 4, {false, 120}, {true, 7}, {}}},
      {R"(["x",3,[true]])", {"x", 3, {true, 120}, {true, 7}, {}}},
      {R"(["x",3,{"enabled":true,"stop_bpm":90},[false,5],["a","b"]])", {"x", 3, {true, 90}, {false, 5}, {"a", "b"}}},
      // A lenient member that does not fit keeps its default; the rest is read.
      {R"({"name":"x","lenient_ramp":42,"beats":2})", {"x", 2, {false, 120}, {true, 7}, {}}},
      {R"({"name":"x","lenient_ramp":{"enabled":1}})", {"x", 4, {false, 120}, {true, 7}, {}}},
      {R"({"name":"x","lenient_ramp":{"enabled":false,"enabled":false}})", {"x", 4, {false, 120}, {true, 7}, {}}},
      {R"({"name":"x","lenient_ramp":{"enabled":false}})", {"x", 4, {false, 120}, {false, 120}, {}}},
  };
  for (const auto& c : cases) {
    auto r = json::read_document<Settings>(c.input);
    ASSERT_TRUE(r) << c.input << ": " << r.error().text();
    EXPECT_EQ(*r, c.expected) << c.input;
  }
}

// A reader that keeps unknown names loses to each only what holds it: a field
// with a default keeps it, a list, map or set entry is left out, a required
// field or half a pair passes it on. Without the list, or for a value of the
// wrong type, the read fails.
TEST(JsonRecord, NamesOfANewerVersionCostOnlyWhatHoldsThem) {
  using tape::Shape;
  using tape::Style;
  // In order, the unknown names stand in a plain field, a required field of a record, a required
  // field of a list entry, a defaulted field of a list entry, a map value, a set entry, an
  // optional and the second half of a pair.
  const std::string text =
      R"({"style":"Neon","piece":{"shape":"Star","style":"Graphite"},)"
      R"("pieces":[{"shape":"Box"},{"shape":"Star"},{"shape":"Strip","style":{"Neon":null}}],)"
      R"("styles":{"a":"Ivory","b":"Neon"},"shapes":["Box","Star"],"maybe":"Neon","pair":["Strip","Neon"]})";
  std::vector<std::string> names;
  json::Reader r(text);
  // The list has to be set before reading starts, which is why the test drives a Reader itself
  // instead of calling read_document.
  r.keep_unknown_names(&names);
  tape::Newer read;
  ASSERT_TRUE(json::read_value(r, read));
  ASSERT_TRUE(r.finish());
  // Style, piece, maybe and pair are left at their defaults. The pair stays {Box, White} although
  // "Strip" was readable, since one unknown half gives up both.
  tape::Newer expected;
  // The second of the three pieces is dropped for its shape "Star". The third stays, with its
  // unknown style replaced by the default Ivory.
  expected.pieces = {{Shape::Box, Style::Ivory}, {Shape::Strip, Style::Ivory}};
  expected.styles = {{"a", Style::Ivory}};
  expected.shapes = {Shape::Box};
  EXPECT_EQ(read, expected);
  // Names are listed in document order with repeats, including those whose holder was dropped. The
  // "Graphite" beside the first "Star" is known and so does not appear.
  EXPECT_EQ(names, (std::vector<std::string>{"Neon", "Star", "Star", "Neon", "Neon", "Star", "Neon", "Neon"}));

  // With no list to collect into, the first unknown name ends the read, and the error carries the
  // name by itself as well as in the message.
  auto strict = json::read_document<tape::Newer>(text);
  ASSERT_FALSE(strict);
  EXPECT_EQ(strict.error().message, "unknown variant `Neon`, expected one of `Ivory`, `Graphite`, `White`");
  EXPECT_EQ(strict.error().unknown_name, "Neon");
  // A value of the wrong type, a piece that lacks its required shape, and a trailing comma are
  // errors of their own. Unknown names met earlier in the same text do not soften them.
  for (std::string_view bad :
       {R"({"style":5})", R"({"pieces":[{"shape":"Star"},{"style":"Ivory"}]})", R"({"style":"Neon",})"}) {
    json::Reader rb(bad);
    rb.keep_unknown_names(&names);
    tape::Newer v;
    EXPECT_FALSE(json::read_value(rb, v)) << bad;
  }
}

// Unknown keys may hold any nesting, skipped in constant stack space; a read
// value (here a lenient one) is bounded by the depth budget.
TEST(JsonRecord, MillionNestedArrays) {
  // With this many levels, a skip that called itself once per level would run out of stack.
  const std::size_t depth = 1'000'000;
  const std::string deep = nested(depth);
  auto skipped = json::read_document<tape::Settings>(R"({"name":"x","unknown":)" + deep + "}");
  ASSERT_TRUE(skipped) << skipped.error().text();
  EXPECT_EQ(skipped->name, "x");

  // The input ends with a million lists open, and the error names the innermost open container.
  auto unclosed = json::read_document<tape::Settings>(R"({"name":"x","unknown":)" + std::string(depth, '[') + "1");
  ASSERT_FALSE(unclosed);
  EXPECT_EQ(unclosed.error().message, "EOF while parsing a list");

  auto lenient = json::read_document<tape::Settings>(R"({"name":"x","lenient_ramp":)" + deep + "}");
  ASSERT_FALSE(lenient);
  // The text before the brackets is 27 bytes long and the record itself takes one level, so the
  // 127th bracket, at column 27 + 127 = 154, is the 128th level. A lenient member does not swallow
  // this error.
  EXPECT_EQ(lenient.error().text(), "recursion limit exceeded at line 1 column 154");

  auto tree = json::read_document<json::Value>(deep);
  ASSERT_FALSE(tree);
  EXPECT_EQ(tree.error().message, "recursion limit exceeded");
}

// A scalar takes no level: 127 lists around a 1 are accepted, and with 128 the read stops at the
// last opening bracket, column 128.
TEST(JsonDepth, At127LevelsReadsAndAt128Fails) {
  EXPECT_TRUE(json::read_document<json::Value>(nested(127, "1")));
  EXPECT_EQ(json::read_document<json::Value>(nested(128, "1")).error().text(),
            "recursion limit exceeded at line 1 column 128");
  // Inside a record: the record's own level counts.
  EXPECT_TRUE(json::read_document<tape::Settings>(R"({"name":"x","lenient_ramp":)" + nested(126) + "}"));
  // One level for the record and 127 for the lists make 128. With 126 lists the value is read,
  // does not fit a Ramp, and leaves the default, so the document passes.
  EXPECT_FALSE(json::read_document<tape::Settings>(R"({"name":"x","lenient_ramp":)" + nested(127) + "}"));
  // The same nesting under an unknown key is skipped.
  EXPECT_TRUE(json::read_document<tape::Settings>(R"({"name":"x","other":)" + nested(300) + "}"));
}

TEST(JsonValue, TreeKeepsKindsAndLastDuplicate) {
  // The long integer is 2 to the power 64, one more than a std::uint64_t holds, so it is kept as
  // floating point. Of the two values for `a` the later one stays.
  auto v = json::read_document<json::Value>(R"({"b":[1,-2,2.5,18446744073709551616,"s",true,null],"a":1,"a":2})");
  ASSERT_TRUE(v) << v.error().text();
  EXPECT_EQ(json::to_text(*v), R"({"a":2,"b":[1,-2,2.5,1.8446744073709552e19,"s",true,null]})");
}

// Every error, with its message and the line and column where reading stopped.
enum class Target { tape, value, u16, u64, i64, f32, boolean, text, character, point, colour, shape, style, list };

// Maps a table entry to a read of the matching type, since a template argument cannot be chosen
// from a value at run time.
json::Result<void> read_target(Target target, json::Reader& r) {
  // The value is a throwaway parameter of the lambda: the callers look just at success or at the
  // error.
  auto into = [&](auto v) { return json::read_value(r, v); };
  switch (target) {
    case Target::tape: return into(MaskingTapeData{});
    case Target::value: return into(json::Value{});
    case Target::u16: return into(std::uint16_t{});
    case Target::u64: return into(std::uint64_t{});
    case Target::i64: return into(std::int64_t{});
    case Target::f32: return into(float{});
    case Target::boolean: return into(bool{});
    case Target::text: return into(std::string{});
    case Target::character: return into(char32_t{});
    case Target::point: return into(std::pair<float, float>{});
    case Target::colour: return into(std::array<std::uint8_t, 4>{});
    case Target::shape: return into(tape::Shape{});
    case Target::style: return into(tape::Style{});
    case Target::list: return into(std::vector<std::uint8_t>{});
  }
  return {};
}

TEST(JsonErrors, MessagesWithLineAndColumn) {
  // This head is 39 bytes long, so what a case appends begins at column 40: `2,"shape":1}` puts
  // the 1 at column 50.
  const std::string tape_head = R"({"id":"m1","author":"ana","page_index":)";
  const struct {
    Target target;
    // An owning string, because several inputs are joined from tape_head at run time.
    std::string input;
    std::string_view expected;
  } cases[] = {
      // whole document
      {Target::value, "", "EOF while parsing a value at line 1 column 0"},
      {Target::value, " \t\r\n", "EOF while parsing a value at line 2 column 0"},
      {Target::value, "1 2", "trailing characters at line 1 column 3"},
      {Target::value, "\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
      {Target::tape, "\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
      {Target::value, "[1,\n2,\n x]", "expected value at line 3 column 2"},
      {Target::value, "[1,\n  ]", "trailing comma at line 2 column 3"},
      {Target::value, "}", "expected value at line 1 column 1"},
      // literals and numbers
      {Target::value, "nul", "EOF while parsing a value at line 1 column 3"},
      {Target::value, "nulx", "expected ident at line 1 column 4"},
      {Target::boolean, "tru", "EOF while parsing a value at line 1 column 3"},
      {Target::boolean, "fals3", "expected ident at line 1 column 5"},
      {Target::boolean, "1", "invalid type: integer `1`, expected a boolean at line 1 column 1"},
      {Target::boolean, "null", "invalid type: null, expected a boolean at line 1 column 4"},
      {Target::value, "-", "EOF while parsing a value at line 1 column 1"},
      {Target::value, "-x", "invalid number at line 1 column 2"},
      {Target::value, "01", "invalid number at line 1 column 2"},
      {Target::value, "1.x", "invalid number at line 1 column 3"},
      {Target::value, "1e+", "EOF while parsing a value at line 1 column 3"},
      {Target::f32, "1e400", "number out of range at line 1 column 5"},
      {Target::f32, "null", "invalid type: null, expected f32 at line 1 column 4"},
      {Target::f32, "\"1\"", "invalid type: string \"1\", expected f32 at line 1 column 3"},
      // integers
      {Target::u16, "65536", "invalid value: integer `65536`, expected u16 at line 1 column 5"},
      {Target::u16, "-1", "invalid value: integer `-1`, expected u16 at line 1 column 2"},
      {Target::u16, "2.0", "invalid type: floating point `2.0`, expected u16 at line 1 column 3"},
      {Target::u16, "3e0", "invalid type: floating point `3.0`, expected u16 at line 1 column 3"},
      {Target::u16, "\"2\"", "invalid type: string \"2\", expected u16 at line 1 column 3"},
      {Target::u16, "[2]", "invalid type: sequence, expected u16 at line 1 column 1"},
      {Target::i64, "9223372036854775808",
       "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 19"},
      {Target::u64, "18446744073709551616",
       "invalid type: floating point `1.8446744073709552e19`, expected u64 at line 1 column 20"},
      // strings
      {Target::text, "\"abc", "EOF while parsing a string at line 1 column 4"},
      {Target::text, "\"a\\x\"", "invalid escape at line 1 column 4"},
      {Target::text, "\"\\u12G4\"", "invalid escape at line 1 column 6"},
      {Target::text, "\"\\udc00\"", "invalid escape at line 1 column 8"},
      {Target::text, "\"\\ud800\"", "invalid escape at line 1 column 8"},
      {Target::text, "\"\\ud800\\u0041\"", "invalid escape at line 1 column 14"},
      {Target::text, "\"a\x01\"",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {Target::text, "\"\xff\"", "invalid unicode code point at line 1 column 2"},
      {Target::text, "\"abcdefghijk\x1f\"",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 13"},
      {Target::text, "\"abcdefghijk\xc3\"", "invalid unicode code point at line 1 column 13"},
      {Target::text, "\"abcdefghijk\\q\"", "invalid escape at line 1 column 14"},
      {Target::text, "\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},
      {Target::text, "null", "invalid type: null, expected a string at line 1 column 4"},
      {Target::character, "\"ab\"", "invalid value: string \"ab\", expected a character at line 1 column 4"},
      // lists, tuples and fixed arrays
      {Target::list, "[1,]", "trailing comma at line 1 column 4"},
      {Target::list, "[1 2]", "expected `,` or `]` at line 1 column 4"},
      {Target::list, "[1,", "EOF while parsing a list at line 1 column 3"},
      {Target::value, "[[1],", "EOF while parsing a list at line 1 column 5"},
      {Target::value, R"({"a":1,)", "EOF while parsing an object at line 1 column 7"},
      {Target::tape, R"({"id":"a", )", "EOF while parsing an object at line 1 column 11"},
      {Target::tape, R"({"zz":[1,)", "EOF while parsing a list at line 1 column 9"},
      {Target::tape, R"({"zz":{"a":1,)", "EOF while parsing an object at line 1 column 13"},
      {Target::list, "[1", "EOF while parsing a list at line 1 column 2"},
      {Target::list, "null", "invalid type: null, expected a sequence at line 1 column 4"},
      {Target::point, "[1]", "invalid length 1, expected a tuple of size 2 at line 1 column 3"},
      {Target::point, "[1,2,3]", "trailing characters at line 1 column 6"},
      {Target::point, "[1,2,]", "trailing comma at line 1 column 6"},
      {Target::point, R"({"x":1,"y":2})", "invalid type: map, expected a tuple of size 2 at line 1 column 1"},
      {Target::colour, "[1,2,3]", "invalid length 3, expected an array of length 4 at line 1 column 7"},
      {Target::colour, "[1,2,3,256]", "invalid value: integer `256`, expected u8 at line 1 column 11"},
      {Target::colour, "[1,2,3,4,5]", "trailing characters at line 1 column 10"},
      // enumerations
      {Target::shape, "\"box\"", "unknown variant `box`, expected `Strip` or `Box` at line 1 column 5"},
      {Target::style, "\"Red\"",
       "unknown variant `Red`, expected one of `Ivory`, `Graphite`, `White` at line 1 column 5"},
      {Target::shape, "1", "expected value at line 1 column 1"},
      {Target::shape, "null", "expected value at line 1 column 1"},
      {Target::shape, R"({"Box":1})", "invalid type: integer `1`, expected unit at line 1 column 9"},
      {Target::shape, R"({"Box":null,"Strip":null})", "expected value at line 1 column 12"},
      {Target::shape, R"({"Box" null})", "expected `:` at line 1 column 8"},
      {Target::shape, "{}", "expected value at line 1 column 2"},
      {Target::shape, "{1:null}", "key must be a string at line 1 column 2"},
      {Target::shape, R"({"Box":null)", "EOF while parsing an object at line 1 column 11"},
      // records
      {Target::tape, "{}", "missing field `id` at line 1 column 2"},
      {Target::tape, tape_head + R"(2,"start":[0,1],"end":[0,1],"style":"Ivory"})",
       "missing field `shape` at line 1 column 83"},
      {Target::tape, tape_head + "65536}", "invalid value: integer `65536`, expected u16 at line 1 column 45"},
      {Target::tape, R"({"id":"a","id":"a"})", "duplicate field `id` at line 1 column 15"},
      {Target::tape, R"({"flash_ms":null,"flash_ms":1})", "duplicate field `flash_ms` at line 1 column 28"},
      {Target::tape, R"({"id":"a","\u0069d":"a"})", "duplicate field `id` at line 1 column 20"},
      {Target::tape, R"({"id" "a"})", "expected `:` at line 1 column 7"},
      {Target::tape, R"({"id":"a",})", "trailing comma at line 1 column 11"},
      {Target::tape, R"({"id":"a" "b":1})", "expected `,` or `}` at line 1 column 11"},
      {Target::tape, R"({"id":"a",1:2})", "key must be a string at line 1 column 11"},
      {Target::tape, R"({"id":"a")", "EOF while parsing an object at line 1 column 9"},
      {Target::tape, R"({"id":)", "EOF while parsing a value at line 1 column 6"},
      {Target::tape, R"({"zz":[1,{"a" 1}]})", "expected `:` at line 1 column 15"},
      {Target::tape, R"({"zz":[1,{"a":1,}]})", "trailing comma at line 1 column 17"},
      {Target::tape, R"({"zz":[1,2,]})", "trailing comma at line 1 column 12"},
      {Target::tape, "5", "invalid type: integer `5`, expected struct MaskingTapeData at line 1 column 1"},
      {Target::tape, "\"x\"", "invalid type: string \"x\", expected struct MaskingTapeData at line 1 column 3"},
      {Target::tape, "[", "EOF while parsing a list at line 1 column 1"},
      {Target::tape, R"(["m1","ana",2,"Box",[0,1],[0.5,1.5],"White",2000])",
       "invalid length 8, expected struct MaskingTapeData with 9 elements at line 1 column 49"},
      {Target::tape, R"(["m1","ana",2,"Box",[0,1],[0.5,1.5],"White"])",
       "invalid length 7, expected struct MaskingTapeData with 9 elements at line 1 column 44"},
      {Target::tape, R"(["m1","ana",2,"Box",[0,1],[0.5,1.5],"White",2000,-5,0])",
       "trailing characters at line 1 column 53"},
      {Target::tape, R"(["m1","ana",2,"Box",[0,1],[0.5,1.5],"White",2000,-5,])", "trailing comma at line 1 column 53"},
      {Target::tape, R"(["m1","ana",2,"Box",[0,1],[0.5,1.5],"White",2000,9223372036854775808])",
       "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 69"},
      {Target::tape, tape_head + R"(2,"start":[0])",
       "invalid length 1, expected a tuple of size 2 at line 1 column 52"},
      {Target::tape, tape_head + R"(2,"shape":"box")",
       "unknown variant `box`, expected `Strip` or `Box` at line 1 column 54"},
      {Target::tape, tape_head + R"(2,"shape":1})", "expected value at line 1 column 50"},
  };
  for (const auto& c : cases) {
    json::Reader r(c.input);
    auto result = read_target(c.target, r);
    // Leftover text shows up just in finish(): `1 2` reads a valid 1 first. It is called after a
    // successful read alone, so an earlier error is not replaced.
    if (result) result = r.finish();
    // An input that reads without error stops the test here, as there would be no error to take
    // the text from below.
    ASSERT_FALSE(result) << c.input;
    EXPECT_EQ(result.error().text(), c.expected) << c.input;
  }
}

TEST(JsonReader, ScalarValues) {
  EXPECT_EQ(json::read_document<float>("3").value(), 3.0f);
  EXPECT_EQ(json::read_document<float>("0.1").value(), 0.1f);
  // 16777217 is 2 to the power 24 plus 1, which a float cannot hold; it lies halfway between two
  // floats and rounds to the even one.
  EXPECT_EQ(json::read_document<float>("16777217").value(), 16777216.0f);
  // 1e39 is too large for a float but not for a double, and becomes infinity. 1e400 exceeds a
  // double as well, and the error table expects "number out of range" for it.
  EXPECT_EQ(json::read_document<float>("1e39").value(), std::numeric_limits<float>::infinity());
  // The value underflows to zero. The comparison treats -0.0 and 0.0 as equal, so the sign is not
  // checked.
  EXPECT_EQ(json::read_document<float>("-1e-400").value(), 0.0f);
  EXPECT_EQ(json::read_document<double>("1.7976931348623157e308").value(), 1.7976931348623157e308);
  // The digits without the sign are one more than INT64_MAX, so reading them as a positive
  // std::int64_t and negating would overflow.
  EXPECT_EQ(json::read_document<std::int64_t>("-9223372036854775808").value(), INT64_MIN);
  EXPECT_EQ(json::read_document<std::uint64_t>("18446744073709551615").value(), UINT64_MAX);
  // The last two escapes are a surrogate pair for one character, U+1F3B5, which becomes four bytes
  // of UTF-8.
  EXPECT_EQ(json::read_document<std::string>(R"("a\"\\\/\b\f\n\r\t\u00e9\ud83c\udfb5")").value(),
            "a\"\\/\b\f\n\r\t\xC3\xA9\xF0\x9F\x8E\xB5");
  // The first 16 bytes are plain, so the two-byte character and the escape come after a long
  // stretch that needs no decoding.
  EXPECT_EQ(json::read_document<std::string>("\"0123456789abcdef\xC3\xA9 0123456789\\\"x\"").value(),
            "0123456789abcdef\xC3\xA9 0123456789\"x");
  EXPECT_EQ(json::read_document<char32_t>(R"("\u00e9")").value(), U'\u00e9');
  // A repeated key in a map replaces the earlier value, unlike a repeated field of a record, which
  // is an error.
  auto map = json::read_document<std::map<std::string, std::pair<float, float>>>(R"({"b":[1,2],"a":[3,4],"b":[5,6]})");
  ASSERT_TRUE(map);
  EXPECT_EQ(map->at("b"), std::make_pair(5.0f, 6.0f));
  EXPECT_EQ(map->size(), 2u);
}

TEST(JsonReader, OwnHooks) {
  // The hooks are found for the elements of a list as well as for a Point read by itself.
  EXPECT_EQ(json::read_document<std::vector<tape::Point>>("[[1,2],[3,4.5]]").value(),
            (std::vector<tape::Point>{{1, 2}, {3, 4.5f}}));
  EXPECT_EQ(json::read_document<tape::Point>("[1]").error().message, "invalid length 1, expected a tuple of size 2");
  EXPECT_EQ(json::to_text(tape::Point{1, 0.5f}), "[1.0,0.5]");
}

TEST(JsonReader, VariantCarryingAValue) {
  // An enumeration like {"Bars":4} or "Auto": the caller reads what the variant carries.
  static constexpr std::string_view names[] = {"Auto", "Bars"};
  auto read = [](std::string_view text) -> json::Result<int> {
    json::Reader r(text);
    // The head tells which name was read and whether it stood in an object. In that case the
    // reader is now at the carried value, which must be read before variant_end can close the
    // object.
    auto head = r.variant_head(names);
    if (!head) return tl::unexpected(head.error());
    // Stays -1 for "Auto", which no u16 read for "Bars" can produce.
    int value = -1;
    if (head->index == 1) {
      // A bare "Bars" has no value to read, so the error is made here; r.u16() would otherwise run
      // into the end of the text.
      if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
      auto n = r.u16();
      if (!n) return tl::unexpected(n.error());
      value = *n;
    } else if (head->in_object) {
      // `{"Auto":null}` is the object spelling of a variant without a value, and its null has to
      // be consumed.
      TOLVARINE_JSON_TRY(r.null());
    }
    TOLVARINE_JSON_TRY(r.variant_end(*head));
    TOLVARINE_JSON_TRY(r.finish());
    return value;
  };
  EXPECT_EQ(read(R"({"Bars": 4})").value(), 4);
  EXPECT_EQ(read(R"("Auto")").value(), -1);
  EXPECT_EQ(read(R"({"Auto":null})").value(), -1);
  EXPECT_EQ(read(R"("Bars")").error().message, "invalid type: unit variant, expected newtype variant");
  // 70000 is above 65535, the largest u16, so the error comes from reading the carried number and
  // not from the variant.
  EXPECT_EQ(read(R"({"Bars":70000})").error().message, "invalid value: integer `70000`, expected u16");
}

}  // namespace
