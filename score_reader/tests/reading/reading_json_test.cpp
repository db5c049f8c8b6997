/*
 * Checks that a reading written as JSON comes back equal, and that the reader accepts and refuses
 * exactly the texts listed here. Most tests follow one path: build or spell out a value, pass it
 * through write_reading_json or read_reading_json, then compare the value, the text or the error
 * message. The reader returns a result that is tested before it is dereferenced, with the error's
 * text() printed on failure. The two large tables go through reread, which turns success and
 * refusal alike into one string. The last tests leave JSON aside for pitch and chord symbol text.
 */
#include "tolvarine/score_reader/reading/json.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>

#include "reading/chord_kinds.hpp"
#include "reading/reading_sample.hpp"

namespace tolvarine::score_reader {
namespace {

TEST(ReadingJson, WholeReadingRoundTrips) {
  Carried sample = testing::sample_carried();
  std::string text = write_reading_json(sample);
  // Raw line breaks and tabs may appear neither between tokens nor inside strings, so a stored
  // reading stays on one line. A control character in a text of the sample has to come out
  // escaped.
  EXPECT_EQ(text.find_first_of("\n\r\t"), std::string::npos);
  auto back = read_reading_json<Carried>(text);
  // ASSERT rather than EXPECT, because the next lines dereference back, which holds no value after
  // a refusal.
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, sample);
  // Comparing the second text as well catches what value equality hides: -0.0 equals 0.0 as a
  // float but is written differently.
  EXPECT_EQ(write_reading_json(*back), text);
  EXPECT_TRUE(write_reading_json_checked(sample).has_value());
}

TEST(ReadingJson, GoldenCompactText) {
  // The version is not set here, yet the golden text has "version":1, so a default Carried already
  // holds the version that is written.
  Carried c;
  c.print = "00000000000000ff";
  PageNotation p;
  p.staves = {{0.125f, 1.0f, 0.0f, 0.5f, 0, std::nullopt}};
  Measure m;
  // 0.1 has no exact float. The golden text expects "0.1", not the longer digits that the same
  // float shows once it is widened to double.
  m.x0 = 0.1f;
  m.x1 = 0.5f;
  m.clef = Clef::G;
  // Music is either a value or a culprit. The failure side is written as an object with one key,
  // here {"Err":"Empty"}.
  m.music = unexpected(Culprit::Empty);
  m.expected = Frac{1, 1};
  p.measures = {m};
  p.size_pts = {595.0f, 842.0f};
  // DaCapo carries an end, so it is written as {"DaCapo":"Fine"}, while a sign without an end is
  // written as a bare string.
  p.form.jumps = {{0, 0.25f, 0.5f, {JumpKind::Sign::DaCapo, JumpEnd::Fine}}};
  // This copies p, so the page has to be complete by now. Later changes go through c.pages[0].
  c.pages = {p};
  // The adjacent raw literals join into one string without breaks. It fixes the order of the keys,
  // the null for each absent optional and the [] for each empty list, so renaming, moving or
  // adding a written field fails here.
  const std::string golden =
      R"({"version":1,"print":"00000000000000ff","pages":[{"staves":[{"top":0.125,"bottom":1.0,"x0":0.0,"x1":0.5,)"
      R"("system":0,"name":null}],"measures":[{"staff":0,"x0":0.1,"x1":0.5,"clef":"G","music":{"Err":"Empty"},)"
      R"("culprit_x":null,"expected":{"num":1,"den":1},"partial":null,"left_out":[],"by_eye":[],"left_out_notes":[],)"
      R"("items":[],"readings":[],"key_in_doubt":false}],"tabs":[],"size_pts":[595.0,842.0],"drawn_as_paths":[],)"
      R"("text_meter":false,)"
      R"("fingerings":{"fingerings":[]},"form":{"repeats":[],"voltas":[],"jumps":[{"staff":0,"x0":0.25,"x1":0.5,)"
      R"("jump":{"DaCapo":"Fine"}}]},"groups":[],"slurs":[],"slur_skips":[],"edge_slurs":[],"slur_engraver":"Other",)"
      R"("lyrics":[],"tempos":[],"articulations":[],"dynamics":[],"chords":[],"hairpins":[],"ottavas":[],)"
      R"("systems":[],"overridden":[],"lost_staves":[]}]})";
  EXPECT_EQ(write_reading_json(c), golden);
  // Reading the literal, not the text just written, shows that stored text still loads even if
  // writer and reader were changed together.
  auto back = read_reading_json<Carried>(golden);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, c);
  // A reading stored before lost staves were told loads with none.
  std::string older = golden;
  // The leading comma goes with the member, so the rest stays valid JSON. If the member were not
  // found, erase would throw on the npos position, so a renamed field cannot pass unnoticed.
  older.erase(older.find(R"(,"lost_staves":[])"), std::string_view(R"(,"lost_staves":[])").size());
  auto old_back = read_reading_json<Carried>(older);
  ASSERT_TRUE(old_back) << old_back.error().text();
  // c still has no lost staves at this point, so equality shows that the absent key became an
  // empty list.
  EXPECT_EQ(*old_back, c);
  // And a lost staff is kept.
  c.pages[0].lost_staves = {{0.25f, 0.375f, 0.0f, 1.0f}};
  // The values 0.25 and 0.375 are exact in binary, so the text expected below does not depend on
  // rounding.
  const std::string told = write_reading_json(c);
  EXPECT_NE(told.find(R"("lost_staves":[{"top":0.25,"bottom":0.375,"x0":0.0,"x1":1.0}])"), std::string::npos) << told;
  auto told_back = read_reading_json<Carried>(told);
  ASSERT_TRUE(told_back) << told_back.error().text();
  EXPECT_EQ(*told_back, c);
}

