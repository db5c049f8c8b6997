/*
 * Turns a camera picture into face measurements by running three models in sequence. The detector
 * sees the whole picture squeezed into a square, its best face gives a rotated crop for the
 * landmark model, and a subset of those landmarks feeds the blendshape model. Affine maps made for
 * each model input are reused to carry its output back to picture coordinates.
 * face_metrics_for_frame wraps the chain and reduces both failure and absence of a face to neutral
 * metrics with a NaN pitch.
 */
#include "tolvarine/core/hands_free/face_models.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tolvarine::core::hands_free {
namespace {

// Must equal what face_anchors builds: 16 x 16 x 2 = 512 plus 8 x 8 x 6 = 384.
constexpr std::size_t kAnchors = 896;
constexpr float kDegrees = 57.29578f;

// Landmark indices in the order in which run_face_models writes them to the blendshape input.
// Reordering or dropping one would shift each later coordinate pair.
constexpr std::uint16_t kSubset[146] = {
    0,   1,   4,   5,   6,   7,   8,   10,  13,  14,  17,  21,  33,  37,  39,  40,  46,  52,  53,  54,  55,
    58,  61,  63,  65,  66,  67,  70,  78,  80,  81,  82,  84,  87,  88,  91,  93,  95,  103, 105, 107, 109,
    127, 132, 133, 136, 144, 145, 146, 148, 149, 150, 152, 153, 154, 155, 157, 158, 159, 160, 161, 162, 163,
    168, 172, 173, 176, 178, 181, 185, 191, 195, 197, 234, 246, 249, 251, 263, 267, 269, 270, 276, 282, 283,
    284, 285, 288, 291, 293, 295, 296, 297, 300, 308, 310, 311, 312, 314, 317, 318, 321, 323, 324, 332, 334,
    336, 338, 356, 361, 362, 365, 373, 374, 375, 377, 378, 379, 380, 381, 382, 384, 385, 386, 387, 388, 389,
    390, 397, 398, 400, 402, 405, 409, 415, 454, 466, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477};

// Maps 0 to 0.5, so the 0.5 limits used below accept raw scores of 0 and above.
float logistic(float raw) {
  if (raw > 100) return 1.0f;
  return 1.0f / (1.0f + std::exp(-std::max(raw, -100.0f)));
}

struct Box {
  float cx, cy, w, h;
};

// Shared area divided by combined area. Boxes that don't touch give a negative extent, which is
// raised to 0 so two negatives can't multiply into a false overlap. Two 10 x 10 boxes shifted by 5
// share 50 of 150, about 0.33.
float iou(const Box& a, const Box& b) {
  const float ix = std::max(0.0f, std::min(a.cx + a.w / 2, b.cx + b.w / 2) - std::max(a.cx - a.w / 2, b.cx - b.w / 2));
  const float iy = std::max(0.0f, std::min(a.cy + a.h / 2, b.cy + b.h / 2) - std::max(a.cy - a.h / 2, b.cy - b.h / 2));
  const float inter = ix * iy;
  const float uni = a.w * a.h + b.w * b.h - inter;
  return uni > 0 ? inter / uni : 0.0f;
}

// The returned pointer refers into outputs and is valid only while that object lives.
const std::vector<float>* find(const NamedOutputs& outputs, std::string_view name) {
  for (const auto& [n, v] : outputs)
    if (n == name) return &v;
  return nullptr;
}

Result<const std::vector<float>*, std::string> output(const NamedOutputs& outputs, std::string_view name) {
  if (const auto* v = find(outputs, name)) return v;
  return tl::unexpected("model has no output " + std::string(name));
}

FaceMetrics no_face() { return kNoFace; }

// clamp lets NaN through, so non-finite scores are turned into 0 first.
float score01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

// Built once on first use, as centres in 0 to 1: the 16-cell grid first, then the 8-cell grid, row
// by row. The position in this list is the anchor index used by decode_face_detection, so the loop
// order matters.
const std::vector<std::pair<float, float>>& face_anchors() {
  static const std::vector<std::pair<float, float>> anchors = [] {
    std::vector<std::pair<float, float>> a;
    a.reserve(kAnchors);
    for (const auto& [cells, per] : {std::pair{16, 2}, std::pair{8, 6}})
      for (int row = 0; row < cells; ++row)
        for (int col = 0; col < cells; ++col)
          for (int k = 0; k < per; ++k) a.emplace_back((col + 0.5f) / float(cells), (row + 0.5f) / float(cells));
    return a;
  }();
  return anchors;
}

// Maps the 128 square onto the picture, centred and without distortion. For 640 x 480 the scale is
// 5 and the vertical offset (480 - 640) / 2 = -80, so model row 16 lands on picture row 0 and the
// rows above it lie outside.
Affine letterbox_map(std::uint32_t width, std::uint32_t height) {
  const float s = float(std::max(width, height)) / 128.0f;
  return {s, 0, (float(width) - 128 * s) / 2, 0, s, (float(height) - 128 * s) / 2};
}

// Fills a side x side tensor, row by row with three channels per pixel, by blending the four
// nearest picture pixels. Values 0 to 255 are stretched to low to high.
std::vector<float> sample_square_tensor(const RgbView& p, const Affine& m, std::uint32_t side, float low, float high) {
  std::vector<float> out(std::size_t(side) * side * 3);
  const float scale = (high - low) / 255.0f;
  const auto at = [&](long x, long y, int c) -> float {
    // Points outside the picture read as 0, so the borders of a letterbox or crop come out as low.
    if (x < 0 || y < 0 || x >= long(p.width) || y >= long(p.height)) return 0.0f;
    return p.rgb[(std::size_t(y) * p.width + std::size_t(x)) * 3 + std::size_t(c)];
  };
  float* o = out.data();
  for (std::uint32_t v = 0; v < side; ++v)
    for (std::uint32_t u = 0; u < side; ++u) {
      // Pixel centres lie at half positions: 0.5 is added before mapping and removed afterwards.
      // With an identity map, u = 3 gives x = 3 and a weight of 0 for the neighbour, so pixels are
      // copied unchanged.
      const auto [sx, sy] = m.map(float(u) + 0.5f, float(v) + 0.5f);
      const float x = sx - 0.5f, y = sy - 0.5f;
      const float fx = std::floor(x), fy = std::floor(y);
      const long x0 = long(fx), y0 = long(fy);
      const float tx = x - fx, ty = y - fy;
      for (int c = 0; c < 3; ++c) {
        const float top = at(x0, y0, c) * (1 - tx) + at(x0 + 1, y0, c) * tx;
        const float bottom = at(x0, y0 + 1, c) * (1 - tx) + at(x0 + 1, y0 + 1, c) * tx;
        *o++ = low + scale * (top * (1 - ty) + bottom * ty);
      }
    }
  return out;
}

// Finds the strongest anchor, then averages the boxes that overlap it, weighted by score, which
// steadies the result compared with taking one box. Returns nullopt for short inputs or a best
// score below 0.5.
std::optional<FaceDetection> decode_face_detection(std::span<const float> r, std::span<const float> scores,
                                                   const Affine& letterbox) {
  if (scores.size() < kAnchors || r.size() < kAnchors * 16) return std::nullopt;
  std::size_t best = 0;
  for (std::size_t i = 0; i < kAnchors; ++i)
    if (scores[i] >= scores[best]) best = i;
  const float best_score = logistic(scores[best]);
  if (best_score < 0.5f) return std::nullopt;
  const auto& anchors = face_anchors();
  const auto box_of = [&](std::size_t i) {
    const float* q = r.data() + i * 16;
    // The centre is an offset in model pixels from the anchor, hence the factor 128. Width and
    // height are used directly.
    return Box{anchors[i].first * 128 + q[0], anchors[i].second * 128 + q[1], q[2], q[3]};
  };
  const Box reference = box_of(best);
  float weight = 0, cx = 0, cy = 0, w = 0, h = 0;
  std::array<std::pair<float, float>, 2> eyes{};
  for (std::size_t i = 0; i < kAnchors; ++i) {
    const float s = logistic(scores[i]);
    if (s < 0.5f) continue;
    const Box b = box_of(i);
    // Written as a negated comparison so that a NaN overlap is rejected as well.
    if (!(iou(b, reference) > 0.3f)) continue;
    const float* q = r.data() + i * 16;
    weight += s;
    cx += s * b.cx;
    cy += s * b.cy;
    w += s * b.w;
    h += s * b.h;
    // Entries 4 to 7 hold two points as x, y pairs, decoded relative to the anchor like the box
    // centre.
    for (int k = 0; k < 2; ++k) {
      eyes[k].first += s * (anchors[i].first * 128 + q[4 + 2 * k]);
      eyes[k].second += s * (anchors[i].second * 128 + q[5 + 2 * k]);
    }
  }
  if (!(weight > 0)) return std::nullopt;
  FaceDetection d;
  d.score = best_score;
  std::tie(d.cx, d.cy) = letterbox.map(cx / weight, cy / weight);
  // Sizes need the scale alone; the offset applies to positions. This works because the letterbox
  // has no rotation.
  d.width = w / weight * letterbox.a00;
  d.height = h / weight * letterbox.a11;
  for (int k = 0; k < 2; ++k) d.eyes[k] = letterbox.map(eyes[k].first / weight, eyes[k].second / weight);
  return d;
}

// Builds the map from the 256 crop to the picture, turned so that the line between the eyes runs
// along the crop's rows. The offsets send crop point (128, 128) to the box centre. The second
// result is picture pixels per crop pixel: a 180 x 200 box gives a side of 300 and about 1.17.
std::pair<Affine, float> landmark_crop_map(const FaceDetection& d) {
  const auto [x0, y0] = d.eyes[0];
  const auto [x1, y1] = d.eyes[1];
  // The y difference is negated because picture rows grow downwards.
  const float theta = std::atan2(-(y1 - y0), x1 - x0);
  const float side = 1.5f * (std::isnan(d.height) ? d.width : std::max(d.width, d.height));
  const float k = side / 256.0f;
  const float c = std::cos(theta) * k, s = std::sin(theta) * k;
  return {{c, s, d.cx - 128 * (c + s), -s, c, d.cy - 128 * (c - s)}, k};
}

// Positions go through the full crop map, while depth is only scaled, as the in-plane rotation
// doesn't change it. Incomplete triples at the end are dropped, and at most 478 points are
// returned.
std::vector<Landmark> landmarks_to_picture(std::span<const float> raw, const Affine& crop, float scale) {
  std::vector<Landmark> out;
  const std::size_t n = std::min<std::size_t>(raw.size() / 3, 478);
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto [x, y] = crop.map(raw[i * 3], raw[i * 3 + 1]);
    out.push_back({x, y, raw[i * 3 + 2] * scale});
  }
  return out;
}

