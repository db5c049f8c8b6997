/*
 * Decides what a participant sees in a shared score view: whose content passes the filter, which
 * presenter flashes are alive, and who prevents side-by-side pages. The caller owns the state and
 * passes the current time in milliseconds, so nothing here reads a clock. For page layouts,
 * update_layout_members records who is present and since when, and side_by_side_blockers judges
 * those members against the reports received.
 */
#include "tolvarine/core/room/room_view.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/room/names.hpp"

namespace tolvarine::core {

bool score_view_admits(std::uint8_t filter, std::string_view sender, std::string_view local_name) {
  // A blank local name matches nobody, not even an equally blank sender, so filter 1 then admits
  // nothing and filter 2 everything.
  const bool mine = !base::trim(local_name).empty() && sender == local_name;
  switch (filter) {
    case 0: return true;
    case 1: return mine;
    case 2: return !mine;
    default: return false;
  }
}

std::optional<FlashGeometry> presenter_flash_geometry(float x, float y, float radius_pts) {
  // Checked first because std::clamp does not remove a NaN. Finite positions off the page are
  // pulled to its edge: x = 1.4 becomes 1.0.
  if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
  FlashGeometry out;
  out.pos = {std::clamp(x, 0.0f, 1.0f), std::clamp(y, 0.0f, 1.0f)};
  out.radius_pts = std::isfinite(radius_pts) && radius_pts > 0 ? std::min(radius_pts, kFlashRadiusMaxPts)
                                                               : kFlashRadiusDefaultPts;
  return out;
}

std::uint64_t presenter_flash_lifetime_ms(const PresenterFlashRecord& flash) { return flash.long_lived ? 2300 : 1000; }

bool show_presenter_flash(std::vector<PresenterFlashRecord>& flashes, std::uint8_t filter, std::string_view user,
                          std::string_view local_name, std::uint64_t page_index, Point pos, float radius_pts,
                          std::uint64_t now_ms) {
  if (!score_view_admits(filter, user, local_name)) return false;
  const auto geometry = presenter_flash_geometry(pos.x, pos.y, radius_pts);
  if (!geometry) return false;
  flashes.push_back({std::string(user), now_ms, page_index, *geometry, false});
  return true;
}

bool prune_presenter_flashes(std::vector<PresenterFlashRecord>& flashes, std::uint64_t now_ms) {
  std::erase_if(flashes, [&](const PresenterFlashRecord& f) {
    // A start time later than now_ms counts as age 0; a plain unsigned subtraction would wrap and
    // drop the flash at once. With a lifetime of 1000 ms, a flash goes at age 1000 and stays at
    // 999.
    return (now_ms > f.started_ms ? now_ms - f.started_ms : 0) >= presenter_flash_lifetime_ms(f);
  });
  return !flashes.empty();
}

void record_remote_page_layout(PageLayoutState& state, std::string_view user, PageLayoutReport report) {
  if (user.empty()) return;
  // Lower-cased like the keys of first_seen, so reports and members meet whatever their letter
  // case. A later report replaces the earlier one.
  state.layouts[ascii_lowercase(user)] = report;
}

// Takes the full current member list, not a change to it. Returns true only if someone new
// appeared; departures alone give false.
bool update_layout_members(PageLayoutState& state, const std::vector<std::string>& users, std::uint64_t now_ms) {
  std::set<std::string> keys;
  for (const auto& u : users) keys.insert(ascii_lowercase(u));
  bool added = false;
  for (const auto& key : keys)
    if (state.first_seen.emplace(key, now_ms).second) added = true;
  for (auto it = state.first_seen.begin(); it != state.first_seen.end();) {
    if (keys.count(it->first)) {
      ++it;
      continue;
    }
    // The layout goes with the member, so someone who returns is waited for again and not judged
    // by an old report.
    state.layouts.erase(it->first);
    it = state.first_seen.erase(it);
  }
  state.members = users;
  return added;
}

SideBySideBlockers side_by_side_blockers(const PageLayoutState& state, std::string_view local_identity,
                                         std::uint64_t now_ms) {
  SideBySideBlockers out;
  const std::string local = ascii_lowercase(local_identity);
  for (const auto& member : state.members) {
    const std::string key = ascii_lowercase(member);
    if (key.empty() || key == local) continue;
    if (auto layout = state.layouts.find(key); layout != state.layouts.end()) {
      if (!layout->second.two_page_supported) out.names.push_back(member);
      continue;
    }
    auto seen = state.first_seen.find(key);
    // A member without a report gets 3000 ms to send one. First seen at 10000, they are pending at
    // 12999 and named as a blocker at 13000.
    if (seen == state.first_seen.end() || (now_ms > seen->second ? now_ms - seen->second : 0) < 3000)
      out.pending = true;
    else out.names.push_back(member);
  }
  // One named blocker already settles the answer, so waiting for the others no longer matters.
  if (!out.names.empty()) out.pending = false;
  return out;
}

std::string single_page_switch_text(std::string_view name) {
  return "Switched to Single Page view because " + std::string(name) +
         " joined on a device that does not support side-by-side view.";
}

}  // namespace tolvarine::core
