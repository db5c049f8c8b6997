#pragma once
// The wrapping row the tool settings pages lay their controls out in, and
// the five colours their swatches offer.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::client::chrome {

// The places of the pages where features put a row of their own
// (registry::Registry::settings_row).
inline constexpr std::string_view kPassageAuditionRow = "passage audition";
inline constexpr std::string_view kVoiceNoteRow = "voice note: play";
inline constexpr std::string_view kHiddenNotesRow = "masking tape: hidden notes";
inline constexpr std::string_view kClickTrackRow = "metric ruler: click track";

// Items placed left to right, a new line begun when the next item would
// pass the right edge of the available width.
class WrapRow {
 public:
  WrapRow();
  // Before an item `width` wide: on the same line `gap` after the last one
  // when it fits.
  void next(float width, float gap);
  // A gap of 2, a vertical separator with 6 points on each side, a gap of 2.
  void separator();

 private:
  float right_;
  bool first_ = true;
};

struct ToolSwatch {
  core::Color color;
  std::string_view name;
};
inline constexpr std::array<ToolSwatch, 5> kToolSwatches{{
    {{58, 58, 60, 255}, "Graphite"},
    {{28, 66, 150, 255}, "Ink blue"},
    {{196, 40, 40, 255}, "Red"},
    {{184, 134, 11, 255}, "Gold"},
    {{27, 138, 58, 255}, "Green"},
}};

// A floating area in front of the others (but not of an open list), `at`
// its top-left corner, with the content in a framed box: the cards the
// settings pages show below their row.
void floating_card(toolkit::Context& context, const char* id, base::Point at, const std::function<void()>& content);

// Red in the low byte, then green, blue and alpha.
std::uint32_t swatch_rgba(const core::Color& color);

// The five swatches in `row`, each `gap` after the last, `current` shown
// selected: the colour clicked, if any.
std::optional<core::Color> swatch_picks(toolkit::Context& context, WrapRow& row, float gap, const core::Color& current);

}  // namespace tolvarine::client::chrome
