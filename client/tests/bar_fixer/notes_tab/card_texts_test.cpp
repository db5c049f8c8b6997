// The bar card's texts: note names, the speed chip, the playing time and
// the labels of the fixes stored for a bar.
#include "tolvarine/client/bar_fixer/notes_tab/card_texts.hpp"

#include <gtest/gtest.h>

namespace tolvarine::client::bar_fixer {
namespace {

using core::NoteNames;
namespace op = core::patch_operation;
namespace g = core::glyph_type;

// Checks the text functions of the bar card as plain calls on tables of input and expected text,
// with no frame or rig. Names, lengths, speeds and times are each tested alone, and then the
// labels of stored fixes, which reuse the note names. The rows are chosen at the edges: the lowest
// and highest MIDI note, keys that move a note's octave, lengths that fit no named value and times
// out of range.
TEST(BarCardTexts, NoteNamesSpeedsAndTimes) {
  struct Name {
    std::uint8_t midi;
    NoteNames names;
    bool octave;
    const char* text;
  };
  // The octave is midi / 12 - 1: 60 gives 4, 0 gives -1, and 127 = 10 * 12 + 7 gives Sol in octave
  // 9.
  for (const Name& c : {Name{60, NoteNames::Letters, true, "C4"}, Name{61, NoteNames::Letters, true, "C#4"},
                        Name{60, NoteNames::Solfege, true, "Do4"}, Name{67, NoteNames::Solfege, false, "Sol"},
                        Name{0, NoteNames::Letters, true, "C-1"}, Name{127, NoteNames::Solfege, true, "Sol9"}})
    EXPECT_EQ(midi_note_name(c.midi, c.names, c.octave), c.text);
  // Spelled in the key: only its flats rename a note.
  const std::array<std::int32_t, 7> b_flat{0, 0, 0, 0, 0, 0, -1}, c_flat{-1, 0, 0, 0, 0, 0, 0},
      e_double_flat{0, 0, -2, 0, 0, 0, 0}, f_sharp{0, 0, 0, 1, 0, 0, 0};
  struct Spelled {
    std::uint8_t midi;
    std::optional<std::array<std::int32_t, 7>> key;
    NoteNames names;
    bool octave;
    const char* text;
  };
  // The key arrays run from C to B. The octave follows the spelled letter, so 59, plainly B3,
  // becomes Cb4 when C is flat. In B flat only 70 is renamed; 71 stays B4.
  for (const Spelled& c :
       {Spelled{70, b_flat, NoteNames::Letters, true, "Bb4"}, Spelled{71, b_flat, NoteNames::Letters, true, "B4"},
        Spelled{59, c_flat, NoteNames::Letters, true, "Cb4"},
        Spelled{62, e_double_flat, NoteNames::Letters, false, "Ebb"},
        Spelled{70, b_flat, NoteNames::Solfege, true, "Sib4"}, Spelled{66, f_sharp, NoteNames::Letters, true, "F#4"},
        Spelled{70, std::nullopt, NoteNames::Letters, true, "A#4"}})
    EXPECT_EQ(key_spelled_note_name(c.midi, c.names, c.octave, c.key), c.text) << c.text;
  struct Value {
    score_reader::Frac length;
    const char* text;
  };
  // A dot makes 3/2 of the value, two dots 7/4, a triplet 2/3: 1/4 * 7/4 = 7/16 and 1/4 * 2/3 =
  // 1/6. 5/8 fits none of them and stays a fraction, and 2/8 is not reduced.
  for (const Value& c : {Value{{1, 4}, "1/4"}, Value{{3, 8}, "1/4 dotted"}, Value{{7, 16}, "1/4 double dotted"},
                         Value{{1, 6}, "1/4 triplet"}, Value{{2, 3}, "1 triplet"}, Value{{3, 2}, "1 dotted"},
                         Value{{1, 1}, "1"}, Value{{1, 128}, "1/128"}, Value{{5, 8}, "5/8"}, Value{{2, 8}, "2/8"}})
    EXPECT_EQ(note_value_label(c.length), c.text) << c.text;
  struct Speed {
    float speed;
    const char* text;
  };
  // One decimal at least, a second one only where the speed needs it.
  for (const Speed& c : {Speed{0.5f, "0.5x"}, Speed{0.75f, "0.75x"}, Speed{1.0f, "1.0x"}, Speed{1.25f, "1.25x"},
                         Speed{1.5f, "1.5x"}, Speed{3.0f, "3.0x"}})
    EXPECT_EQ(speed_label(c.speed), c.text);
  struct Time {
    float position, length;
    const char* text;
  };
  // Seconds are rounded before they are split, so 59.5 reads 1:00 and 125.6 reads 2:06. A negative
  // position counts as 0, and a length of 0 leaves out the second half.
  for (const Time& c : {Time{61.4f, 125.6f, "1:01 / 2:06"}, Time{5, 0, "0:00"}, Time{-3, 10, "0:00 / 0:10"},
                        Time{59.5f, 600, "1:00 / 10:00"}})
    EXPECT_EQ(playback_time_text(c.position, c.length), c.text);
}

TEST(BarCardTexts, EachStoredFixIsNamedByWhatItDoes) {
  // The black notehead is a default for fixes whose label comes from the operation alone, such as
  // an added note or a new length.
  auto patch = [](core::PatchOperation operation, core::GlyphType glyph = g::NoteHeadBlack{}) {
    core::ScorePatch p;
    p.operation = std::move(operation);
    p.glyph_type = std::move(glyph);
    return p;
  };
  struct Case {
    core::ScorePatch patch;
    NoteNames names;
    const char* label;
  };
  // Added notes, rests and slurs and new lengths are named by the operation, with 4/8 reduced to
  // 1/2. The other rows are named by their glyph, so InsertFingering with a flag glyph reads
  // "Flag", whatever the flag's size or direction.
  const Case cases[] = {
      {patch(op::InsertNote{60, {0, 1}, {1, 4}}), NoteNames::Letters, "Added C4"},
      {patch(op::InsertNote{60, {0, 1}, {1, 4}}), NoteNames::Solfege, "Added Do4"},
      {patch(op::InsertRest{{0, 1}, {1, 4}}, g::Rest{4}), NoteNames::Letters, "Added rest"},
      {patch(op::InsertSlur{}, g::Slur{}), NoteNames::Letters, "Added slur"},
      {patch(op::SetLength{{3, 8}}), NoteNames::Letters, "Length 3/8"},
      {patch(op::SetLength{{4, 8}}), NoteNames::Letters, "Length 1/2"},
      {patch(op::ReplaceAccidental{}, g::DoubleSharp{}), NoteNames::Letters, "Double sharp"},
      {patch(op::ReplaceNotehead{}, g::NoteHeadHalf{}), NoteNames::Letters, "Half head"},
      {patch(op::WhiteoutErase{}, g::FingeringDigit{3}), NoteNames::Letters, "Fingering"},
      {patch(op::InsertFingering{}, g::Flag16thDown{}), NoteNames::Letters, "Flag"},
      {patch(op::InsertFingering{}, g::Flag64thUp{}), NoteNames::Letters, "Flag"},
      {patch(op::InsertFingering{}, g::AugmentationDot{}), NoteNames::Letters, "Dot"},
  };
  for (const Case& c : cases) EXPECT_EQ(fixed_patch_label(c.patch, c.names), c.label);
}

}  // namespace
}  // namespace tolvarine::client::bar_fixer
