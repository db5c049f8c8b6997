// Reads arbitrary bytes as a JSON document, both as a value tree and as a
// record with every kind of field, and checks that what was read writes out
// as text that reads back to the same tree.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "tolvarine/base/json_reader.hpp"

namespace json = tolvarine::base::json;

namespace fuzz {

enum class Mode : std::uint8_t { Plain, Boxed };
inline std::span<const std::string_view> json_variant_names(Mode) {
  static constexpr std::string_view names[] = {"Plain", "Boxed"};
  return names;
}

struct Inner {
  bool on = false;
  std::uint8_t level = 0;
};
constexpr auto json_record(std::type_identity<Inner>) {
  using json::field;
  return json::record<Inner>("Inner", field<&Inner::on>("on"),
                             field<&Inner::level>("level", json::Presence::defaulted));
}

struct Sample {
  std::string name;
  std::int64_t stamp = 0;
  std::optional<std::uint32_t> count;
  std::pair<float, float> at{};
  std::array<std::uint8_t, 4> colour{};
  Mode mode = Mode::Plain;
  std::vector<Inner> items;
  Inner lenient;
  std::map<std::string, double> table;
};
constexpr auto json_record(std::type_identity<Sample>) {
  using json::field;
  using json::Presence;
  using R = Sample;
  return json::record<R>("Sample", field<&R::name>("name"), field<&R::stamp>("stamp"),
                         field<&R::count>("count", Presence::optional), field<&R::at>("at", Presence::defaulted),
                         field<&R::colour>("colour", Presence::defaulted), field<&R::mode>("mode", Presence::defaulted),
                         field<&R::items>("items", Presence::defaulted),
                         field<&R::lenient, &json::read_lenient<Inner>>("lenient", Presence::defaulted),
                         field<&R::table>("table", Presence::defaulted));
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Floats beyond the float range read as infinite, which is written as null.
  auto sample = json::read_document<fuzz::Sample>(text);
  if (sample && std::isfinite(sample->at.first) && std::isfinite(sample->at.second)) {
    const std::string again = json::to_text(*sample);
    if (!json::read_document<fuzz::Sample>(again)) std::abort();
  }

  auto tree = json::read_document<json::Value>(text);
  if (tree) {
    for (auto layout : {json::Layout::compact, json::Layout::pretty}) {
      auto back = json::read_document<json::Value>(json::to_text(*tree, layout));
      if (!back || json::to_text(*back) != json::to_text(*tree)) std::abort();
    }
  }

  // Skipping accepts exactly the documents that read as a tree, at any depth
  // the tree's depth budget allows.
  json::Reader r(text);
  const bool skipped = r.skip().has_value() && r.finish().has_value();
  if (tree && !skipped) std::abort();
  return 0;
}
