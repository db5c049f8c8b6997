/*
 * Runs an application frame by frame with no window: the caller hands in events and elapsed time
 * and gets ImGui draw data back. One context, one clock and one pending input are shared by the
 * calls. An application has to be created before frame is called, since frame uses it unchecked,
 * while frame_of runs a bare body and needs none.
 */
#include <imgui.h>
#include <imgui_freetype.h>

#include "tolvarine/client/toolkit/app.hpp"

#include <filesystem>

namespace tolvarine::client::toolkit {

HeadlessRunner::HeadlessRunner(base::Rect screen, std::filesystem::path state_file) : storage_(std::move(state_file)) {
  // GetIO below refers to the current ImGui context, so this has to come first.
  context_.make_current();
  ImGui::GetIO().Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  // As the window's OpenGL renderer: draw lists may pass 65,536 vertices.
  ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  next_input_.screen = screen;
  storage_.load(context_);
}

App& HeadlessRunner::create(const AppCreator& creator) {
  CreationContext creation{context_, storage_, false};
  app_ = creator(creation);
  return *app_;
}

ImDrawData* HeadlessRunner::frame(std::vector<RawEvent> events, std::vector<DroppedFile> dropped, double dt) {
  time_ += dt;
  RawInput input = next_input_;
  input.events = std::move(events);
  input.dropped_files = std::move(dropped);
  input.time = time_;
  // The copy above already holds the fullscreen value, so frame passes it on once and not again.
  next_input_.fullscreen.reset();
  context_.repaint_signal()->take();
  // ImGui asserts on a new frame whose font atlas is not built. Fetching the pixels builds it; the
  // pixels themselves are not used here.
  if (context_.fonts_dirty) {
    context_.make_current();
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGui::GetIO().Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    context_.fonts_dirty = false;
  }
  return run_frame(context_, *app_, std::move(input));
}

ImDrawData* HeadlessRunner::frame_of(const std::function<void(Context&)>& body, std::vector<RawEvent> events) {
  struct BodyApp : App {
    const std::function<void(Context&)>& body;
    explicit BodyApp(const std::function<void(Context&)>& b) : body(b) {}
    void update(Context& c) override { body(c); }
    void save(Storage&) override {}
  } app(body);
  // A fixed step: sixty calls move the clock on by one second.
  time_ += 1.0 / 60;
  RawInput input = next_input_;
  input.events = std::move(events);
  input.time = time_;
  return run_frame(context_, app, std::move(input));
}

void HeadlessRunner::close() {
  if (!app_) return;
  app_->save(storage_);
  (void)storage_.save(context_, app_->persist_widget_memory());
  app_->on_exit();
}

}  // namespace tolvarine::client::toolkit
