// One headless frame of the activity page over 200 recent scores, each with
// an annotation file of a dozen comments, once the page's sections have
// arrived: the feed's cache holds every file, so a frame costs a stat of
// each and the drawing of the threads shown.
//
//   build/rel/bench/bench_activity_page_bench

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <unistd.h>

#include <filesystem>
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

void BM_ActivityPageFrameTwoHundredScores(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tolvarine-activity-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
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
    app::AppState app = app::construct_app_state(std::move(settings));
    lessons::lessons_state(app).feed_open = true;
    toolkit::HeadlessRunner runner({0, 0, 1400, 4000});
    ui::install_font_definitions(runner.context());
    const auto page = [&](toolkit::Context& c) {
      ImGui::SetNextWindowPos({0, 0});
      ImGui::SetNextWindowSize({1400, 4000});
      ImGui::Begin("activity", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
      activity::activity_page(app, c);
      ImGui::End();
    };
    for (int i = 0; i < 40; ++i) runner.frame_of(page);  // the sections have arrived
    for (auto _ : state) benchmark::DoNotOptimize(runner.frame_of(page));
    const core::ActivityFeed& feed = lessons::lessons_state(app).feed;
    state.counters["files_read"] = static_cast<double>(feed.files().reads());
    state.counters["builds"] = static_cast<double>(feed.builds());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ActivityPageFrameTwoHundredScores)->Unit(benchmark::kMicrosecond);

}  // namespace
