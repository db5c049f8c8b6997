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

void Registry::menu_slot_rows(MenuSlot slot, MenuRows rows) {
  auto it = slots_.find(slot);
  if (it == slots_.end()) it = slots_.emplace(std::string(slot), std::vector<MenuRows>{}).first;
  it->second.push_back(std::move(rows));
}

void Registry::append_slot_rows(MenuSlot slot, app::AppState& state, toolkit::Context& context,
                                std::vector<chrome::MenuEntry>& out) const {
  const auto it = slots_.find(slot);
  if (it == slots_.end()) return;
  for (const MenuRows& rows : it->second) rows(state, context, out);
}

void Registry::page_input(std::string_view name, PageInput input) {
  if (!page_inputs_.emplace(std::string(name), std::move(input)).second)
    duplicates_.push_back("page input " + std::string(name));
}

bool Registry::run_page_input(std::string_view name, app::AppState& state, toolkit::Context& context,
                              const tools::CanvasContext& canvas) const {
  const auto it = page_inputs_.find(name);
  return it != page_inputs_.end() && it->second(state, context, canvas);
}

void Registry::tool_settings_page(std::uint8_t tool, ToolSettingsPage page) {
  if (!tool_pages_.emplace(tool, std::move(page)).second)
    duplicates_.push_back("tool settings page " + std::to_string(tool));
}

const ToolSettingsPage* Registry::tool_settings_page_of(std::uint8_t tool) const {
  const auto it = tool_pages_.find(tool);
  return it == tool_pages_.end() ? nullptr : &it->second;
}

void Registry::timeline_view(TimelineViewOf view) {
  if (timeline_view_) duplicates_.push_back("timeline view");
  else timeline_view_ = std::move(view);
}

TimelineView Registry::timeline_view_of(const app::AppState& state) const {
  return timeline_view_ ? timeline_view_(state) : TimelineView{};
}

TimelineView timeline_view(const app::AppState& state) { return registry().timeline_view_of(state); }

void run_document_steps(DocumentMoment moment, app::AppState& state) {
  for (const auto& step : registry().document_steps(moment)) step(state);
}

void Registry::board_cover(OpenTest covers) { covers_.push_back(std::move(covers)); }

bool Registry::board_covered(const app::AppState& state) const {
  return std::any_of(covers_.begin(), covers_.end(), [&](const OpenTest& covers) { return covers(state); });
}

void Registry::command(Command command) {
  if (find_command(command.name)) duplicates_.push_back("command " + std::string(command.name));
  else commands_.push_back(std::move(command));
}

void Registry::command_shortcut(CommandShortcut shortcut) { command_shortcuts_.push_back(shortcut); }

void Registry::tool_key(ToolKey key) { tool_keys_.push_back(key); }

void Registry::tool_key_step(std::string_view tool, std::function<void(app::AppState&, toolkit::Context&)> step) {
  auto it = tool_key_steps_.find(tool);
  if (it == tool_key_steps_.end()) it = tool_key_steps_.emplace(std::string(tool), decltype(it->second){}).first;
  it->second.push_back(std::move(step));
}

const std::vector<std::function<void(app::AppState&, toolkit::Context&)>>& Registry::tool_key_steps(
    std::string_view tool) const {
  static const std::vector<std::function<void(app::AppState&, toolkit::Context&)>> none;
  const auto it = tool_key_steps_.find(tool);
  return it == tool_key_steps_.end() ? none : it->second;
}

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
