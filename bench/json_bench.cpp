// Reading and writing a 5 MB settings-like JSON document: typed records read
// through their key tables, a validating skip, a value tree, and the
// nlohmann-json DOM parse of the same text for comparison.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "tolvarine/base/json_reader.hpp"

namespace json = tolvarine::base::json;

namespace bench {

// A new enumerator needs its name added at the same place in the array below, which follows the
// order of the enumerators. The array is static, so the returned span stays valid after the call.
enum class ItemType : std::uint8_t { LocalPdf, RemoteRoom };
inline std::span<const std::string_view> json_variant_names(ItemType) {
  static constexpr std::string_view names[] = {"LocalPdf", "RemoteRoom"};
  return names;
}

// A record with strings, lists, optionals and numbers, so that reading it exercises many kinds of
// field. A new member also needs an entry in the key table below, or it is neither read nor
// written.
struct Item {
  std::string id;
  ItemType item_type = ItemType::LocalPdf;
  std::uint64_t last_accessed = 0;
  std::vector<std::string> tags;
  std::optional<float> zoom_factor;
  std::optional<std::string> owner;
  std::optional<std::string> name;
  bool hosted = false;
  bool archived = false;
  std::vector<std::string> members;
  std::optional<std::array<std::uint8_t, 3>> blank_color;
  std::optional<std::string> owner_name;
  std::int64_t created_ms = 0;
};
// The parameter carries only the type, to select this table by overload. The first four keys are
// given without a presence; the rest are marked defaulted and may be absent from the text.
constexpr auto json_record(std::type_identity<Item>) {
  using json::field;
  using json::Presence;
  using R = Item;
  return json::record<R>(
      "HistoryItem", field<&R::id>("id"), field<&R::item_type>("item_type"), field<&R::last_accessed>("last_accessed"),
      field<&R::tags>("tags"), field<&R::zoom_factor>("zoom_factor", Presence::defaulted),
      field<&R::owner>("owner", Presence::defaulted), field<&R::name>("name", Presence::defaulted),
      field<&R::hosted>("hosted", Presence::defaulted), field<&R::archived>("archived", Presence::defaulted),
      field<&R::members>("members", Presence::defaulted), field<&R::blank_color>("blank_color", Presence::defaulted),
      field<&R::owner_name>("owner_name", Presence::defaulted),
      field<&R::created_ms>("created_ms", Presence::defaulted));
}

// The root of the document. Nearly all of its text comes from the items; the maps add objects
// whose keys are data rather than names known from a table.
struct Config {
  std::string username;
  std::vector<Item> items;
  std::map<std::string, std::pair<float, float>> rail_positions;
  std::map<std::string, std::string> score_overrides;
  std::array<std::uint8_t, 4> last_pen_color{};
  float last_pen_thickness = 2.0f;
  bool show_tip_bar = true;
};
constexpr auto json_record(std::type_identity<Config>) {
  using json::field;
  using json::Presence;
  using R = Config;
  return json::record<R>("HistoryConfig", field<&R::username>("username"), field<&R::items>("items"),
                         field<&R::rail_positions>("rail_positions", Presence::defaulted),
                         field<&R::score_overrides>("score_overrides", Presence::defaulted),
                         field<&R::last_pen_color>("last_pen_color", Presence::defaulted),
                         field<&R::last_pen_thickness>("last_pen_thickness", Presence::defaulted),
                         field<&R::show_tip_bar>("show_tip_bar", Presence::defaulted));
}

// Builds the same content on each call, since each value comes from the loop counters and none
// from a clock or a random source. That keeps runs comparable.
Config make_config(std::size_t target_bytes) {
  Config c;
  c.username = "Ana Lucía";
  c.last_pen_color = {12, 34, 56, 255};
  // Adding 3 to the divisor keeps the first entry from dividing by zero: rail_0 gets 0 and 1/3.
  for (int i = 0; i < 200; ++i) c.rail_positions["rail_" + std::to_string(i)] = {0.01f * i, 1.0f / (i + 3)};
  // The value is itself JSON text, so its quotes must be escaped on writing and unescaped on
  // reading.
  c.score_overrides["ana@example.org"] = R"({"symbols":[{"page":1,"x":0.25,"glyph":"fermata"}]})";
  std::size_t approx = 0;
  // The size is estimated, not measured: each item counts as 420 bytes, so a target of 5,000,000
  // stops after 11,905 items. The benchmarks take their byte counts from the real text instead.
  for (std::uint64_t i = 0; approx < target_bytes; ++i) {
    Item it;
    const bool room = i % 3 == 0;
    it.item_type = room ? ItemType::RemoteRoom : ItemType::LocalPdf;
    // Local paths carry a non-ASCII sign and embedded quotes, so two items in three put strings
    // with escapes and multi-byte characters through the reader.
    it.id = room ? "ROOM-" + std::to_string(100000 + i)
                 : "/home/ana/Partituras/Bach/Suite n\u00ba " + std::to_string(i) + " \"Preludio\".pdf";
    it.last_accessed = 1'760'000'000 + i * 37;
    it.tags = {"bach", "cello", "practice " + std::to_string(i % 7)};
    // Sevenths rarely end in decimal, which gives the float code long digit strings. The values
    // run from 1 to 1 + 16/7, about 3.29; i = 3 gives about 1.43.
    it.zoom_factor = 1.0f + static_cast<float>(i % 17) / 7.0f;
    // Only rooms fill these optionals, so the items come in two shapes. Hosted alternates among
    // the rooms: true for i = 0 and 6, false for i = 3 and 9.
    if (room) {
      it.owner = "teacher" + std::to_string(i % 11);
      it.name = "Lesson room " + std::to_string(i);
      it.members = {"ana", "ben", "chloé"};
      it.hosted = i % 2 == 0;
      it.blank_color = std::array<std::uint8_t, 3>{250, 248, 240};
    }
    it.created_ms = static_cast<std::int64_t>(1'700'000'000'000 + i * 1000);
    approx += 420;
    c.items.push_back(std::move(it));
  }
  return c;
}

// The text is made once, on the first call, and shared by the benchmarks that follow. Callers must
// fetch it before their timed loop, or the first iteration would also pay for building and writing
// it.
const std::string& document() {
  static const std::string text = json::to_text(make_config(5'000'000), json::Layout::pretty);
  return text;
}

}  // namespace bench

