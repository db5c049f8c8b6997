/*
 * Makes the texts that tell which moment the timeline is showing: the banner's title, the line
 * under the bar and the local time of a mark. Times come in as milliseconds since 1970 and become
 * a date by integer arithmetic; the system is asked only for the local offset.
 */
#include "tolvarine/client/timeline/texts.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace tolvarine::client::timeline {
namespace {

const char* const kSep = " \u00b7 ";

// Division in C++ truncates toward zero; this rounds down, so times before 1970 fall on the right
// day: -1 by 1000 gives -1, not 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civil_from_days(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  std::int64_t era = floor_div(z, 146097);
  auto doe = static_cast<unsigned>(z - era * 146097);
  unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Months count from March as 0, which puts the leap day at the end of the year. Day 0 of 1970
  // gives doy 306 and mp 10, so January 1, and the year 1969 found so far is raised to 1970 below.
  unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

}  // namespace

std::string rehearsal_history_title(const TimelineState& t, std::optional<std::uint64_t> position) {
  // No position means the present, so the largest value lets every mark count.
  const std::uint64_t at = position.value_or(UINT64_MAX);
  const std::size_t k = steps_at_or_before(t, at);
  if (k == 0) return "Rehearsal History (before the first mark)";
  return "Rehearsal History (" + format_mark_time(static_cast<std::int64_t>(t.times[k - 1])) + ")";
}

std::string position_text(const TimelineState& t, std::optional<std::uint64_t> position) {
  std::size_t n = t.times.size();
  if (n == 0) return "No dated marks yet";
  std::string count = std::to_string(n);
  if (!position) return "Present" + std::string(kSep) + count + " of " + count;
  // k counts distinct times, while entry is the last mark at or before the position. Marks made in
  // the same millisecond thus share one number, and the last one gives the label.
  const std::size_t k = steps_at_or_before(t, *position);
  const TimelineEntry* entry = entry_at_or_before(t, *position);
  if (k > 0 && entry != nullptr)
    return std::to_string(k) + " of " + count + kSep + entry->label + kSep +
           format_mark_time(static_cast<std::int64_t>(t.times[k - 1]));
  return "0 of " + count + kSep + "Before the first mark";
}

std::string format_mark_time_at_offset(std::int64_t ms, std::int64_t offset_minutes) {
  std::int64_t secs = floor_div(ms, 1000);
  std::int64_t days = floor_div(secs, 86400);
  if (days < -96'000'000 || days > 96'000'000) return "";
  std::int64_t local = secs + offset_minutes * 60;
  std::int64_t ldays = floor_div(local, 86400);
  // Stays within 0 to 86399 for negative times too, because ldays was rounded down.
  std::int64_t sod = local - ldays * 86400;
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  civil_from_days(ldays, y, m, d);
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  int hour = static_cast<int>(sod / 3600), minute = static_cast<int>(sod / 60 % 60),
      second = static_cast<int>(sod % 60);
  // Hours 0 and 12 both read 12, and 13 reads 1.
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
  // The offset is the one in force at the mark's own moment, so summer time is followed mark by
  // mark. If the lookup fails, the time is shown in UTC.
  if (::localtime_r(&t, &local) != nullptr) offset = local.tm_gmtoff / 60;
  return format_mark_time_at_offset(ms, offset);
}

}  // namespace tolvarine::client::timeline
