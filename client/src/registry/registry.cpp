/*
 * Collects what the client's features plug in, such as stages, menu rows, commands and document
 * steps, and looks it up or runs it for the rest of the client. Registration happens when
 * registry() is first called. After that, lookups answer with null, an empty list or a default
 * value where nothing was registered. Places for a single entry keep the first one and name later
 * ones in duplicates_, while lists keep their entries in the order they were added.
 */
#include "tolvarine/client/registry/registry.hpp"

#include <algorithm>
#include <type_traits>

namespace tolvarine::client::registry {
namespace {

// Puts the value under its key unless one is there; a second one is named in
// `duplicates` ("stage metronome").
template <class Map, class Key, class Value>
void put_once(Map& map, Key key, Value value, std::vector<std::string>& duplicates, std::string_view kind) {
  std::string name;
  // to_string widens a uint8_t key to an int, so a second page for tool 12 is reported as "tool
  // settings page 12".
  if constexpr (std::is_integral_v<Key>) name = std::to_string(key);
  else name = std::string(key);
  if (!map.emplace(key, std::move(value)).second) duplicates.push_back(std::string(kind) + " " + name);
}

// The value under the key, or null.
template <class Map, class Key>
const typename Map::mapped_type* value_at(const Map& map, const Key& key) {
  // The pointer leads into the map, so it holds only as long as the entry does.
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}

// The list under the key; an empty one when there is none.
template <class Map, class Key>
const typename Map::mapped_type& list_or_none(const Map& map, const Key& key) {
  // Static because callers receive a reference that has to outlive this call.
  static const typename Map::mapped_type none;
  const auto* list = value_at(map, key);
  return list ? *list : none;
}

// The list under the key, made empty the first time.
template <class Map>
typename Map::mapped_type& list_at(Map& map, std::string_view key) {
  // Searching first means a std::string is built only when the key is new.
  auto it = map.find(key);
  if (it == map.end()) it = map.emplace(std::string(key), typename Map::mapped_type{}).first;
  return it->second;
}

}  // namespace

void Registry::stage(std::string_view name, StageBody body) {
  put_once(stages_, std::string(name), std::move(body), duplicates_, "stage");
}

void Registry::window(WindowRow row) {
  // A window with a modal test also becomes a modal gate. This has to come first, because the next
  // line moves the row away.
  if (row.modal_open) gates_.push_back({row.name, row.modal_open});
  windows_.push_back(std::move(row));
}

void Registry::modal_gate(ModalGate gate) { gates_.push_back(std::move(gate)); }

void Registry::menu_rows(Menu menu, MenuRows rows) { menus_[menu].push_back(std::move(rows)); }

void Registry::menu_slot_rows(MenuSlot slot, MenuRows rows) { list_at(slots_, slot).push_back(std::move(rows)); }

void Registry::append_slot_rows(MenuSlot slot, app::AppState& state, toolkit::Context& context,
                                std::vector<chrome::MenuEntry>& out) const {
  // A slot without registered rows adds nothing to the menu.
  if (const auto* list = value_at(slots_, slot))
    for (const MenuRows& rows : *list) rows(state, context, out);
}

void Registry::page_input(std::string_view name, PageInput input) {
  put_once(page_inputs_, std::string(name), std::move(input), duplicates_, "page input");
}

// False both when no input has this name and when the input ran and answered false, so a caller
// cannot tell the two apart.
bool Registry::run_page_input(std::string_view name, app::AppState& state, toolkit::Context& context,
                              const tools::CanvasContext& canvas) const {
  const PageInput* input = value_at(page_inputs_, name);
  return input && (*input)(state, context, canvas);
}

void Registry::tool_settings_page(std::uint8_t tool, ToolSettingsPage page) {
  put_once(tool_pages_, tool, std::move(page), duplicates_, "tool settings page");
}

const ToolSettingsPage* Registry::tool_settings_page_of(std::uint8_t tool) const { return value_at(tool_pages_, tool); }

void Registry::timeline_view(TimelineViewOf view) {
  if (timeline_view_) duplicates_.push_back("timeline view");
  else timeline_view_ = std::move(view);
}

// Falls back to a default TimelineView, so callers need no test for a missing view.
TimelineView Registry::timeline_view_of(const app::AppState& state) const {
  return timeline_view_ ? timeline_view_(state) : TimelineView{};
}

TimelineView timeline_view(const app::AppState& state) { return registry().timeline_view_of(state); }

void Registry::board_room_part(BoardRoomPart part) {
  // One filled member is enough to make the place taken. Parts are not merged, so a feature has to
  // bring all the members it wants in one call.
  if (board_room_.before_pages || board_room_.viewfinder_margin || board_room_.scrolled || board_room_.after_pages)
    duplicates_.push_back("board room part");
  else board_room_ = std::move(part);
}

void Registry::board_painter(BoardPainter painter) { board_painters_.push_back(std::move(painter)); }

void Registry::page_requests(PageRequests requests) { page_requests_.push_back(std::move(requests)); }

void Registry::item_tap(std::uint8_t variant, ItemTap tap) {
  put_once(item_taps_, variant, std::move(tap), duplicates_, "item tap");
}

const ItemTap* Registry::item_tap_of(std::uint8_t variant) const { return value_at(item_taps_, variant); }

void Registry::item_double_click(std::uint8_t variant, ItemTap open) {
  put_once(item_double_clicks_, variant, std::move(open), duplicates_, "item double click");
}

const ItemTap* Registry::item_double_click_of(std::uint8_t variant) const {
  return value_at(item_double_clicks_, variant);
}

void Registry::page_follow(PageFollow follow) {
  if (page_follow_) duplicates_.push_back("page follow");
  else page_follow_ = std::move(follow);
}

void Registry::failed_players(FailedPlayers check) { failed_players_.push_back(std::move(check)); }

void Registry::bar_fixer_part(BarFixerPart part) {
  // As with the board room part, either member alone blocks a second registration.
  if (bar_fixer_.with_session || bar_fixer_.hand_bar) duplicates_.push_back("bar fixer part");
  else bar_fixer_ = std::move(part);
}

// False without a registered session function, and otherwise whatever that function answers. The
// work is only passed on here, so whether it runs is up to the part.
bool with_bar_fixer_session(app::AppState& state, const BarSessionWork& work) {
  const BarFixerPart& part = registry().bar_fixer_part();
  return part.with_session && part.with_session(state, work);
}

bool hand_bar_to_fixer(app::AppState& state, const BarSessionWork& choose) {
  const BarFixerPart& part = registry().bar_fixer_part();
  return part.hand_bar && part.hand_bar(state, choose);
}

// A part may leave members empty. The four free functions below test the one they need before
// calling it, and fall back to a default view, false or no action.
void Registry::sounding_part(SoundingPart part) {
  if (sounding_.view || sounding_.tape_has_notes || sounding_.toggle_staff || sounding_.toggle_chord)
    duplicates_.push_back("sounding part");
  else sounding_ = std::move(part);
}

SoundingView sounding_view(app::AppState& state) {
  const SoundingPart& part = registry().sounding_part();
  return part.view ? part.view(state) : SoundingView{};
}

bool tape_has_notes(app::AppState& state, std::string_view tape_id) {
  const SoundingPart& part = registry().sounding_part();
  return part.tape_has_notes && part.tape_has_notes(state, tape_id);
}

void toggle_staff_sound(app::AppState& state, const std::string& staff_id) {
  if (const SoundingPart& part = registry().sounding_part(); part.toggle_staff) part.toggle_staff(state, staff_id);
}

void toggle_chord_sound(app::AppState& state, const std::string& stamp_id, bool sounding) {
  if (const SoundingPart& part = registry().sounding_part(); part.toggle_chord)
    part.toggle_chord(state, stamp_id, sounding);
}

void Registry::presentation_role(PresentationRoleOf role) {
  if (presentation_role_) duplicates_.push_back("presentation role");
  else presentation_role_ = std::move(role);
}

PresentationRole Registry::presentation_role_of(const app::AppState& state) const {
  return presentation_role_ ? presentation_role_(state) : PresentationRole{};
}

PresentationRole presentation_role(const app::AppState& state) { return registry().presentation_role_of(state); }

void Registry::top_bar_controls(std::string_view place, TopBarControls controls) {
  list_at(top_bar_, place).push_back(std::move(controls));
}

void Registry::run_top_bar_controls(std::string_view place, app::AppState& state, toolkit::Context& context,
                                    chrome::TopBarRow& row) const {
  // A place without controls leaves the row as it was.
  if (const auto* list = value_at(top_bar_, place))
    for (const TopBarControls& controls : *list) controls(state, context, row);
}

void Registry::settings_row(std::string_view name, SettingsRow row) {
  put_once(settings_rows_, std::string(name), std::move(row), duplicates_, "settings row");
}

// Returns whether the row exists, not what it did. This differs from run_page_input, which passes
// on the input's own answer.
bool Registry::run_settings_row(std::string_view name, app::AppState& state, toolkit::Context& context,
                                const SettingsRowContext& row) const {
  const SettingsRow* found = value_at(settings_rows_, name);
  if (found) (*found)(state, context, row);
  return found != nullptr;
}

void run_document_steps(DocumentMoment moment, app::AppState& state) {
  // The loop walks the registry's own list by reference, so a step must not register another step
  // for the same moment: push_back could move the elements while they are being visited.
  for (const auto& step : registry().document_steps(moment)) step(state);
}

void Registry::board_cover(OpenTest covers) { covers_.push_back(std::move(covers)); }

bool Registry::board_covered(const app::AppState& state) const {
  // One cover that reports true is enough, and the tests after it are not run.
  return std::any_of(covers_.begin(), covers_.end(), [&](const OpenTest& covers) { return covers(state); });
}

void Registry::command(Command command) {
  // Commands are kept in registration order rather than in a map, so a taken name is found by
  // searching the list.
  if (find_command(command.name)) duplicates_.push_back("command " + std::string(command.name));
  else commands_.push_back(std::move(command));
}

void Registry::command_shortcut(CommandShortcut shortcut) { command_shortcuts_.push_back(shortcut); }

void Registry::tool_key(ToolKey key) { tool_keys_.push_back(key); }

// Steps add up: several may share one tool, whereas a tool's settings page can be registered only
// once.
void Registry::tool_key_step(std::string_view tool, std::function<void(app::AppState&, toolkit::Context&)> step) {
  list_at(tool_key_steps_, tool).push_back(std::move(step));
}

const std::vector<std::function<void(app::AppState&, toolkit::Context&)>>& Registry::tool_key_steps(
    std::string_view tool) const {
  return list_or_none(tool_key_steps_, tool);
}

void Registry::open_handler(OpenHandler handler) { open_handlers_.push_back(std::move(handler)); }

void Registry::preference_page(std::string_view page, PreferencePageBody body) {
  put_once(preference_pages_, std::string(page), std::move(body), duplicates_, "preference page");
}

void Registry::document_step(DocumentMoment moment, DocumentStep step) {
  document_steps_[moment].push_back(std::move(step));
}

const std::vector<DocumentStep>& Registry::document_steps(DocumentMoment moment) const {
  return list_or_none(document_steps_, moment);
}

void Registry::page_renderer(PageRenderer renderer) {
  if (renderer_) duplicates_.push_back("page renderer");
  else renderer_ = std::move(renderer);
}

const PreferencePageBody* Registry::preference_page_body(std::string_view page) const {
  return value_at(preference_pages_, page);
}

const StageBody* Registry::stage_body(std::string_view name) const { return value_at(stages_, name); }

const std::vector<MenuRows>& Registry::rows_of(Menu menu) const { return list_or_none(menus_, menu); }

// The pointer leads into commands_, so it must not be kept across a later registration, which may
// move the elements.
const Command* Registry::find_command(std::string_view name) const {
  const auto it = std::find_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; });
  return it == commands_.end() ? nullptr : &*it;
}

Registry& registry() {
  static Registry instance;
  // The comma expression gives the initialiser a value after register_features has run, and the
  // static keeps later calls from running it again. Registration code has to use the instance it
  // is handed: calling registry() from there would re-enter this initialiser while it is still
  // running, which is undefined behaviour in C++.
  static const bool filled = (register_features(instance), true);
  (void)filled;
  return instance;
}

// True means that the command was found and run, not that it achieved anything.
bool run_command(std::string_view name, app::AppState& state, toolkit::Context& context) {
  const Command* command = registry().find_command(name);
  if (!command) return false;
  // run is called without a test, so a command has to be registered with one.
  command->run(state, context);
  return true;
}

}  // namespace tolvarine::client::registry
