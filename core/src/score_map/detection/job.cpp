/*
 * Runs the staff detection over a PDF held in memory and gives back a score map or an error, and
 * also offers a shorter probe that only tells whether staves stand together in systems. The run
 * functions wrap both for a caller that waits on a sender, with progress and cancellation passed
 * through shared atomics.
 */
#include "tolvarine/core/score_map/detection/job.hpp"

#include <algorithm>

#include "tolvarine/base/files.hpp"
#include "tolvarine/core/score_map/detection/assembly.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::core {
namespace {

// A library score is read whole; nothing larger is opened as a score anyway.
constexpr std::uint64_t kMaxProbedFileSize = std::uint64_t{1} << 30;
constexpr std::size_t kProbedPages = 6;

// What follows "This PDF could not be read: ": the reader's own message, or
// its sentence for a password.
std::string open_error_reason(const score_reader::OpenError& error) {
  if (error.kind == score_reader::OpenError::Kind::Password) return score_reader::write_open_error(error);
  return error.message;
}

}  // namespace

std::string score_map_detect_error_text(const ScoreMapDetectError& error) {
  switch (error.kind) {
    case ScoreMapDetectError::Kind::Cancelled: return "Cancelled.";
    case ScoreMapDetectError::Kind::NoEngravedStaves: return "No engraved staves were found in this PDF.";
    case ScoreMapDetectError::Kind::Unreadable: break;
  }
  // Only the unreadable kind gets here, and it is the only one created with a reason.
  return "This PDF could not be read: " + error.reason;
}

// Reads the pages in order and passes their systems to build_score_map. The cancel flag is looked
// at before each page, so a request takes effect between pages and not within one. Progress is
// told after a page is done, also for a page that could not be read, so the count reaches n.
ScoreMapDetection detect_score_map(std::span<const std::uint8_t> pdf, const DetectionProgressFn& progress,
                                   const std::atomic<std::uint32_t>& cancel) {
  using Kind = ScoreMapDetectError::Kind;
  auto score = score_reader::open_pdf_document(pdf);
  if (!score) return unexpected(ScoreMapDetectError{Kind::Unreadable, open_error_reason(score.error())});
  const auto n = static_cast<std::uint32_t>(score->page_ids.size());
  std::vector<DetectedPage> pages;
  bool several_staves = false;
  for (std::uint32_t i = 0; i < n; ++i) {
    if (cancel.load(std::memory_order_relaxed) != 0) return unexpected(ScoreMapDetectError{Kind::Cancelled, {}});
    std::vector<DetectedSystem> systems;
    // A page that cannot be read has no systems; the run goes on.
    if (auto page = read_detection_page(*score, i)) systems = detect_page_systems(*page);
    // One system with two or more staves anywhere is enough. A PDF with nothing but single-staff
    // systems ends as NoEngravedStaves.
    several_staves = several_staves || std::any_of(systems.begin(), systems.end(),
                                                   [](const DetectedSystem& s) { return s.staves.size() > 1; });
    pages.emplace_back(i, std::move(systems));
    if (progress) progress(i + 1, n);
  }
  // This second look catches a request that came in during the last page.
  if (cancel.load(std::memory_order_relaxed) != 0) return unexpected(ScoreMapDetectError{Kind::Cancelled, {}});
  if (!several_staves) return unexpected(ScoreMapDetectError{Kind::NoEngravedStaves, {}});
  return build_score_map(n, pages);
}

// The number in the result depends on the kind: the size of the largest system on the deciding
// page for MultiStaff, the number of pages tried for SingleStaff and NoStaves, and 0 for
// Unreadable. The first page with a system of several staves ends the probe.
StaffProbe probe_staff_layout(std::span<const std::uint8_t> pdf) {
  using Kind = StaffProbe::Kind;
  auto score = score_reader::open_pdf_document(pdf);
  if (!score) return {Kind::Unreadable, 0};
  const std::size_t m = std::min(score->page_ids.size(), kProbedPages);
  Kind kind = Kind::NoStaves;
  for (std::size_t i = 0; i < m; ++i) {
    auto page = read_detection_page(*score, i);
    if (!page) continue;
    const std::vector<DetectedStaff> staves = detect_staves(clean_detection_page(*page));
    // Lone rules do not make a page count as music; at least one staff needs two lines or more.
    if (std::none_of(staves.begin(), staves.end(), [](const DetectedStaff& s) { return s.lines >= 2; })) continue;
    std::size_t most = 0;
    for (const auto& system : group_staves_into_systems(*page, staves)) most = std::max(most, system.size());
    if (most > 1) return {Kind::MultiStaff, static_cast<std::uint32_t>(std::min<std::size_t>(most, 65535))};
    kind = Kind::SingleStaff;
  }
  return {kind, static_cast<std::uint32_t>(m)};
}

void run_score_map_analysis(std::vector<std::uint8_t> pdf, DetectionProgress progress,
                            base::Sender<ScoreMapDetection> tx) {
  // The two stores are relaxed and separate, so a reader may see a new page count beside an old
  // number of pages done.
  const auto tell = [&](std::uint32_t done, std::uint32_t count) {
    progress.pages_done->store(done, std::memory_order_relaxed);
    progress.page_count->store(count, std::memory_order_relaxed);
  };
  tx.send(detect_score_map(pdf, tell, *progress.cancel));
}

void run_staff_probe(std::vector<std::uint8_t> pdf, base::Sender<StaffProbe> tx) { tx.send(probe_staff_layout(pdf)); }

void run_library_probe(std::vector<LibraryProbeEntry> entries, base::Sender<std::pair<std::string, bool>> tx) {
  for (auto& entry : entries) {
    bool multi = false;
    // An entry whose file gives no bytes is still answered, with false.
    if (auto bytes = base::read_regular_file(entry.path, kMaxProbedFileSize))
      multi = probe_staff_layout(*bytes).kind == StaffProbe::Kind::MultiStaff;
    // A failed send ends the loop, so the remaining files are not opened.
    if (!tx.send({std::move(entry.key), multi})) return;
  }
}

}  // namespace tolvarine::core
