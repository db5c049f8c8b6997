/*
 * Gathers the comments of recent local scores and of cached rooms into one list, newest first,
 * with search, a filter by person and grouping into threads. ActivityFeed::view drives it: it has
 * FeedFileCache look at each sidecar file, gathers the comments again only when the items, files,
 * user or room cache changed, then filters, removes duplicates and groups. The cache's generation
 * counter tells the view that a file's comments may have changed. The author keys and search texts
 * run parallel to the gathered entries and share their indexes. The view is returned by reference
 * and overwritten by a later call that rebuilds it.
 */
#include "tolvarine/core/room/activity_feed.hpp"

#include <sys/stat.h>
#include <unicode/bytestream.h>
#include <unicode/casemap.h>

#include <algorithm>
#include <system_error>
#include <unordered_set>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/markup/doc/pick_rules.hpp"
#include "tolvarine/core/sidecar/file.hpp"

namespace tolvarine::core {

namespace fs = std::filesystem;

namespace {

// Names are compared through this form, so both sides of a comparison have to pass through it.
std::string lower_trimmed(std::string_view text) { return base::to_lower(base::trim(text)); }

char ascii_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Used for room codes. Bytes outside a to z must match exactly, so accented letters keep their
// case here.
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
  // ICU takes the length as a signed 32-bit number, so a longer text must not reach the cast.
  if (text.size() <= 0x7FFFFFFF)
    icu::CaseMap::utf8ToUpper("", 0, icu::StringPiece(text.data(), static_cast<int32_t>(text.size())), sink, nullptr,
                              status);
  if (text.size() > 0x7FFFFFFF || U_FAILURE(status)) {
    // Assigning also throws away whatever the failed mapping had already written to out.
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

// The returned reference points into the cache: a later call for the same path may refill it, and
// retain_only may remove it.
const FeedFileCache::File& FeedFileCache::file(const fs::path& sidecar, std::string_view username) {
  // One stat a file and frame: its kind, time and size together.
  struct ::stat info {};
  // Makes an empty slot on the first request, even when the file does not exist.
  File& slot = files_[sidecar.native()];
  if (::stat(sidecar.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    // Counts only the loss of a file that was there before. One missing all along leaves the
    // generation alone, so it does not force a rebuild at each look.
    if (slot.checked) ++generation_;
    slot = File{};
    return slot;
  }
  // Seconds and nanoseconds in one number: 1.5 seconds become 1500000000.
  const std::int64_t modified_ns = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 +
                                   info.st_mtim.tv_nsec;
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  // The user name belongs to the test because the stored comments were filtered for that user. A
  // file that could not be read is also marked as checked, so it is not tried again until its
  // time, size or user changes.
  if (slot.checked && slot.modified_ns == modified_ns && slot.size == size && slot.username == username) return slot;
  ++reads_;
  ++generation_;
  slot = File{};
  slot.checked = true;
  slot.modified_ns = modified_ns;
  slot.size = size;
  slot.username = std::string(username);
  // Read after the stat, so if the file is written in between, the slot holds the older time and
  // size and the next look can notice the difference.
  auto state = read_sidecar_file(sidecar);
  if (!state) return slot;
  slot.readable = true;
  slot.comments.reserve(state->comments.size());
  // Private comments are dropped here, before anything is cached, so later steps see only what
  // this user may see.
  for (const auto& [id, c] : state->comments)
    if (!hides_private_comment(state->private_comments, c.id, c.author, username)) slot.comments.push_back(c);
  // The file's map has no order of its own: the comments keep their ids' order.
  std::sort(slot.comments.begin(), slot.comments.end(),
            [](const CommentData& a, const CommentData& b) { return a.id < b.id; });
  return slot;
}

// Drops the slots of files that are not listed. Paths are compared as plain strings, so they must
// be spelled as they were given to file().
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
    // The title is searched and shown as UTF-8, so a file name in another encoding gives way to
    // the item's id.
    if (title.empty() || !base::is_valid_utf8(title)) title = item.id;
    // Comments without a time of their own take the item's last access, turned from seconds into
    // milliseconds: 1700 becomes 1700000.
    const auto fallback = static_cast<std::int64_t>(item.last_accessed) * 1000;
    for (const auto& c : file.comments) out.push_back(entry_of(c, FeedLocal{item.id, title}, fallback));
  }
  return out;
}

std::vector<FeedEntry> collect_room_feed_entries(
    const std::vector<HistoryItem>& items, const std::map<std::string, std::vector<CommentData>>& room_comments_cache) {
  std::map<std::string, std::pair<std::optional<std::string>, std::uint64_t>> rooms;
  // If two items have the same id, the later one supplies the name and time.
  for (const auto& item : items)
    if (item.item_type == HistoryItemType::RemoteRoom) rooms[item.id] = {item.name, item.last_accessed};
  std::vector<FeedEntry> out;
  for (const auto& [code, comments] : room_comments_cache) {
    const auto found = rooms.find(code);
    // A cached room with no item is still listed, without a name. Its undated comments get time 0,
    // which sorts them behind all positive times.
    const std::int64_t fallback = found == rooms.end() ? 0 : static_cast<std::int64_t>(found->second.second) * 1000;
    std::optional<std::string> name = found == rooms.end() ? std::nullopt : found->second.first;
    for (const auto& c : comments) out.push_back(entry_of(c, FeedRoom{name, code}, fallback));
  }
  return out;
}

// The prefixes keep a path and a room code from ever giving the same key. Room codes are raised,
// so "ab1" and "AB1" are one source, while paths keep their case.
std::string feed_source_key(const FeedEntry& entry) {
  if (const auto* local = std::get_if<FeedLocal>(&entry.source)) return "local:" + local->path;
  return "room:" + upper_cased(std::get<FeedRoom>(entry.source).code);
}

namespace {

// What the search looks through: every text in lower case, worked out once
// per entry.
ActivityFeed::SearchText search_text_of(const FeedEntry& e) {
  ActivityFeed::SearchText out{base::to_lower(e.text), base::to_lower(e.author), {}, {}};
  if (const auto* room = std::get_if<FeedRoom>(&e.source)) {
    out.where = base::to_lower(room->code);
    if (room->name) out.name = base::to_lower(*room->name);
  } else {
    const auto& local = std::get<FeedLocal>(e.source);
    out.where = base::to_lower(local.path);
    out.name = base::to_lower(local.title);
  }
  return out;
}

bool search_hits(const ActivityFeed::SearchText& t, std::string_view key) {
  // The fields are searched one by one, so a hit cannot run from one into the next. An empty key
  // would hit everything, so the caller tests for that first.
  return t.text.find(key) != std::string::npos || t.author.find(key) != std::string::npos ||
         t.where.find(key) != std::string::npos || t.name.find(key) != std::string::npos;
}

// The positions of the entries kept: filtered (own comments, a person's
// rooms, the search text), one entry per comment id (the newer wins, then a
// room's, then the smaller source key), newest first. `author_keys` holds
// each entry's author trimmed and in lower case, `search` each entry's search
// text (needed only with a search).
std::vector<std::size_t> kept_positions(const std::vector<FeedEntry>& entries,
                                        const std::vector<std::string>& author_keys,
                                        const std::vector<ActivityFeed::SearchText>& search,
                                        std::string_view search_text, const std::optional<std::string>& person,
                                        const std::vector<std::string>& person_room_codes, std::string_view username,
                                        bool include_own) {
  const std::string search_key = lower_trimmed(search_text);
  const std::string person_key = person ? lower_trimmed(*person) : std::string();
  const std::string user_key = lower_trimmed(username);
  std::vector<std::size_t> kept;
  // Maps a comment id to its place in kept, not in entries. The keys are views into the entries'
  // own strings, which stay unchanged during the call.
  std::unordered_map<std::string_view, std::size_t> at;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const FeedEntry& e = entries[i];
    const std::string& author = author_keys[i];
    // Without a user name nothing counts as one's own; otherwise comments with a blank author
    // would vanish.
    if (!include_own && !user_key.empty() && author == user_key) continue;
    const auto* room = std::get_if<FeedRoom>(&e.source);
    if (person) {
      // With a person chosen, local comments drop out. A room shared with that person keeps
      // everyone's comments, any other room only the person's own.
      if (!room) continue;
      const bool shared = std::any_of(person_room_codes.begin(), person_room_codes.end(),
                                      [&](const std::string& c) { return equal_ascii_case(c, room->code); });
      if (!shared && author != person_key) continue;
    }
    // Filters run before duplicates are settled, so a newer copy that fails the search cannot push
    // out an older one that passes.
    if (!search_key.empty() && !search_hits(search[i], search_key)) continue;
    const auto [it, fresh] = at.try_emplace(e.comment_id, kept.size());
    if (fresh) {
      kept.push_back(i);
      continue;
    }
    const FeedEntry& earlier = entries[kept[it->second]];
    bool wins = e.timestamp_ms > earlier.timestamp_ms;
    // On equal times a room's copy beats a local one, and between two of the same sort the smaller
    // key wins. The result then doesn't hang on the order of gathering.
    if (e.timestamp_ms == earlier.timestamp_ms) {
      if (e.is_local() != earlier.is_local()) wins = !e.is_local();
      else wins = feed_source_key(e) < feed_source_key(earlier);
    }
    // The winner takes over the loser's place, so the places stored in at stay valid. If entries 2
    // and 7 share an id and 7 is newer, the 2 in kept becomes 7.
    if (wins) kept[it->second] = i;
  }
  std::stable_sort(kept.begin(), kept.end(),
                   [&](std::size_t a, std::size_t b) { return entries[a].timestamp_ms > entries[b].timestamp_ms; });
  return kept;
}

std::vector<std::string> author_keys_of(const std::vector<FeedEntry>& entries) {
  std::vector<std::string> out;
  out.reserve(entries.size());
  for (const auto& e : entries) out.push_back(lower_trimmed(e.author));
  return out;
}

}  // namespace

std::vector<FeedThread> group_feed_threads(const std::vector<FeedEntry>& entries) {
  std::vector<FeedThread> threads;
  std::unordered_map<std::string, std::size_t> at;
  for (const auto& e : entries) {
    const auto* room = std::get_if<FeedRoom>(&e.source);
    // Rooms are grouped by the code exactly as written, unlike the comparisons that ignore case.
    const std::string key = room ? room->code : std::get<FeedLocal>(e.source).path;
    const auto [it, fresh] = at.try_emplace(key, threads.size());
    if (fresh) {
      FeedThread t;
      t.key = key;
      if (room) {
        // A name of blanks counts as none, so such a room with code AB1 is titled "Room AB1". The
        // title comes from the first entry met and is not revised by later ones.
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
  // Waits until all entries are in, as latest_ms may still grow. Equal times keep the order in
  // which the threads were first met.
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
    // Blank codes are skipped, and codes differing only in ASCII case make one summary, spelled as
    // in its first occurrence.
    if (code.empty() || std::any_of(out.begin(), out.end(),
                                    [&](const RoomActivitySummary& s) { return equal_ascii_case(s.code, code); }))
      continue;
    RoomActivitySummary summary;
    summary.code = std::string(code);
    std::string entry_name;
    // Counts only the entries handed in. The view passes its filtered list, so a search lowers the
    // counts, and a room without hits is still listed with 0.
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
      // Any item with this code can mark the room as hosted, whatever its type.
      summary.hosted = summary.hosted || item.hosted;
      // Only the first remote room item may give the name. If its name is blank, later items are
      // not asked and the entries' name is used.
      if (!named && item.item_type == HistoryItemType::RemoteRoom) {
        named = true;
        if (item.name && !base::is_blank(*item.name)) item_name = std::string(base::trim(*item.name));
      }
    }
    // The item's name comes first, then the first usable name among the entries, then the code
    // itself.
    summary.title = !item_name.empty() ? item_name : !entry_name.empty() ? entry_name : "Room " + summary.code;
    out.push_back(std::move(summary));
  }
  std::stable_sort(out.begin(), out.end(), [](const RoomActivitySummary& a, const RoomActivitySummary& b) {
    if (a.latest_ms != b.latest_ms) return a.latest_ms > b.latest_ms;
    return base::to_lower(a.title) < base::to_lower(b.title);
  });
  return out;
}

// Collects the rooms from three places in turn: the user's shared rooms, the members of remote
// room items, and the authors in the comment cache. A room found more than once keeps its first
// place and spelling.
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
  // Without this, a blank name would match every blank user, member or author.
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

const FeedView& ActivityFeed::view(const HistoryConfig& config, const FeedQuery& query) {
  // One look at every recent score's file; the lists are made again only
  // when something they come from changed, and a new query alone (a search
  // keystroke) filters the comments already gathered.
  const bool same_items = built_ && config.items == items_;
  if (!same_items) {
    sidecars_.clear();
    for (const auto& item : config.items)
      if (item.item_type == HistoryItemType::LocalPdf) sidecars_.push_back(sidecar_path_for(fs::u8path(item.id)));
  }
  // Has to come before the generation is compared below, because this look is what raises it.
  for (const auto& sidecar : sidecars_) (void)files_.file(sidecar, query.username);
  // A change of user alone means gathering again, since the private comments left out depend on
  // who is looking.
  const bool same_comments = same_items && files_.generation() == generation_ && query.username == query_.username &&
                             config.room_comments_cache == rooms_;
  if (same_comments && query == query_) return view_;
  ++builds_;
  if (!same_comments) {
    all_ = collect_local_feed_entries(config.items, query.username, files_);
    for (auto& e : collect_room_feed_entries(config.items, config.room_comments_cache)) all_.push_back(std::move(e));
    author_keys_ = author_keys_of(all_);
    // Emptied, not refilled: the lower-case texts are made only once a search needs them.
    search_texts_.clear();
  }
  // A differing size is the sign that the texts are out of date. After gathering 200 entries the
  // sizes are 0 and 200, so the first search fills the list; the next keystroke finds 200 and 200
  // and reuses it.
  if (!base::trim(query.search).empty() && search_texts_.size() != all_.size()) {
    search_texts_.clear();
    search_texts_.reserve(all_.size());
    for (const auto& e : all_) search_texts_.push_back(search_text_of(e));
  }
  const std::vector<std::size_t> kept = kept_positions(all_, author_keys_, search_texts_, query.search, query.person,
                                                       query.person_room_codes, query.username, query.include_own);
  // Copied over the last view's entries, whose strings keep their room.
  view_.entries.resize(kept.size());
  for (std::size_t k = 0; k < kept.size(); ++k) view_.entries[k] = all_[kept[k]];
  view_.rooms.clear();
  if (query.person) {
    // Summed up before narrowing to one room, so the person's other rooms stay listed with their
    // counts.
    view_.rooms = summarize_person_rooms(query.person_room_codes, config.items, view_.entries);
    // Narrowed to one of the person's rooms (another code narrows nothing).
    if (query.room && std::any_of(view_.rooms.begin(), view_.rooms.end(),
                                  [&](const RoomActivitySummary& r) { return equal_ascii_case(r.code, *query.room); }))
      view_.entries = room_feed_entries(view_.entries, *query.room);
  }
  // The limit counts entries, not threads: with 120 entries and a limit of 50, the threads are
  // built from the newest 50, while view_.entries keeps all 120.
  const std::vector<FeedEntry> first(view_.entries.begin(),
                                     view_.entries.begin() + std::min(view_.entries.size(), query.thread_limit));
  view_.threads = group_feed_threads(first);
  built_ = true;
  // Read again here because gathering looks at the files once more and may itself raise the
  // generation. The stored number then matches the comments actually held.
  generation_ = files_.generation();
  // Copied only after a change, which spares copying whole lists on each search keystroke.
  if (!same_items) items_ = config.items;
  if (!same_comments) rooms_ = config.room_comments_cache;
  query_ = query;
  return view_;
}

}  // namespace tolvarine::core
