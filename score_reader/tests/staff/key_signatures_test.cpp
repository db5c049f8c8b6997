// Key signatures and key changes of engraved pages, and the cluster rules
// that tell them from the accidentals of notes.

#include "staff/key_signatures.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engraved_page.hpp"
#include "source_notes.hpp"
#include "staff/bar_lines.hpp"
#include "staff/pitch.hpp"

namespace tolvarine::score_reader {
namespace {

using Key = KeyAlterations;

// The keys of an engraved staff, read the way the staff reader reads them.
struct StaffKeys {
  // Kept beside the keys because turning a head's y into a pitch needs the clef in force at its x.
  std::vector<ClefMark> clefs;
  KeySignatures keys;
};

// The order matters: clefs, bar lines, the first note's x and the ornaments' accidentals are found
// first, because the key reading takes all of them as its context.
StaffKeys read_keys(const testing::EngravedPage& e, std::size_t s) {
  const auto& symbols = e.symbols[s];
  std::vector<std::uint8_t> claimed(symbols.size(), 0);
  StaffKeys out;
  const ClefReading clefs = read_clefs(symbols, e.staves[s], claimed);
  out.clefs = clefs.marks;
  const auto bars = find_staff_bar_lines(s, e.staves, e.symbols, e.strokes, BarLineHint::NoExactSpan);
  const float first = first_note_x(symbols);
  const auto ornaments = read_ornament_accidentals(symbols, e.staves[s].space, first);
  // The context holds the address of the local ornaments, so it may be used only while this
  // function runs.
  const KeyContext c{e.staves[s], bars, out.clefs, false, first, clefs.typical_head_height, &ornaments};
  out.keys = read_key_signatures(symbols, c);
  return out;
}

TEST(KeySignatures, EngravedKeysGiveEveryNoteItsSourcePitch) {
  using testing::source_text;
  std::vector<int> keys_midi[2];
  const std::string keys = source_text("ly_keys.ly");
  // The second "\new Staff" starts the bass part; cutting the source there gives each part its own
  // list of notes.
  const std::size_t bass = keys.find("\\new Staff", keys.find("\\new Staff") + 1);
  for (const auto& n : testing::lilypond_notes(keys.substr(0, bass))) keys_midi[0].push_back(n.midi);
  for (const auto& n : testing::lilypond_notes(keys.substr(bass))) keys_midi[1].push_back(n.midi);
  std::vector<int> abc_midi;
  for (const auto& n : testing::abc_notes(source_text("abc_tune.abc"))) abc_midi.push_back(n.midi);
  struct Case {
    std::string fixture;
    std::vector<std::vector<int>> parts;  // MIDI numbers of each part's heads; staff s shows part s % parts
  } cases[] = {
      // 0 to 7 sharps, then 1 to 7 flats, over treble and bass, each key
      // reprinted at the start of every system and cancelled with naturals
      // where sharps give way to flats.
      {"ly_keys.pdf", {keys_midi[0], keys_midi[1]}},
      {"abc_tune.pdf", {abc_midi}},  // D major, drawn as paths
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto e = testing::engraved_page(c.fixture);
    std::vector<std::vector<int>> seen(c.parts.size());
    // Staves run down the page through the systems, so s modulo the number of parts picks the
    // part, and each part's heads are collected across its systems in playing order.
    for (std::size_t s = 0; s < e.staves.size(); ++s) {
      const StaffKeys k = read_keys(e, s);
      const KeyContext lookup{e.staves[s], {}, k.clefs, false, 0, 0, nullptr};
      for (std::size_t h : e.heads_in_x_order(s)) {
        const StaffSymbol& head = e.symbols[s][h];
        ASSERT_TRUE(letter_at(lookup, head.x, head.y));
        // The head's step under its clef, as the clef test reads it.
        const ClefMark* clef = nullptr;
        // The last clef left of the head wins, which relies on the marks being in order of x. The
        // step below is read through this pointer, so a clef has to stand before each head.
        for (const ClefMark& m : k.clefs)
          if (m.x < head.x) clef = &m;
        // Line step minus line position gives the step of the bottom line, for a treble clef 32 -
        // 2 = 30. Each half space above that line adds one: with a space of 10, a head 20 above
        // the bottom is step 34. Rounding absorbs small offsets in the drawing.
        const int step = clef->line_step - clef->line_position +
                         static_cast<int>(std::lround((e.staves[s].bottom - head.y) / (0.5f * e.staves[s].space)));
        // The unaltered pitch of the step plus the key's alteration must equal the source pitch,
        // so a key that is missed, misread or placed too late shows up as a wrong note.
        seen[s % c.parts.size()].push_back(midi_of_step({}, step) + key_alteration_at(k.keys.keys, head.x, step));
      }
      // Every accidental of these pages belongs to a key signature.
      std::size_t accidentals = 0;
      for (const StaffSymbol& a : e.symbols[s]) accidentals += a.symbol.kind == SymbolKind::Accidental;
      EXPECT_EQ(k.keys.accidentals.size(), accidentals) << "staff " << s;
    }
    // Compared only after all staves are read, since a part's list is complete only then.
    for (std::size_t p = 0; p < c.parts.size(); ++p) EXPECT_EQ(seen[p], c.parts[p]) << "part " << p;
  }
}

TEST(KeySignatures, AKeyApartFromANotesAccidental) {
  // MuseScore's G major tune writes a sharp before one note: the key stays one sharp.
  const auto e = testing::engraved_page("ms_piece.pdf");
  ASSERT_EQ(e.staves.size(), 1u);
  const StaffKeys k = read_keys(e, 0);
  // A key has one alteration per letter, from C at index 0 to B at index 6; index 3 is F.
  const Key g_major = {0, 0, 0, 1, 0, 0, 0};
  ASSERT_EQ(k.keys.keys.size(), 1u);
  // The entry for the staff's start lies at the lowest float, left of any head, so a lookup by x
  // finds a key even before the first change.
  EXPECT_EQ(k.keys.keys[0].x, std::numeric_limits<float>::lowest());
  EXPECT_EQ(k.keys.keys[0].alterations, g_major);
  ASSERT_EQ(k.keys.accidentals.size(), 1u);
  // The one accidental used must stand before the first note, which shows it is the signature's
  // sharp and not the one written later.
  EXPECT_LT(e.symbols[0][k.keys.accidentals[0]].x, first_note_x(e.symbols[0]));
}

// A treble staff of space 10 from y 100 to 140, its clef at x 10; bar lines
// at 200 and 400.
constexpr float kTop = 100, kBottom = 140;
const StaffGeometry kStaff{kTop, kBottom, 0, 600, 10, false};
// Step 32 at position 2 puts step 30 on the bottom line, which is the 30 that y_of subtracts.
const std::vector<ClefMark> kTreble = {{10, Clef::G, 32, 2}};
const std::vector<float> kBars = {200, 400};
// The y of an absolute step on the treble staff.
float y_of(int step) { return kBottom - 5.0f * static_cast<float>(step - 30); }
// Seven steps make an octave and the remainder by 7 is the letter: 35 is a C, 38 leaves 3 for F,
// and 28 is the C an octave below 35.
constexpr int F5 = 38, C5 = 35, G5 = 39, D5 = 36, B4 = 34, E5 = 37, A4 = 33;
// The x is the left edge and the width is 8, so signs at 30 and 38 touch and signs at 30 and 40
// leave a gap of 2.
StaffSymbol acc(float x, int step, AccidentalKind k = AccidentalKind::Sharp) {
  return {x, 8, y_of(step), 25, 0, GlyphSymbol::accidental_of(k)};
}
StaffSymbol note(float x, int step) { return {x, 12, y_of(step), 10, 0, GlyphSymbol::head_of(HeadKind::Black)}; }
StaffSymbol rest(float x) { return {x, 10, 120, 30, 0, GlyphSymbol::rest_of(RestKind::Quarter)}; }

// No ornament accidentals are passed, so only distance, letter order and place in the bar decide
// what is a key.
KeySignatures keys_of(const std::vector<StaffSymbol>& symbols, const std::vector<ClefMark>& clefs = kTreble) {
  const KeyContext c{kStaff, kBars, clefs, false, first_note_x(symbols), 10, nullptr};
  return read_key_signatures(symbols, c);
}

// The gaps decide the close cases. A flat at 38 ends at 46, half a space before a note at 51, yet
// touches the flat before it and stays in the key; one at 45 is 7 clear of its neighbour and goes
// to the note at 58. Step 46 lies at y 60, four spaces above the top line.
TEST(KeySignatures, StartAndChangeCandidates) {
  const AccidentalKind flat = AccidentalKind::Flat, natural = AccidentalKind::Natural;
  struct Case {
    std::string name;
    std::vector<StaffSymbol> symbols;
    std::vector<std::pair<float, Key>> keys;  // after the staff-start entry
    Key start;
    // Indices into symbols of the accidentals taken as key signs; the others are left to the
    // notes.
    std::vector<std::size_t> used;
  } cases[] = {
      {"sharps on F, C and G",
       {acc(30, F5), acc(40, C5), acc(50, G5), note(100, B4)},
       {},
       {1, 0, 0, 1, 1, 0, 0},
       {0, 1, 2}},
      {"sharps on F and G: the count stops at C",
       {acc(30, F5), acc(40, G5), note(100, B4)},
       {},
       {0, 0, 0, 1, 0, 0, 0},
       {0}},
      {"a signature that starts with a natural", {acc(30, F5, natural), acc(40, C5), note(100, B4)}, {}, {}, {}},
      {"a sharp half a space before the first note is the note's", {acc(87, B4), note(100, B4)}, {}, {}, {}},
      {"a signature's last flat half a space before its note, touching the flat before it, is the signature's",
       {acc(30, B4, flat), acc(38, E5, flat), note(51, E5)},
       {},
       {0, 0, -1, 0, 0, 0, -1},
       {0, 1}},
      {"so is a last sharp", {acc(30, F5), acc(38, C5), note(51, C5)}, {}, {1, 0, 0, 1, 0, 0, 0}, {0, 1}},
      {"a note's own flat a gap after the signature is the note's",
       {acc(30, B4, flat), acc(45, E5, flat), note(58, E5)},
       {},
       {0, 0, 0, 0, 0, 0, -1},
       {0}},
      {"a flat touching the signature off the key's order is the note's",
       {acc(30, B4, flat), acc(38, A4, flat), note(51, A4)},
       {},
       {0, 0, 0, 0, 0, 0, -1},
       {0}},
      {"no clef left of the accidentals", {acc(5, F5), note(100, B4)}, {}, {}, {}},
      {"more than two spaces above the top line", {acc(30, 46), note(100, B4)}, {}, {}, {}},
      {"a key change right after a bar line",
       {note(100, B4), acc(210, B4, flat), acc(220, E5, flat), note(250, B4)},
       {{210, {0, 0, -1, 0, 0, 0, -1}}},
       {},
       {1, 2}},
      {"a key change with the next note's own accidental a space after it",
       {note(100, B4), acc(210, F5), acc(218, C5), acc(235, F5, natural), note(246, F5)},
       {{210, {1, 0, 0, 1, 0, 0, 0}}},
       {},
       {1, 2}},
      {"sharps that touch a note's accidental are a chord's columns",
       {note(100, B4), acc(210, F5), acc(218, C5), acc(228, F5, natural), note(239, F5)},
       {},
       {},
       {}},
      {"an accidental between notes of a bar is no key change",
       {note(100, B4), note(250, B4), acc(300, B4, flat), note(350, B4)},
       {},
       {},
       {}},
      {"two accidentals after a bar's last note change the key",
       {note(100, B4), note(220, B4), acc(380, B4, flat), acc(390, E5, flat), note(420, B4)},
       {{380, {0, 0, -1, 0, 0, 0, -1}}},
       {},
       {2, 3}},
      {"one accidental there does not", {note(100, B4), note(220, B4), acc(380, B4, flat), note(420, B4)}, {}, {}, {}},
      {"two there with a note after them before the bar line do not",
       {note(100, B4), note(220, B4), acc(370, B4, flat), acc(380, E5, flat), rest(395), note(420, B4)},
       {},
       {},
       {}},
  };
  for (const Case& c : cases) {
    const KeySignatures k = keys_of(c.symbols);
    // The entry for the staff's start is expected in each case, with no alterations where no
    // signature was read.
    std::vector<KeyEntry> want = {{std::numeric_limits<float>::lowest(), c.start}};
    for (const auto& [x, key] : c.keys) want.push_back({x, key});
    // Both lists are walked with one index below, so their sizes must agree first.
    ASSERT_EQ(k.keys.size(), want.size()) << c.name;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(k.keys[i].x, want[i].x) << c.name;
      EXPECT_EQ(k.keys[i].alterations, want[i].alterations) << c.name;
    }
    EXPECT_EQ(k.accidentals, c.used) << c.name;
  }
  EXPECT_EQ(keys_of({acc(30, F5), note(100, B4)}, {}).keys.front().alterations, Key{});  // no clef, no key
}

// A key change is read in doubt where one of its signs could as well be the
// next note's own accidental and the signs read either way write a key: the
// letters on which the two keys differ are in doubt from the change on.
TEST(KeySignatures, ChangesReadInDoubt) {
  const AccidentalKind flat = AccidentalKind::Flat, natural = AccidentalKind::Natural;
  // An infinite end means that no later key change closes the doubt.
  constexpr float kOn = std::numeric_limits<float>::infinity();
  // Letters in doubt are a bit set, with the bit number equal to the letter's index in a key.
  constexpr std::uint8_t kC = 1u << 0, kE = 1u << 2, kF = 1u << 3;
  const struct {
    const char* name;
    std::vector<StaffSymbol> symbols;
    // A doubt gives its start, its end, the letters and, where set, the symbol index of the head
    // beside the doubtful sign. Sharps at 210 and 218 end at 226, so a C at 230 is 4 away and
    // leaves doubt, while one at 240 is 14 away, more than a space, and leaves none.
    std::vector<KeyDoubt> doubts;
  } cases[] = {
      {"two sharps, the last directly before a C: a key of one sharp and the note's own sharp",
       {note(100, B4), acc(210, F5), acc(218, C5), note(230, C5)},
       {{210, kOn, kC, 3}}},
      {"two sharps set a space and more before that C", {note(100, B4), acc(210, F5), acc(218, C5), note(240, C5)}, {}},
      {"two sharps before a note on neither letter", {note(100, B4), acc(210, F5), acc(218, C5), note(230, B4)}, {}},
      {"a flat, then one before an E set on closely: the E's own flat, or a key of two flats",
       {note(100, B4), acc(210, B4, flat), acc(225, E5, flat), note(236, E5)},
       {{210, kOn, kE, std::nullopt}}},
      {"a natural set so after two sharps cancels nothing: the note's own",
       {note(100, B4), acc(210, F5), acc(218, C5), acc(235, F5, natural), note(246, F5)},
       {}},
      {"a lone sharp at a bar's start half a space before its F: the F's own, or a key of one sharp",
       {note(100, B4), acc(210, F5), note(223, F5)},
       {{210, kOn, kF, std::nullopt}}},
      {"a lone sharp as close to its F as a note's own stands", {note(100, B4), acc(210, F5), note(220, F5)}, {}},
      {"a lone sharp half a space before its F after the bar's first note",
       {note(100, B4), note(205, B4), acc(250, F5), note(263, F5)},
       {}},
      {"the doubt reaches the next key change",
       {note(100, B4), acc(210, F5), acc(218, C5), note(230, C5), acc(410, F5, natural), acc(418, C5, natural),
        note(440, B4)},
       {{210, 410, kC, 3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(keys_of(c.symbols).doubts, c.doubts);
  }
}

// The heads of a bar that read their alteration from a key change in doubt:
// on a doubtful letter, in its reach, with no accidental of their own or
// before them on their step; the head beside the doubtful sign and its step
// after it in its bar read the same either way.
TEST(KeySignatures, HeadsThatReadAKeyInDoubt) {
  // The C heads are at indices 3, 4, 7 and 8 on step 35, and at 5 and 9 an octave lower on step
  // 28.
  const std::vector<StaffSymbol> symbols = {note(100, B4), acc(210, F5),  acc(218, C5),  note(230, C5), note(260, C5),
                                            note(280, 28), note(300, B4), note(420, C5), note(440, C5), note(460, 28)};
  // The doubt covers the letter C from 210 up to 410, so the heads from 420 on are out of its
  // reach.
  const std::vector<KeyDoubt> doubts = {{210, 410, 1u << 0, 3}};
  AccidentalMaps own;
  // Head 7 carries an accidental of its own, which settles its step for the heads after it.
  own.beside[7] = 1;
  using Heads = std::vector<std::pair<std::size_t, std::int32_t>>;
  // Each list of heads stands for one bar. Leaving head 3 out of the list is what makes the C at
  // index 4 count as one in a later bar.
  const struct {
    const char* name;
    Heads heads;
    bool in_doubt;
  } cases[] = {
      {"the C beside the sign and a C after it in its bar", {{3, C5}, {4, C5}, {6, B4}}, false},
      {"a C an octave lower in that bar", {{3, C5}, {5, 28}}, true},
      {"a C in a later bar without the head beside the sign", {{4, C5}}, true},
      {"a B", {{6, B4}}, false},
      {"a C past the doubt's reach", {{8, C5}}, false},
      {"no head", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Heads are matched to the settled sign by step, not by letter: step 28 is a C too, but the
    // sign beside step 35 does not cover it.
    EXPECT_EQ(reads_doubtful_key(doubts, c.heads, symbols, own), c.in_doubt);
  }
  // With no end to its reach, this doubt also covers heads 7 to 9, so only their own accidentals
  // can settle them.
  const std::vector<KeyDoubt> wide = {{210, std::numeric_limits<float>::infinity(), 1u << 0, std::nullopt}};
  EXPECT_FALSE(reads_doubtful_key(wide, Heads{{7, C5}, {8, C5}}, symbols, own))
      << "a C with its own sharp, one after it";
  EXPECT_TRUE(reads_doubtful_key(wide, Heads{{7, C5}, {9, 28}}, symbols, own)) << "a C of another octave after it";
}

// Builds a candidate 8 wide, so the gap to a neighbour is the difference in x less 8. The index
// matters only where the test compares which signs were used.
SignatureAccidental sig(float x, std::uint8_t letter, AccidentalKind kind, bool free = true, std::size_t index = 0) {
  return {index, letter, x, x + 8, kind, free};
}
// These values double as positions in a key's alterations, so the keys below list C first and B
// last.
constexpr std::uint8_t C = 0, D = 1, E = 2, F = 3, G = 4, A = 5, B = 6;

TEST(KeySignatureItems, TheFirstStepsOfTheOrderInTheSignaturesKind) {
  const AccidentalKind sharp = AccidentalKind::Sharp, flat = AccidentalKind::Flat;
  const std::vector<SignatureAccidental> candidates = {sig(10, F, sharp, true, 1), sig(20, C, sharp, true, 2),
                                                       sig(30, G, sharp, true, 3), sig(40, D, sharp, true, 4),
                                                       sig(50, B, flat, true, 5)};
  // The order comes as a pointer that is null for naturals, so it may be dereferenced for sharps
  // and flats only.
  const auto& sharps = *key_step_order(sharp);
  const auto& flats = *key_step_order(flat);
  EXPECT_EQ(sharps, (std::array<std::uint8_t, 7>{F, C, G, D, A, E, B}));
  EXPECT_EQ(flats, (std::array<std::uint8_t, 7>{B, E, A, D, G, C, F}));
  EXPECT_EQ(key_step_order(AccidentalKind::Natural), nullptr);
  struct Case {
    AccidentalKind kind;
    std::size_t n;
    std::vector<std::size_t> items;
  };
  // Asking for more signs than are present gives those found: seven sharps yield the four
  // candidates, and the flat at 50 is skipped for its kind.
  const Case cases[] = {
      {sharp, 3, {1, 2, 3}},  // three sharps: F, C and G, not D
      {sharp, 0, {}},        {sharp, 7, {1, 2, 3, 4}},
      {flat, 1, {5}},        {flat, 7, {5}},  // the sharps are of another kind
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(key_signature_items(candidates, c.kind, c.kind == sharp ? sharps : flats, c.n), c.items);
  }
}

TEST(KeyHistory, InitialKeyAndClusters) {
  const AccidentalKind sharp = AccidentalKind::Sharp, flat = AccidentalKind::Flat, natural = AccidentalKind::Natural;
  const Key two_sharps = {1, 0, 0, 1, 0, 0, 0}, one_flat = {0, 0, 0, 0, 0, 0, -1};
  {
    const std::vector<SignatureAccidental> start = {sig(10, F, sharp, true, 4), sig(20, C, sharp, true, 5)};
    EXPECT_EQ(initial_key_signature(start, 5), (std::pair<Key, std::vector<std::size_t>>{two_sharps, {4, 5}}));
    const std::vector<SignatureAccidental> gap = {sig(10, F, sharp, true, 4), sig(20, G, sharp, true, 5)};
    // G comes third in the order of sharps, so with C absent the count stops after F and the G
    // sharp stays unused.
    EXPECT_EQ(initial_key_signature(gap, 5), (std::pair<Key, std::vector<std::size_t>>{{0, 0, 0, 1, 0, 0, 0}, {4}}));
    EXPECT_EQ(initial_key_signature({}, 5).second, std::vector<std::size_t>{});
    // A chord's flat on the signature's next letter, set well after it (a
    // flat before the first chord's D), is no fourth flat of the key.
    const Key three_flats = {0, 0, -1, 0, 0, -1, -1};
    const std::vector<SignatureAccidental> chord = {sig(10, B, flat, true, 1), sig(19, E, flat, true, 2),
                                                    sig(28, A, flat, true, 3), sig(45, D, flat, true, 4)};
    // The flat on A ends at 36 and the one on D starts at 45. That gap of 9 is nearly two spaces
    // at a space of 5 and breaks the signature; at a space of 10, below, it is less than one and
    // the D joins the key.
    EXPECT_EQ(initial_key_signature(chord, 5), (std::pair<Key, std::vector<std::size_t>>{three_flats, {1, 2, 3}}));
    const Key four_flats = {0, -1, -1, 0, 0, -1, -1};
    EXPECT_EQ(initial_key_signature(chord, 10), (std::pair<Key, std::vector<std::size_t>>{four_flats, {1, 2, 3, 4}}));
  }
  struct Case {
    std::string name;
    // The same signs mean different things under different keys: naturals on F and C clear two
    // sharps, but a natural on F alone would leave a C sharp without its F, which is no key.
    Key in_force;
    std::vector<SignatureAccidental> cluster;
    // The x of the accidentals around the cluster, its own included where given: in the last case
    // three stand close together while the cluster holds one, so it is rejected.
    std::vector<float> crowding;
    std::optional<Key> written;  // none: rejected
  } cases[] = {
      {"three flats after two sharps, at once",
       two_sharps,
       {sig(100, B, flat), sig(110, E, flat), sig(120, A, flat)},
       {},
       Key{0, 0, -1, 0, 0, -1, -1}},
      {"naturals on F and C cancel two sharps", two_sharps, {sig(100, F, natural), sig(110, C, natural)}, {}, Key{}},
      {"a single natural on F does not", two_sharps, {sig(100, F, natural)}, {}, std::nullopt},
      {"a natural on B and an F sharp after one flat",
       one_flat,
       {sig(100, B, natural), sig(110, F, sharp)},
       {},
       Key{0, 0, 0, 1, 0, 0, 0}},
      {"a natural on a letter the key leaves alone",
       one_flat,
       {sig(100, F, natural), sig(110, F, sharp)},
       {},
       std::nullopt},
      {"an F sharp and, after it, a natural on B cancelling one flat",
       one_flat,
       {sig(100, F, sharp), sig(110, B, natural)},
       {},
       Key{0, 0, 0, 1, 0, 0, 0}},
      {"... but not the F sharp it writes",
       Key{0, 0, 0, 1, 0, 0, 0},
       {sig(100, F, sharp), sig(110, F, natural)},
       {},
       std::nullopt},
      {"one flat left of two sharps, both cancelled after it",
       two_sharps,
       {sig(100, B, flat), sig(110, F, natural), sig(120, C, natural)},
       {},
       Key{0, 0, 0, 0, 0, 0, -1}},
      {"a lone F sharp not free drops C", two_sharps, {sig(100, F, sharp, false)}, {}, std::nullopt},
      {"a lone free F sharp restates F", two_sharps, {sig(100, F, sharp, true)}, {}, Key{0, 0, 0, 1, 0, 0, 0}},
      {"sharps out of their order", Key{}, {sig(100, C, sharp), sig(110, F, sharp)}, {}, std::nullopt},
      {"a cluster crowded by more accidentals than it has", Key{}, {sig(100, F, sharp)}, {95, 100, 112}, std::nullopt},
  };
  for (const Case& c : cases) {
    // History starts afresh for each case, since an accepted cluster is appended to it and would
    // become the key in force for the next.
    std::vector<KeyEntry> history = {{std::numeric_limits<float>::lowest(), c.in_force}};
    const auto used = read_key_changes(history, c.cluster, c.crowding, 10);
    // A cluster is taken whole or not at all: a rejected one uses none of its signs and leaves the
    // history at its single entry.
    EXPECT_EQ(used.size(), c.written ? c.cluster.size() : 0u) << c.name;
    ASSERT_EQ(history.size(), c.written ? 2u : 1u) << c.name;
    if (c.written) {
      EXPECT_EQ(history.back().alterations, *c.written) << c.name;
    }
  }
  // Accidentals a space apart or more are separate clusters: the second sees the key of the first.
  std::vector<KeyEntry> history = {{std::numeric_limits<float>::lowest(), Key{}}};
  // The sharp ends at 108 and the natural starts at 118, exactly one space of 10 later, which is
  // enough to part them. The natural then cancels the F sharp just written, giving two new entries
  // after the first.
  read_key_changes(history, std::vector<SignatureAccidental>{sig(100, F, sharp), sig(118, F, natural)}, {}, 10);
  ASSERT_EQ(history.size(), 3u);
  EXPECT_EQ(history[1].x, 100);
  EXPECT_EQ(history[2].alterations, Key{});
}

}  // namespace
}  // namespace tolvarine::score_reader
