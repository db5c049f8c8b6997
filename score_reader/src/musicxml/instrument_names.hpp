#pragma once
// The words by which part names tell their instrument's transposition, and
// the transposition of each built-in family in each key. Every name the
// transposition rules know stands here.

#include <array>
#include <string_view>

#include "tolvarine/score_reader/musicxml/transpose.hpp"

namespace tolvarine::score_reader::musicxml::instrument_names {

using namespace std::string_view_literals;
using T = NameTransposition;

struct Voice {
  std::string_view word;
  NameTransposition value;
};

inline constexpr std::array saxophone = {"sax"sv, "saxes"sv, "saxofon"sv, "saxophon"sv, "saxofono"sv, "saxophone"sv};
// Tried in this order, each over all words.
inline constexpr std::array<Voice, 14> saxophone_voices = {{
    {"sopranino", T::known(2, 3, 0)},
    {"soprano", T::known(-1, -2, 0)},
    {"alto", T::known(-5, -9, 0)},
    {"alt", T::known(-5, -9, 0)},
    {"tenor", T::known(-1, -2, -1)},
    {"baritone", T::known(-5, -9, -1)},
    {"bariton", T::known(-5, -9, -1)},
    {"bass", T::known(-1, -2, -2)},
    {"s", T::known(-1, -2, 0)},
    {"a", T::known(-5, -9, 0)},
    {"t", T::known(-1, -2, -1)},
    {"ten", T::known(-1, -2, -1)},
    {"bar", T::known(-5, -9, -1)},
    {"bari", T::known(-5, -9, -1)},
}};

inline constexpr std::array flute = {"fl"sv, "flöte"sv, "flauto"sv, "flute"sv};

// The families built in several keys, tried in this order.
enum Family : std::size_t { Clarinet, Trumpet, Horn, Cornet };
inline constexpr std::array<std::array<std::string_view, 14>, 4> family_words = {{
    {"clarinet", "clarinets", "clarinetto", "clarinetti", "clarinette", "clarinettes", "clarinete", "clarinetes",
     "klarinette", "klarinetten", "cl", "clar", "clt", "klar"},
    {"trumpet", "trumpets", "trompet", "trompetten", "tromba", "trombe", "trompete", "trompeten", "trompette",
     "trompettes", "tpt", "tpts", "trp", "trpt"},
    {"horn", "horns", "corno", "corni", "cor", "cors", "hn", "hns", "hr", "waldhorn", "hörner", "hörn", "trompa",
     "trompas"},
    {"cornet", "cornets", "kornett", "cnt"},
}};

inline constexpr std::array double_bass_a = {"cbs"sv,          "double"sv,      "string"sv,      "contrabass"sv,
                                             "kontrabass"sv,   "kontrabasse"sv, "contrebasse"sv, "contrabasses"sv,
                                             "contrabbasso"sv, "cb"sv,          "db"sv};
inline constexpr std::array double_bass_b = {
    "cbs"sv,          "contrabass"sv,   "kontrabass"sv, "kontrabasse"sv, "contrebasse"sv,
    "contrabasses"sv, "contrabbasso"sv, "bass"sv,       "cb"sv,          "db"sv};
inline constexpr std::array double_bass_not = {"tuba"sv,     "flute"sv,     "posaune"sv, "bassoon"sv,
                                               "trombone"sv, "trombones"sv, "fagott"sv};
inline constexpr std::array contrabassoon = {"cbn"sv,           "cbsn"sv,          "kontrafagott"sv,
                                             "contrabassoon"sv, "contrafagotto"sv, "contrebasson"sv};
inline constexpr std::array guitar = {"gtr"sv, "guit"sv, "guitar"sv};
inline constexpr std::array electric = {"electric"sv, "elettrico"sv, "eléctrico"sv, "électrique"sv, "elektrischer"sv};
inline constexpr std::array electric_bass = {"bass"sv, "bajo"sv, "basso"sv, "basse"sv};
inline constexpr std::array bass_guitar = {"bassgitarre"sv, "e-bass"sv};
inline constexpr std::array glockenspiel = {"glsp"sv, "glock"sv, "glockenspiel"sv};
inline constexpr std::array celesta = {"celesta"sv, "celeste"sv};
inline constexpr std::array xylophone = {"xyl"sv, "xylo"sv, "xylophon"sv, "xylophone"sv};
inline constexpr std::array flugelhorn = {"flghn"sv, "flicorno"sv, "flugelhorn"sv, "flügelhorn"sv};
inline constexpr std::array mellophone = {"mph"sv, "mello"sv, "mellophone"sv};
inline constexpr std::array recorder = {"rec"sv, "recorder"sv};
inline constexpr std::array recorder_soprano = {"s"sv, "soprano"sv, "descant"sv};
// Names that are guitars, whatever family word they also hold.
inline constexpr std::array not_a_family = {"gtr"sv, "chit"sv, "guit"sv, "guitar"sv, "chitarra"sv, "guitarra"sv};
// A name holding one of these reads its key in German ("B" is B flat, "H" is B).
inline constexpr std::array german = {"klar"sv,     "kornett"sv,   "hörner"sv,     "trompete"sv,
                                      "waldhorn"sv, "trompeten"sv, "klarinette"sv, "klarinetten"sv};
inline constexpr std::array bass_clarinet = {"bas"sv, "bass"sv, "bajo"sv, "basso"sv, "basse"sv, "bassklarinette"sv};

// Pieces of a name that only number it.
inline constexpr std::array numbering = {"i"sv, "ii"sv, "iii"sv, "iv"sv, "st"sv, "nd"sv, "rd"sv, "th"sv};

// Key words that are read whole.
struct KeyWord {
  std::string_view word;
  std::uint8_t pitch_class;
};
inline constexpr std::array<KeyWord, 8> whole_key_words = {
    {{"h", 11}, {"es", 3}, {"as", 8}, {"des", 1}, {"ges", 6}, {"ces", 11}, {"fis", 6}, {"cis", 1}}};
// Roots by syllable, tried before the letters.
inline constexpr std::array<KeyWord, 7> syllable_roots = {
    {{"do", 0}, {"re", 2}, {"mi", 4}, {"fa", 5}, {"sol", 7}, {"la", 9}, {"si", 11}}};
inline constexpr std::array<KeyWord, 7> letter_roots = {
    {{"a", 9}, {"b", 11}, {"c", 0}, {"d", 2}, {"e", 4}, {"f", 5}, {"g", 7}}};
struct Accidental {
  std::string_view text;
  int shift;
};
inline constexpr std::array<Accidental, 7> accidentals = {
    {{"", 0}, {"#", 1}, {"b", -1}, {"flat", -1}, {"-flat", -1}, {"sharp", 1}, {"-sharp", 1}}};

// The transposition of each family (rows as Family) in each key (pitch class).
inline constexpr NameTransposition U = T::unresolved();
inline constexpr NameTransposition C = T::concert();
inline constexpr std::array<std::array<NameTransposition, 12>, 4> family_keys = {{
    // C   C#  D                 Eb                E                 F                 F#  G
    // Ab                A                 Bb                B
    {C, U, T::known(1, 2, 0), T::known(2, 3, 0), U, U, U, U, U, T::known(-2, -3, 0), T::known(-1, -2, 0), U},
    {C, U, T::known(1, 2, 0), T::known(2, 3, 0), T::known(2, 4, 0), T::known(3, 5, 0), U, U, U, T::known(-2, -3, 0),
     T::known(-1, -2, 0), U},
    {U, U, T::known(-6, -10, 0), T::known(-5, -9, 0), T::known(-5, -8, 0), T::known(-4, -7, 0), U, T::known(-3, -5, 0),
     T::known(-2, -4, 0), T::known(-2, -3, 0), U, U},
    {C, U, U, T::known(2, 3, 0), U, U, U, U, U, T::known(-2, -3, 0), T::known(-1, -2, 0), U},
}};

}  // namespace tolvarine::score_reader::musicxml::instrument_names
