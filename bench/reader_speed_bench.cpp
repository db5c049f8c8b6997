// The reader's speed on one page against MuPDF's text extraction of the same
// page (what `mutool draw -F stext` does): a page of the generated corpus
// engraved by abcm2ps, LilyPond and MuseScore 3 (score_reader/tools/accuracy/
// corpus), read whole by read_notation from an open document, and the same
// page loaded and run through MuPDF's structured-text device from an open
// document. Then the start-up of a fresh process on that one-page file: the
// reader's one-file program beside this executable (bench_reader_once, which
// links the reader alone, in a copy as installed) started to open and read
// it and end, against `mutool draw -F stext` started on it (each run waited
// for; the time is the wall clock from start to end). Last, whole scores of
// twenty pages, one piano piece engraved by each of the three
// (score_reader/tests/data/long): every page read in process against MuPDF
// extracting every page, and the fresh process on the whole file against
// mutool on it. Between them, pages of notation beyond the generated music
// (score_reader/tools/accuracy/beyond) against MuPDF's extraction of them.
// Each --score FILE adds the same four cases for that file, every page of it
// (in process, MuPDF in process, the fresh reader, mutool), so that scores
// made for one measurement and kept out of the tree are timed alike.
//
//   bench_reader_speed_bench [--score FILE]... [benchmark flags]

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <mupdf/fitz.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/score_reader/pdf/score.hpp"
#include "tolvarine/score_reader/scene/notation.hpp"

extern char** environ;

