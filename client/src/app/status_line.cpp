// The status line: the last status text, shown for a few seconds at the
// bottom left of the window.
#include <imgui.h>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"

namespace tolvarine::client::app {
namespace {
constexpr auto kShownFor = std::chrono::seconds(6);
}

void status_line_stage(AppState& state, toolkit::Context& context) {
  const auto& d = app::record_of<app::DocumentRecord>(state);
  if (!d.status_text) return;
  auto age = toolkit::Clock::now() - d.status_time;
  if (age > kShownFor) return;
  context.request_repaint_after(kShownFor - age);
  ImGuiIO& io = ImGui::GetIO();
  ImVec2 size = ImGui::CalcTextSize(d.status_text->c_str());
  float x = 12, y = io.DisplaySize.y - size.y - 20;
  // Above the page pill, which shares the bottom-left corner, and above the
  // window a student is offered the pass in once a lesson ends (its
  // buttons stay in sight).
  for (const std::string_view below : {std::string_view("page_pill"), chrome::kStatusLineStandsAbove})
    if (const auto r = chrome::find_chrome_rect(context, below);
        r && x - 8 < r->right && x + size.x + 8 > r->left && y + size.y + 6 > r->top && y - 6 < r->bottom)
      y = r->top - 8 - size.y - 6;
  ImDrawList* layer = ImGui::GetForegroundDrawList();
  using namespace toolkit;
  chrome::register_chrome_rect(context, "status_line", {x - 8, y - 6, x + size.x + 8, y + size.y + 6});
  context.paint(
      {RectShape{
          {x - 8, y - 6, x + size.x + 8, y + size.y + 6}, {6, 6, 6, 6}, {25, 23, 21, 235}, {1, {60, 52, 40, 255}}}},
      layer);
  context.paint({TextShape{{x, y}, *d.status_text, ImGui::GetFontSize(), {240, 232, 220, 255}}}, layer);
}
}  // namespace tolvarine::client::app
