#pragma once
// The score map on the application side: the map kept in step with the
// markup document every frame, the one safe way to store a new map, and the
// part-map analysis job that detects a map on the "score-map-analysis"
// thread while the frames go on.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/client/score_map/editor.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/score_map/detection/job.hpp"
#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::score_map {

inline constexpr char kScoreMapAnalysisThreadName[] = "score-map-analysis";
inline constexpr char kScoreProbeThreadName[] = "score-map-probe";

// The engraved check's outcome: the probe's kind (0 engraved, 1 a scanned
// image, 2 one staff per system, 3 unreadable), or not known yet.
inline constexpr std::uint16_t kScoreProbeRunning = 0xFFFF;

// The quick staff probe of the open PDF, run once per PDF content.
struct ScoreProbeRecord {
  std::optional<base::Receiver<core::StaffProbe>> result;
  // The fingerprint of the PDF last probed.
  std::optional<std::uint64_t> pdf;
  std::uint16_t outcome = kScoreProbeRunning;
};

// One running detection: its one result arrives on `result`; the worker
// writes the page counts, the UI thread the cancel flag.
struct ScoreMapJob {
  base::Receiver<core::ScoreMapDetection> result;
  core::DetectionProgress progress;
};

struct ScoreMapRecord {
  std::optional<ScoreMapJob> job;
  // The fingerprint of the PDF the job was started on.
  std::optional<std::uint64_t> job_pdf;
  // The part-map editor while it is open (on a fresh detection or on a copy
  // of the stored map), with the fingerprint of the PDF it was opened on.
  std::optional<ScoreMapEditor> editor;
  std::optional<std::uint64_t> editor_pdf;
  // The text under "map" that the last frame fetched (parsed only when it
  // changes), and whether there was one.
  std::shared_ptr<const std::string> stored_text;
  ScoreProbeRecord probe;
  // The user asked to split while the engraved check ran.
  bool split_after_check = false;
  // "Show Part Lines" unticked: the full score shows no part lines.
  bool hide_part_lines = false;
};

// Spawns the detection worker on its own copy of the bytes. A thread that
// cannot start leaves a job whose channel is closed.
ScoreMapJob start_analysis(std::vector<std::uint8_t> pdf);

// Starts a job on the open PDF unless one runs or no PDF is open; true when
// it started.
bool start_analysis(app::AppState& state);

// Sets the cancel flag and drops the job; its later result goes nowhere.
void cancel_analysis(app::AppState& state);

// "Opening the score…" before the page count is known, "Reading page N of
// M…" while pages remain, "Matching instruments…" after the last.
std::string score_reading_progress_text(std::uint32_t pages_done, std::uint32_t pages_total);

// The per-frame step: a job on a PDF that other bytes have replaced is
// cancelled; the job's result is taken when it has come (a map opens the
// part-map editor in place of any open one, a failure but a cancel is shown
// in the status line, a job that ended without a result reported as
// stopped); frames keep coming while it runs.
void poll_analysis(app::AppState& state, toolkit::Context& context);

// The per-frame read of the stored map: a changed text under "map" is read
// again (an unreadable or newer one, or none, leaves no map) and the part
// view's choice is dropped when it names an instrument no band of the new
// map has.
void sync_score_map(app::AppState& state);

// Stores the map (or, without one, removes it) in the markup document. Only
// a local document or a room's host may: otherwise the status line says so
// and nothing changes. True when written.
bool write_score_map(app::AppState& state, const core::ScoreMap* score_map);

// Opens the part-map editor on a copy of the stored map, replacing any open
// one; false (nothing opened) without a stored map or an open document.
bool open_stored(app::AppState& state);

// The fingerprint of the open PDF's bytes; none without a document or bytes.
std::optional<std::uint64_t> open_pdf_fingerprint(const app::AppState& state);

// Whether this user may store a part map: a local document, or a room they
// host.
bool may_write(const app::AppState& state);

// Spawns the "score-map-probe" worker on its own copy of the bytes. A thread
// that cannot start leaves a receiver whose channel is closed.
base::Receiver<core::StaffProbe> start_score_probe(std::vector<std::uint8_t> pdf);
// Spawns the "score-map-library-probe" worker over library files: (key,
// whether the file is a score of several staves a system) for each entry in
// order. A thread that cannot start leaves a receiver whose channel is
// closed.
base::Receiver<std::pair<std::string, bool>> start_library_split_probe(std::vector<core::LibraryProbeEntry> entries);

// The per-frame step of the engraved check: a finished probe's outcome is
// stored (3 when its worker ended without one); without PDF bytes the
// outcome is not known; PDF bytes of another content cancel the analysis,
// close the editor, clear the part view's choice and start a new probe.
// Frames keep coming while it runs.
void step_score_probe(app::AppState& state, toolkit::Context& context);

// The hover and status text of an outcome: the check still running, none
// for engraved, else the reason (any value but 1 and 2 reads as unreadable).
std::optional<std::string> score_probe_text(std::uint16_t outcome);

// Cancels every running detection and waits until its thread has ended;
// called once, on the way out.
void wait_for_threads();

}  // namespace tolvarine::client::score_map
