// Importing a library archive streams each score file in 64 KiB steps. The
// archive is 1 GB of 500 score files (TOLVARINE_ARCHIVE_BENCH_MB changes its
// size), written by the library's own export into a temp folder. Targets:
// peak memory under 64 MiB above the baseline; throughput within 2x of
// `unzip -t` on the same file (BM_UnzipTest measures the latter).
// Not run in CI.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "tolvarine/core/library/archive/archive.hpp"
#include "tolvarine/core/library/helpers.hpp"

namespace {

using namespace tolvarine::core::library;
namespace fs = std::filesystem;

// The peak resident size of this process, which Linux gives in KiB. It is a high-water mark and
// never falls, so a difference between two readings shows only growth past the earlier peak.
long max_rss_kib() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// Builds the archive on disk in its constructor and removes the whole temp folder in its
// destructor. The process id in the folder's name keeps runs going on at once apart.
struct BenchArchive {
  fs::path dir, archive;
  std::uint64_t bytes = 0;
  long baseline_kib = 0;
  BenchArchive() {
    const char* mb = std::getenv("TOLVARINE_ARCHIVE_BENCH_MB");
    // The shift turns MiB into bytes: the default 1000 gives 1,048,576,000, or exactly 2 MiB for
    // each of the 500 scores.
    const std::uint64_t total = (mb ? std::strtoull(mb, nullptr, 10) : 1000) << 20;
    const std::uint64_t per_score = total / 500;
    dir = fs::temp_directory_path() / ("library_archive_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scores");
    UserLibraryManifest library = new_user_library_manifest("bench");
    // The fixed seed repeats the same bytes on each run, and random bytes barely compress, so the
    // archive stays about as large as its scores.
    std::mt19937_64 rng(11);
    std::vector<std::uint64_t> step(8192);
    for (int i = 0; i < 500; ++i) {
      const fs::path p = dir / "scores" / ("Score " + std::to_string(i) + ".pdf");
      std::ofstream out(p, std::ios::binary);
      // Each step holds 8192 words of 8 bytes, or 64 KiB; the minimum cuts the last one to fit. A
      // 2 MiB score takes 32 full steps.
      for (std::uint64_t written = 0; written < per_score; written += step.size() * 8) {
        for (auto& v : step) v = rng();
        out.write(reinterpret_cast<const char*>(step.data()),
                  static_cast<std::streamsize>(std::min<std::uint64_t>(step.size() * 8, per_score - written)));
      }
      // Closing flushes the stream, so the hash below covers the complete file.
      out.close();
      ScoreRecord s = new_score_record("score_" + std::to_string(i), p, sha256_file_hex(p).value());
      s.title = "Score " + std::to_string(i);
      library.scores.push_back(std::move(s));
    }
    archive = dir / "library.tvlib";
    auto summary = export_library_archive(library, archive, {}, {});
    if (!summary) std::abort();
    bytes = summary->archive_bytes;
    fs::remove_all(dir / "scores");
    // Read last, so that the memory used for building and exporting is already in the baseline.
    baseline_kib = max_rss_kib();
  }
  ~BenchArchive() { fs::remove_all(dir); }
};

// Built on first use and shared by both benchmarks, so the costly setup runs once.
BenchArchive& bench_archive() {
  static BenchArchive a;
  return a;
}

void BM_ImportArchive(benchmark::State& state) {
  BenchArchive& a = bench_archive();
  for (auto _ : state) {
    const fs::path folder = a.dir / "imports";
    auto r = import_library_archive(a.archive, folder, {}, false, std::nullopt, check_annotation_bytes,
                                    kLibraryArchiveLimits, 0);
    if (!r || r->extracted.size() != 500) std::abort();
    // Removing the extracted files is off the clock, and it gives the next iteration an empty
    // place to import into.
    state.PauseTiming();
    fs::remove_all(folder);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * a.bytes));
  state.counters["peak_MiB_above_baseline"] = static_cast<double>(max_rss_kib() - a.baseline_kib) / 1024.0;
}
BENCHMARK(BM_ImportArchive)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_UnzipTest(benchmark::State& state) {
  BenchArchive& a = bench_archive();
  // The t option reads and checks each entry without writing files, and qq silences the listing.
  // The quotes keep a path with spaces in one piece.
  const std::string command = "unzip -tqq \"" + a.archive.string() + "\"";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) std::abort();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * a.bytes));
}
// Wall time is needed here because the work happens in a child process, whose CPU time is not
// counted as this one's.
BENCHMARK(BM_UnzipTest)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