namespace {

using namespace tolvarine::score_reader;

std::string corpus_path(const char* file) {
  return std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tools/accuracy/corpus/" + file;
}

std::string beyond_path(const char* file) {
  return std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tools/accuracy/beyond/" + file;
}

std::string long_path(const char* file) {
  return std::string(TOLVARINE_SOURCE_DIR) + "/score_reader/tests/data/long/" + file;
}

std::vector<std::uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads every page of an open document each iteration; `pages` is the count
// it must have, none for whatever it has.
void read_document(benchmark::State& state, const std::string& path, std::optional<std::size_t> pages) {
  const auto bytes = file_bytes(path);
  auto score = open_pdf_document(bytes);
  if (!score || score->page_ids.empty() || (pages && score->page_ids.size() != *pages)) {
    state.SkipWithError("the file does not open");
    return;
  }
  for (auto _ : state) {
    NotationReading reading = read_notation(*score);
    if (!reading.complete()) {
      state.SkipWithError("a page could not be read");
      return;
    }
    benchmark::DoNotOptimize(reading);
  }
}

void read_page(benchmark::State& state, const char* file) { read_document(state, corpus_path(file), 1); }

void read_score(benchmark::State& state, const char* file) { read_document(state, long_path(file), 20); }

void read_beyond(benchmark::State& state, const char* file) { read_document(state, beyond_path(file), 1); }

// Errors of MuPDF travel by longjmp: between fz_try and fz_catch only C
// calls run.
fz_document* open_with_mupdf(fz_context* ctx, const char* path) {
  fz_document* doc = nullptr;
  fz_var(doc);
  fz_try(ctx) {
    fz_register_document_handlers(ctx);
    doc = fz_open_document(ctx, path);
  }
  fz_catch(ctx) { doc = nullptr; }
  return doc;
}

// As mutool draw does for each page: loads the page and runs it through the
// structured-text device.
bool extract_page(fz_context* ctx, fz_document* doc, int number) {
  fz_page* page = nullptr;
  fz_stext_page* text = nullptr;
  bool ok = true;
  fz_var(page);
  fz_var(text);
  fz_try(ctx) {
    page = fz_load_page(ctx, doc, number);
    text = fz_new_stext_page_from_page(ctx, page, nullptr);
  }
  fz_always(ctx) {
    fz_drop_stext_page(ctx, text);
    fz_drop_page(ctx, page);
  }
  fz_catch(ctx) { ok = false; }
  return ok;
}

// Extracts the first `pages` pages of an open document each iteration, every
// page where none is given.
void extract_document(benchmark::State& state, const std::string& path, std::optional<int> pages) {
  fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
  fz_document* doc = ctx ? open_with_mupdf(ctx, path.c_str()) : nullptr;
  int count = 0;
  if (doc) {
    fz_var(count);
    fz_try(ctx) { count = fz_count_pages(ctx, doc); }
    fz_catch(ctx) { count = 0; }
  }
  if (pages) count = *pages;
  if (!doc || count <= 0) state.SkipWithError("MuPDF does not open the file");
  else
    for (auto _ : state) {
      bool ok = true;
      for (int p = 0; p < count && ok; ++p) ok = extract_page(ctx, doc, p);
      if (!ok) {
        state.SkipWithError("MuPDF could not read a page");
        break;
      }
    }
  if (ctx) {
    fz_drop_document(ctx, doc);
    fz_drop_context(ctx);
  }
}

// The reader's one-file program, built beside this executable, timed as it
// stands once installed: copied whole into a file of its own, as an
// installer writes a program and as Debian wrote mutool. Straight from the
// linker, which writes its output piece by piece, the same program starts
// over a page cache in many small pieces and maps its code in about a
// millisecond more of page faults on this machine.
std::string reader_once_path() {
  static const std::string installed = [] {
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return std::string();
    const std::string self(buf.data(), static_cast<std::size_t>(n));
    const std::string dir = self.substr(0, self.rfind('/') + 1);
    const std::filesystem::path built = dir + "bench_reader_once", copy = dir + "bench_reader_once.installed";
    std::error_code error;
    std::filesystem::copy_file(built, copy, std::filesystem::copy_options::overwrite_existing, error);
    if (error) return built.string();
    return copy.string();
  }();
  return installed;
}

// Starts the program with its arguments and waits for it: false when it
// cannot be started or ends with a failure.
bool run_process(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void fresh_process(benchmark::State& state, const std::vector<std::string>& args) {
  for (auto _ : state)
    if (!run_process(args)) {
      state.SkipWithError(("could not run " + args[0]).c_str());
      return;
    }
}

void fresh_reader(benchmark::State& state, const char* file) {
  fresh_process(state, {reader_once_path(), corpus_path(file)});
}

void extract_text(benchmark::State& state, const char* file) { extract_document(state, corpus_path(file), 1); }

void extract_score(benchmark::State& state, const char* file) { extract_document(state, long_path(file), 20); }

void extract_beyond(benchmark::State& state, const char* file) { extract_document(state, beyond_path(file), 1); }

void mutool_on(benchmark::State& state, const std::string& path) {
  fresh_process(state, {"/usr/bin/mutool", "draw", "-q", "-F", "stext", "-o", "/dev/null", path});
}

void fresh_mutool(benchmark::State& state, const char* file) { mutool_on(state, corpus_path(file)); }

void fresh_reader_score(benchmark::State& state, const char* file) {
  fresh_process(state, {reader_once_path(), long_path(file)});
}

void fresh_mutool_score(benchmark::State& state, const char* file) { mutool_on(state, long_path(file)); }

BENCHMARK_CAPTURE(read_page, abcm2ps, "abc_chorale.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_text, abcm2ps, "abc_chorale.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_page, lilypond, "ly_chorale.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_text, lilypond, "ly_chorale.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_page, musescore, "ms_chorale.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_text, musescore, "ms_chorale.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fresh_reader, abcm2ps, "abc_chorale.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_mutool, abcm2ps, "abc_chorale.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_reader, lilypond, "ly_chorale.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_mutool, lilypond, "ly_chorale.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_reader, musescore, "ms_chorale.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_mutool, musescore, "ms_chorale.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
// Pages of notation beyond the generated music (tools/accuracy/beyond/): five
// grouped parts over two systems, a guitar's chord names over its tablature,
// meters shown as sums.
BENCHMARK_CAPTURE(read_beyond, abcm2ps, "abc_grouped_parts.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_beyond, abcm2ps, "abc_grouped_parts.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_beyond, lilypond, "ly_grouped_parts.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_beyond, lilypond, "ly_grouped_parts.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_beyond, musescore, "ms_grouped_parts.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_beyond, musescore, "ms_grouped_parts.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_beyond, lilypond_tablature, "ly_tablature_chord_names.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_beyond, lilypond_tablature, "ly_tablature_chord_names.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_beyond, musescore_meter_sums, "ms_meter_sums.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_beyond, musescore_meter_sums, "ms_meter_sums.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_score, abcm2ps, "abc_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_score, abcm2ps, "abc_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_score, lilypond, "ly_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_score, lilypond, "ly_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(read_score, musescore, "ms_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(extract_score, musescore, "ms_long.pdf")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(fresh_reader_score, abcm2ps, "abc_long.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_mutool_score, abcm2ps, "abc_long.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_reader_score, lilypond, "ly_long.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_mutool_score, lilypond, "ly_long.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_reader_score, musescore, "ms_long.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(fresh_mutool_score, musescore, "ms_long.pdf")->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes every `--score FILE` out of the arguments and registers its four
// cases, named by the file's name.
void register_scores(int& argc, char** argv) {
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) != "--score" || i + 1 >= argc) {
      argv[kept++] = argv[i];
      continue;
    }
    const std::string path = argv[++i];
    const std::string name = std::filesystem::path(path).stem().string();
    benchmark::RegisterBenchmark(("read_file/" + name).c_str(), [path](benchmark::State& s) {
      read_document(s, path, std::nullopt);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("extract_file/" + name).c_str(), [path](benchmark::State& s) {
      extract_document(s, path, std::nullopt);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("fresh_reader_file/" + name).c_str(),
                                 [path](benchmark::State& s) {
                                   fresh_process(s, {reader_once_path(), path});
                                 })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("fresh_mutool_file/" + name).c_str(),
                                 [path](benchmark::State& s) { mutool_on(s, path); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
  argc = kept;
  argv[argc] = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  register_scores(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
