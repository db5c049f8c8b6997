// The ONNX networks of the face models over OpenCV's DNN module, built as a
// library of its own that the program loads the first time a model is
// opened: OpenCV and what it brings (protobuf, TBB, LAPACK) are loaded then,
// not at every start. Nothing but the one function below is seen from
// outside, and no exception leaves it.
#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/dnn.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tolvarine/core/hands_free/face_models.hpp"

namespace {

namespace hf = tolvarine::core::hands_free;

// The library's reports run over several lines with its source's place; the
// user reads one sentence.
constexpr char kUnreadableModel[] = "it is not an ONNX model that can be read";

class OpenCvNetwork : public hf::FaceNetwork {
 public:
  explicit OpenCvNetwork(cv::dnn::Net net) : net_(std::move(net)) {
    net_.setPreferableBackend(cv::dnn::DNN_BACKEND_OPENCV);
    net_.setPreferableTarget(cv::dnn::DNN_TARGET_CPU);
  }

  tolvarine::Result<hf::NamedOutputs, std::string> run(std::span<const std::int64_t> shape,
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
      hf::NamedOutputs result;
      for (std::size_t i = 0; i < names.size() && i < outs.size(); ++i) {
        const cv::Mat m = outs[i].isContinuous() ? outs[i] : outs[i].clone();
        const auto* p = m.ptr<float>();
        result.emplace_back(names[i], std::vector<float>(p, p + m.total()));
      }
      return result;
    } catch (const cv::Exception& e) {
      return tl::unexpected("the model could not run on the picture (" + std::string(e.err) + ")");
    } catch (const std::exception& e) {
      return tl::unexpected("the model could not run on the picture (" + std::string(e.what()) + ")");
    }
  }

 private:
  cv::dnn::Net net_;
};

}  // namespace

// A network from the `size` bytes of an ONNX model at `model`, owned by the
// caller; none, with the sentence the user reads in `error`, for a model the
// library refuses.
extern "C" __attribute__((visibility("default"))) hf::FaceNetwork* tolvarine_open_onnx_network(
    const std::uint8_t* model, std::size_t size, std::string* error) {
  try {
    cv::setNumThreads(1);  // one core for the camera's models
    // The library's own report of a model it refuses would be printed
    // beside ours.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    cv::dnn::Net net = cv::dnn::readNetFromONNX(reinterpret_cast<const char*>(model), size);
    if (net.empty()) {
      *error = kUnreadableModel;
      return nullptr;
    }
    return std::make_unique<OpenCvNetwork>(std::move(net)).release();
  } catch (const std::exception&) {
    *error = kUnreadableModel;
    return nullptr;
  }
}