// Shortest form means the fewest digits that still read back as the same float. Stored texts
// depend on this spelling, since the golden text is compared character by character.
TEST(ReadingJson, FloatsInShortestForm) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole numbers keep a ".0", even 16777216.0, so they stay recognisable as floats. Very small
  // and very large values use an exponent without plus sign or padding: 1e-7, not 1e-07, and
  // 3.4028235e38, not e+38. The sign of negative zero is kept.
  const Case cases[] = {
      {0.125f, "0.125"},
      {1.0f, "1.0"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {0.1f, "0.1"},
      {3.0f, "3.0"},
      {16777216.0f, "16777216.0"},
      {1e-7f, "1e-7"},
      {1.5e-7f, "1.5e-7"},
      {3.4028235e38f, "3.4028235e38"},
      {-2.5f, "-2.5"},
  };
  for (const Case& c : cases) {
    // Only left varies; the other three sides stay zero, so the expected text differs between
    // cases in one place.
    Rect r{c.value, 0, 0, 0};
    std::string text = write_reading_json(r);
    EXPECT_EQ(text, std::string(R"({"left":)") + c.text + R"(,"top":0.0,"right":0.0,"bottom":0.0})") << c.text;
    auto back = read_reading_json<Rect>(text);
    ASSERT_TRUE(back);
    // The equality below treats -0.0 and 0.0 as the same, so the sign bit needs its own check.
    EXPECT_EQ(std::signbit(back->left), std::signbit(c.value));
    EXPECT_EQ(back->left, c.value);
  }
}

// Finite floats of every magnitude read back bit for bit.
TEST(ReadingJson, FloatsReadBackExactly) {
  // The measure serves only as a container: its left_out list holds pairs of floats, so one write
  // and one read cover them all.
  Measure m;
  // A fixed start value gives the same floats on every run, so a failure can be repeated.
  std::uint32_t state = 12345;
  // Unsigned arithmetic wraps at 32 bits by definition, which the generator relies on. With a
  // signed type the overflow would be undefined.
  auto next = [&] { return state = state * 1664525u + 1013904223u; };
  while (m.left_out.size() < 40000) {
    // Elements of a braced list are evaluated from left to right, so the first draw always lands
    // in bits[0]. Two calls passed as function arguments would have no such order.
    std::uint32_t bits[2] = {next(), next()};
    float f[2];
    // Copying raw bits spreads the values over the exponents, tiny ones and subnormals included,
    // where drawing from a numeric range would favour large magnitudes. memcpy is the defined way
    // to view the integers as floats.
    std::memcpy(f, bits, sizeof f);
    // Bit patterns with all exponent bits set are infinities or NaNs and would be written as null.
    // If either half is one, the pair is dropped, which is why the loop counts stored points and
    // not draws.
    if (std::isfinite(f[0]) && std::isfinite(f[1])) m.left_out.push_back({f[0], f[1]});
  }
  // The random draws are unlikely to hit the limits, so they are added by hand. The smallest
  // subnormal must not become zero, and the largest finite value must not round up to infinity.
  m.left_out.push_back({std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max()});
  // The float just above 1 needs enough digits to stay apart from it: 1.0000001 reads back
  // correctly, while 1.0 would lose the last bit.
  m.left_out.push_back({-std::numeric_limits<float>::min(), std::nextafter(1.0f, 2.0f)});
  auto back = read_reading_json<Measure>(write_reading_json(m));
  ASSERT_TRUE(back) << back.error().text();
  // The loop below indexes both lists by the same i, so a difference in size has to stop the test
  // first.
  ASSERT_EQ(back->left_out.size(), m.left_out.size());
  for (std::size_t i = 0; i < m.left_out.size(); ++i) {
    // Comparing bytes is stricter than comparing values: -0.0 read back as 0.0 would fail here.
    EXPECT_EQ(std::memcmp(&back->left_out[i], &m.left_out[i], sizeof(PagePoint)), 0)
        << m.left_out[i].x << " " << m.left_out[i].y;
  }
}

// A float that is not finite is written as null, which does not read back;
// the checked writer refuses such a reading.
TEST(ReadingJson, NonFiniteFloatsDoNotReadBack) {
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    PageNotation p;
    p.size_pts = {bad, 842.0f};
    // The plain writer reports no failure for such a value; it produces valid JSON that merely
    // cannot be read back. Callers who need to know beforehand use the checked writer.
    std::string text = write_reading_json(p);
    EXPECT_NE(text.find(R"("size_pts":[null,842.0])"), std::string::npos);
    auto back = read_reading_json<PageNotation>(text);
    ASSERT_FALSE(back);
    // The refusal comes from the type of the element: size_pts holds plain floats, so null is not
    // taken as an absent value there.
    EXPECT_NE(back.error().message.find("invalid type: null, expected f32"), std::string::npos);
    EXPECT_FALSE(write_reading_json_checked(p).has_value());
    // The same rule holds inside a nested point. Here the second coordinate of the head is the bad
    // one, written as [0.5,null].
    LeftOutNote n{60, {0.5f, bad}, {}, {}};
    EXPECT_FALSE(read_reading_json<LeftOutNote>(write_reading_json(n)).has_value());
  }
}

// Reads json as a T and writes it back, or returns "refused: " followed by the error text. One
// signature for all types lets a single table mix them, and the prefix keeps a refusal from being
// mistaken for JSON. A new type in a table needs only reread<T>.
template <class T>
std::string reread(std::string_view json) {
  auto r = read_reading_json<T>(json);
  return r ? write_reading_json(*r) : "refused: " + r.error().text();
}

