/*
 * Supplies the dressing of modal windows and notices: frame styles, a soft shadow, a title row
 * with a close button, a separator, a status message and sign-in buttons. A frame style is a plain
 * value, and ModalFrameScope pushes it onto ImGui's style stacks for as long as the scope lives.
 * The scope therefore has to exist before the window's Begin. The shadow is painted from inside
 * the window it belongs to, using a second window placed behind it.
 */
#include "tolvarine/client/ui/widgets/frames.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <string>

#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/icons/icons.hpp"
#include "tolvarine/client/ui/theme/apply.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/client/ui/widgets/icon_buttons.hpp"

namespace tolvarine::client::ui {
using toolkit::Color;

ModalFrameStyle modal_frame_style(core::AppTheme theme) {
  struct Look {
    std::uint32_t outline, fill;
  };
  // Indexed by theme_index, so the rows must keep that order and a new theme needs a row of its
  // own.
  static constexpr Look kLooks[] = {{0x6E59183C, 0x191715F5},
                                    {0x29292B3C, 0xFDFDFDFA},
                                    {0x4B28073C, 0xF8F3EBFA},
                                    {0x4B28073C, 0xF8F3EAFA},
                                    {0x0933653C, 0xF6F9FDFA}};
  const Look& look = kLooks[theme_index(theme)];
  const bool dark = is_dark(theme);
  ModalFrameStyle s;
  s.outline = {1, detail::stored(look.outline)};
  s.fill = detail::stored(look.fill);
  // Dark themes get a wider and much denser shadow, blur 24 and alpha 150 against 20 and 50.
  // Margins and rounding are not set here and keep the defaults of ModalFrameStyle.
  s.shadow = {{0, 8}, dark ? 24.0f : 20.0f, 0, {0, 0, 0, static_cast<std::uint8_t>(dark ? 150 : 50)}};
  return s;
}

// Must be called between the Begin and End of the window that is to have the shadow, as the owner
// is whatever window is current. A hidden or collapsed owner gets none.
void paint_window_shadow(toolkit::Context& context, const toolkit::SoftShadow& shadow, float rounding) {
  ImGuiWindow* owner = ImGui::GetCurrentWindow();
  if (owner == nullptr || owner->Hidden || owner->Collapsed || !painter_visible()) return;
  const toolkit::Rect rect{owner->Pos.x, owner->Pos.y, owner->Pos.x + owner->Size.x, owner->Pos.y + owner->Size.y};
  toolkit::MeshShape mesh = toolkit::soft_shadow_mesh(rect, rounding, shadow);
  if (mesh.vertices.empty()) return;
  // The shadow reaches beyond the owner's rect, so the helper window is sized from the mesh's own
  // vertices. Starting from the first vertex is sound only because an empty mesh has returned
  // above.
  toolkit::Rect bounds{mesh.vertices[0].pos.x, mesh.vertices[0].pos.y, mesh.vertices[0].pos.x, mesh.vertices[0].pos.y};
  for (const auto& v : mesh.vertices) {
    bounds.left = std::min(bounds.left, v.pos.x);
    bounds.top = std::min(bounds.top, v.pos.y);
    bounds.right = std::max(bounds.right, v.pos.x);
    bounds.bottom = std::max(bounds.bottom, v.pos.y);
  }
  // Named after the window's id alone: a "###" in the window's name would
  // give both windows one id.
  const std::string name = "##window_shadow_" + std::to_string(owner->ID);
  // One point of slack on each side keeps the mesh's edge inside the window's clip rect. Position
  // and size apply to the next Begin, so no other window may be opened in between.
  ImGui::SetNextWindowPos(ImVec2(bounds.left - 1, bounds.top - 1));
  ImGui::SetNextWindowSize(ImVec2(bounds.width() + 2, bounds.height() + 2));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs |
                                     ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoSavedSettings |
                                     ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoBringToFrontOnFocus;
  if (ImGui::Begin(name.c_str(), nullptr, flags)) context.paint({std::move(mesh)});
  // Fetched before End, which makes the owner current again. End itself is called whatever Begin
  // returned, as ImGui requires.
  ImGuiWindow* shade = ImGui::GetCurrentWindow();
  ImGui::End();
  ImGui::PopStyleVar(2);
  // Puts the shade directly behind its owner in display order, so that the shadow does not cover
  // the owner's content.
  ImGui::BringWindowToDisplayBehind(shade, owner);
}

// Both background colours are set because ImGui fills popups and tooltips with PopupBg and other
// windows with WindowBg. The destructor pops three variables and three colours, so a push added
// here needs its pop there.
ModalFrameScope::ModalFrameScope(const ModalFrameStyle& s) {
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(s.margin_x, s.margin_y));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, s.rounding);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, s.outline.width);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, style_color(s.fill));
  ImGui::PushStyleColor(ImGuiCol_PopupBg, style_color(s.fill));
  ImGui::PushStyleColor(ImGuiCol_Border, style_color(s.outline.color));
}

