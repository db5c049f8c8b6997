#pragma once
// The guitar tablature of a page: each tablature staff paired with the staff
// above it, its fret numbers (text runs, or digits drawn as outlines on a
// page without text), the tuning of its strings, and a note with an x and a
// MIDI number for every fret. Page points throughout, y growing downward;
// lines are counted from the top line (string 1) as 0.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "page/pass_records.hpp"
#include "tolvarine/score_reader/pdf/page_primitives.hpp"
#include "tolvarine/score_reader/reading/model.hpp"

namespace tolvarine::score_reader::tablature {

// MIDI numbers of the strings on lines 0 to 5.
using Tuning = std::array<std::uint8_t, 6>;
inline constexpr Tuning kStandardTuning{64, 59, 55, 50, 45, 40};  // E4 B3 G3 D3 A2 E2

struct TabNote {
  float x = 0;
  std::uint8_t midi = 0;
  friend bool operator==(const TabNote&, const TabNote&) = default;
};

// One tablature staff paired with the staff at index `staff`.
struct TabStaffRead {
  std::vector<TabNote> notes;  // in the order their fret numbers were read
  float top = 0, bottom = 0, x0 = 0, x1 = 0;
  std::size_t staff = 0;
};

// The page as the reader needs it; `sx` and `sy` turn page fractions into
// page points (the page's width and height).
struct TabPage {
  const std::vector<StaffLines>& staves;
  const std::vector<StaffLines>& tab_frames;
  float sx = 0, sy = 0;
  const PagePrimitives& primitives;
};

// The pitch class (0 = C to 11 = B) of a note name: one capital A to G and at
// most one accidental ("#", "♯", "b", "♭"), white space around it allowed.
std::optional<std::uint8_t> parse_note_name(std::string_view text);

// The tablature staves of the page that pair with a staff, in tab-frame
// order. `tuning` is the reading's state, none at its start: a complete set
// of string names replaces it, string annotations ("⑥=D") change single
// strings of it, and the tablature is read in it (in standard tuning while
// it is none).
std::vector<TabStaffRead> read_tab_staves(const TabPage& page, std::optional<Tuning>& tuning);

// The page's tablature: read_tab_staves, then the bar check of `measures`
// against it, then the records in page fractions.
std::vector<TabStaff> read_tablature(const TabPage& page, std::vector<Measure>& measures, std::optional<Tuning>& tuning,
                                     const std::vector<bool>& drawn_as_paths, const std::vector<bool>& clef_seen);

}  // namespace tolvarine::score_reader::tablature
