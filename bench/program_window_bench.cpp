// The program as a user starts it, side by side with MuPDF's own viewer
// (mupdf-gl, Debian's mupdf package) on the same X display and the same
// files: the time from the start of the process to a still screen with the
// page drawn (a user's first start, and a later one with what the first
// kept), the memory each holds of its own (its anonymous pages: not the
// libraries it maps) with no score and with a 100-page score through zoom and
// far jumps, and the time a far jump at 299 % takes to a still screen. Each
// figure is the median of runs that alternate between the two programs.
// Beside them, the program alone: the time from a click, a key or another
// room member's mark to the first picture that shows it (the tests prove
// that such a change is drawn without a further event; this is how soon).
//
// Run it on a display of its own, e.g.
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/bench_program_window_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/program_window.hpp"

// Xlib's macro None would rename the project's enumerators of that name;
// nothing here uses it.
#undef None

#include "room/peers.hpp"
#include "rooms/room_teacher.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/ink.hpp"

namespace {

using namespace program_window;

// Keys typed over the program's page, or inside the viewer's window, which
// may be narrower than 400 pixels.
void viewer_keys(const std::string& what) { keys(what, "100 100"); }

constexpr auto kSettle = 1000ms;
constexpr auto kLimit = 30s;

// One start to a still screen: its time in ms, or a negative number when
// the screen never changed.
double start_to_still(ScreenWatch& watch, std::vector<std::string> args, const std::vector<std::string>& env) {
  // The screen as it is before the start: black once the last window closed.
  for (int i = 0; i < 100 && watch.changed(); ++i) std::this_thread::sleep_for(20ms);
  const auto start = Clock::now();
  Started program(std::move(args), env);
  const auto last = watch.last_change(kSettle, kLimit);
  return last ? ms_between(start, *last) : -1;
}

bool ready(benchmark::State& state, const ScreenWatch& watch) {
  if (!watch.ok()) {
    state.SkipWithError("no X display with shared memory (run under xvfb-run)");
    return false;
  }
  if (std::system("command -v mupdf-gl >/dev/null && command -v xdotool >/dev/null") != 0) {
    state.SkipWithError("mupdf-gl (Debian's mupdf) or xdotool is missing");
    return false;
  }
  return true;
}

// Start-up to a still screen: the program with a score (the LilyPond piano
// page, and the 100-page score) and with none, and the viewer with the same
// score. The program starts as a user's first start (state folders of its
// own, nothing kept) and as a later start (the folders a first, unmeasured
// start of the same build left, its kept font atlas among them), each beside
// a start of the viewer. The iteration time is the program's first start.
void BM_StartToStillScreen(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  if (!ready(state, watch)) return;
  const int file = static_cast<int>(state.range(0));
  const fs::path score = file == 0 ? kEngraved / "ly_piano.pdf" : hundred_page_score();
  const Sandbox kept;
  (void)start_to_still(watch, {program_path(), score.string()}, kept.env());
  std::vector<double> program, later, empty, viewer;
  for (auto _ : state) {
    {
      Sandbox box;
      program.push_back(start_to_still(watch, {program_path(), score.string()}, box.env()));
    }
    {
      Sandbox box;
      viewer.push_back(start_to_still(watch, {"mupdf-gl", score.string()}, box.env()));
    }
    later.push_back(start_to_still(watch, {program_path(), score.string()}, kept.env()));
    {
      Sandbox box;
      viewer.push_back(start_to_still(watch, {"mupdf-gl", score.string()}, box.env()));
    }
    {
      Sandbox box;
      empty.push_back(start_to_still(watch, {program_path()}, box.env()));
    }
    state.SetIterationTime(program.back() / 1e3);
  }
  const double v = std::max(median(viewer), 1e-9);
  state.counters["program_ms"] = median(program);
  state.counters["later_program_ms"] = median(later);
  state.counters["empty_program_ms"] = median(empty);
  state.counters["viewer_ms"] = median(viewer);
  state.counters["program_per_viewer"] = median(program) / v;
  state.counters["later_per_viewer"] = median(later) / v;
  state.SetLabel(file == 0 ? "ly_piano.pdf" : "100 pages");
}
BENCHMARK(BM_StartToStillScreen)->Arg(0)->Arg(1)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The memory each holds of its own, and the time of a far jump at 299 %.
struct MemorySteps {
  double empty = 0;        // the program with no score
  double opened = 0;       // the 100-page score at 100 %
  double jumped = 0;       // after far jumps at 100 %
  double zoomed = 0;       // at 299 %
  double zoom_jumped = 0;  // after a far jump at 299 %
  double jump_ms = 0;      // that jump to a still screen
};

// A jump to page `page` with the page pill's field, which takes typing after
// a click on it (the window of 800 by 600 at the display's corner, the pill
// at its bottom left) and goes to each number as it is typed: the field
// opened and all but the last digit typed, then the last digit (the key
// that jumps), then Return to leave the field, with the pointer back over
// the page.
void program_type_page(const std::string& page) {
  const std::string command =
      "xdotool mousemove 54 561 mousedown 1 sleep 0.1 mouseup 1 sleep 0.3 key --delay 30 ctrl+a " +
      digit_keys(page.substr(0, page.size() - 1)) + "mousemove 400 300 >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "xdotool failed: type page %s\n", page.c_str());
}
void program_jump_key(const std::string& page) { keys(page.substr(page.size() - 1)); }
void program_jump(const std::string& page) {
  program_type_page(page);
  program_jump_key(page);
  keys("Return");
}

// The far jump at 299 %: the page typed, then its time from the key that
// jumps to a still screen, and the memory held after it.
template <class Type, class Jump>
void timed_jump(ScreenWatch& watch, const Started& app, Type type, Jump jump, MemorySteps& steps) {
  type();
  (void)watch.settled(kSettle, kLimit);
  const auto start = Clock::now();
  jump();
  const auto last = watch.last_change(kSettle, kLimit, true);
  steps.jump_ms = last ? ms_between(start, *last) : -1;
  steps.zoom_jumped = app.own_mb();
}

// The far jump's page, from page 50: the score's first, unlike the pages
// about 50 (the viewer shows no page number, and those pages look the same).
constexpr const char* kFarPage = "1";

// The rows of the screen the memory case watches: above the program's page
// pill. A jump types into the pill's page field, whose caret blinks while
// it is open: watched, the screen never kept still for a second, and each
// wait for it ran to its 30 s limit (the case took over twelve minutes).
// The pages and the viewer's window show above it.
constexpr int kAbovePagePill = 540;

void BM_OwnMemoryOfAHundredPageScore(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  if (!ready(state, watch)) return;
  const fs::path score = hundred_page_score();
  std::vector<MemorySteps> program, viewer;
  watch.count_changes_in(Area{0, 0, watch.width(), kAbovePagePill});
  // A step's change counts from a look taken before its keys: a program
  // that answers before the keys' sender has ended has changed the screen
  // before a look taken after, and the wait for a change ran to its limit.
  const auto step = [&watch](const auto& send) {
    (void)watch.changed();
    send();
    (void)watch.last_change(kSettle, kLimit, true);
  };
  for (auto _ : state) {
    MemorySteps p, v;
    {
      Sandbox box;
      Started empty({program_path()}, box.env());
      (void)watch.last_change(kSettle, kLimit);
      p.empty = empty.own_mb();
    }
    {
      Sandbox box;
      Started app({program_path(), score.string()}, box.env());
      (void)watch.last_change(kSettle, kLimit);
      p.opened = app.own_mb();
      for (const char* page : {"100", "1", "50"}) step([page] { program_jump(page); });
      p.jumped = app.own_mb();
      // 100 %, then 299 %.
      step([] { keys("ctrl+0 ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal"); });
      p.zoomed = app.own_mb();
      timed_jump(
          watch, app, [] { program_type_page(kFarPage); }, [] { program_jump_key(kFarPage); }, p);
      keys("Return");
    }
    {
      Sandbox box;
      Started app({"mupdf-gl", score.string()}, box.env());
      (void)watch.last_change(kSettle, kLimit);
      v.opened = app.own_mb();
      for (const char* page : {"100", "1", "50"}) step([page] { viewer_keys(digit_keys(page) + "g"); });
      v.jumped = app.own_mb();
    }
    {
      Sandbox box;
      Started app({"mupdf-gl", "-r", viewer_resolution(2.986), score.string(), "50"}, box.env());
      (void)watch.last_change(kSettle, kLimit);
      v.zoomed = app.own_mb();
      timed_jump(
          watch, app, [] { viewer_keys(digit_keys(kFarPage)); }, [] { viewer_keys("g"); }, v);
    }
    program.push_back(p);
    viewer.push_back(v);
    state.SetIterationTime(p.jump_ms / 1e3);
  }
  watch.count_changes_in(std::nullopt);
  const auto m = [](const std::vector<MemorySteps>& runs, double MemorySteps::*field) {
    std::vector<double> values;
    for (const auto& r : runs) values.push_back(r.*field);
    return median(values);
  };
  state.counters["empty_MB"] = m(program, &MemorySteps::empty);
  state.counters["opened_MB"] = m(program, &MemorySteps::opened);
  state.counters["jumped_MB"] = m(program, &MemorySteps::jumped);
  state.counters["at_299_MB"] = m(program, &MemorySteps::zoomed);
  state.counters["jumped_at_299_MB"] = m(program, &MemorySteps::zoom_jumped);
  state.counters["jump_at_299_ms"] = m(program, &MemorySteps::jump_ms);
  state.counters["viewer_opened_MB"] = m(viewer, &MemorySteps::opened);
  state.counters["viewer_jumped_MB"] = m(viewer, &MemorySteps::jumped);
  state.counters["viewer_at_299_MB"] = m(viewer, &MemorySteps::zoomed);
  state.counters["viewer_jumped_at_299_MB"] = m(viewer, &MemorySteps::zoom_jumped);
  state.counters["viewer_jump_at_299_ms"] = m(viewer, &MemorySteps::jump_ms);
  state.counters["jump_per_viewer"] = m(program, &MemorySteps::jump_ms) /
                                      std::max(m(viewer, &MemorySteps::jump_ms), 1e-9);
}
BENCHMARK(BM_OwnMemoryOfAHundredPageScore)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// The time from an input (or a room's mark) sent at the end of `send` to
// the first picture that answers it, in ms: a look is taken before it, so
// a picture drawn before `send` returned counts as at once; negative when
// the screen did not change.
template <class Send>
double to_screen(ScreenWatch& watch, Send send) {
  (void)watch.settled(400ms, kLimit);
  (void)watch.changed();
  send();
  const auto sent = Clock::now();
  const auto shown = watch.next_change(kLimit);
  return shown ? std::max(ms_between(sent, *shown), 0.0) : -1;
}

// The pointer brought over a place of the window (800 by 600 at the
// display's corner), its hover look drawn and the screen still again.
void hover_at(ScreenWatch& watch, XInput& input, int x, int y) {
  input.move(x, y);
  (void)watch.settled(400ms, kLimit);
}

bool program_ready(benchmark::State& state, const ScreenWatch& watch, const XInput& input) {
  if (!watch.ok() || !input.ok()) {
    state.SkipWithError("no X display with shared memory and XTest (run under xvfb-run)");
    return false;
  }
  return true;
}

// A new user's first start, the instrument question on the screen: a click
// on its Guitar circle and one on its Continue pill, each with the pointer
// already resting over it.
void BM_ClickToScreen(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  XInput input;
  if (!program_ready(state, watch, input)) return;
  std::vector<double> pick, go_on;
  for (auto _ : state) {
    Sandbox box;
    fs::remove(box.root / "cfg/quillomet/history.json");
    Started program({program_path()}, box.env());
    (void)watch.last_change(kSettle, kLimit);
    hover_at(watch, input, 351, 271);
    pick.push_back(to_screen(watch, [&] { input.click(351, 271); }));
    hover_at(watch, input, 399, 374);
    go_on.push_back(to_screen(watch, [&] { input.click(399, 374); }));
    state.SetIterationTime(pick.back() / 1e3);
  }
  state.counters["pick_ms"] = median(pick);
  state.counters["continue_ms"] = median(go_on);
}
BENCHMARK(BM_ClickToScreen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// An open score (the LilyPond violin page): the text tool's click that opens
// a box, a letter typed into it, and Escape, which drops the box.
void BM_KeyToScreen(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  XInput input;
  if (!program_ready(state, watch, input)) return;
  const fs::path score = kEngraved / "ly_violin.pdf";
  std::vector<double> box_opens, letter, escape;
  for (auto _ : state) {
    Sandbox box;
    Started program({program_path(), score.string()}, box.env());
    (void)watch.last_change(kSettle, kLimit);
    hover_at(watch, input, 300, 430);
    input.key("t");
    box_opens.push_back(to_screen(watch, [&] { input.click(300, 430); }));
    letter.push_back(to_screen(watch, [&] { input.key("a"); }));
    escape.push_back(to_screen(watch, [&] { input.key("Escape"); }));
    state.SetIterationTime(letter.back() / 1e3);
  }
  state.counters["text_box_ms"] = median(box_opens);
  state.counters["letter_ms"] = median(letter);
  state.counters["escape_ms"] = median(escape);
}
BENCHMARK(BM_KeyToScreen)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// An open score (the LilyPond violin page) left alone, the pointer resting
// over the page once the screen is still: the processor time the whole
// process uses per second of rest, in ms (10 is 1 % of one core). The
// window tests prove that such a window stops drawing; this is what its
// rest costs.
// The processor time the threads of `pid` alive now have used, in ms, to
// the nanosecond the scheduler counts (the clock ticks of /proc/<pid>/stat
// are 10 ms, a whole second's rest of a sleeping window).
double threads_cpu_ms(pid_t pid) {
  double ns = 0;
  std::error_code error;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream in(task.path() / "schedstat");
    double on_cpu = 0;
    if (in >> on_cpu) ns += on_cpu;
  }
  return ns / 1e6;
}

void BM_ProcessorTimeAtRest(benchmark::State& state) {
  ScreenWatch& watch = screen_watch();
  XInput input;
  if (!program_ready(state, watch, input)) return;
  const fs::path score = kEngraved / "ly_violin.pdf";
  std::vector<double> per_second;
  for (auto _ : state) {
    Sandbox box;
    Started program({program_path(), score.string()}, box.env());
    (void)watch.last_change(kSettle, kLimit);
    hover_at(watch, input, 300, 430);
    program.wait_idle();
    const double before = threads_cpu_ms(program.pid());
    const auto from = Clock::now();
    std::this_thread::sleep_for(5s);  // what is measured: five seconds of rest
    const double rest_s = ms_between(from, Clock::now()) / 1e3;
    per_second.push_back((threads_cpu_ms(program.pid()) - before) / rest_s);
    state.SetIterationTime(per_second.back() / 1e3);
  }
  state.counters["cpu_ms_per_s"] = median(per_second);
}
BENCHMARK(BM_ProcessorTimeAtRest)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

// A live room (the local room service, a real Yjs document as another
// member): a stroke that member puts in the room, to the idle window's
// screen, the pointer resting outside the window.
void BM_RoomMarkToScreen(benchmark::State& state) {
  namespace pt = tolvarine::platform::testing;
  ScreenWatch& watch = screen_watch();
  XInput input;
  if (!program_ready(state, watch, input)) return;
  pt::RoomService service;
  tolvarine::client::rooms::Teacher teacher(service.url(), "WAKE42");
  if (!pt::wait_until([&] { return teacher.connected(); })) {
    state.SkipWithError("the room service took no teacher");
    return;
  }
  Sandbox box;
  fs::create_directories(box.root / "tmp");
  std::vector<std::string> env = box.env();
  env.push_back("CRDT_SERVER_URL=" + service.url());
  env.push_back("TMPDIR=" + (box.root / "tmp").string());
  Started program({program_path(), "--test-session", "tolvarine://join/wake42"}, env);
  pt::YjsMember student(service.url(), "WAKE42", "student");
  (void)watch.last_change(kSettle, kLimit);
  input.move(1270, 1010);
  std::vector<double> mark;
  int n = 0;
  for (auto _ : state) {
    const float y = 0.05f + 0.01f * static_cast<float>(n % 60);
    const tolvarine::core::StrokeData stroke{"wake-" + std::to_string(n++), "student",          0,
                                             {{0.2f, y}, {0.8f, y}},        {230, 20, 20, 255}, 6};
    mark.push_back(to_screen(watch, [&] {
      student.ask("put strokes_map " + stroke.id + " " + pt::hex_of(tolvarine::core::to_record_bytes(stroke)), "ok");
    }));
    state.SetIterationTime(mark.back() / 1e3);
  }
  state.counters["mark_ms"] = median(mark);
}
BENCHMARK(BM_RoomMarkToScreen)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
