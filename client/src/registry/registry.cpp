#include "tolvarine/client/registry/registry.hpp"

#include <algorithm>

namespace tolvarine::client::registry {

void Registry::stage(std::string_view name, StageBody body) {
  if (!stages_.emplace(std::string(name), std::move(body)).second) duplicates_.push_back("stage " + std::string(name));
}

void Registry::window(WindowRow row) {
  if (row.modal_open) gates_.push_back({row.name, row.modal_open});
  windows_.push_back(std::move(row));
}

void Registry::modal_gate(ModalGate gate) { gates_.push_back(std::move(gate)); }

void Registry::menu_rows(Menu menu, MenuRows rows) { menus_[menu].push_back(std::move(rows)); }

void Registry::command(Command command) {
  if (find_command(command.name)) duplicates_.push_back("command " + std::string(command.name));
  else commands_.push_back(std::move(command));
}

void Registry::command_shortcut(CommandShortcut shortcut) { command_shortcuts_.push_back(shortcut); }

void Registry::tool_key(ToolKey key) { tool_keys_.push_back(key); }

void Registry::open_handler(OpenHandler handler) { open_handlers_.push_back(std::move(handler)); }

void Registry::preference_page(std::string_view page, PreferencePageBody body) {
  if (!preference_pages_.emplace(std::string(page), std::move(body)).second)
    duplicates_.push_back("preference page " + std::string(page));
}

void Registry::document_step(DocumentMoment moment, DocumentStep step) {
  document_steps_[moment].push_back(std::move(step));
}

const std::vector<DocumentStep>& Registry::document_steps(DocumentMoment moment) const {
  static const std::vector<DocumentStep> none;
  const auto it = document_steps_.find(moment);
  return it == document_steps_.end() ? none : it->second;
}

void Registry::page_renderer(PageRenderer renderer) {
  if (renderer_) duplicates_.push_back("page renderer");
  else renderer_ = std::move(renderer);
}

const PreferencePageBody* Registry::preference_page_body(std::string_view page) const {
  const auto it = preference_pages_.find(page);
  return it == preference_pages_.end() ? nullptr : &it->second;
}

const StageBody* Registry::stage_body(std::string_view name) const {
  const auto it = stages_.find(name);
  return it == stages_.end() ? nullptr : &it->second;
}

const std::vector<MenuRows>& Registry::rows_of(Menu menu) const {
  static const std::vector<MenuRows> none;
  const auto it = menus_.find(menu);
  return it == menus_.end() ? none : it->second;
}

const Command* Registry::find_command(std::string_view name) const {
  const auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
  return it == commands_.end() ? nullptr : &*it;
}

Registry& registry() {
  static Registry instance;
  static const bool filled = (register_features(instance), true);
  (void)filled;
  return instance;
}

bool run_command(std::string_view name, app::AppState& state, toolkit::Context& context) {
  const Command* command = registry().find_command(name);
  if (!command) return false;
  command->run(state, context);
  return true;
}

}  // namespace tolvarine::client::registry
