#pragma once
// Where the program's features add themselves: the bodies of the frame's
// named stages, the floating windows and modal dialogs (a modal holds the
// board's keys back while it is open), the rows each feature adds to a menu,
// the commands menus, shortcuts and toolbars share, the shortcuts, named by
// the command or the tool they reach, the bodies of the Preferences
// window's pages, named by their page, what a feature does when the open
// document changes or the program ends, and the page renderer.
//
// A feature writes one `register_<feature>(Registry&)` in its own folder and
// adds one line to the feature list in program/features.cpp. The frame walks
// what was registered; it knows no feature by name.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/client/toolkit/input.hpp"

namespace tolvarine::core {
struct MarkupKind;
struct BarFixerSession;
class BarFixerHost;
}  // namespace tolvarine::core

namespace tolvarine::client {
namespace app {
struct AppState;
}
namespace toolkit {
class Context;
}
namespace chrome {
struct MenuEntry;
struct TopBarRow;
}  // namespace chrome
namespace tools {
struct CanvasContext;
}
namespace records {
struct BoardFrameReport;
}
namespace paint {
struct CanvasOutput;
}
}  // namespace tolvarine::client

namespace tolvarine::client::registry {

// What one frame's stages hand each other; dropped at the end of the frame.
struct FrameOutputs {
  // A dialog that owns the keyboard is up: the shortcuts of the tools and
  // the keyboard commands are not acted upon.
  bool modal_open = false;
  // Some stage changed the markup document in this frame.
  bool markup_changed = false;
};

using StageBody = std::function<void(app::AppState&, toolkit::Context&, FrameOutputs&)>;
struct FrameStage {
  const char* name;
  StageBody run;
};

using OpenTest = std::function<bool(const app::AppState&)>;
// A window of the frame, drawn in registration order. A modal one names
// when it is open; while it is, the frame's `modal_open` is set.
struct WindowRow {
  const char* name;
  std::function<void(app::AppState&, toolkit::Context&)> run;
  OpenTest modal_open = {};
};
// One test of the modal gate.
struct ModalGate {
  const char* name;
  OpenTest open;
};

// The menus of the menu bar, in bar order.
enum class Menu : std::uint8_t { File, Edit, View, Tools, Navigation, Collaboration, Help };
// Appends a feature's rows for this state to a menu's entries.
using MenuRows = std::function<void(app::AppState&, toolkit::Context&, std::vector<chrome::MenuEntry>&)>;

// A named place inside a menu where features put their rows ("view.after
// layout"): the menu's own code appends what was registered there, in
// registration order, between its own rows.
using MenuSlot = std::string_view;

// A command a menu row, a shortcut or a toolbar button runs by its name.
struct Command {
  std::string_view name;
  std::function<void(app::AppState&, toolkit::Context&)> run;
};

// Undo and redo of the open score's marks, by whoever holds them (the
// markup document, or the bar fixer while it is the tool).
inline constexpr std::string_view kUndoCommand = "undo";
inline constexpr std::string_view kRedoCommand = "redo";
// The Delete key on the board: what is selected goes.
inline constexpr std::string_view kDeleteCommand = "delete";

// A key chord with the platform's command modifier (Ctrl, or Command): read
// in registration order and consumed when it runs its command.
struct CommandShortcut {
  toolkit::Key key;
  bool shift = false;
  bool alt = false;
  std::string_view command;
  // A text field that has the keyboard keeps the chord (Ctrl+arrows move
  // its caret).
  bool text_field_keeps = false;
  // The chord also works on the home screen, with no score open.
  bool on_home_screen = false;
};
// A single key without modifiers that takes up a tool (or puts it down),
// named by its tool key ("pen", "mover").
struct ToolKey {
  toolkit::Key key;
  std::string_view tool;
};

// The body of one page of the Preferences window, drawn below the page's
// title; the page is named by one of the window's page names.
using PreferencePageBody = std::function<void(app::AppState&, toolkit::Context&)>;

// A feature that takes over some paths the user opens or drops (before the
// viewer opens them): true when it took the path.
using OpenHandler = std::function<bool(app::AppState&, const std::filesystem::path&)>;

// What happens to a feature's part of the state when the open document
// changes: the steps run in registration order.
enum class DocumentMoment : std::uint8_t {
  // The document is about to close (before its marks are saved).
  Closing,
  // The open PDF is gone: another opened in its place, or the document closed.
  PdfLeft,
  // The program is on its way out: the feature's background work ends
  // (threads joined, connections let go, what is unsaved written).
  Exit,
  // A comment was written, changed or removed here.
  CommentWritten,
  // The score's zoom was changed here.
  ZoomChanged,
  // A player of its own is about to sound (the metric ruler's click track):
  // one player at a time, so the others hold or fall silent.
  PlayerStarting,
  // A note player beside the metronome is about to sound (the score's, a
  // passage's, a staff bar's, a chord's, a tape's): the others stop.
  SoundStarting,
  // The settings a prepared passage is built with changed here (whether the
  // doubtful bars play): it is prepared again.
  PassageSettingsChanged,
  // The speed a prepared passage plays at changed here: it is re-timed.
  PassageSpeedChanged,
};
using DocumentStep = std::function<void(app::AppState&)>;

// Who draws the pages of a PDF the document opened: hands the bytes to the
// page renderer, which reads the page sizes and the pages to draw first.
using PageRenderer = std::function<void(app::AppState&, toolkit::Context&, std::vector<std::uint8_t>)>;

// One feature's part of a page's pointer input, run by the page canvas where
// it reads that name (tools/page_inputs.hpp): true when the markup changed.
using PageInput = std::function<bool(app::AppState&, toolkit::Context&, const tools::CanvasContext&)>;

// The whole tool settings page of one tool, drawn in place of the panel's
// own (the magic pen's options and the section of its last item): whether
// it rewrote a mark; `changed` is the panel's own flag of a change.
using ToolSettingsPage = std::function<bool(app::AppState&, toolkit::Context&, bool& changed)>;

// A feature's row inside a page of the tool settings panel or of the
// Preferences window, at the place the page names for it ("masking tape:
// hidden notes"): `item` is the id of the
// mark the page shows (empty on the tool's own page), `two_rails` whether
// the metric ruler shown has two rails.
struct SettingsRowContext {
  std::string_view item;
  bool two_rails = false;
};
using SettingsRow = std::function<void(app::AppState&, toolkit::Context&, const SettingsRowContext&)>;

// The rehearsal timeline as the rest of the program sees it: while it is
// open no tool is active and nothing can be drawn; at a past moment the
// board shows the marks made up to it, and nothing is edited.
struct TimelineView {
  bool open = false;
  // The moment shown; absent: the present.
  std::optional<std::uint64_t> position;
};
using TimelineViewOf = std::function<TimelineView(const app::AppState&)>;

// The local user's part in a room's presentation, as the page layout, the
// page turns and the follower's zoom see it: outside a room none.
struct PresenterLayout {
  bool two_page = false;
  bool cover_alone = false;
  bool book = false;
};
struct PresentationRole {
  enum class Kind : std::uint8_t { None, Following, Presenting } kind = Kind::None;
  std::optional<PresenterLayout> presenter_layout;  // following
  bool presented_two_page = false;                  // presenting
  bool viewers_without_two_pages = false;           // presenting: some viewer cannot show two pages
  // Presenting: a member's screen cannot show two pages side by side.
  bool two_page_blocked = false;
  // The user's own zoom span while following, which wins over the
  // presenter's.
  std::optional<float> own_zoom_span;
};
using PresentationRoleOf = std::function<PresentationRole(const app::AppState&)>;

// The live room's part in the board, told by the rooms; a part left empty
// does nothing.
struct BoardRoomPart {
  // Every frame before the pages are laid out (`now_ms`: the frame's time).
  std::function<void(app::AppState&, std::uint64_t now_ms)> before_pages;
  // The space the presenter's viewfinder needs above and below the pages
  // shown in `viewport`; 0 for none.
  std::function<float(const app::AppState&, base::Rect viewport)> viewfinder_margin;
  // After the board scrolled to `position` (`now`: the frame's time in
  // seconds).
  std::function<void(app::AppState&, toolkit::Context&, base::Point position, double now)> scrolled;
  // The board's last step, with what its pages reported.
  std::function<void(app::AppState&, toolkit::Context&, const records::BoardFrameReport&)> after_pages;
  // While no page is shown: draws the room's own waiting screen and answers
  // true, or answers false for the board's.
  std::function<bool(app::AppState&, toolkit::Context&)> waiting_screen;
};
// A tap on a stored mark of one kind with any tool, after the mover took
// it (a voice note plays, a comment opens): `at` is the point tapped,
// normalised to the page.
using ItemTap =
    std::function<void(app::AppState&, const tools::CanvasContext&, base::Point at, const core::MarkupKind& item)>;

// What the board follows on a page it shows when no scroll was asked for
// (the score playing): `full` is where the whole page lies, `visible` the
// view, both on the screen.
using PageFollow = std::function<void(app::AppState&, std::uint64_t page, base::Rect full, base::Rect visible)>;

// Work on the bar fixer's session, handed over as the bar fixer's commands
// are (told by the bar fixer): the bars in doubt counted, a bar chosen.
using BarSessionWork = std::function<bool(core::BarFixerSession&, core::BarFixerHost&)>;
struct BarFixerPart {
  // Runs the work on the session; its answer.
  std::function<bool(app::AppState&, const BarSessionWork&)> with_session;
  // Runs `choose` likewise; when it selected a bar, the bar fixer becomes
  // the tool and shows that bar. Whether a bar was selected.
  std::function<bool(app::AppState&, const BarSessionWork&)> hand_bar;
};

// A feature's players whose sound stream failed are dropped: the reason of
// the first, or none.
using FailedPlayers = std::function<std::optional<std::string>(app::AppState&)>;

// What sounds now, as the page marks show it (told by the playback).
struct SoundingView {
  // The staff bar the staff's player was given, whether that player still
  // plays, and the event of the bar that sounds now.
  std::optional<std::string> staff_id;
  bool staff_playing = false;
  std::optional<std::size_t> staff_event;
  // The masking tape whose hidden notes play now.
  std::optional<std::string> tape_playing;
  // The chord stamp whose chord sounds now.
  std::optional<std::string> chord_sounding;

