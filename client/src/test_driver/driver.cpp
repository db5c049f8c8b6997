/*
 * Keeps the clock, log, report and end conditions of the cross-device test, whose scripted actions
 * run through run_phase. install_test_driver puts a CrossTestDriver into the app state, and the
 * caller then calls run_step again and again until its result says finished. run_step checks the
 * time limits and the relay link before it lets the current phase act. Phase changes go through
 * enter_phase, and failures go through fail_with, which writes the report too. The last two
 * functions turn painted shapes into packed colours, so that a phase can tell whether the
 * partner's stroke reached the screen.
 */
#include "tolvarine/client/test_driver/driver.hpp"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/paint/page_markup.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::test_driver {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The phase's numeric value is the index, so this table has to keep the order of the enum and gain
// a name whenever the enum gains a phase.
std::string_view phase_name(CrossTestPhase phase) {
  static constexpr std::string_view names[] = {"SigningIn",
                                               "Connecting",
                                               "InitRoom",
                                               "WaitingForIosPeer",
                                               "DesktopToIosDrawing",
                                               "WaitingForIosDrawing",
                                               "DesktopToIosAnnotations",
                                               "WaitingForIosAnnotations",
                                               "PageTurnAndPresenterFollow",
                                               "WaitingForIosPresenterRequest",
                                               "HandoffToIos",
                                               "WaitingForIosPresenterMoves",
                                               "DeletionSync",
                                               "Teardown",
                                               "Completed",
                                               "Failed"};
  return names[static_cast<std::size_t>(phase)];
}

namespace {

std::uint64_t elapsed_ms(const CrossTestDriver& driver) {
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - driver.run_started_at).count());
}

// A duration of whole seconds as the log writes it: "45s".
std::string seconds_text(std::chrono::seconds s) { return std::to_string(s.count()) + "s"; }

std::string list_text(const std::vector<std::string>& items) {
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", \"" : "\"") + items[i] + "\"";
  return out + "]";
}

// Says what the stuck phase was still waiting for. It switches on driver.phase and reads the live
// state, so it has to run before fail_with moves the phase to Failed.
std::string timeout_message(const CrossTestDriver& driver, app::AppState& state) {
  const std::string t = seconds_text(driver.config.phase_timeout);
  const std::string& name = driver.config.ios_name;
  switch (driver.phase) {
    case CrossTestPhase::WaitingForIosDrawing:
      // run_phase stores the stroke count before it looks at the painted colours, so a count above
      // zero means the record came in and the paint check held the phase back.
      if (driver.received_ios_strokes > 0) return "the iOS stroke arrived but was never painted within " + t;
      return "no blue stroke from " + name + " within " + t;
    case CrossTestPhase::WaitingForIosAnnotations: {
      // Takes a fresh snapshot, because the waiting phase stores nothing until the set is
      // complete. With just a comment and a ligado present, the list reads ["left-hand stamp",
      // "fretboard diagram"].
      auto summary = summarise_ios_annotations(snapshot_test_markup(*state.document.markup_doc), name);
      return "iOS annotations incomplete after " + t + "; missing " + list_text(missing_ios_kinds(summary));
    }
    case CrossTestPhase::WaitingForIosPeer:
      return name + " did not join within " + t + "; roster is " + roster_text(state);
    case CrossTestPhase::WaitingForIosPresenterRequest:
      return "no presenter request from " + name + " within " + t + "; queue is " + presenter_queue_text(state);
    case CrossTestPhase::WaitingForIosPresenterMoves: {
      const auto& follow = app::record_of<room_link::RoomsState>(state).live.follow;
      return "not following " + name + " on page 1 within " + t +
             "; follow_viewport=" + (follow.following_presenter ? "true" : "false") + ", last framing " +
             optional_debug(follow.presenter_viewport.presenter) +
             ", centre matched=" + (driver.framing_centre_matched ? "true" : "false");
    }
    case CrossTestPhase::DeletionSync: return "the iOS comment was not undone within " + t;
    case CrossTestPhase::Teardown:
      return "teardown did not finish within " + t + " (step " + std::to_string(driver.step) + ")";
    default: return "stuck for " + t + " at step " + std::to_string(driver.step);
  }
}

