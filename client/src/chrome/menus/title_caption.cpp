// The score's name in full screen: the top row that shows it otherwise is
// hidden there, and so is the window's title.

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "tolvarine/client/app/shell_record.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/chrome/buttons/rail_button.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/chrome/menus/title_caption.hpp"
#include "tolvarine/client/ui/bidi/bidi.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/texts.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::chrome {
namespace {

constexpr float kSize = 13.5f;
constexpr float kPadX = 14, kPadY = 6;
// Separate keys: the first holds the CaptionMemory, the second the progress of the fade.
constexpr unsigned kMemoryId = 0x71c4a9e1u, kShownId = 0x71c4a9e2u;

// When full screen began (none outside it).
struct CaptionMemory {
  bool fullscreen = false;
  // On the clock of context.input().time; it has a meaning only while fullscreen is true.
  double since = 0;
};

}  // namespace

// Meant to be called once a frame. The caption shows for kTitleCaptionSeconds after full screen
// begins, and later whenever the pointer is in the band along the top edge.
void show_title_caption(app::AppState& state, toolkit::Context& context) {
  auto& memory = context.memory().data<CaptionMemory>(kMemoryId);
  const double now = context.input().time;
  if (!app::record_of<app::ShellRecord>(state).fullscreen) {
    // Forgetting the start on leaving makes the next full screen show the caption afresh.
    memory = {};
    return;
  }
  if (!memory.fullscreen) memory = {true, now};
  const std::string title = document_title(state);
  const toolkit::Rect screen = context.input().screen;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  // ImGui reports an invalid position when there is no mouse, and that must not count as near the
  // top.
  const bool near_top = ImGui::IsMousePosValid(&mouse) && mouse.y >= screen.top &&
                        mouse.y < screen.top + kTitleCaptionRevealBand && mouse.x >= screen.left &&
                        mouse.x < screen.right;
  const bool fresh = now - memory.since < kTitleCaptionSeconds;
  // Asks for a frame just after the time runs out, so the fade-out can start without any input.
  // With 0.5 s left the delay is 501 ms; the added 1 makes up for cutting to whole milliseconds.
  if (fresh)
    context.request_repaint_after(std::chrono::milliseconds(
        static_cast<long>(std::max(0.0, kTitleCaptionSeconds - (now - memory.since)) * 1000) + 1));
  // Called before the early return so that the fade also moves on in frames that draw nothing.
  const float shown = ui::animate_bool(context, kShownId, !title.empty() && (fresh || near_top));
  if (shown <= 0 || title.empty()) return;

  // The width must be measured in the font the text is painted in. If the family is not loaded,
  // the current font is used for measuring.
  ImFont* serif = context.family(std::string(ui::kSerif));
  if (serif) ImGui::PushFont(serif);
  // A screen 1000 wide allows 480, one 500 wide 260, and one 200 wide the minimum of 60. The cut
  // comes before the reordering for display, so a right-to-left title loses its end and not its
  // beginning.
  const std::string cut = ui::truncate_to_width(title, kSize, std::clamp(screen.width() - 240, 60.0f, 480.0f));
  const std::string text(ui::bidi_display_text(cut).view());
  const float width = ui::text_width(text, kSize);
  if (serif) ImGui::PopFont();
  // The height is 13.5 + 12 + 2 = 27.5, and half of it as corner radius gives the card round ends.
  const float w = width + 2 * kPadX, h = kSize + 2 * kPadY + 2;
  const float left = screen.left + (screen.width() - w) / 2, top = screen.top + 10;
  ImGui::SetNextWindowPos(ImVec2(left, top), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(w, h), ImGuiCond_Always);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  // Auto-resize is taken out because the size is set above. NoInputs lets clicks through to what
  // lies under the caption.
  constexpr ImGuiWindowFlags flags = (kFloatingAreaFlags & ~ImGuiWindowFlags_AlwaysAutoResize) |
                                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBringToFrontOnFocus;
  if (ImGui::Begin("title_caption", nullptr, flags) && ui::painter_visible()) {
    const core::AppTheme theme = ui::effective_app_theme(context);
    const toolkit::Rect box{left, top, left + w, top + h};
    context.paint({toolkit::RectShape{box,
                                      {h / 2, h / 2, h / 2, h / 2},
                                      ui::palette(ui::PaletteRow::CardSurface, theme),
                                      {1, ui::palette(ui::PaletteRow::Border, theme)}}});
    context.paint({toolkit::TextShape{{left + kPadX, top + kPadY},
                                      text,
                                      kSize,
                                      ui::palette(ui::PaletteRow::MutedText, theme),
                                      std::string(ui::kSerif)}});
    register_rect(context, "title_caption", box);
    // Comes last, once the card and the text are both in the window's drawing.
    ui::fade_window_drawing(shown);
  }
  // ImGui requires End whatever Begin returned, so it stays outside the branch.
  ImGui::End();
  ImGui::PopStyleVar();
}

}  // namespace tolvarine::client::chrome
