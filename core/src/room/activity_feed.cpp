#include "tolvarine/core/room/activity_feed.hpp"

#include <sys/stat.h>
#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/sidecar/file.hpp"

namespace tolvarine::core {

namespace fs = std::filesystem;

namespace {

bool hides_private(const CommentData& c, const TextSet& private_ids, std::string_view username) {
  if (!private_ids.contains(c.id)) return false;
  return base::is_blank(username) || c.author != username;
}

std::string lower_trimmed(std::string_view text) { return base::to_lower(base::trim(text)); }

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool equal_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
  return true;
}

// Full Unicode upper case without a locale ("ß" becomes "SS"); ASCII
// letters alone are raised should the mapping fail.
std::string upper_cased(std::string_view text) {
  std::string out;
  UErrorCode status = U_ZERO_ERROR;
  icu::StringByteSink<std::string> sink(&out);
  if (text.size() <= 0x7FFFFFFF)
    icu::CaseMap::utf8ToUpper("", 0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, nullptr,
                              status);
  if (text.size() > 0x7FFFFFFF || U_FAILURE(status)) {
    out.assign(text);
    for (char& c : out) c = ascii_upper(c);
  }
  return out;
}

FeedEntry entry_of(const CommentData& c, FeedSource source, std::int64_t fallback_ms) {
  return FeedEntry{std::move(source), c.id,        c.author, c.text, c.timestamp.value_or(fallback_ms), c.pos,
                   c.color,           c.page_index};
}

}  // namespace

