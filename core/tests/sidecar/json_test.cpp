/*
 * Checks the JSON form of an annotation file against its binary form and against exact error
 * messages. A seeded filler builds a state, state_text writes it as an object or an array, and the
 * loaded result is compared with the same state sent through the binary encoder. The other tests
 * give handwritten documents to the JSON reader to pin key matching, structural rules and values.
 * The key table must follow the order of apply_fields, because names and fields are paired by
 * index.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "records/json_support.hpp"
#include "tolvarine/core/sidecar/json.hpp"
#include "tolvarine/core/sidecar/load.hpp"

namespace tolvarine::core {
namespace {
namespace json = base::json;
using testing::Form;

// The document's keys in field order.
constexpr std::string_view kKeys[] = {"pdf_path",
                                      "embedded_pdf",
                                      "strokes",
                                      "texts",
                                      "barres",
                                      "comments",
                                      "audios",
                                      "zelk_stamps",
                                      "lh_stamps",
                                      "string_stamps",
                                      "ligados",
                                      "accidental_stamps",
                                      "voice_highlights",
                                      "fretboard_diagrams",
                                      "notation_stamps",
                                      "metric_rulers",
                                      "violin_stamps",
                                      "violin_guides",
                                      "violin_fingerboards",
                                      "violin_harmonics",
                                      "piano_stamps",
                                      "piano_guides",
                                      "piano_marks",
                                      "piano_keyboards",
                                      "document_crop",
                                      "masks",
                                      "metric_ruler_rhythms",
                                      "private_comments",
                                      "score_map",
                                      "metric_ruler_beams",
                                      "comment_signs",
                                      "audio_takes",
                                      "audio_take_notes",
                                      "hairpin_guides",
                                      "score_patches",
                                      "chord_stamps",
                                      "staff_bars"};

// Two records in every collection, every optional value set.
SidecarState sample_state(std::uint32_t seed) {
  // The same seed gives the same state on each run, so a failure can be repeated.
  testing::RandomFiller filler(seed);
  SidecarState s;
  // Chooses by field type at compile time: a text set, a map, or a single value. The set is tested
  // first because it has no mapped_type and would otherwise land in the last branch.
  auto fill = [&](auto& field) {
    using F = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::is_same_v<F, TextSet>) {
      field = {"c-1", "c-2"};
    } else if constexpr (requires { typename F::mapped_type; }) {
      for (int i = 0; i < 2; ++i) {
        auto rec = filler.make<typename F::mapped_type>();
        testing::scrub(rec);
        // The key is made up here, independently of the record's own id, so the two need not
        // agree.
        field.emplace("id-" + std::to_string(i), std::move(rec));
      }
    } else {
      field = filler.make<F>();
      testing::scrub(field);
    }
  };
  s.apply_fields([&](auto&... f) { (fill(f), ...); });
  // These three assignments replace what the generic fill produced, so they must come after it.
  s.pdf_path = "/scores/étude.pdf";
  s.embedded_pdf = Bytes{0x25, 0x50, 0x44, 0x46};
  s.document_crop = DocumentCrop{0.1f, 0.2f, 0.9f, 0.8f, 90};
  return s;
}

std::string state_text(const SidecarState& s, Form form) {
  testing::JsonEmitter e(form);
  e.raw(form == Form::object ? "{\n" : "[\n");
  std::size_t i = 0;
  s.apply_fields([&](const auto&... f) {
    auto one = [&](const auto& field) {
      // The comma goes before each field but the first, since the reader refuses a trailing comma.
      if (i) e.raw(",\n");
      // Only the object form carries names; in the array form a field is known by its position
      // alone. The table needs an entry for each visited field, or this index would run past its
      // end.
      if (form == Form::object) e.raw("\"" + std::string(kKeys[i]) + "\": ");
      e.value(field);
      ++i;
    };
    (one(f), ...);
  });
  e.raw(form == Form::object ? "\n}\n" : "\n]\n");
  return e.take();
}

// Returns a view and not a copy, so the text must outlive its use; callers pass named strings.
ByteView bytes_of(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

TEST(SidecarJson, LoadsLikeItsBinaryTwin) {
  for (std::uint32_t seed : {3u, 11u}) {
    const SidecarState state = sample_state(seed);
    auto binary = encode_sidecar(state);
    ASSERT_TRUE(binary);
    auto twin = load_sidecar(*binary);
    ASSERT_TRUE(twin);
    for (Form form : {Form::object, Form::array}) {
      const std::string text = state_text(state, form);
      auto traced = load_sidecar_traced(bytes_of(text));
      // The text is parsed again only when the assertion fails, because the streamed message is
      // not evaluated otherwise. That matters, as a successful read has no error to ask for.
      ASSERT_TRUE(traced) << read_sidecar_json_text(text).error().text();
      EXPECT_EQ(traced->pass, SidecarPass::Json);
      EXPECT_EQ(traced->state, *twin);
      // Equality with the twin alone would miss a value that both readers lose in the same way, so
      // the original is compared too.
      EXPECT_EQ(traced->state, state);
    }
  }
}

// The document's keys match exactly, byte for byte: each of the 37 is read
// (one of the six required ones a second time is a duplicate), any other
// name is passed over.
TEST(SidecarJson, KeyIndex) {
  const std::string six = R"("strokes":{},"texts":{},"barres":{},"comments":{},"audios":{},"zelk_stamps":{})";
  const auto read_with = [&](std::string_view key) {
    // The value true has the wrong type for each known field, so a recognised key gives an error
    // and an unknown one gives "ok". A repeated required key is reported as a duplicate before its
    // value is looked at.
    auto state = read_sidecar_json_text("{" + six + ",\"" + std::string(key) + "\":true}");
    return state ? std::string("ok") : state.error().message;
  };
  for (std::string_view key : kKeys) {
    // Searching with the quotes included matches whole names only.
    const bool required = six.find("\"" + std::string(key) + "\"") != std::string::npos;
    EXPECT_TRUE(read_with(key).starts_with(required ? "duplicate field" : "invalid type: boolean `true`"))
        << key << ": " << read_with(key);
  }
  for (std::string_view other : {"", "Strokes", "stroke", "strokes ", "staff_bars_"})
    EXPECT_EQ(read_with(other), "ok") << other;
}

// Unknown keys are passed over, but their values must still be valid JSON: 5000 nested brackets
// are accepted when closed and refused when left open, and a bad escape fails too. Keys are
// compared after unescaping, so a name with an escaped letter still counts as a duplicate.
TEST(SidecarJson, DocumentRules) {
  const std::string six = R"("strokes":{},"texts":{},"barres":{},"comments":{},"audios":{},"zelk_stamps":{})";
  struct Case {
    std::string input;
    std::string expected;  // "ok" or the message without its place
  };
  // In the array form the first two fields may be absent, but the next six are required. An empty
  // array thus stops at length 2 and seven elements stop at 7, while eight load and the remaining
  // fields take their defaults.
  const Case cases[] = {
      {"[]", "invalid length 2, expected struct SidecarState with 37 elements"},
      {"[null,null,{},{},{},{},{}]", "invalid length 7, expected struct SidecarState with 37 elements"},
      {"[null,null,{},{},{},{},{},{}]", "ok"},
      {"[null, null ]", "invalid length 2, expected struct SidecarState with 37 elements"},
      {"\"state\"", "invalid type: string \"state\", expected struct SidecarState"},
      {"5", "invalid type: integer `5`, expected struct SidecarState"},
      {"{" + six + "} \n", "ok"},
      {"{" + six + "} x", "trailing characters"},
      {R"({"strokes":{},"texts":{},"barres":{},"comments":{},"audios":{}})", "missing field `zelk_stamps`"},
      {"{" + six + R"(,"strokes":{}})", "duplicate field `strokes`"},
      {"{" + six + R"(,"lh_stamps":null})", "invalid type: null, expected a map"},
      {"{" + six + R"(,"embedded_pdf":[0,256]})", "invalid value: integer `256`, expected u8"},
      {"{" + six + R"(,"embedded_pdf":[1.0]})", "invalid type: floating point `1.0`, expected u8"},
      {"{" + six + R"(,"embedded_pdf":"AAEC"})", "invalid type: string \"AAEC\", expected a sequence"},
      {"{" + six + R"(,"score_map":null})", "invalid type: null, expected a string"},
      {"{" + six + R"(,"private_comments":{}})", "invalid type: map, expected a sequence"},
      {"{" + six + R"(,"masks":{"m":{}}})", "missing field `id`"},
      {"{" + six + ",}", "trailing comma"},
      {"{" + six + R"(,"unknown":)" + std::string(5000, '[') + std::string(5000, ']') + "}", "ok"},
      {"{" + six + R"(,"unknown":)" + std::string(5000, '[') + "}", "expected value"},
      {"{" + six + R"(,"unknown":"\uZZZZ"})", "invalid escape"},
      {"{" + six + R"(,"str\u006fkes":{}})", "duplicate field `strokes`"},
      {"{\"comment_signs\":[]," + six + "}", "invalid type: sequence, expected a map"},
  };
  for (const auto& c : cases) {
    auto state = read_sidecar_json_text(c.input);
    const std::string got = state ? "ok" : state.error().message;
    // Only the start of the message is compared, so the expected text may leave out its end. The
    // input is shortened because some cases run to thousands of brackets.
    EXPECT_EQ(got.substr(0, c.expected.size()), c.expected) << c.input.substr(0, 200) << "\n" << got;
  }
}

TEST(SidecarJson, DocumentValues) {
  // Repeated keys inside a map are allowed, unlike repeated fields of the document. The masks are
  // given in array form, with their fields known by position.
  auto state = read_sidecar_json_text(
      R"({"strokes":{},"texts":{},"barres":{},"comments":{},"audios":{},"zelk_stamps":{},)"
      R"("private_comments":["a","b","a"],"score_map":"{\"parts\":[]}","document_crop":null,)"
      R"("comment_signs":{"c":[1,2],"c":[3]},)"
      R"("masks":{"m":["m","a",0,"Strip",[0,0],[1,1],"White",null,0],"m":["n","a",0,"Box",[0,0],[1,1],"White",null,0]}})");
  ASSERT_TRUE(state) << state.error().text();
  EXPECT_EQ(state->private_comments, (TextSet{"a", "b"}));
  // The score map stays plain text: its escapes are undone, but the JSON inside is not parsed.
  EXPECT_EQ(state->score_map, R"({"parts":[]})");
  EXPECT_EQ(state->document_crop, std::nullopt);
  // The later list replaces the earlier one; the two are not joined.
  EXPECT_EQ(state->comment_signs.at("c"), (Bytes{3}));
  ASSERT_EQ(state->masks.size(), 1u);
  EXPECT_EQ(state->masks.at("m").id, "n");  // the later record wins; its id is not the key
  EXPECT_EQ(state->pdf_path, std::nullopt);

  auto eight = read_sidecar_json_text(R"(["p.pdf",null,{},{},{},{},{},{}])");
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->pdf_path, "p.pdf");
  // The path is cleared in a copy, so the check asks whether all the rest is empty while the
  // loaded state stays unchanged.
  EXPECT_TRUE(sidecar_is_empty([&] {
    SidecarState s = *eight;
    s.pdf_path.reset();
    return s;
  }()));

  // A JSON file that does not read leaves the binary error in place.
  const std::string bad = R"({"strokes":{}})";
  // Five of the six required maps are absent, so the text fails as JSON as well, and the load must
  // report an error rather than an empty state.
  auto loaded = load_sidecar(bytes_of(bad));
  ASSERT_FALSE(loaded);
}

}  // namespace
}  // namespace tolvarine::core
