/*
 * Reads a small document into a struct and writes it back, using a field table and a list of enum
 * names declared beside the struct.
 */
#include <gtest/gtest.h>
#include "tolvarine/base/json_reader.hpp"
namespace json = tolvarine::base::json;
namespace demo {
enum class Shape : std::uint8_t { Strip, Box };
inline std::span<const std::string_view> json_variant_names(Shape) {
  static constexpr std::string_view names[] = {"Strip", "Box"};
  return names;
}
struct Tape { std::string id; std::uint16_t page = 0; Shape shape{}; std::pair<float,float> start{}; std::optional<std::uint32_t> flash; };
constexpr auto json_record(std::type_identity<Tape>) {
  using R = Tape;
  using namespace json;
  return record<R>("Tape", field<&R::id>("id"), field<&R::page>("page"), field<&R::shape>("shape"),
                   field<&R::start>("start"), field<&R::flash>("flash", Presence::optional));
}
}
TEST(JsonSmoke, ReadsAndWrites) {
  // No field is called "x", so its nested value is passed over, and the absent "flash" is accepted
  // because it is marked optional.
  auto t = json::read_document<demo::Tape>(R"({"id":"a","page":3,"shape":"Box","start":[1,2.5],"x":[[{}]]})");
  ASSERT_TRUE(t) << t.error().text();
  // An empty optional is written as null, not left out.
  EXPECT_EQ(json::to_text(*t), R"({"id":"a","page":3,"shape":"Box","start":[1.0,2.5],"flash":null})");
}
