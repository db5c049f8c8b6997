/*
 * Gathers the small decisions behind acoustic page turning: instrument choice, score support, bar
 * boxes, the count-in, status wording and the scroll slider. The functions keep no state, so
 * results depend on the arguments alone. Bar boxes and bar keys belong together: follow_bar_boxes
 * fixes the order, and the two lookups after it count keys from 1 in that order. The count-in
 * label relies on count_in_running to reject times that have no label.
 */
#include "tolvarine/core/hands_free/acoustic_step.hpp"

#include <algorithm>
#include <cmath>

#include "tolvarine/core/listening/anchors.hpp"
#include "tolvarine/score_reader/bars/reading_bars.hpp"

namespace tolvarine::core::hands_free {

// The guitar case breaks out to the final return, so a value outside the enumerators also gets 40
// to 88.
MidiRange acoustic_instrument_range(AcousticInstrument instrument) {
  switch (instrument) {
    case AcousticInstrument::Piano: return {33, 100};
    case AcousticInstrument::Violin: return {55, 100};
    case AcousticInstrument::ClassicalGuitar: break;
  }
  return {40, 88};
}

std::uint8_t acoustic_octave_flag(AcousticInstrument instrument) {
  return instrument == AcousticInstrument::ClassicalGuitar ? 0 : 1;
}

AcousticInstrument acoustic_instrument(std::optional<std::uint8_t> chosen, bool guitar_toolbar, bool violin_toolbar) {
  // The bound is tested before the cast, so a stored 7 is ignored and the toolbars decide. A valid
  // choice beats both toolbars, and guitar beats violin when both are set.
  if (chosen && *chosen <= 2) return static_cast<AcousticInstrument>(*chosen);
  if (guitar_toolbar) return AcousticInstrument::ClassicalGuitar;
  if (violin_toolbar) return AcousticInstrument::Violin;
  return AcousticInstrument::Piano;
}

// Tries the stronger result on every page before the weaker one. A last page with usable anchors
// therefore outranks a first page that merely has sections with notes. With no pages, or no notes
// found either way, the default AcousticSupport comes back.
AcousticSupport acoustic_score_support(std::span<const score_reader::PageNotation> pages, std::uint8_t octave_flag) {
  for (std::uint64_t p = 0; p < pages.size(); ++p)
    if (listening::holds_notes(listening::build_acoustic_anchors(pages, p, octave_flag).first)) return {true, true};
  for (std::uint64_t p = 0; p < pages.size(); ++p) {
    const std::uint64_t one[] = {p};
    if (listening::holds_notes(listening::sections_for_pages(pages, one, octave_flag).first)) return {false, true};
  }
  return {};
}

namespace {

// Extends box to the union of itself and r. An empty box takes r as it is, so no zero rectangle at
// the origin gets mixed into the union.
void grow(std::optional<base::Rect>& box, base::Rect r) {
  if (!box) {
    box = r;
    return;
  }
  box->left = std::min(box->left, r.left);
  box->top = std::min(box->top, r.top);
  box->right = std::max(box->right, r.right);
  box->bottom = std::max(box->bottom, r.bottom);
}

}  // namespace

// Returns exactly one entry for each collected bar, even when no staff can be found for it.
// Skipping a bar here would shift the keys of all later bars, because a key is the position in
// this list plus 1.
std::vector<FollowBarBox> follow_bar_boxes(std::span<const score_reader::PageNotation> pages) {
  std::vector<FollowBarBox> out;
  for (const score_reader::ReadingBar& bar : score_reader::collect_bars(pages)) {
    // Starting value for a bar without usable staves: its horizontal extent with zero height.
    FollowBarBox box{bar.page, {bar.x0, 0, bar.x1, 0}, {bar.x0, 0, bar.x1, 0}};
    if (bar.page < pages.size() && !bar.measures.empty()) {
      const score_reader::PageNotation& page = pages[bar.page];
      std::optional<base::Rect> across, system;
      std::optional<std::uint64_t> number;
      for (const std::uint64_t m : bar.measures) {
        // Measure and staff indices are checked before use; a bad one drops that measure and the
        // rest still count.
        if (m >= page.measures.size() || page.measures[m].staff >= page.staves.size()) continue;
        const score_reader::Staff& staff = page.staves[page.measures[m].staff];
        grow(across, {bar.x0, staff.top, bar.x1, staff.bottom});
        // The first usable measure decides which system the bar belongs to. An optional is used
        // because 0 can be a real system number.
        if (!number) number = staff.system;
      }
      for (const score_reader::Staff& staff : page.staves)
        if (number && staff.system == *number) grow(system, {staff.x0, staff.top, staff.x1, staff.bottom});
      if (across) box.bar = *across;
      // Without a system box, the bar's own box stands in for it.
      if (system) box.system = *system;
      else box.system = box.bar;
    }
    out.push_back(box);
  }
  return out;
}

// Returns a key, not an index: a page whose first bar is at index 4 gives 5. A page with no bars
// gives nullopt.
std::optional<std::uint64_t> first_bar_of_page(std::span<const FollowBarBox> bars, std::uint64_t page) {
  const auto found = std::find_if(bars.begin(), bars.end(), [&](const FollowBarBox& b) { return b.page == page; });
  if (found == bars.end()) return std::nullopt;
  return static_cast<std::uint64_t>(found - bars.begin()) + 1;
}

// Key 0 means no bar, and the last valid key equals the size. The pointer refers into the caller's
// storage, so it lasts only as long as that storage is unchanged.
const FollowBarBox* follow_bar_box(std::span<const FollowBarBox> bars, std::uint64_t key) {
  return key == 0 || key > bars.size() ? nullptr : &bars[key - 1];
}

bool count_in_running(double elapsed, double beat) {
  return !(elapsed < 0 || beat <= 0 || std::floor(elapsed / beat) >= 4);
}

std::optional<std::string_view> count_in_label(double elapsed, double beat) {
  if (!count_in_running(elapsed, beat)) return std::nullopt;
  static constexpr std::string_view kLabels[] = {"3", "2", "1", "Go!"};
  // The running check keeps this index within 0 to 3. With a 0.5 s beat, 1.2 s gives floor(2.4) =
  // 2, which is "1".
  return kLabels[static_cast<std::size_t>(std::floor(elapsed / beat))];
}

// Clamping comes before the narrowing cast, so -5 becomes 30 instead of wrapping to a large
// unsigned value.
std::uint16_t clamp_count_in_bpm(int bpm) { return static_cast<std::uint16_t>(std::clamp(bpm, 30, 240)); }

// The order of the tests is the priority: an unsupported score hides a pause, and a pause hides a
// match. Key 0 counts as no match, and a confidence equal to the minimum is enough.
AcousticBadgeState acoustic_badge_state(bool not_supported, bool paused, std::optional<std::uint64_t> matched_key,
                                        float confidence, float min_confidence) {
  if (not_supported) return AcousticBadgeState::NotSupported;
  if (paused) return AcousticBadgeState::Paused;
  if (matched_key && *matched_key != 0 && confidence >= min_confidence) return AcousticBadgeState::Following;
  return AcousticBadgeState::Listening;
}

std::string_view acoustic_badge_word(AcousticBadgeState state) {
  switch (state) {
    case AcousticBadgeState::NotSupported: return "Page turn not supported for this score";
    case AcousticBadgeState::Paused: return "Paused";
    case AcousticBadgeState::Following: return "Following";
    case AcousticBadgeState::Listening: break;
  }
  return "Listening";
}

std::string_view acoustic_badge_tooltip(AcousticBadgeState state) {
  switch (state) {
    case AcousticBadgeState::Following: return "Acoustic page turn is following the music. Click to pause.";
    case AcousticBadgeState::Paused: return "Acoustic page turn is paused. Click to resume.";
    case AcousticBadgeState::NotSupported:
      return "Acoustic page turn cannot follow this score: it needs printed notation the app can read, and this "
             "document has none (a scan, or no music). The microphone stays off.";
    case AcousticBadgeState::Listening: break;
  }
  return "Acoustic page turn is listening for the page's last lines. Click to pause.";
}

std::string_view hands_free_status_line(bool enabled, bool camera_running) {
  if (!enabled) return "Off \u2014 the camera is not in use.";
  return camera_running ? "On \u2014 watching for gestures." : "On \u2014 the camera starts when a score is open.";
}

AcousticLine acoustic_status_line(bool switched_on, bool reading_present, std::optional<bool> supported,
                                  bool listening) {
  if (!switched_on) return {"Off \u2014 the microphone is not in use.", AcousticLineKind::Off};
  // An empty optional does not compare equal to false, so a score whose support is still unknown
  // falls through to the later lines instead of being called unsupported.
  if (reading_present && supported == false)
    return {"On \u2014 but the open score has no notation the app can read, so page turning is not supported for it.",
            AcousticLineKind::NotSupported};
  if (!listening) return {"On \u2014 the microphone opens when a score is open.", AcousticLineKind::On};
  if (reading_present) return {"On \u2014 listening for the page's last lines.", AcousticLineKind::On};
  return {"On \u2014 waiting for the score's notes to be read.", AcousticLineKind::On};
}

// Snaps to steps of 0.05: 33 becomes 0.33, times 20 is 6.6, rounded to 7, giving 0.35. Results
// stay within 0.05 and 1. NaN is caught first because clamp would pass it through.
float scroll_percent_from_slider(float slider_percent) {
  if (std::isnan(slider_percent)) return 0.3f;
  return std::round(std::clamp(slider_percent / 100.0f, 0.05f, 1.0f) * 20.0f) / 20.0f;
}

// Inverse of scroll_percent_from_slider on the same steps: 0.35 gives 7 steps of 5, so 35. Both
// use 30 percent for NaN.
int scroll_slider_value(float scroll_percent) {
  if (std::isnan(scroll_percent)) return 30;
  return static_cast<int>(std::lround(std::round(std::clamp(scroll_percent, 0.05f, 1.0f) * 20.0f) * 5.0f));
}

}  // namespace tolvarine::core::hands_free
