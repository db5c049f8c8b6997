#pragma once
// The verdict buttons above an auditioned passage, as the page and the
// verdicts share them: where the page painted each thumb (verdict 0 up, 1
// down) and each button that opens the bar fixer on its bar, the popup of
// the notes heard in a clicked bar, the notice of a verdict sent while the
// bar's card was closed, the press the page hands to the verdicts, and the
// SHA-256 of the PDF the passage's verdicts are kept under; beside them the
// passage's bars as a tap finds them and the loop a tap on one of them turns
// on or off. They live in the bar verdicts' record of the application state
// and start afresh with each passage.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/core/audition/bar_loop.hpp"

namespace tolvarine::client::app {
struct AppState;
}  // namespace tolvarine::client::app

namespace tolvarine::client::audition {

struct ThumbHit {
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
  std::uint8_t verdict = 0;
  base::Rect rect;  // screen points
};
struct FixHit {
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
  base::Rect rect;
};

struct VerdictNotice {
  std::string text;
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
};

struct DetectedPopup {
  bool open = false;
  std::uint32_t staff = 0;
  std::uint32_t bar = 0;
};

// A press on a thumb and the button's bottom-left corner.
struct VerdictPress {
  ThumbHit hit;
  base::Point anchor;
};

struct VerdictMarks {
  // Painted in `painted_frame`; the page's press reads those of this frame
  // or the last.
  std::vector<ThumbHit> thumbs;
  std::vector<FixHit> fixes;
  int painted_frame = -1;
  DetectedPopup detected;
  std::optional<VerdictNotice> notice;
  std::optional<VerdictPress> press;
  std::string pdf_sha256;  // empty until first needed for this passage
  // The passage's bars with the range each loops over (laid out when the
  // passage is prepared), and the loop a playing audition keeps to.
  std::vector<core::audition::AuditionBar> bars;
  core::audition::AuditionLoop loop;
};

// The command the page runs for a press on a thumb (the verdicts answer it).
inline constexpr const char* kBarVerdictPressCommand = "bar verdict press";

VerdictMarks& verdict_marks(app::AppState& state);

// The SHA-256 of the open PDF as the passage's verdicts name it, worked out
// once per passage; empty without a PDF.
const std::string& audition_pdf_sha256(app::AppState& state);
// The open score's identity key as the confirmations take it, empty without
// one: a verdict stored with it in front of its key is still read.
std::string_view score_identity_key(const app::AppState& state);

}  // namespace tolvarine::client::audition
