#pragma once
// The acoustic page turn's decisions that need no window: the instrument's
// range and octave, whether a score can be followed at all, the count-in's
// beats, the badge's state and the texts of its status lines.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::core::hands_free {

enum class AcousticInstrument : std::uint8_t { ClassicalGuitar = 0, Piano = 1, Violin = 2 };

struct MidiRange {
  std::uint8_t low = 40, high = 88;
  friend bool operator==(const MidiRange&, const MidiRange&) = default;
};
MidiRange acoustic_instrument_range(AcousticInstrument instrument);
// A guitar's treble notes are written an octave above their sound.
std::uint8_t acoustic_octave_flag(AcousticInstrument instrument);
// The instrument chosen for the sound check, else the one whose toolbar shows.
AcousticInstrument acoustic_instrument(std::optional<std::uint8_t> chosen, bool guitar_toolbar, bool violin_toolbar);

struct AcousticSupport {
  bool page_turn = false;
  bool bar_follow = false;
  friend bool operator==(const AcousticSupport&, const AcousticSupport&) = default;
};
// Page turning needs a page end with notes to listen for; following the bar
// needs any page with notes.
AcousticSupport acoustic_score_support(std::span<const score_reader::PageNotation> pages, std::uint8_t octave_flag);

// Where a bar of the reading lies, page-normalised: its own edges across
// its system's staves, and its whole system.
struct FollowBarBox {
  std::uint64_t page = 0;
  base::Rect bar;
  base::Rect system;
  friend bool operator==(const FollowBarBox&, const FollowBarBox&) = default;
};
// One box per bar in bar-key order (a bar's key is 1 + its index); the bar
// highlight's start bar counts these.
std::vector<FollowBarBox> follow_bar_boxes(std::span<const score_reader::PageNotation> pages);
// The key of the first bar on `page`; none when the page holds no bar.
std::optional<std::uint64_t> first_bar_of_page(std::span<const FollowBarBox> bars, std::uint64_t page);
// The box of the bar with key `key`; none for 0 or a key past the end.
const FollowBarBox* follow_bar_box(std::span<const FollowBarBox> bars, std::uint64_t key);

// The count-in: "3", "2", "1", "Go!" one per beat, over after four beats.
bool count_in_running(double elapsed, double beat);
std::optional<std::string_view> count_in_label(double elapsed, double beat);
std::uint16_t clamp_count_in_bpm(int bpm);

enum class AcousticBadgeState : std::uint8_t { NotSupported, Paused, Following, Listening };
AcousticBadgeState acoustic_badge_state(bool not_supported, bool paused, std::optional<std::uint64_t> matched_key,
                                        float confidence, float min_confidence);
std::string_view acoustic_badge_word(AcousticBadgeState state);
std::string_view acoustic_badge_tooltip(AcousticBadgeState state);

// The preferences page's status lines.
std::string_view hands_free_status_line(bool enabled, bool camera_running);
enum class AcousticLineKind : std::uint8_t { Off, On, NotSupported };
struct AcousticLine {
  std::string_view text;
  AcousticLineKind kind = AcousticLineKind::Off;
};
AcousticLine acoustic_status_line(bool switched_on, bool reading_present, std::optional<bool> supported,
                                  bool listening);

// The scroll share of the custom slider: 5 to 100 % in steps of 5.
float scroll_percent_from_slider(float slider_percent);
int scroll_slider_value(float scroll_percent);

}  // namespace tolvarine::core::hands_free