  // The event of the staff bar that sounds now, with the bar's id.
  std::optional<std::pair<std::string, std::size_t>> staff_event_sounding() const {
    if (!staff_playing || !staff_id || !staff_event) return std::nullopt;
    return std::pair{*staff_id, *staff_event};
  }
  // Whether the staff bar's notes still sound.
  bool staff_bar_sounds(std::string_view id) const { return staff_playing && staff_id == id; }
};
struct SoundingPart {
  std::function<SoundingView(app::AppState&)> view;
  // Whether the bars under the tape have notes that can be played.
  std::function<bool(app::AppState&, std::string_view tape_id)> tape_has_notes;
  // Plays the staff bar's notes, or stops them while they sound.
  std::function<void(app::AppState&, const std::string& staff_id)> toggle_staff;
  // Stops the chord stamp's chord while it sounds (`sounding`), else plays
  // it: to the room the user hosts when the room is to hear it, and here
  // unless the room alone is to hear it.
  std::function<void(app::AppState&, const std::string& stamp_id, bool sounding)> toggle_chord;
};

// What a feature does with the requests a page's marks left while they
// were drawn (the comment popup's buttons): true when the document changed.
using PageRequests = std::function<bool(app::AppState&, const paint::CanvasOutput&)>;

// What a feature paints over the pages inside the board's area, under the
// floating chrome (the metronome's beat glow).
using BoardPainter = std::function<void(app::AppState&, toolkit::Context&, base::Rect area)>;

// A feature's controls in a named place of the open score's top row
// (chrome/menus/top_bar_controls.hpp names the places), laid out leftwards
// on the row; the place "top bar: popups" runs once the row is drawn.
using TopBarControls = std::function<void(app::AppState&, toolkit::Context&, chrome::TopBarRow&)>;

class Registry {
 public:
  // The body of a stage named in the frame's stage order; one body a name.
  void stage(std::string_view name, StageBody body);
  void window(WindowRow row);
  // A dialog the frame's prologue draws itself (not a window row) that
  // holds the board's keys back while open.
  void modal_gate(ModalGate gate);
  void menu_rows(Menu menu, MenuRows rows);
  void menu_slot_rows(MenuSlot slot, MenuRows rows);
  void command(Command command);
  void command_shortcut(CommandShortcut shortcut);
  void tool_key(ToolKey key);
  // What a feature reads just before the key of a tool is (a Space read with
  // it, say), in registration order.
  void tool_key_step(std::string_view tool, std::function<void(app::AppState&, toolkit::Context&)> step);
  void open_handler(OpenHandler handler);
  // One body a page.
  void preference_page(std::string_view page, PreferencePageBody body);
  void document_step(DocumentMoment moment, DocumentStep step);
  // One renderer for the program.
  void page_renderer(PageRenderer renderer);
  // A screen that covers the open score while its test answers true (the
  // library shown over it): the stages that draw the score are left out.
  void board_cover(OpenTest covers);
  // One body a name.
  void page_input(std::string_view name, PageInput input);
  // One page a tool (by its tool byte).
  void tool_settings_page(std::uint8_t tool, ToolSettingsPage page);
  // The page of the tool, or null.
  const ToolSettingsPage* tool_settings_page_of(std::uint8_t tool) const;
  // Who tells the timeline's view (one for the program).
  void timeline_view(TimelineViewOf view);
  // The room's part (one for the program).
  void board_room_part(BoardRoomPart part);
  const BoardRoomPart& board_room_part() const { return board_room_; }
  void board_painter(BoardPainter painter);
  void page_requests(PageRequests requests);
  const std::vector<PageRequests>& page_requests() const { return page_requests_; }
  const std::vector<BoardPainter>& board_painters() const { return board_painters_; }
  // One tap a kind of mark (by its variant byte).
  void item_tap(std::uint8_t variant, ItemTap tap);
  // The tap of the kind, or null.
  const ItemTap* item_tap_of(std::uint8_t variant) const;
  // One a kind: the mover's double click on a mark of it.
  void item_double_click(std::uint8_t variant, ItemTap open);
  const ItemTap* item_double_click_of(std::uint8_t variant) const;
  // One for the program.
  void page_follow(PageFollow follow);
  // The page follow, or null.
  const PageFollow* page_follow() const { return page_follow_ ? &page_follow_ : nullptr; }
  // One for the program.
  void bar_fixer_part(BarFixerPart part);
  const BarFixerPart& bar_fixer_part() const { return bar_fixer_; }
  void failed_players(FailedPlayers check);
  const std::vector<FailedPlayers>& failed_players() const { return failed_players_; }
  // Who tells what sounds (one for the program).
  void sounding_part(SoundingPart part);
  const SoundingPart& sounding_part() const { return sounding_; }
  // Who tells the presentation role (one for the program).
  void presentation_role(PresentationRoleOf role);
  void top_bar_controls(std::string_view place, TopBarControls controls);
  // One row a name.
  void settings_row(std::string_view name, SettingsRow row);

