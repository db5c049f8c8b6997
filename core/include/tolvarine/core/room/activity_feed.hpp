#pragma once
// The activity feed: every comment the user can see across the local scores
// of the recent list and the rooms the user has been in. The local scores'
// comments come from their annotation files, which the feed's cache keeps by
// path, modification time and size: a frame of the feed reads only the
// files that changed since the frame before.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core {

struct FeedLocal {
  std::string path;  // the recent item's id, the PDF's path
  std::string title;
  friend bool operator==(const FeedLocal&, const FeedLocal&) = default;
};
struct FeedRoom {
  std::optional<std::string> name;
  std::string code;
  friend bool operator==(const FeedRoom&, const FeedRoom&) = default;
};
using FeedSource = std::variant<FeedLocal, FeedRoom>;

struct FeedEntry {
  FeedSource source;
  std::string comment_id;
  std::string author;
  std::string text;
  std::int64_t timestamp_ms = 0;
  Point pos;
  Color color = kOpaqueBlack;
  std::uint16_t page_index = 0;
  bool is_local() const { return std::holds_alternative<FeedLocal>(source); }
  friend bool operator==(const FeedEntry&, const FeedEntry&) = default;
};

struct FeedThread {
  std::string key;
  std::string title;
  std::vector<FeedEntry> entries;
  std::int64_t latest_ms = 0;
  bool is_local = false;
};

// The comments of one annotation file as the feed shows them: the file's
// comments with its private ones already left out for the user name the
// entry was read for.
class FeedFileCache {
 public:
  struct File {
    std::int64_t modified_ns = 0;  // the modification time, in nanoseconds
    std::uintmax_t size = 0;
    std::string username;
    bool checked = false;   // read at this time and size
    bool readable = false;  // and decoded
    std::vector<CommentData> comments;
  };
  // The visible comments of the annotation file, read again only when its
  // modification time or size changed (or the user name did); none when it
  // is missing or cannot be read.
  const File& file(const std::filesystem::path& sidecar, std::string_view username);
  // Files read from disk since the cache was made.
  std::size_t reads() const { return reads_; }
  // Moves on whenever what the cache holds of a file changed (read again,
  // gone, or become unreadable).
  std::uint64_t generation() const { return generation_; }
  // Entries of files no longer asked for are dropped by `retain_only`.
  void retain_only(const std::vector<std::filesystem::path>& paths);
  std::size_t size() const { return files_.size(); }

 private:
  std::unordered_map<std::string, File> files_;
  std::size_t reads_ = 0;
  std::uint64_t generation_ = 0;
};

// The recent local scores' comments, in the recent list's order (a file
// that cannot be read leaves its score out); a comment without a time takes
// its item's last access.
std::vector<FeedEntry> collect_local_feed_entries(const std::vector<HistoryItem>& items, std::string_view username,
                                                  FeedFileCache& cache);
// The cached comments of the rooms, with their names and last access from
// the recent list.
std::vector<FeedEntry> collect_room_feed_entries(
    const std::vector<HistoryItem>& items, const std::map<std::string, std::vector<CommentData>>& room_comments_cache);
// "local:<path>" or "room:<CODE>".
std::string feed_source_key(const FeedEntry& entry);
// The entries by source, newest thread first, each newest first.
std::vector<FeedThread> group_feed_threads(const std::vector<FeedEntry>& entries);

// One room of the activity shared with a person.
struct RoomActivitySummary {
  std::string code;  // trimmed
  std::string title;
  std::uint64_t comment_count = 0;
  std::int64_t latest_ms = 0;
  bool hosted = false;
  friend bool operator==(const RoomActivitySummary&, const RoomActivitySummary&) = default;
};
// The person's rooms (each code once, in any letter case, the first form
// kept), with their comments counted among the entries and titled by the
// recent list's name, else the entries' room name, else "Room <code>";
// newest first, ties by the title in lower case.
std::vector<RoomActivitySummary> summarize_person_rooms(const std::vector<std::string>& room_codes,
                                                        const std::vector<HistoryItem>& items,
                                                        const std::vector<FeedEntry>& entries);
// The entries of one room (its code in any letter case), in list order.
std::vector<FeedEntry> room_feed_entries(const std::vector<FeedEntry>& entries, std::string_view room_code);

// The rooms the user shares with a person: those the person was seen in
// (the connected users' record), the recent rooms that list them as a
// member, and the cached rooms where they commented; names compared trimmed
// and in any case, each room once (its first form kept).
std::vector<std::string> person_room_codes(const HistoryConfig& config, std::string_view person);

// What the feed shows: the search, the person (with the rooms shared with
// them, and the one of those rooms the view is narrowed to), the user,
// whether the user's own comments count, and how many entries are grouped
// into threads.
struct FeedQuery {
  std::string search;
  std::optional<std::string> person;
  std::vector<std::string> person_room_codes;
  std::optional<std::string> room;
  std::string username;
  bool include_own = true;
  std::size_t thread_limit = 50;
  friend bool operator==(const FeedQuery&, const FeedQuery&) = default;
};
struct FeedView {
  std::vector<FeedEntry> entries;          // filtered, newest first
  std::vector<FeedThread> threads;         // of the first `thread_limit` entries
  std::vector<RoomActivitySummary> rooms;  // the person's rooms, with a person
};

// The feed a screen shows frame after frame: built again only when an
// annotation file, the recent list, the rooms' cached comments or the query
// changed; otherwise a frame costs one stat of each recent score's file. Its
// entries are the gathered comments filtered (own comments, a person's rooms,
// the search text), one entry per comment id (the newer wins, then a room's,
// then the smaller source key), newest first.
class ActivityFeed {
 public:
  const FeedView& view(const HistoryConfig& config, const FeedQuery& query);
  const FeedFileCache& files() const { return files_; }
  std::size_t builds() const { return builds_; }
  // An entry's texts in lower case, as the search looks through them: the
  // comment, the author, the path or room code, the title or room name.
  struct SearchText {
    std::string text, author, where, name;
  };

 private:
  FeedFileCache files_;
  bool built_ = false;
  std::size_t builds_ = 0;
  std::uint64_t generation_ = 0;
  std::vector<HistoryItem> items_;
  std::vector<std::filesystem::path> sidecars_;  // of items_' local scores
  std::map<std::string, std::vector<CommentData>> rooms_;
  FeedQuery query_;
  FeedView view_;
  // Every comment gathered, with its author trimmed and in lower case, and
  // (from the first search on) its search text.
  std::vector<FeedEntry> all_;
  std::vector<std::string> author_keys_;
  std::vector<SearchText> search_texts_;
};

}  // namespace tolvarine::core
