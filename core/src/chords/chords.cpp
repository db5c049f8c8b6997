/*
 * Reads typed chord symbols into Chord values and keeps the rules on which alterations a chord may
 * carry. Two tables drive it, one row per chord kind and one token per alteration, both indexed by
 * the enum value. Parsing takes off the root, then the bass, then a mode tag, matches the longest
 * kind spelling and reads what is left as alterations. Chords leave through normalize_chord, which
 * gives equal chords one form, while validate_chord_alterations decides whether a list is allowed.
 */
#include "tolvarine/core/chords/chords.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "tolvarine/base/unicode.hpp"

// GCC 12 at -O2 with the sanitizers takes the bytes of the error variant's
// text alternative for read when another alternative is moved into the result
// (a false "may be used uninitialized").
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace tolvarine::core {

namespace {

// Tones are semitones above the root and are not folded into one octave, so a ninth is 14 and not
// 2. Entries past tone_count are zero filling and must not be read as roots.
struct KindRow {
  const char* standard;
  const char* symbolic;
  std::array<int, 7> tones;
  std::size_t tone_count;
};

// Every kind in kind order: its two spellings and its tones.
constexpr KindRow kKinds[] = {
    {"", "", {0, 4, 7}, 3},
    {"m", "-", {0, 3, 7}, 3},
    {"dim", "°", {0, 3, 6}, 3},
    {"aug", "+", {0, 4, 8}, 3},
    {"sus2", "sus2", {0, 2, 7}, 3},
    {"sus4", "sus4", {0, 5, 7}, 3},
    {"5", "5", {0, 7}, 2},
    {"6", "6", {0, 4, 7, 9}, 4},
    {"m6", "-6", {0, 3, 7, 9}, 4},
    {"6/9", "6/9", {0, 4, 7, 9, 14}, 5},
    {"7", "7", {0, 4, 7, 10}, 4},
    {"maj7", "Δ7", {0, 4, 7, 11}, 4},
    {"m7", "-7", {0, 3, 7, 10}, 4},
    {"m(maj7)", "-Δ7", {0, 3, 7, 11}, 4},
    {"dim7", "°7", {0, 3, 6, 9}, 4},
    {"m7♭5", "ø7", {0, 3, 6, 10}, 4},
    {"aug7", "+7", {0, 4, 8, 10}, 4},
    {"7sus4", "7sus4", {0, 5, 7, 10}, 4},
    {"9", "9", {0, 4, 7, 10, 14}, 5},
    {"maj9", "Δ9", {0, 4, 7, 11, 14}, 5},
    {"m9", "-9", {0, 3, 7, 10, 14}, 5},
    {"11", "11", {0, 7, 10, 14, 17}, 5},
    {"m11", "-11", {0, 3, 7, 10, 14, 17}, 6},
    {"13", "13", {0, 4, 7, 10, 14, 21}, 6},
    {"maj13", "Δ13", {0, 4, 7, 11, 14, 21}, 6},
    {"m13", "-13", {0, 3, 7, 10, 14, 17, 21}, 7},
    {"add9", "add9", {0, 4, 7, 14}, 4},
    {"m(add9)", "-(add9)", {0, 3, 7, 14}, 4},
    {"add11", "add11", {0, 4, 7, 17}, 4},
};
// Catches a missing or surplus row, but not two rows in the wrong order, which would silently swap
// their kinds.
static_assert(std::size(kKinds) == static_cast<std::size_t>(ChordKind::Add11) + 1);

// Spellings the reader accepts besides the written ones.
constexpr std::pair<const char*, ChordKind> kExtraSpellings[] = {
    {"maj", ChordKind::Major},         {"M", ChordKind::Major},         {"min", ChordKind::Minor},
    {"o", ChordKind::Diminished},      {"M7", ChordKind::Major7},       {"Δ", ChordKind::Major7},
    {"min7", ChordKind::Minor7},       {"mM7", ChordKind::MinorMajor7}, {"o7", ChordKind::Diminished7},
    {"ø", ChordKind::HalfDiminished7}, {"+7", ChordKind::Augmented7},   {"M9", ChordKind::Major9},
    {"M13", ChordKind::Major13},       {"madd9", ChordKind::MinorAdd9},
};

// Indexed by ChordAlteration, so the order here has to follow the enum.
constexpr const char* kTokens[] = {"♭5", "♯5", "♭9", "♯9", "♯11", "♭13", "alt", "no3", "no5"};
static_assert(std::size(kTokens) == static_cast<std::size_t>(ChordAlteration::No5) + 1);

// Compares exact distances: asking for 9 finds the sixth of a 6 chord, but not the 21 of a 13
// chord.
bool has_tone(ChordKind kind, int tone) {
  const auto tones = chord_kind_tones(kind);
  return std::find(tones.begin(), tones.end(), tone) != tones.end();
}

bool contains(std::span<const ChordAlteration> list, ChordAlteration a) {
  return std::find(list.begin(), list.end(), a) != list.end();
}

std::string replace_all(std::string text, std::string_view from, std::string_view to) {
  // Steps past the inserted text so that it is not searched again. `from` must not be empty, or
  // the search would match at every position.
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

// The first `count` scalars of the text.
std::string_view first_scalars(std::string_view text, std::size_t count) {
  // Counts scalars and not bytes, because signs such as ♭ take three bytes in UTF-8 and a cut by
  // bytes could split one.
  std::size_t pos = 0;
  for (std::size_t i = 0; i < count && pos < text.size(); ++i) base::next_scalar(text, pos);
  return text.substr(0, pos);
}

}  // namespace

// The view points into the static table and stays valid. The kind is used as an index unchecked,
// so it must be a real enum value.
std::string_view chord_kind_spelling(ChordKind kind, ChordStyle style) {
  const KindRow& row = kKinds[static_cast<std::size_t>(kind)];
  return style == ChordStyle::Symbolic ? row.symbolic : row.standard;
}

std::span<const int> chord_kind_tones(ChordKind kind) {
  const KindRow& row = kKinds[static_cast<std::size_t>(kind)];
  return {row.tones.data(), row.tone_count};
}

std::string_view chord_alteration_token(ChordAlteration alteration) {
  return kTokens[static_cast<std::size_t>(alteration)];
}

int chord_pitch_class(Pitch p) {
  static constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
  const int offset = p.accidental == PitchAccidental::Sharp ? 1 : p.accidental == PitchAccidental::Flat ? -1 : 0;
  // Adding 12 keeps the remainder from going negative: C flat is 0 - 1 + 12 = 11, and B sharp is
  // 11 + 1 + 12 = 24, which gives 0.
  return (kSemitones[static_cast<std::size_t>(p.letter)] + offset + 12) % 12;
}

Chord normalize_chord(Pitch root, ChordKind kind, std::vector<ChordAlteration> alterations,
                      std::optional<ChordMode> mode, std::optional<Pitch> bass) {
  // Sorted first because std::unique removes only neighbouring duplicates. It also makes the typed
  // order of alterations irrelevant.
  std::sort(alterations.begin(), alterations.end());
  alterations.erase(std::unique(alterations.begin(), alterations.end()), alterations.end());
  // A bass that sounds the same as the root is dropped even when spelled differently: C♯ over D♭
  // is 1 against 1.
  if (bass && chord_pitch_class(*bass) == chord_pitch_class(root)) bass.reset();
  return {root, kind, std::move(alterations), mode, bass};
}

// Judges one alteration by itself; clashes between two of them are left to
// validate_chord_alterations.
bool alteration_fits_kind(ChordKind kind, ChordAlteration a) {
  using A = ChordAlteration;
  if (kind == ChordKind::Power5) return false;
  // A 6 or an 8 among the tones means that the kind already has a lowered or raised fifth.
  const bool altered_fifth = has_tone(kind, 6) || has_tone(kind, 8);
  switch (a) {
    case A::Flat5:
    // Minor7 is refused as well; with a flat fifth it has a kind of its own, written m7♭5.
    case A::Sharp5: return !altered_fifth && kind != ChordKind::Minor7;
    case A::Flat9:
    case A::Sharp9:
    case A::Sharp11:
    case A::Flat13: return true;
    case A::Alt: return kind == ChordKind::Dominant7;
    // There must be a third to leave out, so the sus kinds and the 11 chord, whose row has neither
    // 3 nor 4, refuse it.
    case A::No3: return has_tone(kind, 3) || has_tone(kind, 4);
    case A::No5: return !altered_fifth;
  }
  return false;
}

Result<void, ChordParseInvalidAlterations> validate_chord_alterations(ChordKind kind,
                                                                      std::span<const ChordAlteration> list) {
  using A = ChordAlteration;
  const tl::unexpected<ChordParseInvalidAlterations> refused{ChordParseInvalidAlterations{}};
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!alteration_fits_kind(kind, list[i])) return refused;
    // Duplicates are refused here, whereas normalize_chord removes them, so the result depends on
    // which of the two sees the list first.
    if (std::find(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(), list[i]) != list.end()) return refused;
  }
  auto has = [&](A a) { return contains(list, a); };
  if (has(A::Flat5) && has(A::Sharp5)) return refused;
  if (has(A::No5) && (has(A::Flat5) || has(A::Sharp5))) return refused;
  // Beside alt only ♯11 and no3 remain possible.
  if (has(A::Alt))
    for (A other : {A::Flat5, A::Sharp5, A::Flat9, A::Sharp9, A::Flat13, A::No5})
      if (has(other)) return refused;
  return {};
}

