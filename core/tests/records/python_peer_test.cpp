// Records written by an independent Python `struct` script from the layout
// tables must decode to the values below, and encode back to the same bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "records/support.hpp"
#include "test_paths.hpp"
#include "tolvarine/core/records/codec.hpp"
#include "tolvarine/core/room/message.hpp"

namespace tolvarine::core {
namespace {

namespace fs = std::filesystem;

Bytes read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

template <class T>
std::function<void(const Bytes&)> expect(T value) {
  return [value](const Bytes& bytes) {
    auto got = decode_strict<T>(bytes);
    ASSERT_TRUE(got) << got.error().description();
    EXPECT_TRUE(*got == value);
    EXPECT_EQ(testing::to_hex(to_record_bytes(value)), testing::to_hex(bytes));
  };
}

TEST(PythonPeer, RecordsWrittenFromTheLayoutTablesDecode) {
  const fs::path dir = fs::path(::testing::TempDir()) / "tolvarine_python_records";
  fs::remove_all(dir);
  const std::string cmd = "python3 \"" + std::string(TOLVARINE_TEST_DATA) + "/write_records.py\" \"" + dir.string() +
                          "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  const Color black = kOpaqueBlack;
  ScorePatch patch{"patch-1",
                   2,
                   17,
                   18,
                   {0.1f, 0.2f, 0.3f, 0.4f},
                   patch_operation::InsertNote{60, {1, 4}, {1, 8}},
                   glyph_type::Rest{3},
                   -2,
                   0.01f,
                   0.2f,
                   Point{0.5f, 0.5f},
                   {0.25f, 0.25f},
                   RectF32{0, 0, 1, 1},
                   {{1, 2, 3, 4}}};
  ViolinFingerboardData fingerboard{
      "vf", "u", 0, {0.4f, 0.4f}, {}, {HalfStepBracket{1, 0}}, 3, 1.5f, black, FingerboardInstrument::Viola};
  fingerboard.string_dots[0] = {FingerboardDot{1, 1}};
  fingerboard.string_dots[2] = {FingerboardDot{2, 2}, FingerboardDot{3, 4}};

  const std::pair<const char*, std::function<void(const Bytes&)>> cases[] = {
      {"stroke", expect(StrokeData{"stroke-1", "ana", 3, {{0.25f, 0.5f}, {0.75f, 1.0f}}, {10, 20, 30, 255}, 2.5f})},
      {"text", expect(TextData{"t", "a", 1, {0.5f, 0.25f}, "hi ♪", black, 20.0f})},
      {"comment", expect(CommentData{"c", "bo", 0, {0.125f, 0.875f}, "slower", {1, 2, 3, 4}, -1234567890123})},
      {"audio", expect(AudioData{"a", "", 9, {0.5f, 0.5f}, {'R', 'I', 'F', 'F', 0, 1, 2}})},
      {"zelk", expect(ZelkStampData{"z", "u", 2, {0.5f, 0.25f}, RightHandFinger::A, {255, 0, 0, 255}, 18.0f})},
      {"lh", expect(LhStampData{"l", "u", 2, {0.5f, 0.25f}, LeftHandFinger::F0, black, 20.0f})},
      {"notation", expect(NotationStampData{"n", "u", 7, {0.0f, 1.0f}, NotationSymbol::Loco, black, 1.0f})},
      {"metric_ruler",
       expect(MetricRulerData{"m",
                              "u",
                              1,
                              {0.1f, 0.2f},
                              {0.9f, 0.2f},
                              MetricRulerConfig{4, Subdivision::Triplet, PolyrhythmRatio{3, 2}, true, false, "q=q."},
                              14.0f,
                              {9, 9, 9, 255}})},
      {"hairpin", expect(HairpinGuideData{"h",
                                          "u",
                                          0,
                                          HairpinKind::Arrow,
                                          {0.2f, 0.3f},
                                          {0.4f, 0.3f},
                                          0.02f,
                                          HairpinStyle{true},
                                          {0, 0, 255, 128},
                                          1.5f})},
      {"fretboard",
       expect(FretboardDiagramData{"f",
                                   "u",
                                   0,
                                   {0.3f, 0.3f},
                                   5,
                                   4,
                                   {{1, 2, 3}, {6, 0, 1}},
                                   {1, 2, 0, 0, 1, 2},
                                   FretTriple{1, 1, 6},
                                   {"E", "A", "D"},
                                   30.0f,
                                   black})},
      {"chord", expect(ChordStampData{
                    "ch",
                    "u",
                    4,
                    {0.6f, 0.1f},
                    Chord{{NoteLetter::G, PitchAccidental::Sharp},
                          ChordKind::Minor7,
                          {ChordAlteration::Flat5, ChordAlteration::No5},
                          ChordMode::PhrygianDominant,
                          Pitch{NoteLetter::D, PitchAccidental::Flat}},
                    ChordStyle::Symbolic,
                    black,
                    22.0f})},
      {"staff_bar",
       expect(StaffBarData{
           "s",
           "u",
           1,
           {0.1f, 0.7f},
           0.5f,
           0.01f,
           StaffClef::Bass,
           TimeSig{3, 4},
           {StaffEvent{
                NoteValue::Quarter, true, {StaffHead{-3, StaffAccidental::Flat}, StaffHead{4, StaffAccidental::None}}},
            StaffEvent{NoteValue::SixtyFourth, false, {}}},
           black,
           {StemDirection::Up, StemDirection::Down}})},
      {"mask",
       expect(MaskingTapeData{"mk", "u", 5, MaskShape::Box, {0.0f, 0.5f}, {1.0f, 0.6f}, TapeStyle::White, 1500u, -7})},
      {"piano_guide",
       expect(PianoGuideData{
           "pg",
           "u",
           0,
           PianoGuideKind::Substitution,
           {0.1f, 0.1f},
           {0.2f, 0.1f},
           {0.25f, 0.5f},
           PianoGuideStyle{true, false, SubstitutionMark::ThumbUnder, HandMark::ChordSplit},
           {0, 128, 0, 255},
           3.0f})},
      {"piano_mark", expect(PianoMarkData{"pm",
                                          "u",
                                          0,
                                          {0.5f, 0.5f},
                                          HarmonyMark{RomanNumeral::V7, FiguredBass::Cad64, VoicePart::Bass},
                                          black,
                                          20.0f})},
      {"piano_keyboard", expect(PianoKeyboardData{"pk",
                                                  "u",
                                                  0,
                                                  {0.5f, 0.5f},
                                                  2,
                                                  {KeyDot{12, 1}, KeyDot{16, 3}},
                                                  KeyboardLabels::Pitches,
                                                  KeyboardHand::Left,
                                                  1.25f,
                                                  black})},
      {"violin_guide", expect(ViolinGuideData{"vg",
                                              "u",
                                              0,
                                              ViolinGuideKind::BowRuler,
                                              {0.1f, 0.9f},
                                              {0.8f, 0.9f},
                                              ViolinGuideStyle{GuideLineStyle::Portamento, 1, std::nullopt, true,
                                                               BowDivision::Point, ContactPoint::Ponticello, 8},
                                              black,
                                              2.0f})},
      {"violin_harmonic", expect(ViolinHarmonicData{"vh",
                                                    "u",
                                                    0,
                                                    {0.4f, 0.4f},
                                                    HarmonicType::Artificial,
                                                    std::uint8_t{64},
                                                    TouchInterval::MajorThird,
                                                    true,
                                                    black})},
      {"violin_fingerboard", expect(fingerboard)},
      {"score_patch", expect(patch)},
      {"custom_rhythm",
       expect(CustomRhythm{{RhythmNote{NoteValue::Quarter, true, Tuplet::Triplet, false}},
                           std::vector<RhythmNote>{RhythmNote{NoteValue::Eighth, false, Tuplet::None, true}}})},
      {"beams", expect(BeamOverrides{{{3, true}}, {{1, false}, {2, true}}})},
      {"crop", expect(DocumentCrop{0.1f, 0.2f, 0.9f, 0.8f, 270})},
      {"mask_state", expect(MaskStateData{MaskState::Faded, 4, 2000})},
      {"msg_viewport",
       expect(MessagePayload{msg::ViewportUpdate{"ROOM", "ana", 12, Point{0.5f, 0.5f}, 13u, Point{0.25f, 0.75f},
                                                 std::nullopt, 1920.0f, std::nullopt}})},
      {"msg_metronome", expect(MessagePayload{msg::MetronomeState{"ROOM", "ana", true, 120, 3, MetronomeSound::HighLow,
                                                                  true, MetronomeAudience::Everyone, 99}})},
      {"msg_presence", expect(MessagePayload{msg::Presence{"ROOM", {"ana", "bo"}}})},
      {"msg_chord_audition", expect(MessagePayload{msg::ChordAudition{"R", "s", R"({"root":"C"})"}})},
  };
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(dir)) files += entry.path().extension() == ".bin";
  EXPECT_EQ(files, std::size(cases));
  for (const auto& [name, check] : cases) {
    SCOPED_TRACE(name);
    const fs::path p = dir / (std::string(name) + ".bin");
    ASSERT_TRUE(fs::exists(p));
    check(read_file(p));
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tolvarine::core
