/*
 * Follows a dial along timed keyframes and holds small rules for tempo, octave choice and range
 * ends. `dial_frame_at_time` gives a position that glides between keyframes, while
 * `dial_focus_rect` picks a single keyframe and puts a margin around it, cut to the page. Neither
 * keeps state between calls, so any time can be asked for in any order.
 */
#include "tolvarine/core/markup/score_dial.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {

namespace {
// Onsets are compared after reduction so that 2/4 equals 1/2; a zero denominator is replaced by 1
// first.
Frac reduced(Frac f) { return score_reader::reduce_frac(f.num, f.den == 0 ? 1 : f.den); }
}  // namespace

std::optional<DialFrame> dial_frame_at_time(std::span<const DialKeyframe> keyframes, float t) {
  if (keyframes.empty() || t < 0 || t > keyframes.back().end_secs) return std::nullopt;
  std::size_t k = 0;
  for (std::size_t i = 0; i < keyframes.size(); ++i)
    if (keyframes[i].t_secs <= t) k = i;
  const DialKeyframe& a = keyframes[k];
  DialFrame f{k, a.x, a.y, a.y_top, a.y_bottom, a.band_top, a.band_bottom};
  if (k + 1 < keyframes.size()) {
    const DialKeyframe& b = keyframes[k + 1];
    // The dial rests on a keyframe and moves only in the last quarter of the interval, at most
    // 0.12 s. For keyframes at 1 s and 2 s it starts at 1.88 s and is halfway at 1.94 s. Keyframes
    // at the same time give no gap, so nothing is divided by zero.
    const float gap = std::min((b.t_secs - a.t_secs) * 0.25f, 0.12f);
    if (gap > 0 && t > b.t_secs - gap) {
      const float u = std::clamp((t - (b.t_secs - gap)) / gap, 0.0f, 1.0f);
      const float e = u * u * (3 - 2 * u);
      f.x += e * (b.x - a.x);
      f.y += e * (b.y - a.y);
      f.y_top += e * (b.y_top - a.y_top);
      f.y_bottom += e * (b.y_bottom - a.y_bottom);
      f.band_top += e * (b.band_top - a.band_top);
      f.band_bottom += e * (b.band_bottom - a.band_bottom);
    }
  }
  return f;
}

std::optional<NormRect> dial_focus_rect(const DialState& dial, float t) {
  if (!dial.active || dial.keyframes.empty()) return std::nullopt;
  const DialKeyframe* k = nullptr;
  for (const DialKeyframe& f : dial.keyframes)
    if (f.t_secs <= t && t < f.end_secs) {
      k = &f;
      break;
    }
  // When no keyframe covers `t`, the first serves for times before it and the last for the rest.
  if (k == nullptr) k = t < dial.keyframes.front().t_secs ? &dial.keyframes.front() : &dial.keyframes.back();
  return NormRect{std::max(k->x - 0.04f, 0.0f), std::max(k->y_top - 0.03f, 0.0f), std::min(k->x + 0.04f, 1.0f),
                  std::min(k->y_bottom + 0.03f, 1.0f)};
}

std::uint16_t clamp_bpm(std::uint16_t bpm) { return std::clamp<std::uint16_t>(bpm, 30, 240); }

std::uint8_t octave_partner_pitch(std::span<const PassageNote> notes, const PassageNote& picked) {
  const Frac at = reduced(picked.onset);
  std::optional<std::uint8_t> lower;
  for (const PassageNote& n : notes) {
    if (n.excluded || reduced(n.onset) != at) continue;
    // The picked pitch itself wins at once; a note 12 below is only a fallback. Picking 72 over 60
    // and 64 gives 60, but 72 if that note is there too.
    if (n.pitch == picked.pitch) return picked.pitch;
    if (n.pitch + 12 == picked.pitch) lower = n.pitch;
  }
  return lower.value_or(picked.pitch);
}

float place_range_end(float start_x, float pointer_x, float page_width) {
  if (std::fabs(pointer_x - start_x) * page_width < 10) return std::min(start_x + 0.2f, 1.0f);
  return std::clamp(pointer_x, 0.0f, 1.0f);
}

}  // namespace tolvarine::core