ModalFrameScope::~ModalFrameScope() {
  ImGui::PopStyleColor(3);
  ImGui::PopStyleVar(3);
}

void themed_separator(toolkit::Context& context) {
  const Response r = add_widget("##themed_separator", {ImGui::GetContentRegionAvail().x, 1}, Sense::Hover);
  if (!r.visible || !painter_visible()) return;
  context.paint({toolkit::RectShape{r.rect, {}, palette(context, PaletteRow::Border), {}}});
}

// Lays out the title row and returns true only in the frame the close button is clicked; closing
// the window is left to the caller.
bool themed_modal_frame(toolkit::Context& context, std::string_view title, bool closable) {
  constexpr float kTitleSize = 24, kClose = 34;
  const core::AppTheme theme = effective_app_theme(context);
  const FontSelection serif = serif_font(context, kTitleSize);
  const toolkit::Point extent = text_extent(title, kTitleSize, serif.font);
  const float height = std::max(extent.y, kClose);
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // The button sits at the right edge but never nearer than 12 points to the title. With 400
  // points free, a title of 200 puts it at 366, while one of 380 pushes it out to 392.
  const float close_left = std::max(at.x + extent.x + 12, at.x + ImGui::GetContentRegionAvail().x - kClose);
  // The title is painted directly and takes no layout space, so this reserves its place and keeps
  // what follows below it.
  ImGui::Dummy(ImVec2(extent.x, height));
  if (painter_visible())
    context.paint({toolkit::TextShape{{at.x, at.y + (height - extent.y) / 2},
                                      std::string(title),
                                      kTitleSize,
                                      palette(PaletteRow::StrongText, theme),
                                      serif.serif ? std::string(kSerif) : std::string()}});
  if (!closable) return false;
  ImGui::SameLine();
  ImGui::SetCursorScreenPos(ImVec2(close_left, at.y + (height - kClose) / 2));
  return round_icon_button(context, "##modal_close", ui::paint_cross_icon, palette(PaletteRow::MutedText, theme),
                           kClose)
      .clicked;
}

ModalFrameStyle notice_frame_style(core::AppTheme theme) {
  ModalFrameStyle style;
  style.margin_x = style.margin_y = 6;
  style.rounding = 10;
  style.outline = {1, palette(PaletteRow::Border, theme)};
  style.fill = palette(PaletteRow::Panel, theme);
  return style;
}

Color notice_text_color(core::AppTheme theme) { return palette(PaletteRow::StrongText, theme); }

