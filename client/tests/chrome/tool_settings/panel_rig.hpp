/*
 * Runs the settings panel in a headless runner and reads the outcome back from the drawn shapes,
 * the registered rectangles and the stored records. A test stores its records, writes the tool and
 * selection into the rig's state, draws with show, then clicks a point looked up among the shapes
 * and checks the state. Look-ups see only the latest frame, so one must be drawn before them and
 * again after any direct change of state. SettingsFile stands apart from the rig and lends a test
 * a temporary path for saved settings.
 */
#pragma once
// The tool settings panel in headless frames: the rig the panel and page
// tests share (a board, clicks, the shapes of the frame, stored records).

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/tool_settings/panel.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/toolkit/app.hpp"
#include "tolvarine/client/tools/stamps/placing.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::chrome {
namespace {

using core::MarkupKind;
using core::MarkupVariant;
using core::Tool;
using toolkit::LineShape;
using toolkit::RectShape;
using toolkit::TextShape;

// Look-ups by swatch compare the fill exactly, so these two must equal colours the panel offers.
constexpr core::Color kRed{196, 40, 40, 255};
constexpr core::Color kGreen{27, 138, 58, 255};

struct PanelRig {
  toolkit::HeadlessRunner runner{base::Rect{0, 0, 900, 600}};
  app::AppState state = app::construct_app_state(core::LoadedSettings{});
  base::Rect board{0, 26, 900, 600};
  // Gathers the panel's return value over all frames and is not reset, so it tells that some frame
  // reported a change, not which one.
  bool changed = false;
  std::optional<base::Rect> rail;  // the tool rail's rectangle of the frame

  PanelRig() {
    ui::install_font_definitions(runner.context());
    state.document.source = app::LocalDocument{};
  }
  // Writes only the tool's byte; a selection made before stays as it was.
  void tool(Tool t) { app::record_of<records::ToolState>(state).active_tool = core::tool_byte(t); }
  void frame(std::vector<toolkit::RawEvent> events = {}) {
    runner.frame_of(
        [&](toolkit::Context& c) {
          // Cleared at the start of each frame, so a rectangle found afterwards was registered in
          // that frame. The rail goes in before the panel is drawn, because the panel's left edge
          // depends on it.
          clear_registry(c);
          if (rail) register_rect(c, "tool_rail", *rail);
          changed |= tool_settings_panel(state, c, board);
        },
        std::move(events));
  }
  void show() {
    frame();
    frame();
  }
  // Move, press and release each get a frame of their own. The last frame has no events and draws
  // the state the click left, so shapes looked up next are current.
  void click(base::Point at) {
    frame({toolkit::PointerMoved{at}});
    frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, true, {}}});
    frame({toolkit::PointerButtonEvent{at, toolkit::PointerButton::Primary, false, {}}});
    frame();
  }
  // Collects copies in drawing order, going down into composites of any depth; the copies stay
  // valid when the next frame replaces the shapes. The visitor is a std::function because it has
  // to call itself.
  template <class T>
  std::vector<T> shapes() {
    std::vector<T> out;
    std::function<void(const toolkit::Shape&)> visit = [&](const toolkit::Shape& s) {
      if (const auto* t = std::get_if<T>(&s.kind)) out.push_back(*t);
      if (const auto* c = std::get_if<toolkit::CompositeShape>(&s.kind))
        for (const auto& inner : c->shapes) visit(inner);
    };
    for (const auto& s : runner.context().shapes()) visit(s.shape);
    return out;
  }
  std::vector<std::string> texts() {
    std::vector<std::string> out;
    for (const auto& t : shapes<TextShape>()) out.push_back(t.text);
    return out;
  }
  // Compares whole texts, so a sentence wrapped over several lines is not found.
  bool has_text(std::string_view text) {
    for (const auto& t : texts())
      if (t == text) return true;
    return false;
  }
  // The middle of the last text drawn as `label`.
  base::Point text_at(std::string_view label) {
    // The search ends at the first match in drawing order. The point lies 3 right of and 5 below
    // the text's position.
    for (const auto& t : shapes<TextShape>())
      if (t.text == label) return {t.pos.x + 3, t.pos.y + 5};
    // The failure does not stop the test: a caller goes on with the default point.
    ADD_FAILURE() << "no text " << label;
    return {};
  }
  std::optional<base::Rect> pill() { return find_rect(runner.context(), "settings_pill"); }
  // The swatch of a colour (its 14-point fill) in the panel.
  base::Point swatch(core::Color c) {
    // Red, green and blue are compared and the alpha is taken as 255; the width of 14 keeps other
    // rectangles of the same colour out.
    for (const auto& r : shapes<RectShape>())
      if (r.fill == toolkit::Color{c[0], c[1], c[2], 255} && r.rect.width() == 14)
        return base::Point{(r.rect.left + r.rect.right) / 2, (r.rect.top + r.rect.bottom) / 2};
    ADD_FAILURE() << "no swatch";
    return {};
  }
  template <class T>
  T stored(const T& record) {
    // Reads the markup document by the record's id alone, so an outdated copy will do as the
    // argument. A missing record gives a default one.
    return core::load_record_from_doc<T>(*state.document.markup_doc, core::record_kind_info(core::record_kind_v<T>).map,
                                         record.id)
        .value_or(T{});
  }
};

// A settings file in a fresh folder of its own, removed with it.
struct SettingsFile {
  // The order matters: members are initialised as declared, and path is built from dir.
  std::filesystem::path dir, path;
  explicit SettingsFile(const std::string& name)
      : dir(std::filesystem::temp_directory_path() / ("tolvarine-" + name + "-" + std::to_string(::getpid()))),
        path(dir / "history.json") {
    // Clears what an earlier run with the same process id may have left. Only the folder is made,
    // not the file, so a test can check that nothing was saved.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~SettingsFile() { std::filesystem::remove_all(dir); }
  // A copy's destructor would remove the folder while the other object still uses it.
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;
};

// Fills only the fields the type has, decided at compile time. Black differs from kRed and kGreen,
// so a restyle shows. The returned copy does not follow later changes; read those with rig.stored.
template <class T>
T placed(PanelRig& rig, std::string id) {
  T r;
  r.id = std::move(id);
  r.author = "me";
  if constexpr (requires { r.pos; }) r.pos = {0.3f, 0.4f};
  if constexpr (requires { r.points; }) r.points = {{0.1f, 0.1f}, {0.2f, 0.3f}};
  r.color = {0, 0, 0, 255};
  tools::store_placed_record(rig.state, r);
  return r;
}

// A record in Graphite, `fill` setting the rest, stored before the frames
// begin: the panel's undo steps are the only ones.
template <class T, class Fill>
T record_of(PanelRig& rig, std::string id, Fill&& fill) {
  T r;
  r.id = std::move(id);
  r.author = "me";
  if constexpr (requires { r.pos; }) r.pos = {0.3f, 0.4f};
  if constexpr (requires { r.start; }) {
    r.start = {0.2f, 0.3f};
    r.end = {0.5f, 0.3f};
  }
  r.color = {58, 58, 60, 255};
  // Runs after the defaults and before the store, so it can replace any of them.
  fill(r);
  tools::store_placed_record(rig.state, r);
  rig.state.document.markup_undo->clear();
  return r;
}

}  // namespace
}  // namespace tolvarine::client::chrome
