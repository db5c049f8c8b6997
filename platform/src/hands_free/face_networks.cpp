#include "tolvarine/platform/hands_free/face_networks.hpp"

#include <opencv2/core.hpp>
#include <opencv2/dnn.hpp>

#include <cstdlib>

#include "tolvarine/base/files.hpp"

namespace tolvarine::platform::hands_free {
namespace {

class OpenCvNetwork : public core::hands_free::FaceNetwork {
 public:
  explicit OpenCvNetwork(cv::dnn::Net net) : net_(std::move(net)) {
    net_.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
    net_.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
  }

  Result<core::hands_free::NamedOutputs, std::string> run(std::span<const std::int64_t> shape,
                                                          std::span<const float> data) override {
    try {
      std::vector<int> sizes(shape.begin(), shape.end());
      std::size_t count = 1;
      for (const int s : sizes) count *= static_cast<std::size_t>(s);
      if (count != data.size()) return tl::unexpected(std::string("the input does not fill its shape"));
      // The blob only borrows the data for the call.
      const cv::Mat blob(static_cast<int>(sizes.size()), sizes.data(), CV_32F, const_cast<float*>(data.data()));
      net_.setInput(blob);
      const std::vector<std::string> names = net_.getUnconnectedOutLayersNames();
      std::vector<cv::Mat> outs;
      net_.forward(outs, names);
      core::hands_free::NamedOutputs result;
      for (std::size_t i = 0; i < names.size() && i < outs.size(); ++i) {
        const cv::Mat m = outs[i].isContinuous() ? outs[i] : outs[i].clone();
        const auto* p = m.ptr<float>();
        result.emplace_back(names[i], std::vector<float>(p, p + m.total()));
      }
      return result;
    } catch (const cv::Exception& e) {
      return tl::unexpected(std::string(e.what()));
    }
  }

 private:
  cv::dnn::Net net_;
};

}  // namespace

Result<std::unique_ptr<core::hands_free::FaceNetwork>, std::string> open_onnx_network(
    std::span<const std::uint8_t> model) {
  try {
    cv::setNumThreads(1);  // one core for the camera's models
    cv::dnn::Net net = cv::dnn::readNetFromONNX(reinterpret_cast<const char*>(model.data()), model.size());
    if (net.empty()) return tl::unexpected(std::string("the model holds no network"));
    return std::unique_ptr<core::hands_free::FaceNetwork>(std::make_unique<OpenCvNetwork>(std::move(net)));
  } catch (const cv::Exception& e) {
    return tl::unexpected(std::string(e.what()));
  }
}

std::filesystem::path face_models_folder() {
  if (const char* dir = std::getenv("TOLVARINE_FACE_MODELS"); dir != nullptr && dir[0] != '\0') return dir;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::path(".") : self.parent_path()) / "face_models";
}

Result<core::hands_free::FaceModels, std::string> load_face_models(const std::filesystem::path& folder) {
  core::hands_free::FaceModels models;
  const std::pair<const char*, std::unique_ptr<core::hands_free::FaceNetwork>*> files[] = {
      {"face_detector.onnx", &models.detector},
      {"face_landmarks.onnx", &models.landmarks},
      {"face_blendshapes.onnx", &models.blendshapes}};
  for (const auto& [name, slot] : files) {
    const auto path = folder / name;
    auto bytes = base::read_regular_file(path, std::uint64_t{64} << 20);
    if (!bytes) return tl::unexpected("the face models are not installed: " + path.string() + " cannot be read");
    auto network = open_onnx_network(*bytes);
    if (!network) return tl::unexpected(path.filename().string() + ": " + network.error());
    *slot = std::move(*network);
  }
  return models;
}

}  // namespace tolvarine::platform::hands_free
