/*
 * Works out how far the settings panel and the tips reach down from the board's top, taking the
 * tool that needs the most. tallest_top_rows makes each tool active in turn, lays out its rows in
 * an off-screen window and measures them. Afterwards the tool and selection are put back, and the
 * rects and shapes the trial added are dropped. top_rows_key collects the geometry and flags
 * around such a measurement as one value, while drawn_top_rows reads the rects registered under
 * the two pills' names.
 */
#include "tolvarine/client/chrome/tool_settings/top_rows.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <utility>

#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/buttons/registry_marks.hpp"
#include "tolvarine/client/chrome/instrument_toolbars.hpp"
#include "tolvarine/client/chrome/pills/tip_pill.hpp"
#include "tolvarine/client/chrome/tool_settings/panel.hpp"
#include "tolvarine/client/records/tool_state.hpp"
#include "tolvarine/client/records/toolbars.hpp"

namespace tolvarine::client::chrome {
namespace {

constexpr ImGuiWindowFlags kLayoutFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                          ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoSavedSettings |
                                          ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoFocusOnAppearing |
                                          ImGuiWindowFlags_NoBringToFrontOnFocus;

// The height of what `lay_out` puts in one group, under its own id.
template <class F>
float group_height(int id, F&& lay_out) {
  // Gives each measured group its own id scope, so equal labels under different tools do not
  // collide.
  ImGui::PushID(id);
  ImGui::BeginGroup();
  lay_out();
  ImGui::EndGroup();
  ImGui::PopID();
  // After EndGroup the whole group is ImGui's last item, so this is the height of everything laid
  // out in it.
  return ImGui::GetItemRectSize().y;
}

// The tool and the selection of the state, given back when the layout ends.
class KeptTool {
 public:
  explicit KeptTool(app::AppState& state)
      : state_(state),
        tool_(app::record_of<records::ToolState>(state).active_tool),
        selection_(std::move(app::record_of<records::ToolState>(state).selection)) {
    // Moving from an optional leaves it engaged, so the reset is what makes the state show no
    // selection during the layout.
    app::record_of<records::ToolState>(state).selection.reset();
  }
  KeptTool(const KeptTool&) = delete;
  KeptTool& operator=(const KeptTool&) = delete;
  // Writes both values back on every way out of the scope. The state must outlive this object,
  // which holds a reference to it.
  ~KeptTool() {
    app::record_of<records::ToolState>(state_).active_tool = tool_;
    app::record_of<records::ToolState>(state_).selection = std::move(selection_);
  }

