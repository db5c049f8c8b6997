#pragma once
// Announcing the markups the local user has just made in a live room: records
// of the user, created no more than 10 seconds ago, met for the first time in
// one of the layer maps. What was there on joining, what other members sent,
// the stroke still being drawn and a private note are never announced.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tolvarine/core/markup/kinds.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/crdt/document.hpp"

namespace tolvarine::core {

inline constexpr std::uint64_t kArrivalMaxAgeMs = 10'000;

// The room message of one announcement.
struct MarkupArrivalFlash {
  std::string room_code;
  std::string user;
  std::uint16_t page_index = 0;
  Point pos;
  std::string kind;
  friend bool operator==(const MarkupArrivalFlash&, const MarkupArrivalFlash&) = default;
};

// What announcing needs of a layer map's record: the label of its map and
// the page and point of its anchor (none when the bytes give no anchor).
using ArrivalAnchor = MarkupAnchor;
struct LayerDescriber {
  std::function<std::string(std::string_view map)> label;
  std::function<std::optional<ArrivalAnchor>(std::string_view map, std::span<const std::uint8_t> bytes)> anchor;
};

struct MarkupArrivalTracker {
  std::optional<std::pair<std::vector<std::uint8_t>, std::vector<std::string>>> last;
  std::unordered_set<std::string> seen;
  bool primed = false;
};

struct UnseenEntry {
  std::string map;
  std::string key;
  std::vector<std::uint8_t> bytes;
};

std::vector<UnseenEntry> collect_unseen_entries(const MarkupArrivalTracker& tracker, crdt::Doc& doc);
std::vector<MarkupArrivalFlash> markup_arrival_messages(MarkupArrivalTracker& tracker, crdt::Doc& doc,
                                                        const std::string& room_code, const std::string& display_name,
                                                        const std::string& username,
                                                        const std::vector<std::string>& excluded, std::uint64_t now_ms,
                                                        const LayerDescriber& layers);
void absorb_remote_entries(MarkupArrivalTracker& tracker, crdt::Doc& doc, const std::vector<std::string>& excluded);
std::uint64_t unix_millis_now();

}  // namespace tolvarine::core