  // The body of the stage, or null.
  const StageBody* stage_body(std::string_view name) const;
  const std::map<std::string, StageBody, std::less<>>& stage_bodies() const { return stages_; }
  // The windows in drawing order, and the modal gate, which also takes the
  // tests tests add.
  std::vector<WindowRow>& windows() { return windows_; }
  std::vector<ModalGate>& modal_gates() { return gates_; }
  const std::vector<MenuRows>& rows_of(Menu menu) const;
  // Appends the rows registered at the slot to `out`.
  void append_slot_rows(MenuSlot slot, app::AppState& state, toolkit::Context& context,
                        std::vector<chrome::MenuEntry>& out) const;
  // The command of the name, or null.
  const Command* find_command(std::string_view name) const;
  const std::vector<CommandShortcut>& command_shortcuts() const { return command_shortcuts_; }
  const std::vector<ToolKey>& tool_keys() const { return tool_keys_; }
  const std::vector<std::function<void(app::AppState&, toolkit::Context&)>>& tool_key_steps(
      std::string_view tool) const;
  const std::vector<OpenHandler>& open_handlers() const { return open_handlers_; }
  // The body of the page, or null (a page with no body yet).
  const PreferencePageBody* preference_page_body(std::string_view page) const;
  const std::vector<DocumentStep>& document_steps(DocumentMoment moment) const;
  // The page renderer, or null.
  const PageRenderer* page_renderer() const { return renderer_ ? &renderer_ : nullptr; }
  // Whether a screen covers the open score.
  bool board_covered(const app::AppState& state) const;
  // Runs the page input of the name: false when it changed nothing or there
  // is none.
  bool run_page_input(std::string_view name, app::AppState& state, toolkit::Context& context,
                      const tools::CanvasContext& canvas) const;
  // Closed at the present when nobody tells it.
  TimelineView timeline_view_of(const app::AppState& state) const;
  // None when nobody tells it.
  PresentationRole presentation_role_of(const app::AppState& state) const;
  // Runs the settings row of the name; false when there is none.
  bool run_settings_row(std::string_view name, app::AppState& state, toolkit::Context& context,
                        const SettingsRowContext& row) const;
  // Runs the controls registered at the place, in registration order.
  void run_top_bar_controls(std::string_view place, app::AppState& state, toolkit::Context& context,
                            chrome::TopBarRow& row) const;
  // Duplicate names found while registering ("stage metronome", ...).
  const std::vector<std::string>& duplicates() const { return duplicates_; }