// Texts that read, with the compact text they are written back as.
TEST(ReadingJson, AcceptedForms) {
  struct Case {
    // Each row stores its own instantiation of reread, which is how the row picks the type to
    // read.
    std::function<std::string(std::string_view)> reread;
    const char* in;
    // The expected text is the writer's normal form: fields in declared order, absent optionals as
    // null, floats with a point, and structs as objects even if they were read from an array.
    const char* out;
  };
  // Structs read from objects in any key order or from arrays in field order. Frac is neither
  // reduced nor checked: 2/4 stays 2/4 and a zero denominator passes. Unknown keys are skipped
  // with their nested values, and escaped keys are decoded before matching. Missing optionals
  // become null, and closed and key_in_doubt become false. An array may leave out such a trailing
  // flag: [0,0.5,0.75,[]] is a whole VoltaMark. For drums, [] and null stay distinct.
  const Case cases[] = {
      {reread<Frac>, R"({"num":2,"den":4})", R"({"num":2,"den":4})"},
      {reread<Frac>, R"({"den":0,"num":1})", R"({"num":1,"den":0})"},
      {reread<Frac>, R"({"num":0,"den":0})", R"({"num":0,"den":0})"},
      {reread<Frac>, R"({"n\u0075m":2,"den":4})", R"({"num":2,"den":4})"},
      {reread<Frac>, " [ 2 , 4 ]\r\n\t", R"({"num":2,"den":4})"},
      {reread<Frac>, R"({ "num" : 4294967295 ,"den":1, "comment": {"a":[1,{"b":null}]} })",
       R"({"num":4294967295,"den":1})"},
      {reread<NoteEvent>, R"({"midi":0,"onset":[0,1],"dur":{"num":1,"den":4},"voice":255})",
       R"({"midi":0,"onset":{"num":0,"den":1},"dur":{"num":1,"den":4},"voice":255})"},
      {reread<NoteRef>, R"({"measure":18446744073709551615,"note":99})",
       R"({"measure":18446744073709551615,"note":99})"},
      {reread<ReadItem>,
       R"({"midi":[],"dur":{"num":1,"den":4},"x":3,"marks":{"flags":0,"beams":0,"dots":0,"numbered":false}})",
       R"({"midi":[],"dur":{"num":1,"den":4},"x":3.0,"up":null,"marks":{"flags":0,"beams":0,"dots":0,"numbered":false}})"},
      {reread<ReadItem>, R"([[60],[1,4],0.5,null,[0,1,2,true]])",
       R"({"midi":[60],"dur":{"num":1,"den":4},"x":0.5,"up":null,"marks":{"flags":0,"beams":1,"dots":2,"numbered":true}})"},
      {reread<LeftOutNote>, R"({"midi":255,"head":[1,2],"onset":[0,1],"dur":[1,2]})",
       R"({"midi":255,"head":[1.0,2.0],"onset":{"num":0,"den":1},"dur":{"num":1,"den":2}})"},
      {reread<Staff>, R"({"top":1e0,"bottom":-0.5E1,"x0":0,"x1":1,"system":3,"comment":"x"})",
       R"({"top":1.0,"bottom":-5.0,"x0":0.0,"x1":1.0,"system":3,"name":null})"},
      {reread<Ornamentation>, R"({"kind":{"Trill":null},"delayed":false,"upper":62,"lower":59})",
       R"({"kind":"Trill","delayed":false,"upper":62,"lower":59})"},
      {reread<DetectedFingering>, R"({"category":{"RightHand":null},"rect":[2,1,0,0],"text":"i","staff_index":0})",
       R"({"category":"RightHand","rect":{"left":2.0,"top":1.0,"right":0.0,"bottom":0.0},"text":"i","staff_index":0})"},
      {reread<VoltaMark>, R"({"staff":0,"x0":0.5,"x1":0.75,"passes":[1,2]})",
       R"({"staff":0,"x0":0.5,"x1":0.75,"passes":[1,2],"closed":false})"},
      {reread<VoltaMark>, R"([0,0.5,0.75,[]])", R"({"staff":0,"x0":0.5,"x1":0.75,"passes":[],"closed":false})"},
      {reread<SystemCues>, R"({"top_staff":2,"x0":0.1,"ends_final":true})",
       R"({"top_staff":2,"x0":0.1,"heading":null,"ends_final":true,"bar_number":null})"},
      {reread<SystemCues>, R"([2,0.1,null,true,null])",
       R"({"top_staff":2,"x0":0.1,"heading":null,"ends_final":true,"bar_number":null})"},
      {reread<JumpMark>, R"({"staff":0,"x0":0,"x1":1,"jump":{"DaCapo":{"End":null}}})",
       R"({"staff":0,"x0":0.0,"x1":1.0,"jump":{"DaCapo":"End"}})"},
      {reread<JumpMark>, R"({"staff":0,"x0":0,"x1":1,"jump":{"Segno":null}})",
       R"({"staff":0,"x0":0.0,"x1":1.0,"jump":"Segno"})"},
      {reread<Pitch>, R"({"step":"\u00df","alter":-128})", "{\"step\":\"\xc3\x9f\",\"alter\":-128}"},
      {reread<Slur>, R"([3,null,null,true,null])", R"({"staff":3,"from":null,"to":null,"above":true,"joined":null})"},
      {reread<Slur>, R"({"staff":0,"above":false})",
       R"({"staff":0,"from":null,"to":null,"above":false,"joined":null})"},
      {reread<OttavaSpan>, R"({"staff":0,"x0":0,"x1":1,"shift":-128})",
       R"({"staff":0,"x0":0.0,"x1":1.0,"shift":-128})"},
      {reread<TempoMark>, R"({"staff":0,"x":0.5,"words":"Lento"})",
       R"({"staff":0,"x":0.5,"words":"Lento","metronome":null})"},
      {reread<Hairpin>, R"({"staff":0,"wedge":"Diminuendo","x0":0,"x1":1,"y":0.5,"runs_on":false,"comes_in":true})",
       R"({"staff":0,"wedge":"Diminuendo","x0":0.0,"x1":1.0,"y":0.5,"start":null,"stop":null,"runs_on":false,"comes_in":true,"joined":null})"},
      {reread<Written>,
       R"({"steps":[-3],"held_steps":[],"tied_steps":[],"clef_changes":[[[1,2],["F",4]]],"unbarred":false,"complete":true,"drums":[]})",
       R"({"steps":[-3],"held_steps":[],"tied_steps":[],"key":null,"meter":null,"clef":null,"clef_changes":[[{"num":1,"den":2},["F",4]]],"unbarred":false,"complete":true,"drums":[]})"},
      {reread<Written>,
       R"({"steps":[],"held_steps":[],"tied_steps":[],"clef_changes":[],"unbarred":false,"complete":true,"drums":null,"key":[0,0,0,1,0,0,0]})",
       R"({"steps":[],"held_steps":[],"tied_steps":[],"key":[0,0,0,1,0,0,0],"meter":null,"clef":null,"clef_changes":[],"unbarred":false,"complete":true,"drums":null})"},
      {reread<Measure>,
       R"({"staff":0,"x0":0,"x1":1,"music":{"Err":{"Empty":null}},"left_out":[],"by_eye":[],"left_out_notes":[],"items":[],"readings":[]})",
       R"({"staff":0,"x0":0.0,"x1":1.0,"clef":null,"music":{"Err":"Empty"},"culprit_x":null,"expected":null,"partial":null,"left_out":[],"by_eye":[],"left_out_notes":[],"items":[],"readings":[],"key_in_doubt":false})"},
      {reread<Measure>,
       R"({"staff":0,"x0":0,"x1":1,"music":{"Err":"Empty"},"left_out":[],"by_eye":[],"left_out_notes":[],"items":[],"readings":[],"key_in_doubt":true})",
       R"({"staff":0,"x0":0.0,"x1":1.0,"clef":null,"music":{"Err":"Empty"},"culprit_x":null,"expected":null,"partial":null,"left_out":[],"by_eye":[],"left_out_notes":[],"items":[],"readings":[],"key_in_doubt":true})"},
      {reread<Measure>, R"([0,0,1,null,{"Err":"Empty"},null,null,null,[],[],[],[],[]])",
       R"({"staff":0,"x0":0.0,"x1":1.0,"clef":null,"music":{"Err":"Empty"},"culprit_x":null,"expected":null,"partial":null,"left_out":[],"by_eye":[],"left_out_notes":[],"items":[],"readings":[],"key_in_doubt":false})"},
      {reread<Carried>, R"({"version":1,"extra":[],"print":"","pages":[]})", R"({"version":1,"print":"","pages":[]})"},
  };
  // The comparison is exact, so a refusal shows up as a readable difference that contains the
  // reader's own message.
  for (const Case& c : cases) EXPECT_EQ(c.reread(c.in), c.out) << c.in;
}