FaceMetrics face_metrics_from_blendshapes(std::span<const float> s, float yaw) {
  // Index 39 is the highest one read, so 40 values are needed.
  if (s.size() < 40) return no_face();
  return {score01(s[9]), score01(s[10]), score01(s[39]), score01(s[33]), std::isfinite(yaw) ? yaw : 0.0f};
}

// Angle from the depth difference between two points over their horizontal distance: 10 over 100
// gives about 5.7 degrees. Point 263 must exist, hence the limit of 264.
float head_yaw_degrees(std::span<const Landmark> l) {
  if (l.size() < 264) return 0.0f;
  return std::atan2(l[263].z - l[33].z, l[263].x - l[33].x) * kDegrees;
}

float head_pitch_degrees(std::span<const Landmark> l) {
  // NaN marks the absence of a face, and HeadTiltDetector::reading skips it. A list that is too
  // short for point 152 gives 0 instead.
  if (l.empty()) return NAN;
  if (l.size() < 153) return 0.0f;
  return std::atan2(l[10].z - l[152].z, l[152].y - l[10].y) * kDegrees;
}

std::span<const std::uint16_t> blendshape_landmark_subset() { return kSubset; }

// An error means a model failed or lacks an output; an empty optional means the models ran and
// found no face. Callers must test both layers.
Result<std::optional<FaceReading>, std::string> run_face_models(FaceModels& m, const RgbView& picture) {
  const Affine box = letterbox_map(picture.width, picture.height);
  const std::int64_t detector_shape[] = {1, 128, 128, 3};
  auto detected = m.detector->run(detector_shape, sample_square_tensor(picture, box, 128, -1.0f, 1.0f));
  if (!detected) return tl::unexpected(std::move(detected.error()));
  // The looked-up vectors are pointers into detected, so it has to stay alive until decoding is
  // finished. The same holds for marked and blended.
  auto regressors = output(*detected, "regressors");
  if (!regressors) return tl::unexpected(std::move(regressors.error()));
  auto classes = output(*detected, "classificators");
  if (!classes) return tl::unexpected(std::move(classes.error()));
  const auto detection = decode_face_detection(**regressors, **classes, box);
  if (!detection) return std::optional<FaceReading>{};

  const auto [crop, k] = landmark_crop_map(*detection);
  const std::int64_t landmark_shape[] = {1, 256, 256, 3};
  auto marked = m.landmarks->run(landmark_shape, sample_square_tensor(picture, crop, 256, 0.0f, 1.0f));
  if (!marked) return tl::unexpected(std::move(marked.error()));
  auto points = output(*marked, "Identity");
  if (!points) return tl::unexpected(std::move(points.error()));
  auto presence = output(*marked, "Identity_1");
  if (!presence) return tl::unexpected(std::move(presence.error()));
  // 1434 is 478 points times 3 values, so a shorter result is treated as no face.
  if ((*presence)->empty() || logistic((*presence)->front()) < 0.5f || (*points)->size() < 1434)
    return std::optional<FaceReading>{};

  FaceReading reading;
  reading.detection = *detection;
  reading.landmarks = landmarks_to_picture(**points, crop, k);
  std::vector<float> subset;
  subset.reserve(146 * 2);
  for (const std::uint16_t i : kSubset) {
    const bool have = i < reading.landmarks.size();
    subset.push_back(have ? reading.landmarks[i].x : 0.0f);
    subset.push_back(have ? reading.landmarks[i].y : 0.0f);
  }
  const std::int64_t blend_shape[] = {1, 146, 2};
  auto blended = m.blendshapes->run(blend_shape, subset);
  if (!blended) return tl::unexpected(std::move(blended.error()));
  auto scores = output(*blended, "StatefulPartitionedCall:0");
  if (!scores) return tl::unexpected(std::move(scores.error()));
  reading.blendshapes = **scores;
  reading.metrics = face_metrics_from_blendshapes(reading.blendshapes, head_yaw_degrees(reading.landmarks));
  return std::optional<FaceReading>(std::move(reading));
}

std::pair<FaceMetrics, float> face_metrics_for_frame(FaceModels& models, const RgbView& picture) {
  auto run = run_face_models(models, picture);
  if (!run) {
    // Only the first failure for this FaceModels object is printed; otherwise a broken model would
    // log on each frame.
    if (!models.failure_reported) {
      std::fprintf(stderr, "[hands-free] face models failed on a frame: %s\n", run.error().c_str());
      models.failure_reported = true;
    }
    return {no_face(), NAN};
  }
  if (!*run) return {no_face(), NAN};
  return {(*run)->metrics, head_pitch_degrees((*run)->landmarks)};
}

}  // namespace tolvarine::core::hands_free
