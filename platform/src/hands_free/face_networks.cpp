/*
 * Finds the face model files and opens them as networks. load_face_models goes through candidate
 * folders, load_folder reads the files of one, and open_onnx_network hands their bytes to a
 * function found in a shared library with dlopen. That library is looked for once per process and
 * the outcome is shared by later calls. The remaining functions build the folder list, test for
 * the files and word the messages.
 */
#include "tolvarine/platform/hands_free/face_networks.hpp"

#include <dlfcn.h>

#include <cstdlib>

#include "tolvarine/base/files.hpp"

namespace tolvarine::platform::hands_free {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> program_folder();

// The networks run in a library of their own, over OpenCV's DNN module,
// loaded the first time a model is opened (OpenCV and what it brings are
// no part of the program's start): beside the program, or in lib/tolvarine
// beside the program's folder when installed, else where the build made it.
constexpr const char* kOnnxLibrary = "libtolvarine_face_onnx.so";

using OpenNetwork = core::hands_free::FaceNetwork* (*)(const std::uint8_t*, std::size_t, std::string*);

Result<OpenNetwork, std::string> load_onnx_library() {
  std::vector<fs::path> places;
  if (const auto program = program_folder()) {
    places.push_back(*program / kOnnxLibrary);
    if (program->has_parent_path()) places.push_back(program->parent_path() / "lib" / "tolvarine" / kOnnxLibrary);
  }
#ifdef TOLVARINE_FACE_ONNX_BUILT
  places.emplace_back(TOLVARINE_FACE_ONNX_BUILT);
#endif
  // Holds the latest failure. A place without a file leaves it alone, so if just one copy exists
  // and will not load, its own error is what the caller reads.
  std::string why = "it was not found beside the program";
  for (const fs::path& place : places) {
    std::error_code ec;
    if (!fs::is_regular_file(place, ec)) continue;
    // RTLD_NOW resolves the library's functions here, so a missing one shows up as a load error
    // and not in the middle of a later call. RTLD_LOCAL keeps its symbols from being used by
    // libraries loaded afterwards.
    void* handle = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      // Reading dlerror clears it, so it is read once and kept; it may also be null.
      const char* error = ::dlerror();
      why = error ? error : place.string() + " cannot be loaded";
      continue;
    }
    // The handle is left open on purpose of use: the returned pointer leads into the library, and
    // closing it would leave the pointer dangling.
    if (void* open = ::dlsym(handle, "tolvarine_open_onnx_network")) return reinterpret_cast<OpenNetwork>(open);
    why = place.string() + " lacks tolvarine_open_onnx_network";
  }
  return tl::unexpected("the face networks' library (" + std::string(kOnnxLibrary) + ") is not available: " + why);
}

const Result<OpenNetwork, std::string>& onnx_library() {
  // A static local is set up once even when several threads arrive together; the others wait. A
  // failure is kept too, so a library put in place later is not noticed until the program
  // restarts.
  static const Result<OpenNetwork, std::string> loaded = load_onnx_library();
  return loaded;
}

std::string shown(const fs::path& path) { return path.string(); }

std::string file_list() {
  return std::string(kFaceModelFiles[0]) + ", " + std::string(kFaceModelFiles[1]) + " and " +
         std::string(kFaceModelFiles[2]);
}

std::optional<fs::path> program_folder() {
  std::error_code ec;
  // The link names the running executable, so the result does not depend on the current directory.
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec || !self.has_parent_path()) return std::nullopt;
  return self.parent_path();
}

// The networks of one folder, or why it does not serve.
Result<core::hands_free::FaceModels, std::string> load_folder(const fs::path& folder) {
  core::hands_free::FaceModels models;
  // Slot i receives the network of kFaceModelFiles[i], so both orders must agree. On an early
  // return the networks already opened are released with models.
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
  const auto& open = onnx_library();
  if (!open) return tl::unexpected(open.error());
  std::string error;
  // The library returns a raw pointer that is owned from here on, and fills error when it returns
  // null. A std::string and a C++ object cross this border, so both sides must be built with
  // matching C++ runtimes.
  std::unique_ptr<core::hands_free::FaceNetwork> network((*open)(model.data(), model.size(), &error));
  if (!network) return tl::unexpected(std::move(error));
  return network;
}

// Lists folders in order of preference without checking that they exist. For a program in
// /opt/t/bin they are the variable's folder, /opt/t/bin/face_models and
// /opt/t/lib/tolvarine/face_models.
std::vector<fs::path> face_model_folders(std::optional<std::string_view> variable,
                                         const std::optional<fs::path>& program) {
  std::vector<fs::path> out;
  if (variable && !variable->empty()) out.emplace_back(*variable);
  if (program) {
    out.push_back(*program / "face_models");
    // The parent of "/" is "/" itself, hence the comparison.
    if (program->has_parent_path() && program->parent_path() != *program)
      out.push_back(program->parent_path() / "lib" / "tolvarine" / "face_models");
  }
  return out;
}

std::vector<fs::path> face_model_folders() {
  // getenv may return null, which a string_view cannot be built from.
  const char* variable = std::getenv("TOLVARINE_FACE_MODELS");
  return face_model_folders(variable ? std::optional<std::string_view>(variable) : std::nullopt, program_folder());
}

fs::path face_models_install_folder() { return program_folder().value_or(fs::path(".")) / "face_models"; }

bool face_models_present(std::span<const fs::path> folders) {
  for (const fs::path& folder : folders) {
    // One folder must hold every file; files spread over two folders do not count. The files are
    // not opened, so a damaged one still passes.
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
    // A folder that does not exist adds no error. The "not found" text below therefore means that
    // no candidate was a directory, while a folder lacking one file is reported by that file's
    // path.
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
  // The span views the caller's path as a list of one, for the length of this call.
  return load_face_models(std::span<const fs::path>(&folder, 1));
}

}  // namespace tolvarine::platform::hands_free
