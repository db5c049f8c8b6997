#pragma once
// The window flags every floating piece of the chrome is drawn with: a card
// sized by its content, never moved, saved, focused or navigated by ImGui;
// an area is a card that paints its own background.

#include <imgui.h>

namespace tolvarine::client::chrome {

inline constexpr ImGuiWindowFlags kFloatingCardFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                                       ImGuiWindowFlags_NoSavedSettings |
                                                       ImGuiWindowFlags_AlwaysAutoResize |
                                                       ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
inline constexpr ImGuiWindowFlags kFloatingAreaFlags = kFloatingCardFlags | ImGuiWindowFlags_NoBackground;

}  // namespace tolvarine::client::chrome
