/*
 * Carries out the actions the library screens send. perform_library_action visits the action with
 * a Performer, whose overloads change the manifest directly, send slow file work to the library's
 * worker through the controller, or ask the host for dialogs, documents and rooms. An overload
 * that edits the manifest calls changed() afterwards, which is what gets the edit saved and shown.
 * The free functions after it are shared helpers: starting a play queue, saving through a dialog,
 * and working out routes, room names and page colours.
 */
#include "tolvarine/core/library/worker/actions.hpp"

#include <algorithm>

#include "tolvarine/base/files.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/library/browse.hpp"
#include "tolvarine/core/library/forscore/bridge.hpp"
#include "tolvarine/core/library/forscore/readers.hpp"
#include "tolvarine/core/library/forscore/sniff.hpp"
#include "tolvarine/core/library/helpers.hpp"
#include "tolvarine/core/library/worker/samples.hpp"

namespace tolvarine::core::library {
namespace {

std::string shown(const std::filesystem::path& p) { return base::utf8_lossy(p.native()); }

// The extension includes its dot, hence the length of 4: "set.ZIP" counts, while a file named just
// ".zip" has no extension and does not.
bool is_zip(const std::filesystem::path& p) {
  const std::string ext = p.extension().native();
  return ext.size() == 4 && equals_ignoring_ascii_case(ext, ".zip");
}

// The document at `path` is open, or is being opened.
bool document_is(const LibraryActionHost& host, const std::filesystem::path& path) {
  const auto current = host.current_document();
  return current && (same_path(*current, path) || same_path(*current, with_extension(path, "pdf")));
}

void clamp_ratings(ScoreRecord& s) {
  s.rating = std::min<std::uint8_t>(s.rating, 5);
  s.difficulty = std::min<std::uint8_t>(s.difficulty, 5);
}

// Holds references and lives for one action. It is built from three values and m is bound from c,
// so m must stay the last member.
struct Performer {
  LibraryController& c;
  LibraryActionHost& host;
  std::optional<PlayQueue>& play_queue;
  UserLibraryManifest& m = c.manifest;

  void changed() { mark_library_changed(c); }

  // Opens a score by id and then runs after with its path. The missing check comes before the
  // queue is dropped, so a refused score leaves the queue as it was; an unknown id drops the queue
  // and opens nothing, and after is not run.
  void open_score(const std::string& id, bool check_missing, auto after) {
    if (check_missing)
      if (const ScoreRecord* s = find_score_record(m, id); s && s->missing) {
        host.set_status("That score's file is missing. Resync its folder or reveal where it was.");
        return;
      }
    play_queue.reset();
    const ScoreRecord* s = find_score_record(m, id);
    if (!s) return;
    // Copied, since the host call that follows might change the score list and leave s dangling
    // before after is run.
    const std::filesystem::path path = s->file_path;
    host.open_document(path);
    after(path);
  }

