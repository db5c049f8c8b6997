#include "tolvarine/platform/hands_free/face_networks.hpp"

#include <opencv2/core.hpp>
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/dnn.hpp>

#include <cstdlib>

#include "tolvarine/base/files.hpp"

namespace tolvarine::platform::hands_free {
namespace {

namespace fs = std::filesystem;

// The library's reports run over several lines with its source's place; the
// user reads one sentence.
constexpr char kUnreadableModel[] = "it is not an ONNX model that can be read";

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
      return tl::unexpected("the model could not run on the picture (" + std::string(e.err) + ")");
    }
  }

 private:
  cv::dnn::Net net_;
};

std::string shown(const fs::path& path) { return path.string(); }

std::string file_list() {
  return std::string(kFaceModelFiles[0]) + ", " + std::string(kFaceModelFiles[1]) + " and " +
         std::string(kFaceModelFiles[2]);
}

std::optional<fs::path> program_folder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !self.has_parent_path()) return std::nullopt;
  return self.parent_path();
}

// The networks of one folder, or why it does not serve.
Result<core::hands_free::FaceModels, std::string> load_folder(const fs::path& folder) {
  core::hands_free::FaceModels models;
  std::unique_ptr<core::hands_free::FaceNetwork>* slots[] = {&models.detector, &models.landmarks, &models.blendshapes};
  for (std::size_t i = 0; i < kFaceModelFiles.size(); ++i) {
    const fs::path path = folder / kFaceModelFiles[i];
    auto bytes = base::read_regular_file(path, std::uint64_t{64} << 20);
    if (!bytes && bytes.error().missing) return tl::unexpected(shown(path) + " is missing");
    if (!bytes) return tl::unexpected(shown(path) + " cannot be read: " + bytes.error().reason);
    auto network = open_onnx_network(*bytes);
    if (!network) return tl::unexpected(shown(path) + ": " + network.error());
    *slots[i] = std::move(*network);
  }
  return models;
}

}  // namespace

Result<std::unique_ptr<core::hands_free::FaceNetwork>, std::string> open_onnx_network(
    std::span<const std::uint8_t> model) {
  try {
    cv::setNumThreads(1);  // one core for the camera's models
    // The library's own report of a model it refuses would be printed
    // beside ours.
    cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
    cv::dnn::Net net = cv::dnn::readNetFromONNX(reinterpret_cast<const char*>(model.data()), model.size());
    if (net.empty()) return tl::unexpected(std::string(kUnreadableModel));
    return std::unique_ptr<core::hands_free::FaceNetwork>(std::make_unique<OpenCvNetwork>(std::move(net)));
  } catch (const cv::Exception&) {
    return tl::unexpected(std::string(kUnreadableModel));
  }
}

std::vector<fs::path> face_model_folders(std::optional<std::string_view> variable,
                                         const std::optional<fs::path>& program) {
  std::vector<fs::path> out;
  if (variable && !variable->empty()) out.emplace_back(*variable);
  if (program) {
    out.push_back(*program / "face_models");
    if (program->has_parent_path() && program->parent_path() != *program)
      out.push_back(program->parent_path() / "lib" / "tolvarine" / "face_models");
  }
  return out;
}

std::vector<fs::path> face_model_folders() {
  const char* variable = std::getenv("TOLVARINE_FACE_MODELS");
  return face_model_folders(variable ? std::optional<std::string_view>(variable) : std::nullopt, program_folder());
}

fs::path face_models_install_folder() { return program_folder().value_or(fs::path(".")) / "face_models"; }

bool face_models_present(std::span<const fs::path> folders) {
  for (const fs::path& folder : folders) {
    bool all = true;
    for (const std::string_view file : kFaceModelFiles) {
      std::error_code ec;
      all = all && fs::is_regular_file(folder / file, ec);
    }
    if (all) return true;
  }
  return false;
}

std::string face_models_needed_text() {
  return "Face gestures need the face model files, which do not come with Tolvarine: put " + file_list() + " in " +
         shown(face_models_install_folder()) + ", or name their folder in TOLVARINE_FACE_MODELS.";
}

Result<core::hands_free::FaceModels, std::string> load_face_models(std::span<const fs::path> folders) {
  std::vector<std::string> errors;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    auto models = load_folder(folder);
    if (models) return models;
    errors.push_back(std::move(models.error()));
  }
  if (errors.empty())
    return tl::unexpected("the model files were not found beside the app. Put " + file_list() + " in " +
                          shown(face_models_install_folder()) + ".");
  std::string joined;
  for (const std::string& e : errors) joined += (joined.empty() ? "" : "; ") + e;
  return tl::unexpected("the model files could not be loaded (" + joined + ").");
}

Result<core::hands_free::FaceModels, std::string> load_face_models(const fs::path& folder) {
  return load_face_models(std::span<const fs::path>(&folder, 1));
}

}  // namespace tolvarine::platform::hands_free
