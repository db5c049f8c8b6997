/*
 * Holds a table of chord kinds and a table of the symbol prefixes that lead to them, both searched
 * from the front. The start of a chord symbol gives a kind name through match_kind_prefix, and
 * chord_kind_tones turns such a name into semitones. A check at compile time ties the tables
 * together, so that each prefix is known to lead to an existing kind.
 */
#include "reading/chord_kinds.hpp"

#include <algorithm>
#include <array>

namespace tolvarine::score_reader {

namespace {
using namespace std::string_view_literals;

struct Kind {
  std::string_view name;
  // Tones stand in the order of stacked degrees and are folded into one octave, so the ninth is 2,
  // the 11th 5 and the 13th 9. Only the first `count` are valid; the zeros behind them would read
  // as further roots.
  std::array<std::uint8_t, 7> tones;
  std::uint8_t count;
};

// The size must equal the number of rows, since a spare slot would have an empty name and match an
// empty text.
constexpr std::array<Kind, 26> kinds = {{
    {"major"sv, {0, 4, 7}, 3},
    {"minor"sv, {0, 3, 7}, 3},
    {"augmented"sv, {0, 4, 8}, 3},
    {"diminished"sv, {0, 3, 6}, 3},
    {"dominant"sv, {0, 4, 7, 10}, 4},
    {"major-seventh"sv, {0, 4, 7, 11}, 4},
    {"minor-seventh"sv, {0, 3, 7, 10}, 4},
    {"diminished-seventh"sv, {0, 3, 6, 9}, 4},
    {"augmented-seventh"sv, {0, 4, 8, 10}, 4},
    {"half-diminished"sv, {0, 3, 6, 10}, 4},
    {"major-minor"sv, {0, 3, 7, 11}, 4},
    {"major-sixth"sv, {0, 4, 7, 9}, 4},
    {"minor-sixth"sv, {0, 3, 7, 9}, 4},
    {"dominant-ninth"sv, {0, 4, 7, 10, 2}, 5},
    {"major-ninth"sv, {0, 4, 7, 11, 2}, 5},
    {"minor-ninth"sv, {0, 3, 7, 10, 2}, 5},
    {"dominant-11th"sv, {0, 4, 7, 10, 2, 5}, 6},
    {"major-11th"sv, {0, 4, 7, 11, 2, 5}, 6},
    {"minor-11th"sv, {0, 3, 7, 10, 2, 5}, 6},
    {"dominant-13th"sv, {0, 4, 7, 10, 2, 5, 9}, 7},
    {"major-13th"sv, {0, 4, 7, 11, 2, 5, 9}, 7},
    {"minor-13th"sv, {0, 3, 7, 10, 2, 5, 9}, 7},
    {"suspended-second"sv, {0, 2, 7}, 3},
    {"suspended-fourth"sv, {0, 5, 7}, 3},
    {"power"sv, {0, 7}, 2},
    {"augmented-ninth"sv, {0, 4, 8, 10, 2}, 5},
}};

struct Prefix {
  std::string_view text;
  std::string_view kind;
  // A degree the kind's own tones lack: "m69" takes the four tones of minor-sixth, and the ninth
  // comes from here.
  std::uint8_t implied_add;  // 0: none
};

// First match wins, so a prefix stands before every shorter one it holds.
constexpr std::array<Prefix, 75> prefixes = {{
    {"mmaj7"sv, "major-minor"sv, 0},
    {"mMaj7"sv, "major-minor"sv, 0},
    {"mM7"sv, "major-minor"sv, 0},
    {"m\u03947"sv, "major-minor"sv, 0},
    {"m\u0394"sv, "major-minor"sv, 0},
    {"-maj7"sv, "major-minor"sv, 0},
    {"-\u03947"sv, "major-minor"sv, 0},
    {"-\u0394"sv, "major-minor"sv, 0},
    {"minmaj7"sv, "major-minor"sv, 0},
    {"maj13"sv, "major-13th"sv, 0},
    {"Maj13"sv, "major-13th"sv, 0},
    {"ma13"sv, "major-13th"sv, 0},
    {"M13"sv, "major-13th"sv, 0},
    {"\u039413"sv, "major-13th"sv, 0},
    {"maj11"sv, "major-11th"sv, 0},
    {"Maj11"sv, "major-11th"sv, 0},
    {"maj9"sv, "major-ninth"sv, 0},
    {"Maj9"sv, "major-ninth"sv, 0},
    {"ma9"sv, "major-ninth"sv, 0},
    {"M9"sv, "major-ninth"sv, 0},
    {"\u03949"sv, "major-ninth"sv, 0},
    {"maj7"sv, "major-seventh"sv, 0},
    {"Maj7"sv, "major-seventh"sv, 0},
    {"ma7"sv, "major-seventh"sv, 0},
    {"M7"sv, "major-seventh"sv, 0},
    {"\u03947"sv, "major-seventh"sv, 0},
    {"\u0394"sv, "major-seventh"sv, 0},
    {"j7"sv, "major-seventh"sv, 0},
    {"maj"sv, "major"sv, 0},
    {"dim7"sv, "diminished-seventh"sv, 0},
    {"\u00b07"sv, "diminished-seventh"sv, 0},
    {"o7"sv, "diminished-seventh"sv, 0},
    {"dim"sv, "diminished"sv, 0},
    {"\u00b0"sv, "diminished"sv, 0},
    {"o"sv, "diminished"sv, 0},
    {"\u00f87"sv, "half-diminished"sv, 0},
    {"\u00f8"sv, "half-diminished"sv, 0},
    {"aug7"sv, "augmented-seventh"sv, 0},
    {"+7"sv, "augmented-seventh"sv, 0},
    {"aug"sv, "augmented"sv, 0},
    {"min13"sv, "minor-13th"sv, 0},
    {"mi13"sv, "minor-13th"sv, 0},
    {"m13"sv, "minor-13th"sv, 0},
    {"-13"sv, "minor-13th"sv, 0},
    {"min11"sv, "minor-11th"sv, 0},
    {"mi11"sv, "minor-11th"sv, 0},
    {"m11"sv, "minor-11th"sv, 0},
    {"-11"sv, "minor-11th"sv, 0},
    {"min9"sv, "minor-ninth"sv, 0},
    {"mi9"sv, "minor-ninth"sv, 0},
    {"m9"sv, "minor-ninth"sv, 0},
    {"-9"sv, "minor-ninth"sv, 0},
    {"min7"sv, "minor-seventh"sv, 0},
    {"mi7"sv, "minor-seventh"sv, 0},
    {"m7"sv, "minor-seventh"sv, 0},
    {"-7"sv, "minor-seventh"sv, 0},
    {"min69"sv, "minor-sixth"sv, 9},
    {"m69"sv, "minor-sixth"sv, 9},
    {"min6"sv, "minor-sixth"sv, 0},
    {"mi6"sv, "minor-sixth"sv, 0},
    {"m6"sv, "minor-sixth"sv, 0},
    {"-6"sv, "minor-sixth"sv, 0},
    {"min"sv, "minor"sv, 0},
    {"mi"sv, "minor"sv, 0},
    {"m"sv, "minor"sv, 0},
    {"-"sv, "minor"sv, 0},
    {"+"sv, "augmented"sv, 0},
    {"13"sv, "dominant-13th"sv, 0},
    {"11"sv, "dominant-11th"sv, 0},
    {"9"sv, "dominant-ninth"sv, 0},
    {"7"sv, "dominant"sv, 0},
    {"6/9"sv, "major-sixth"sv, 9},
    {"69"sv, "major-sixth"sv, 9},
    {"6"sv, "major-sixth"sv, 0},
    {"5"sv, "power"sv, 0},
}};

// The pointer leads into the constant table, so it stays valid for the whole run. Names must match
// exactly, case included.
constexpr const Kind* find_kind(std::string_view name) {
  for (const Kind& k : kinds)
    if (k.name == name) return &k;
  return nullptr;
}

constexpr bool every_prefix_names_a_kind() {
  for (const Prefix& p : prefixes)
    if (!find_kind(p.kind)) return false;
  return true;
}
// Lets match_kind_prefix use the found kind without a null test. It also catches a spare slot in
// the prefix table, whose empty kind name is in no row.
static_assert(every_prefix_names_a_kind());
}  // namespace

std::optional<SharedText> chord_kind_constant(std::string_view text) {
  if (const Kind* k = find_kind(text)) return SharedText::literal(k->name);
  return std::nullopt;
}

std::optional<std::span<const std::uint8_t>> chord_kind_tones(std::string_view kind) {
  // The span looks into the constant table and stops at `count`, so the padding stays hidden:
  // "power" gives 0 7.
  if (const Kind* k = find_kind(kind)) return std::span<const std::uint8_t>(k->tones.data(), k->count);
  return std::nullopt;
}

// "m7b5" passes the longer minor-major forms, stops at "m7" and reports length 2, which leaves
// "b5" to the caller. Were "m" listed before "m7", it would win and the seventh would be lost. An
// empty text, or one such as "sus4", gives none.
std::optional<KindPrefix> match_kind_prefix(std::string_view text) {
  for (const Prefix& p : prefixes) {
    if (!text.starts_with(p.text)) continue;
    // The length counts bytes, not characters, so that the caller can cut the text there even
    // after a sign of several bytes.
    KindPrefix m{SharedText::literal(find_kind(p.kind)->name), std::nullopt, p.text.size()};
    if (p.implied_add != 0) m.implied_add = p.implied_add;
    return m;
  }
  return std::nullopt;
}

}  // namespace tolvarine::score_reader
