// The face pipeline around its three networks, with networks that answer
// what a test gives them: the letterbox and its sampling, the detection
// decoded and mapped back, the turned crop, presence and score counts, and a
// failing network read as no face.
#include "tolvarine/core/hands_free/face_models.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tolvarine::core::hands_free {
namespace {

class ScriptedNetwork : public FaceNetwork {
 public:
  explicit ScriptedNetwork(NamedOutputs outputs) : outputs_(std::move(outputs)) {}
  Result<NamedOutputs, std::string> run(std::span<const std::int64_t> shape, std::span<const float> data) override {
    shapes.emplace_back(shape.begin(), shape.end());
    last_input.assign(data.begin(), data.end());
    return outputs_;
  }
  std::vector<std::vector<std::int64_t>> shapes;
  std::vector<float> last_input;

 private:
  NamedOutputs outputs_;
};

// A detector that finds one face of 40 x 40 input pixels at anchor `at`.
NamedOutputs one_face(std::size_t at, float raw_score) {
  std::vector<float> regressors(896 * 16, 0.0f), scores(896, -20.0f);
  regressors[at * 16 + 2] = regressors[at * 16 + 3] = 40;
  regressors[at * 16 + 4] = -10;  // eyes 10 px either side of the centre, level
  regressors[at * 16 + 6] = 10;
  scores[at] = raw_score;
  return {{"regressors", regressors}, {"classificators", scores}};
}

NamedOutputs landmarks(float presence_raw, std::size_t values = 1434) {
  return {{"Identity", std::vector<float>(values, 128.0f)}, {"Identity_1", {presence_raw}}, {"Identity_2", {0}}};
}

FaceModels models(NamedOutputs detector, NamedOutputs marks, NamedOutputs blend) {
  FaceModels m;
  m.detector = std::make_unique<ScriptedNetwork>(std::move(detector));
  m.landmarks = std::make_unique<ScriptedNetwork>(std::move(marks));
  m.blendshapes = std::make_unique<ScriptedNetwork>(std::move(blend));
  return m;
}

TEST(FaceModels, AnchorsLetterboxAndSampling) {
  const auto& a = face_anchors();
  ASSERT_EQ(a.size(), 896u);
  EXPECT_EQ(a[0], (std::pair<float, float>{0.5f / 16, 0.5f / 16}));
  EXPECT_EQ(a[1], a[0]);
  EXPECT_EQ(a[2], (std::pair<float, float>{1.5f / 16, 0.5f / 16}));
  EXPECT_EQ(a[512], (std::pair<float, float>{0.5f / 8, 0.5f / 8}));
  EXPECT_EQ(a[895], (std::pair<float, float>{7.5f / 8, 7.5f / 8}));

  const Affine box = letterbox_map(640, 480);
  EXPECT_EQ(box.a00, 5.0f);
  EXPECT_EQ(box.a02, 0.0f);
  EXPECT_EQ(box.a12, -80.0f);
  // A white 640 x 480 picture: black bars above and below on the detector's input.
  const std::vector<std::uint8_t> white(640 * 480 * 3, 255);
  const auto t = sample_square_tensor({640, 480, white}, box, 128, -1, 1);
  ASSERT_EQ(t.size(), 128u * 128 * 3);
  EXPECT_FLOAT_EQ(t[(5 * 128 + 64) * 3], -1.0f);
  EXPECT_FLOAT_EQ(t[(64 * 128 + 64) * 3], 1.0f);
  // Bilinear between two pixels.
  const std::uint8_t two[] = {0, 0, 0, 255, 255, 255};
  const auto half = sample_square_tensor({2, 1, two}, Affine{1, 0, 0.5f, 0, 1, 0}, 1, 0, 1);
  EXPECT_FLOAT_EQ(half[0], 0.5f);
}

TEST(FaceModels, TheDetectionIsMappedBackAndTheCropLiesLevel) {
  const std::size_t at = 16 * 8 * 2 + 8 * 2;  // the cell at column 8, row 8 of the first grid
  const auto outs = one_face(at, 3.0f);
  const auto d = decode_face_detection(outs[0].second, outs[1].second, letterbox_map(640, 480));
  ASSERT_TRUE(d);
  EXPECT_NEAR(d->cx, (8.5f / 16 * 128) * 5, 1e-3);
  EXPECT_NEAR(d->cy, (8.5f / 16 * 128) * 5 - 80, 1e-3);
  EXPECT_NEAR(d->width, 200, 1e-3);
  EXPECT_NEAR(d->score, 1 / (1 + std::exp(-3.0f)), 1e-6);
  const auto [crop, k] = landmark_crop_map(*d);
  EXPECT_NEAR(k, 1.5f * 200 / 256, 1e-5);
  const auto centre = crop.map(128, 128);
  EXPECT_NEAR(centre.first, d->cx, 1e-3);
  EXPECT_NEAR(centre.second, d->cy, 1e-3);
  // Eyes rising to the right: the crop turns with them.
  FaceDetection tilted = *d;
  tilted.eyes = {{{0, 10}, {10, 0}}};
  const auto [turned, k2] = landmark_crop_map(tilted);
  EXPECT_NEAR(turned.a01 / k2, std::sin(std::numbers::pi_v<float> / 4), 1e-5);

  const auto weak = one_face(at, std::log(0.49f / 0.51f));
  EXPECT_FALSE(decode_face_detection(weak[0].second, weak[1].second, letterbox_map(640, 480)));
}

TEST(FaceModels, PresenceScoresAndFailures) {
  const std::vector<std::uint8_t> picture(640 * 480 * 3, 120);
  const RgbView view{640, 480, picture};
  std::vector<float> scores(52, 0.0f);
  scores[9] = 0.7f;
  scores[10] = 0.9f;
  scores[39] = 2.0f;
  scores[33] = NAN;
  // Presence exactly one half is a face.
  FaceModels face = models(one_face(300, 3), landmarks(0.0f), {{"StatefulPartitionedCall:0", scores}});
  const auto [metrics, pitch] = face_metrics_for_frame(face, view);
  EXPECT_EQ(metrics.eye_closure_left, 0.7f);
  EXPECT_EQ(metrics.eye_closure_right, 0.9f);
  EXPECT_EQ(metrics.mouth_right, 1.0f);
  EXPECT_EQ(metrics.mouth_left, 0.0f);
  EXPECT_EQ(metrics.yaw_degrees, 0.0f);
  EXPECT_EQ(pitch, 0.0f);
  auto* blend = static_cast<ScriptedNetwork*>(face.blendshapes.get());
  ASSERT_EQ(blend->shapes.size(), 1u);
  EXPECT_EQ(blend->shapes[0], (std::vector<std::int64_t>{1, 146, 2}));

  // 39 scores: no face, though there are landmarks.
  FaceModels few = models(one_face(300, 3), landmarks(1), {{"StatefulPartitionedCall:0", std::vector<float>(39)}});
  EXPECT_EQ(face_metrics_for_frame(few, view).first.yaw_degrees, 90.0f);
  // No face found: the landmarks never run.
  FaceModels none = models(one_face(300, -1), landmarks(1), {});
  const auto [lost, lost_pitch] = face_metrics_for_frame(none, view);
  EXPECT_EQ(lost.yaw_degrees, 90.0f);
  EXPECT_TRUE(std::isnan(lost_pitch));
  EXPECT_TRUE(static_cast<ScriptedNetwork*>(none.landmarks.get())->shapes.empty());
  // A detector without "regressors": the frame fails, reported once.
  FaceModels broken = models({{"classificators", std::vector<float>(896)}}, landmarks(1), {});
  auto run = run_face_models(broken, view);
  ASSERT_FALSE(run);
  EXPECT_EQ(run.error(), "model has no output regressors");
  face_metrics_for_frame(broken, view);
  EXPECT_TRUE(broken.failure_reported);
  EXPECT_EQ(face_metrics_for_frame(broken, view).first.yaw_degrees, 90.0f);
}

TEST(FaceModels, YawAndPitchFromTheLandmarks) {
  std::vector<Landmark> l(478);
  l[33] = {0, 0, 0};
  l[263] = {10, 0, 10};
  l[10] = {0, 0, 5};
  l[152] = {0, 10, 0};
  EXPECT_NEAR(head_yaw_degrees(l), 45, 1e-3);
  EXPECT_NEAR(head_pitch_degrees(l), 26.565, 1e-3);
  EXPECT_TRUE(std::isnan(head_pitch_degrees({})));
  EXPECT_EQ(head_yaw_degrees(std::span(l).first(263)), 0.0f);
  EXPECT_EQ(blendshape_landmark_subset().size(), 146u);
}

}  // namespace
}  // namespace tolvarine::core::hands_free
