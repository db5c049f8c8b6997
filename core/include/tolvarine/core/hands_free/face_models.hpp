#pragma once
// From one camera picture to the face measures of the gestures: a face
// detector (128 x 128, 896 anchors), a 478-point landmark model on a crop
// turned so that the eyes lie level, and a blendshape model on 146 of the
// landmarks. The networks themselves run behind FaceNetwork (platform);
// everything around them is here: the letterbox, the sampling of the input
// squares, the decoding of the detections, the crop, the landmarks in
// picture pixels, the head's yaw and pitch and the scores read.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/hands_free/gestures.hpp"

namespace tolvarine::core::hands_free {

struct RgbView {
  std::uint32_t width = 0, height = 0;
  std::span<const std::uint8_t> rgb;  // rows, then columns, then R, G, B
};

// x' = a00 x + a01 y + a02, y' = a10 x + a11 y + a12.
struct Affine {
  float a00 = 1, a01 = 0, a02 = 0, a10 = 0, a11 = 1, a12 = 0;
  std::pair<float, float> map(float x, float y) const { return {a00 * x + a01 * y + a02, a10 * x + a11 * y + a12}; }
};

struct FaceDetection {
  std::array<std::pair<float, float>, 2> eyes{};
  float score = 0;
  float cx = 0, cy = 0, width = 0, height = 0;
};

struct Landmark {
  float x = 0, y = 0, z = 0;
};

using NamedOutputs = std::vector<std::pair<std::string, std::vector<float>>>;

// One network: a float tensor of `shape` into its first input, every output
// by name.
class FaceNetwork {
 public:
  virtual ~FaceNetwork() = default;
  virtual Result<NamedOutputs, std::string> run(std::span<const std::int64_t> shape, std::span<const float> data) = 0;
};

struct FaceModels {
  std::unique_ptr<FaceNetwork> detector, landmarks, blendshapes;
  bool failure_reported = false;
};

// The detector's anchor centres: 16 x 16 cells of two, then 8 x 8 of six.
const std::vector<std::pair<float, float>>& face_anchors();
// The square of side max(W, H) centred on the picture, onto 128 x 128.
Affine letterbox_map(std::uint32_t width, std::uint32_t height);
// side x side x 3 values from low to high, sampled bilinearly through `map`
// (output pixel to picture); outside the picture is black.
std::vector<float> sample_square_tensor(const RgbView& picture, const Affine& map, std::uint32_t side, float low,
                                        float high);
std::optional<FaceDetection> decode_face_detection(std::span<const float> regressors, std::span<const float> scores,
                                                   const Affine& letterbox);
// The 256 x 256 crop's map into the picture and its scale.
std::pair<Affine, float> landmark_crop_map(const FaceDetection& detection);
std::vector<Landmark> landmarks_to_picture(std::span<const float> raw, const Affine& crop, float scale);
FaceMetrics face_metrics_from_blendshapes(std::span<const float> scores, float yaw_degrees);
float head_yaw_degrees(std::span<const Landmark> landmarks);
// NaN without landmarks, 0 with fewer than 153.
float head_pitch_degrees(std::span<const Landmark> landmarks);
// The blendshape model's 146 landmark indexes.
std::span<const std::uint16_t> blendshape_landmark_subset();

struct FaceReading {
  std::vector<Landmark> landmarks;
  std::vector<float> blendshapes;
  FaceDetection detection;
  FaceMetrics metrics;
};

// An error of a network, no face (none), or the reading.
Result<std::optional<FaceReading>, std::string> run_face_models(FaceModels& models, const RgbView& picture);

// Never fails: a failure reads as no face (reported once per models), and
// so does a frame without a face. The pitch is NaN without landmarks.
std::pair<FaceMetrics, float> face_metrics_for_frame(FaceModels& models, const RgbView& picture);

}  // namespace tolvarine::core::hands_free
