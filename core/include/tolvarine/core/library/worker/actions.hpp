#pragma once
// The library's gestures as values and what each does. The screens, the
// dashboard, the menus and the chrome never change the library or open a
// score themselves: each gesture gives one LibraryAction, performed in the
// same frame on the UI thread. What needs the window (opening a document,
// a native dialog, the status line, the rooms, the screen's selection) is
// asked of the host the application gives.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tolvarine/core/library/manifest.hpp"
#include "tolvarine/core/library/worker/controller.hpp"
#include "tolvarine/core/room/room_records.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core::library {

namespace library_action {
struct OpenScore {
  std::string score_id;
};
struct EndWelcomeBrowse {};
struct SplitByInstrument {
  std::string score_id;
};
struct OpenScoreAtPage {
  std::string score_id;
  std::uint64_t page = 0;
};
struct AddScores {};
struct OpenPdf {};
struct ImportForscore {};
struct ExportLibrary {};
struct ImportLibrary {};
struct LinkFolderRoot {};
struct ResyncFolders {};
struct ResyncFolder {
  std::string root_id;
};
struct UnlinkFolderRoot {
  std::string root_id;
};
struct RevealPath {
  std::filesystem::path path;
};
struct PlayFolder {
  std::filesystem::path folder;
  bool include_subfolders = true;
};
struct TagFolder {
  std::filesystem::path folder;
  std::vector<std::string> tags;
};
struct CreateLibrary {
  std::string name;
};
struct CreateVirtualFolder {
  std::string folder;
};
struct SaveScoreRecord {
  std::shared_ptr<const ScoreRecord> record;
};
struct ConfirmScoreMetadata {
  std::string score_id;
};
struct RemoveScore {
  std::string score_id;
};
struct ExportScoreIndex {
  std::string score_id;
};
struct CreateSetlist {
  std::string name;
};
struct AddToSetlist {
  std::string setlist_id, score_id;
};
struct RemoveFromSetlist {
  std::string setlist_id, score_id;
};
struct RemoveSetlistItem {
  std::string setlist_id;
  std::uint64_t index = 0;
};
struct MoveSetlistItem {
  std::string setlist_id;
  std::uint64_t from = 0, to = 0;
};
struct DeleteSetlist {
  std::string setlist_id;
};
struct PlaySetlist {
  std::string setlist_id;
};
struct ExportSetlist {
  std::string setlist_id;
};
struct CopyToRoom {
  std::string score_id;
};
struct EnterRoom {
  std::string room_code;
};
struct SearchRooms {
  std::string query;
};
struct SetRoomInfo {
  std::string room_code;
  RoomInfo info;
};
struct ShowRoomInfo {
  std::string room_code;
};
struct AskResetSampleScores {};
struct ResetSampleScores {};
}  // namespace library_action

namespace la = library_action;
using LibraryAction = std::variant<
    la::OpenScore, la::EndWelcomeBrowse, la::SplitByInstrument, la::OpenScoreAtPage, la::AddScores, la::OpenPdf,
    la::ImportForscore, la::ExportLibrary, la::ImportLibrary, la::LinkFolderRoot, la::ResyncFolders, la::ResyncFolder,
    la::UnlinkFolderRoot, la::RevealPath, la::PlayFolder, la::TagFolder, la::CreateLibrary, la::CreateVirtualFolder,
    la::SaveScoreRecord, la::ConfirmScoreMetadata, la::RemoveScore, la::ExportScoreIndex, la::CreateSetlist,
    la::AddToSetlist, la::RemoveFromSetlist, la::RemoveSetlistItem, la::MoveSetlistItem, la::DeleteSetlist,
    la::PlaySetlist, la::ExportSetlist, la::CopyToRoom, la::EnterRoom, la::SearchRooms, la::SetRoomInfo,
    la::ShowRoomInfo, la::AskResetSampleScores, la::ResetSampleScores>;

using PlayEntry = SetlistEntry;

// The window's side of the actions. The dialogs give none when cancelled;
// under the scripted test they give the path the driver queued.
class LibraryActionHost {
 public:
  virtual ~LibraryActionHost() = default;
  virtual bool scripted_test() const = 0;
  virtual void set_status(std::string text) = 0;
  virtual void open_document(std::filesystem::path path) = 0;
  virtual std::optional<std::filesystem::path> current_document() const = 0;
  virtual bool document_load_pending() const = 0;
  // Closes the current document without a trace, to open it again later.
  virtual void forget_current_document() = 0;
  virtual bool room_joined() const = 0;