  void operator()(la::OpenScore& a) {
    open_score(a.score_id, true, [&](const std::filesystem::path& p) { host.note_opened_score(p); });
  }
  void operator()(la::OpenScoreAtPage& a) {
    open_score(a.score_id, true, [&](const std::filesystem::path& p) {
      host.note_opened_score(p);
      host.set_pending_page_jump(a.page);
    });
  }
  void operator()(la::SplitByInstrument& a) {
    open_score(a.score_id, false, [&](const std::filesystem::path&) { host.request_part_map(); });
  }
  void operator()(la::CopyToRoom& a) {
    open_score(a.score_id, false, [&](const std::filesystem::path& p) {
      // The copy is left pending only when a document is loading or this one is open. Otherwise an
      // earlier pending copy is cleared, so that it cannot be carried out with another document.
      if (host.document_load_pending() || document_is(host, p)) host.set_pending_room_copy(p);
      else host.set_pending_room_copy(std::nullopt);
    });
  }
  void operator()(la::EndWelcomeBrowse&) { host.end_welcome_browse(); }
  void operator()(la::AddScores&) {
    if (host.scripted_test()) return;
    static constexpr std::string_view kinds[] = {"pdf", "PDF", "zip", "ZIP"};
    for (const auto& p : host.choose_open_files("Scores", kinds)) {
      if (is_zip(p)) send_library_import_request(c, p);
      else send_library_request(c, p, std::nullopt);
    }
  }
  void operator()(la::OpenPdf&) {
    if (auto p = host.choose_open_file("Supported Files", kScoreDialogExtensions)) {
      host.open_document(*p);
      host.note_opened_score(*p);
    }
  }
  void operator()(la::ImportForscore&) { forscore_import_dialog(host); }
  void operator()(la::ExportLibrary&) { request_library_export(c, host); }
  void operator()(la::ImportLibrary&) {
    static constexpr std::string_view kinds[] = {"tvlib"};
    if (auto p = host.choose_open_file("Tolvarine library", kinds)) host.start_library_import(*p);
  }
  void operator()(la::LinkFolderRoot&) {
    if (host.scripted_test()) return;
    if (auto folder = host.choose_folder()) link_watched_folder(c, *folder);
  }
  void operator()(la::ResyncFolders&) {
    if (m.watched_roots.empty()) {
      host.set_status("No folders are tracked yet. Link a folder under Folders and it stays in sync.");
      return;
    }
    resync_all_watched_roots(c);
    host.set_status("Syncing your tracked folders\u2026");
  }
  void operator()(la::ResyncFolder& a) { resync_watched_root(c, a.root_id); }
  void operator()(la::UnlinkFolderRoot& a) {
    remove_root_with_scores(m, a.root_id);
    changed();
    host.reset_library_view();
  }
  void operator()(la::RevealPath& a) {
    if (!host.scripted_test()) host.reveal_path(a.path);
  }
  void operator()(la::PlayFolder& a) {
    if (const auto node = find_library_folder_node(c, a.folder)) {
      // A folder that is unknown or has no scores falls through to the message below, while a
      // queue that cannot be built from the scores is left to start_play_queue, which has a
      // message of its own.
      const SetlistRecord set = setlist_from_folder(m, *node, a.include_subfolders);
      if (!set.items.empty()) {
        start_play_queue(host, play_queue, build_setlist_play_queue(set, m));
        return;
      }
    }
    host.set_status("Nothing to play: there are no scores in that folder.");
  }
  void operator()(la::TagFolder& a) {
    // n stays 0 for a folder that is not found, which gives "Tagged 0 scores" and leaves the
    // library unmarked; 1 gives "Tagged 1 score".
    std::size_t n = 0;
    if (const auto node = find_library_folder_node(c, a.folder)) n = tag_folder_scores(m, *node, a.tags);
    if (n != 0) changed();
    host.set_status("Tagged " + std::to_string(n) + (n == 1 ? " score" : " scores"));
  }
  void operator()(la::CreateLibrary& a) {
    if (auto id = create_library(m, a.name, unix_now())) {
      changed();
      host.select_library(*id);
    }
  }
  void operator()(la::CreateVirtualFolder& a) {
    if (ensure_virtual_folder(m, a.folder)) changed();
  }
  void operator()(la::SaveScoreRecord& a) {
    if (!a.record) return;
    // The whole record is replaced, so the sender must start from a full copy of it. An id that is
    // no longer in the library is ignored, and the ratings are clamped after the copy because the
    // record arrives as it was edited.
    if (ScoreRecord* s = find_score_record(m, a.record->id)) {
      *s = *a.record;
      clamp_ratings(*s);
      changed();
    }
  }
  void operator()(la::ConfirmScoreMetadata& a) {
    if (ScoreRecord* s = find_score_record(m, a.score_id)) {
      s->confidence = MetadataConfidence::UserVerified;
      clamp_ratings(*s);
      changed();
    }
  }
  void operator()(la::RemoveScore& a) {
    if (remove_library_score(m, a.score_id)) changed();
    host.clear_inspected_score();
  }
  void operator()(la::ExportScoreIndex& a) {
    if (const ScoreRecord* s = find_score_record(m, a.score_id))
      save_text_with_dialog(host, "index.csv", "forScore index", "csv", write_forscore_index_csv(s));
  }
  void operator()(la::CreateSetlist& a) {
    std::string id = create_setlist(m, base::trim(a.name), unix_now());
    changed();
    host.select_setlist(std::move(id));
  }
  void operator()(la::AddToSetlist& a) {
    const SetlistRecord* set = find_setlist(m, a.setlist_id);
    if (!set || std::any_of(set->items.begin(), set->items.end(),
                            [&](const SetlistItem& i) { return i.score_id == a.score_id; }))
      return;
    if (add_score_to_setlist(m, a.setlist_id, a.score_id, unix_now())) changed();
  }
  void operator()(la::RemoveFromSetlist& a) {
    if (remove_score_from_setlist(m, a.setlist_id, a.score_id, unix_now())) changed();
  }
  void operator()(la::RemoveSetlistItem& a) {
    if (SetlistRecord* set = find_setlist(m, a.setlist_id)) {
      remove_setlist_item(*set, static_cast<std::size_t>(a.index));
      set->updated_at = unix_now();
      changed();
    }
  }
  void operator()(la::MoveSetlistItem& a) {
    if (SetlistRecord* set = find_setlist(m, a.setlist_id)) {
      move_setlist_item(*set, static_cast<std::size_t>(a.from), static_cast<std::size_t>(a.to));
      set->updated_at = unix_now();
      changed();
    }
  }
  void operator()(la::DeleteSetlist& a) {
    const auto before = m.setlists.size();
    std::erase_if(m.setlists, [&](const SetlistRecord& s) { return s.id == a.setlist_id; });
    if (m.setlists.size() != before) changed();
  }
  void operator()(la::PlaySetlist& a) {
    // An unknown setlist leaves this empty, and start_play_queue then shows its message and keeps
    // the queue that is playing.
    std::optional<PlayQueue> queue;
    if (const SetlistRecord* set = find_setlist(m, a.setlist_id)) queue = build_setlist_play_queue(*set, m);
    start_play_queue(host, play_queue, std::move(queue));
  }
  void operator()(la::ExportSetlist& a) {
    const SetlistRecord* set = find_setlist(m, a.setlist_id);
    if (!set) return;
    auto package = write_forscore_setlist_export(*set, m.scores);
    if (!package) {
      host.set_status("Could not build the setlist: " + package.error());
      return;
    }
    // The package dies when this returns; save_text_with_dialog takes its own copies of the bytes
    // and names, so the dialog may answer later.
    save_text_with_dialog(host, set->name + ".4ss", "forScore setlist", "4ss",
                          {reinterpret_cast<const char*>(package->bytes.data()), package->bytes.size()},
                          package->left_out);
  }
  void operator()(la::EnterRoom& a) { host.enter_room(std::move(a.room_code)); }
  void operator()(la::SearchRooms& a) { host.search_rooms(std::move(a.query)); }
  void operator()(la::SetRoomInfo& a) { host.send_room_info(std::move(a.room_code), std::move(a.info)); }
  void operator()(la::ShowRoomInfo& a) { host.show_room_info(std::move(a.room_code)); }
  void operator()(la::AskResetSampleScores&) { host.ask_reset_samples(); }
  void operator()(la::ResetSampleScores&) {
    // A sample that is open is let go before the reset and opened again after it, also when the
    // reset failed, so that the document is read from the files as they then are. In a joined room
    // the open document is left alone.
    const auto kept = host.current_document();
    bool reopen = false;
    if (!host.room_joined() && kept && std::any_of(m.scores.begin(), m.scores.end(), [&](const ScoreRecord& s) {
          return s.is_sample && same_path(s.file_path, *kept);
        })) {
      host.forget_current_document();
      reopen = true;
    }
    if (auto reset = reset_sample_scores(c); !reset)
      host.set_status("Could not reset the sample scores: " + reset.error());
    else host.set_status("Sample scores reset: their markings are as they shipped.");
    if (reopen) host.open_document(*kept);
  }
};

}  // namespace

// The action is taken by value and visited as an lvalue, which lets the overloads move strings out
// of it, as the room actions do.
void perform_library_action(LibraryController& c, LibraryActionHost& host, std::optional<PlayQueue>& play_queue,
                            LibraryAction action) {
  Performer p{c, host, play_queue};
  std::visit(p, action);
}

void start_play_queue(LibraryActionHost& host, std::optional<PlayQueue>& play_queue, std::optional<PlayQueue> queue) {
  if (!queue) {
    host.set_status("Nothing to play: the files in it are missing.");
    return;
  }
  // Copied before the queue is moved away. An index past the end stores the queue but opens
  // nothing.
  std::optional<PlayEntry> entry;
  if (queue->index < queue->entries.size()) entry = queue->entries[queue->index];
  play_queue = std::move(queue);
  if (entry) {
    host.open_document(entry->file_path);
    // A start page of 0 stands for none and clears a jump left from an earlier document.
    host.set_pending_page_jump(entry->start_page != 0 ? std::optional(entry->start_page) : std::nullopt);
  }
}

void request_library_export(const LibraryController& c, LibraryActionHost& host) {
  // Missing scores do not count: three missing scores and no setlists are an empty library, but
  // with one setlist the dialog opens with 0 and 1.
  const auto scores = static_cast<std::uint64_t>(std::count_if(c.manifest.scores.begin(), c.manifest.scores.end(),
                                                               [](const ScoreRecord& s) { return !s.missing; }));
  const std::uint64_t setlists = c.manifest.setlists.size();
  if (scores == 0 && setlists == 0) {
    host.set_status("Your library is empty: there is nothing to export yet.");
    return;
  }
  host.show_export_dialog(scores, setlists);
}

void forscore_import_dialog(LibraryActionHost& host) {
  static constexpr std::string_view kinds[] = {"4sc", "4ss", "4sb", "csv", "zip"};
  if (auto p = host.choose_open_file("forScore", kinds)) host.begin_forscore_import(*p);
}

void save_text_with_dialog(LibraryActionHost& host, std::string_view default_name, std::string_view filter,
                           std::string_view extension, std::string_view bytes,
                           const std::vector<std::string>& left_out) {
  // The callback owns its text and names because the host may call it after this function has
  // returned. What it returns is the line to show, for success and failure alike.
  host.save_with_dialog(default_name, filter, extension,
                        [text = std::string(bytes), left_out](const std::filesystem::path& path) {
                          if (auto saved = base::save_file(path, text); !saved)
                            return "Could not save " + shown(path) + ": " + saved.error();
                          std::string status = "Saved " + shown(path);
                          if (!left_out.empty()) {
                            status += "; left out, their PDFs could not be read: ";
                            for (std::size_t i = 0; i < left_out.size(); ++i) status += (i ? ", " : "") + left_out[i];
                          }
                          return status;
                        });
}

// The order matters for a .zip: one that is_forscore_import_path accepts goes there, and the plain
// zip route gets what is left. A path that fits none of the tests is opened as a document.
OpenedPathRoute route_opened_path(const std::filesystem::path& path) {
  if (is_tvlib_path(path)) return OpenedPathRoute::LibraryArchive;
  if (is_forscore_import_path(path)) return OpenedPathRoute::ForscoreImport;
  if (is_zip(path)) return OpenedPathRoute::ZipOfPdfs;
  return OpenedPathRoute::Document;
}

// The first remote room with this code decides: if its name is absent or blank, later entries are
// not tried and the code itself is shown.
std::string room_display_name(const std::vector<HistoryItem>& items, std::string_view room_code) {
  for (const auto& item : items) {
    if (item.id != room_code || item.item_type != HistoryItemType::RemoteRoom) continue;
    if (item.name && !base::trim(*item.name).empty()) return *item.name;
    break;
  }
  return std::string(room_code);
}

BlankPageColour blank_page_colour(const std::array<std::uint8_t, 3>& rgb) {
  static constexpr char kHex[] = "0123456789abcdef";
  BlankPageColour out{"#", true};
  // Two lowercase digits a channel, high nibble first: {26, 22, 19} gives "#1a1613", which is in
  // the list below, so custom is false. Uppercase digits would not match the list.
  for (std::uint8_t v : rgb) {
    out.text += kHex[v >> 4];
    out.text += kHex[v & 15];
  }
  static constexpr std::string_view kPageColours[] = {"#120f0c", "#1a1613", "#f4ecd8", "#faf6ee", "#fdfbf7", "#ffffff"};
  out.custom = std::find(std::begin(kPageColours), std::end(kPageColours), out.text) == std::end(kPageColours);
  return out;
}

}  // namespace tolvarine::core::library
