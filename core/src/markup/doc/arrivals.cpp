/*
 * Turns new markup entries in a shared document into flashes that carry a page and a point. The
 * tracker holds the state between calls: the keys already handled, whether a first pass has run,
 * and the state vector and exclusions of the last full scan. The first pass with a room code only
 * records what is there; later ones flash the recent entries that username wrote.
 * absorb_remote_entries marks entries as handled without a flash, so it has to run before
 * markup_arrival_messages meets them.
 */
#include "tolvarine/core/markup/doc/arrivals.hpp"

#include <algorithm>
#include <chrono>

#include "tolvarine/base/uuid.hpp"
#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/markup/kinds.hpp"
#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/sidecar/state.hpp"

namespace tolvarine::core {

namespace m = markup_maps;

namespace {

struct IdAuthor {
  std::string id;
  std::string author;
  TOLVARINE_FIELDS(id, author)
};

bool is_excluded(const std::vector<std::string>& excluded, const std::string& key) {
  return std::find(excluded.begin(), excluded.end(), key) != excluded.end();
}

}  // namespace

// Nothing is marked as seen here, so a key present in two maps comes back twice; the callers cope
// with that.
std::vector<UnseenEntry> collect_unseen_entries(const MarkupArrivalTracker& tracker, crdt::Doc& doc) {
  std::vector<UnseenEntry> out;
  auto txn = doc.read();
  for (std::string_view name : kMarkupMaps) {
    auto map = txn.find_map(name);
    if (!map) continue;
    map->for_each(txn, [&](std::string_view key, const crdt::Value& v) {
      const auto* bytes = v.as_bytes();
      if (!bytes || tracker.seen.count(std::string(key))) return;
      out.push_back({std::string(name), std::string(key), *bytes});
    });
  }
  return out;
}

std::vector<MarkupArrivalFlash> markup_arrival_messages(MarkupArrivalTracker& tracker, crdt::Doc& doc,
                                                        const std::string& room_code, const std::string& display_name,
                                                        const std::string& username,
                                                        const std::vector<std::string>& excluded, std::uint64_t now_ms,
                                                        const LayerDescriber& layers) {
  std::vector<MarkupArrivalFlash> out;
  if (room_code.empty()) {
    // Without a room code all is forgotten, so the next room begins with a silent first pass
    // again.
    tracker = MarkupArrivalTracker{};
    return out;
  }
  std::vector<std::uint8_t> vector = doc.read().encode_state_vector_v1();
  // The exclusions are compared too: lifting one must bring a new scan even when the document has
  // not changed.
  if (tracker.last && tracker.last->first == vector && tracker.last->second == excluded) return out;
  const auto unseen = collect_unseen_entries(tracker, doc);
  // A private note is the author's alone: the room is not pointed at it.
  TextSet private_notes;
  {
    auto txn = doc.read();
    if (auto map = txn.find_map(m::private_comments))
      map->for_each(txn, [&](std::string_view key, const crdt::Value&) { private_notes.emplace(key); });
  }
  const bool was_primed = tracker.primed;
  tracker.primed = true;
  for (const auto& e : unseen) {
    if (tracker.seen.count(e.key)) continue;
    // An excluded key stays unmarked, so it can still flash after the exclusion is lifted, if it
    // is young enough by then.
    if (was_primed && is_excluded(excluded, e.key)) continue;
    // Marked before the remaining checks: an entry that fails one of them is not tried again.
    tracker.seen.insert(e.key);
    if (!was_primed) continue;
    auto head = decode_lenient<IdAuthor>(e.bytes);
    if (!head || head->author != username) continue;
    if (e.map == m::comments && private_notes.contains(e.key)) continue;
    const std::uint64_t t = base::uuid7_millis_from_id(e.key);
    // An id dated ahead of now_ms counts as age zero, as the unsigned subtraction would wrap to a
    // huge age.
    if (t == 0 || (now_ms > t ? now_ms - t : 0) > kArrivalMaxAgeMs) continue;
    auto anchor = layers.anchor ? layers.anchor(e.map, e.bytes) : std::nullopt;
    if (!anchor) continue;
    out.push_back(
        {room_code, display_name, anchor->page, anchor->point, layers.label ? layers.label(e.map) : std::string()});
  }
  tracker.last.emplace(std::move(vector), excluded);
  return out;
}

void absorb_remote_entries(MarkupArrivalTracker& tracker, crdt::Doc& doc, const std::vector<std::string>& excluded) {
  if (!tracker.primed) return;
  for (auto& e : collect_unseen_entries(tracker, doc))
    if (!is_excluded(excluded, e.key)) tracker.seen.insert(std::move(e.key));
}

std::uint64_t unix_millis_now() {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
  return ms < 0 ? 0 : static_cast<std::uint64_t>(ms);
}

}  // namespace tolvarine::core