// Every refusal ends the read; the message names what went wrong.
TEST(ReadingJson, Refusals) {
  struct Case {
    std::function<std::string(std::string_view)> reread;
    // A std::string rather than a pointer, because some inputs are joined together from the pieces
    // below and the row must own the result.
    std::string in;
    // Only a part of the error text, so a row may name just the words that matter and leave out
    // the line and column.
    const char* message;
  };
  // Every field of a music value except written, so that the one missing field is the reason for
  // the refusal.
  const std::string music_without_written =
      R"({"length":[1,1],"notes":[],"held":[],"tied":[],"tied_out":[],"ornaments":[],"heads":[],"held_heads":[],"graces":[]})";
  // Begins with a comma and closes the object. A row supplies the start of a measure up to its
  // music value, and the tail completes it, which leaves the music or clef as the only fault.
  const std::string measure_tail = R"(,"left_out":[],"by_eye":[],"left_out_notes":[],"items":[],"readings":[]})";
  // Not const, because the slur engraver row in the table replaces "Other" inside this very
  // string. Whatever needs the untouched page has to be taken from it before the table is built.
  std::string page = write_reading_json(PageNotation{});
  // The cut drops overridden and everything written after it, lost_staves included. The message
  // names overridden, since lost_staves may be absent.
  std::string page_without_overridden = page.substr(0, page.find(R"(,"overridden")")) + "}";
  std::string page_without_two = R"({"staves":[],"measures":[],"tabs":[],"size_pts":[1,1],"drawn_as_paths":[]})";
  // An integer too wide for its field is an invalid value, but 18446744073709551616 is 2 to the
  // 64th, fits no 64-bit integer and is therefore reported as floating point. A short array gives
  // its length; a long one gives "trailing characters", because the reader stops after the last
  // element it expects. Frac skips an unknown key, so "Num" leads to a missing num, while Range
  // refuses unknown keys outright. Enumeration names must match in case, and an enumeration object
  // must hold exactly one key.
  const Case cases[] = {
      // Integers: width, sign, fraction.
      {reread<Frac>, R"({"num":-1,"den":1})", "invalid value: integer `-1`, expected u32"},
      {reread<Frac>, R"({"num":4294967296,"den":1})", "invalid value: integer `4294967296`, expected u32"},
      {reread<Frac>, R"({"num":1.0,"den":1})", "invalid type: floating point"},
      {reread<Frac>, R"({"num":1e2,"den":1})", "invalid type: floating point"},
      {reread<NoteRef>, R"({"measure":18446744073709551616,"note":0})", "invalid type: floating point"},
      {reread<NoteEvent>, R"({"midi":256,"onset":[0,1],"dur":[1,4],"voice":0})",
       "invalid value: integer `256`, expected u8"},
      {reread<NoteEvent>, R"({"midi":60.0,"onset":[0,1],"dur":[1,4],"voice":0})", "invalid type: floating point"},
      {reread<NoteEvent>, R"({"midi":"60","onset":[0,1],"dur":[1,4],"voice":0})", "invalid type: string"},
      {reread<OttavaSpan>, R"({"staff":0,"x0":0,"x1":1,"shift":128})", "invalid value: integer `128`, expected i8"},
      {reread<OttavaSpan>, R"({"staff":0,"x0":0,"x1":1,"shift":1.0})", "invalid type: floating point"},
      {reread<Pitch>, R"({"step":"C","alter":128})", "invalid value: integer `128`, expected i8"},
      {reread<Degree>, R"({"value":-1,"alter":0,"kind":"Add"})", "invalid value: integer `-1`, expected u8"},
      {reread<MetronomeRead>, R"({"unit":"quarter","dots":256,"per_minute":60})", "invalid value"},
      {reread<MetronomeRead>, R"({"unit":"quarter","dots":1.0,"per_minute":60})", "invalid type: floating point"},
      {reread<MetronomeRead>, R"({"unit":"quarter","dots":0,"per_minute":4294967296})", "invalid value"},
      {reread<Carried>, R"({"version":1.0,"print":"","pages":[]})", "invalid type: floating point"},
      {reread<Carried>, R"({"version":-1,"print":"","pages":[]})", "invalid value"},
      {reread<Carried>, R"({"version":4294967296,"print":"","pages":[]})", "invalid value"},
      {reread<Written>,
       R"({"steps":[],"held_steps":[],"tied_steps":[],"clef":["G",256],"clef_changes":[],"unbarred":false,"complete":true})",
       "invalid value: integer `256`, expected u8"},
      {reread<VoltaMark>, R"({"staff":0,"x0":0,"x1":1,"passes":[1,256]})", "invalid value: integer `256`, expected u8"},
      // Other kinds.
      {reread<Marks>, R"({"flags":0,"beams":0,"dots":0,"numbered":1})",
       "invalid type: integer `1`, expected a boolean"},
      {reread<Staff>, R"({"top":null,"bottom":0,"x0":0,"x1":1,"system":0})", "invalid type: null, expected f32"},
      {reread<Staff>, R"({"top":0,"bottom":0,"x0":0,"x1":1,"system":0,"name":5})",
       "invalid type: integer `5`, expected a string"},
      {reread<ReadItem>, R"({"midi":null,"dur":[1,4],"x":0,"marks":[0,0,0,false]})",
       "invalid type: null, expected a sequence"},
      {reread<Pitch>, R"({"step":"","alter":0})", "invalid value: string \"\", expected a character"},
      {reread<Pitch>, R"({"step":"AB","alter":0})", "invalid value: string \"AB\", expected a character"},
      {reread<Range>, R"({"start":0,"middle":1,"end":2})", "unknown field `middle`, expected `start` or `end`"},
      {reread<Articulation>, R"({"staff":0,"kinds":"staccato","x":0,"y":0,"note":null})", "invalid type"},
      {reread<Articulation>, R"({"staff":0,"kinds":["staccato",1],"x":0,"y":0,"note":null})", "invalid type"},
      {reread<Syllable>, R"({"staff":0,"verse":1,"text":"a","syllabic":1,"extend":false,"left":0,"right":0,"base":0})",
       "expected value"},
      {reread<Syllable>,
       R"({"staff":0,"verse":1,"text":"a","syllabic":["Single"],"extend":false,"left":0,"right":0,"base":0})",
       "expected value"},
      // Keys.
      {reread<Frac>, R"({"num":1})", "missing field `den`"},
      {reread<Frac>, R"({"num":1,"num":2,"den":1})", "duplicate field `num`"},
      {reread<Frac>, R"({"num":1,"\u006eum":2,"den":1})", "duplicate field `num`"},
      {reread<Frac>, R"({"Num":1,"den":1})", "missing field `num`"},
      {reread<Carried>, R"({"version":1,"print":"","pages":[],"pages":[]})", "duplicate field `pages`"},
      {reread<PageNotation>, page_without_overridden, "missing field `overridden`"},
      {reread<PageNotation>, page_without_two, "missing field `text_meter`"},
      {reread<Slur>, R"({"staff":0})", "missing field `above`"},
      {reread<Hairpin>, R"({"staff":0,"wedge":"Crescendo","x0":0,"x1":1,"y":0,"comes_in":true})",
       "missing field `runs_on`"},
      {reread<PageFingerings>, R"({})", "missing field `fingerings`"},
      {reread<Measure>,
       R"({"staff":0,"x0":0,"x1":1,"music":{"Err":"Empty"},"left_out":[],"by_eye":[],"left_out_notes":[],"items":[]})",
       "missing field `readings`"},
      {reread<Measure>, R"({"staff":0,"x0":0,"x1":1,"music":{"Ok":)" + music_without_written + "}" + measure_tail,
       "missing field `written`"},
      // Array forms and fixed lengths.
      {reread<Frac>, "[1]", "invalid length 1, expected struct Frac with 2 elements"},
      {reread<Frac>, "[1,2,3]", "trailing characters"},
      {reread<ReadItem>, R"([[60],[1,4],0.5,true])", "invalid length 4, expected struct ReadItem with 5 elements"},
      {reread<Slur>, R"([0,null,null,true])", "invalid length 4, expected struct Slur with 5 elements"},
      {reread<VoltaMark>, R"([0,0.5,0.75])", "invalid length 3, expected struct VoltaMark with 5 elements"},
      {reread<PageFingerings>, "[]", "invalid length 0, expected struct PageFingerings with 1 element"},
      {reread<Measure>, R"([0,0,1,null,{"Err":"Empty"},null,null,null,[],[],[],[]])",
       "struct Measure with 14 elements"},
      {reread<LeftOutNote>, R"({"midi":1,"head":[0.5],"onset":[0,1],"dur":[1,4]})",
       "invalid length 1, expected a tuple of size 2"},
      {reread<LeftOutNote>, R"({"midi":1,"head":[0.5,0.5,0.5],"onset":[0,1],"dur":[1,4]})", "trailing characters"},
      {reread<Written>,
       R"({"steps":[],"held_steps":[],"tied_steps":[],"key":[0,0,0,0,0,0],"clef_changes":[],"unbarred":false,"complete":true})",
       "invalid length 6, expected an array of length 7"},
      {reread<Written>,
       R"({"steps":[],"held_steps":[],"tied_steps":[],"key":[0,0,0,0,0,0,0,0],"clef_changes":[],"unbarred":false,"complete":true})",
       "trailing characters"},
      {reread<Written>,
       R"({"steps":[],"held_steps":[],"tied_steps":[],"clef":"G","clef_changes":[],"unbarred":false,"complete":true})",
       "expected a tuple of size 2"},
      {reread<Written>,
       R"({"steps":[],"held_steps":[],"tied_steps":[],"drums":[[0.5,0.5]],"clef_changes":[],"unbarred":false,"complete":true})",
       "invalid length 2, expected a tuple of size 3"},
      {reread<Frac>, R"("1/2")", "expected struct Frac"},
      {reread<Frac>, "null", "expected struct Frac"},
      // Enumerations.
      {reread<Ornamentation>, R"({"kind":"trill","delayed":false,"upper":0,"lower":0})",
       "unknown variant `trill`, expected one of `Trill`, `Prall`, `Mordent`, `Turn`, `ReverseTurn`"},
      {reread<Measure>, R"({"staff":0,"x0":0,"x1":1,"music":{"Err":"ambiguous"})" + measure_tail,
       "unknown variant `ambiguous`, expected one of `UnknownGlyph`, `GraceOrCue`, `Harmonic`, `NoClef`, "
       "`StrayAccidental`, `UnreadNote`, `Tuplet`, `Ottava`, `DoesNotFill`, `Ambiguous`, `Empty`, `TabDisagrees`, "
       "`Unpitched`"},
      {reread<Measure>, R"({"staff":0,"x0":0,"x1":1,"music":"Err")" + measure_tail,
       "invalid type: unit variant, expected newtype variant"},
      {reread<Measure>, R"({"staff":0,"x0":0,"x1":1,"music":"Fine")" + measure_tail,
       "unknown variant `Fine`, expected `Ok` or `Err`"},
      {reread<Measure>, R"({"staff":0,"x0":0,"x1":1,"music":{})" + measure_tail, "expected value"},
      {reread<Measure>, R"({"staff":0,"x0":0,"x1":1,"music":{"Err":"Empty","Ok":null})" + measure_tail,
       "expected value"},
      {reread<Measure>, R"({"staff":0,"x0":0,"x1":1,"music":null)" + measure_tail, "expected value"},
      {reread<Measure>, R"({"staff":0,"x0":0,"x1":1,"music":["Err","Empty"])" + measure_tail, "expected value"},
      {reread<Measure>, R"({"staff":0,"x0":0,"x1":1,"clef":"g","music":{"Err":"Empty"})" + measure_tail,
       "unknown variant `g`, expected one of `G`, `G8vb`, `G8va`, `G15ma`, `F`, `F8vb`, `F8va`, `C`, `Percussion`, "
       "`PercussionOneLine`"},
      {reread<Written>,
       R"({"steps":[],"held_steps":[],"tied_steps":[],"drums":[[0,0,"x"]],"clef_changes":[],"unbarred":false,"complete":true})",
       "unknown variant `x`, expected one of `Normal`, `X`, `CircleX`, `Triangle`, `InvertedTriangle`, `Slash`"},
      {reread<Syllable>,
       R"({"staff":0,"verse":1,"text":"a","syllabic":"single","extend":false,"left":0,"right":0,"base":0})",
       "unknown variant `single`"},
      {reread<Degree>, R"({"value":9,"alter":0,"kind":"add"})",
       "unknown variant `add`, expected one of `Add`, `Alter`, `Subtract`"},
      {reread<Hairpin>, R"({"staff":0,"wedge":"Decrescendo","x0":0,"x1":1,"y":0,"runs_on":false,"comes_in":true})",
       "unknown variant `Decrescendo`, expected `Crescendo` or `Diminuendo`"},
      {reread<SlurSkip>, R"({"staff":0,"why":"pageturn"})",
       "expected one of `Tie`, `Tuplet`, `OneNote`, `Rest`, `Grace`, `Between`, `Nowhere`, `RefusedBar`, `NotANote`, "
       "`RefusedStaff`, `TwoStaves`, `Unpaired`, `PageTurn`"},
      {reread<DetectedFingering>, R"({"category":"lefthand","rect":[0,0,0,0],"text":"","staff_index":0})",
       "expected one of `LeftHand`, `RightHand`, `StringNumber`"},
      {reread<PageNotation>, page.replace(page.find("\"Other\""), 7, "\"Lilypond\""),
       "expected one of `MuseScore`, `Finale`, `Dorico`, `Capella`, `Sibelius`, `LilyPond`, `Other`"},
      {reread<JumpMark>, R"({"staff":0,"x0":0,"x1":1,"jump":"DaCapo"})",
       "invalid type: unit variant, expected newtype variant"},
      {reread<JumpMark>, R"({"staff":0,"x0":0,"x1":1,"jump":"segno"})",
       "unknown variant `segno`, expected one of `Segno`, `Coda`, `ToCoda`, `Fine`, `DaCapo`, `DalSegno`"},
      {reread<JumpMark>, R"({"staff":0,"x0":0,"x1":1,"jump":{"DaCapo":"Segno"}})",
       "unknown variant `Segno`, expected one of `End`, `Fine`, `Coda`"},
      {reread<JumpMark>, R"({"staff":0,"x0":0,"x1":1,"jump":{"Segno":null,"Coda":null}})", "expected value"},
      {reread<JumpMark>, R"({"staff":0,"x0":0,"x1":1,"jump":{"Segno":1}})", "invalid type: integer `1`"},
      {reread<JumpMark>, R"({"staff":0,"x0":0,"x1":1,"jump":3})", "expected value"},
      {reread<JumpMark>, R"({"staff":0,"x0":0,"x1":1,"jump":{}})", "expected value"},
      // Malformed JSON and what follows the value.
      {reread<Frac>, R"({"num":1,"den":2} x)", "trailing characters"},
      {reread<Frac>, R"({"num":1,"den":2}{})", "trailing characters"},
      {reread<Frac>, R"({"num":1,"den":2,})", "trailing comma"},
      {reread<ReadItem>, R"({"midi":[1,],"dur":[1,4],"x":0,"marks":[0,0,0,false]})", "trailing comma"},
      {reread<Frac>, R"({"num" 1,"den":2})", "expected `:`"},
      {reread<Frac>, R"({num:1,"den":2})", "key must be a string"},
      {reread<Frac>, R"({"num":1,"den":)", "EOF while parsing"},
      {reread<Frac>, "", "EOF while parsing"},
  };
  for (const Case& c : cases) {
    std::string got = c.reread(c.in);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It fails when the input was accepted, even if the message happened to occur in the
    // written text.
    EXPECT_EQ(got.rfind("refused: ", 0), 0u) << c.in << " -> " << got;
    EXPECT_NE(got.find(c.message), std::string::npos) << c.in << "\n  got: " << got << "\n  want: " << c.message;
  }
}