// Accepts capital letters A to G only. The returned remainder is a view into the caller's text and
// lives no longer than that.
std::optional<std::pair<Pitch, std::string_view>> parse_chord_root(std::string_view text) {
  if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
  static constexpr NoteLetter kLetters[] = {NoteLetter::A, NoteLetter::B, NoteLetter::C, NoteLetter::D,
                                            NoteLetter::E, NoteLetter::F, NoteLetter::G};
  Pitch p{kLetters[text[0] - 'A'], PitchAccidental::Natural};
  std::string_view rest = text.substr(1);
  std::size_t pos = 0;
  const char32_t next = rest.empty() ? 0 : base::next_scalar(rest, pos);
  if (next == U'♯' || next == U'#') {
    p.accidental = PitchAccidental::Sharp;
  } else if (next == U'♭' || next == U'b') {
    p.accidental = PitchAccidental::Flat;
  } else if (next != U'♮') {
    // The character was no accidental, so it goes back to the remainder: "Am7" leaves "m7", while
    // "Bb7" uses up the b and leaves "7".
    pos = 0;
  }
  return std::pair{p, rest.substr(pos)};
}

Result<Chord, ChordParseError> parse_chord_symbol(std::string_view typed) {
  const std::string_view text = base::trim(typed);
  if (text.empty()) return tl::unexpected(ChordParseError{ChordParseEmpty{}});
  const auto root = parse_chord_root(text);
  if (!root) return tl::unexpected(ChordParseError{ChordParseBadRoot{}});
  const std::string_view rest = root->second;

  std::string_view main = rest;
  std::optional<Pitch> bass;
  // The last slash marks the bass unless it stands between a 6 and a 9. "C6/9" has no bass, and
  // "C6/9/E" splits at its second slash into 6/9 over E.
  const std::size_t slash = rest.rfind('/');
  const bool six_nine = slash != std::string_view::npos && slash > 0 && rest[slash - 1] == '6' &&
                        slash + 1 < rest.size() && rest[slash + 1] == '9';
  if (slash != std::string_view::npos && !six_nine) {
    const auto b = parse_chord_root(base::trim(rest.substr(slash + 1)));
    // The bass must be a bare note name, so both "C/" and "C/Gm" are refused.
    if (!b || !b->second.empty()) return tl::unexpected(ChordParseError{ChordParseBadBass{}});
    bass = b->first;
    main = rest.substr(0, slash);
  }

  std::optional<ChordMode> mode;
  const std::string lowered(base::trim_end(base::to_lower(main)));
  static constexpr std::pair<std::string_view, ChordMode> kTags[] = {
      {"phrygian dominant", ChordMode::PhrygianDominant},
      {"phryg dom", ChordMode::PhrygianDominant},
      {"phrygian", ChordMode::Phrygian},
      {"phryg", ChordMode::Phrygian},
  };
  for (const auto& [tag, m] : kTags) {
    if (lowered.size() < tag.size() || lowered.compare(lowered.size() - tag.size(), tag.size(), tag) != 0) continue;
    mode = m;
    // The tags are plain ASCII, so their size in bytes is also their number of scalars. In "m7
    // Phrygian" 11 - 8 leaves three scalars, "m7 ", cut from the text as typed and not from the
    // lowered copy.
    main = first_scalars(main, base::count_scalars(lowered) - tag.size());
    break;
  }

  // Typed # and b become the signs used in the tables, so "7b9" and "7♭9" read alike.
  const std::string quality = replace_all(replace_all(std::string(base::trim(main)), "#", "♯"), "b", "♭");
  ChordKind kind = ChordKind::Major;
  std::size_t matched = 0;
  // The longest spelling that starts the text wins, whatever the order of the rows: for "m7♭5" the
  // full spelling beats "m" and "m7". With no match the kind stays Major and nothing is consumed.
  auto consider = [&](std::string_view spelling, ChordKind k) {
    if (spelling.size() > matched && std::string_view(quality).starts_with(spelling)) {
      kind = k;
      matched = spelling.size();
    }
  };
  for (std::size_t i = 0; i < std::size(kKinds); ++i) {
    consider(kKinds[i].standard, static_cast<ChordKind>(i));
    consider(kKinds[i].symbolic, static_cast<ChordKind>(i));
  }
  for (const auto& [spelling, k] : kExtraSpellings) consider(spelling, k);

  std::string altered;
  // Brackets, commas and spaces only separate, so "(♭9, ♯11)" becomes "♭9♯11".
  for (char c : std::string_view(quality).substr(matched))
    if (c != ' ' && c != '(' && c != ')' && c != ',') altered += c;
  std::vector<ChordAlteration> alterations;
  std::string_view left = altered;
  while (!left.empty()) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < std::size(kTokens); ++i)
      if (left.starts_with(kTokens[i]) && (!best || std::strlen(kTokens[i]) > std::strlen(kTokens[*best]))) best = i;
    // The error carries everything still unread, not just the first bad character.
    if (!best) return tl::unexpected(ChordParseError{ChordParseUnrecognised{std::string(left)}});
    alterations.push_back(static_cast<ChordAlteration>(*best));
    left.remove_prefix(std::strlen(kTokens[*best]));
  }
  Chord chord = normalize_chord(root->first, kind, alterations, mode, bass);
  // Checks the list as typed, since normalize_chord worked on a copy. That is why "C7♭9♭9" is
  // refused and not quietly reduced to one ♭9.
  if (!validate_chord_alterations(kind, alterations))
    return tl::unexpected(ChordParseError{ChordParseInvalidAlterations{}});
  return chord;
}

// Leaves the given chord untouched and returns nothing when the new set is not allowed, as when ♭9
// is added to a 7alt chord.
std::optional<Chord> toggle_chord_alteration(const Chord& chord, ChordAlteration alteration) {
  std::vector<ChordAlteration> list = chord.alterations;
  if (const auto at = std::find(list.begin(), list.end(), alteration); at != list.end()) {
    list.erase(at);
  } else {
    list.push_back(alteration);
  }
  Chord out = normalize_chord(chord.root, chord.kind, std::move(list), chord.mode, chord.bass);
  if (!validate_chord_alterations(out.kind, out.alterations)) return std::nullopt;
  return out;
}

}  // namespace tolvarine::core