StepResult finished(int code) { return {true, code}; }

}  // namespace

std::string optional_debug(const std::optional<std::string>& text) { return text ? "Some(\"" + *text + "\")" : "None"; }

// The line is tagged with the phase current at the call, so a caller changes the phase first if
// the line belongs to the new one. At 1234 ms in Teardown it starts "  1234ms Teardown: ". It is
// flushed at once for whoever follows the output, and kept in driver.log for the report.
void log_line(CrossTestDriver& driver, std::string_view text) {
  char ms[32];
  std::snprintf(ms, sizeof ms, "%6llu", static_cast<unsigned long long>(elapsed_ms(driver)));
  std::string line = std::string(ms) + "ms " + std::string(phase_name(driver.phase)) + ": " + std::string(text);
  std::printf("[CROSS_TEST] %s\n", line.c_str());
  std::fflush(stdout);
  driver.log.push_back(std::move(line));
}

// The order matters: the failure text is stored before the report is written, so the report
// contains it, and the phase turns to Failed afterwards, so the report still names the phase that
// broke. The caller must still return a finished result with code 1.
void fail_with(CrossTestDriver& driver, std::string_view message) {
  std::string failure = std::string(phase_name(driver.phase)) + ": " + std::string(message);
  std::fprintf(stderr, "[CROSS_TEST_FAILURE] %s\n", failure.c_str());
  std::fflush(stderr);
  driver.failure = std::move(failure);
  write_cross_report(driver, "failed");
  driver.phase = CrossTestPhase::Failed;
}

// Restarts the phase timeout and the step count, both of which belong to a single phase.
// next_action_at is left alone, so the pause between paced actions also holds across a phase
// change.
void enter_phase(CrossTestDriver& driver, CrossTestPhase phase) {
  driver.phase = phase;
  driver.phase_started_at = Clock::now();
  driver.step = 0;
  log_line(driver, "entered");
}

// A true answer uses up the slot: the next one comes no sooner than action_interval later. With an
// interval of 500 ms, a true at 0 ms is followed by false until 500 ms. Call it last in a
// condition, or a slot is spent on a frame that then does nothing.
bool pace_ready(CrossTestDriver& driver) {
  const auto now = Clock::now();
  if (now < driver.next_action_at) return false;
  driver.next_action_at = now + driver.config.action_interval;
  return true;
}

// Writes the keys in alphabetical order at both levels; a new key goes in its sorted place.
// Optional values appear as null, so their keys are present in each report.
std::string cross_report_text(const CrossTestDriver& driver, std::string_view status,
                              std::optional<CrossTestPhase> phase) {
  base::json::Writer w(base::json::Layout::pretty);
  auto optional_text = [&](const std::optional<std::string>& v) { v ? w.string(*v) : w.null(); };
  w.begin_object();
  w.key("elapsed_ms");
  w.unsigned_integer(elapsed_ms(driver));
  w.key("failure");
  optional_text(driver.failure);
  w.key("log");
  w.begin_array();
  for (const auto& line : driver.log) w.string(line);
  w.end_array();
  w.key("metrics");
  w.begin_object();
  w.key("framing_centre_matched");
  w.boolean(driver.framing_centre_matched);
  w.key("handoff_granted");
  w.boolean(driver.handoff_granted);
  w.key("painted_ios_stroke");
  // Null means no painted stroke was confirmed, either because no colours were supplied or because
  // the run has not got that far.
  driver.painted_ios_stroke ? w.boolean(*driver.painted_ios_stroke) : w.null();
  w.key("peer_connected");
  w.boolean(driver.peer_connected);
  w.key("received_ios_comments");
  w.unsigned_integer(driver.received_ios_comments);
  w.key("received_ios_stamps");
  w.unsigned_integer(driver.received_ios_stamps);
  w.key("received_ios_strokes");
  w.unsigned_integer(driver.received_ios_strokes);
  w.end_object();
  w.key("phase");
  w.string(phase_name(phase.value_or(driver.phase)));
  w.key("room_code");
  optional_text(driver.room_code);
  w.key("status");
  w.string(status);
  w.end_object();
  return w.take();
}

