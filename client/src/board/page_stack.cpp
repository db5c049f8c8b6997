#include "tolvarine/client/board/page_stack.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>

#include "tolvarine/client/board/page_texture.hpp"
#include "tolvarine/client/tools/page_canvas.hpp"
#include "tolvarine/core/markup/doc/page_geometry.hpp"

namespace tolvarine::client::board {
namespace {

constexpr core::DocumentCrop kWholePage{0, 0, 1, 1, 0};

std::pair<float, float> shown_size(const app::AppState& state, std::size_t page) {
  const auto& d = state.document;
  auto size = page < d.page_sizes.size() ? d.page_sizes[page] : std::pair<float, float>{0, 0};
  auto [w, h] = displayed_page_size(size, d.document_crop_cache);
  return {w * d.zoom, h * d.zoom};
}

// Moves the layout cursor so that an item this wide sits in the middle of
// the viewport (at its left edge when wider).
void centre_next(float width, const PageStackInput& input) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const float left = window->DC.CursorStartPos.x;
  window->DC.CursorPos.x = left + std::max(0.0f, (input.viewport.width() - width) / 2);
}

void show_page(app::AppState& state, toolkit::Context& context, std::size_t page, const PageStackInput& input) {
  auto [w, h] = shown_size(state, page);
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImVec2 at = window->DC.CursorPos;
  const ImRect bb(at, ImVec2(at.x + w, at.y + h));
  ImGui::ItemSize(bb);
  ImGui::ItemAdd(bb, 0);
  const base::Rect shown{bb.Min.x, bb.Min.y, bb.Max.x, bb.Max.y};
  const auto& crop = state.document.document_crop_cache;
  if (!window->SkipItems && ImGui::IsRectVisible(bb.Min, bb.Max)) {
    context.paint(
        {page_quad(state.board.page_textures[page].id(), shown, page_texture_uvs(crop), toolkit::rgb(255, 255, 255))},
        window->DrawList);
    if (auto error = state.board.page_errors.find(page); error != state.board.page_errors.end())
      paint_page_error(context, window->DrawList, shown, page, error->second);
  }
  PagePlacement placement{std::nullopt, page, shown, full_page_rect(shown, crop)};
  tools::page_canvas_ui(state, context, placement, input.viewport, *input.report);
}

void show_spread_row(app::AppState& state, toolkit::Context& context, const core::Spread& spread,
                     const PageStackInput& input) {
  auto [w1, h1] = shown_size(state, spread.first);
  auto [w2, h2] = spread.second ? shown_size(state, *spread.second) : std::pair<float, float>{w1, h1};
  (void)h2;
  centre_next(w1 + kSpreadGap + w2, input);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(0, ImGui::GetStyle().ItemSpacing.y));
  ImGui::BeginGroup();
  show_page(state, context, spread.first, input);
  ImGui::SameLine(0, kSpreadGap);
  if (spread.second) {
    show_page(state, context, *spread.second, input);
  } else {
    // A lone page keeps the left half of its row.
    ImGui::Dummy(ImVec2(w2, h1));
  }
  ImGui::EndGroup();
  ImGui::PopStyleVar();
}

}  // namespace

void paint_page_error(toolkit::Context& context, ImDrawList* layer, base::Rect shown, std::uint64_t page,
                      const std::string& reason) {
  constexpr float kTextSize = 14, kMargin = 12;
  const std::string text = page_error_text(page, reason);
  const float width = ImGui::CalcTextSize(text.c_str()).x * kTextSize / ImGui::GetFontSize();
  const float left = std::max(shown.left + kMargin, (shown.left + shown.right - width) / 2);
  const float top = shown.top + std::max(kMargin, shown.height() * 0.4f);
  context.paint({toolkit::TextShape{{left, top}, text, kTextSize, toolkit::rgb(176, 32, 32)}}, layer);
}

std::string page_error_text(std::uint64_t page, const std::string& reason) {
  return "Page " + std::to_string(page + 1) + " could not be shown: " + reason;
}

std::pair<float, float> displayed_page_size(std::pair<float, float> size, const core::DocumentCrop& crop) {
  if (crop == kWholePage) return size;
  const bool turned = crop.rotation_degrees == 90 || crop.rotation_degrees == 270;
  const float width = turned ? size.second : size.first;
  return {width, width / core::page_aspect_ratio(crop, size.first, size.second)};
}

base::Rect full_page_rect(base::Rect shown, const core::DocumentCrop& crop) {
  const float cw = crop.right - crop.left, ch = crop.bottom - crop.top;
  if (!(cw > 0) || !(ch > 0)) return shown;
  const float gx = shown.width() / cw, gy = shown.height() / ch;
  const float left = shown.left - crop.left * gx, top = shown.top - crop.top * gy;
  return {left, top, left + gx, top + gy};
}

void show_page_stack(app::AppState& state, toolkit::Context& context, const PageStackInput& input) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  if (input.top_space > 0) window->DC.CursorPos.y += input.top_space;
  const std::size_t ready = state.board.page_textures.size();
  if (input.layout.two_page()) {
    for (const auto& spread : core::two_page_spreads(ready, input.layout.cover))
      show_spread_row(state, context, spread, input);
  } else {
    for (std::size_t page = 0; page < ready; ++page) {
      centre_next(shown_size(state, page).first, input);
      show_page(state, context, page, input);
    }
  }
  if (input.bottom_space > 0) {
    // The space ends the content; the spacing after the last row is not added to it.
    const float end = window->DC.CursorPos.y - (ready > 0 ? ImGui::GetStyle().ItemSpacing.y : 0.0f);
    window->DC.CursorMaxPos.y = std::max(window->DC.CursorMaxPos.y, end + input.bottom_space);
  }
}

}  // namespace tolvarine::client::board
