/*
 * Makes the texts, the slider and the tool handling of the rehearsal timeline. A position is a
 * time in milliseconds, turned into a number of marks by binary search, so times and entries must
 * be sorted by time. While the timeline is open the active tool is parked; closing clears the
 * lists and gives the tool back where that is allowed.
 */
#include "tolvarine/client/app/timeline.hpp"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace tolvarine::client::app {
namespace {

const char* const kSep = " \u00b7 ";

std::size_t marks_at_or_before(const TimelineRecord& t, std::uint64_t at) {
  // For times 10, 20, 20, 30 and at 20 the result is 3: a mark at the very moment counts.
  return static_cast<std::size_t>(std::upper_bound(t.times.begin(), t.times.end(), at) - t.times.begin());
}

const TimelineEntry* latest_entry(const TimelineRecord& t, std::uint64_t at) {
  auto it = std::upper_bound(t.entries.begin(), t.entries.end(), at,
                             [](std::uint64_t v, const TimelineEntry& e) { return v < e.time_ms; });
  return it == t.entries.begin() ? nullptr : &*(it - 1);
}

// C++ division rounds toward zero, which would put moments before 1970 on the wrong second or day.
// For -1 and 1000 it gives 0 with a remainder, so one is taken off and the result is -1.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civil_from_days(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // The sum counts years from 1 March, so that a leap day is the last day of its year. Day 0
  // becomes 719468: era 4, doe 135080, yoe 369, doy 306, mp 10, which gives day 1, month 1 and
  // year 1969 + 1 = 1970.
  z += 719468;
  std::int64_t era = floor_div(z, 146097);
  auto doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

struct SliderColors {
  toolkit::Color track, accent, muted, outline;
};

SliderColors slider_colors(core::AppTheme theme) {
  using toolkit::hex_color;
  switch (theme) {
    case core::AppTheme::DarkRosewood:
      return {hex_color(0x2E2721), hex_color(0xD2A05C), hex_color(0x736B62), hex_color(0x1A1613)};
    case core::AppTheme::IvoryWhite:
      return {hex_color(0xDEDEE3), hex_color(0x56565A), hex_color(0x74747A), hex_color(0xFFFFFF)};
    case core::AppTheme::Nocturn:
      return {hex_color(0xBCCEE2), hex_color(0x1C69C4), hex_color(0x6E829C), hex_color(0xF8FBFF)};
    default: return {hex_color(0xC8B69A), hex_color(0x945517), hex_color(0x7D6D5C), hex_color(0xFAF5ED)};
  }
}

}  // namespace

std::string rehearsal_history_title(const TimelineRecord& t, std::optional<std::uint64_t> position) {
  // Without a position the largest time stands in, so the title names the last mark.
  std::uint64_t at = position.value_or(UINT64_MAX);
  std::size_t k = marks_at_or_before(t, at);
  if (k == 0) return "Rehearsal History (before the first mark)";
  return "Rehearsal History (" + format_mark_time(static_cast<std::int64_t>(t.times[k - 1])) + ")";
}

std::string timeline_position_text(const TimelineRecord& t, std::optional<std::uint64_t> position) {
  std::size_t n = t.times.size();
  if (n == 0) return "No dated marks yet";
  std::string count = std::to_string(n);
  if (!position) return "Present" + std::string(kSep) + count + " of " + count;
  std::size_t k = marks_at_or_before(t, *position);
  const TimelineEntry* entry = latest_entry(t, *position);
  if (k > 0 && entry != nullptr)
    return std::to_string(k) + " of " + count + kSep + entry->label + kSep +
           format_mark_time(static_cast<std::int64_t>(t.times[k - 1]));
  return "0 of " + count + kSep + "Before the first mark";
}

std::string format_mark_time_at_offset(std::int64_t ms, std::int64_t offset_minutes) {
  std::int64_t secs = floor_div(ms, 1000);
  std::int64_t days = floor_div(secs, 86400);
  // Days outside this range give an empty text before the offset is applied, which keeps the later
  // sums far from overflow.
  if (days < -96'000'000 || days > 96'000'000) return "";
  std::int64_t local = secs + offset_minutes * 60;
  std::int64_t ldays = floor_div(local, 86400);
  // Seconds since local midnight, not negative thanks to floor_div: 0 ms at offset -60 gives day
  // -1 and 82800, shown as "Dec 31, 11:00:00 PM".
  std::int64_t sod = local - ldays * 86400;
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  civil_from_days(ldays, y, m, d);
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int hour = static_cast<int>(sod / 3600), minute = static_cast<int>(sod / 60 % 60),
      second = static_cast<int>(sod % 60);
  int h12 = hour % 12 == 0 ? 12 : hour % 12;
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%s %u, %d:%02d:%02d %s", months[m - 1], d, h12, minute, second,
                hour < 12 ? "AM" : "PM");
  return buf;
}

