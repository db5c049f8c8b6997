/*
 * Does the window-level work around the open document: the title, the filtering of input-method
 * events, and the opening of files handed over or dropped on the window. Both ways of opening
 * offer a file to the registered handlers first and call open_document only when none takes it.
 * Exit work runs through the registry's document steps.
 */
#include "tolvarine/client/app/shell.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/platform/instance/single_instance.hpp"

namespace tolvarine::client::app {
namespace fs = std::filesystem;
using namespace toolkit;

std::string window_title(const AppState& state) {
  const auto& d = state.document;
  auto file_name = [&]() -> std::optional<std::string> {
    std::string name = d.path.filename().string();
    // A name that is not valid UTF-8 counts as no name, so the title falls back to the next
    // choice.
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

// Both flags carry over between calls, so the caller must pass the same two each time. The first
// pass reads the whole batch before the second removes anything, because a commit may stand behind
// the text event it repeats.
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
      // The flag still tells of the previous call, so an Enter or Escape that arrives one batch
      // after a commit is dropped.
      if (key->pressed && plain && previous_commits && (key->key == Key::Enter || key->key == Key::Escape)) return true;
    }
    // The commit event itself stays in the list, so dropping the equal text event leaves the text
    // there once.
    if (const auto* text = std::get_if<TextEvent>(&e))
      return std::find(commits.begin(), commits.end(), text->text) != commits.end();
    return false;
  });
  committed = !commits.empty();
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
      // An open room is not replaced at once; the path waits here.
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
    // Only a file that really became the open document ends the loop; otherwise the next dropped
    // file gets its turn.
    if (is_local(state.document) && state.document.path == path) {
      state.document.markup_undo->clear();
      break;
    }
  }
}

void end_background_work(AppState& state) { registry::run_document_steps(registry::DocumentMoment::Exit, state); }

}  // namespace tolvarine::client::app