 private:
  app::AppState& state_;
  std::uint8_t tool_;
  std::optional<core::MarkupKind> selection_;
};

}  // namespace

TopRowsKey top_rows_key(const app::AppState& state, toolkit::Context& context, base::Rect board) {
  TopRowsKey key;
  // Rounding keeps the key steady under changes below a pixel: 800.2 and 800.4 both give 800.
  key.width = std::round(board.width());
  // With no rail registered, both rail fields keep their initial values.
  if (const std::optional<base::Rect> rail = find_rect(context, "tool_rail")) {
    key.rail_top = std::round(rail->top);
    key.rail_right = std::round(rail->right);
  }
  key.settings = app::record_of<records::ToolbarState>(state).show_tool_settings;
  key.tips = toolbar_tips_due(state);
  key.fullscreen = app::record_of<app::ShellRecord>(state).fullscreen;
  key.toolbar = std::string(chrome::shown_toolbar_name(state));
  return key;
}

float tallest_top_rows(app::AppState& state, toolkit::Context& context, base::Rect board) {
  if (app::record_of<app::ShellRecord>(state).fullscreen ||
      (!app::record_of<records::ToolbarState>(state).show_tool_settings && !toolbar_tips_due(state)))
    return 0;
  // Both counts are taken before the trial layout and mark where its leftovers are cut off at the
  // end.
  const std::size_t rects = registry_size(context);
  const std::size_t shapes = context.shapes().size();
  const float panel_width = tool_settings_panel_width(board);
  float tallest = 0;
  {
    KeptTool kept(state);
    // Far above the screen, and at no opacity: nothing it lays out is seen
    // or can be pointed at. It stands where the panel's left edge does, so
    // rows that wrap to what the screen leaves them wrap here alike.
    ImGui::SetNextWindowPos(ImVec2(tool_settings_panel_left(context, board), -20000));
    // The window spans -20000 to -10000, so even a very tall panel stays above the screen.
    ImGui::SetNextWindowSize(ImVec2(panel_width, 10000));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kToolSettingsPaddingX, kToolSettingsPaddingY));
    ImGui::Begin("##top_rows_layout", nullptr, kLayoutFlags);
    // ImGui takes the window padding at Begin, so it can be popped at once and does not reach the
    // contents.
    ImGui::PopStyleVar();
    ImGui::PushStyleVar(ImGuiStyleVar_Alpha, 0.0f);
    // Tools can share tips, so heights are kept by text and width limit, and each pair is laid out
    // once.
    std::map<std::pair<std::string, float>, float> tip_heights;
    for (std::size_t tool = 0; tool < core::kToolCount; ++tool) {
      app::record_of<records::ToolState>(state).active_tool = static_cast<std::uint8_t>(tool);
      std::optional<base::Rect> panel;
      if (tool_settings_panel_shown(state)) {
        const float height = group_height(static_cast<int>(tool), [&] {
          // A fresh section state for each tool keeps one tool's layout from affecting the next.
          ToolPanelState sections;
          (void)tool_settings_panel_body(state, context, sections);
        });
        // The measured group leaves out the padding, so it is added twice. A board top of 40 and a
        // height of 50 give a panel from 52 to 102 plus both paddings.
        const float top = board.top + 12;
        panel = base::Rect{board.left, top, board.left + panel_width, top + height + 2 * kToolSettingsPaddingY};
      }
      // Without a panel the bottom starts at the board's top, so that tool adds 0 unless its tips
      // reach lower.
      float bottom = panel ? panel->bottom : board.top;
      if (tip_pill_shown(state)) {
        const TipPillPlace place = tip_pill_place(context, board, panel);
        float row = 0;
        for (const std::string& tip : tips_to_show(state)) {
          auto [it, fresh] = tip_heights.try_emplace({tip, place.width_limit}, 0.0f);
          if (fresh)
            it->second = group_height(1000 + static_cast<int>(tip_heights.size()),
                                      [&] { (void)tip_bar_row(context, tip, true, place.width_limit); });
          // The tallest tip counts, not the sum of them all.
          row = std::max(row, it->second);
        }
        bottom = std::max(bottom, place.top + row + 2 * kTipPillPaddingY);
      }
      tallest = std::max(tallest, bottom - board.top);
    }
    ImGui::PopStyleVar();
    ImGui::End();
  }
  // Left in the registry, the trial's rects could be found by later lookups as if they were on
  // screen.
  drop_rects_after(context, rects);
  auto& kept_shapes = context.shapes_mut();
  // Shapes queued before the trial stay; those after the mark would otherwise be painted with the
  // frame.
  if (kept_shapes.size() > shapes)
    kept_shapes.erase(kept_shapes.begin() + static_cast<std::ptrdiff_t>(shapes), kept_shapes.end());
  return tallest;
}

// Distances are from the board's top, and the result is 0 when neither pill has a registered rect.
float drawn_top_rows(toolkit::Context& context, base::Rect board) {
  float bottom = 0;
  for (const char* name : {"settings_pill", "tip_pill"})
    if (const std::optional<base::Rect> r = find_rect(context, name)) bottom = std::max(bottom, r->bottom - board.top);
  return bottom;
}

}  // namespace tolvarine::client::chrome
