#pragma once
// The bar menu: a context click on a bar of a read score opens a small menu
// at the pointer with "Fix This Bar", "Play Bar", "What is this?" and
// "Lines", each leading into the bar fixer.

#include <cstdint>
#include <optional>
#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::bar_fixer {

inline constexpr char kBarMenuId[] = "bar_fixer_bar_menu";

// A context click at `point` of page `page` (shown at `screen`): opens the
// menu when the tool allows it (not a fingering or string stamp tool), the
// score may be changed and a bar is there. Whether it opened.
bool open_bar_menu(app::AppState& state, std::uint64_t page, base::Point point, base::Point screen);

// Makes the bar fixer the tool, remembering whether it was entered from the
// passage audition; the session is marked open with its reach flags
// cleared. Nothing changes while it is the tool already.
void enter_bar_fixer(app::AppState& state);

enum class BarMenuEntry : std::uint8_t { FixThisBar, PlayBar, WhatIsThis, Lines };
// Carries out an entry of the menu asked for by `request` (closing it).
void choose_bar_menu_entry(app::AppState& state, BarMenuEntry entry);

// The row of the windows driver: the menu while it is open; a choice or a
// press outside closes it.
void bar_menu_window(app::AppState& state, toolkit::Context& context);

}  // namespace tolvarine::client::bar_fixer
