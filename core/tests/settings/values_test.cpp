/*
 * Checks how enums and variants with a value travel between JSON text and C++ types. Reading
 * yields a value or an error with a message, and writing yields text. The tests go from accepted
 * names, through the messages for refused input, to variants that carry a payload.
 */
#include "tolvarine/core/settings/values.hpp"

#include <gtest/gtest.h>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/records/codec.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/json.hpp"

namespace tolvarine::core {
namespace {
namespace json = base::json;

// Turns both outcomes into text, so input that is accepted by mistake fails the comparison instead
// of touching an error that does not exist.
template <class T>
std::string error_of(std::string_view text) {
  auto r = json::read_document<T>(text);
  return r ? std::string("accepted") : r.error().message;
}

TEST(JsonEnums, NamesAndIndexes) {
  static_assert(enum_count<ChordKind>() == 29);
  static_assert(enum_name(ChordKind::Add11) == "Add11");
  static_assert(enum_from_name<PedalAction>("None") == PedalAction::None);
  EXPECT_EQ(*json::read_document<PitchAccidental>(R"("Natural")"), PitchAccidental::Natural);
  EXPECT_EQ(static_cast<int>(*json::read_document<AccidentalKind>(R"("Natural")")), 2);
  // A variant without a payload may be a bare name or an object holding null; both give the same
  // value.
  auto stems = json::read_document<std::vector<StemDirection>>(R"(["Up", "Auto", {"Down": null}])");
  ASSERT_TRUE(stems);
  EXPECT_EQ(*stems, (std::vector{StemDirection::Up, StemDirection::Auto, StemDirection::Down}));
  EXPECT_EQ(json::to_text(AuditionVerdict::down), R"("down")");
  // The settings file and the annotation records share one definition of each
  // type: what the JSON reader fills is what the binary writer encodes.
  auto alterations = json::read_document<std::vector<ChordAlteration>>(R"(["Flat5", "No5"])");
  ASSERT_TRUE(alterations);
  // Eight bytes hold the count, 2, lowest byte first. Each enumerator then takes four: 0 for Flat5
  // and 8 for No5.
  EXPECT_EQ(to_record_bytes(*alterations), (Bytes{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0}));
}

TEST(JsonEnums, Rejections) {
  EXPECT_NE(error_of<AuditionVerdict>(R"("Up")").find("unknown variant `Up`"), std::string::npos);
  EXPECT_EQ(error_of<AuditionVerdict>("0"), "expected value");
  EXPECT_EQ(error_of<AuditionVerdict>(R"({"up": 1})").substr(0, 13), "invalid type:");
  // An object must name exactly one variant, so two keys fail just as the empty object does below.
  EXPECT_EQ(error_of<InstrumentChoice>(R"({"Auto": null, "Fixed": "Piano"})"), "expected value");
  EXPECT_NE(error_of<InstrumentChoice>(R"("Fixed")").find("newtype variant"), std::string::npos);
  EXPECT_NE(error_of<InstrumentChoice>(R"({"Fixed": "Cello"})").find("unknown variant"), std::string::npos);
  EXPECT_NE(error_of<RampEvery>(R"("Seconds")").find("newtype variant"), std::string::npos);
  // The number must fit 16 bits: 70000 is refused, while 65535 is accepted in the next test.
  EXPECT_NE(error_of<RampEvery>(R"({"Bars": 70000})").find("invalid value"), std::string::npos);
  EXPECT_EQ(error_of<RampEvery>("{}"), "expected value");
}

TEST(JsonEnums, VariantsCarryingValues) {
  EXPECT_EQ(json::read_document<InstrumentChoice>(R"({"Auto": null})")->fixed, std::nullopt);
  EXPECT_EQ(json::read_document<InstrumentChoice>(R"({"Fixed": {"Violin": null}})")->fixed,
            AuditionInstrumentKind::Violin);
  EXPECT_EQ(*json::read_document<RampEvery>(R"({"Seconds": 65535})"), (RampEvery{RampEvery::Unit::Seconds, 65535}));
  EXPECT_EQ(json::to_text(InstrumentChoice{AuditionInstrumentKind::Piano}), R"({"Fixed":"Piano"})");
  EXPECT_EQ(json::to_text(InstrumentChoice{}), R"("Auto")");
  EXPECT_EQ(json::to_text(RampEvery{}), R"({"Bars":4})");
}

}  // namespace
}  // namespace tolvarine::core
