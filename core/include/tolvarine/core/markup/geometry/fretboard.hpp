#pragma once
// Geometry of a guitar chord box as functions of its scale s (the diagram's
// size in pixels), shared by the painter, the PDF export and the inspector.
// Coordinates are pixels from the diagram's top-left corner, y downwards.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "tolvarine/core/records/guitar.hpp"

namespace tolvarine::core {

struct FretboardSize {
  float width = 0;
  float height = 0;
  friend bool operator==(const FretboardSize&, const FretboardSize&) = default;
};

struct FretboardMargins {
  float left = 0;
  float top = 0;
  friend bool operator==(const FretboardMargins&, const FretboardMargins&) = default;
};

// 4 rows below 5 frets, else 5.
std::uint8_t fretboard_rows(std::uint8_t num_frets);

FretboardSize fretboard_diagram_extent(float s, std::uint8_t num_frets, std::uint8_t starting_fret,
                                       std::span<const std::string> tuning);
FretboardMargins fretboard_diagram_margins(float s, std::uint8_t starting_fret, std::span<const std::string> tuning);

// (6 - n) * 0.2 * s; string 0 counts as the first, above 6 as the sixth.
float string_x_offset(std::uint8_t string, float s);

// "II" to "XIX" from fret 2 on (frets above 19 read "XIX"); nothing below 2.
std::optional<std::string_view> fret_position_label(std::uint8_t starting_fret);

// The six tuning entries, sixth string first, unless they are standard E B G D A E.
std::optional<std::string> custom_tuning_text(std::span<const std::string> tuning);

inline constexpr std::uint8_t kMarkerRow = 255;

struct FretboardHit {
  bool hit = false;
  std::uint8_t string = 0;  // 1 to 6
  std::uint8_t row = 0;     // 0 to rows - 1, or kMarkerRow
  friend bool operator==(const FretboardHit&, const FretboardHit&) = default;
};

FretboardHit fretboard_diagram_hit(float px, float py, float origin_x, float origin_y, float s, std::uint8_t num_frets,
                                   std::uint8_t starting_fret, std::span<const std::string> tuning);

// The editor's changes to a chord box. A dot is (string, row, finger), the
// barre (row, lower string, higher string).
//
// A cell without a dot gets a plain one; a dot's finger goes up by one and a
// dot at finger 5 comes off.
void cycle_fretboard_dot(FretboardDiagramData& diagram, std::uint8_t string, std::uint8_t row);
// The string's mark goes none, open, muted, none (strings held to 1..6).
void cycle_open_mute(FretboardDiagramData& diagram, std::uint8_t string);
// A barre on the row between the two strings (held to 1..6), taking the
// dots of that row it covers; the same barre again removes it. One string
// alone, or no fret (kNoFret), changes nothing.
inline constexpr std::uint8_t kNoFret = 255;
void set_fretboard_barre(FretboardDiagramData& diagram, std::uint8_t row, std::uint8_t from, std::uint8_t to);

}  // namespace tolvarine::core
