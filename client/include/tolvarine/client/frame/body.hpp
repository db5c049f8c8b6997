#pragma once
// The frame body: what runs every frame, in which order. The opening stages
// keep the view in step with the document, the prologue handles the global
// shortcuts and takes what workers sent (and ends the frame when it drew the
// frame itself), and the board stages draw the rest, in the order below.

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "tolvarine/client/registry/registry.hpp"
#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}

namespace tolvarine::client::frame {

using registry::FrameOutputs;
// Absent: the prologue drew the whole frame and the frame ends early.
using FrameStep = std::optional<FrameOutputs>;

using registry::FrameStage;
// The names of the stages after the prologue, in the order they run. Each
// feature supplies the body of its stages (registry::Registry::stage).
inline constexpr const char* kBoardStageOrder[] = {
    "live sync",
    "hands-free",
    "metronome",
    "score reading",
    "score map",
    "acoustic page turn",
    // After every page turn of the frame: the setlist's next score.
    "setlist advance",
    "score playback",
    "ruler click track",
    "passage audition",
    "note players",
    "bar fixer players",
    "bar fixer",
    // Before the keyboard commands, so that the Escape closing a dial
    // keeps the magic pen.
    "magic pen",
    "notation toolbar keys",
    "keyboard commands",
    // A practise link's rehearsal replayed on the timeline.
    "lesson replay",
    "timeline",
    "page rendering",
    "windows and modals",
    "chrome fade",
    "menu bar",
    // Where the menu row, and with it the score's name, is hidden.
    "title caption",
    "tool rail",
    // Under the rail in a room; the metronome key goes under it.
    "room key",
    "metronome key",
    "tool settings",
    // After the settings pill, which the tip pill sits below, and after the
    // rail, which both pills keep clear of.
    "board pills",
    "notation toolbar",
    "page pill",
    "room pill",
    "part pill",
    "timeline bar",
    "metronome bar",
    // Over the room pill, whose rectangle is laid out by then.
    "participant toast",
    "overlay editors",
    "status line",
    "hands-free indicators",
    "markup context menu",
    // Before the board takes the scroll request a page turn left.
    "page holds",
    "central board",
    // Right after the board, which has just placed this frame's pages: a
    // page come into view is asked for in the frame that shows it.
    "pages come into view",
    // In a room, over everything the frame painted.
    "room glow",
    // After the board, whose painter places the ruler the editor sits by.
    "rhythm editor",
    // Last: what the frame changed in the markup goes to the room.
    "live change",
};
// The stages after the prologue, in order, with the bodies the features
// registered.
std::vector<FrameStage>& board_stages();

// The stages before the prologue, in order: they run in every frame, also
// one that ends early.
inline constexpr const char* kOpeningStageOrder[] = {
    // The account's results, also on the home screen: a sign-in finishes
    // there too, and the library follows it.
    "account",
    // The bar verdicts' answers from the service.
    "bar verdicts",
    // The recent rooms of the account signed in, and a room that waited
    // for the sign-in.
    "rooms account",
    "library jobs",
    // The room links handed over by the command line and later starts.
    "join links",
    // A student's lesson link resolved, and the end of the lesson's room;
    // the roster's answers.
    "lesson links",
    // A comment of the activity feed on its way into its score.
    "feed opening",
    // The banner of a new room invitation, also over the home screen.
    "invitations",
    // The pedal's keys before the prologue's shortcuts see them: a key the
    // pedal turns pages with picks no tool (and learning works at home).
    "page-turn pedal",
};
std::vector<FrameStage>& opening_stages();
// What runs first in the prologue, before the modal gate and the shortcuts.
inline constexpr const char* kPrologueStageOrder[] = {
    // The matches a search of the PDF found since the last frame.
    "pdf search matches",
};
std::vector<FrameStage>& prologue_stages();
// What a frame without a document runs, in order: first what no score in
// view asks of the features, then, after the status card, what it draws
// under its menu row.
inline constexpr const char* kHomeLeadStageOrder[] = {
    // No ruler is in hand.
    "home ruler stop",
    // A reading started for a score that closed is let go.
    "home score reading",
};
std::vector<FrameStage>& home_lead_stages();
inline constexpr const char* kHomeStageOrder[] = {
    "home screen",
    "preferences window",
    "instrument welcome",
    // The sign-in and account windows the greeting row and the cards open.
    "account windows",
    // The rooms view, a room's details, the questions of the dashboard's
    // room cards, the report form and the block question.
    "room windows",
    // The blank page dialog (its new score), and a student's pass offered
    // once the lesson's room is left.
    "home blank pages",
    "home student pass",
};
std::vector<FrameStage>& home_stages();
// The features' keys of the prologue, after the quit, open and comments
// panel chords and before the tool keys: each stage leaves them alone while
// a dialog is up (`modal_open`) or the keyboard is busy (keyboard_busy).
inline constexpr const char* kKeyStageOrder[] = {
    "bar fixer keys",
    // U takes up the passage audition; Space plays or pauses its passage.
    "passage audition keys",
    // Otherwise Space may start or stop the metronome.
    "metronome space",
};
std::vector<FrameStage>& key_stages();
// What Escape closes besides the tool, the selection and full screen.
inline constexpr const char* kEscapeStageOrder[] = {"comment pin escape"};
std::vector<FrameStage>& escape_stages();
// What runs while the prologue drew the whole frame (the home screen, a
// picture being converted): the metronome keeps time.
inline constexpr const char* kWaitingStageOrder[] = {"metronome"};
std::vector<FrameStage>& waiting_stages();

// The modal gate: while one of its tests answers true, `modal_open` is set.
// Every modal window is in it (registry::WindowRow::modal_open).
using registry::ModalGate;
std::vector<ModalGate>& modal_gates();

// Once per frame on the UI thread.
void frame_body(app::AppState& state, toolkit::Context& context);
FrameStep frame_prologue(app::AppState& state, toolkit::Context& context);
// On the home screen the status text shows in a themed floating card for
// under three seconds after it was set; then it is dropped.
inline constexpr auto kHomeStatusShownFor = std::chrono::milliseconds(3000);
void home_status_card(app::AppState& state, toolkit::Context& context);

inline constexpr const char* kConvertingPanelId = "central_panel";
inline constexpr const char* kConvertingText = "Converting image to PDF while you wait...";
// The whole window while a picture turns into a PDF: a spinner and a line.
void show_converting_screen(toolkit::Context& context);

// The crop stored in the markup document (the whole page without one) into
// the state's cache (a changed one keeps the current page in view); answers
// the view rotation it asks for in quarter turns.
std::uint8_t sync_document_crop(app::AppState& state);

}  // namespace tolvarine::client::frame
