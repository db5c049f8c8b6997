#include "tolvarine/client/app/state.hpp"

#include <random>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::app {
namespace fs = std::filesystem;

fs::path settings_folder(const fs::path& settings_file) {
  fs::path parent = settings_file.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

DocumentRecord new_document_record() {
  DocumentRecord d;
  reset_markup(d);
  return d;
}

void reset_markup(DocumentRecord& d) {
  d.markup_doc = std::make_shared<crdt::Doc>();
  d.markup_undo = core::new_markup_undo_manager(d.markup_doc);
  d.markup = core::new_markup_state();
  d.mask_flash_tracker = {};
}

bool is_local(const DocumentRecord& d) { return std::holds_alternative<LocalDocument>(d.source); }
bool is_room(const DocumentRecord& d) { return std::holds_alternative<RoomDocument>(d.source); }

bool hosts_room(const DocumentRecord& d) {
  const auto* room = std::get_if<RoomDocument>(&d.source);
  return room && !room->room_code.empty() && d.room_host;
}

AppState construct_app_state(core::LoadedSettings settings, std::unique_ptr<platform::CredentialStore> credentials) {
  AppState state;
  state.credentials = credentials ? std::move(credentials) : std::make_unique<platform::MemoryCredentialStore>();
  state.document = new_document_record();
  thread_local std::mt19937_64 random{std::random_device{}()};
  state.tip_index = std::uniform_int_distribution<std::uint64_t>(0, 7)(random);
  state.shell.created = toolkit::Clock::now();
  state.history = std::move(settings);
  state.tools.remembered = tools::remembered_tools_from_settings(state.history.config);
  state.toolbars.favorites = chrome::favorites_from_settings(state.history.config);
  return state;
}

void apply_layout_prefs(AppState& state) {
  const auto& config = state.history.config;
  chrome::apply_toolbar_prefs(state.toolbars, config);
  state.toolbars.show_tool_settings = config.show_tool_settings;
  state.toolbars.show_bottom_bar = config.show_bottom_bar;
  state.toolbars.two_page_cover_page = config.two_page_cover_page;
  state.toolbars.page_view_mode = config.page_view_mode;
}

void set_status_text(AppState& state, std::string text) {
  state.document.status_text = std::move(text);
  state.document.status_time = toolkit::Clock::now();
}

}  // namespace tolvarine::client::app
