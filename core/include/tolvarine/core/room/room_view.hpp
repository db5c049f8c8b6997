#pragma once
// Small room facts the page view reads: presenter flashes, whose flashes the
// score-view filter shows, and what each member reports of its page layout.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

// The board's "Score View": 0 All, 1 Mine Only, 2 Others Only, 3 Clean Score.
// Mine and Others compare the sender with the user name byte for byte.
bool score_view_admits(std::uint8_t filter, std::string_view sender, std::string_view local_name);

struct FlashGeometry {
  Point pos;
  float radius_pts = 0;
  bool operator==(const FlashGeometry&) const = default;
};
inline constexpr float kFlashRadiusMaxPts = 113.386f;      // 4 cm
inline constexpr float kFlashRadiusDefaultPts = 28.3465f;  // 1 cm
// None for a position that is not finite; the position clamped to 0..1, the
// radius capped at 4 cm, 1 cm when it is not a positive number.
std::optional<FlashGeometry> presenter_flash_geometry(float x, float y, float radius_pts);

struct PresenterFlashRecord {
  std::string user;
  std::uint64_t started_ms = 0;
  std::uint64_t page_index = 0;
  FlashGeometry geometry;
  bool long_lived = false;  // 2,300 ms; otherwise 1,000 ms
};
std::uint64_t presenter_flash_lifetime_ms(const PresenterFlashRecord& flash);
// A member's spot added to the list, lasting 1,000 ms from `now_ms`, when the
// score view shows that member's marks (`local_name` the user name) and the
// place is finite; whether it was added. The local user's own spot is added
// the same way.
bool show_presenter_flash(std::vector<PresenterFlashRecord>& flashes, std::uint8_t filter, std::string_view user,
                          std::string_view local_name, std::uint64_t page_index, Point pos, float radius_pts,
                          std::uint64_t now_ms);
// Drops the flashes whose lifetime is over; true while any remains.
bool prune_presenter_flashes(std::vector<PresenterFlashRecord>& flashes, std::uint64_t now_ms);

struct PageLayoutReport {
  bool two_page_supported = false;
  bool is_two_page = false;
  bool two_page_cover = false;
  bool operator==(const PageLayoutReport&) const = default;
};
struct PageLayoutState {
  std::vector<std::string> members;                 // as in the last Presence
  std::map<std::string, PageLayoutReport> layouts;  // key: ASCII lower case
  std::map<std::string, std::uint64_t> first_seen;  // key: ASCII lower case; ms
};

void record_remote_page_layout(PageLayoutState& state, std::string_view user, PageLayoutReport report);
// True when a member appeared that was not there before.
bool update_layout_members(PageLayoutState& state, const std::vector<std::string>& users, std::uint64_t now_ms);

// The members that keep the presenter from a side-by-side view: those who
// report no support, and those who have not reported 3 s after they came.
struct SideBySideBlockers {
  std::vector<std::string> names;
  bool pending = false;
};
SideBySideBlockers side_by_side_blockers(const PageLayoutState& state, std::string_view local_identity,
                                         std::uint64_t now_ms);
std::string single_page_switch_text(std::string_view name);

}  // namespace tolvarine::core
