// The status line: the last status text, shown for a few seconds at the
// bottom left of the window.
#include "tolvarine/client/chrome/status_line.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>

#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::chrome {
namespace {
// Six seconds, and longer for a long text: about as long as it takes to
// read it (a word in a third of a second), at most half a minute.
std::chrono::milliseconds shown_for(std::string_view text) {
  const auto words = static_cast<long>(std::count(text.begin(), text.end(), ' ') + 1);
  return std::clamp(std::chrono::milliseconds(330 * words), std::chrono::milliseconds(6000),
                    std::chrono::milliseconds(30000));
}
}  // namespace

void status_line_stage(app::AppState& state, toolkit::Context& context) {
  const auto& d = app::record_of<app::DocumentRecord>(state);
  if (!d.status_text) return;
  auto age = toolkit::Clock::now() - d.status_time;
  const auto shown = shown_for(*d.status_text);
  if (age > shown) return;
  context.request_repaint_after(std::chrono::duration_cast<std::chrono::milliseconds>(shown - age));
  ImGuiIO& io = ImGui::GetIO();
  // A long text is broken into lines that fit the window, never cut off.
  const ui::TextLines lines = ui::wrap_text(*d.status_text, ImGui::GetFontSize(), io.DisplaySize.x - 40);
  const ImVec2 size(lines.extent.x, lines.extent.y);
  float x = 12, y = io.DisplaySize.y - size.y - 20;
  // Above the page pill, which shares the bottom-left corner, and above the
  // window a student is offered the pass in once a lesson ends (its
  // buttons stay in sight).
  for (const std::string_view below : {std::string_view("page_pill"), chrome::kStatusLineStandsAbove})
    if (const auto r = chrome::find_rect(context, below);
        r && x - 8 < r->right && x + size.x + 8 > r->left && y + size.y + 6 > r->top && y - 6 < r->bottom)
      y = r->top - 8 - size.y - 6;
  ImDrawList* layer = ImGui::GetForegroundDrawList();
  using namespace toolkit;
  chrome::register_rect(context, "status_line", {x - 8, y - 6, x + size.x + 8, y + size.y + 6});
  context.paint(
      {RectShape{
          {x - 8, y - 6, x + size.x + 8, y + size.y + 6}, {6, 6, 6, 6}, {25, 23, 21, 235}, {1, {60, 52, 40, 255}}}},
      layer);
  for (std::size_t i = 0; i < lines.lines.size(); ++i)
    context.paint({TextShape{{x, y + lines.line_height * static_cast<float>(i)},
                             lines.lines[i],
                             ImGui::GetFontSize(),
                             {240, 232, 220, 255}}},
                  layer);
}
}  // namespace tolvarine::client::chrome
