#pragma once
// The tie reader: which curves of one staff are ties and which note heads
// each joins, inside the staff (a pair), arriving from the previous system
// (incoming) or leaving for the next (outgoing). Page points, y down; heads
// are identified by their index in the staff's symbol list.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <unordered_map>
#include <vector>

#include "notation/staff_input.hpp"
#include "page/pass_records.hpp"
#include "tolvarine/score_reader/reading/model.hpp"
#include "voices/layout.hpp"

namespace tolvarine::score_reader {

// The tolerances of a page's ties; lengths in staff spaces unless said.
struct TieStyle {
  float near = 0.1f;  // lower bound of a tied head's distance from the end line
  float far = 1.3f;   // upper bound of that distance
  float mid_low = 0.87f;
  float mid_high = 0.92f;  // distances refused in the middle of a head (musescore_middle)
  float max_height = 1.2f;
  float start_past = 0.58f;  // a tie leaves a head right of x + start_past x width
  float end_before = 0.42f;  // and arrives left of x + end_before x width
  float half_start_cap = INFINITY;
  float flatness = 0.12f;  // height allowed as a share of the width
  float preset_mark_1 = 0.42f;
  float preset_mark_2 = 1.5f;  // the slur reader's far bound
  bool capella_glyph_ties = false;
  bool musescore_middle = false;
  bool end_height_pairs = false;
  bool sibelius_touching = false;
  bool loose_second_pass = false;
  friend bool operator==(const TieStyle&, const TieStyle&) = default;
};

// The tie styles of the engravers and fonts a page may come from.
enum class TiePreset : std::uint8_t {
  Default,
  Leland,
  Abc2svg,
  Capella,
  Bravura,
  Opus,
  OpusOutline,
  Betvnfin,
  Maestro,
  PlainOutline,
  MuseScore,
  MuseScoreJazz,
  CairoBravura,
  CairoOutline,
  Abcm2ps,
  Abcm2psUnlabelled,
  TuxGuitar,
  // The reader's own second looks at a curve.
  Loose,
  Wide,
};

TieStyle tie_style(TiePreset preset);

// One curve handed to a staff: its box and the height its ends lie at.
struct TieCurve {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;
  float end_y = 0;
  friend bool operator==(const TieCurve&, const TieCurve&) = default;
};

// A tie arriving from the previous system: the heads it may reach, best
// first, and how it was found (0: the standard style or the end-height
// method; 1 or 2: the page's style, 2 for the outline Opus style; 2: the
// breve-head or accidental method).
struct IncomingTie {
  std::vector<HeadId> heads;
  std::uint8_t kind = 0;
  friend bool operator==(const IncomingTie&, const IncomingTie&) = default;
};

// A staff's tie reading. The reader fills incoming, pairs, outgoing and
// tied_in; the staff reader fills head_ornaments, head_steps and late.
struct StaffTies {
  std::vector<IncomingTie> incoming;
  std::unordered_map<HeadId, Ornamentation> head_ornaments;
  HeadSteps head_steps;
  std::map<HeadId, std::optional<HeadId>> pairs;  // end head -> start head
  std::set<HeadId> outgoing;                      // ties continuing into the next system
  std::set<HeadId> tied_in;                       // reached by a tie whose start is not named
  std::set<HeadId> late;                          // dropped unless they sound at the bar's start
};

// `tie_space`: the staff space the engraver sizes the staff's ties by where
// it is not the staff's own (a staff set smaller whose ties keep the size
// of the others'); each curve's height is measured in it.
StaffTies read_ties(const StaffLines& staff, const std::vector<StaffSymbol>& symbols,
                    const std::vector<TieCurve>& curves, const TieStyle& style, float tie_space = 0);

// The heights of the heads, in symbol order.
std::vector<float> tie_head_heights(std::span<const StaffSymbol> symbols);

// The engraver a tie style belongs to: MuseScore, Finale, Dorico, Capella,
// Sibelius or Other (LilyPond is told by the slur-engraver choice itself).
Engraver engraver_of_tie_style(const TieStyle& style);

// Whether a head is named by a tie that crosses the bar's readings: a key or
// a start head of `pairs`, or a head in `outgoing`.
bool touches_tie(const StaffTies& ties, HeadId head);

}  // namespace tolvarine::score_reader
