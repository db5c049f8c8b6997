/*
 * Edits the list of tools on the magic pen's dial. The toggles and dial_add_all build a loose list
 * and pass it through canonical_dial_list, which restores the group order and drops repeats and
 * tools outside the groups. An edit that would leave nothing returns DialRefused, so an accepted
 * list is never empty.
 */
#include "tolvarine/core/tools/magic_pen_dial.hpp"

#include <algorithm>
#include <array>

namespace tolvarine::core {
namespace {

using enum Tool;

constexpr Tool kGeneral[] = {Eraser, Text, Comment, Audio, Mover};
constexpr Tool kMusic[] = {Ligado, NotationStamp};
constexpr Tool kGuitar[] = {Barre, ZelkStamp, LhStamp, StringStamp, FretboardDiagram};

// dial_group uses the group's value as an index, so the rows must stand in the order of DialGroup.
constexpr std::array<DialGroupRow, kDialGroupCount> kGroups{{
    {DialGroup::General, "General", "General Tools", kGeneral},
    {DialGroup::Music, "Music", "Music Tools", kMusic},
    {DialGroup::Guitar, "Guitar", "Guitar Tools", kGuitar},
}};

bool holds(std::span<const Tool> list, Tool tool) { return std::find(list.begin(), list.end(), tool) != list.end(); }

// The list in dial order, or refused when it is empty.
DialEdit edit_result(std::span<const Tool> tools) {
  std::vector<Tool> out = canonical_dial_list(tools);
  if (out.empty()) return DialRefused{};
  return out;
}

}  // namespace

std::span<const DialGroupRow> dial_groups() { return kGroups; }

const DialGroupRow& dial_group(DialGroup group) { return kGroups[static_cast<std::size_t>(group)]; }

bool is_dial_tool(Tool tool) {
  return std::any_of(kGroups.begin(), kGroups.end(), [&](const DialGroupRow& g) { return holds(g.tools, tool); });
}

std::vector<Tool> canonical_dial_list(std::span<const Tool> tools) {
  std::vector<Tool> out;
  // Walking the fixed table instead of the input gives order and uniqueness together: Mover, Pen,
  // Eraser, Eraser becomes Eraser, Mover.
  for (const DialGroupRow& g : kGroups)
    for (Tool t : g.tools)
      if (holds(tools, t)) out.push_back(t);
  return out;
}

std::vector<std::string> dial_tool_names(std::span<const Tool> tools) {
  std::vector<std::string> out;
  // The dereference relies on dial tools having a key; None is the one tool without, and it is in
  // no group.
  for (Tool t : canonical_dial_list(tools)) out.emplace_back(*tool_key(t));
  return out;
}

DialEdit dial_toggle_tool(std::span<const Tool> list, Tool tool, bool add) {
  std::vector<Tool> next(list.begin(), list.end());
  if (add) next.push_back(tool);
  else std::erase(next, tool);
  return edit_result(next);
}

DialEdit dial_toggle_group(std::span<const Tool> list, DialGroup group) {
  const std::span<const Tool> tools = dial_group(group).tools;
  const bool all = std::all_of(tools.begin(), tools.end(), [&](Tool t) { return holds(list, t); });
  std::vector<Tool> next(list.begin(), list.end());
  // A partly chosen group is completed and only a full one is removed: Ligado alone gains
  // NotationStamp, and toggling Music again is refused because nothing would remain.
  if (all) std::erase_if(next, [&](Tool t) { return holds(tools, t); });
  else next.insert(next.end(), tools.begin(), tools.end());
  return edit_result(next);
}

DialEdit dial_add_all(std::span<const Tool> list, std::span<const Tool> available) {
  std::vector<Tool> next(list.begin(), list.end());
  next.insert(next.end(), available.begin(), available.end());
  return edit_result(next);
}

DialEdit dial_first_tool_only(std::span<const Tool> list) {
  const std::vector<Tool> ordered = canonical_dial_list(list);
  // The fallback to Eraser means this edit is never refused.
  return std::vector<Tool>{ordered.empty() ? Eraser : ordered.front()};
}

}  // namespace tolvarine::core