  virtual std::vector<std::filesystem::path> choose_open_files(std::string_view filter,
                                                               std::span<const std::string_view> extensions) = 0;
  virtual std::optional<std::filesystem::path> choose_open_file(std::string_view filter,
                                                                std::span<const std::string_view> extensions) = 0;
  virtual std::optional<std::filesystem::path> choose_folder() = 0;
  // Asks where bytes go: `write` saves them there and answers the status
  // line's text. It runs at once when a chooser answers, later when the path
  // has to be typed in the program instead, and not at all on Cancel.
  using SaveWriter = std::function<std::string(const std::filesystem::path&)>;
  virtual void save_with_dialog(std::string_view default_name, std::string_view filter, std::string_view extension,
                                SaveWriter write) = 0;
  virtual void reveal_path(const std::filesystem::path& path) = 0;

  // The document view and the library screen.
  virtual void note_opened_score(const std::filesystem::path& path) = 0;
  virtual void end_welcome_browse() = 0;
  virtual void set_pending_page_jump(std::optional<std::uint64_t> page) = 0;
  virtual void request_part_map() = 0;
  virtual void set_pending_room_copy(std::optional<std::filesystem::path> path) = 0;
  virtual void select_library(std::string id) = 0;
  virtual void select_setlist(std::string id) = 0;
  virtual void clear_inspected_score() = 0;
  virtual void reset_library_view() = 0;
  virtual void ask_reset_samples() = 0;
  virtual void show_export_dialog(std::uint64_t score_count, std::uint64_t setlist_count) = 0;
  // The pending forScore import and the archive import record are the
  // window's; these start them.
  virtual void begin_forscore_import(std::filesystem::path path) = 0;
  virtual void start_library_import(std::filesystem::path path) = 0;

  // The rooms.
  virtual void enter_room(std::string room_code) = 0;
  virtual void show_room_info(std::string room_code) = 0;
  virtual void search_rooms(std::string query) = 0;
  virtual void send_room_info(std::string room_code, RoomInfo info) = 0;
};

void perform_library_action(LibraryController& c, LibraryActionHost& host, std::optional<PlayQueue>& play_queue,
                            LibraryAction action);

// Opens the queue's current entry and makes it the one playing; without a
// queue, says so and keeps the one playing.
void start_play_queue(LibraryActionHost& host, std::optional<PlayQueue>& play_queue, std::optional<PlayQueue> queue);

// The export dialog for the scores that are not missing and the setlists,
// or the status that there is nothing to export.
void request_library_export(const LibraryController& c, LibraryActionHost& host);
// A native dialog for a forScore file, handed to the import.
void forscore_import_dialog(LibraryActionHost& host);
// Writes bytes to a path the save dialog gives, replacing a file there;
// "Saved <path>" or "Could not save <path>: <reason>" on the status line,
// with what `left_out` names ("…; left out, their PDFs could not be read:
// A, B").
void save_text_with_dialog(LibraryActionHost& host, std::string_view default_name, std::string_view filter,
                           std::string_view extension, std::string_view bytes,
                           const std::vector<std::string>& left_out = {});

// Where a path the user opens or drops goes: a library archive to its
// import, a forScore input to the forScore import, any other ZIP to the
// worker's ZIP intake, anything else to the score viewer.
enum class OpenedPathRoute : std::uint8_t { LibraryArchive, ForscoreImport, ZipOfPdfs, Document };
OpenedPathRoute route_opened_path(const std::filesystem::path& path);

inline constexpr std::string_view kScoreDialogExtensions[] = {"pdf",  "zelk", "png", "jpg", "jpeg",
                                                              "webp", "gif",  "bmp", "tiff"};

// The name a room code is shown by: the name of its first recent room when
// that is not blank, else the code.
std::string room_display_name(const std::vector<HistoryItem>& items, std::string_view room_code);

// What the new-blank-score dialog opens with: the last page colour as
// "#rrggbb", and whether it is none of the six page colours offered.
struct BlankPageColour {
  std::string text;
  bool custom = false;
  bool operator==(const BlankPageColour&) const = default;
};
BlankPageColour blank_page_colour(const std::array<std::uint8_t, 3>& rgb);

}  // namespace tolvarine::core::library
