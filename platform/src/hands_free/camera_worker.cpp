/*
 * Reads faces from a camera on a thread that HandsFreeCamera owns. The thread loads the models,
 * opens the camera and passes the metrics of each frame it reads to the hub, until it is told to
 * stop or a step fails. A failure reaches the hub as status text, and finished_ is set either way.
 */
#include "tolvarine/platform/hands_free/camera_worker.hpp"

#include <pthread.h>

#include <chrono>
#include <optional>

#include "tolvarine/platform/hands_free/face_networks.hpp"

namespace tolvarine::platform::hands_free {

CameraOpener default_camera_opener() {
  return [] { return camera::open_v4l2_camera(0); };
}

ModelLoader default_model_loader() {
  return [] { return load_face_models(face_model_folders()); };
}

HandsFreeCamera::HandsFreeCamera(std::shared_ptr<core::hands_free::HandsFreeHub> hub, CameraOpener open_camera,
                                 ModelLoader load_models)
    : hub_(std::move(hub)), open_camera_(std::move(open_camera)), load_models_(std::move(load_models)) {
  try {
    // The thread uses the members at once, so it starts in the body, after the initializer list
    // has filled hub_ and both functions.
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error& e) {
    hub_->set_status(std::string("Could not start the camera: ") + e.what());
    finished_ = true;
  }
}

HandsFreeCamera::~HandsFreeCamera() {
  // The thread works on this object, so it must be joined before the members go. stop_ is looked
  // at between frames, so the join can last as long as a model load or one next_frame call.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void HandsFreeCamera::run() {
  pthread_setname_np(pthread_self(), "hands-free-cam");
  if (auto ended = loop(); !ended) hub_->set_status(std::move(ended.error()));
  finished_ = true;
}

Result<void, std::string> HandsFreeCamera::loop() {
  // Models come first, so a missing model file ends the thread before the camera is opened.
  auto models = load_models_();
  if (!models) return tl::unexpected("Could not load the face models: " + models.error());
  auto source = open_camera_();
  if (!source) return tl::unexpected("No camera could be opened: " + source.error());
  camera::CameraSource& cam = **source;
  if (auto started = cam.start(); !started) return tl::unexpected("The camera would not start: " + started.error());
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> last_taken;
  for (;;) {
    if (stop_) {
      cam.stop();
      return {};
    }
    auto frame = cam.next_frame();
    if (!frame) return tl::unexpected("The camera stopped: " + frame.error());
    // Frames are spaced and read at the time they were taken.
    const auto now = frame->taken == Clock::time_point{} ? Clock::now() : frame->taken;
    // With frames at 0, 33 and 66 ms, the one at 33 is skipped and the one at 66 is read. A frame
    // whose taken is the clock's zero point is timed by the present moment instead.
    if (last_taken && now - *last_taken < std::chrono::milliseconds(66)) continue;
    last_taken = now;
    auto picture = camera::decode_frame(*frame);
    if (!picture) continue;  // undecodable: dropped, still counted for the spacing
    const auto [metrics, pitch] = core::hands_free::face_metrics_for_frame(
        *models, {picture->width, picture->height, picture->rgb});
    hub_->on_face_result(metrics, pitch, hub_->ms_at(now));
    ++frames_read_;
  }
}

}  // namespace tolvarine::platform::hands_free
