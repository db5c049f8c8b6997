#pragma once
// What a document's reading carries from page to page: the staves of the
// last system read (their labels, the notes still sounding, the state they
// ended in, the music of their last bar, a bar cut by the line break), the
// fixes for bars of the previous page that only the next page could finish,
// the line-start symbols, the pickup, the tuning of the tablature and a few
// flags. Made empty for each document and dropped with its reading.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "page/page_pass.hpp"
#include "scene/line_breaks.hpp"
#include "staff/read_staff.hpp"
#include "tablature/tab_reader.hpp"

namespace tolvarine::score_reader {

// The state a staff ended in, as the staff reader reports it: kind 2 is none.
struct StaffState {
  std::uint32_t kind = 2;
  std::uint64_t first = 0;
  std::uint64_t second = 0;
  std::uint8_t flag = 0;      // 1 alla breve, 2 the common-time sign
  std::uint64_t printed = 0;  // the meter's numerals, beats above beat type
  friend bool operator==(const StaffState&, const StaffState&) = default;
};

// A symbol seen at the start of a system, relative to its staff in spaces.
struct LineStartSymbol {
  float dx = 0, dy = 0;
  GlyphSymbol symbol;
  float width = 0;
};

// One staff of the previous system: its label and a value.
template <typename Value>
struct Labelled {
  std::optional<std::string> label;
  Value value;
};

struct LineBreakEntry {
  std::optional<std::string> label;
  std::optional<LineBreakState> state;
  std::size_t bar = 0;
  bool from_previous_page = false;
};

struct PendingBarFix {
  std::size_t bar = 0;
  MeasureMusic music;
};

struct PickupRecord {
  std::uint32_t kind = 0;  // 1 once an opening bar shorter than its length was found
  std::uint32_t num = 0;
  std::uint32_t den = 0;
  Frac meter{0, 1};  // the length of the bar it opens (num 0: not known)
  friend bool operator==(const PickupRecord&, const PickupRecord&) = default;
};

struct ReadingContext {
  std::vector<Labelled<std::optional<std::vector<CarriedEnd>>>> open_notes;
  std::vector<Labelled<StaffState>> staff_states;
  std::vector<Labelled<std::optional<MeasureMusic>>> last_bar_music;
  std::vector<LineBreakEntry> line_break_states;
  std::vector<Labelled<std::vector<std::uint8_t>>> graces_at_end;  // grace pitches a staff's end hands on
  std::vector<PendingBarFix> pending_bar_fixes;
  std::vector<LineStartSymbol> line_start_symbols;
  PartialCounters carry_count;  // lent to every staff reading, which may advance it
  std::optional<StaffState> signature;
  PickupRecord pickup;
  bool triplet_seen = false;
  bool sextuplet_seen = false;
  std::optional<tablature::Tuning> tuning;     // the strings of the tablature, once a page has named them
  std::vector<std::uint8_t> open_volta;        // the passes of an ending the last system left running on
  std::vector<page::OpenOttava> open_ottavas;  // the ottava lines the last page left running on
  // The staves of the last page under a line this page shows run on, drawn
  // there with no line: their notes an octave off until the loop moves them.
  std::vector<page::CoveredStaff> last_page_ottavas;
};

}  // namespace tolvarine::score_reader