// Measures reading straight into typed structs, including the allocation and the destruction of
// the whole Config in each iteration.
static void BM_ReadRecords(benchmark::State& state) {
  const std::string& text = bench::document();
  for (auto _ : state) {
    auto c = json::read_document<bench::Config>(text);
    if (!c) state.SkipWithError(c.error().text().c_str());
    benchmark::DoNotOptimize(c);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadRecords)->Unit(benchmark::kMillisecond);

// Walks the text without building a result, which gives a floor to compare the other readers with.
// A reader keeps its position, so each iteration needs a new one; finish is asked only if the skip
// succeeded.
static void BM_SkipValidate(benchmark::State& state) {
  const std::string& text = bench::document();
  for (auto _ : state) {
    json::Reader r(text);
    auto ok = r.skip();
    if (!ok || !r.finish()) state.SkipWithError("skip failed");
    benchmark::DoNotOptimize(ok);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SkipValidate)->Unit(benchmark::kMillisecond);

// The same call as in BM_ReadRecords with a generic tree as its target, so the difference between
// the two is the cost of the target type.
static void BM_ReadValueTree(benchmark::State& state) {
  const std::string& text = bench::document();
  for (auto _ : state) {
    auto v = json::read_document<json::Value>(text);
    if (!v) state.SkipWithError(v.error().text().c_str());
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadValueTree)->Unit(benchmark::kMillisecond);

// There is no error branch here because this parse reports malformed text by throwing.
static void BM_NlohmannParse(benchmark::State& state) {
  const std::string& text = bench::document();
  for (auto _ : state) {
    auto j = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(j);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannParse)->Unit(benchmark::kMillisecond);

// The Config is read once, outside the timed loop, so only writing is measured. The output's
// length is known only after writing; as the Config is const, the last length holds for each
// iteration.
static void BM_WritePretty(benchmark::State& state) {
  const bench::Config c = json::read_document<bench::Config>(bench::document()).value();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = json::to_text(c, json::Layout::pretty);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WritePretty)->Unit(benchmark::kMillisecond);

static void BM_WriteCompact(benchmark::State& state) {
  const bench::Config c = json::read_document<bench::Config>(bench::document()).value();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = json::to_text(c);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  // The rate counts the bytes of this layout, not those of the pretty text. To compare the two
  // writers, look at the time per iteration as well as the bytes per second.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteCompact)->Unit(benchmark::kMillisecond);

// The library's default object type keeps its keys sorted, so this output does not follow the key
// order of the record tables. Its rate is taken from its own length.
static void BM_NlohmannDumpPretty(benchmark::State& state) {
  const auto j = nlohmann::json::parse(bench::document());
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = j.dump(2);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NlohmannDumpPretty)->Unit(benchmark::kMillisecond);
