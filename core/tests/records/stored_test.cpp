#include "tolvarine/core/records/stored.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "records/support.hpp"

namespace tolvarine::core {
namespace {

using testing::RandomFiller;

TEST(ViewRotation, TurnPointWorkedValues) {
  const Point stored{0.25f, 0.75f};
  const Point shown[] = {{0.25f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}};
  for (std::uint8_t k = 0; k < 4; ++k) {
    EXPECT_EQ(turn_point(stored, k), shown[k]) << int(k);
    EXPECT_EQ(turn_point(shown[k], inverse_turns(k)), stored) << int(k);
    EXPECT_EQ(turn_point({0.5f, 0.5f}, k), (Point{0.5f, 0.5f}));
  }
  EXPECT_EQ(turn_point({0, 0}, 1), (Point{1, 0}));
  EXPECT_EQ(turn_point({1, 0}, inverse_turns(1)), (Point{0, 0}));
  EXPECT_EQ(turn_point(turn_point({0.125f, 0.375f}, 1), 1), turn_point({0.125f, 0.375f}, 2));
  // Coordinates outside 0 to 1 follow the same formulas.
  EXPECT_EQ(turn_point({-0.5f, 2.0f}, 1), (Point{-1.0f, -0.5f}));
}

TEST(ViewRotation, DegreesAndTheScopedGuard) {
  EXPECT_EQ(quarter_turns_from_degrees(90), 1);
  EXPECT_EQ(quarter_turns_from_degrees(180), 2);
  EXPECT_EQ(quarter_turns_from_degrees(270), 3);
  for (std::uint16_t d : {0, 45, 360, 450}) EXPECT_EQ(quarter_turns_from_degrees(d), 0) << d;
  EXPECT_EQ(quarter_turns_for_crop(std::nullopt), 0);
  EXPECT_EQ(quarter_turns_for_crop(DocumentCrop{0, 0, 1, 1, 270}), 3);
  EXPECT_EQ(sanitize_document_crop(DocumentCrop{0, 0, 1, 1, 45}).rotation_degrees, 0);
  EXPECT_EQ(sanitize_document_crop(DocumentCrop{0, 0, 1, 1, 180}).rotation_degrees, 180);

  EXPECT_EQ(view_rotation(), 0);
  {
    ViewRotationScope outer(1);
    EXPECT_EQ(view_rotation(), 1);
    try {
      ViewRotationScope inner(3);
      EXPECT_EQ(view_rotation(), 3);
      const auto to_view = page_point_to_view();
      const auto to_page = view_point_to_page();
      EXPECT_EQ(to_view(Point{0.25f, 0.75f}), (Point{0.75f, 0.75f}));
      EXPECT_EQ(to_page(Point{0.75f, 0.75f}), (Point{0.25f, 0.75f}));
      // Another thread sees its own rotation, 0.
      std::uint8_t seen = 9;
      TextData t{"t", "", 0, {0.25f, 0.5f}, "", kOpaqueBlack, 1};
      Point decoded;
      std::thread([&] {
        seen = view_rotation();
        decoded = text_data_from_stored_bytes(to_record_bytes(t))->pos;
      }).join();
      EXPECT_EQ(seen, 0);
      EXPECT_EQ(decoded, t.pos);
      throw std::runtime_error("frame failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(view_rotation(), 1);
  }
  EXPECT_EQ(view_rotation(), 0);
}

TEST(ViewRotation, WorkedRecordExamples) {
  TextData text{"t", "a", 0, {0.2f, 0.1f}, "x", kOpaqueBlack, 12};
  const Bytes stored = to_record_bytes(text);
  const Point expected[] = {{0.2f, 0.1f}, {0.9f, 0.2f}, {0.8f, 0.9f}, {0.1f, 0.8f}};
  for (std::uint8_t k = 0; k < 4; ++k) {
    ViewRotationScope scope(k);
    auto shown = text_data_from_stored_bytes(stored);
    ASSERT_TRUE(shown);
    EXPECT_FLOAT_EQ(shown->pos.x, expected[k].x) << int(k);
    EXPECT_FLOAT_EQ(shown->pos.y, expected[k].y) << int(k);
    EXPECT_EQ(shown->size, 12);
    if (k == 0) {
      EXPECT_EQ(text_data_to_stored_bytes(text), stored);
    }
  }

  BarreData barre{"b", "", 0, {0, 0}, {1, 0.5f}, "CII", {1, 2, 3, 4}, 2.5f};
  ViewRotationScope scope(1);
  auto shown = barre_data_from_stored_bytes(to_record_bytes(barre));
  EXPECT_EQ(shown->start, (Point{1, 0}));
  EXPECT_EQ(shown->end, (Point{0.5f, 1}));
  EXPECT_EQ(shown->label, "CII");
  EXPECT_EQ(shown->thickness, 2.5f);

  // Extra bytes are ignored; bytes cut short fail.
  Bytes longer = to_record_bytes(barre);
  longer.push_back(7);
  EXPECT_EQ(*barre_data_from_stored_bytes(longer), *shown);
  EXPECT_EQ(barre_data_from_stored_bytes(ByteView(longer).first(20)).error().kind, DecodeError::Kind::UnexpectedEnd);
  EXPECT_TRUE(stroke_data_from_stored_bytes(to_record_bytes(StrokeData{}))->points.empty());
}

// For every record kind: the point fields (and only they) turn into the view
// on decoding and back on storing, exactly for coordinates whose 1 - v is exact.
enum class Anchor { Pos, Segment, Path };

template <class T>
std::size_t point_count(const T& r, Anchor a) {
  if constexpr (requires { r.points; }) return r.points.size();
  return a == Anchor::Segment ? 2 : 1;
}

template <class T>
void check_rotation(const char* name, Anchor anchor) {
  SCOPED_TRACE(name);
  RandomFiller fill(5);
  for (int i = 0; i < 20; ++i) {
    T page = fill.make<T>();
    std::uint32_t n = 0;
    map_points(page, [&](Point) {
      ++n;
      return Point{static_cast<float>(n % 9) / 8.0f, static_cast<float>((n * 5) % 17) / 16.0f};
    });
    ASSERT_EQ(n, point_count(page, anchor));
    const Bytes stored = to_record_bytes(page);
    for (std::uint8_t k = 0; k < 4; ++k) {
      ViewRotationScope scope(k);
      T expected = page;
      map_points(expected, [k](Point p) { return turn_point(p, k); });

      auto shown = from_stored_bytes<T>(stored);
      ASSERT_TRUE(shown);
      ASSERT_EQ(to_record_bytes(*shown), to_record_bytes(expected)) << int(k);
      ASSERT_EQ(to_record_bytes(rotated_record_copy(page)), to_record_bytes(expected));
      // And back to the page, exactly; the caller's record is unchanged.
      const Bytes before = to_record_bytes(*shown);
      ASSERT_EQ(to_stored_bytes(*shown), stored) << int(k);
      ASSERT_EQ(to_record_bytes(*shown), before);
      ASSERT_EQ(to_record_bytes(unrotated_record(*shown)), stored);
    }
  }
}

TEST(ViewRotation, EveryKindTurnsItsPointsAndBack) {
  const struct {
    const char* name;
    void (*check)(const char*, Anchor);
    Anchor anchor;
  } kinds[] = {
      {"StrokeData", check_rotation<StrokeData>, Anchor::Path},
      {"VoiceHighlightData", check_rotation<VoiceHighlightData>, Anchor::Path},
      {"TextData", check_rotation<TextData>, Anchor::Pos},
      {"CommentData", check_rotation<CommentData>, Anchor::Pos},
      {"AudioData", check_rotation<AudioData>, Anchor::Pos},
      {"ZelkStampData", check_rotation<ZelkStampData>, Anchor::Pos},
      {"LhStampData", check_rotation<LhStampData>, Anchor::Pos},
      {"StringStampData", check_rotation<StringStampData>, Anchor::Pos},
      {"AccidentalStampData", check_rotation<AccidentalStampData>, Anchor::Pos},
      {"FretboardDiagramData", check_rotation<FretboardDiagramData>, Anchor::Pos},
      {"NotationStampData", check_rotation<NotationStampData>, Anchor::Pos},
      {"ViolinStampData", check_rotation<ViolinStampData>, Anchor::Pos},
      {"ViolinHarmonicData", check_rotation<ViolinHarmonicData>, Anchor::Pos},
      {"PianoStampData", check_rotation<PianoStampData>, Anchor::Pos},
      {"PianoMarkData", check_rotation<PianoMarkData>, Anchor::Pos},
      {"PianoKeyboardData", check_rotation<PianoKeyboardData>, Anchor::Pos},
      {"ChordStampData", check_rotation<ChordStampData>, Anchor::Pos},
      {"StaffBarData", check_rotation<StaffBarData>, Anchor::Pos},
      {"ViolinFingerboardData", check_rotation<ViolinFingerboardData>, Anchor::Pos},
      {"BarreData", check_rotation<BarreData>, Anchor::Segment},
      {"LigadoData", check_rotation<LigadoData>, Anchor::Segment},
      {"MetricRulerData", check_rotation<MetricRulerData>, Anchor::Segment},
      {"ViolinGuideData", check_rotation<ViolinGuideData>, Anchor::Segment},
      {"HairpinGuideData", check_rotation<HairpinGuideData>, Anchor::Segment},
      {"PianoGuideData", check_rotation<PianoGuideData>, Anchor::Segment},
      {"MaskingTapeData", check_rotation<MaskingTapeData>, Anchor::Segment},
  };
  for (const auto& kind : kinds) kind.check(kind.name, kind.anchor);
}

TEST(ViewRotation, OtherFieldsStayAsTheyAre) {
  StaffBarData bar{};
  bar.pos = {0.25f, 0.5f};
  bar.length = 0.4f;
  bar.space = 0.01f;
  MaskingTapeData tape{};
  tape.shape = MaskShape::Box;
  ViewRotationScope scope(1);
  auto bar_back = decode_staff_bar_data(staff_bar_data_to_stored_bytes(bar));
  EXPECT_EQ(bar_back->length, 0.4f);
  EXPECT_EQ(bar_back->space, 0.01f);
  EXPECT_EQ(bar_back->pos, (Point{0.5f, 0.75f}));
  EXPECT_EQ(decode_masking_tape_data(masking_tape_data_to_stored_bytes(tape))->shape, MaskShape::Box);
}

}  // namespace
}  // namespace tolvarine::core
