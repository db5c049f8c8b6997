// The script of the cross-device test: what the desktop does and what it
// waits for in each phase. Every action goes through the program's own
// operations (opening a score, sharing it as a room, the presenter, the
// markup document), so the run takes the user's paths.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <variant>

#include "tolvarine/base/uuid.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/account/service_access.hpp"
#include "tolvarine/client/app/shell.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/live_sync.hpp"
#include "tolvarine/client/rooms/presenter.hpp"
#include "tolvarine/client/rooms/room_access.hpp"
#include "tolvarine/client/test_driver/driver.hpp"
#include "tolvarine/core/account/room_calls.hpp"
#include "tolvarine/platform/account/account_client.hpp"

namespace tolvarine::client::test_driver {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Where the thread that deletes the room leaves its outcome for the driver. An empty result means
// the call is still running. Both sides hold it through a shared_ptr, so the detached thread can
// still write to it after the driver is gone; the mutex guards the result.
struct CrossTestAnswer {
  std::mutex mutex;
  std::optional<Result<void, std::string>> result;
};

namespace {

// The usual answer of a phase that is waiting or has just done one action: the run goes on and the
// phase is called again next frame.
constexpr StepResult kGoOn{};
StepResult finished(int code) { return {true, code}; }
// Lets a phase fail in one return statement; fail_with has logged the failure and written the
// report by the time the result goes back.
StepResult failed(CrossTestDriver& driver, std::string_view message) {
  fail_with(driver, message);
  return finished(1);
}

std::string fresh_id() { return base::new_uuid_v7().to_string(); }

// The score counts as ready when a local document is open and no room is joined.
bool score_ready(const app::AppState& state) { return app::is_local(state.document) && !app::is_room(state.document); }

// Compares the displayed names, not the keys they are stored under, so a name counts as present
// while at least one entry still carries it.
bool in_presence(const app::AppState& state, const std::string& name) {
  const auto& names = app::record_of<room_link::RoomsState>(state).live.presence_names.names;
  return std::any_of(names.begin(), names.end(), [&](const auto& entry) { return entry.second == name; });
}

// Starts the sign-in once and then polls it frame by frame. Without credentials the phase is
// skipped and session_token stays empty, which later makes teardown pass without deleting a room.
StepResult drive_sign_in(CrossTestDriver& driver, app::AppState& state, toolkit::Context& context) {
  if (!driver.config.credentials) {
    log_line(driver, "no credentials: signing nothing in (local relay only)");
    enter_phase(driver, CrossTestPhase::Connecting);
    return kGoOn;
  }
  // The account's own e-mail sign-in: its worker answers, the frame's
  // account step takes the session as after the user's sign-in.
  platform::AccountClient& client = account::account_client(state, context);
  if (!driver.sign_in_started) {
    driver.sign_in_started = true;
    client.sign_in_with_password(driver.config.credentials->email, driver.config.credentials->password);
    log_line(driver, "signing in");
    return kGoOn;
  }
  // Success is read from the app state, which the frame fills, and failure from the client's own
  // session state. In between neither applies and the phase simply waits, up to the phase timeout.
  if (const auto* session = account::signed_in(state)) {
    driver.session_token = session->token;
    log_line(driver, "signed in as " + core::user_display_name(*session));
    enter_phase(driver, CrossTestPhase::Connecting);
    return kGoOn;
  }
  const auto& now = client.state().session;
  if (const auto* failure = std::get_if<core::session_state::Failed>(&now))
    return failed(driver, "sign-in failed: " + failure->text);
  // The script has no means of entering a mailed code, so waiting on would just run into the
  // timeout; failing here gives the real reason.
  if (std::holds_alternative<core::session_state::AwaitingEmailCode>(now))
    return failed(driver, "sign-in failed: the account's e-mail address is not verified");
  return kGoOn;
}

// A score that is already open is used as it is and the configured PDF is ignored. Otherwise a
// copy is opened, and opened_copy records that, so later frames wait for the score and do not open
// it again.
StepResult drive_connect(CrossTestDriver& driver, app::AppState& state, toolkit::Context& context) {
  if (!driver.opened_copy) {
    if (score_ready(state)) {
      log_line(driver, "using the score already open");
      enter_phase(driver, CrossTestPhase::InitRoom);
      return kGoOn;
    }
    std::error_code ec;
    // The process id in the folder name keeps runs that are going on at the same time from
    // overwriting each other's copy.
    fs::path folder = fs::temp_directory_path(ec) / ("quillomet_cross_pdf_" + std::to_string(::getpid()));
    fs::create_directories(folder, ec);  // a failure shows in the copy
    fs::path copy = folder / "cross_test_score.pdf";
    // Clears what the folder calls left behind, so that the test below judges the copy alone.
    ec.clear();
    fs::copy_file(driver.config.pdf_path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) return failed(driver, "could not copy " + driver.config.pdf_path.string() + ": " + ec.message());
    app::open_document(state, context, copy);
    driver.opened_copy = copy;
  }
  // Also reached in the frame that opened the copy. If the score never becomes ready, the phase
  // timeout ends the run.
  if (score_ready(state)) {
    log_line(driver, "opened " + driver.config.pdf_path.string());
    enter_phase(driver, CrossTestPhase::InitRoom);
  }
  return kGoOn;
}

// The first call creates the room, later calls wait for the link. room_code separates the two and
// is set only once the room is confirmed, so the room is created a single time.
StepResult drive_init_room(CrossTestDriver& driver, app::AppState& state, toolkit::Context& context) {
  if (!driver.room_code) {
    const std::string code = new_test_room_code();
    // The share form's two choices: anyone with the code joins, and the
    // code gives full access.
    room_link::RoomForm form;
    form.open_to_code = true;
    form.read_only_code = false;
    rooms::create_room_from_form(state, context, "Cross-platform prod test", std::move(form), code);
    const auto* room = std::get_if<app::RoomDocument>(&state.document.source);
    // create_room_from_form returns nothing that is looked at here, so success is read from the
    // document, which must now be a room with the very code that was asked for.
    if (!room || room->room_code != code) {
      const bool update_modal = app::record_of<room_link::RoomsState>(state).live.show_update_dialog;
      return failed(driver, std::string("sharing did not open a room (update modal: ") +
                                (update_modal ? "true" : "false") +
                                ", toast: " + optional_debug(state.document.status_text) + ")");
    }
    driver.room_code = code;
    log_line(driver, "sharing room " + code);
    return kGoOn;
  }
  if (!app::record_of<room_link::RoomsState>(state).connection.handles ||
      app::record_of<room_link::RoomsState>(state).connected()) {
    // This report is the first to carry the room code, so it can be read while the run is still
    // waiting. It is written before the phase changes and therefore names InitRoom, with the
    // status telling the rest.
    write_cross_report(driver, "waiting_peer");
    log_line(driver, "connected to the relay; waiting for the iOS peer");
    enter_phase(driver, CrossTestPhase::WaitingForIosPeer);
  }
  return kGoOn;
}

// A record of the desktop's: a fresh id, the host's name, on the first page,
// in opaque black unless said otherwise.
template <class T>
T desktop_record(const CrossTestDriver& driver) {
  T r;
  r.id = fresh_id();
  r.author = driver.config.host_name;
  r.color = {0, 0, 0, 255};
  return r;
}

core::StrokeData test_stroke(const CrossTestDriver& driver, std::vector<core::Point> points, core::Color color,
                             float thickness) {
  auto s = desktop_record<core::StrokeData>(driver);
  s.points = std::move(points);
  s.color = color;
  s.thickness = thickness;
  return s;
}

// One action for each paced call. Steps 0 to 2 draw the pen strokes, step 3 the highlighter band,
// and step 4 draws nothing and moves on. The colours used differ from the 0, 122, 255 that the
// next phase looks for.
StepResult drive_desktop_drawing(CrossTestDriver& driver, app::AppState& state) {
  if (driver.step < 3) {
    const float n = static_cast<float>(driver.step);
    std::vector<core::Point> points;
    for (int i = 0; i < 12; ++i)
      points.push_back({0.15f + 0.05f * static_cast<float>(i), (i % 2 == 0 ? 0.20f : 0.21f) + 0.08f * n});
    core::StrokeData stroke = test_stroke(driver, std::move(points), {0, 255, 0, 255}, 3.0f);
    write_test_stroke(state, stroke.id, stroke);
    // Remembered for DeletionSync, which erases the first of these. The band below is not added,
    // so it is never the one erased.
    driver.outbound_strokes.push_back(stroke.id);
    log_line(driver, "pen stroke " + std::to_string(driver.step + 1) + " of 3");
  } else if (driver.step == 3) {
    core::StrokeData band = test_stroke(driver, {{0.15f, 0.5f}, {0.5f, 0.5f}, {0.85f, 0.5f}}, {255, 255, 0, 128},
                                        15.0f);
    write_test_stroke(state, band.id, band);
    log_line(driver, "highlighter band");
  } else {
    enter_phase(driver, CrossTestPhase::WaitingForIosDrawing);
    return kGoOn;
  }
  ++driver.step;
  return kGoOn;
}

// Writes one record of a different kind at each of steps 0 to 3: text, finger stamp, barre,
// accidental. Step 4 opens the wait for the partner's annotations. As in the drawing phase,
// run_phase does the pacing before it calls this.
StepResult drive_desktop_annotations(CrossTestDriver& driver, app::AppState& state) {
  if (driver.step == 0) {
    auto text = desktop_record<core::TextData>(driver);
    text.pos = {0.2f, 0.2f};
    text.text = "Desktop Note";
    text.size = 16.0f;
    write_test_text(state, text.id, text);
    log_line(driver, "text box");
  } else if (driver.step == 1) {
    auto stamp = desktop_record<core::ZelkStampData>(driver);
    stamp.pos = {0.3f, 0.35f};
    stamp.finger = core::RightHandFinger::P;
    stamp.size = 20.0f;
    write_test_zelk_stamp(state, stamp.id, stamp);
    log_line(driver, "ZELK stamp p");
  } else if (driver.step == 2) {
    auto barre = desktop_record<core::BarreData>(driver);
    barre.start = {0.3f, 0.45f};
    barre.end = {0.6f, 0.45f};
    barre.label = "C.III";
    barre.thickness = 2.0f;
    write_test_barre(state, barre.id, barre);
    log_line(driver, "barre C.III");
  } else if (driver.step == 3) {
    auto stamp = desktop_record<core::AccidentalStampData>(driver);
    stamp.pos = {0.45f, 0.35f};
    stamp.accidental = core::AccidentalKind::Sharp;
    stamp.size = 20.0f;
    write_test_accidental(state, stamp.id, stamp);
    log_line(driver, "accidental sharp");
  } else {
    enter_phase(driver, CrossTestPhase::WaitingForIosAnnotations);
    return kGoOn;
  }
  ++driver.step;
  return kGoOn;
}

// Makes the local user the presenter; false when the room's document does
// not say so afterwards.
bool take_the_floor(app::AppState& state) {
  const std::string& me = state.history.config.username;
  // The user name serves as both id and display name. Outside a room nothing is set, and the
  // answer depends on who is the presenter already.
  if (app::is_room(state.document)) rooms::set_active_presenter(state, me, me);
  return rooms::active_presenter(state) == me;
}

// The floor is taken at step 0, before any page turn or zoom, so that the local user is the
// presenter when the view changes. The steps set wishes in the state; the frames that follow carry
// them out.
StepResult drive_page_turn(CrossTestDriver& driver, app::AppState& state) {
  switch (driver.step) {
    case 0:
      if (!take_the_floor(state)) return failed(driver, "taking the floor did not make us the presenter");
      log_line(driver, "presenting");
      break;
    case 1:
      app::record_of<records::BoardRecord>(state).scroll_to_page = 1;
      log_line(driver, "page turn to page 1");
      break;
    case 2:
      state.document.zoom = 1.5f;
      log_line(driver, "zoom 1.5x");
      break;
    case 3:
      app::record_of<records::BoardRecord>(state).scroll_to_page = 1;
      log_line(driver, "pan across page 1");
      break;
    default: enter_phase(driver, CrossTestPhase::WaitingForIosPresenterRequest); return kGoOn;
  }
  ++driver.step;
  return kGoOn;
}

// Accepts a match on either the id or the user name and returns the first. The result is a copy,
// so it stays valid when drive_handoff erases the entry from the queue.
std::optional<core::PresentRequest> find_presenter_request(const app::AppState& state, const std::string& name) {
  for (const auto& r : app::record_of<room_link::RoomsState>(state).live.present_requests)
    if (r.from_user_id == name || r.from_username == name) return r;
  return std::nullopt;
}

std::string request_text(const core::PresentRequest& r) {
  return "(\"" + r.from_user_id + "\", \"" + r.from_username + "\")";
}

StepResult drive_handoff(CrossTestDriver& driver, app::AppState& state) {
  // Looked up again, because at least one frame has passed since the waiting phase saw the request
  // and the queue may have changed since then.
  auto request = find_presenter_request(state, driver.config.ios_name);
  if (!request) return failed(driver, "the request vanished before it could be granted");
  rooms::set_active_presenter(state, request->from_user_id, request->from_username);
  auto& live = app::record_of<room_link::RoomsState>(state).live;
  // Removes the entries equal to the granted request and leaves requests from others in the queue.
  // The prompt flag is cleared as well, since no one is there to answer it.
  std::erase(live.present_requests, *request);
  live.present_request_prompt = false;
  driver.handoff_granted = true;
  log_line(driver, "granted the floor to " + request->from_user_id);
  enter_phase(driver, CrossTestPhase::WaitingForIosPresenterMoves);
  return kGoOn;
}

// Waits until the local view follows the partner to page 1, then takes the floor back. run_phase
// does not pace this phase, so the framing is looked at in each frame and a short-lived position
// is not missed between two slots.
StepResult drive_follow_presenter(CrossTestDriver& driver, app::AppState& state) {
  const auto& follow = app::record_of<room_link::RoomsState>(state).live.follow;
  const auto& framing = follow.presenter_viewport;
  // An absent presenter also compares unequal, so framings from before the handoff are passed
  // over.
  if (framing.presenter != driver.config.ios_name) return kGoOn;
  const core::Point centre = framing.centre;
  // The match sticks once it is seen: a centre of (0.38, 0.57) sets it, as 0.03 is within 0.05 on
  // both axes, and it stays set if the partner moves on. Page and following must hold at the
  // moment of the test below.
  if (std::abs(centre.x - 0.35f) <= 0.05f && std::abs(centre.y - 0.6f) <= 0.05f) driver.framing_centre_matched = true;
  // pace_ready comes last, so that a slot is spent only when the other conditions already hold.
  if (!follow.following_presenter || framing.page != 1 || !driver.framing_centre_matched || !pace_ready(driver))
    return kGoOn;
  log_line(driver, "following " + driver.config.ios_name + " on page 1 at Some(Point { x: " + std::to_string(centre.x) +
                       ", y: " + std::to_string(centre.y) + " })");
  if (!take_the_floor(state)) return failed(driver, "taking the floor back did not make us the presenter");
  log_line(driver, "took the floor back");
  enter_phase(driver, CrossTestPhase::DeletionSync);
  return kGoOn;
}

// Tests deletion in both directions: step 0 erases a stroke of the desktop's, and step 1 waits for
// the partner's comment to disappear. Only the erasing is paced; the wait looks at the document in
// each frame.
StepResult drive_deletion_sync(CrossTestDriver& driver, app::AppState& state) {
  if (driver.step == 0) {
    if (!pace_ready(driver)) return kGoOn;
    if (driver.outbound_strokes.empty()) return failed(driver, "no outbound stroke to erase");
    erase_test_stroke(state, driver.outbound_strokes.front());
    log_line(driver, "erased stroke " + driver.outbound_strokes.front());
    driver.step = 1;
    return kGoOn;
  }
  // The id was stored when the annotations came in. The comment is looked for by that id, so
  // another comment with the same text does not hold up the run.
  if (!driver.ios_comment_id) return failed(driver, "lost track of the iOS comment");
  for (const auto& c : snapshot_test_markup(*state.document.markup_doc).comments)
    if (c.id == *driver.ios_comment_id) return kGoOn;
  log_line(driver, "the iOS comment was undone");
  enter_phase(driver, CrossTestPhase::Teardown);
  return kGoOn;
}

// The message is logged under the current phase and "passed" under Completed. The phase is set
// directly, since no timeout or step is needed any more. The report comes after both lines and so
// contains them, and the pass line is printed last, when the report has been attempted.
StepResult pass(CrossTestDriver& driver, std::string_view message) {
  log_line(driver, message);
  driver.phase = CrossTestPhase::Completed;
  log_line(driver, "passed");
  write_cross_report(driver, "passed", CrossTestPhase::Completed);
  std::printf("[CROSS_TEST_PASS] desktop\n");
  std::fflush(stdout);
  return finished(0);
}

// Four stages, kept in driver.step: tell the partner, wait until it has left, wait out the grace
// time and start the deletion, then poll for the answer. The phase timeout covers them together,
// so it has to be longer than teardown_grace.
StepResult drive_teardown(CrossTestDriver& driver, app::AppState& state) {
  switch (driver.step) {
    case 0: {
      if (!pace_ready(driver)) return kGoOn;
      auto done = desktop_record<core::TextData>(driver);
      done.pos = {0.05f, 0.05f};
      // A text record in the shared document is the signal to the partner, so it has to be written
      // while the room is still joined.
      done.text = "CROSS_TEST_DONE";
      done.color = {128, 128, 128, 255};
      done.size = 16.0f;
      write_test_text(state, done.id, done);
      log_line(driver, "told the partner we are done");
      driver.step = 1;
      return kGoOn;
    }
    case 1: {
      // The desktop leaves after the partner, so the partner still has the room while it picks up
      // the signal.
      if (in_presence(state, driver.config.ios_name)) return kGoOn;
      log_line(driver, "the partner has left");
      rooms::leave_room(state);
      driver.teardown_at = Clock::now();
      driver.step = 2;
      return kGoOn;
    }
    case 2: {
      if (Clock::now() - *driver.teardown_at < driver.config.teardown_grace) return kGoOn;
      // Both are needed for the server call. A run without credentials never gets a session token
      // and ends here as a pass.
      if (!driver.session_token || !driver.room_code)
        return pass(driver, "no session, so no room to delete (local relay only)");
      // Stored in the driver before the thread starts, so step 3 finds it whatever the outcome.
      auto answer = std::make_shared<CrossTestAnswer>();
      driver.delete_result = answer;
      std::optional<account::ServiceAccess> access = account::service_access(state);
      if (!access) {
        std::lock_guard lock(answer->mutex);
        // Put in the same place as the server's answer, so step 3 reports this failure the way it
        // reports a refused deletion.
        answer->result = tl::unexpected(std::string("the session ended before the room was deleted"));
      } else {
        // The request runs on its own thread so that frames go on meanwhile. The lambda holds its
        // own copies of the code and the answer pointer and never touches the driver or the app
        // state.
        std::thread([access = std::move(*access), code = *driver.room_code, answer] {
          auto deleted = core::delete_room(*access.transport, access.base, access.token, code);
          // Locked after the request has returned, so the driver's polling is not held up for as
          // long as the network call takes.
          std::lock_guard lock(answer->mutex);
          answer->result = std::move(deleted);
        }).detach();
      }
      log_line(driver, "deleting the room on the server");
      driver.step = 3;
      return kGoOn;
    }
    default: {
      std::optional<Result<void, std::string>> result;
      {
        std::lock_guard lock(driver.delete_result->mutex);
        // Copied out under the lock and judged afterwards, because failing or passing writes files
        // and output that need no lock.
        result = driver.delete_result->result;
      }
      if (!result) return kGoOn;
      // The outer optional says whether there is an answer, the inner result whether the deletion
      // worked, hence the two tests.
      if (!*result) return failed(driver, "deleting the room failed: " + result->error());
      return pass(driver, "room deleted");
    }
  }
}

}  // namespace

// A fixed prefix of ten letters marks the rooms of this test; up to six random characters follow,
// giving at most 16.
std::string new_test_room_code() { return "TESTCOLLAB" + rooms::random_alnum_code().substr(0, 6); }

std::string presenter_queue_text(const app::AppState& state) {
  // The opening bracket makes the size 1, so a larger size means an entry is already there and a
  // comma is due. roster_text below uses the same test; two names give ["Ana", "Ben"].
  std::string out = "[";
  for (const auto& r : app::record_of<room_link::RoomsState>(state).live.present_requests)
    out += (out.size() > 1 ? ", " : "") + request_text(r);
  return out + "]";
}

std::string roster_text(const app::AppState& state) {
  std::string out = "[";
  for (const auto& [key, name] : app::record_of<room_link::RoomsState>(state).live.presence_names.names)
    out += (out.size() > 1 ? ", \"" : "\"") + name + "\"";
  return out + "]";
}

// Runs the current phase for one frame; run_step calls it after its timeout checks. Phases that
// perform a series of actions are paced here or inside their own function, while waiting phases
// look at the state each frame. A null painted means the caller has no colours to offer, and the
// paint check is then skipped.
StepResult run_phase(CrossTestDriver& driver, app::AppState& state, toolkit::Context& context,
                     const std::optional<std::vector<std::uint32_t>>& painted) {
  const std::string& ios = driver.config.ios_name;
  switch (driver.phase) {
    case CrossTestPhase::SigningIn: return drive_sign_in(driver, state, context);
    case CrossTestPhase::Connecting: return drive_connect(driver, state, context);
    case CrossTestPhase::InitRoom: return drive_init_room(driver, state, context);
    case CrossTestPhase::WaitingForIosPeer:
      if (in_presence(state, ios)) {
        driver.peer_connected = true;
        // Written before enter_phase, so the report pairs the status "peer_joined" with the phase
        // WaitingForIosPeer.
        write_cross_report(driver, "peer_joined");
        log_line(driver, ios + " is in the room");
        enter_phase(driver, CrossTestPhase::DesktopToIosDrawing);
      }
      return kGoOn;
    case CrossTestPhase::DesktopToIosDrawing: return pace_ready(driver) ? drive_desktop_drawing(driver, state) : kGoOn;
    case CrossTestPhase::WaitingForIosDrawing: {
      // Stored even when the paint check below keeps waiting, because timeout_message uses it to
      // tell a missing stroke from an unpainted one.
      driver.received_ios_strokes = count_blue_strokes(snapshot_test_markup(*state.document.markup_doc), ios);
      if (driver.received_ios_strokes == 0) return kGoOn;
      if (painted) {
        // An empty list keeps waiting too: colours were supplied, but none of them is the blue.
        // The record usually arrives before a frame has drawn it, so the check repeats.
        if (std::none_of(painted->begin(), painted->end(), painted_in_ios_blue)) return kGoOn;
        driver.painted_ios_stroke = true;
      }
      log_line(driver, "received " + std::to_string(driver.received_ios_strokes) + " iOS stroke(s)");
      enter_phase(driver, CrossTestPhase::DesktopToIosAnnotations);
      return kGoOn;
    }
    case CrossTestPhase::DesktopToIosAnnotations:
      return pace_ready(driver) ? drive_desktop_annotations(driver, state) : kGoOn;
    case CrossTestPhase::WaitingForIosAnnotations: {
      const IosAnnotations summary = summarise_ios_annotations(snapshot_test_markup(*state.document.markup_doc), ios);
      if (!summary.comment_id || summary.lh_stamps == 0 || summary.ligados == 0 || summary.fretboards == 0)
        return kGoOn;
      // The summary follows a single comment, so the count is 1 whenever this point is reached.
      // The stamp figure leaves ligados out: 2 left-hand stamps, 3 ligados and 1 fretboard diagram
      // give 3.
      driver.received_ios_comments = 1;
      driver.received_ios_stamps = summary.lh_stamps + summary.fretboards;
      driver.ios_comment_id = summary.comment_id;
      log_line(driver, "received iOS annotations: " + debug_text(summary));
      enter_phase(driver, CrossTestPhase::PageTurnAndPresenterFollow);
      return kGoOn;
    }
    case CrossTestPhase::PageTurnAndPresenterFollow: return pace_ready(driver) ? drive_page_turn(driver, state) : kGoOn;
    case CrossTestPhase::WaitingForIosPresenterRequest:
      // The request is just noted and stays in the queue; the handoff phase grants it and removes
      // it.
      if (auto request = find_presenter_request(state, ios)) {
        log_line(driver, "presenter request from " + request_text(*request));
        enter_phase(driver, CrossTestPhase::HandoffToIos);
      }
      return kGoOn;
    case CrossTestPhase::HandoffToIos: return pace_ready(driver) ? drive_handoff(driver, state) : kGoOn;
    case CrossTestPhase::WaitingForIosPresenterMoves: return drive_follow_presenter(driver, state);
    case CrossTestPhase::DeletionSync: return drive_deletion_sync(driver, state);
    case CrossTestPhase::Teardown: return drive_teardown(driver, state);
    case CrossTestPhase::Completed: return finished(0);
    case CrossTestPhase::Failed: return finished(1);
  }
  // Reached only if the phase holds a value outside the enum's named ones, since each case above
  // returns.
  return kGoOn;
}

}  // namespace tolvarine::client::test_driver
