// Serialising and saving a large settings record: 500 cached room comments
// and 500 audition verdicts. Target: under 5 ms for serialise and save.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "tolvarine/core/settings/file.hpp"

namespace {
using namespace tolvarine::core;

HistoryConfig large_record() {
  HistoryConfig c = default_history_config();
  c.username = "ann";
  for (int i = 0; i < 20; ++i)
    note_history_item(c, "/scores/score " + std::to_string(i) + ".pdf", HistoryItemType::LocalPdf, 1.25f, {}, {},
                      1700000000 + i);
  auto& comments = c.room_comments_cache["ROOM42"];
  // The ids keep one length, as i is added to a twelve-digit number. The points stay between 0 and
  // 1: x reaches 0.861, and y falls from 0.987 to 0.488 at i = 499. The quotes in the text give
  // the writer characters to escape.
  for (int i = 0; i < 500; ++i)
    comments.push_back({"comment-0190f3a2-7b1c-7cde-8f00-" + std::to_string(100000000000 + i),
                        "bo",
                        static_cast<std::uint16_t>(i % 40),
                        {0.123f * (i % 8), 0.987f - 0.001f * i},
                        "Watch the fingering in bar " + std::to_string(i) + ": keep the \"C\" barre.",
                        {255, 0, 0, 255},
                        1700000000000 + i});
  // The index is part of the key, so the 500 entries stay distinct: i = 85 gives a key ending in
  // |2|1|85|0.1.0 and, as 85 % 3 is 1, an up verdict. Multiples of 3 give down, 167 in all.
  for (int i = 0; i < 500; ++i)
    c.audition_verdicts["3f2a9c0e1b7d4e6f8a5b2c1d0e9f8a7b6c5d4e3f2a1b0c9d8e7f6a5b4c3d2e1f|" + std::to_string(i / 40) +
                        "|1|" + std::to_string(i) + "|0.1.0"] = i % 3 ? AuditionVerdict::up : AuditionVerdict::down;
  return c;
}

void BM_SerializeSettings(benchmark::State& state) {
  const HistoryConfig c = large_record();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = serialize_history_config(c);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerializeSettings)->Unit(benchmark::kMicrosecond);

void BM_SaveSettings(benchmark::State& state) {
  // The process id keeps two runs at once out of each other's directory, which is deleted whole
  // after the loop.
  const auto dir = std::filesystem::temp_directory_path() / ("settings_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  LoadedSettings s{large_record(), dir / "history.json"};
  for (auto _ : state) {
    if (!save_history_config(s)) state.SkipWithError("save failed");
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveSettings)->Unit(benchmark::kMicrosecond);

// The input is the serializer's own output, made before timing starts, so a change to the writer
// changes what is read here.
void BM_ReadSettings(benchmark::State& state) {
  const std::string text = serialize_history_config(large_record());
  for (auto _ : state) benchmark::DoNotOptimize(read_history_config(text));
}
BENCHMARK(BM_ReadSettings)->Unit(benchmark::kMicrosecond);

}  // namespace
