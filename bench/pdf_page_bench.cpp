// read_pdf_page over every page of the engraved fixtures, one benchmark per
// fixture (its engraver), a 100-page run of the LilyPond piano page, and the
// same pages side by side with MuPDF's own text extraction.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tolvarine/score_reader/pdf/score.hpp"

namespace {

using namespace tolvarine::score_reader;

std::vector<std::uint8_t> fixture(const std::string& name) {
  std::ifstream in(std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void read_pages(benchmark::State& state, const char* file) {
  auto bytes = fixture(file);
  auto score = open_pdf_document(bytes);
  if (!score) {
    state.SkipWithError("fixture does not open");
    return;
  }
  for (auto _ : state)
    for (std::size_t p = 0; p < score->page_ids.size(); ++p) benchmark::DoNotOptimize(read_pdf_page(*score, p).value());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(score->page_ids.size()));
}

void hundred_pages(benchmark::State& state) {
  auto bytes = fixture("ly_piano.pdf");
  auto score = open_pdf_document(bytes);
  if (!score) {
    state.SkipWithError("fixture does not open");
    return;
  }
  for (auto _ : state)
    for (int p = 0; p < 100; ++p) benchmark::DoNotOptimize(read_pdf_page(*score, 0).value());
}

extern "C" char** environ;

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; }

// Runs mutool on its own (no shell), its output thrown away; the processor
// time it took (user and system), or a negative number when it could not run.
double run_mutool(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "mutool", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double thread_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// MuPDF's text extraction of the same page, `mutool draw -F stext`, as the
// yardstick, in processor time (a loaded machine stretches wall time more
// than the work). Its time per page is the difference between extracting
// the page 1001 times and once in one process (start-up and opening fall
// out), over 1000; the reader reads the page 1000 times in the same
// iteration. The time shown is mutool's per page; the counters give both, in
// milliseconds, and the reader's time over mutool's (the least of each over
// the iterations).
void side_by_side_with_mutool(benchmark::State& state, const char* file) {
  const std::string path = std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/" + file;
  auto bytes = fixture(file);
  auto score = open_pdf_document(bytes);
  if (!score) {
    state.SkipWithError("fixture does not open");
    return;
  }
  constexpr int kPages = 1000;
  std::string many = "1";
  for (int i = 0; i < kPages; ++i) many += ",1";
  double mutool_best = 1e9, reader_best = 1e9;
  for (auto _ : state) {
    const double once = run_mutool({"mutool", "draw", "-F", "stext", "-o", "/dev/null", path, "1"});
    const double repeated = run_mutool({"mutool", "draw", "-F", "stext", "-o", "/dev/null", path, many});
    if (once < 0 || repeated < 0) {
      state.SkipWithError("mutool (Debian's mupdf-tools) did not run");
      return;
    }
    const double mutool = std::max(repeated - once, 0.0) / kPages;
    const double start = thread_seconds();
    for (int i = 0; i < kPages; ++i) benchmark::DoNotOptimize(read_pdf_page(*score, 0).value());
    const double reader = (thread_seconds() - start) / kPages;
    state.SetIterationTime(mutool);
    mutool_best = std::min(mutool_best, mutool);
    reader_best = std::min(reader_best, reader);
  }
  state.counters["mutool_ms"] = mutool_best * 1e3;
  state.counters["reader_ms"] = reader_best * 1e3;
  state.counters["reader_per_mutool"] = reader_best / mutool_best;
}

}  // namespace

BENCHMARK_CAPTURE(read_pages, lilypond_piano, "ly_piano.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, lilypond_violin, "ly_violin.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, lilypond_guitar_tab, "ly_guitar.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, lilypond_choir, "ly_choir.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, abcm2ps, "abc_tune.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, abcm2ps_rests, "abc_rests.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, musescore3, "ms_piece.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, musescore3_bravura, "ms_bravura.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_pages, musixtex, "tex_piece.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK(hundred_pages)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(side_by_side_with_mutool, lilypond_piano, "ly_piano.pdf")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(side_by_side_with_mutool, lilypond_violin, "ly_violin.pdf")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(side_by_side_with_mutool, lilypond_guitar_tab, "ly_guitar.pdf")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(side_by_side_with_mutool, lilypond_choir, "ly_choir.pdf")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(side_by_side_with_mutool, abcm2ps, "abc_tune.pdf")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(side_by_side_with_mutool, abcm2ps_values, "abc_values.pdf")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(side_by_side_with_mutool, musescore3, "ms_piece.pdf")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(side_by_side_with_mutool, musescore3_bravura, "ms_bravura.pdf")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(side_by_side_with_mutool, musixtex, "tex_piece.pdf")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
