/*
 * Works out the sounding pitch and the written name of each head in a staff bar. Both results go
 * through per_head, which pairs a head's letter number, counted in white-key steps from C0, with
 * the alteration that accidentals_in_force finds for it. Rows follow the bar's events and heads,
 * so a rest gives an empty row and indices match those of the bar.
 */
#include "tolvarine/core/staff_bars/pitches.hpp"

#include <algorithm>
#include <map>

#include "tolvarine/core/markup/geometry/staff_bar.hpp"

namespace tolvarine::core {

namespace {

// The letter number of the bottom line, C0 = 0; no clef reads as treble.
int clef_reference(StaffClef clef) {
  switch (clef) {
    case StaffClef::Bass: return 18;   // G2
    case StaffClef::Alto: return 24;   // F3
    case StaffClef::Tenor: return 22;  // D3
    default: return 30;                // E4
  }
}

// Rounds down, where plain division rounds towards zero. Letter number -1 is the B below C0, and
// its octave must be -1, not 0.
int floor_div(int a, int b) { return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0); }

// The letter number of a head (C0 = 0, D0 = 1 ...) and its letter (C = 0).
int letter_number(const StaffBarData& bar, const StaffHead& head) { return head.step + clef_reference(bar.clef); }
int letter_of(int letter_number) { return ((letter_number % 7) + 7) % 7; }

// Per event, `f`(letter number, alteration in force) of every head.
template <class T, class F>
std::vector<std::vector<T>> per_head(const StaffBarData& bar, F f) {
  const auto alters = accidentals_in_force(bar);
  std::vector<std::vector<T>> out;
  out.reserve(bar.events.size());
  for (std::size_t i = 0; i < bar.events.size(); ++i) {
    std::vector<T>& row = out.emplace_back();
    for (std::size_t j = 0; j < bar.events[i].heads.size(); ++j)
      row.push_back(f(letter_number(bar, bar.events[i].heads[j]), alters[i][j]));
  }
  return out;
}

}  // namespace

std::vector<std::vector<std::int8_t>> accidentals_in_force(const StaffBarData& bar) {
  const std::vector<std::size_t> breaks = staff_bar_breaks(bar);
  // Alterations are held by staff step, not by letter, so a sharp on one step leaves the same
  // letter an octave away alone.
  std::map<std::int8_t, std::int8_t> held;
  std::vector<std::vector<std::int8_t>> out;
  out.reserve(bar.events.size());
  for (std::size_t i = 0; i < bar.events.size(); ++i) {
    // An event listed in breaks starts with nothing held, so the clearing must come before its own
    // heads are read.
    if (std::find(breaks.begin(), breaks.end(), i) != breaks.end()) held.clear();
    std::vector<std::int8_t>& alters = out.emplace_back();
    for (const StaffHead& h : bar.events[i].heads) {
      std::int8_t a = 0;
      switch (h.accidental) {
        case StaffAccidental::Sharp: a = held[h.step] = 1; break;
        case StaffAccidental::Flat: a = held[h.step] = -1; break;
        // A natural is stored as 0, so later heads on that step read as unaltered until another
        // sign or a break.
        case StaffAccidental::Natural: a = held[h.step] = 0; break;
        case StaffAccidental::None: {
          const auto it = held.find(h.step);
          a = it == held.end() ? 0 : it->second;
          break;
        }
      }
      alters.push_back(a);
    }
  }
  return out;
}

std::vector<std::vector<std::string>> staff_note_names(const StaffBarData& bar) {
  static constexpr char kLetters[] = "CDEFGAB";
  return per_head<std::string>(bar, [](int d, std::int8_t alter) {
    std::string name(1, kLetters[letter_of(d)]);
    if (alter > 0) name += "\u266F";
    if (alter < 0) name += "\u266D";
    // The octave comes from the letter, not the sounding pitch: C flat 4 keeps the 4 although it
    // sounds as B3.
    return name + std::to_string(floor_div(d, 7));
  });
}

std::vector<std::vector<std::uint8_t>> staff_note_midis(const StaffBarData& bar) {
  static constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
  return per_head<std::uint8_t>(bar, [](int d, std::int8_t alter) {
    // Treble step 0 is letter number 30: octave 4, letter E, so (4 + 1) * 12 + 4 = 64. With a
    // sharp it is 65.
    const int midi = (floor_div(d, 7) + 1) * 12 + kSemitones[letter_of(d)] + alter;
    return static_cast<std::uint8_t>(std::clamp(midi, 0, 127));
  });
}

}  // namespace tolvarine::core
