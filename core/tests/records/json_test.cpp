/*
 * Exercises the JSON reader of the records at three levels. The frame tests use one tape record to
 * pin down syntax errors, their exact places and the nesting limit. The typed suite sends random
 * values of each listed record through the emitter and the reader, in object and array form, with
 * and without defaults. The rule tests then cover what differs between single records and the two
 * readers of remote replies. Most checks on bad input go through outcome, which turns a result
 * into a text that can stand in a table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "records/json_support.hpp"
#include "tolvarine/core/records/json.hpp"

namespace tolvarine::core {
namespace {
namespace json = base::json;
using testing::Form;

template <class T>
json::Result<T> read(std::string_view text) {
  return json::read_document<T>(text);
}

// "ok", or the error with its place.
template <class T>
std::string outcome(std::string_view text) {
  auto v = read<T>(text);
  return v ? "ok" : v.error().text();
}

// A complete valid tape on one line. Many expected columns below are counted from this exact text,
// so changing a character before a field moves them.
constexpr std::string_view kTape =
    R"({"id":"t","author":"a","page_index":1,"shape":"Box","start":[0,1],"end":[0.5,0.5],)"
    R"("style":"Ivory","flash_ms":null,"created_at":5})";

// Returns the sample with the value of one key replaced by raw text, which need not be valid JSON.
// The key has to occur in the sample, as a failed search is not handled.
std::string tape_with(std::string_view key, std::string_view value) {
  std::string s(kTape);
  const auto at = s.find("\"" + std::string(key) + "\":");
  // Skips the key, its two quotes and the colon.
  const auto from = at + key.size() + 3;
  // The value ends at the next comma or closing brace. For an array the search starts at its
  // closing bracket, otherwise [0,1] would end at its inner comma.
  const auto to = s.find_first_of(",}", s[from] == '[' ? s.find(']', from) : from);
  return s.replace(from, to - from, value);
}

TEST(RecordJsonFrame, MaskingTapeErrors) {
  struct Case {
    std::string input;
    std::string expected;
  };
  // A scalar of the wrong type or range is reported at the character after it: 65536 fills columns
  // 37 to 41 of the sample and the error names 42. At the end of the input there is no further
  // character, so "tape" in quotes gives column 6. A repeated key is reported at its colon, before
  // its value is read, and a first value of null still counts as present. In the array form 8
  // elements are too few and a tenth is trailing input.
  const Case cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"  ", "EOF while parsing a value at line 1 column 2"},
      {"\"tape\"", "invalid type: string \"tape\", expected struct MaskingTapeData at line 1 column 6"},
      {"{}", "missing field `id` at line 1 column 2"},
      {R"({"id":"t","author":"a","page_index":1,"start":[0,1],"end":[0,1],"style":"Ivory"})",
       "missing field `shape` at line 1 column 80"},
      {R"({"id":"t","id":"t"})", "duplicate field `id` at line 1 column 15"},
      {R"({"flash_ms":null,"flash_ms":2})", "duplicate field `flash_ms` at line 1 column 28"},
      {R"({"id" "t"})", "expected `:` at line 1 column 7"},
      {R"({"id":"t" "author":"a"})", "expected `,` or `}` at line 1 column 11"},
      {R"({"id":"t",})", "trailing comma at line 1 column 11"},
      {R"({"id":"t",5:1})", "key must be a string at line 1 column 11"},
      {R"({5:1})", "key must be a string at line 1 column 2"},
      {R"({"id":"t")", "EOF while parsing an object at line 1 column 9"},
      {"{\n\"id\":\n7}", "invalid type: integer `7`, expected a string at line 3 column 2"},
      {tape_with("page_index", "65536"), "invalid value: integer `65536`, expected u16 at line 1 column 42"},
      {tape_with("page_index", "-1"), "invalid value: integer `-1`, expected u16 at line 1 column 39"},
      {tape_with("page_index", "2.0"), "invalid type: floating point `2.0`, expected u16 at line 1 column 40"},
      {tape_with("page_index", "\"2\""), "invalid type: string \"2\", expected u16 at line 1 column 40"},
      {tape_with("start", "[0]"), "invalid length 1, expected a tuple of size 2 at line 1 column 63"},
      {tape_with("start", R"({"x":0,"y":1})"), "invalid type: map, expected a tuple of size 2 at line 1 column 61"},
      {tape_with("shape", "\"box\""), "unknown variant `box`, expected `Strip` or `Box` at line 1 column 52"},
      {tape_with("shape", "1"), "expected value at line 1 column 47"},
      {tape_with("shape", R"({"Box":1})"), "invalid type: integer `1`, expected unit at line 1 column 55"},
      {tape_with("style", "\"Teal\""),
       "unknown variant `Teal`, expected one of `Ivory`, `Graphite`, `White` at line 1 column 97"},
      {tape_with("created_at", "9223372036854775808"),
       "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 147"},
      {tape_with("flash_ms", "nul"), "expected ident at line 1 column 113"},
      {R"(["t","a",1,"Box",[0,1],[0,1],"Ivory",null])",
       "invalid length 8, expected struct MaskingTapeData with 9 elements at line 1 column 42"},
      {R"(["t","a",1,"Box",[0,1],[0,1],"Ivory",null,5,6])", "trailing characters at line 1 column 45"},
      {R"(["t","a",1,"Box",[0,1],[0,1],"Ivory",null,5,])", "trailing comma at line 1 column 45"},
      {R"(["t","a",])", "trailing comma at line 1 column 10"},
      {R"(["t" "a"])", "expected `,` or `]` at line 1 column 6"},
      {R"(["t")", "EOF while parsing a list at line 1 column 4"},
      {std::string(kTape) + " x", "trailing characters at line 1 column 131"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome<MaskingTapeData>(c.input), c.expected) << c.input;
}

TEST(RecordJsonFrame, MaskingTapeValues) {
  // The parsed sample is the reference that the reordered and positional spellings are compared
  // with.
  auto tape = read<MaskingTapeData>(kTape);
  ASSERT_TRUE(tape) << tape.error().text();
  EXPECT_EQ(tape->shape, MaskShape::Box);
  EXPECT_EQ(tape->start, (Point{0, 1}));
  EXPECT_EQ(tape->flash_ms, std::nullopt);
  EXPECT_EQ(tape->created_at, 5);

  // Keys in any order, an unknown key with nested content skipped.
  auto reordered = read<MaskingTapeData>(
      R"({"created_at":5,"extra":{"a":[1,[null,{}]],"b":null},"style":"Ivory","end":[0.5,0.5],)"
      R"("start":[0,1],"shape":{"Box":null},"page_index":1,"author":"a","id":"t"})");
  ASSERT_TRUE(reordered) << reordered.error().text();
  EXPECT_EQ(*reordered, *tape);

  auto positional = read<MaskingTapeData>(R"(["t","a",1,"Box",[0,1],[0.5,0.5],"Ivory",null,5])");
  ASSERT_TRUE(positional) << positional.error().text();
  EXPECT_EQ(*positional, *tape);

  EXPECT_EQ(read<MaskingTapeData>(tape_with("flash_ms", "2000"))->flash_ms, 2000u);
  // `flash_ms` may be absent as well as null, and both give an empty optional.
  std::string without_flash(kTape);
  // The 16 characters are the quoted key, the colon, null and the comma, so the object stays well
  // formed.
  without_flash.erase(without_flash.find("\"flash_ms\":null,"), 16);
  EXPECT_EQ(read<MaskingTapeData>(without_flash)->flash_ms, std::nullopt);
  EXPECT_EQ(read<MaskingTapeData>(tape_with("created_at", "-5"))->created_at, -5);
  // A value can also be read straight from a Reader, without the document wrapper used by read.
  NoteValue value{};
  auto reader = std::make_unique<json::Reader>("\"SixtyFourth\"");
  ASSERT_TRUE(json::read_value(*reader, value));
  EXPECT_EQ(value, NoteValue::SixtyFourth);
}

TEST(RecordJsonFrame, NestingLimitOnlyForReadValues) {
  // The tape object takes one level, the point another: 126 arrays around a
  // skipped value are fine at any depth, a point inside 127 open levels is not.
  std::string deep_skip = std::string(kTape);
  // Position 1 is just behind the opening brace. The unknown key brings 100000 nested arrays, far
  // beyond what the limit allows for values that are read, and has to be skipped without failing.
  deep_skip.insert(1, "\"skip\":" + std::string(100000, '[') + std::string(100000, ']') + ",");
  EXPECT_EQ(outcome<MaskingTapeData>(deep_skip), "ok");

  // With a limit of 2 the tape object is entered, but opening the point inside it already exceeds
  // the limit.
  json::Reader shallow(kTape, 2);
  // The temporary record lives until the call has finished; just the result is looked at
  // afterwards.
  auto limited = json::read_value(shallow, *std::make_unique<MaskingTapeData>());
  ASSERT_FALSE(limited);
  EXPECT_EQ(limited.error().message, "recursion limit exceeded");
}

// Every record kind, from random content: the object form, the array form,
// and both with the fields that have defaults left out.
template <class T>
class RecordJsonForms : public ::testing::Test {};
using RecordKinds = ::testing::Types<
    StrokeData, TextData, BarreData, CommentData, AudioData, ZelkStampData, LhStampData, StringStampData, LigadoData,
    AccidentalStampData, VoiceHighlightData, FretboardDiagramData, NotationStampData, MetricRulerData, ViolinStampData,
    ViolinGuideData, ViolinFingerboardData, ViolinHarmonicData, PianoStampData, PianoGuideData, PianoMarkData,
    PianoKeyboardData, DocumentCrop, MaskingTapeData, CustomRhythm, BeamOverrides, HairpinGuideData, ScorePatch,
    ChordStampData, StaffBarData, RemoteFavorites>;
// Each type in the list also needs its explicit instantiations of scrub, JsonEmitter::value and
// with_defaults in json_support.cpp, because the header just declares them.
TYPED_TEST_SUITE(RecordJsonForms, RecordKinds);

TYPED_TEST(RecordJsonForms, ObjectArrayAndDefaults) {
  // The seeds are fixed, so a failure comes back on the next run with the same record.
  for (std::uint32_t seed = 1; seed <= 24; ++seed) {
    testing::RandomFiller filler(seed);
    auto rec = filler.make<TypeParam>();
    // Has to happen before the record is written: a NaN or infinity has no JSON form, and a NaN
    // would also make the record unequal to itself in the comparison below.
    testing::scrub(rec);
    for (Form form : {Form::object, Form::array}) {
      // A new emitter for each text restarts the alternation between the two spellings of
      // enumerations.
      std::string text = testing::JsonEmitter(form).text(rec);
      // The unknown key goes in right after the opening brace and ends with a comma, which relies
      // on at least one field following it.
      if (form == Form::object) text.insert(1, R"("unknown key":{"a":[1,{"b":null}]},)");
      auto back = read<TypeParam>(text);
      ASSERT_TRUE(back) << back.error().text() << "\n" << text;
      // Equality with the original shows that keys and binary fields stand in the same order: a
      // swapped pair of keys would put values into the wrong members or fail to read.
      EXPECT_EQ(*back, rec) << text;

      const std::string short_text = testing::JsonEmitter(form, true).text(rec);
      auto defaults = read<TypeParam>(short_text);
      ASSERT_TRUE(defaults) << defaults.error().text() << "\n" << short_text;
      // The short text cannot restore what was left out, so the expectation is the original with
      // exactly those fields set back to their defaults.
      EXPECT_EQ(*defaults, testing::with_defaults(rec, form)) << short_text;
    }
  }
}

// The rules particular to single records.
TEST(RecordJsonRules, PerRecord) {
  struct Case {
    // A pointer to an instance of outcome, so one table can mix many record types.
    std::string (*read)(std::string_view);
    std::string input;
    std::string expected;  // "ok" or the message without its place
  };
  // Cuts at the last " at line ". For "ok" the search finds nothing, and substr with npos keeps
  // the whole text.
  auto msg = [](std::string text) { return text.substr(0, text.rfind(" at line ")); };
  // The four fields that open the object form of a stamp, without braces, so that a case can add
  // its own fields behind them.
  const std::string stamp_head = R"("id":"s","author":"a","page_index":0,"pos":[0,0])";
  // A field with a default may be left out, yet null is no substitute: `size` rejects it. A tagged
  // value is an object with a single key, so a second one is an error. The crop [1.5,0,1,1,45] and
  // the length [0,0] are accepted by the reader, which checks types and not their meaning; in the
  // latter case the error comes from the following "Rest". An unknown instrument at the end of the
  // fingerboard array is tolerated, but an unterminated string there still fails.
  const Case cases[] = {
      {outcome<StringStampData>, R"(["s","a",0,[0,0],"S7"])",
       "unknown variant `S7`, expected one of `S1`, `S2`, `S3`, `S4`, `S5`, `S6`, `X`"},
      {outcome<StringStampData>, R"(["s","a",0,[0,0],3])", "expected value"},
      {outcome<StringStampData>, R"(["s","a",0,[0,0]])",
       "invalid length 4, expected struct StringStampData with 7 elements"},
      {outcome<StringStampData>, "{" + stamp_head + R"(,"number":"X","size":null})",
       "invalid type: null, expected f32"},
      {outcome<StringStampData>, "{" + stamp_head + R"(,"number":"X","size":1,"size":2})", "duplicate field `size`"},
      {outcome<ZelkStampData>, R"(["s","a",0,[0,0],"P",null])", "invalid type: null, expected an array of length 4"},
      {outcome<NotationStampData>, R"(["s","a",0,[0,0],22])", "expected value"},
      {outcome<NotationStampData>, R"(["s","a",0,[0,0],"QuarterNote"])", "unknown variant `QuarterNote`"},
      {outcome<ViolinGuideStyle>, R"(["Solid","x"])", "invalid type: string \"x\", expected u8"},
      {outcome<ViolinGuideStyle>, R"(["Solid",1,1,false,"Frog","Tasto",4,0])", "trailing characters"},
      {outcome<MetricRulerConfig>, R"([4,"Eighth",null,true,false])",
       "invalid length 5, expected struct MetricRulerConfig with 6 elements"},
      {outcome<MetricRulerConfig>, R"({"num_beats":4,"subdivision":"Eighth","show_labels":true})",
       "missing field `hemiola`"},
      {outcome<HairpinStyle>, "[]", "invalid length 0, expected struct HairpinStyle with 1 element"},
      {outcome<HarmonyMark>, "[]", "invalid length 0, expected struct HarmonyMark with 3 elements"},
      {outcome<HarmonyMark>, R"(["V7",null,null])", "expected value"},
      {outcome<PianoMarkData>, R"(["s","a",0,[0,0],"Touch"])", "invalid type: unit variant, expected newtype variant"},
      {outcome<PianoMarkData>, R"(["s","a",0,[0,0],{}])", "expected value"},
      {outcome<PianoMarkData>, R"(["s","a",0,[0,0],{"Touch":"ArmDrop","Harmony":["I"]}])", "expected value"},
      {outcome<PianoMarkData>, R"(["s","a",0,[0,0],{"Tap":"ArmDrop"}])",
       "unknown variant `Tap`, expected `Touch` or `Harmony`"},
      {outcome<PianoMarkData>, R"(["s","a",0,[0,0],null])", "expected value"},
      {outcome<PianoKeyboardData>, R"(["k","a",0,[0,0],2,[[40,256]],"Fingers","Right",1,[0,0,0,255]])",
       "invalid value: integer `256`, expected u8"},
      {outcome<ViolinHarmonicData>, R"(["h","a",0,[0,0],"Natural",null,"Octave",true])",
       "invalid length 8, expected struct ViolinHarmonicData with 9 elements"},
      {outcome<DocumentCrop>, "[0,0,1,1]", "invalid length 4, expected struct DocumentCrop with 5 elements"},
      {outcome<DocumentCrop>, "[0,0,1,1,90.0]", "invalid type: floating point `90.0`, expected u16"},
      {outcome<DocumentCrop>, "[1.5,0,1,1,45]", "ok"},
      {outcome<BeamOverrides>, R"({"top":[[3]],"bottom":[]})", "invalid length 1, expected a tuple of size 2"},
      {outcome<BeamOverrides>, R"({"top":[[3,1]],"bottom":[]})", "invalid type: integer `1`, expected a boolean"},
      {outcome<BeamOverrides>, R"({"top":[[-1,false]],"bottom":[]})", "invalid value: integer `-1`, expected u32"},
      {outcome<BeamOverrides>, R"({"top":[]})", "missing field `bottom`"},
      {outcome<CustomRhythm>, R"([[]])", "invalid length 1, expected struct CustomRhythm with 2 elements"},
      {outcome<RhythmNote>, R"(["Quarter",false,"Quadruplet",true])", "ok"},
      {outcome<StaffEvent>, "[]", "invalid length 0, expected struct StaffEvent with 3 elements"},
      {outcome<StaffEvent>, R"(["Half",null])", "invalid type: null, expected a boolean"},
      {outcome<StaffHead>, R"([-3,null])", "expected value"},
      {outcome<StaffHead>, R"({"step":-129})", "invalid value: integer `-129`, expected i8"},
      {outcome<FretboardDiagramData>, R"(["f","a",0,[0,0],1,4,[],[0,0,0,0,0,0],null,[],20])",
       "invalid length 11, expected struct FretboardDiagramData with 12 elements"},
      {outcome<CommentData>, R"(["c","a",0,[0,0],"hi"])",
       "invalid length 5, expected struct CommentData with 7 elements"},
      {outcome<PianoStampData>, R"(["p","a",0,[0,0],"PedalDown",null])", "expected value"},
      {outcome<PianoStampData>, R"(["p","a",0,[0,0]])",
       "invalid length 4, expected struct PianoStampData with 9 elements"},
      {outcome<ChordStampData>, R"(["c","a",0,[0,0],[["C","Natural"],"Major",[],null,null]])",
       "invalid length 6, expected struct ChordStampData with 8 elements"},
      {outcome<ScorePatch>, R"(["p",0])", "invalid length 2, expected struct ScorePatch with 14 elements"},
      {outcome<ScorePatch>, R"(["p",0,null,3,[0,0,1,1],"InsertNote","Sharp",0])",
       "invalid type: unit variant, expected struct variant"},
      {outcome<ScorePatch>, R"(["p",0,null,3,[0,0,1,1],{"InsertNote":{"midi":60,"onset":[0,1]}},"Sharp",0])",
       "missing field `dur`"},
      {outcome<ScorePatch>, R"(["p",0,null,3,[0,0,1,1],{"InsertRest":[[0,1]]},"Sharp",0])",
       "invalid length 1, expected struct variant PatchOperation::InsertRest with 2 elements"},
      {outcome<ScorePatch>, R"(["p",0,null,3,[0,0,1,1],{"SetLength":[[0,0]]},"Rest",0])",
       "invalid type: unit variant, expected newtype variant"},
      {outcome<ScorePatch>, R"(["p",0,null,3,[0,0,1,1],{"InsertNote":[256,[0,1],[1,4]]},"Sharp",0])",
       "invalid value: integer `256`, expected u8"},
      {outcome<ScorePatch>, R"(["p",0,null,3,[0,0,1,1],{"InsertNote":[60,[0,1,0],[1,4]]},"Sharp",0])",
       "trailing characters"},
      {outcome<ScorePatch>, R"(["p",0,null,3,[0,0,1,1],{"InsertNote":"x"},"Sharp",0])",
       "invalid type: string \"x\", expected struct variant PatchOperation::InsertNote"},
      {outcome<ScorePatch>, R"({"patch_id":"p","page_index":0,"measure_index":null,"measure_index":1})",
       "duplicate field `measure_index`"},
      {outcome<ViolinFingerboardData>, "\"f\"", "invalid type: string \"f\", expected a violin fingerboard diagram"},
      {outcome<ViolinFingerboardData>, R"(["f","a",0,[0,0],[[],[],[]]])",
       "invalid length 3, expected an array of length 4"},
      {outcome<ViolinFingerboardData>, R"(["f","a",0,[0,0],[[],[],[],[]],[],1])",
       "invalid length 7, expected a violin fingerboard diagram"},
      {outcome<ViolinFingerboardData>, R"(["f","a",0,[0,0],[[],[],[],[]],[],1,1,[0,0,0,255],"viola"])", "ok"},
      {outcome<ViolinFingerboardData>, R"(["f","a",0,[0,0],[[],[],[],[]],[],1,1,[0,0,0,255],"viola)",
       "EOF while parsing a string"},
      {outcome<StaffBarData>, "null", "invalid type: null, expected a staff"},
      {outcome<StaffBarData>, R"(["s","a",0,[0,0],1,1,"Bass",null,[]])", "invalid length 9, expected a staff"},
      {outcome<StaffBarData>, R"(["s","a",0,[0,0],1,1,"Bass",null,[],[0,0,0,255],[1]])", "ok"},
      {outcome<StaffBarData>,
       R"({"id":"s","author":"a","page_index":0,"pos":[0,0],"length":1,"Clef":"Bass","events":[],"color":[0,0,0,255]})",
       "missing field `space`"},
  };
  for (const auto& c : cases) {
    const std::string got = msg(c.read(c.input));
    // Just the beginning has to match, so a case may stop before a long list of variants, as the
    // one for `QuarterNote` does. The full message is printed on failure.
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << c.input << "\n" << got;
  }
}

TEST(RecordJsonRules, DefaultsThatDiffer) {
  // A guide style left out keeps both fingers at 1; null makes them absent.
  auto style = read<ViolinGuideStyle>(R"({"end_finger":null})");
  ASSERT_TRUE(style);
  EXPECT_EQ(style->start_finger, 1);
  // Null is stored as an absent finger and does not fall back to the default.
  EXPECT_EQ(style->end_finger, std::nullopt);
  // One element is enough, because the remaining fields of this style have defaults.
  EXPECT_EQ(read<ViolinGuideStyle>(R"(["Solid"])")->line_style, GuideLineStyle::Solid);

  // In the array form a score patch needs `measure_index` to stand, null allowed.
  auto patch = read<ScorePatch>(R"(["p",0,null,3,[0,0,1,1],{"WhiteoutErase":null},{"FingeringDigit":4},-2])");
  // Eight of the 14 elements are given; the others take their defaults. The operation is a variant
  // without content, spelled as an object with null, while the glyph carries the digit 4.
  ASSERT_TRUE(patch) << patch.error().text();
  EXPECT_EQ(patch->measure_index, std::nullopt);
  EXPECT_EQ(std::get<glyph_type::FingeringDigit>(patch->glyph_type).digit, 4);
  EXPECT_EQ(patch->pitch_offset_semitones, -2);

  // An unreadable last element of the array form takes the default; the object form rejects it.
  auto board = read<ViolinFingerboardData>(R"(["f","a",0,[0,0],[[],[],[],[[2,4]]],[],1,1,[0,0,0,255],{"Cello":1}])");
  ASSERT_TRUE(board) << board.error().text();
  // {"Cello":1} gives the variant a content it does not have, so the element is dropped in favour
  // of Violin and the rest of the record is kept.
  EXPECT_EQ(board->instrument, FingerboardInstrument::Violin);
  // Just the last of the four strings has a dot, given in the array form as [2,4].
  EXPECT_EQ(board->string_dots[3], (std::vector<FingerboardDot>{{2, 4}}));
  // The counterpart to the case above: a readable last element is used, so the fallback does not
  // hide valid input.
  EXPECT_EQ(
      read<ViolinFingerboardData>(R"(["f","a",0,[0,0],[[],[],[],[]],[],1,1,[0,0,0,255],{"Viola":null}])")->instrument,
      FingerboardInstrument::Viola);
  EXPECT_FALSE(read<ViolinFingerboardData>(
      R"({"id":"f","author":"a","page_index":0,"pos":[0,0],"string_dots":[[],[],[],[]],"half_step_brackets":[],)"
      R"("position_window":1,"scale":1,"color":[0,0,0,255],"instrument":"cello"})"));

  // A stamp size beyond the float range becomes infinite.
  EXPECT_TRUE(std::isinf(read<StringStampData>(R"(["s","a",0,[0,0],"S1",[0,0,0,255],1e40])")->size));
}

// Covers the two readers for replies. The overrides are kept as a free JSON tree next to a
// timestamp, while the favorites are an ordinary record.
TEST(RecordJsonRules, RemoteReplies) {
  // Both fields may be missing, which leaves a null tree and the time 0.
  auto empty = read_remote_overrides_json("{}");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->overrides.is_null());
  EXPECT_EQ(empty->changed_at_ms, 0);
  // The outer array is the record itself in array form, so 5 becomes the overrides and the time
  // takes its default.
  auto one = read_remote_overrides_json("[5]");
  ASSERT_TRUE(one);
  // A non-negative integer is stored as an unsigned 64-bit value, and the expected tree has to be
  // built with the same type to compare equal.
  EXPECT_EQ(one->overrides, json::Value{std::uint64_t{5}});
  auto tree = read_remote_overrides_json(R"({"overrides":{"a":[1,[true]]},"changed_at_ms":7})");
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->changed_at_ms, 7);
  EXPECT_FALSE(tree->overrides.is_null());
  // The 13 characters are the prefix "invalid type:"; the wording after it is left open.
  EXPECT_EQ(read_remote_overrides_json(R"({"changed_at_ms":1.5})").error().message.substr(0, 13), "invalid type:");
  EXPECT_EQ(read_remote_overrides_json("{} {}").error().message, "trailing characters");
  // The first null counts as an occurrence, so the second key is a duplicate although the tree was
  // still null.
  EXPECT_EQ(read_remote_overrides_json(R"({"overrides":null,"overrides":1})").error().message,
            "duplicate field `overrides`");
  // The arrays become part of the tree here and are read level by level, so the nesting limit
  // applies, unlike for the skipped value under an unknown key.
  EXPECT_EQ(read_remote_overrides_json(std::string(200, '[') + std::string(200, ']')).error().message,
            "recursion limit exceeded");

  auto favorites = read_remote_favorites_json(R"({"tools":["pen","eraser"]})");
  ASSERT_TRUE(favorites);
  EXPECT_EQ(favorites->tools, (std::vector<std::string>{"pen", "eraser"}));
  // Null does not stand for an empty list of tools.
  EXPECT_EQ(read_remote_favorites_json(R"({"tools":null})").error().message.substr(0, 13), "invalid type:");
}

}  // namespace
}  // namespace tolvarine::core
