#pragma once
// The hands-free camera's thread: it loads the face models, opens the
// camera, takes at most one picture every 66 ms (about fifteen a second,
// whatever the camera delivers), reads the face in it and hands the
// measures to the hub. Any failure on the way ends the thread with its
// message in the hub, where the UI finds it and turns hands-free off.

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/hands_free/face_models.hpp"
#include "tolvarine/core/hands_free/hub.hpp"
#include "tolvarine/platform/camera/camera.hpp"

namespace tolvarine::platform::hands_free {

using CameraOpener = std::function<Result<std::unique_ptr<camera::CameraSource>, std::string>()>;
using ModelLoader = std::function<Result<core::hands_free::FaceModels, std::string>()>;

// The program's own: the first camera, else the camera's fastest format;
// the models from the first of face_model_folders() that holds them.
CameraOpener default_camera_opener();
ModelLoader default_model_loader();

class HandsFreeCamera {
 public:
  HandsFreeCamera(std::shared_ptr<core::hands_free::HandsFreeHub> hub, CameraOpener open_camera,
                  ModelLoader load_models);
  // Raises the stop flag and waits for the thread (at most one frame).
  ~HandsFreeCamera();
  HandsFreeCamera(const HandsFreeCamera&) = delete;
  HandsFreeCamera& operator=(const HandsFreeCamera&) = delete;

  // Asks the thread to end before its next frame; it does not wait.
  void stop() { stop_ = true; }
  bool finished() const { return finished_; }
  std::uint64_t frames_read() const { return frames_read_; }

 private:
  void run();
  Result<void, std::string> loop();

  std::shared_ptr<core::hands_free::HandsFreeHub> hub_;
  CameraOpener open_camera_;
  ModelLoader load_models_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  std::atomic<std::uint64_t> frames_read_{0};
  std::thread thread_;
};

}  // namespace tolvarine::platform::hands_free
