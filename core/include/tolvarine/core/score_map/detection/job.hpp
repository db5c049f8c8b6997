#pragma once
// Score-map detection of a whole PDF and the quick staff probe of its first
// pages, with the bodies of the worker threads that run them and send their
// one result each.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/channel.hpp"
#include "tolvarine/base/result.hpp"
#include "tolvarine/core/score_map/map.hpp"

namespace tolvarine::core {

struct ScoreMapDetectError {
  enum class Kind : std::uint8_t { Cancelled, NoEngravedStaves, Unreadable };
  Kind kind = Kind::Unreadable;
  std::string reason;  // the PDF opening error's text, for Unreadable
  friend bool operator==(const ScoreMapDetectError&, const ScoreMapDetectError&) = default;
};
// "Cancelled.", "No engraved staves were found in this PDF." or "This PDF
// could not be read: " and the reason.
std::string score_map_detect_error_text(const ScoreMapDetectError& error);

using ScoreMapDetection = Result<ScoreMap, ScoreMapDetectError>;

struct StaffProbe {
  enum class Kind : std::uint8_t { MultiStaff = 0, NoStaves = 1, SingleStaff = 2, Unreadable = 3 };
  Kind kind = Kind::NoStaves;
  // MultiStaff: the most staves of one system (at most 65535); NoStaves and
  // SingleStaff: the pages examined.
  std::uint32_t number = 0;
  friend bool operator==(const StaffProbe&, const StaffProbe&) = default;
};

// Shared by the UI thread and one analysis worker: the worker writes the two
// counts, the UI thread the cancel flag (non-zero cancels).
struct DetectionProgress {
  std::shared_ptr<std::atomic<std::uint32_t>> pages_done = std::make_shared<std::atomic<std::uint32_t>>(0);
  std::shared_ptr<std::atomic<std::uint32_t>> page_count = std::make_shared<std::atomic<std::uint32_t>>(0);
  std::shared_ptr<std::atomic<std::uint32_t>> cancel = std::make_shared<std::atomic<std::uint32_t>>(0);
};

using DetectionProgressFn = std::function<void(std::uint32_t pages_done, std::uint32_t page_count)>;

// Every page read in turn (the cancel flag looked at before each page and
// after the last), progress told after each; a map when some system has more
// than one staff, else NoEngravedStaves.
ScoreMapDetection detect_score_map(std::span<const std::uint8_t> pdf, const DetectionProgressFn& progress,
                                   const std::atomic<std::uint32_t>& cancel);

// The first six pages at most: MultiStaff as soon as a page has a system of
// more than one staff.
StaffProbe probe_staff_layout(std::span<const std::uint8_t> pdf);

// The "score-map-analysis" body: detection with the progress in the shared
// words, its result sent once.
void run_score_map_analysis(std::vector<std::uint8_t> pdf, DetectionProgress progress,
                            base::Sender<ScoreMapDetection> tx);

// The "score-map-probe" body over the open document's bytes (empty without one).
void run_staff_probe(std::vector<std::uint8_t> pdf, base::Sender<StaffProbe> tx);

struct LibraryProbeEntry {
  std::string key;
  std::filesystem::path path;
};
// The "score-map-library-probe" body: for each entry in order, (key, whether
// its file is a multi-staff score), an unreadable file counting as not; stops
// at the first send the receiver is gone for.
void run_library_probe(std::vector<LibraryProbeEntry> entries, base::Sender<std::pair<std::string, bool>> tx);

}  // namespace tolvarine::core
