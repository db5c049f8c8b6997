/*
 * Picks out the notes lying under the strokes drawn for one voice, by measuring how far each note
 * is from those strokes in page units.
 */
#include "tolvarine/core/audition/voice_layer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tolvarine::core::audition {
namespace {

// Values outside 1 to 3 count as voice 1, for layer and strokes alike, so both sides still match.
std::uint8_t normal_voice(std::uint8_t v) { return v >= 1 && v <= 3 ? v : 1; }

float distance(float px, float py, float ax, float ay) { return std::hypot(px - ax, py - ay); }

}  // namespace

bool stroke_covers_note(const VoiceStroke& stroke, std::uint64_t page_index, float x, float y) {
  if (page_index != stroke.page_index || stroke.points.empty()) return false;
  const float w = stroke.page_width, h = stroke.page_height;
  // Positions are fractions of the page, so they are scaled by its size first; otherwise distances
  // across and down would not be comparable.
  const float px = x * w, py = y * h;
  const float threshold = std::max(stroke.size, 0.0f) + 3.0f;
  float best = std::numeric_limits<float>::quiet_NaN();
  if (stroke.points.size() == 1) {
    best = distance(px, py, stroke.points[0].x * w, stroke.points[0].y * h);
  } else {
    for (std::size_t k = 0; k + 1 < stroke.points.size(); ++k) {
      const float ax = stroke.points[k].x * w, ay = stroke.points[k].y * h;
      const float dx = stroke.points[k + 1].x * w - ax, dy = stroke.points[k + 1].y * h - ay;
      const float len2 = dx * dx + dy * dy;
      float d;
      // A segment of almost no length would make the division below blow up, so it is treated as a
      // point.
      if (len2 <= 1.1920929e-7f) {
        d = distance(px, py, ax, ay);
      } else {
        // Clamping keeps the nearest point on the segment itself, not on the line beyond its ends.
        const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f);
        d = distance(px, py, ax + t * dx, ay + t * dy);
      }
      best = std::fmin(best, d);
    }
  }
  // With size 2 the reach is 5. A NaN distance compares false, so it covers nothing.
  return threshold >= best;
}

std::optional<std::vector<score_reader::PassageNote>> notes_under_voice_layer(
    std::span<const score_reader::PassageNote> notes, const VoiceLayer& layer) {
  const std::uint8_t v = normal_voice(layer.voice);
  std::vector<const VoiceStroke*> strokes;
  for (const VoiceStroke& s : layer.strokes)
    if (normal_voice(s.voice) == v) strokes.push_back(&s);
  std::vector<score_reader::PassageNote> kept;
  for (const score_reader::PassageNote& n : notes) {
    for (const VoiceStroke* s : strokes) {
      if (stroke_covers_note(*s, n.page, n.x, n.y)) {
        kept.push_back(n);
        // Stopping at the first hit keeps a note under several strokes from being added twice.
        break;
      }
    }
  }
  if (kept.empty()) return std::nullopt;
  return kept;
}

}  // namespace tolvarine::core::audition
