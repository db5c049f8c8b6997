/*
 * Keeps the fixed table of notation symbols, with the glyph, label, group number and font of each,
 * and answers lookups on it. Rows are indexed directly by the enumerator's value, and compile-time
 * checks guard that order. Other lookups build on the row: one yields the glyph and font to draw
 * with, swapping text glyphs for those of the music font, and one builds a settings title from the
 * label. The table is constant, so there is no state to set up and no order of calls to respect.
 */
#include "tolvarine/core/markup/notation_symbols.hpp"

#include <array>

namespace tolvarine::core {

namespace {

// Dotted notes and rests are the glyph, a space and the augmentation dot.
constexpr std::array<NotationSymbolInfo, kNotationSymbolCount> kSymbols{{
    {NotationSymbol::Fermata, "\U0001D110", "Fermata", "U", 1.0f, 7, NotationFont::Text},
    {NotationSymbol::Accent, ">", "Accent", ">", 1.0f, 7, NotationFont::Text},
    {NotationSymbol::Marcato, "^", "Marcato", "^", 1.0f, 7, NotationFont::Text},
    {NotationSymbol::Tenuto, "\u2014", "Tenuto", "-", 1.0f, 7, NotationFont::Text},
    {NotationSymbol::Staccato, "\u00B7", "Staccato", ".", 1.0f, 7, NotationFont::Text},
    {NotationSymbol::Staccatissimo, "\U0001D14F", "Staccatissimo", "v", 1.0f, 7, NotationFont::Text},
    {NotationSymbol::Trill, "\U0001D196", "Trill", "tr", 1.0f, 8, NotationFont::Text},
    {NotationSymbol::Mordent, "\U0001D19C\U0001D19D", "Mordent", "~", 1.0f, 8, NotationFont::Text},
    {NotationSymbol::Turn, "\U0001D197", "Turn", "~", 1.0f, 8, NotationFont::Text},
    {NotationSymbol::Caesura, "\U0001D113", "Caesura", "//", 1.0f, 9, NotationFont::Text},
    {NotationSymbol::BreathMark, "\U0001D112", "Breath mark", "'", 1.0f, 9, NotationFont::Text},
    {NotationSymbol::Segno, "\U0001D10B", "Segno", "S", 1.0f, 10, NotationFont::Text},
    {NotationSymbol::Coda, "\U0001D10C", "Coda", "O", 1.0f, 10, NotationFont::Text},
    {NotationSymbol::Harmonic, "\u00B0", "Harmonic", "o", 1.0f, 7, NotationFont::Text},
    {NotationSymbol::Arpeggio, "\U0001D183", "Arpeggio", "}", 1.0f, 8, NotationFont::Text},
    {NotationSymbol::Sharp, "\u266F", "Sharp", "#", 1.0f, 0, NotationFont::Text},
    {NotationSymbol::Flat, "\u266D", "Flat", "b", 1.0f, 0, NotationFont::Text},
    {NotationSymbol::Natural, "\u266E", "Natural", "nat", 1.0f, 0, NotationFont::Text},
    {NotationSymbol::DoubleSharp, "\U0001D12A", "Double sharp", "x", 1.0f, 0, NotationFont::Text},
    {NotationSymbol::DoubleFlat, "\U0001D12B", "Double flat", "bb", 1.0f, 0, NotationFont::Text},
    {NotationSymbol::WholeNote, "\uE1D2", "Whole note", "1/1", 1.0f, 1, NotationFont::Music},
    {NotationSymbol::HalfNoteUp, "\uE1D3", "Half note, stem up", "1/2", 1.0f, 1, NotationFont::Music},
    {NotationSymbol::QuarterNoteUp, "\uE1D5", "Quarter note, stem up", "1/4", 1.0f, 1, NotationFont::Music},
    {NotationSymbol::EighthNoteUp, "\uE1D7", "Eighth note, stem up", "1/8", 1.0f, 1, NotationFont::Music},
    {NotationSymbol::SixteenthNoteUp, "\uE1D9", "Sixteenth note, stem up", "1/16", 1.0f, 1, NotationFont::Music},
    {NotationSymbol::ThirtySecondNoteUp, "\uE1DB", "32nd note, stem up", "1/32", 1.0f, 1, NotationFont::Music},
    {NotationSymbol::SixtyFourthNoteUp, "\uE1DD", "64th note, stem up", "1/64", 1.0f, 1, NotationFont::Music},
    {NotationSymbol::HalfNoteDown, "\uE1D4", "Half note, stem down", "1/2", 1.0f, 2, NotationFont::Music},
    {NotationSymbol::QuarterNoteDown, "\uE1D6", "Quarter note, stem down", "1/4", 1.0f, 2, NotationFont::Music},
    {NotationSymbol::EighthNoteDown, "\uE1D8", "Eighth note, stem down", "1/8", 1.0f, 2, NotationFont::Music},
    {NotationSymbol::SixteenthNoteDown, "\uE1DA", "Sixteenth note, stem down", "1/16", 1.0f, 2, NotationFont::Music},
    {NotationSymbol::ThirtySecondNoteDown, "\uE1DC", "32nd note, stem down", "1/32", 1.0f, 2, NotationFont::Music},
    {NotationSymbol::SixtyFourthNoteDown, "\uE1DE", "64th note, stem down", "1/64", 1.0f, 2, NotationFont::Music},
    {NotationSymbol::DottedWholeNote, "\uE1D2 \uE1E7", "Dotted whole note", "1/1.", 1.0f, 3, NotationFont::Music},
    {NotationSymbol::DottedHalfNoteUp, "\uE1D3 \uE1E7", "Dotted half note, stem up", "1/2.", 1.0f, 3,
     NotationFont::Music},
    {NotationSymbol::DottedHalfNoteDown, "\uE1D4 \uE1E7", "Dotted half note, stem down", "1/2.", 1.0f, 3,
     NotationFont::Music},
    {NotationSymbol::DottedQuarterNoteUp, "\uE1D5 \uE1E7", "Dotted quarter note, stem up", "1/4.", 1.0f, 3,
     NotationFont::Music},
    {NotationSymbol::DottedQuarterNoteDown, "\uE1D6 \uE1E7", "Dotted quarter note, stem down", "1/4.", 1.0f, 3,
     NotationFont::Music},
    {NotationSymbol::DottedEighthNoteUp, "\uE1D7 \uE1E7", "Dotted eighth note, stem up", "1/8.", 1.0f, 3,
     NotationFont::Music},
    {NotationSymbol::DottedEighthNoteDown, "\uE1D8 \uE1E7", "Dotted eighth note, stem down", "1/8.", 1.0f, 3,
     NotationFont::Music},
    {NotationSymbol::DottedSixteenthNoteUp, "\uE1D9 \uE1E7", "Dotted sixteenth note, stem up", "1/16.", 1.0f, 3,
     NotationFont::Music},
    {NotationSymbol::DottedSixteenthNoteDown, "\uE1DA \uE1E7", "Dotted sixteenth note, stem down", "1/16.", 1.0f, 3,
     NotationFont::Music},
    {NotationSymbol::DottedHalfRest, "\uE4E4 \uE1E7", "Dotted half rest", "R1/2.", 1.0f, 3, NotationFont::Music},
    {NotationSymbol::DottedQuarterRest, "\uE4E5 \uE1E7", "Dotted quarter rest", "R1/4.", 1.0f, 3, NotationFont::Music},
    {NotationSymbol::DottedEighthRest, "\uE4E6 \uE1E7", "Dotted eighth rest", "R1/8.", 1.0f, 3, NotationFont::Music},
    {NotationSymbol::WholeRest, "\uE4E3", "Whole rest", "R1/1", 1.0f, 4, NotationFont::Music},
    {NotationSymbol::HalfRest, "\uE4E4", "Half rest", "R1/2", 1.0f, 4, NotationFont::Music},
    {NotationSymbol::QuarterRest, "\uE4E5", "Quarter rest", "R1/4", 1.0f, 4, NotationFont::Music},
    {NotationSymbol::EighthRest, "\uE4E6", "Eighth rest", "R1/8", 1.0f, 4, NotationFont::Music},
    {NotationSymbol::SixteenthRest, "\uE4E7", "Sixteenth rest", "R1/16", 1.0f, 4, NotationFont::Music},
    {NotationSymbol::ThirtySecondRest, "\uE4E8", "32nd rest", "R1/32", 1.0f, 4, NotationFont::Music},
    {NotationSymbol::SixtyFourthRest, "\uE4E9", "64th rest", "R1/64", 1.0f, 4, NotationFont::Music},
    {NotationSymbol::DynamicPPP, "\uE52A", "ppp \u2013 pianississimo", "ppp", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicPP, "\uE52B", "pp \u2013 pianissimo", "pp", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicP, "\uE520", "p \u2013 piano", "p", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicMP, "\uE52C", "mp \u2013 mezzo piano", "mp", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicMF, "\uE52D", "mf \u2013 mezzo forte", "mf", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicF, "\uE522", "f \u2013 forte", "f", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicFF, "\uE52F", "ff \u2013 fortissimo", "ff", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicFFF, "\uE530", "fff \u2013 fortississimo", "fff", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicFP, "\uE534", "fp \u2013 forte-piano", "fp", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicSF, "\uE536", "sf \u2013 sforzando", "sf", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicSFZ, "\uE539", "sfz \u2013 sforzato", "sfz", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::DynamicRFZ, "\uE53D", "rfz \u2013 rinforzando", "rfz", 1.3f, 5, NotationFont::Music},
    {NotationSymbol::Crescendo, "\U0001D192", "Crescendo hairpin", "<", 1.0f, 5, NotationFont::Text},
    {NotationSymbol::Decrescendo, "\U0001D193", "Decrescendo hairpin", ">", 1.0f, 5, NotationFont::Text},
    {NotationSymbol::CrescText, "cresc.", "cresc. \u2013 crescendo", "cresc.", 0.6f, 5, NotationFont::Italic},
    {NotationSymbol::DimText, "dim.", "dim. \u2013 diminuendo", "dim.", 0.6f, 5, NotationFont::Italic},
    {NotationSymbol::Ritardando, "rit.", "rit. \u2013 ritardando", "rit.", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::Rallentando, "rall.", "rall. \u2013 rallentando", "rall.", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::Accelerando, "accel.", "accel. \u2013 accelerando", "accel.", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::ATempo, "a tempo", "a tempo", "a tempo", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::Rubato, "rubato", "rubato", "rubato", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::PocoAPoco, "poco a poco", "poco a poco", "poco a poco", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::Molto, "molto", "molto", "molto", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::Dolce, "dolce", "dolce", "dolce", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::Espressivo, "espress.", "espress. \u2013 espressivo", "espress.", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::Legato, "legato", "legato", "legato", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::Cantabile, "cantabile", "cantabile", "cantabile", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::Simile, "simile", "simile", "simile", 0.6f, 6, NotationFont::Italic},
    {NotationSymbol::LowerMordent, "\uE56D", "Mordent (lower)", "~", 1.0f, 8, NotationFont::Music},
    {NotationSymbol::RepeatStart, "\U0001D106", "Repeat start", "[:", 1.0f, 10, NotationFont::Text},
    {NotationSymbol::RepeatEnd, "\U0001D107", "Repeat end", ":]", 1.0f, 10, NotationFont::Text},
    {NotationSymbol::DaCapo, "D.C.", "D.C. \u2013 da capo", "D.C.", 0.6f, 10, NotationFont::Italic},
    {NotationSymbol::DalSegno, "D.S.", "D.S. \u2013 dal segno", "D.S.", 0.6f, 10, NotationFont::Italic},
    {NotationSymbol::DaCapoAlFine, "D.C. al Fine", "D.C. al Fine", "D.C. al Fine", 0.6f, 10, NotationFont::Italic},
    {NotationSymbol::DalSegnoAlCoda, "D.S. al Coda", "D.S. al Coda", "D.S. al Coda", 0.6f, 10, NotationFont::Italic},
    {NotationSymbol::Fine, "Fine", "Fine", "Fine", 0.6f, 10, NotationFont::Italic},
    {NotationSymbol::ToCoda, "To Coda", "To Coda", "To Coda", 0.6f, 10, NotationFont::Italic},
    {NotationSymbol::TrebleClef, "\U0001D11E", "Treble clef", "G", 0.8f, 11, NotationFont::Text},
    {NotationSymbol::BassClef, "\U0001D122", "Bass clef", "F", 0.8f, 11, NotationFont::Text},
    {NotationSymbol::AltoClef, "\U0001D121", "Alto clef", "C", 0.8f, 11, NotationFont::Text},
    {NotationSymbol::CommonTime, "\U0001D134", "Common time", "C", 1.0f, 11, NotationFont::Text},
    {NotationSymbol::CutTime, "\U0001D135", "Cut time", "C/", 1.0f, 11, NotationFont::Text},
    {NotationSymbol::OttavaAlta, "8va", "8va \u2013 octave up", "8va", 0.6f, 12, NotationFont::Italic},
    {NotationSymbol::OttavaBassa, "8vb", "8vb \u2013 octave down", "8vb", 0.6f, 12, NotationFont::Italic},
    {NotationSymbol::QuindicesimaAlta, "15ma", "15ma \u2013 two octaves up", "15ma", 0.6f, 12, NotationFont::Italic},
    {NotationSymbol::QuindicesimaBassa, "15mb", "15mb \u2013 two octaves down", "15mb", 0.6f, 12, NotationFont::Italic},
    {NotationSymbol::Loco, "loco", "loco", "loco", 0.6f, 12, NotationFont::Italic},
}};

// Indexed by the group number stored in the symbol rows: Trill carries 8 and so belongs to
// "Ornaments". The order must also match the palette's list of sections, which uses the same
// numbers as section ids. A name inserted in the middle would shift the later ones, and headings
// would then stand over the wrong symbols without a compile error.
constexpr std::array<std::string_view, 13> kGroups{"Accidentals",
                                                   "Notes \u2013 stem up",
                                                   "Notes \u2013 stem down",
                                                   "Dotted notes & rests",
                                                   "Rests",
                                                   "Dynamics",
                                                   "Tempo & expression",
                                                   "Articulations",
                                                   "Ornaments",
                                                   "Breaths & pauses",
                                                   "Repeats & navigation",
                                                   "Clefs & time",
                                                   "Octave"};

// Compares the symbol named in each row with the row's position. It is constexpr so that the
// assertion below can run it during compilation. Swapping the rows of Accent and Marcato, for
// instance, makes it return false at the first of the two.
constexpr bool rows_in_variant_order() {
  for (std::size_t i = 0; i < kSymbols.size(); ++i)
    if (static_cast<std::size_t>(kSymbols[i].symbol) != i) return false;
  return true;
}
// The lookup by index depends on this: with a row out of place, a symbol would silently get
// another symbol's glyph and label. A forgotten row is caught as well, because the array's
// unfilled last element has symbol value 0, which does not match its position.
static_assert(rows_in_variant_order());
// Ties the table's size to the enumeration. A new symbol therefore needs its enumerator, a raised
// count and a row at the matching position; to appear in the palette it must also be added to one
// of the section lists there.
static_assert(variant_count_v<NotationSymbol> == kNotationSymbolCount);

}  // namespace

// The rows come in enumerator order, which is not the display order, and a group's rows need not
// be adjacent: LowerMordent stands far from Mordent though both are in group 8. The short
// plain-text field is not unique either, since "~" is shared by Mordent, Turn and LowerMordent, so
// it cannot serve as a key by itself.
std::span<const NotationSymbolInfo, kNotationSymbolCount> notation_symbols() { return kSymbols; }

// The reference points into the constant table, so callers may keep it for the life of the
// program.
const NotationSymbolInfo& notation_symbol_info(NotationSymbol symbol) {
  const auto i = static_cast<std::size_t>(symbol);
  // A value beyond the table, such as one cast from a bad number, yields row 0, the Fermata,
  // instead of reading out of bounds. Callers get no sign that this happened.
  return kSymbols[i < kSymbols.size() ? i : 0];
}

// Chooses what to draw for a symbol. Music and italic rows are returned as they stand, and text
// rows are exchanged for a glyph of the music font: Sharp is stored as the ordinary sharp sign but
// comes back as U+E262 with the music font. Glyph and font must be used together, because the
// music codes lie in Unicode's private use area and have no standard meaning in other fonts.
NotationFace notation_symbol_face(NotationSymbol symbol) {
  const NotationSymbolInfo& info = notation_symbol_info(symbol);
  if (info.font != NotationFont::Text) return {info.glyph, info.font};
  // The music font's glyph for the sign each text glyph draws (the same
  // outline in the music font, found under both codes).
  using S = NotationSymbol;
  // The returned view refers to a string literal, which lives as long as the program, so no copy
  // is needed.
  const auto music = [](std::string_view text) { return NotationFace{text, NotationFont::Music}; };
  // Switches on the row's symbol, not on the argument. For an out-of-range argument the row is the
  // Fermata's, and the glyph returned then agrees with the label and group that the other lookups
  // give.
  switch (info.symbol) {
    case S::Fermata: return music("\uE4C0");
    case S::Accent: return music("\uE4A0");
    case S::Marcato: return music("\uE4AC");
    case S::Tenuto: return music("\uE4A4");
    case S::Staccato: return music("\uE4A2");
    case S::Staccatissimo: return music("\uE0C7");
    case S::Trill: return music("\uE566");
    // Two code points make up this sign, as in its table row, so code that draws a face must not
    // assume a single character. LowerMordent needs no case because its row already uses the music
    // font.
    case S::Mordent: return music("\uE59D\uE59E");
    case S::Turn: return music("\uE567");
    case S::Caesura: return music("\uE4D1");
    case S::BreathMark: return music("\uE4CE");
    case S::Segno: return music("\uE047");
    case S::Coda: return music("\uE048");
    case S::Harmonic: return music("\uE614");
    case S::Arpeggio: return music("\uE634");
    // The five accidentals are all stored as text glyphs, so the whole first section of the
    // palette passes through this switch.
    case S::Sharp: return music("\uE262");
    case S::Flat: return music("\uE260");
    case S::Natural: return music("\uE261");
    case S::DoubleSharp: return music("\uE263");
    case S::DoubleFlat: return music("\uE264");
    // Among the dynamics, only the two hairpins are text rows. The letter dynamics already use the
    // music font, and cresc. and dim. are italic words, so those have left the function above.
    case S::Crescendo: return music("\uE53E");
    case S::Decrescendo: return music("\uE53F");
    case S::RepeatStart: return music("\uE040");
    case S::RepeatEnd: return music("\uE041");
    // Just the glyph and font change here. The row's other values, such as the 0.8 held by the
    // three clefs, are not part of the result and must be read from the symbol's row.
    case S::TrebleClef: return music("\uE050");
    case S::BassClef: return music("\uE062");
    case S::AltoClef: return music("\uE05C");
    case S::CommonTime: return music("\uE08A");
    case S::CutTime: return music("\uE08B");
    // The cases above cover the text rows now in the table. A text row added without a case ends
    // up here and keeps its text glyph and font, with no compile error to point it out.
    default: return {info.glyph, info.font};
  }
}

// There are 13 names, so group 12 gives "Octave" and 13 or above gives an empty view.
std::string_view notation_group_name(std::uint8_t group) { return group < kGroups.size() ? kGroups[group] : ""; }

// The leading sign is the same for every symbol; only the label varies. DynamicP gives a title
// ending in "p – piano", and an out-of-range value gives the Fermata's title through the lookup's
// fallback.
std::string notation_settings_title(NotationSymbol symbol) {
  // The label is a string view, so it is turned into a string before being joined to the literal
  // with +.
  return "\U0001D110 Notation \u2022 " + std::string(notation_symbol_info(symbol).label);
}

}  // namespace tolvarine::core
