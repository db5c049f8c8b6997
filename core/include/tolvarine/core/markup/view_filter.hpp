#pragma once
// Whose and how recent marks the score shows, and the two ownership checks
// that painters, hit tests and tools use beside it. A mark's creation time is
// read from its id, which ends in a version-7 UUID.

#include <cstdint>
#include <string_view>

#include "tolvarine/base/uuid.hpp"

namespace tolvarine::core {

enum class ScoreViewScope : std::uint8_t { All, Mine, Others, Clean };
enum class RecencyFilter : std::uint8_t { AllTime, Today, SevenDays, Archive };

std::string_view score_view_scope_text(ScoreViewScope scope);  // "All", "Mine Only", ...
std::string_view recency_filter_text(RecencyFilter recency);   // "All Time", "Today (24h)", ...

// State of the running application; never saved.
struct MarkupViewFilter {
  bool timeline_active = false;
  std::uint64_t timeline_ms = 0;
  ScoreViewScope scope = ScoreViewScope::All;
  RecencyFilter recency = RecencyFilter::AllTime;
};

// Record-id times come from base: the version-7 UUID that ends an id.
using base::uuid7_millis_from_id;

// A non-blank user id that equals the author byte for byte.
bool is_own_record(std::string_view author, std::string_view user_id);

bool markup_passes_view_filter(const MarkupViewFilter& filter, std::string_view id, std::string_view author,
                               std::string_view user_id, std::uint64_t now_secs);

// The switch is on and the record is not the user's own.
bool author_differs(bool restricted, std::string_view author, std::string_view user_id);
// The switch is off, or the record is the user's own.
bool author_matches_or_unfiltered(std::string_view author, std::string_view user_id, bool restricted);

}  // namespace tolvarine::core
