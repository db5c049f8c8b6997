#pragma once
// The three face models run through OpenCV's DNN module, which reads ONNX
// (ONNX Runtime's C API header is not to be had from the registries this
// program builds from). The models are files: face_detector.onnx,
// face_landmarks.onnx and face_blendshapes.onnx in the folder named by
// TOLVARINE_FACE_MODELS, else in "face_models" beside the program.

#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/hands_free/face_models.hpp"

namespace tolvarine::platform::hands_free {

// A network from ONNX bytes; the error is the library's text.
Result<std::unique_ptr<core::hands_free::FaceNetwork>, std::string> open_onnx_network(
    std::span<const std::uint8_t> model);

std::filesystem::path face_models_folder();

// The three networks from the folder, in the order detector, landmarks,
// blendshapes; the first that is missing or refused ends the load.
Result<core::hands_free::FaceModels, std::string> load_face_models(const std::filesystem::path& folder);

}  // namespace tolvarine::platform::hands_free
