// The PDF engine: one A4 page at twice the zoom to RGBA, a 100-page score
// from its bytes to its first page drawn, the text search over 100 pages, the
// pictures a 100-page score holds at a zoom.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tolvarine/render/context.hpp"
#include "tolvarine/render/pages/page_copy.hpp"
#include "tolvarine/render/pages/render_worker.hpp"
#include "tolvarine/render/search/text_search.hpp"

namespace fs = std::filesystem;
using namespace tolvarine::render;

namespace {

const fs::path kEngraved = fs::path(TOLVARINE_SOURCE_DIR) / "score_reader/tests/data";

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A score of 100 engraved A4 pages with lyrics.
const std::vector<std::uint8_t>& hundred_pages() {
  static const std::vector<std::uint8_t> bytes = [] {
    const auto choir = read_bytes(kEngraved / "ly_choir.pdf");
    const auto piece = read_bytes(kEngraved / "ms_piece.pdf");
    std::vector<std::uint64_t> more(49, 0);
    auto doubled = copy_pdf_pages(piece, choir, more, true);
    const auto& half = std::get<Copied>(*doubled).bytes;
    std::vector<std::uint64_t> all(50);
    for (std::uint64_t i = 0; i < 50; ++i) all[i] = i;
    auto whole = copy_pdf_pages(half, half, all, true);
    return std::get<Copied>(*whole).bytes;
  }();
  return bytes;
}

// The A4 pages of MuseScore scores, a light one and a dense one; the open
// document is drawn again (its fonts loaded), or opened afresh each time.
const char* const kA4Pages[] = {"ms_piece.pdf", "ms_dense.pdf"};

void BM_RenderA4PageAtTwiceTheZoom(benchmark::State& state) {
  auto ctx = Context::create();
  const auto bytes = read_bytes(kEngraved / kA4Pages[state.range(0)]);
  const bool fresh = state.range(1) != 0;
  auto doc = ctx->open_bytes(bytes);
  const auto size = *doc->page_size(0);
  const auto target = *render_target_size(size.width, size.height, 2.0f);
  for (auto _ : state) {
    if (fresh) doc = std::move(*ctx->open_bytes(bytes));
    auto image = doc->render_page(0, target.width, target.height);
    benchmark::DoNotOptimize(image->pixels.data());
  }
  state.SetLabel(std::string(kA4Pages[state.range(0)]) + (fresh ? " opened each time " : " ") +
                 std::to_string(target.width) + "x" + std::to_string(target.height));
}
BENCHMARK(BM_RenderA4PageAtTwiceTheZoom)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The same pages drawn by MuPDF's own tool at 144 dots an inch (twice the
// zoom) to PNM: one process draws the page `kRepeats` times and the time of
// one page is its share, the start of the process and the opening included
// (the measure to compare with the open document drawn again); with one
// drawing it compares with the document opened each time.
constexpr int kRepeats = 20;
void BM_MutoolDrawA4PageAtTwiceTheZoom(benchmark::State& state) {
  const fs::path file = kEngraved / kA4Pages[state.range(0)];
  const int repeats = state.range(1) != 0 ? 1 : kRepeats;
  std::string pages = "1";
  for (int i = 1; i < repeats; ++i) pages += ",1";
  const std::string command = "mutool draw -q -F pnm -r 144 -o /dev/null '" + file.string() + "' " + pages;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("mutool draw failed");
      break;
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    state.SetIterationTime(took.count() / repeats);
  }
  state.SetLabel(std::string(kA4Pages[state.range(0)]) + (repeats == 1 ? " opened each time" : " drawn again"));
}
BENCHMARK(BM_MutoolDrawA4PageAtTwiceTheZoom)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

extern "C" char** environ;

