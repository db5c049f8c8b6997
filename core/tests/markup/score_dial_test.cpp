/*
 * Checks how a time selects a dial frame and a padded focus rectangle, plus small rules for tempo,
 * pitch and range ends. The tests share no state: they build keyframes or notes in place and pass
 * them to free functions. A frame is absent past the last end, while the rectangle of an active
 * dial falls back to the nearest keyframe.
 */
#include "tolvarine/core/markup/score_dial.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

DialKeyframe key(float t, float end, float x) { return {t, end, x, x, x, x, x, x, {}}; }

TEST(ScoreDial, Frames) {
  const std::vector<DialKeyframe> k = {key(0, 1, 0.2f), key(1, 2, 0.6f)};
  EXPECT_EQ(dial_frame_at_time(k, 0.5f), (DialFrame{0, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f, 0.2f}));
  // The glide ends at the next start, 1.0, so u = 0.5 at 0.94 means it takes the last 0.12 s.
  const auto glide = dial_frame_at_time(k, 0.94f);
  ASSERT_TRUE(glide);
  EXPECT_EQ(glide->index, 0u);
  EXPECT_NEAR(glide->x, 0.4f, 1e-5);  // u = 0.5, e = 0.5
  // Time 1.0 is both the end of keyframe 0 and the start of keyframe 1; the later one wins. The
  // last end, 2.0, still belongs to its keyframe.
  EXPECT_EQ(dial_frame_at_time(k, 1.0f), (DialFrame{1, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f, 0.6f}));
  EXPECT_EQ(dial_frame_at_time(k, 2.0f)->index, 1u);
  EXPECT_EQ(dial_frame_at_time(k, 2.5f), std::nullopt);
  EXPECT_EQ(dial_frame_at_time(k, -0.1f), std::nullopt);
  EXPECT_EQ(dial_frame_at_time({}, 0), std::nullopt);

  // Keyframes 0.2 s apart glide over the last 0.05 s only.
  const std::vector<DialKeyframe> close = {key(0, 0.2f, 0), key(0.2f, 1, 1)};
  EXPECT_EQ(dial_frame_at_time(close, 0.149f)->x, 0);
  EXPECT_GT(dial_frame_at_time(close, 0.16f)->x, 0);
  // Before the first start the first keyframe stands.
  const std::vector<DialKeyframe> late = {key(1, 2, 0.3f)};
  EXPECT_EQ(dial_frame_at_time(late, 0.5f)->x, 0.3f);
}

TEST(ScoreDial, FocusRect) {
  DialState dial{{{0, 1, 0.02f, 0.5f, 0.01f, 0.2f, 0, 0, {}}, {1, 2, 0.5f, 0.5f, 0.4f, 0.99f, 0, 0, {}}}, true};
  const auto first = dial_focus_rect(dial, 0.5f);
  ASSERT_TRUE(first);
  // The padding is 0.04 sideways and 0.03 up and down: 0.02 - 0.04 is cut to 0, and 0.2 + 0.03
  // gives 0.23.
  EXPECT_EQ(first->left, 0);
  EXPECT_EQ(first->top, 0);
  EXPECT_FLOAT_EQ(first->right, 0.06f);
  EXPECT_FLOAT_EQ(first->bottom, 0.23f);
  const auto after = dial_focus_rect(dial, 5);
  ASSERT_TRUE(after);
  EXPECT_FLOAT_EQ(after->left, 0.46f);
  EXPECT_EQ(after->bottom, 1);
  EXPECT_FLOAT_EQ(dial_focus_rect(dial, -1)->right, 0.06f);
  dial.active = false;
  EXPECT_EQ(dial_focus_rect(dial, 0.5f), std::nullopt);
}

TEST(ScoreDial, TempoPitchAndRuler) {
  const std::pair<std::uint16_t, std::uint16_t> bpm[] = {{0, 30}, {500, 240}, {120, 120}, {30, 30}, {240, 240}};
  for (auto [in, out] : bpm) EXPECT_EQ(clamp_bpm(in), out) << in;

  const PassageNote picked{{1, 4}, 60, false};
  // The position is compared as a fraction, so 2/8 matches 1/4 and the partner's 48 is returned.
  EXPECT_EQ(octave_partner_pitch(std::vector<PassageNote>{{{2, 8}, 48, false}}, picked), 48);
  EXPECT_EQ(octave_partner_pitch(std::vector<PassageNote>{{{1, 4}, 48, false}, {{1, 4}, 60, false}}, picked), 60);
  EXPECT_EQ(octave_partner_pitch(std::vector<PassageNote>{{{1, 4}, 48, true}}, picked), 60);
  EXPECT_EQ(octave_partner_pitch(std::vector<PassageNote>{{{1, 2}, 48, false}}, picked), 60);
  EXPECT_EQ(octave_partner_pitch(std::vector<PassageNote>{{{0, 0}, 48, false}}, {{0, 5}, 60, false}), 48);

  // A range without width is stretched to 0.2 and cut at 1; one of 10 units on a 1024 page is kept
  // as it is.
  EXPECT_FLOAT_EQ(place_range_end(0.5f, 0.5f, 1000), 0.7f);
  EXPECT_EQ(place_range_end(0.9f, 0.9f, 1000), 1);
  EXPECT_EQ(place_range_end(0.5f, 1.5f, 1000), 1);
  EXPECT_EQ(place_range_end(0.5f, 0.5f + 10.0f / 1024, 1024), 0.5f + 10.0f / 1024);
}

}  // namespace
}  // namespace tolvarine::core
