#pragma once
// The application as the toolkit drives it, and the toolkit's two ways to run
// it: in a native window (GLFW, OpenGL 3) or headless, frame by frame, for
// tests and benchmarks.

#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/client/toolkit/context.hpp"

struct GLFWmonitor;
struct ImDrawData;

namespace tolvarine::client::toolkit {

// The toolkit's own state file (window and widget state, imgui.ini format)
// with the application's widget memory in it.
class Storage {
 public:
  explicit Storage(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }
  // Reads the file into the context (ImGui's windows and the widget memory).
  void load(Context& context) const;
  // Writes the context's state through a temporary file and a rename.
  Result<void, std::string> save(Context& context, bool with_widget_memory) const;

 private:
  std::filesystem::path file_;
};

class App {
 public:
  virtual ~App() = default;
  virtual void update(Context& context) = 0;
  virtual void save(Storage& storage) = 0;
  virtual void on_exit() {}
  // Asked when the user closes the window: false keeps it open (the app then
  // asks the user what to do, and closes it itself).
  virtual bool may_close(Context& context) {
    (void)context;
    return true;
  }
  virtual std::chrono::seconds auto_save_interval() const { return std::chrono::seconds(30); }
  // Linear RGBA the window is cleared with.
  virtual std::array<float, 4> clear_color() const { return {0, 0, 0, 1}; }
  virtual bool persist_widget_memory() const { return false; }
  // Sees the frame's raw input before the widgets do; may remove events.
  virtual void raw_input_hook(Context& context, RawInput& input) {
    (void)context;
    (void)input;
  }
};

struct CreationContext {
  Context& context;
  Storage& storage;
  // A GPU render state exists only with a renderer that has one; the OpenGL
  // renderer has none.
  bool has_gpu_render_state = false;
};

using AppCreator = std::function<std::unique_ptr<App>(CreationContext&)>;

struct NativeOptions {
  float inner_width = 800, inner_height = 600;  // logical points
  std::optional<std::string> title;             // the application name when absent
  // 8-bit RGBA rows of the window icon.
  struct Icon {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
  };
  std::optional<Icon> icon;
  std::filesystem::path state_folder;  // where the toolkit keeps "<app name>/imgui.ini"
  // Run once the window is open, before the widget context is made: the
  // end of work begun beside the window's set-up.
  std::function<void()> before_context;
  // The window sleeps until an event or the program wakes it: its wait has
  // no bound (one second otherwise, which also draws a repaint whose wake-up
  // was missed) and a text field's caret does not blink. For tests that
  // show that what an input or a room changed is drawn without a further
  // event: nothing else would draw it.
  bool idle_until_woken = false;
};

// The window's renderer as the toolkit names it.
inline constexpr const char* kRendererName = "OpenGL";

// Opens the window, calls `creator` once and runs frames until the window
// closes; saves every auto-save interval and at the end. Errors when no
// window or OpenGL context can be made.
Result<void, std::string> run_native(const std::string& app_name, NativeOptions options, AppCreator creator);

// The refresh rate of a monitor as a native window paces its frames to it:
// 60 a second where the monitor tells none, or an unlikely rate.
int display_refresh_rate(GLFWmonitor* monitor);

// Runs `frames` frames of the application in a hidden window of this size
// (points) and reads the last one back. For tests under a display. Given
// `ready`, the frames run on until it holds (a minute at most, a short pause
// before each), and the `frames` counted start with the one in which it did;
// whether it held is the caller's to check.
Result<Image, std::string> capture_frames(float width, float height, AppCreator creator, int frames = 2,
                                          const std::function<bool()>& ready = {});

// Runs one frame of `app` on `context`: the hook, the widgets' input, the
// update, the end of the frame. Shared by both runners.
ImDrawData* run_frame(Context& context, App& app, RawInput input);

// Frames without a window: a real ImGui context whose font atlas is built in
// memory and whose draw data is inspected instead of drawn.
class HeadlessRunner {
 public:
  explicit HeadlessRunner(base::Rect screen = {0, 0, 800, 600}, std::filesystem::path state_file = {});
  Context& context() { return context_; }
  Storage& storage() { return storage_; }
  // Calls the creator as the window would.
  App& create(const AppCreator& creator);
  App* app() { return app_.get(); }
  // One frame with these events; time advances by `dt` seconds.
  ImDrawData* frame(std::vector<RawEvent> events = {}, std::vector<DroppedFile> dropped = {}, double dt = 1.0 / 60);
  // One frame of a bare widget function (no App).
  ImDrawData* frame_of(const std::function<void(Context&)>& body, std::vector<RawEvent> events = {});
  RawInput& next_input() { return next_input_; }
  // The shutdown the window does: the final save, then on_exit.
  void close();

 private:
  Context context_;
  Storage storage_;
  std::unique_ptr<App> app_;
  RawInput next_input_;
  double time_ = 0;
};

}  // namespace tolvarine::client::toolkit
