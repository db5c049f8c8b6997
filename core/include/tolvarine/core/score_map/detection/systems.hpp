#pragma once
// The second and third stages of score-map detection on one page: the page's
// text lines, the labels in the left margin of every system, the system's
// staves grouped into one band per instrument, the bands' extents, the
// system's bounds and its header zone with the markings in it.

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/core/score_map/detection/markings.hpp"
#include "tolvarine/core/score_map/detection/page.hpp"

namespace tolvarine::core {

struct TextLine {
  std::string text;  // words joined by single spaces
  DetectionBox rect;
  float size = 0;  // the largest glyph size of its runs
  float cx() const noexcept { return (rect.x0 + rect.x1) / 2; }
  float cy() const noexcept { return (rect.y0 + rect.y1) / 2; }
  friend bool operator==(const TextLine&, const TextLine&) = default;
};

struct PageTextLines {
  std::vector<TextLine> lines;
  std::optional<float> median_size;  // none without text
};

// Staves first to one past last, in the system's order; 1 to 3 staves.
struct DetectedBand {
  std::optional<std::string> label;
  std::size_t first = 0;
  std::size_t end = 0;
  friend bool operator==(const DetectedBand&, const DetectedBand&) = default;
};

struct DetectedSystem {
  StaffSystem staves;
  std::vector<DetectedBand> bands;
  std::vector<std::pair<float, float>> band_extents;  // upper and lower y per band
  std::vector<DetectedMarking> markings;
  NormRect bounds;
  std::optional<NormRect> header;
  friend bool operator==(const DetectedSystem&, const DetectedSystem&) = default;
};

// Runs merged left to right into lines of text.
PageTextLines build_text_lines(const DetectionPage& page);

// The systems of the page, top to bottom.
std::vector<DetectedSystem> detect_page_systems(const DetectionPage& page);

// The text lines left of the system's staves and no further than two staff
// spacings above or below them.
std::vector<TextLine> label_texts_of_system(std::span<const TextLine> lines, const StaffSystem& staves, float spacing);

// The tall outlines just left of the system's staves.
std::vector<DetectionBox> brace_boxes_of_system(const DetectionPage& page, const StaffSystem& staves);

// Each band from its first staff's top to its last staff's bottom.
std::vector<std::pair<float, float>> band_spans(std::span<const DetectedBand> bands, const StaffSystem& staves);

// The gaps between adjacent spans.
std::vector<float> band_gaps(std::span<const std::pair<float, float>> spans);

}  // namespace tolvarine::core