std::string format_mark_time(std::int64_t ms) {
  std::int64_t secs = floor_div(ms, 1000);
  std::time_t t = static_cast<std::time_t>(secs);
  std::tm local{};
  std::int64_t offset = 0;
  // The offset is the one in force at the mark's own moment, so a mark made in summer time keeps
  // its summer hour when read in winter. If the lookup fails, the text is in UTC.
  if (::localtime_r(&t, &local) != nullptr) offset = local.tm_gmtoff / 60;
  return format_mark_time_at_offset(ms, offset);
}

std::optional<std::size_t> timeline_slider(toolkit::Context& context, core::AppTheme theme, std::size_t count,
                                           std::size_t current) {
  context.make_current();
  ImVec2 origin = ImGui::GetCursorScreenPos();
  ImVec2 size(220, 30);
  bool clicked = false, active = false, hovered = false;
  if (count > 0) {
    clicked = ImGui::InvisibleButton("timeline_slider", size);
    active = ImGui::IsItemActive();
  } else {
    // With no marks an empty item takes the same space, so the layout stays as it is.
    ImGui::Dummy(size);
  }
  hovered = ImGui::IsItemHovered();
  bool visible = ImGui::IsItemVisible();
  float start = origin.x + 8, end = origin.x + size.x - 8, cy = origin.y + size.y / 2;
  float length = end - start;
  if (visible) {
    auto c = slider_colors(theme);
    using namespace toolkit;
    context.paint({LineShape{{start, cy}, {end, cy}, {2, c.track}}});
    if (count > 0) {
      float x = start + static_cast<float>(current) / static_cast<float>(count) * length;
      context.paint({LineShape{{start, cy}, {x, cy}, {2, c.accent}}});
      if (count <= 80)
        for (std::size_t i = 0; i <= count; ++i) {
          float tx = start + static_cast<float>(i) / static_cast<float>(count) * length;
          context.paint({LineShape{{tx, cy - 4}, {tx, cy + 4}, {1, i <= current ? c.accent : c.muted}}});
        }
      context.paint({CircleShape{{x, cy}, hovered ? 7.0f : 6.0f, c.accent, {1, c.outline}}});
    }
  }
  // active holds while the mouse button is down, so a drag gives a step in each frame and not only
  // on release.
  if (count == 0 || !(clicked || active)) return std::nullopt;
  ImVec2 mouse = ImGui::GetIO().MousePos;
  if (!std::isfinite(mouse.x) || mouse.x <= -FLT_MAX) return std::nullopt;
  // The track is 204 wide: 110 from its start with count 4 gives 0.539, times 4 is 2.16, rounded
  // to step 2. A drag past either end is held at 0 or count.
  float fraction = std::clamp((mouse.x - start) / std::max(length, 1.0f), 0.0f, 1.0f);
  return static_cast<std::size_t>(std::lround(fraction * static_cast<float>(count)));
}

void sync_tool_with_timeline(TimelineRecord& timeline, tools::ToolState& tools, bool room_read_only) {
  if (!timeline.open) {
    // The parked tool is forgotten here whether or not it is restored, and it does not replace a
    // tool that is already active.
    tools::ToolId parked = std::exchange(timeline.parked_tool, tools::kNoParkedTool);
    if (parked != tools::kNoParkedTool && !room_read_only && tools.active_tool == 0) tools.active_tool = parked;
    return;
  }
  if (tools.active_tool != 0) {
    // Only the first tool is parked; one picked while the timeline is open is put down without
    // replacing it.
    if (timeline.parked_tool == tools::kNoParkedTool) timeline.parked_tool = tools.active_tool;
    tools.active_tool = 0;
  }
  tools.selection.reset();
  tools.hover.reset();
}

void close_timeline(TimelineRecord& timeline, tools::ToolState& tools, bool room_read_only) {
  timeline.open = false;
  timeline.position.reset();
  timeline.playing = false;
  timeline.entries.clear();
  timeline.times.clear();
  // open is already false, so this call takes the branch that gives the tool back.
  sync_tool_with_timeline(timeline, tools, room_read_only);
}

}  // namespace tolvarine::client::app
