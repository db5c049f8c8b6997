#pragma once
// The first stage of score-map detection on one page: the page's drawing cut
// down to what detection needs, the staves found in its horizontal rules and
// the systems the vertical rules join them into.
//
// Coordinates are normalised page coordinates (0 to 1, y downwards); a
// distance given in points is divided by the page width (along x) or height
// (along y), each taken as at least 1.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/score_reader/pdf/score.hpp"

namespace tolvarine::core {

struct HorizontalSegment {
  float y = 0, x0 = 0, x1 = 0;
  friend bool operator==(const HorizontalSegment&, const HorizontalSegment&) = default;
};
struct VerticalSegment {
  float x = 0, y0 = 0, y1 = 0;  // y0 and y1 in either order
  friend bool operator==(const VerticalSegment&, const VerticalSegment&) = default;
};
struct DetectionBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  friend bool operator==(const DetectionBox&, const DetectionBox&) = default;
};
struct TextRun {
  std::string text;
  DetectionBox rect;
  float size = 0;            // glyph size over the page height
  std::uint32_t italic = 0;  // carried from the page reader, unused here
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

struct DetectionPage {
  std::vector<HorizontalSegment> horizontal_segments;
  std::vector<VerticalSegment> vertical_segments;
  std::vector<DetectionBox> shape_boxes;  // tall curved outlines: braces and brackets
  std::vector<DetectionBox> frame_boxes;  // medium boxes and ruled frames: frames around marks
  std::vector<TextRun> text_runs;
  std::pair<float, float> page_size{0, 0};  // points
};

struct DetectedStaff {
  float top = 0;     // y of its first line
  float bottom = 0;  // y of its last line; top for a single-line staff
  float x0 = 0, x1 = 0;
  float spacing = 0;
  std::uint8_t lines = 0;  // 5, 6 or 1
  friend bool operator==(const DetectedStaff&, const DetectedStaff&) = default;
};
using StaffSystem = std::vector<DetectedStaff>;  // top to bottom

// The page's drawing as detection needs it; the rest of what the page reader
// made is released at once.
Result<DetectionPage, score_reader::PageReadError> read_detection_page(const score_reader::PdfScore& score,
                                                                       std::size_t page_index);
DetectionPage detection_page_of(const score_reader::PagePrimitives& page);

// Segments on the page clipped to it (dropped when nothing is left), boxes
// that overlap the page, text unchanged.
DetectionPage clean_detection_page(const DetectionPage& page);

// Five-line, six-line and single-line staves, sorted by top.
std::vector<DetectedStaff> detect_staves(const DetectionPage& page);

// Staves joined by a vertical rule across the gap between them share a system;
// systems without a staff of two or more lines are dropped, and so are single
// lines whose ends stray from the system's staves.
std::vector<StaffSystem> group_staves_into_systems(const DetectionPage& page, std::span<const DetectedStaff> staves);

// The element at n / 2 of the values sorted in the total order of floats;
// none for no values.
std::optional<float> median_value(std::vector<float> values);

}  // namespace tolvarine::core
