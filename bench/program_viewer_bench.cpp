// The program driven as a user drives it, on a real window, beside MuPDF's X11
// viewer (mupdf-x11, Debian's mupdf package), the plain viewer, in one run on
// one X display: the start to a drawn, still page with the 100-page score (and
// the program's with no file, to its still home screen); a page turn at 100 %
// and at 299 % (six Ctrl+=); a far jump from page 9 to page 90 at both zooms,
// and whether a blank page showed before the page jumped to; the resident and
// the anonymous memory after each step. Keys and clicks are real X input sent
// through XTest from the benchmark itself, each timed from the moment it is
// sent to the last change of the page's area (the sharp page), the first
// change beside it. Before each timed step both programs are let settle: the screen
// still and the process idle. The rounds alternate between the two programs,
// and the ratios are taken round by round; the counters are their medians.
//
// Run it on a display of its own, as the figures were taken:
//   xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" build/release/bench/bench_program_viewer_bench
#include <benchmark/benchmark.h>

#include <functional>
#include <map>

#include "support/program_window.hpp"

namespace {

using namespace program_window;

constexpr auto kSettle = 700ms;
constexpr auto kLimit = 20s;
// The program's window, at the display's corner; the viewer's is made the same.
constexpr int kWindowWidth = 1600, kWindowHeight = 1000;
constexpr int kTurns = 3;

const char* viewer_program() {
  static const std::string path = fs::exists("/usr/lib/mupdf/mupdf-x11") ? "/usr/lib/mupdf/mupdf-x11" : "mupdf";
  return path.c_str();
}

// One timed step: from the input sent to the first and the last change of
// the screen, and whether a change before the last showed the page's area
// (nearly) blank where the last shows ink.
struct Timed {
  double first_ms = -1, last_ms = -1;
  bool blank = false;
};

// Pixels whose channels sum below this are ink or the grey of soft ink;
// paper and the board's fill are lighter.
constexpr unsigned kGreyBelow = 600;

Timed timed(ScreenWatch& watch, const Area& page, const std::function<void()>& send) {
  (void)watch.changed();
  // The page's area alone: the program's page-turn indicator fades in the
  // window's corner for 0.6 s after a turn, the viewer shows none.
  watch.count_changes_in(page);
  const auto start = Clock::now();
  send();
  std::vector<std::pair<Clock::time_point, std::size_t>> looks;
  // A page counts as blank by its ink and grey, not its darkest ink alone:
  // the soft picture of a page (a small one drawn large) greys its music
  // without a pixel as dark as the sharp page's, a blank one shows none.
  const auto last = watch.last_change(kSettle, kLimit, true, true, [&](Clock::time_point at) {
    looks.emplace_back(at, watch.dark_pixels(page, kGreyBelow));
  });
  watch.count_changes_in(std::nullopt);
  Timed t;
  if (!last || looks.empty()) return t;
  t.first_ms = ms_between(start, looks.front().first);
  t.last_ms = ms_between(start, *last);
  const std::size_t inked = looks.back().second;
  for (std::size_t i = 0; i + 1 < looks.size(); ++i)
    if (looks[i].second * 20 < inked) t.blank = true;
  return t;
}

// What one start of one of the two measured.
struct Session {
  double start_ms = -1;
  // The program's start with no file to its still home screen (the viewer
  // has none).
  double empty_start_ms = -1;
  std::vector<double> turn_100, turn_299;
  Timed jump_100, jump_299;
  // Resident and anonymous MB after each step, by the step's name.
  std::map<std::string, std::pair<double, double>> memory;
};

void note_memory(Session& s, const Started& app, const std::string& step) {
  s.memory[step] = {app.resident_mb(), app.own_mb()};
}

void settle(ScreenWatch& watch, const Started& app) {
  (void)watch.settled(kSettle, kLimit);
  app.wait_idle();
  (void)watch.settled(kSettle, kLimit);
}

// The start to a still screen, as a user's first start.
double start(ScreenWatch& watch, std::optional<Started>& app, std::vector<std::string> args,
             const std::vector<std::string>& env) {
  for (int i = 0; i < 100 && watch.changed(); ++i) std::this_thread::sleep_for(20ms);
  (void)watch.changed();
  const auto at = Clock::now();
  app.emplace(std::move(args), env);
  const auto last = watch.last_change(kSettle, kLimit);
  return last ? ms_between(at, *last) : -1;
}

// Where the pages show in both windows, the program's chrome left out (its
// tip row above, its rail at the left, its page pill and the page-turn
// indicator in the corners below): the engraved pages hold their music in
// their top third, which a turn brings to the window's top at any zoom, so
// an area lower down would see most turns change nothing and time them out.
const Area kPageArea{200, 70, 1400, 930};

// The page field of the program's page pill, at the window's bottom left.
void open_page_field(XInput& input) {
  input.click(54, kWindowHeight - 39);
  std::this_thread::sleep_for(300ms);
  input.key("a", true);
}

Session program_session(ScreenWatch& watch, XInput& input, const fs::path& score) {
  Session s;
  {
    Sandbox box(std::pair{kWindowWidth, kWindowHeight});
    std::optional<Started> empty;
    s.empty_start_ms = start(watch, empty, {program_path()}, box.env());
    settle(watch, *empty);
    note_memory(s, *empty, "empty");
  }
  Sandbox box(std::pair{kWindowWidth, kWindowHeight});
  std::optional<Started> app;
  s.start_ms = start(watch, app, {program_path(), score.string()}, box.env());
  settle(watch, *app);
  note_memory(s, *app, "opened");
  // The program opens a score at its width's zoom: 100 % first, as the
  // viewer is started at.
  input.move(800, 500);
  input.key("0", true);
  settle(watch, *app);
  for (int i = 0; i < kTurns; ++i) {
    s.turn_100.push_back(timed(watch, kPageArea, [&] { input.key("Next"); }).last_ms);
    settle(watch, *app);
  }
  note_memory(s, *app, "turned_100");
  // Page 9 as the digit is typed, then page 90 as the next one is.
  open_page_field(input);
  input.key("9");
  settle(watch, *app);
  s.jump_100 = timed(watch, kPageArea, [&] { input.key("0"); });
  input.key("Return");
  settle(watch, *app);
  note_memory(s, *app, "jumped_100");
  input.move(800, 500);
  input.key("0", true);
  for (int i = 0; i < 6; ++i) input.keys({"equal"}, true);
  settle(watch, *app);
  note_memory(s, *app, "zoomed_299");
  for (int i = 0; i < kTurns; ++i) {
    s.turn_299.push_back(timed(watch, kPageArea, [&] { input.key("Next"); }).last_ms);
    settle(watch, *app);
  }
  note_memory(s, *app, "turned_299");
  open_page_field(input);
  input.key("9");
  settle(watch, *app);
  s.jump_299 = timed(watch, kPageArea, [&] { input.key("0"); });
  input.key("Return");
  settle(watch, *app);
  note_memory(s, *app, "jumped_299");
  return s;
}

// The viewer's window made the program's size (it opens at its page's
// size). It is found by its title, which names the score's file (the viewer
// does not name its process on its window), within ten seconds.
void size_viewer_window(const fs::path& score) {
  const std::string command = "timeout 10 xdotool search --sync --onlyvisible --name '" + score.filename().string() +
                              "' windowmove %@ 0 0 windowsize %@ " + std::to_string(kWindowWidth) + " " +
                              std::to_string(kWindowHeight) + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not size the viewer's window\n");
}

// One viewer at a zoom, opened from `args` and sized: `kTurns` pages turned,
// then a jump from page 90 to page 9. Its memory is noted after each step,
// the opened step as `opened`, the others under `zoom`'s name. The time of
// its start.
double viewer_at_zoom(Session& s, ScreenWatch& watch, XInput& input, const fs::path& score,
                      std::vector<std::string> args, const std::string& opened, const std::string& zoom,
                      std::vector<double>& turns, Timed& jump) {
  Sandbox box;
  std::optional<Started> viewer;
  const double start_ms = start(watch, viewer, std::move(args), box.env());
  size_viewer_window(score);
  settle(watch, *viewer);
  note_memory(s, *viewer, opened);
  input.move(800, 500);
  for (int i = 0; i < kTurns; ++i) {
    turns.push_back(timed(watch, kPageArea, [&] { input.key("Next"); }).last_ms);
    settle(watch, *viewer);
  }
  note_memory(s, *viewer, "turned_" + zoom);
  input.keys({"9", "g"});
  settle(watch, *viewer);
  input.keys({"9", "0"});
  settle(watch, *viewer);
  jump = timed(watch, kPageArea, [&] { input.key("g"); });
  settle(watch, *viewer);
  note_memory(s, *viewer, "jumped_" + zoom);
  return start_ms;
}

Session viewer_session(ScreenWatch& watch, XInput& input, const fs::path& score) {
  Session s;
  s.start_ms = viewer_at_zoom(s, watch, input, score, {viewer_program(), "-r", viewer_resolution(1), score.string()},
                              "opened", "100", s.turn_100, s.jump_100);
  (void)viewer_at_zoom(s, watch, input, score, {viewer_program(), "-r", viewer_resolution(2.986), score.string(), "90"},
                       "zoomed_299", "299", s.turn_299, s.jump_299);
  return s;
}

double ratio(double ours, double theirs) { return theirs > 0 && ours >= 0 ? ours / theirs : -1; }

void BM_ProgramBesideTheViewer(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  XInput input;
  if (!watch.ok() || !input.ok()) {
    state.SkipWithError("no X display with shared memory and XTest (run under xvfb-run)");
    return;
  }
  if (std::system("command -v xdotool >/dev/null") != 0 ||
      (!fs::exists(viewer_program()) && std::system("command -v mupdf >/dev/null") != 0)) {
    state.SkipWithError("mupdf (Debian's mupdf, its X11 viewer) or xdotool is missing");
    return;
  }
  // Pages that differ one from the next: the viewer shows no page number,
  // and a turn between two copies of one page would change nothing on its
  // screen, each such step timed out as -1.
  const fs::path score = alternating_hundred_page_score();
  std::map<std::string, std::vector<double>> figures;
  const auto add = [&](const std::string& name, double value) { figures[name].push_back(value); };
  int round = 0;
  for (auto _ : state) {
    // The order alternates round by round.
    Session ours, theirs;
    if (round++ % 2 == 0) {
      ours = program_session(watch, input, score);
      theirs = viewer_session(watch, input, score);
    } else {
      theirs = viewer_session(watch, input, score);
      ours = program_session(watch, input, score);
    }
    add("start_ms", ours.start_ms);
    add("viewer_start_ms", theirs.start_ms);
    add("start_per_viewer", ratio(ours.start_ms, theirs.start_ms));
    add("empty_start_ms", ours.empty_start_ms);
    add("empty_start_per_viewer", ratio(ours.empty_start_ms, theirs.start_ms));
    for (const auto& [name, mine, its] : {std::tuple{"turn_100", &ours.turn_100, &theirs.turn_100},
                                          std::tuple{"turn_299", &ours.turn_299, &theirs.turn_299}}) {
      add(std::string(name) + "_ms", median(*mine));
      add(std::string("viewer_") + name + "_ms", median(*its));
      add(std::string(name) + "_per_viewer", ratio(median(*mine), median(*its)));
    }
    for (const auto& [name, mine, its] : {std::tuple{"jump_100", &ours.jump_100, &theirs.jump_100},
                                          std::tuple{"jump_299", &ours.jump_299, &theirs.jump_299}}) {
      add(std::string(name) + "_ms", mine->last_ms);
      add(std::string(name) + "_first_ms", mine->first_ms);
      add(std::string(name) + "_blank_first", mine->blank ? 1 : 0);
      add(std::string("viewer_") + name + "_ms", its->last_ms);
      add(std::string(name) + "_per_viewer", ratio(mine->last_ms, its->last_ms));
    }
    for (const auto& [step, mb] : ours.memory) {
      add(step + "_rss_MB", mb.first);
      add(step + "_anon_MB", mb.second);
      const auto it = theirs.memory.find(step);
      if (it == theirs.memory.end()) continue;
      add("viewer_" + step + "_rss_MB", it->second.first);
      add("viewer_" + step + "_anon_MB", it->second.second);
      add(step + "_rss_per_viewer", ratio(mb.first, it->second.first));
    }
    state.SetIterationTime(std::max(ours.jump_299.last_ms, 0.0) / 1e3);
  }
  for (const auto& [name, values] : figures) state.counters[name] = median(values);
  state.SetLabel("100 pages, window " + std::to_string(kWindowWidth) + "x" + std::to_string(kWindowHeight));
}
BENCHMARK(BM_ProgramBesideTheViewer)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
