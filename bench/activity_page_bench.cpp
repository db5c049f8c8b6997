// One headless frame of the activity page over 200 recent scores, each with
// an annotation file of a dozen comments, once the page's sections have
// arrived: the feed's cache holds every file, so a frame costs a stat of
// each and the drawing of the threads shown; and the frame of a search
// keystroke, which filters the feed again.
//
//   build/rel/bench/bench_activity_page_bench

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "tolvarine/client/activity/feed_card.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/sidecar/file.hpp"

using namespace tolvarine;
using namespace tolvarine::client;

namespace {

// The page over 200 recent scores, each with an annotation file of a dozen
// comments, once its sections have arrived.
struct Page {
  std::filesystem::path dir;
  std::optional<app::AppState> app;
  toolkit::HeadlessRunner runner{{0, 0, 1400, 4000}};

  Page() {
    namespace fs = std::filesystem;
    dir = fs::temp_directory_path() / ("tolvarine-activity-bench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    core::LoadedSettings settings;
    settings.path = dir / "history.json";
    settings.config.instrument_onboarding_seen = true;
    settings.config.username = "Ana";
    for (int n = 0; n < 200; ++n) {
      const fs::path pdf = dir / ("Score " + std::to_string(n) + ".pdf");
      core::SidecarState s;
      for (int k = 0; k < 12; ++k) {
        core::CommentData c;
        c.id = "comment-" + std::to_string(n) + "-" + std::to_string(k);
        c.author = k % 3 ? "Ben" : "Ana";
        c.text = "Bar " + std::to_string(k) + ": listen to the **bass** here";
        c.timestamp = 1'700'000'000'000 + n * 1000 + k;
        s.comments.emplace(c.id, c);
      }
      (void)core::save_sidecar(core::sidecar_path_for(pdf), s);
      core::HistoryItem item;
      item.id = pdf.string();
      item.last_accessed = 1'700'000'000 + n;
      settings.config.items.push_back(item);
    }
    app.emplace(app::construct_app_state(std::move(settings)));
    lessons::lessons_state(*app).feed_open = true;
    ui::install_font_definitions(runner.context());
    for (int i = 0; i < 40; ++i) frame();  // the sections have arrived
  }
  ~Page() {
    app.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  ImDrawData* frame() {
    return runner.frame_of([&](toolkit::Context& c) {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({1400, 4000});
      ImGui::Begin("activity", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      activity::activity_page(*app, c);
      ImGui::End();
    });
  }
  void count(benchmark::State& state) {
    const core::ActivityFeed& feed = lessons::lessons_state(*app).feed;
    state.counters["files_read"] = static_cast<double>(feed.files().reads());
    state.counters["builds"] = static_cast<double>(feed.builds());
  }
};

void BM_ActivityPageFrameTwoHundredScores(benchmark::State& state) {
  Page page;
  for (auto _ : state) benchmark::DoNotOptimize(page.frame());
  page.count(state);
}
BENCHMARK(BM_ActivityPageFrameTwoHundredScores)->Unit(benchmark::kMicrosecond);

// A search keystroke's frame: the search one letter longer or shorter than
// the frame before's, the feed filtered again and its cards drawn.
void BM_ActivityPageSearchKeystroke(benchmark::State& state) {
  Page page;
  const std::string typed[] = {"b", "ba", "bas", "bass", "bas", "ba"};
  std::size_t k = 0;
  for (auto _ : state) {
    lessons::lessons_state(*page.app).feed_search = typed[k++ % std::size(typed)];
    benchmark::DoNotOptimize(page.frame());
  }
  page.count(state);
}
BENCHMARK(BM_ActivityPageSearchKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