void status_message_popup(toolkit::Context& context, std::string_view message) {
  const core::AppTheme theme = effective_app_theme(context);
  const toolkit::Rect& screen = context.input().screen;
  // The pivot (0.5, 0) puts the middle of the window's top edge at this point: on a screen of 1280
  // by 800 that is (640, 300). It is set on every call, so the message stays centred when the
  // screen changes size.
  ImGui::SetNextWindowPos(ImVec2((screen.left + screen.right) / 2, (screen.top + screen.bottom) / 2 - 100),
                          ImGuiCond_Always, ImVec2(0.5f, 0));
  const ModalFrameScope frame(notice_frame_style(theme));
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_Tooltip | ImGuiWindowFlags_NoDecoration |
                                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings |
                                     ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoFocusOnAppearing |
                                     ImGuiWindowFlags_NoNav;
  // A long message is broken into lines rather than run past the window.
  if (ImGui::Begin("##status_message", nullptr, flags)) {
    constexpr float kSize = 16;
    // On a screen 600 wide the lines break at 520; from 720 upwards the limit stays at 640.
    const TextLines lines = wrap_text(message, kSize, std::min(640.0f, screen.right - screen.left - 80));
    const Response r = add_widget("##status_message_text", lines.extent, Sense::Hover);
    if (r.visible && painter_visible())
      paint_lines(context, lines, {r.rect.left, r.rect.top}, kSize, notice_text_color(theme));
  }
  ImGui::End();
}

// This style and the next differ only in their first colour.
ProviderButtonStyle google_button_style() {
  return {toolkit::hex_color(0x141110), toolkit::hex_color(0xEDE4D6), toolkit::hex_color(0x5A4A38), 15};
}
ProviderButtonStyle apple_button_style() {
  return {toolkit::hex_color(0x261A0E), toolkit::hex_color(0xEDE4D6), toolkit::hex_color(0x5A4A38), 15};
}

Response provider_sign_in_button(toolkit::Context& context, std::optional<toolkit::TextureId> icon,
                                 std::string_view text, const ProviderButtonStyle& style) {
  Response r = add_widget(text, {320, 44}, Sense::Click);
  if (!r.visible) return r;
  const float h = animate_bool(context, r.id, r.hovered);
  if (!painter_visible()) return r;
  // Hover moves the fill at most 35 percent and the outline at most 50 percent towards their
  // warmer shades; halfway through the animation that is 17.5 and 25 percent.
  const Color fill = mix(style.fill, toolkit::hex_color(0x201B17), std::min(1.0f, 0.35f * h));
  const Color outline = mix(style.outline, toolkit::hex_color(0xD2A05C), std::min(1.0f, 0.5f * h));
  context.paint({toolkit::RectShape{r.rect, {18, 18, 18, 18}, fill, {}}});
  context.paint({toolkit::RectShape{r.rect, {18, 18, 18, 18}, {}, {1, outline}}});
  const toolkit::Point extent = text_extent(text, style.size);
  const bool with_icon = icon.has_value() && *icon != nullptr;
  // An icon adds its 17 points and a gap of 10, and the pair is centred as one. For a text of 100
  // the content is 127 wide, so the icon starts 63.5 left of the centre. With no icon, or a null
  // texture, the text is centred alone.
  const float content = extent.x + (with_icon ? 27 : 0);
  const toolkit::Point c = center(r.rect);
  const float left = c.x - content / 2;
  if (with_icon) {
    toolkit::MeshShape mesh;
    const float top = c.y - 9.5f;
    mesh.vertices = {{{left, top}, {0, 0}, style.text},
                     {{left + 17, top}, {1, 0}, style.text},
                     {{left + 17, top + 17}, {1, 1}, style.text},
                     {{left, top + 17}, {0, 1}, style.text}};
    // Two triangles sharing the diagonal from the top left to the bottom right corner make up the
    // icon's square.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.texture = *icon;
    context.paint({std::move(mesh)});
  }
  context.paint({toolkit::TextShape{
      {left + (with_icon ? 27 : 0), c.y - extent.y / 2}, std::string(text), style.size, style.text}});
  return r;
}

}  // namespace tolvarine::client::ui
