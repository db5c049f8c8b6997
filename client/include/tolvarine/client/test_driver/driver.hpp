#pragma once
// The scripted cross-device test inside the real program: once per frame,
// after the frame body, the driver looks at the state, performs at most one
// scripted action through the program's own operations, checks what arrived
// from the peer, keeps a timestamped log, enforces its time limits and writes
// a JSON report. The run ends with exit code 0 (passed) or 1 (failed).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/platform/test_run/config.hpp"

namespace tolvarine::client::test_driver {

enum class CrossTestPhase : std::uint8_t {
  SigningIn,
  Connecting,
  InitRoom,
  WaitingForIosPeer,
  DesktopToIosDrawing,
  WaitingForIosDrawing,
  DesktopToIosAnnotations,
  WaitingForIosAnnotations,
  PageTurnAndPresenterFollow,
  WaitingForIosPresenterRequest,
  HandoffToIos,
  WaitingForIosPresenterMoves,
  DeletionSync,
  Teardown,
  Completed,
  Failed,
};
// The phase's name as written in log lines and the report.
std::string_view phase_name(CrossTestPhase phase);

using Instant = std::chrono::steady_clock::time_point;

// What a worker of the run sends back once: success or an error text.
struct CrossTestAnswer;

struct CrossTestDriver {
  // The room's deletion on the service, while it runs.
  std::shared_ptr<CrossTestAnswer> delete_result;
  bool sign_in_started = false;
  platform::CrossTestConfig config;
  std::vector<std::string> log;
  std::vector<std::string> outbound_strokes;
  std::optional<std::string> room_code;
  std::optional<std::string> failure;
  std::optional<std::string> session_token;
  std::optional<std::string> ios_comment_id;
  std::optional<std::filesystem::path> opened_copy;
  Instant phase_started_at;
  Instant run_started_at;
  Instant next_action_at;
  std::optional<Instant> teardown_at;
  std::uint64_t step = 0;
  std::uint64_t received_ios_strokes = 0;
  std::uint64_t received_ios_comments = 0;
  std::uint64_t received_ios_stamps = 0;
  bool peer_connected = false;
  bool handoff_granted = false;
  bool framing_centre_matched = false;
  std::optional<bool> painted_ios_stroke;
  CrossTestPhase phase = CrossTestPhase::SigningIn;
};

struct StepResult {
  bool finished = false;
  int exit_code = 0;
  friend bool operator==(const StepResult&, const StepResult&) = default;
};

// Puts a fresh driver into the state's slot (dropping any before it), keeps
// the run away from any stored sign-in (a new in-memory credential store) and
// makes `host_name` the user.
void install_test_driver(app::AppState& state, platform::CrossTestConfig config);

// One step: the time limits, then the current phase's handler. `painted`
// holds the stroke colours of the frame just painted (RGBA bytes) in a
// headless run, none in a window.
StepResult run_step(CrossTestDriver& driver, app::AppState& state, toolkit::Context& context,
                    const std::optional<std::vector<std::uint32_t>>& painted);

// The windowless run: a test application state, one frame body per pass
// every 16 ms, a step after each. Returns the exit code.
int run_headless(platform::CrossTestConfig config);

// The stroke colours of painted shapes (lines and paths, inside composites
// too), each as 0xRRGGBBAA in the painted (premultiplied) form.
std::vector<std::uint32_t> painted_stroke_colours(const toolkit::FrameShapes& shapes);
// Whether a painted colour of that list is the peer's blue (0, 122, 255) as
// the page paints it at the colour's own alpha; a stroke stored with an
// alpha below 255 is painted premultiplied, so its bytes are not 0, 122,
// 255. Fully transparent ink is never counted.
bool painted_in_ios_blue(std::uint32_t painted);

// The script: the current phase's handler, after the time limits.
StepResult run_phase(CrossTestDriver& driver, app::AppState& state, toolkit::Context& context,
                     const std::optional<std::vector<std::uint32_t>>& painted);
// "TESTCOLLAB" and six letters or digits.
std::string new_test_room_code();
// The pending presenter requests as the log writes them: [("id", "name"), ...].
std::string presenter_queue_text(const app::AppState& state);
// An optional text as the log writes it: None, or Some("text").
std::string optional_debug(const std::optional<std::string>& text);
// The names present in the room: ["a", "b"].
std::string roster_text(const app::AppState& state);

// Shared by the phases.
void log_line(CrossTestDriver& driver, std::string_view text);
void fail_with(CrossTestDriver& driver, std::string_view message);
void enter_phase(CrossTestDriver& driver, CrossTestPhase phase);
bool pace_ready(CrossTestDriver& driver);
// The report's JSON text, and writing it to the report path (failures are
// ignored: the run goes on). No phase: the current one.
std::string cross_report_text(const CrossTestDriver& driver, std::string_view status,
                              std::optional<CrossTestPhase> phase = std::nullopt);
void write_cross_report(const CrossTestDriver& driver, std::string_view status,
                        std::optional<CrossTestPhase> phase = std::nullopt);

}  // namespace tolvarine::client::test_driver

#include "tolvarine/core/records/guitar.hpp"
#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/core/records/music.hpp"

namespace tolvarine::client::test_driver {

// The six kinds of record the test exchanges, read from the markup document.
struct TestMarkupSnapshot {
  std::vector<core::StrokeData> strokes;
  std::vector<core::TextData> texts;
  std::vector<core::CommentData> comments;
  std::vector<core::LhStampData> lh_stamps;
  std::vector<core::LigadoData> ligados;
  std::vector<core::FretboardDiagramData> fretboard_diagrams;
};

// The peer's annotations as the desktop expects them.
struct IosAnnotations {
  std::optional<std::string> comment_id;
  std::uint64_t lh_stamps = 0;
  std::uint64_t ligados = 0;
  std::uint64_t fretboards = 0;
  friend bool operator==(const IosAnnotations&, const IosAnnotations&) = default;
};
// "IosAnnotations { comment_id: Some(\"c1\"), lh_stamps: 1, ligados: 0, fretboards: 2 }"
std::string debug_text(const IosAnnotations& summary);

// Stores a record in the open markup document and the markup state, as the
// user's own edit of it would.
void write_test_stroke(app::AppState& state, const std::string& id, const core::StrokeData& stroke);
void write_test_text(app::AppState& state, const std::string& id, const core::TextData& text);
void write_test_zelk_stamp(app::AppState& state, const std::string& id, const core::ZelkStampData& stamp);
void write_test_barre(app::AppState& state, const std::string& id, const core::BarreData& barre);
void write_test_accidental(app::AppState& state, const std::string& id, const core::AccidentalStampData& stamp);
// Removes a stroke in one write, as the eraser would.
void erase_test_stroke(app::AppState& state, const std::string& id);

// Every decodable record of the six maps; a missing map gives an empty list.
TestMarkupSnapshot snapshot_test_markup(crdt::Doc& doc);
// Strokes by `name` in the peer's blue (0, 122, 255), whatever their alpha.
std::uint64_t count_blue_strokes(const TestMarkupSnapshot& snapshot, std::string_view name);
IosAnnotations summarise_ios_annotations(const TestMarkupSnapshot& snapshot, std::string_view name);
// "comment", "left-hand stamp", "ligado", "fretboard diagram": what is missing.
std::vector<std::string> missing_ios_kinds(const IosAnnotations& summary);

}  // namespace tolvarine::client::test_driver
