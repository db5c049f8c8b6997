#include "tolvarine/client/program/shell_app.hpp"

#include <imgui.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/test_driver/driver.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/spruce_pass.hpp"
#include "tolvarine/platform/instance/single_instance.hpp"

namespace tolvarine::client::program {
namespace fs = std::filesystem;
using namespace toolkit;

void Shell::raw_input_hook(Context& context, RawInput& input) {
  context.make_current();
  bool focus = ImGui::GetIO().WantTextInput;
  app::filter_ime_events(state_.shell.ime_composing, state_.shell.ime_committed, focus, input.events);
}

Shell::~Shell() { app::end_background_work(state_); }

void Shell::update(Context& context) {
  auto& s = state_;
  // 1. The theme in the widget memory follows the settings.
  if (ui::effective_app_theme(context) != s.history.config.theme) ui::apply_app_theme(context, s.history.config.theme);
  ui::install_theme_frame_pass(context, s.history.config.theme);
  // 2. Fullscreen, 3. the title when it changed.
  if (context.input().fullscreen) s.shell.fullscreen = *context.input().fullscreen;
  auto& made_from = s.shell.title_made_from;
  if (!made_from || made_from->first != s.document.source || made_from->second != s.document.path) {
    made_from.emplace(s.document.source, s.document.path);
    std::string title = app::window_title(s);
    if (title != s.shell.window_title) {
      s.shell.window_title = title;
      context.send_title(std::move(title));
    }
  }
  // 4. Paths from later starts (or a later start's request for the window),
  // 5. dropped files.
  if (platform::open_queues().take_window_request()) context.focus_window();
  app::open_handed_over_paths(s, context, platform::drain_open_queue());
  app::open_dropped_files(s, context);
  // 10., 11. The frame body.
  s.shell.tool_frame_flag = false;
  frame::frame_body(s, context);
  // The scripted test's step, once per frame after the frame body.
  if (app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(s)) {
    auto driver = std::move(app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(s));
    auto result = test_driver::run_step(*driver, s, context, std::nullopt);
    app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(s) = std::move(driver);
    if (result.finished) {
      std::fflush(stdout);
      std::fflush(stderr);
      std::_Exit(result.exit_code);
    }
    // Time limits and pacing move on while the window is idle.
    context.request_repaint_after(std::chrono::milliseconds(16));
  }
  // 12. The input method follows the text cursor, not the whole field.
  if (auto area = context.ime_area()) {
    area->field = area->cursor;
    context.output().ime = area;
  }
}

bool Shell::may_close(Context&) {
  auto& s = state_;
  auto& d = s.document;
  if (d.quit_without_saving) return true;
  app::autosave_sidecar(s);
  if (!app::marks_unsaved(s)) return true;
  // The marks are still only in memory: they go nowhere without the user.
  const std::string reason = d.status_text.value_or("The annotation file could not be saved");
  fs::path home = base::utf8_lossy(std::getenv("HOME") ? std::getenv("HOME") : "");
  std::string stem = d.path.stem().string();
  std::string name = stem.empty() || !base::is_valid_utf8(stem) ? "document.zelk" : stem + ".zelk";
  d.quit_prompt = app::QuitPrompt{reason, base::utf8_lossy((home.empty() ? fs::path(name) : home / name).string()),
                                  true};
  return false;
}

void Shell::save(Storage&) {
  auto& s = state_;
  app::autosave_sidecar(s);
  const auto& d = s.document;
  if (app::is_local(d)) {
    (void)core::record_history_item(s.history, base::utf8_lossy(d.path.string()), core::HistoryItemType::LocalPdf,
                                    d.zoom, std::nullopt, std::nullopt);
  } else if (const auto* room = std::get_if<app::RoomDocument>(&d.source)) {
    (void)core::record_history_item(s.history, room->room_code, core::HistoryItemType::RemoteRoom, d.zoom, std::nullopt,
                                    room->room_name);
  }
}

}  // namespace tolvarine::client::program
