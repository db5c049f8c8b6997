// One camera picture of hands-free page turning on one core, without the
// networks themselves (the face models are not shipped here): the 640 x 480
// MJPEG frame decoded, the detector's letterboxed 128 x 128 input and the
// landmark model's turned 256 x 256 crop sampled, the detection decoded,
// the landmarks mapped and the gesture detector stepped.

#include <benchmark/benchmark.h>

#include <turbojpeg.h>

#include <vector>

#include "tolvarine/core/hands_free/face_models.hpp"
#include "tolvarine/platform/camera/camera.hpp"

namespace {

using namespace tolvarine;
using namespace tolvarine::core::hands_free;

class Fixed : public FaceNetwork {
 public:
  explicit Fixed(NamedOutputs o) : o_(std::move(o)) {}
  Result<NamedOutputs, std::string> run(std::span<const std::int64_t>, std::span<const float>) override { return o_; }
  NamedOutputs o_;
};

std::vector<std::uint8_t> camera_jpeg() {
  std::vector<std::uint8_t> rgb(640 * 480 * 3);
  for (std::size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<std::uint8_t>((i * 7) ^ (i >> 9));
  tjhandle tj = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  tjCompress2(tj, rgb.data(), 640, 0, 480, TJPF_RGB, &out, &size, TJSAMP_422, 85, 0);
  std::vector<std::uint8_t> bytes(out, out + size);
  tjFree(out);
  tjDestroy(tj);
  return bytes;
}

void BM_FaceFrameAroundTheNetworks(benchmark::State& state) {
  const platform::camera::CameraFrame frame{platform::camera::PixelFormat::Mjpeg, 640, 480, 0, camera_jpeg()};
  std::vector<float> r(896 * 16, 0.0f), s(896, -20.0f);
  r[300 * 16 + 2] = r[300 * 16 + 3] = 80;
  s[300] = 5;
  FaceModels models;
  models.detector = std::make_unique<Fixed>(NamedOutputs{{"regressors", r}, {"classificators", s}});
  models.landmarks = std::make_unique<Fixed>(
      NamedOutputs{{"Identity", std::vector<float>(1434, 128.0f)}, {"Identity_1", {4.0f}}});
  models.blendshapes = std::make_unique<Fixed>(NamedOutputs{{"StatefulPartitionedCall:0", std::vector<float>(52)}});
  FaceGestureState gestures;
  std::uint64_t now = 0;
  for (auto _ : state) {
    auto picture = platform::camera::decode_frame(frame);
    const auto [metrics, pitch] = face_metrics_for_frame(models, {picture->width, picture->height, picture->rgb});
    benchmark::DoNotOptimize(detect_face_gesture(gestures, metrics, now += 66));
    benchmark::DoNotOptimize(pitch);
  }
}
BENCHMARK(BM_FaceFrameAroundTheNetworks)->Unit(benchmark::kMillisecond);

}  // namespace