TEST(ReadingJson, ErrorsCarryTheirPlace) {
  // The line break inside the object puts the bad value on the second line. -4 is refused because
  // den is unsigned.
  auto r = read_reading_json<Frac>("{\"num\":1,\n  \"den\":-4}");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().line, 2u);
  // Only the line is fixed exactly; the column merely has to be set, so the reader may point at
  // the start or the end of the number.
  EXPECT_GT(r.error().column, 0u);
  // text() adds the place to the message, whereas the message field is compared without it
  // elsewhere.
  EXPECT_NE(r.error().text().find(" at line 2 column "), std::string::npos);
}

TEST(ReadingJson, EveryEnumerationNameReadsInBothForms) {
  Carried sample = testing::sample_carried();
  std::string text = write_reading_json(sample);
  // Every unit variant that the sample writes as "Name" reads also as {"Name":null}.
  const std::set<std::string> names = {"Trill",
                                       "Prall",
                                       "Mordent",
                                       "Turn",
                                       "ReverseTurn",
                                       "UnknownGlyph",
                                       "GraceOrCue",
                                       "Harmonic",
                                       "NoClef",
                                       "StrayAccidental",
                                       "UnreadNote",
                                       "Tuplet",
                                       "Ottava",
                                       "DoesNotFill",
                                       "Ambiguous",
                                       "Empty",
                                       "TabDisagrees",
                                       "Unpitched",
                                       "G",
                                       "G8vb",
                                       "G8va",
                                       "G15ma",
                                       "F",
                                       "F8vb",
                                       "F8va",
                                       "C",
                                       "Percussion",
                                       "PercussionOneLine",
                                       "Normal",
                                       "X",
                                       "CircleX",
                                       "Triangle",
                                       "InvertedTriangle",
                                       "Slash",
                                       "Single",
                                       "Begin",
                                       "Middle",
                                       "End",
                                       "Add",
                                       "Alter",
                                       "Subtract",
                                       "Crescendo",
                                       "Diminuendo",
                                       "Tie",
                                       "OneNote",
                                       "Rest",
                                       "Grace",
                                       "Between",
                                       "Nowhere",
                                       "RefusedBar",
                                       "NotANote",
                                       "RefusedStaff",
                                       "TwoStaves",
                                       "Unpaired",
                                       "PageTurn",
                                       "LeftHand",
                                       "RightHand",
                                       "StringNumber",
                                       "MuseScore",
                                       "Finale",
                                       "Dorico",
                                       "Capella",
                                       "Sibelius",
                                       "LilyPond",
                                       "Other",
                                       "Fine",
                                       "Coda",
                                       "Segno",
                                       "ToCoda"};
  // Collects a copy of text in which the listed names are turned into objects. DaCapo is not among
  // the names, since it carries an end and has no bare form: {"DaCapo":"Fine"} becomes
  // {"DaCapo":{"Fine":null}}.
  std::string objects;
  std::size_t converted = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Taking the next quote as the end is enough for the lookup, because no listed name contains
    // an escape. Other strings have their end worked out again below.
    std::size_t end = text[i] == '"' ? text.find('"', i + 1) : std::string::npos;
    // A string followed by a colon is a key and must stay a string. The match goes by text alone,
    // so a plain text or pitch step in the sample that equals a name, such as "C", would be
    // rewritten too.
    if (end != std::string::npos && text[end + 1] != ':' && names.count(text.substr(i + 1, end - i - 1))) {
      // The substring includes both quotes: "Trill" becomes {"Trill":null}.
      objects += "{" + text.substr(i, end - i + 1) + ":null}";
      ++converted;
      // Moves to the closing quote, and the loop's own increment steps past it. Stopping earlier
      // would take that quote for the start of a new string.
      i = end;
    } else if (end != std::string::npos) {
      // Finds the true end of a key or text by stepping over a backslash together with the
      // character after it. In "a\"b" the inner quote is skipped; otherwise the walk would lose
      // track of what is inside a string.
      std::size_t close = i + 1;
      while (text[close] != '"') close += text[close] == '\\' ? 2 : 1;
      objects += text.substr(i, close - i + 1);
      i = close;
    } else {
      objects += text[i];
    }
  }
  // Guards against a test that passes without testing: if the sample or the quoting changed so
  // that few names matched, the read below would prove little.
  EXPECT_GT(converted, 70u);
  ASSERT_NE(objects, text);
  auto back = read_reading_json<Carried>(objects);
  ASSERT_TRUE(back) << back.error().text();
  // Both spellings must give the same value, so the rewritten text is compared with the sample
  // itself and not with a second reading.
  EXPECT_EQ(*back, sample);
}

