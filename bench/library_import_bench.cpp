// Importing into the library at scale: a forScore index of 100,000 rows (a
// thousand PDFs beside it, a hundred bookmarks each, every row with a
// composer of its own), and 3,000 scores of one file name placed into one
// folder ("Score.pdf", "Score (2).pdf", ...). Targets: both linear in their
// size (the state's range doubles it); the index of 100,000 rows in a few
// seconds. Not run in CI.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tolvarine/core/library/forscore/container_import.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace {

using namespace tolvarine::core::library;
namespace fs = std::filesystem;

fs::path bench_folder(const std::string& name) {
  const fs::path dir = fs::temp_directory_path() / ("library_import_bench_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void BM_ForscoreIndex(benchmark::State& state) {
  const std::size_t rows = static_cast<std::size_t>(state.range(0));
  const std::size_t pdfs = rows / 100;
  const fs::path dir = bench_folder("index");
  for (std::size_t p = 0; p < pdfs; ++p) {
    std::ofstream out(dir / ("Book " + std::to_string(p) + ".pdf"), std::ios::binary);
    out << "%PDF-1.4\n% book " << p << "\n";
    for (int page = 1; page <= 100; ++page) out << page << " 0 obj << /Type /Page >> endobj\n";
  }
  {
    std::ofstream index(dir / "index.csv", std::ios::binary);
    index << "Title;Composer;Tags;Page;Reference;Rating;Time\r\n";
    for (std::size_t r = 0; r < rows; ++r)
      index << "Piece " << r << ";Composer " << r << ";tag " << r % 50 << ";" << r % 100 + 1 << ";Book " << r % pdfs
            << ".pdf;;\r\n";
  }
  for (auto _ : state) {
    auto import = import_forscore_container(dir, dir / "staging", kForscoreImportLimits);
    if (!import || import->composers.size() != rows) std::abort();
    benchmark::DoNotOptimize(import->scores.data());
  }
  state.SetComplexityN(state.range(0));
  fs::remove_all(dir);
}
BENCHMARK(BM_ForscoreIndex)->RangeMultiplier(2)->Range(25'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_PlaceOneFileName(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  const fs::path dir = bench_folder("names");
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir / "into");
    fs::create_directories(dir / "into");
    std::vector<std::string> hashes;
    for (std::size_t i = 0; i < n; ++i) {
      const std::string text = "%PDF-1.4\n% score " + std::to_string(i) + "\n";
      std::ofstream(dir / "into" / ("t" + std::to_string(i)), std::ios::binary) << text;
      hashes.push_back(sha256_bytes_hex(tolvarine::base::byte_span(text)));
    }
    state.ResumeTiming();
    FreeNamePlacer placer;
    for (std::size_t i = 0; i < n; ++i)
      if (!placer.place(dir / "into" / ("t" + std::to_string(i)), dir / "into", "Score", "pdf", hashes[i]))
        std::abort();
  }
  state.SetComplexityN(state.range(0));
  fs::remove_all(dir);
}
BENCHMARK(BM_PlaceOneFileName)->RangeMultiplier(2)->Range(750, 3'000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
