#include "tolvarine/client/records/tool_state.hpp"

#include <algorithm>
#include <initializer_list>

namespace tolvarine::client::records {
namespace {

bool in(ToolId t, std::initializer_list<ToolId> list) { return std::find(list.begin(), list.end(), t) != list.end(); }

}  // namespace

void remember_tool_group(ToolState& tools) {
  ToolId t = tools.active_tool;
  auto& m = tools.tool_group_memory;
  if (t == 3 || t == 22) {
    m[3] = t;
    return;
  }
  // Guitar groups, and the shared tools 12 to 21 (but 14) in the violin and piano groups too.
  if (in(t, {5, 12, 13, 18})) m[0] = t;
  if (in(t, {9, 10, 11, 15})) m[1] = t;
  if (in(t, {14, 16, 17, 19, 20, 21})) m[2] = t;
  if (in(t, {24, 27, 29, 12})) m[4] = t;
  if (in(t, {25, 26, 28, 30})) m[5] = t;
  if (in(t, {31, 13, 15, 16, 17, 18, 19, 20, 21})) m[6] = t;
  if (in(t, {32, 33, 36, 38})) m[7] = t;
  if (in(t, {34, 35, 37, 12, 18})) m[8] = t;
  if (in(t, {39, 13, 15, 16, 17, 19, 20, 21})) m[9] = t;
}

}  // namespace tolvarine::client::records