TEST(ReadingJson, SharedTextsShareOneCopyPerReading) {
  // Two equal texts, one that differs only in case and an empty one, so that sharing can be told
  // apart from equality.
  const std::string text = R"({"staff":0,"kinds":["staccato","staccato","Staccato",""],"x":0,"y":0,"note":null})";
  auto a = read_reading_json<Articulation>(text);
  ASSERT_TRUE(a);
  ASSERT_EQ(a->kinds.size(), 4u);
  // same_copy asks whether two texts share their storage, which is more than being equal. Repeated
  // marks in one reading are thus held once.
  EXPECT_TRUE(a->kinds[0].same_copy(a->kinds[1]));
  // Sharing goes by exact spelling. Folding case here would change the text that is written back.
  EXPECT_FALSE(a->kinds[0].same_copy(a->kinds[2]));
  EXPECT_EQ(a->kinds[2], "Staccato");
  EXPECT_TRUE(a->kinds[3].empty());

  // The missing bass is accepted, as it is optional.
  auto chord = read_reading_json<ChordRead>(R"({"root":{"step":"C","alter":0},"kind":"major","text":"","degrees":[]})");
  ASSERT_TRUE(chord);
  // A known kind takes the program's constant instead of a copy of its own, so it is shared
  // between readings too.
  EXPECT_TRUE(chord->kind.same_copy(*chord_kind_constant("major")));
  EXPECT_FALSE(chord_kind_constant("Major"));
  // An unknown kind is no error: it is kept as text, so a reading with an unfamiliar kind still
  // loads. The root is given in array form, step first and then alter.
  auto own = read_reading_json<ChordRead>(
      R"({"root":["C",0],"kind":"no-such-kind","text":"x","degrees":[],"bass":null})");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->kind, "no-such-kind");
  for (const char* kind : {"Dominant-ninth", "dominant 9th"}) {  // not chord kind names: kept as they stand
    auto other = read_reading_json<ChordRead>(R"({"root":["C",0],"kind":")" + std::string(kind) +
                                              R"(","text":"9","degrees":[],"bass":null})");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->kind, kind);
    // The lookup folds neither case nor spaces nor abbreviations, so near misses of a known name
    // find no constant.
    EXPECT_FALSE(chord_kind_constant(kind));
  }
  // The exact spelling, as against the two near misses above, does find the constant.
  auto ninth = read_reading_json<ChordRead>(R"({"root":["C",0],"kind":"dominant-ninth","text":"9","degrees":[]})");
  ASSERT_TRUE(ninth);
  EXPECT_TRUE(ninth->kind.same_copy(*chord_kind_constant("dominant-ninth")));
  auto none = read_reading_json<Articulation>(R"({"staff":0,"kinds":[],"x":0,"y":0,"note":null})");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->kinds.empty());
  // Range refuses unknown keys but not a different order: end comes first here and still lands in
  // the right field.
  auto group = read_reading_json<Range>(R"({"end":2,"start":0})");
  ASSERT_TRUE(group);
  EXPECT_EQ(group->end, 2u);
}