// The wall time, in seconds, of MuPDF's own tool drawing `pages` of `file`
// at `dpi` to three samples a pixel, its output thrown away; negative when
// it could not run.
double mutool_draw_seconds(const fs::path& file, int dpi, const std::string& pages) {
  std::vector<std::string> args = {"mutool", "draw", "-q", "-c",        "rgb",         "-r", std::to_string(dpi),
                                   "-F",     "pnm",  "-o", "/dev/null", file.string(), pages};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "mutool", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median_of(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Twenty pages drawn at 150 and 300 dots an inch (an A4 LilyPond page again
// and again, and the first twenty pages of the 100-page score), ours as the
// render job draws them (into the buffer of the picture before, as the
// pool's buffers are drawn over) beside `mutool draw -c rgb` in the same
// run. The time of a page leaves the start and the first page out: mutool's
// time for the twenty pages less its time for the first, ours for the pages
// after the first, over nineteen. The time shown is ours; the counters give
// the medians of both in milliseconds and ours over mutool's.
void BM_PagesAtDpiBesideMutool(benchmark::State& state) {
  const bool hundred = state.range(0) == 1;
  const int dpi = static_cast<int>(state.range(1));
  constexpr int kPages = 20;
  const fs::path file = hundred ? fs::temp_directory_path() / "tolvarine-bench-100-pages.pdf"
                                : kEngraved / "ly_piano.pdf";
  if (hundred) {
    const auto& bytes = hundred_pages();
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string all = "1";
  for (int i = 2; i <= kPages; ++i) all += "," + std::to_string(hundred ? i : 1);
  auto ctx = Context::create();
  auto doc = ctx->open_file(file);
  if (!doc) {
    state.SkipWithError("the score does not open");
    return;
  }
  std::vector<double> ours, theirs;
  std::vector<std::uint8_t> buffer;
  for (auto _ : state) {
    const double twenty = mutool_draw_seconds(file, dpi, all), one = mutool_draw_seconds(file, dpi, "1");
    if (twenty < 0 || one < 0) {
      state.SkipWithError("mutool (Debian's mupdf-tools) did not run");
      return;
    }
    theirs.push_back((twenty - one) / (kPages - 1));
    std::chrono::steady_clock::time_point start;
    for (int i = 0; i < kPages; ++i) {
      if (i == 1) start = std::chrono::steady_clock::now();
      const int page = hundred ? i : 0;
      const auto size = *doc->page_size(page);
      const auto target = *render_target_size(size.width, size.height, static_cast<float>(dpi) / 72.0f);
      if (!doc->render_page_into(page, target.width, target.height, buffer)) {
        state.SkipWithError("a page did not draw");
        return;
      }
      benchmark::DoNotOptimize(buffer.data());
    }
    ours.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / (kPages - 1));
    state.SetIterationTime(ours.back());
  }
  state.counters["ours_ms"] = median_of(ours) * 1e3;
  state.counters["mutool_ms"] = median_of(theirs) * 1e3;
  state.counters["ours_per_mutool"] = median_of(ours) / median_of(theirs);
  state.SetLabel(std::string(hundred ? "100 pages" : "ly_piano.pdf") + " at " + std::to_string(dpi) + " dpi");
}
BENCHMARK(BM_PagesAtDpiBesideMutool)
    ->ArgsProduct({{0, 1}, {150, 300}})
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a render job does before its first picture: open, size every page,
// draw the focus page at twice the zoom.
void BM_OpenHundredPagesToFirstPage(benchmark::State& state) {
  const auto& bytes = hundred_pages();
  for (auto _ : state) {
    auto ctx = Context::create();
    auto doc = ctx->open_bytes(bytes);
    std::vector<PageSize> sizes;
    for (int i = 0; i < doc->page_count(); ++i) sizes.push_back(*doc->page_size(i));
    const auto target = *render_target_size(sizes[0].width, sizes[0].height, 2.0f);
    auto image = doc->render_page(0, target.width, target.height);
    benchmark::DoNotOptimize(image->pixels.data());
  }
}
BENCHMARK(BM_OpenHundredPagesToFirstPage)->Unit(benchmark::kMillisecond);

void BM_SearchHundredPages(benchmark::State& state) {
  const auto& bytes = hundred_pages();
  std::size_t hits = 0;
  for (auto _ : state) {
    auto found = search_pdf_text(bytes, "night");
    hits = found->size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK(BM_SearchHundredPages)->Unit(benchmark::kMillisecond);

// The pictures a 100-page score holds once a render job at a zoom has drawn
// every page, read at page 50: the pages about it at twice the zoom, the
// others small (the goal: well under 600 MB at any zoom, the pictures being
// most of what the program holds). The last picture of each page counts, as
// the board keeps it; the process's peak resident size is reported beside.
void BM_PicturesHeldForAHundredPageScore(benchmark::State& state) {
  const auto& bytes = hundred_pages();
  const float zoom = static_cast<float>(state.range(0)) / 100.0f;
  double held = 0, sharp = 0;
  for (auto _ : state) {
    auto [tx, rx] = tolvarine::base::make_channel<PdfRenderMsg>();
    auto focus = std::make_shared<std::atomic<std::size_t>>(50);
    std::vector<std::size_t> kept(100, 0);
    std::size_t sharp_pages = 0;
    std::thread drain([&, rx = std::move(rx)]() mutable {
      for (;;) {
        auto msg = rx.recv();
        if (!msg) return;
        if (auto* image = std::get_if<PdfRenderMsg::PageImage>(&msg->value)) {
          if (image->page_index < kept.size()) kept[image->page_index] = image->image.pixels.size();
          sharp_pages += image->scale == zoom * 2 ? 1 : 0;
        }
        if (std::holds_alternative<PdfRenderMsg::Done>(msg->value)) return;
      }
    });
    (void)open_and_render_pdf(bytes, zoom * 2, tx, {}, true, focus);
    drain.join();
    held = 0;
    for (std::size_t b : kept) held += static_cast<double>(b);
    sharp = static_cast<double>(sharp_pages);
  }
  state.counters["held_MB"] = held / 1e6;
  state.counters["sharp_pages"] = sharp;
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
}
BENCHMARK(BM_PicturesHeldForAHundredPageScore)
    ->Arg(100)
    ->Arg(170)
    ->Arg(300)
    ->Arg(500)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
