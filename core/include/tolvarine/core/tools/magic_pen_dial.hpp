#pragma once
// The tools the magic pen's dial may offer, in three groups, and the edits
// of the dial's list. Every list these give is in the one fixed dial order
// (the groups in order, each group's tools in order) without repeats, so
// the stored list never depends on the order of the user's clicks.

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/core/tools/tool.hpp"

namespace tolvarine::core {

enum class DialGroup : std::uint8_t { General = 0, Music = 1, Guitar = 2 };
inline constexpr std::size_t kDialGroupCount = 3;

struct DialGroupRow {
  DialGroup group;
  std::string_view heading;  // "General"
  std::string_view chip;     // "General Tools"
  std::span<const Tool> tools;
};
// General: eraser, text, comment, audio, mover; Music: ligado, notation;
// Guitar: barre, zelk, lh, string, fretboard.
std::span<const DialGroupRow> dial_groups();
const DialGroupRow& dial_group(DialGroup group);
// Whether a tool may stand on the dial at all.
bool is_dial_tool(Tool tool);

// Any list in dial order: each dial tool it holds, once; other tools drop out.
std::vector<Tool> canonical_dial_list(std::span<const Tool> tools);
// The keys of `canonical_dial_list`: the form the settings file keeps.
std::vector<std::string> dial_tool_names(std::span<const Tool> tools);

// What an edit of the dial's list gives: nothing changed, a new list, or
// refused because no tool would be left.
struct DialUnchanged {
  friend bool operator==(const DialUnchanged&, const DialUnchanged&) = default;
};
struct DialRefused {
  friend bool operator==(const DialRefused&, const DialRefused&) = default;
};
using DialEdit = std::variant<DialUnchanged, std::vector<Tool>, DialRefused>;

// The tool added to the list, or taken off it.
DialEdit dial_toggle_tool(std::span<const Tool> list, Tool tool, bool add);
// All of the group's tools taken off when every one is on the list, else
// all of them added.
DialEdit dial_toggle_group(std::span<const Tool> list, DialGroup group);
// The list with every available tool added.
DialEdit dial_add_all(std::span<const Tool> list, std::span<const Tool> available);
// The first tool of the list in dial order alone; the eraser alone when the
// list holds no dial tool.
DialEdit dial_first_tool_only(std::span<const Tool> list);

}  // namespace tolvarine::core