const FeedFileCache::File& FeedFileCache::file(const fs::path& sidecar, std::string_view username) {
  // One stat a file and frame: its kind, time and size together.
  struct ::stat info {};
  File& slot = files_[sidecar.native()];
  if (::stat(sidecar.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    if (slot.checked) ++generation_;
    slot = File{};
    return slot;
  }
  const std::int64_t modified_ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                                   info.st_mtim.tv_nsec;
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (slot.checked && slot.modified_ns == modified_ns && slot.size == size && slot.username == username) return slot;
  ++reads_;
  ++generation_;
  slot = File{};
  slot.checked = true;
  slot.modified_ns = modified_ns;
  slot.size = size;
  slot.username = std::string(username);
  auto state = read_sidecar_file(sidecar);
  if (!state) return slot;
  slot.readable = true;
  slot.comments.reserve(state->comments.size());
  for (const auto& [id, c] : state->comments)
    if (!hides_private(c, state->private_comments, username)) slot.comments.push_back(c);
  // The file's map has no order of its own: the comments keep their ids' order.
  std::sort(slot.comments.begin(), slot.comments.end(),
            [](const CommentData& a, const CommentData& b) { return a.id < b.id; });
  return slot;
}

const FeedView& ActivityFeed::view(const HistoryConfig& config, const FeedQuery& query) {
  // One look at every recent score's file; the lists are made again only
  // when something they come from changed.
  const bool same_items = built_ && config.items == items_;
  if (!same_items) {
    sidecars_.clear();
    for (const auto& item : config.items)
      if (item.item_type == HistoryItemType::LocalPdf) sidecars_.push_back(sidecar_path_for(fs::u8path(item.id)));
  }
  for (const auto& sidecar : sidecars_) (void)files_.file(sidecar, query.username);
  if (same_items && files_.generation() == generation_ && query == query_ && config.room_comments_cache == rooms_)
    return view_;
  ++builds_;
  auto entries = collect_local_feed_entries(config.items, query.username, files_);
  for (auto& e : collect_room_feed_entries(config.items, config.room_comments_cache)) entries.push_back(std::move(e));
  view_.entries = filter_feed_entries(entries, query.search, query.person, query.person_room_codes, query.username,
                                      query.include_own);
  view_.rooms.clear();
  if (query.person) {
    view_.rooms = summarize_person_rooms(query.person_room_codes, config.items, view_.entries);
    // Narrowed to one of the person's rooms (another code narrows nothing).
    if (query.room && std::any_of(view_.rooms.begin(), view_.rooms.end(),
                                  [&](const RoomActivitySummary& r) { return equal_ascii_case(r.code, *query.room); }))
      view_.entries = room_feed_entries(view_.entries, *query.room);
  }
  const std::vector<FeedEntry> first(view_.entries.begin(),
                                     view_.entries.begin() + std::min(view_.entries.size(), query.thread_limit));
  view_.threads = group_feed_threads(first);
  built_ = true;
  generation_ = files_.generation();
  items_ = config.items;
  rooms_ = config.room_comments_cache;
  query_ = query;
  return view_;
}

void FeedFileCache::retain_only(const std::vector<fs::path>& paths) {
  std::unordered_set<std::string> keep;
  for (const auto& p : paths) keep.insert(p.native());
  std::erase_if(files_, [&](const auto& kv) { return !keep.contains(kv.first); });
}

std::vector<FeedEntry> collect_local_feed_entries(const std::vector<HistoryItem>& items, std::string_view username,
                                                  FeedFileCache& cache) {
  std::vector<FeedEntry> out;
  for (const auto& item : items) {
    if (item.item_type != HistoryItemType::LocalPdf) continue;
    const fs::path pdf = fs::u8path(item.id);
    const FeedFileCache::File& file = cache.file(sidecar_path_for(pdf), username);
    if (!file.readable) continue;
    std::string title = pdf.stem().string();
    if (title.empty() || !base::is_valid_utf8(title)) title = item.id;
    const auto fallback = static_cast<std::int64_t>(item.last_accessed) * 1000;
    for (const auto& c : file.comments) out.push_back(entry_of(c, FeedLocal{item.id, title}, fallback));
  }
  return out;
}

std::vector<FeedEntry> collect_room_feed_entries(
    const std::vector<HistoryItem>& items, const std::map<std::string, std::vector<CommentData>>& room_comments_cache) {
  std::map<std::string, std::pair<std::optional<std::string>, std::uint64_t>> rooms;
  for (const auto& item : items)
    if (item.item_type == HistoryItemType::RemoteRoom) rooms[item.id] = {item.name, item.last_accessed};
  std::vector<FeedEntry> out;
  for (const auto& [code, comments] : room_comments_cache) {
    const auto found = rooms.find(code);
    const std::int64_t fallback = found == rooms.end() ? 0 : static_cast<std::int64_t>(found->second.second) * 1000;
    std::optional<std::string> name = found == rooms.end() ? std::nullopt : found->second.first;
    for (const auto& c : comments) out.push_back(entry_of(c, FeedRoom{name, code}, fallback));
  }
  return out;
}

std::string feed_source_key(const FeedEntry& entry) {
  if (const auto* local = std::get_if<FeedLocal>(&entry.source)) return "local:" + local->path;
  return "room:" + upper_cased(std::get<FeedRoom>(entry.source).code);
}

std::vector<FeedEntry> filter_feed_entries(const std::vector<FeedEntry>& entries, std::string_view search,
                                           const std::optional<std::string>& person,
                                           const std::vector<std::string>& person_room_codes, std::string_view username,
                                           bool include_own) {
  const std::string search_key = lower_trimmed(search);
  const std::string person_key = person ? lower_trimmed(*person) : std::string();
  const std::string user_key = lower_trimmed(username);
  std::vector<FeedEntry> kept;
  std::unordered_map<std::string, std::size_t> at;
  for (const auto& e : entries) {
    const std::string author = lower_trimmed(e.author);
    if (!include_own && !user_key.empty() && author == user_key) continue;
    const auto* room = std::get_if<FeedRoom>(&e.source);
    if (person) {
      if (!room) continue;
      const bool shared = std::any_of(person_room_codes.begin(), person_room_codes.end(),
                                      [&](const std::string& c) { return equal_ascii_case(c, room->code); });
      if (!shared && author != person_key) continue;
    }
    if (!search_key.empty()) {
      bool hit = base::to_lower(e.text).find(search_key) != std::string::npos ||
                 base::to_lower(e.author).find(search_key) != std::string::npos;
      if (!hit && room)
        hit = base::to_lower(room->code).find(search_key) != std::string::npos ||
              (room->name && base::to_lower(*room->name).find(search_key) != std::string::npos);
      if (!hit && !room) {
        const auto& local = std::get<FeedLocal>(e.source);
        hit = base::to_lower(local.path).find(search_key) != std::string::npos ||
              base::to_lower(local.title).find(search_key) != std::string::npos;
      }
      if (!hit) continue;
    }
    const auto [it, fresh] = at.try_emplace(e.comment_id, kept.size());
    if (fresh) {
      kept.push_back(e);
      continue;
    }
    FeedEntry& earlier = kept[it->second];
    bool wins = e.timestamp_ms > earlier.timestamp_ms;
    if (e.timestamp_ms == earlier.timestamp_ms) {
      if (e.is_local() != earlier.is_local()) wins = !e.is_local();
      else wins = feed_source_key(e) < feed_source_key(earlier);
    }
    if (wins) earlier = e;
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [](const FeedEntry& a, const FeedEntry& b) { return a.timestamp_ms > b.timestamp_ms; });
  return kept;
}

std::vector<FeedThread> group_feed_threads(const std::vector<FeedEntry>& entries) {
  std::vector<FeedThread> threads;
  std::unordered_map<std::string, std::size_t> at;
  for (const auto& e : entries) {
    const auto* room = std::get_if<FeedRoom>(&e.source);
    const std::string key = room ? room->code : std::get<FeedLocal>(e.source).path;
    const auto [it, fresh] = at.try_emplace(key, threads.size());
    if (fresh) {
      FeedThread t;
      t.key = key;
      if (room) {
        const std::string_view name = room->name ? base::trim(*room->name) : std::string_view();
        t.title = name.empty() ? "Room " + room->code : std::string(name);
      } else {
        t.title = std::get<FeedLocal>(e.source).title;
      }
      t.latest_ms = e.timestamp_ms;
      t.is_local = !room;
      t.entries.push_back(e);
      threads.push_back(std::move(t));
      continue;
    }
    FeedThread& t = threads[it->second];
    t.entries.push_back(e);
    t.latest_ms = std::max(t.latest_ms, e.timestamp_ms);
  }
  std::stable_sort(threads.begin(), threads.end(),
                   [](const FeedThread& a, const FeedThread& b) { return a.latest_ms > b.latest_ms; });
  for (auto& t : threads)
    std::stable_sort(t.entries.begin(), t.entries.end(),
                     [](const FeedEntry& a, const FeedEntry& b) { return a.timestamp_ms > b.timestamp_ms; });
  return threads;
}

std::vector<RoomActivitySummary> summarize_person_rooms(const std::vector<std::string>& room_codes,
                                                        const std::vector<HistoryItem>& items,
                                                        const std::vector<FeedEntry>& entries) {
  std::vector<RoomActivitySummary> out;
  for (const auto& raw : room_codes) {
    const std::string_view code = base::trim(raw);
    if (code.empty() || std::any_of(out.begin(), out.end(),
                                    [&](const RoomActivitySummary& s) { return equal_ascii_case(s.code, code); }))
      continue;
    RoomActivitySummary summary;
    summary.code = std::string(code);
    std::string entry_name;
    for (const auto& e : entries) {
      const auto* room = std::get_if<FeedRoom>(&e.source);
      if (!room || !equal_ascii_case(room->code, code)) continue;
      ++summary.comment_count;
      summary.latest_ms = std::max(summary.latest_ms, e.timestamp_ms);
      if (entry_name.empty() && room->name && !base::is_blank(*room->name))
        entry_name = std::string(base::trim(*room->name));
    }
    std::string item_name;
    bool named = false;
    for (const auto& item : items) {
      if (!equal_ascii_case(item.id, code)) continue;
      summary.hosted = summary.hosted || item.hosted;
      if (!named && item.item_type == HistoryItemType::RemoteRoom) {
        named = true;
        if (item.name && !base::is_blank(*item.name)) item_name = std::string(base::trim(*item.name));
      }
    }
    summary.title = !item_name.empty() ? item_name : !entry_name.empty() ? entry_name : "Room " + summary.code;
    out.push_back(std::move(summary));
  }
  std::stable_sort(out.begin(), out.end(), [](const RoomActivitySummary& a, const RoomActivitySummary& b) {
    if (a.latest_ms != b.latest_ms) return a.latest_ms > b.latest_ms;
    return base::to_lower(a.title) < base::to_lower(b.title);
  });
  return out;
}

std::vector<std::string> person_room_codes(const HistoryConfig& config, std::string_view person) {
  const std::string key = lower_trimmed(person);
  std::vector<std::string> out;
  const auto add = [&](std::string_view code) {
    code = base::trim(code);
    if (code.empty() ||
        std::any_of(out.begin(), out.end(), [&](const std::string& c) { return equal_ascii_case(c, code); }))
      return;
    out.emplace_back(code);
  };
  if (key.empty()) return out;
  for (const auto& user : config.connected_users)
    if (lower_trimmed(user.username) == key)
      for (const auto& code : user.shared_rooms) add(code);
  for (const auto& item : config.items)
    if (item.item_type == HistoryItemType::RemoteRoom &&
        std::any_of(item.members.begin(), item.members.end(),
                    [&](const std::string& m) { return lower_trimmed(m) == key; }))
      add(item.id);
  for (const auto& [code, comments] : config.room_comments_cache)
    if (std::any_of(comments.begin(), comments.end(),
                    [&](const CommentData& c) { return lower_trimmed(c.author) == key; }))
      add(code);
  return out;
}

std::vector<FeedEntry> room_feed_entries(const std::vector<FeedEntry>& entries, std::string_view room_code) {
  std::vector<FeedEntry> out;
  for (const auto& e : entries)
    if (const auto* room = std::get_if<FeedRoom>(&e.source); room && equal_ascii_case(room->code, room_code))
      out.push_back(e);
  return out;
}

}  // namespace tolvarine::core