TEST(ReadingText, PitchesAndChordSymbols) {
  EXPECT_EQ(pitch_text(U'C', 0), "C");
  // The alteration is a count of signs: 2 gives two sharps, and -2 below gives two flats after the
  // letter B.
  EXPECT_EQ(pitch_text(U'F', 2), "F##");
  EXPECT_EQ(pitch_text(U'B', -2), "Bbb");
  // One letter and 128 flats make 129 characters. -128 is the lowest 8-bit value and its negation
  // does not fit in 8 bits, so the count has to be taken in a wider type.
  EXPECT_EQ(pitch_text(U'B', -128).size(), 129u);
  // The step is a code point, not a byte: U+00DF comes out as two bytes of UTF-8 before the sharp.
  EXPECT_EQ(pitch_text(U'\u00df', 1), "\xc3\x9f#");
  ChordRead c{{U'C', 0}, SharedText::literal("minor-seventh"), "m7", {}, Pitch{U'G', 0}};
  // The symbol is the root, the text as it was read, and the bass after a slash. The kind does not
  // show: "minor-seventh" contributes nothing, and the "m7" comes from the text.
  EXPECT_EQ(format_chord_symbol(c), "Cm7/G");
  c = {{U'B', -1}, SharedText::literal("major"), "", {}, Pitch{U'F', 1}};
  // With an empty text the slash follows the root directly. The flat and the sharp show that root
  // and bass are both spelled with their alterations.
  EXPECT_EQ(format_chord_symbol(c), "Bb/F#");
  c.bass.reset();
  // Without a bass the slash goes as well, not just the note after it.
  EXPECT_EQ(format_chord_symbol(c), "Bb");
}

}  // namespace
}  // namespace tolvarine::score_reader
