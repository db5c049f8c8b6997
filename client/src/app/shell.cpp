#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/hidden_bars/reading.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/updates.hpp"
#include "tolvarine/client/app/playback/score_playback.hpp"
#include "tolvarine/client/app/score_map/score_map.hpp"
#include "tolvarine/client/app/shell_app.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/frame/body.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/rooms/state.hpp"
#include "tolvarine/client/test_driver/driver.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/spruce_pass.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/platform/instance/single_instance.hpp"
#include "tolvarine/platform/playback/score_player.hpp"

namespace tolvarine::client::app {
namespace fs = std::filesystem;
using namespace toolkit;

std::string window_title(const AppState& state) {
  const auto& d = state.document;
  auto file_name = [&]() -> std::optional<std::string> {
    std::string name = d.path.filename().string();
    if (name.empty() || !base::is_valid_utf8(name)) return std::nullopt;
    return name;
  };
  if (std::holds_alternative<NoDocument>(d.source)) return "Tolvarine";
  if (std::holds_alternative<LocalDocument>(d.source)) {
    auto name = file_name();
    return name ? *name + " - Tolvarine" : "Tolvarine";
  }
  const auto& room = std::get<RoomDocument>(d.source);
  if (room.room_name && !room.room_name->empty()) return *room.room_name + " - Tolvarine";
  if (auto name = file_name()) return *name + " - Tolvarine";
  return "Room " + room.room_code + " - Tolvarine";
}

void filter_ime_events(bool& composing, bool& committed, bool widget_has_focus, std::vector<RawEvent>& events) {
  composing = composing && widget_has_focus;
  std::vector<std::string> commits;
  for (const auto& e : events) {
    if (const auto* ime = std::get_if<ImeEvent>(&e)) {
      if (ime->kind == ImeKind::Enabled) composing = true;
      if (ime->kind == ImeKind::Preedit) composing = !ime->text.empty();
      if (ime->kind == ImeKind::Commit) {
        composing = false;
        commits.push_back(ime->text);
      }
    }
  }
  bool previous_commits = committed;
  std::erase_if(events, [&](const RawEvent& e) {
    if (const auto* key = std::get_if<KeyEvent>(&e)) {
      bool plain = !key->modifiers.ctrl && !key->modifiers.command && !key->modifiers.mac_cmd;
      if (key->pressed && plain && composing) return true;
      if (key->pressed && plain && previous_commits && (key->key == Key::Enter || key->key == Key::Escape)) return true;
    }
    if (const auto* text = std::get_if<TextEvent>(&e))
      return std::find(commits.begin(), commits.end(), text->text) != commits.end();
    return false;
  });
  committed = !commits.empty();
}

void Shell::raw_input_hook(Context& context, RawInput& input) {
  context.make_current();
  bool focus = ImGui::GetIO().WantTextInput;
  filter_ime_events(state_.shell.ime_composing, state_.shell.ime_committed, focus, input.events);
}

bool route_special_open(AppState& state, const fs::path& path) {
  for (const auto& take : registry::registry().open_handlers())
    if (take(state, path)) return true;
  return false;
}

void open_handed_over_paths(AppState& state, Context& context, std::vector<fs::path> paths) {
  for (auto& path : paths) {
    context.focus_window();
    if (route_special_open(state, path)) continue;
    if (!is_room(state.document)) {
      open_document(state, context, path);
      if (is_local(state.document)) state.document.markup_undo->clear();
    } else {
      state.document.pending_open_path = std::move(path);
    }
  }
}

void open_dropped_files(AppState& state, Context& context) {
  for (const auto& dropped : context.input().dropped_files) {
    if (!dropped.path) continue;
    const fs::path path = *dropped.path;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    if (route_special_open(state, path)) continue;
    open_document(state, context, path);
    if (is_local(state.document) && state.document.path == path) {
      state.document.markup_undo->clear();
      break;
    }
  }
}

void end_background_work(AppState& state) {
  // The library's worker answers the request at work and ends, and what
  // the library holds unsaved is written: nothing touches the user's folder
  // once the program has gone.
  if (app::record_of<library::LibraryState>(state).controller)
    for (const auto& failure : core::library::close_library(*app::record_of<library::LibraryState>(state).controller,
                                                            std::chrono::steady_clock::now())
                                   .error_texts)
      std::fprintf(stderr, "[library] %s\n", failure.c_str());
  wait_for_score_map_threads();
  wait_for_reading_threads();
  // A player's render worker ends before its next chunk once the player is gone.
  app::record_of<app::ScorePlaybackRecord>(state).slot.player.reset();
  platform::wait_for_render_workers();
  // An update check or download still asking the feed ends too (within its
  // time-out): at exit the network library's tables are gone.
  updates::wait_for_update_jobs();
  // A live room's connection is let go and given a moment to end: its
  // thread uses the TLS library, whose tables are gone once the process ends.
  if (auto handles = app::record_of<rooms::RoomsState>(state).connection.handles) {
    handles->stop_requested.store(true);
    app::record_of<rooms::RoomsState>(state).connection = platform::SyncConnection{};
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!handles->ended.load() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

Shell::~Shell() { end_background_work(state_); }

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
    std::string title = window_title(s);
    if (title != s.shell.window_title) {
      s.shell.window_title = title;
      context.send_title(std::move(title));
    }
  }
  // 4. Paths from later starts (or a later start's request for the window),
  // 5. dropped files.
  if (platform::open_queues().take_window_request()) context.focus_window();
  open_handed_over_paths(s, context, platform::drain_open_queue());
  open_dropped_files(s, context);
  // 10., 11. The frame body.
  s.shell.tool_frame_flag = false;
  frame::frame_body(s, context);
  // The scripted test's step, once per frame after the frame body.
  if (app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(s)) {
    auto driver = std::move(app::record_of<std::shared_ptr<test_driver::CrossTestDriver>>(s));
    auto result = test_driver::run_test_driver_step(*driver, s, context, std::nullopt);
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
  autosave_sidecar(s);
  if (!marks_unsaved(s)) return true;
  // The marks are still only in memory: they go nowhere without the user.
  const std::string reason = d.status_text.value_or("The annotation file could not be saved");
  fs::path home = base::utf8_lossy(std::getenv("HOME") ? std::getenv("HOME") : "");
  std::string stem = d.path.stem().string();
  std::string name = stem.empty() || !base::is_valid_utf8(stem) ? "document.zelk" : stem + ".zelk";
  d.quit_prompt = QuitPrompt{reason, base::utf8_lossy((home.empty() ? fs::path(name) : home / name).string()), true};
  return false;
}

void Shell::save(Storage&) {
  auto& s = state_;
  autosave_sidecar(s);
  const auto& d = s.document;
  if (is_local(d)) {
    (void)core::record_history_item(s.history, base::utf8_lossy(d.path.string()), core::HistoryItemType::LocalPdf,
                                    d.zoom, std::nullopt, std::nullopt);
  } else if (const auto* room = std::get_if<RoomDocument>(&d.source)) {
    (void)core::record_history_item(s.history, room->room_code, core::HistoryItemType::RemoteRoom, d.zoom, std::nullopt,
                                    room->room_name);
  }
}

}  // namespace tolvarine::client::app
