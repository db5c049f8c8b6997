#pragma once
// The tip catalogue: short usage tips per tool, and the tips of a toolbar
// context as the ordered union of its tools' tips.

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace tolvarine::client::chrome {

// Contexts: 0 main, 1 music, 2 violin, 3 guitar, 4 piano, 5 the caller's
// tools (the favourites bar). Each ends with the general tools.
std::vector<std::string> tips_for_context(std::uint8_t context, std::span<const std::uint8_t> caller_tools);
// Whether every tip of the context is among `seen` (never for a context
// without tips); asked every frame, so the fixed contexts' lists are read in
// place.
bool context_tips_all_seen(std::uint8_t context, std::span<const std::uint8_t> caller_tools,
                           const std::set<std::string>& seen);
// Every tool's tips in order, each text once (its first appearance).
std::vector<std::string> union_of_tool_tips(std::span<const std::uint8_t> tools);
// The tips of one tool (none for an id outside 0 to 39).
std::span<const char* const> tips_of_tool(std::uint8_t tool);

}  // namespace tolvarine::client::chrome