 private:
  std::map<std::string, StageBody, std::less<>> stages_;
  std::vector<WindowRow> windows_;
  std::vector<ModalGate> gates_;
  std::map<Menu, std::vector<MenuRows>> menus_;
  std::map<std::string, std::vector<MenuRows>, std::less<>> slots_;
  std::vector<OpenTest> covers_;
  TimelineViewOf timeline_view_;
  PresentationRoleOf presentation_role_;
  BoardRoomPart board_room_;
  SoundingPart sounding_;
  BarFixerPart bar_fixer_;
  std::vector<FailedPlayers> failed_players_;
  PageFollow page_follow_;
  std::map<std::uint8_t, ItemTap> item_taps_;
  std::map<std::uint8_t, ItemTap> item_double_clicks_;
  std::vector<BoardPainter> board_painters_;
  std::vector<PageRequests> page_requests_;
  std::map<std::string, std::vector<TopBarControls>, std::less<>> top_bar_;
  std::map<std::string, SettingsRow, std::less<>> settings_rows_;
  std::map<std::string, PageInput, std::less<>> page_inputs_;
  std::map<std::uint8_t, ToolSettingsPage> tool_pages_;
  std::vector<Command> commands_;
  std::vector<CommandShortcut> command_shortcuts_;
  std::vector<ToolKey> tool_keys_;
  std::map<std::string, std::vector<std::function<void(app::AppState&, toolkit::Context&)>>, std::less<>>
      tool_key_steps_;
  std::vector<OpenHandler> open_handlers_;
  std::map<std::string, PreferencePageBody, std::less<>> preference_pages_;
  std::map<DocumentMoment, std::vector<DocumentStep>> document_steps_;
  PageRenderer renderer_;
  std::vector<std::string> duplicates_;
};

// The program's registry, filled by every feature on first use.
Registry& registry();

// The program's timeline view (Registry::timeline_view_of).
TimelineView timeline_view(const app::AppState& state);

// What sounds now (nothing when nobody tells it), and whether a tape's
// hidden notes can be played (no when nobody tells it).
SoundingView sounding_view(app::AppState& state);
bool tape_has_notes(app::AppState& state, std::string_view tape_id);
// The bar fixer part's work and handover; false when nobody tells them.
bool with_bar_fixer_session(app::AppState& state, const BarSessionWork& work);
bool hand_bar_to_fixer(app::AppState& state, const BarSessionWork& choose);
// The sounding part's toggles; nothing when nobody tells them.
void toggle_staff_sound(app::AppState& state, const std::string& staff_id);
void toggle_chord_sound(app::AppState& state, const std::string& stamp_id, bool sounding);

// The program's presentation role (Registry::presentation_role_of).
PresentationRole presentation_role(const app::AppState& state);

// Runs the steps of the moment, in registration order.
void run_document_steps(DocumentMoment moment, app::AppState& state);

// Runs the command of the name; false when there is none.
bool run_command(std::string_view name, app::AppState& state, toolkit::Context& context);

// Every feature's registration, in the order of the feature list; defined in
// program/features.cpp.
void register_features(Registry& registry);

}  // namespace tolvarine::client::registry
