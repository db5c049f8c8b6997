#pragma once
// The three face models run through OpenCV's DNN module, which reads ONNX
// (ONNX Runtime's C API header is not to be had from the registries this
// program builds from). The models are not shipped with the program: they
// are the files face_detector.onnx, face_landmarks.onnx and
// face_blendshapes.onnx, looked for in the folder named by
// TOLVARINE_FACE_MODELS, then in "face_models" beside the program, then in
// lib/tolvarine/face_models beside the program's folder (an installed
// program in /usr/bin finds them in /usr/lib/tolvarine/face_models).

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/hands_free/face_models.hpp"

namespace tolvarine::platform::hands_free {

// The model files in load order: detector, landmarks, blendshapes.
inline constexpr std::array<std::string_view, 3> kFaceModelFiles = {"face_detector.onnx", "face_landmarks.onnx",
                                                                    "face_blendshapes.onnx"};

// A network from ONNX bytes; a model the library refuses gives one
// sentence, not the library's own report.
Result<std::unique_ptr<core::hands_free::FaceNetwork>, std::string> open_onnx_network(
    std::span<const std::uint8_t> model);

// The folders the models are looked for in, in order: `variable` (the value
// of TOLVARINE_FACE_MODELS) when it is set and not empty, then, when the
// program's folder is known, its "face_models" and the "lib/tolvarine/
// face_models" of its parent.
std::vector<std::filesystem::path> face_model_folders(std::optional<std::string_view> variable,
                                                      const std::optional<std::filesystem::path>& program_folder);
// The same for this process.
std::vector<std::filesystem::path> face_model_folders();
// Where the user is told to put the models: "face_models" beside the
// program.
std::filesystem::path face_models_install_folder();
// Whether some folder of the list holds all three files.
bool face_models_present(std::span<const std::filesystem::path> folders);
// "Face gestures need the face model files ... in <folder>", for the
// screens that turn the camera on.
std::string face_models_needed_text();

// The three networks of the first folder that exists and loads; a folder
// that does not exist is passed over. The error, when none loads: "the
// model files could not be loaded (<file>: <why>; ...)." when some folder
// was tried, "the model files were not found beside the app. Put ...
// in <folder>." when none exists.
Result<core::hands_free::FaceModels, std::string> load_face_models(std::span<const std::filesystem::path> folders);
Result<core::hands_free::FaceModels, std::string> load_face_models(const std::filesystem::path& folder);

}  // namespace tolvarine::platform::hands_free
