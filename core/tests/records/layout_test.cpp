#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "records/support.hpp"
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/records/codec.hpp"
#include "tolvarine/core/records/variant_names.hpp"

namespace tolvarine::core {
namespace {

using testing::hex;
using testing::RandomFiller;
using testing::to_hex;
using Kind = DecodeError::Kind;

// ---------------------------------------------------------------------------
// Worked byte examples

TEST(RecordLayout, WorkedExamples) {
  TextData text{"t", "a", 1, {0.5f, 0.25f}, "hi", {0, 0, 0, 255}, 20.0f};
  ZelkStampData zelk{"z-1", "u1", 2, {0.5f, 0.25f}, RightHandFinger::I, {255, 0, 0, 255}, 1.0f};
  NotationStampData loco{"", "", 0, {0, 0}, NotationSymbol::Loco, {0, 0, 0, 255}, 1.0f};
  PatchOperation insert_note = patch_operation::InsertNote{60, {1, 4}, {1, 8}};
  EchoTake take{"a", "b", 1.5f, {}};
  DocumentCrop crop{0, 0, 1, 1, 270};
  Chord c_major{};
  RhythmNote dotted_triplet{NoteValue::Quarter, true, Tuplet::Triplet, false};
  GlyphType digit = glyph_type::FingeringDigit{3};
  GlyphType slur = glyph_type::Slur{};
  GlyphType rest = glyph_type::Rest{3};
  ScorePatch set_length{};
  set_length.operation = patch_operation::SetLength{{1, 4}};
  ViolinGuideStyle no_fingers{};
  no_fingers.start_finger.reset();
  no_fingers.end_finger.reset();
  HarmonyMark harmony{};
  MetricRulerConfig plain_config{};
  StrokeData stroke{"", "", 0, {{0, 0}, {1, 1}}, {}, 0};
  StrokeData stroke3{"abc", "", 0, {{0, 0}, {1, 1}}, {}, 0};
  StaffBarData bar{};
  bar.events.push_back(StaffEvent{NoteValue::Quarter, false, {StaffHead{-1, StaffAccidental::Sharp}, StaffHead{}}});

  struct Case {
    const char* what;
    Bytes bytes;
    std::size_t size;
    const char* expected_hex;  // whole encoding, or the bytes found at `at`
    std::size_t at = 0;
  };
  const Case cases[] = {
      {"TextData", to_record_bytes(text), 46,
       "01 00 00 00 00 00 00 00 74 | 01 00 00 00 00 00 00 00 61 | 01 00 | 00 00 00 3F 00 00 80 3E | "
       "02 00 00 00 00 00 00 00 68 69 | 00 00 00 FF | 00 00 A0 41"},
      {"ZelkStampData", to_record_bytes(zelk), 43,
       "03 00 00 00 00 00 00 00 7a 2d 31, 02 00 00 00 00 00 00 00 75 31, 02 00, 00 00 00 3f 00 00 80 3e, "
       "01 00 00 00, ff 00 00 ff, 00 00 80 3f"},
      {"NotationStampData Loco", to_record_bytes(loco), 38, "62 00 00 00", 26},
      {"InsertNote", to_record_bytes(insert_note), 21,
       "04 00 00 00 3C 01 00 00 00 04 00 00 00 01 00 00 00 08 00 00 00"},
      {"EchoTake", encode_echo_take(take), 30,
       "01 00 00 00 00 00 00 00 61 01 00 00 00 00 00 00 00 62 00 00 C0 3F 00 00 00 00 00 00 00 00"},
      {"DocumentCrop 270", to_record_bytes(crop), 18, "0E 01", 16},
      {"Chord C major", to_record_bytes(c_major), 22,
       "00 00 00 00 00 00 00 00 | 00 00 00 00 | 00 00 00 00 00 00 00 00 | 00 | 00"},
      {"RhythmNote", to_record_bytes(dotted_triplet), 10, "02 00 00 00 01 01 00 00 00 00"},
      {"GlyphType FingeringDigit", to_record_bytes(digit), 5, "07 00 00 00 03"},
      {"GlyphType Slur", to_record_bytes(slur), 4, "13 00 00 00"},
      {"GlyphType Rest", to_record_bytes(rest), 5, "12 00 00 00 03"},
      {"ScorePatch SetLength", to_record_bytes(set_length), 78, "07 00 00 00 01 00 00 00 04 00 00 00", 35},
      {"ViolinGuideStyle without fingers", to_record_bytes(no_fingers), 16, ""},
      {"ViolinGuideStyle with fingers", to_record_bytes(ViolinGuideStyle{}), 18, ""},
      {"HarmonyMark without figure", to_record_bytes(harmony), 9, ""},
      {"MetricRulerConfig plain", to_record_bytes(plain_config), 9, "00 00 00 00 00 00 00 00 00"},
      {"StrokeData two points", to_record_bytes(stroke), 50, "02 00 00 00 00 00 00 00", 18},
      {"StrokeData 3-byte id", to_record_bytes(stroke3), 53, ""},
      {"StrokeData empty", to_record_bytes(StrokeData{}), 34, ""},
      {"StaffBarData one event of two heads", to_record_bytes(bar), 82,
       "01 00 00 00 00 00 00 00 | 02 00 00 00 00 | 02 00 00 00 00 00 00 00 | ff 01 00 00 00 | 00 00 00 00 00 | "
       "00 00 00 ff | 00 00 00 00 00 00 00 00",
       18 + 8 + 4 + 4 + 4 + 1},
      {"MaskStateData", to_record_bytes(MaskStateData{MaskState::Revealed, 7, 9}), 12,
       "02 00 00 00 07 00 00 00 09 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.bytes.size(), c.size);
    const Bytes want = hex(c.expected_hex);
    ASSERT_LE(c.at + want.size(), c.bytes.size());
    EXPECT_EQ(to_hex(ByteView(c.bytes).subspan(c.at, want.size())), to_hex(want));
  }

  EXPECT_EQ(*decode_text_data(hex("01 00 00 00 00 00 00 00 74 01 00 00 00 00 00 00 00 61 01 00 00 00 00 3F 00 00 80 "
                                  "3E 02 00 00 00 00 00 00 00 68 69 00 00 00 FF 00 00 A0 41 99")),
            text);
  EXPECT_EQ(*echo_take_parent_id(encode_echo_take(take)), "a");
  EXPECT_EQ(echo_take_parent_id(ByteView(encode_echo_take(take)).first(8)).error().kind, Kind::UnexpectedEnd);
  const auto blue = decode_text_data(
      hex("00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 "
          "00 00 00 00 00 00 00 00 1C 42 96 FF 00 00 00 00"));
  EXPECT_EQ(blue->color, (Color{28, 66, 150, 255}));
}

// ---------------------------------------------------------------------------
// The length table against the writers, for every record kind.

std::size_t len(const std::string& s) { return s.size(); }

template <class T>
struct Formula;
#define FORMULA(T, body)                                                \
  template <>                                                           \
  struct Formula<T> {                                                   \
    static std::size_t of([[maybe_unused]] const T& r) { return body; } \
  };
FORMULA(StrokeData, 34 + len(r.id) + len(r.author) + 8 * r.points.size())
FORMULA(TextData, 42 + len(r.id) + len(r.author) + len(r.text))
FORMULA(BarreData, 50 + len(r.id) + len(r.author) + len(r.label))
FORMULA(CommentData, 39 + len(r.id) + len(r.author) + len(r.text) + (r.timestamp ? 8 : 0))
FORMULA(AudioData, 34 + len(r.id) + len(r.author) + r.wav_bytes.size())
FORMULA(ZelkStampData, 38 + len(r.id) + len(r.author))
FORMULA(LhStampData, 38 + len(r.id) + len(r.author))
FORMULA(StringStampData, 38 + len(r.id) + len(r.author))
FORMULA(AccidentalStampData, 38 + len(r.id) + len(r.author))
FORMULA(LigadoData, 58 + len(r.id) + len(r.author) + len(r.articulation))
FORMULA(VoiceHighlightData, 35 + len(r.id) + len(r.author) + 8 * r.points.size())
FORMULA(FretboardDiagramData, [&] {
  std::size_t n = 59 + len(r.id) + len(r.author) + 3 * r.dots.size() + (r.barre ? 3 : 0);
  for (const auto& t : r.tuning) n += 8 + t.size();
  return n;
}())
FORMULA(NotationStampData, 38 + len(r.id) + len(r.author))
FORMULA(ViolinStampData, 38 + len(r.id) + len(r.author))
FORMULA(ViolinHarmonicData, 40 + len(r.id) + len(r.author) + (r.stopped_pitch ? 1 : 0))
FORMULA(PianoStampData, 43 + len(r.id) + len(r.author))
FORMULA(PianoGuideData, 64 + len(r.id) + len(r.author) + 4 * r.notches.size())
FORMULA(PianoMarkData,
        len(r.id) + len(r.author) + (r.mark.index() == 0 ? 42 : 47 + (std::get<1>(r.mark).figure ? 4 : 0)))
FORMULA(PianoKeyboardData, 51 + len(r.id) + len(r.author) + 2 * r.keys.size())
FORMULA(MaskingTapeData, 51 + len(r.id) + len(r.author) + (r.flash_ms ? 4 : 0))
FORMULA(MetricRulerData, 51 + len(r.id) + len(r.author) + (r.config.polyrhythm ? 2 : 0) +
                             (r.config.modulation_badge ? 8 + r.config.modulation_badge->size() : 0))
FORMULA(ViolinGuideData, 62 + len(r.id) + len(r.author) + (r.style.start_finger ? 1 : 0) + (r.style.end_finger ? 1 : 0))
FORMULA(ViolinFingerboardData, [&] {
  std::size_t n = 79 + len(r.id) + len(r.author) + 2 * r.half_step_brackets.size();
  for (const auto& s : r.string_dots) n += 2 * s.size();
  return n;
}())
FORMULA(HairpinGuideData, 51 + len(r.id) + len(r.author))
FORMULA(ChordStampData, 60 + len(r.id) + len(r.author) + 4 * r.chord.alterations.size() + (r.chord.mode ? 4 : 0) +
                            (r.chord.bass ? 8 : 0))
FORMULA(StaffBarData, [&] {
  std::size_t n = 59 + len(r.id) + len(r.author) + (r.time ? 2 : 0) + 4 * r.stems.size();
  for (const auto& e : r.events) n += 13 + 5 * e.heads.size();
  return n;
}())
FORMULA(ScorePatch, [&] {
  std::size_t n = 70 + len(r.patch_id) + (r.measure_index ? 8 : 0) + (r.head_center ? 8 : 0) + (r.mask ? 16 : 0) +
                  16 * r.redraw.size();
  const std::size_t op = r.operation.index();
  n += op == 4 ? 17 : op == 5 ? 16 : op == 7 ? 8 : 0;
  const std::size_t glyph = r.glyph_type.index();
  n += (glyph == 7 || glyph == 18) ? 1 : 0;
  return n;
}())
FORMULA(CustomRhythm, 9 + 10 * r.notes.size() + (r.bottom ? 8 + 10 * r.bottom->size() : 0))
FORMULA(BeamOverrides, 16 + 5 * (r.top.size() + r.bottom.size()))
FORMULA(MaskStateData, 12)
FORMULA(DocumentCrop, 18)
FORMULA(EchoTake, 28 + len(r.parent_id) + len(r.author) + r.audio_bytes.size())
#undef FORMULA

template <class T>
void check_formula(const char* name) {
  SCOPED_TRACE(name);
  RandomFiller fill(17);
  for (int i = 0; i < 200; ++i) {
    const T r = fill.make<T>();
    const Bytes b = to_record_bytes(r);
    ASSERT_EQ(b.size(), Formula<T>::of(r));
    ASSERT_EQ(b.capacity(), b.size());
    ASSERT_EQ(encoded_len(r), b.size());
  }
}

TEST(RecordLayout, LengthTableMatchesTheWriters) {
#define TOLVARINE_X(T, name) check_formula<T>(#T);
  TOLVARINE_VIEW_RECORDS(TOLVARINE_X)
  TOLVARINE_PLAIN_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X
  check_formula<EchoTake>("EchoTake");
  CommentData c{};
  const std::size_t without = to_record_bytes(c).size();
  c.timestamp = -5;
  EXPECT_EQ(to_record_bytes(c).size(), without + 8);
  c.author = "ÄÖÜ";
  EXPECT_EQ(to_record_bytes(c).size(), without + 8 + 6);
}

// ---------------------------------------------------------------------------
// Round trips and truncation, for every record kind

template <class T>
bool has_lenient_tail() {
  return std::is_same_v<T, StaffBarData> || std::is_same_v<T, ViolinFingerboardData>;
}

template <class T>
void check_round_trips(const char* name) {
  SCOPED_TRACE(name);
  RandomFiller fill(99);
  for (int i = 0; i < 100; ++i) {
    fill.reset_nan();
    const T r = fill.make<T>();
    const Bytes b = to_record_bytes(r);
    auto back = decode_strict<T>(b);
    ASSERT_TRUE(back) << back.error().description();
    ASSERT_EQ(to_record_bytes(*back), b);  // bit for bit, NaN payloads included
    if (!fill.made_nan()) {
      ASSERT_TRUE(*back == r);
    }
    // The record is unchanged by encoding and encodes the same twice.
    ASSERT_EQ(to_record_bytes(r), b);

    Bytes longer = b;
    longer.push_back(0xAB);
    ASSERT_TRUE(decode_lenient<T>(longer));
    ASSERT_EQ(decode_strict<T>(longer).error(), DecodeError::bytes_remaining());

    if (!has_lenient_tail<T>()) {
      for (std::size_t cut = 0; cut < b.size(); ++cut) {
        auto short_decode = decode_lenient<T>(ByteView(b).first(cut));
        ASSERT_FALSE(short_decode) << "cut at " << cut;
        ASSERT_EQ(short_decode.error().kind, Kind::UnexpectedEnd) << "cut at " << cut;
      }
    }
  }
}

TEST(RecordLayout, RoundTripsAndTruncationOfEveryKind) {
#define TOLVARINE_X(T, name) check_round_trips<T>(#T);
  TOLVARINE_ALL_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X
  check_round_trips<EchoTake>("EchoTake");
}

// ---------------------------------------------------------------------------
// Field errors

Bytes with_u32_at(Bytes b, std::size_t at, std::uint32_t v) {
  std::memcpy(b.data() + at, &v, 4);
  return b;
}

TEST(RecordLayout, OutOfRangeIndexesAndTags) {
  PianoMarkData touch{};
  PianoMarkData harmony{};
  harmony.mark = HarmonyMark{};
  struct Case {
    const char* what;
    std::function<Decoded<int>(const Bytes&)> decode;
    Bytes bytes;
    DecodeError expected;
  };
  auto ok = [](auto r) -> Decoded<int> {
    if (r) return 0;
    return unexpected(r.error());
  };
  const Case cases[] = {
      {"finger 5", [&](const Bytes& b) { return ok(decode_zelk_stamp_data(b)); },
       with_u32_at(to_record_bytes(ZelkStampData{}), 26, 5), DecodeError::variant_out_of_range(5, 5)},
      {"symbol 99", [&](const Bytes& b) { return ok(decode_notation_stamp_data(b)); },
       with_u32_at(to_record_bytes(NotationStampData{}), 26, 99), DecodeError::variant_out_of_range(99, 99)},
      {"violin symbol 27", [&](const Bytes& b) { return ok(decode_violin_stamp_data(b)); },
       with_u32_at(to_record_bytes(ViolinStampData{}), 26, 27), DecodeError::variant_out_of_range(27, 27)},
      {"piano symbol 10", [&](const Bytes& b) { return ok(decode_piano_stamp_data(b)); },
       with_u32_at(to_record_bytes(PianoStampData{}), 26, 10), DecodeError::variant_out_of_range(10, 10)},
      {"substitution 10", [&](const Bytes& b) { return ok(decode_piano_guide_data(b)); },
       with_u32_at(to_record_bytes(PianoGuideData{}), 48, 10), DecodeError::variant_out_of_range(10, 10)},
      {"subdivision 9", [&](const Bytes& b) { return ok(decode_metric_ruler_data(b)); },
       with_u32_at(to_record_bytes(MetricRulerData{}), 35, 9), DecodeError::variant_out_of_range(9, 9)},
      {"piano mark 2", [&](const Bytes& b) { return ok(decode_piano_mark_data(b)); },
       with_u32_at(to_record_bytes(touch), 26, 2), DecodeError::variant_out_of_range(2, 2)},
      {"touch gesture 4", [&](const Bytes& b) { return ok(decode_piano_mark_data(b)); },
       with_u32_at(to_record_bytes(touch), 30, 4), DecodeError::variant_out_of_range(4, 4)},
      {"roman numeral 8", [&](const Bytes& b) { return ok(decode_piano_mark_data(b)); },
       with_u32_at(to_record_bytes(harmony), 30, 8), DecodeError::variant_out_of_range(8, 8)},
      {"patch operation 8", [&](const Bytes& b) { return ok(decode_score_patch(b)); },
       with_u32_at(to_record_bytes(ScorePatch{}), 35, 8), DecodeError::variant_out_of_range(8, 8)},
      {"glyph type 20", [&](const Bytes& b) { return ok(decode_score_patch(b)); },
       with_u32_at(to_record_bytes(ScorePatch{}), 39, 20), DecodeError::variant_out_of_range(20, 20)},
      {"tape flash_ms tag 2", [&](const Bytes& b) { return ok(decode_masking_tape_data(b)); },
       [] {
         Bytes b = to_record_bytes(MaskingTapeData{});
         b[42] = 2;
         return b;
       }(),
       DecodeError::invalid_tag(2)},
      {"patch measure_index tag 2", [&](const Bytes& b) { return ok(decode_score_patch(b)); },
       [] {
         Bytes b = to_record_bytes(ScorePatch{});
         b[10] = 2;
         return b;
       }(),
       DecodeError::invalid_tag(2)},
      {"hairpin dashed 2", [&](const Bytes& b) { return ok(decode_hairpin_guide_data(b)); },
       [] {
         Bytes b = to_record_bytes(HairpinGuideData{});
         b[18 + 4 + 16 + 4] = 2;
         return b;
       }(),
       DecodeError::invalid_bool(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = c.decode(c.bytes);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error(), c.expected);
  }
  // The last valid index of each is accepted.
  EXPECT_EQ(decode_zelk_stamp_data(with_u32_at(to_record_bytes(ZelkStampData{}), 26, 4))->finger, RightHandFinger::X);
  EXPECT_EQ(decode_notation_stamp_data(with_u32_at(to_record_bytes(NotationStampData{}), 26, 98))->symbol,
            NotationSymbol::Loco);
  EXPECT_EQ(variant_count_v<NotationSymbol>, 99u);
  EXPECT_EQ(variant_count_v<ChordKind>, 29u);
  EXPECT_EQ(variant_count_v<ViolinSymbol>, 27u);
  EXPECT_EQ(static_cast<int>(LeftHandFinger::F0), 4);
  EXPECT_EQ(static_cast<int>(PitchAccidental::Natural), 0);
  EXPECT_EQ(static_cast<int>(AccidentalKind::Natural), 2);
}

TEST(RecordLayout, SignedBytesAndTimestamps) {
  CommentData c{};
  c.timestamp = std::int64_t{-2};
  Bytes b = to_record_bytes(c);
  EXPECT_EQ(to_hex(ByteView(b).last(9)), "01 fe ff ff ff ff ff ff ff");
  EXPECT_EQ(decode_comment_data(b)->timestamp, -2);
  ScorePatch p{};
  p.pitch_offset_semitones = -2;
  EXPECT_EQ(to_record_bytes(p)[43], 0xFE);
}

// ---------------------------------------------------------------------------
// The two records whose last field may be missing or unreadable

TEST(RecordLayout, StaffBarStemsAreLenient) {
  StaffBarData bar{};
  bar.id = "s";
  bar.events = {StaffEvent{NoteValue::Half, true, {StaffHead{3, StaffAccidental::Flat}}}};
  bar.stems = {StemDirection::Up, StemDirection::Down};
  const Bytes full = to_record_bytes(bar);
  const std::size_t stems_at = full.size() - 8 - 8;
  StaffBarData without = bar;
  without.stems.clear();

  EXPECT_EQ(*decode_staff_bar_data(full), bar);
  EXPECT_EQ(*decode_staff_bar_data(ByteView(full).first(stems_at)), without);  // ends after color
  EXPECT_EQ(*decode_staff_bar_data(with_u32_at(full, full.size() - 4, 5)), without);
  EXPECT_EQ(*decode_staff_bar_data(ByteView(full).first(full.size() - 1)), without);
  EXPECT_EQ(decode_staff_bar_data(ByteView(full).first(stems_at - 4 - 3)).error().kind, Kind::UnexpectedEnd);
}

TEST(RecordLayout, FingerboardInstrumentIsLenient) {
  ViolinFingerboardData fb{};
  fb.string_dots[2] = {FingerboardDot{1, 2}};
  fb.half_step_brackets = {HalfStepBracket{3, 4}};
  fb.instrument = FingerboardInstrument::Cello;
  const Bytes full = to_record_bytes(fb);
  ViolinFingerboardData violin = fb;
  violin.instrument = FingerboardInstrument::Violin;

  EXPECT_EQ(to_hex(ByteView(full).last(4)), "02 00 00 00");
  EXPECT_EQ(*decode_violin_fingerboard_data(full), fb);
  EXPECT_EQ(*decode_violin_fingerboard_data(ByteView(full).first(full.size() - 4)), violin);
  EXPECT_EQ(*decode_violin_fingerboard_data(with_u32_at(full, full.size() - 4, 7)), violin);
  // The four bytes of a bad index count as read.
  const Bytes bad_index = with_u32_at(full, full.size() - 4, 7);
  Reader r(bad_index);
  ASSERT_TRUE(read_violin_fingerboard_data_fields(r));
  EXPECT_EQ(r.remaining(), 0u);
  // An older nine-field record reads as a violin's.
  ViolinFingerboardDataV1 v1{
      fb.id,    fb.author, fb.page_index, fb.pos, fb.string_dots, fb.half_step_brackets, fb.position_window,
      fb.scale, fb.color};
  EXPECT_EQ(*decode_violin_fingerboard_data(to_record_bytes(v1)), violin);
  const std::size_t brackets_at = 18 + 8 + 8 * 4 + 2;
  EXPECT_EQ(decode_violin_fingerboard_data(ByteView(full).first(brackets_at + 9)).error().kind, Kind::UnexpectedEnd);
  EXPECT_EQ(to_hex(ByteView(to_record_bytes(ViolinFingerboardData{})).subspan(26, 32)), to_hex(Bytes(32, 0)));
}

TEST(RecordLayout, HeadLayoutsReadTheLeadingFields) {
  TextData text{"t", "a", 3, {0.5f, 0.25f}, "hi", kOpaqueBlack, 20.0f};
  const Bytes b = to_record_bytes(text);
  auto head = decode_point_head(b);
  ASSERT_TRUE(head);
  EXPECT_EQ(head->page_index, 3);
  EXPECT_EQ(head->pos, (Point{0.5f, 0.25f}));
  EXPECT_EQ(decode_point_head(ByteView(b).first(18 + 7)).error().kind, Kind::UnexpectedEnd);

  BarreData barre{"b", "", 1, {0.1f, 0.2f}, {0.3f, 0.4f}, "CV", kOpaqueBlack, 2};
  EXPECT_EQ(decode_segment_head(to_record_bytes(barre))->end, (Point{0.3f, 0.4f}));
  StrokeData stroke{"s", "", 4, {{0.1f, 0.1f}, {0.2f, 0.3f}}, kOpaqueBlack, 1};
  EXPECT_EQ(decode_path_head(to_record_bytes(stroke))->points, stroke.points);
  EXPECT_TRUE(decode_stroke_data(to_record_bytes(StrokeData{}))->points.empty());
}

}  // namespace
}  // namespace tolvarine::core

namespace tolvarine::core {
namespace {

TEST(RecordLayout, VariantNamesFollowTheWireIndexes) {
  // A notation stamp's symbol read from JSON: its exact name gives its index.
  const auto symbol = [](std::string_view name) {
    return base::json::read_document<NotationSymbol>("\"" + std::string(name) + "\"");
  };
  for (const auto& [name, index] :
       {std::pair<const char*, std::uint32_t>{"Fermata", 0}, {"Loco", 98}, {"DottedSixteenthNoteDown", 41}}) {
    const auto read = symbol(name);
    ASSERT_TRUE(read) << name;
    EXPECT_EQ(static_cast<std::uint32_t>(*read), index) << name;
  }
  for (const char* bad : {"fermata", "Fermata ", "", "NotationSymbol"}) {
    auto r = symbol(bad);
    ASSERT_FALSE(r) << bad;
    EXPECT_EQ(
        r.error().message.rfind("unknown variant `" + std::string(bad) + "`, expected one of `Fermata`, `Accent`, ", 0),
        0u);
    EXPECT_TRUE(r.error().message.ends_with("`QuindicesimaBassa`, `Loco`"));
  }
  for (std::uint32_t k = 0; k < variant_count_v<NotationSymbol>; ++k)
    EXPECT_EQ(static_cast<std::uint32_t>(*variant_from_name<NotationSymbol>(variant_name(NotationSymbol(k)))), k);
  EXPECT_EQ(variant_name(BowDivision::Point), "Point");
  EXPECT_EQ(variant_name(ChordKind::Add11), "Add11");
  EXPECT_EQ(base::json::unknown_variant_text("Left", enum_names<StemDirection>),
            "unknown variant `Left`, expected one of `Auto`, `Up`, `Down`");
  const std::string_view two[] = {"Over", "Under"};
  EXPECT_EQ(base::json::unknown_variant_text("Left", two), "unknown variant `Left`, expected `Over` or `Under`");
}

TEST(RecordLayout, CollectionStoreGivesEveryEntryItsBytes) {
  std::unordered_map<std::string, ChordStampData> chords{{"c1", {}}, {"c2", {}}};
  for (auto& [id, c] : chords) c.id = id;
  std::unordered_map<std::string, Bytes> root{{"c1", Bytes{1, 2, 3}}};
  store_collection(chords, [&](const std::string& id, Bytes b) { root[id] = std::move(b); });
  EXPECT_EQ(root.size(), 2u);
  EXPECT_EQ(root.at("c1"), to_record_bytes(chords.at("c1")));
  std::size_t calls = 0;
  store_collection(std::unordered_map<std::string, ScorePatch>{}, [&](const std::string&, Bytes) { ++calls; });
  EXPECT_EQ(calls, 0u);
}

}  // namespace
}  // namespace tolvarine::core