void write_cross_report(const CrossTestDriver& driver, std::string_view status, std::optional<CrossTestPhase> phase) {
  // Whoever reads the report sees the old one or the new one whole, never a
  // half-written file; a report that cannot be written does not stop the run.
  (void)base::save_file(driver.config.report_path, cross_report_text(driver, status, phase));
}

void install_test_driver(app::AppState& state, platform::CrossTestConfig config) {
  state.credentials = std::make_unique<platform::MemoryCredentialStore>();
  state.test_driver_active = true;
  // The name is copied out here because config is moved into the driver below. Records the driver
  // writes carry the same host name as their author.
  state.history.config.username = config.host_name;
  auto driver = std::make_shared<CrossTestDriver>();
  driver->config = std::move(config);
  const auto now = Clock::now();
  // next_action_at starts at the present moment, so the first paced action need not wait an
  // interval.
  driver->phase_started_at = driver->run_started_at = driver->next_action_at = now;
  app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(state) = std::move(driver);
}

StepResult run_step(CrossTestDriver& driver, app::AppState& state, toolkit::Context& context,
                    const std::optional<std::vector<std::uint32_t>>& painted) {
  // A finished run keeps giving its exit code, before any timeout can be looked at, so a late call
  // cannot turn a pass into a failure.
  if (driver.phase == CrossTestPhase::Completed) return finished(0);
  if (driver.phase == CrossTestPhase::Failed) return finished(1);
  const auto now = Clock::now();
  if (now - driver.run_started_at > driver.config.total_timeout) {
    fail_with(driver, "the whole run exceeded " + seconds_text(driver.config.total_timeout));
    return finished(1);
  }
  // The limits are tested before the phase runs, so a phase whose condition comes true in the
  // first frame past its limit still fails. The total limit is tested first and wins when both
  // have passed.
  if (now - driver.phase_started_at > driver.config.phase_timeout) {
    fail_with(driver, timeout_message(driver, state));
    return finished(1);
  }
  const auto& handles = app::record_of<room_link::RoomsState>(state).connection.handles;
  // Teardown leaves the room itself, so a requested stop is no failure there. Handles can be
  // empty, as before a room is joined, and then there is no link to judge.
  if (handles && handles->stop_requested.load() && driver.phase != CrossTestPhase::Teardown) {
    fail_with(driver,
              "the relay closed the session for good (toast: " + optional_debug(state.document.status_text) + ")");
    return finished(1);
  }
  return run_phase(driver, state, context, painted);
}

namespace {

// Red is in the top byte and alpha in the lowest, so {0, 122, 255, 255} becomes 0x007AFFFF.
// painted_in_ios_blue relies on alpha being the low byte.
std::uint32_t packed(const toolkit::Color& c) {
  return (std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a;
}

}  // namespace

// Takes the alpha out of the painted value and sends the blue through paint_color with that same
// alpha, so a translucent stroke is compared with its own painted form. Fully transparent values
// never match.
bool painted_in_ios_blue(std::uint32_t painted) {
  const auto alpha = static_cast<std::uint8_t>(painted & 0xFFu);
  return alpha != 0 && painted == packed(paint::paint_color({0, 122, 255, alpha}));
}

// Gives the stroke colours of lines and paths in drawing order, duplicates included. Composite
// shapes are walked to any depth; other kinds add nothing.
std::vector<std::uint32_t> painted_stroke_colours(const toolkit::FrameShapes& shapes) {
  std::vector<std::uint32_t> out;
  auto colour = [&](const toolkit::Color& c) { out.push_back(packed(c)); };
  // A lambda cannot name itself, so it receives itself as the first argument in order to recurse.
  auto walk = [&](auto& self, const toolkit::Shape& shape) -> void {
    if (const auto* line = std::get_if<toolkit::LineShape>(&shape.kind)) colour(line->stroke.color);
    else if (const auto* path = std::get_if<toolkit::PathShape>(&shape.kind)) colour(path->stroke.color);
    else if (const auto* group = std::get_if<toolkit::CompositeShape>(&shape.kind))
      for (const auto& inner : group->shapes) self(self, inner);
  };
  for (const auto& painted : shapes) walk(walk, painted.shape);
  return out;
}

}  // namespace tolvarine::client::test_driver
