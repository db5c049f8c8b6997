/*
 * Measures a six-string fretboard diagram, maps a pointer position to a string and row, and edits
 * the dots, open-string marks and barre. Extent and hit test share their margins through one
 * function, but the column pitch of 0.2 s and the row pitch of 0.28 s are written out in each
 * place and must be kept equal. String 6 is the leftmost column and string 1 the rightmost.
 */
#include "tolvarine/core/markup/geometry/fretboard.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core {

std::uint8_t fretboard_rows(std::uint8_t num_frets) { return num_frets < 5 ? 4 : 5; }

FretboardMargins fretboard_diagram_margins(float s, std::uint8_t starting_fret, std::span<const std::string> tuning) {
  // The left margin exists for the same starting frets, 2 and up, for which fret_position_label
  // gives a numeral.
  const float left = starting_fret >= 2 ? 0.34f * s : 0.0f;
  float top = 0.19f * s;
  if (custom_tuning_text(tuning)) top += 0.17f * s;
  return {left, top};
}

FretboardSize fretboard_diagram_extent(float s, std::uint8_t num_frets, std::uint8_t starting_fret,
                                       std::span<const std::string> tuning) {
  const FretboardMargins m = fretboard_diagram_margins(s, starting_fret, tuning);
  return {s + m.left, m.top + static_cast<float>(fretboard_rows(num_frets)) * 0.28f * s};
}

float string_x_offset(std::uint8_t string, float s) {
  const int n = std::clamp<int>(string, 1, 6);
  // For s = 100, string 6 lies at 0, string 2 at 80 and string 1 at 100.
  return static_cast<float>(6 - n) * 0.2f * s;
}

std::optional<std::string_view> fret_position_label(std::uint8_t starting_fret) {
  static constexpr std::string_view labels[] = {"II", "III", "IV",   "V",   "VI", "VII", "VIII", "IX",    "X",
                                                "XI", "XII", "XIII", "XIV", "XV", "XVI", "XVII", "XVIII", "XIX"};
  if (starting_fret < 2) return std::nullopt;
  // The table begins at fret 2, hence the subtraction; frets above 19 all read "XIX".
  return labels[std::min<std::size_t>(starting_fret, 19) - 2];
}

std::optional<std::string> custom_tuning_text(std::span<const std::string> tuning) {
  static constexpr std::string_view standard[] = {"E", "B", "G", "D", "A", "E"};
  if (tuning.size() != 6) return std::nullopt;
  if (std::equal(tuning.begin(), tuning.end(), std::begin(standard))) return std::nullopt;
  std::string out;
  // Runs backwards so that the text starts with the last entry: E B G D A D becomes "D A D G B E".
  for (std::size_t i = 6; i-- > 0;) {
    out += tuning[i];
    if (i != 0) out += ' ';
  }
  return out;
}

FretboardHit fretboard_diagram_hit(float px, float py, float origin_x, float origin_y, float s, std::uint8_t num_frets,
                                   std::uint8_t starting_fret, std::span<const std::string> tuning) {
  if (!(s > 0)) return {};
  const FretboardMargins m = fretboard_diagram_margins(s, starting_fret, tuning);
  const float col = (px - origin_x - m.left) / (0.2f * s);
  // Written as a negated range test so that a NaN position is a miss too.
  if (!(col >= -0.5f && col <= 5.5f)) return {};
  // The outer strings accept half a column beyond the grid. There std::round gives -1 for -0.5 and
  // 6 for 5.5, and the clamp brings both back onto a string.
  const float column = std::clamp(std::round(col), 0.0f, 5.0f);
  const auto string = static_cast<std::uint8_t>(6 - static_cast<int>(column));
  const float dy = py - origin_y - m.top;
  if (dy < 0) {
    // Only the 0.19 s just above the grid is the marker row; a pointer higher up, where a custom
    // tuning adds its margin, hits nothing.
    if (dy >= -0.19f * s) return {true, string, kMarkerRow};
    return {};
  }
  // For s = 100 a pointer 60 below the top line gives 60 / 28, so row 2.
  const float r = std::floor(dy / (0.28f * s));
  if (!(r < static_cast<float>(fretboard_rows(num_frets)))) return {};
  return {true, string, static_cast<std::uint8_t>(r)};
}

namespace {

std::uint8_t held_string(std::uint8_t s) { return std::clamp<std::uint8_t>(s, 1, 6); }

}  // namespace

void cycle_fretboard_dot(FretboardDiagramData& diagram, std::uint8_t string, std::uint8_t row) {
  auto& dots = diagram.dots;
  const auto it = std::find_if(dots.begin(), dots.end(),
                               [&](const FretTriple& d) { return d[0] == string && d[1] == row; });
  if (it == dots.end()) {
    dots.push_back({string, row, 0});
  } else if ((*it)[2] >= 5) {
    // The first call adds the dot with 0, the next five raise it to 5, and the seventh removes it.
    dots.erase(it);
  } else {
    ++(*it)[2];
  }
}

void cycle_open_mute(FretboardDiagramData& diagram, std::uint8_t string) {
  // held_string keeps the index between 0 and 5 for any string number.
  std::uint8_t& mark = diagram.open_mute[held_string(string) - 1];
  mark = mark >= 2 ? 0 : static_cast<std::uint8_t>(mark + 1);
}

void set_fretboard_barre(FretboardDiagramData& diagram, std::uint8_t row, std::uint8_t from, std::uint8_t to) {
  if (row == kNoFret) return;
  // The ends are put in order so that a barre given from either side compares equal below.
  const std::uint8_t low = std::min(held_string(from), held_string(to));
  const std::uint8_t high = std::max(held_string(from), held_string(to));
  if (low == high) return;
  const FretTriple barre{row, low, high};
  // Setting the same barre again takes it off; dots removed when it was set do not come back.
  if (diagram.barre == barre) {
    diagram.barre.reset();
    return;
  }
  diagram.barre = barre;
  std::erase_if(diagram.dots, [&](const FretTriple& d) { return d[1] == row && d[0] >= low && d[0] <= high; });
}

}  // namespace tolvarine::core
