/*
 * Turns pages and follows the bar being played from what the microphone hears. Once a frame,
 * acoustic_turn_frame_step decides whether the microphone may listen, starts or stops the
 * listener, carries out the page moves the tracker asked for, and hands the tracker new notes when
 * the page, reading, instrument or capability has changed. The UI side of this state lives in the
 * acoustic record of HandsFreeState, and the listener is reached through one AcousticTurnShared
 * made on first use. What the current score supports is worked out early in the frame step, and
 * the later decisions depend on it.
 */
#include "tolvarine/client/hands_free/acoustic.hpp"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/audio/alert_player.hpp"
#include "tolvarine/client/chrome/floating.hpp"
#include "tolvarine/client/chrome/menus/menus.hpp"
#include "tolvarine/client/hands_free/page_turn.hpp"
#include "tolvarine/client/hands_free/state.hpp"
#include "tolvarine/client/records/board_record.hpp"
#include "tolvarine/client/records/toolbars.hpp"
#include "tolvarine/client/ui/acoustic/badge.hpp"
#include "tolvarine/client/ui/widgets/wrappers.hpp"
#include "tolvarine/core/listening/anchors.hpp"
#include "tolvarine/core/settings/file.hpp"
#include "tolvarine/platform/listening/acoustic_listener.hpp"

namespace tolvarine::client::hands_free {
namespace {

namespace hf = core::hands_free;

// A fixed instrument in the settings is passed on as its number. Without one, chosen stays empty
// and only the two toolbar flags are left to decide.
hf::AcousticInstrument instrument_of(const app::AppState& state) {
  std::optional<std::uint8_t> chosen;
  if (const auto& fixed = state.history.config.hidden_bar_instrument.fixed) chosen = static_cast<std::uint8_t>(*fixed);
  return hf::acoustic_instrument(chosen, app::record_of<records::ToolbarState>(state).guitar_toolbar_shown,
                                 app::record_of<records::ToolbarState>(state).violin_toolbar_shown);
}

// Describes the pages as this user sees them, which the user's own view mode does not settle
// during a presentation. A follower takes the presenter's layout, and counts as single page when
// that layout is absent or is a book; a presenter takes the layout being presented.
hf::PageView page_view(const app::AppState& state) {
  const chrome::PresentationRole role = chrome::presentation_role(state);
  bool two_page = app::record_of<records::ToolbarState>(state).page_view_mode == core::PageViewMode::TwoPage;
  if (role.kind == chrome::PresentationRole::Kind::Following)
    two_page = role.presenter_layout && !role.presenter_layout->book && role.presenter_layout->two_page;
  else if (role.kind == chrome::PresentationRole::Kind::Presenting) two_page = role.presented_two_page;
  return {static_cast<std::size_t>(state.document.current_page), state.document.page_sizes.size(), two_page,
          app::record_of<records::ToolbarState>(state).two_page_cover_page};
}

// The support result and the bar boxes belong to one reading, compared by identity. The first test
// keeps an empty support_for from matching an empty reading, so with no score open nothing counts
// as known.
bool support_known(const AcousticTurnRecord& a, const app::AppState& state) {
  return a.support_for && a.support_for == state.document.reading;
}

}  // namespace

// A failed save is only reported in the status text; the changed values stay in force in memory.
void save_hands_free_settings(app::AppState& state) {
  if (auto saved = core::save_history_config(state.history); !saved)
    app::set_status_text(state, "The settings could not be saved: " + saved.error());
}

// Makes the shared state on first use, so callers need no set-up step. The starter is filled in
// only when empty, so one put there earlier is kept and used in place of the default microphone.
hf::AcousticTurnShared& acoustic_shared(app::AppState& state) {
  auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  if (!a.shared) a.shared = std::make_shared<hf::AcousticTurnShared>();
  if (!a.listener_starter)
    a.listener_starter = [](std::shared_ptr<hf::AcousticTurnShared> shared) {
      // The listener receives the shared pointer itself, not a reference, so the state it works on
      // stays alive for as long as it holds that pointer.
      return std::make_shared<platform::listening::AcousticListener>(std::move(shared),
                                                                     platform::listening::default_microphone());
    };
  return *a.shared;
}

// Safe to call every frame with the same value: it acts only when the wish and the presence of a
// listener differ.
void set_acoustic_listening(app::AppState& state, bool on, const toolkit::Context& context) {
  auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  hf::AcousticTurnShared& shared = acoustic_shared(state);
  if (on && !a.listener) {
    // The repaint hook is set before the listener starts, so it is in place for the first result.
    // It captures a handle by value because the context reference need not outlive this call.
    shared.set_repaint([handle = context.repaint_handle()] { handle.request_repaint(); });
    a.listener = a.listener_starter(a.shared);
  } else if (!on && a.listener) {
    a.listener->stop();
    a.listener.reset();
    shared.clear_tracker();
    // Dropping the keys makes the frame step see everything as changed after the next start, so
    // the anchors, the piece and the follow model are handed over again. Without this a restarted
    // listener would get none of them until the page or reading changed.
    a.anchors_for.reset();
    a.piece_for.reset();
    a.follow_model_sent = false;
    a.follow_model_for.reset();
    a.count_in.reset();
    a.follow_view = false;
  }
}

// The order of the steps matters. Support comes before capable and follow, which read it; both
// come before the decision to listen; and the page events are handled before the anchors and
// follow model are built, so those are built for the page now shown.
void acoustic_turn_frame_step(app::AppState& state, toolkit::Context& context, bool score_shown) {
  auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  hf::AcousticTurnShared& shared = acoustic_shared(state);
  const auto& reading = state.document.reading;
  // 1. The instrument, and 2. whether the score can be followed (once a reading).
  const hf::AcousticInstrument instrument = instrument_of(state);
  const std::uint8_t octave = hf::acoustic_octave_flag(instrument);
  // Runs when the reading object changes, not every frame. The boxes and the support are replaced
  // together with support_for, so a known support also means matching bar boxes.
  if (reading && !support_known(a, state)) {
    a.support = hf::acoustic_score_support(reading->pages, octave);
    a.bar_boxes = hf::follow_bar_boxes(reading->pages);
    a.support_for = reading;
  }
  // 3. The tracker's settings, with the instrument's range.
  core::AcousticPageTurnConfig config = state.history.config.acoustic_turn.config;
  const hf::MidiRange range = hf::acoustic_instrument_range(instrument);
  config.instrument_pitch_range = {range.low, range.high};
  shared.update_settings(config);
  // 4. A sound check runs only while the feature is on and its page is
  // open; while it runs the microphone listens.
  const bool check_may_run = a.switched_on && a.sound_check_page_open;
  // The flag lasts one frame. The sound check page has to set it again each time it is drawn, so
  // closing the page ends a running check at the next step without a separate close event.
  a.sound_check_page_open = false;
  if (shared.sound_check_running() && !check_may_run) shared.stop_sound_check();
  const bool check_listens = check_may_run && shared.sound_check_running();
  // 5. Whether the page turn may listen.
  bool capable = false;
  if (!a.switched_on) {
    // Switching the feature off also drops a pause, so it is not still paused when switched on
    // again.
    if (shared.paused()) shared.clear_pause();
  } else {
    // Unknown support counts as capable: before any reading exists the answer here is true. With a
    // reading, step 1 has already filled in the support, so the answer is the real one.
    capable = !acoustic_score_not_supported(state);
  }
  // 6. The bar highlight may follow; when it may not, a count-in or a
  // following under way ends.
  const bool follow = follow_allowed(state, score_shown);
  // Without this reset a count-in begun on a visible score would run on after the score is hidden
  // or the highlight is switched off.
  if (!follow && (a.count_in || shared.still_on_page())) reset_acoustic_tracker(state);
  // 7. The count-in (its clicks with it) ends after its four beats.
  if (a.count_in && !hf::count_in_running(context.input().time - a.count_in->start, a.count_in->beat))
    a.count_in.reset();
  // 8. The microphone listens while it may.
  const bool listening = check_listens || (score_shown && !state.document.page_sizes.empty() && (follow || capable));
  // A sound check is enough on its own to listen. Otherwise the score must be shown with at least
  // one page, and either the highlight or the page turn must be able to use what is heard.
  set_acoustic_listening(state, listening, context);
  // 9. A failed microphone switches the feature off and says why.
  if (auto error = shared.take_error()) {
    a.switched_on = false;
    (void)core::save_history_config(state.history);
    // The listener is torn down at once and the step returns, so no page event or anchor is
    // handled after a failure in this frame.
    set_acoustic_listening(state, false, context);
    app::set_status_text(state, std::string(kAcousticOffStatus) + *error);
    context.request_repaint();
    return;
  }
  if (!a.listener) return;
  // 10.1 The pages the tracker asked for.
  for (std::uint64_t page : shared.take_page_events()) {
    // The view is built anew for each event, because an earlier event in the same batch may
    // already have moved the current page.
    const hf::FollowedPage action = hf::followed_page_action(page_view(state), page);
    if (action.kind == hf::FollowedPage::Kind::TurnForward) {
      turn_page(state, true);
    } else if (action.kind == hf::FollowedPage::Kind::JumpTo) {
      state.document.current_page = action.page;
      app::record_of<records::BoardRecord>(state).scroll_to_page = action.page;
      app::record_of<hands_free::HandsFreeState>(state).holds.turned_by_command = true;
    }
  }
  // 10.2 The anchors of the last page shown.
  if (reading) {
    // Anchors hang on the last page of the spread, so in a two-page view they are not tied to the
    // left page while the right one is still to be played.
    const std::uint64_t last = hf::current_spread_last_page(page_view(state));
    // Capable is part of the key so that a change of support, and not only of page, reading or
    // octave, sends anchors again. An empty anchors_for differs from any key, which covers the
    // first frame after a start.
    const AcousticAnchorsKey key{last, reading.get(), octave, capable};
    if (a.anchors_for != key) {
      if (capable) {
        auto [sections, page] = core::listening::build_acoustic_anchors(reading->pages, last, octave);
        shared.set_anchors(std::move(sections), page);
      } else {
        // Empty sections replace those of an earlier score, which would otherwise stay with the
        // tracker.
        shared.set_anchors({}, last);
      }
      a.anchors_for = key;
    }
    // The whole piece, which the page turn follows without a count-in.
    const AcousticAnchorsKey piece_key{0, reading.get(), octave, capable};
    // The page in this key is fixed at 0, so turning a page does not rebuild the notes of the
    // whole piece.
    if (a.piece_for != piece_key) {
      shared.set_piece(capable ? core::listening::cued_notes_from_bar(reading->pages, 1, octave) : std::nullopt);
      a.piece_for = piece_key;
    }
  }
  // 10.3 The follow model of the pages shown, or none once when following
  // may not run.
  if (follow) {
    // Reading can be used here without a test, since follow_allowed returns true only when there
    // is one. The page list is copied into listed before the key is moved away below.
    FollowModelKey key{hf::visible_pages(page_view(state)), reading.get(), octave};
    if (!a.follow_model_sent || a.follow_model_for != key) {
      std::vector<std::uint64_t> listed(key.pages.begin(), key.pages.end());
      shared.set_follow_sections(core::listening::sections_for_pages(reading->pages, listed, octave).first);
      a.follow_model_for = std::move(key);
      a.follow_model_sent = true;
    }
  } else if (!a.follow_model_sent || a.follow_model_for) {
    // The outer condition holds on the first pass after a start, or when a model was sent before.
    // After that the key is empty and the sent flag true, so later frames skip this call.
    shared.set_follow_sections(std::nullopt);
    a.follow_model_for.reset();
    a.follow_model_sent = true;
  }
  // 10.4 The next look: soon while the bar being played is drawn.
  const bool moving = follow && (count_in_under_way(state, context) || shared.still_on_page());
  // 33 ms gives about 30 frames a second while the marks move; 250 ms is four looks a second,
  // enough to pick up new page events when nothing moves.
  context.request_repaint_after(std::chrono::milliseconds(moving ? 33 : 250));
}

// Answers false until the frame step has worked out the support for the current reading, so a
// newly opened score cannot be followed on old results.
bool follow_allowed(const app::AppState& state, bool score_shown) {
  const auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  return score_shown && a.highlight_bar_on && state.document.reading && support_known(a, state) &&
         a.support.bar_follow && !state.document.page_sizes.empty();
}

bool count_in_under_way(const app::AppState& state, const toolkit::Context& context) {
  const auto& c = app::record_of<hands_free::HandsFreeState>(state).acoustic.count_in;
  return c && hf::count_in_running(context.input().time - c->start, c->beat);
}

// Ends the count-in and the following but leaves the listener, the anchors and the chosen start
// bar alone, so a new count-in can begin from the same bar.
void reset_acoustic_tracker(app::AppState& state) {
  auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  a.count_in.reset();
  a.follow_view = false;
  acoustic_shared(state).reset_following();
}

std::uint64_t count_in_start_bar(const app::AppState& state) {
  const auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  const auto& reading = state.document.reading;
  // A start bar chosen for another reading is ignored rather than cleared, and the count falls
  // back to bar 1.
  if (a.start_bar && reading && a.start_bar->reading == reading.get()) return a.start_bar->bar;
  return 1;
}

// Is at least 1 even with no known score, which keeps the clamp in set_count_in_start_bar valid:
// its upper limit must not fall below 1.
std::uint64_t follow_bar_count(const app::AppState& state) {
  const auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  return support_known(a, state) ? std::max<std::uint64_t>(a.bar_boxes.size(), 1) : 1;
}

// Out-of-range bars are pulled in, not refused: with 40 bars, 0 becomes 1 and 45 becomes 40. The
// bar is signed so that a step below 1 arrives as such instead of wrapping round.
void set_count_in_start_bar(app::AppState& state, std::int64_t bar) {
  const auto count = static_cast<std::int64_t>(follow_bar_count(state));
  app::record_of<hands_free::HandsFreeState>(state).acoustic.start_bar = CountInStartBar{
      state.document.reading.get(), static_cast<std::uint64_t>(std::clamp<std::int64_t>(bar, 1, count))};
}

// Does nothing without a reading, without notes from the start bar, or when the tracker refuses
// the cue. The count-in is recorded only after the cue is accepted, so the numbers never run with
// no following behind them.
void play_acoustic_count_in(app::AppState& state, toolkit::Context& context) {
  auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  const auto& reading = state.document.reading;
  if (!reading) return;
  const std::uint8_t octave = hf::acoustic_octave_flag(instrument_of(state));
  auto notes = core::listening::cued_notes_from_bar(reading->pages, count_in_start_bar(state), octave);
  if (!notes) return;
  // Seconds per beat. At a tempo of 80 that is 0.75, and the cue below is given 2.25 seconds, the
  // three beats counted before Go.
  const double beat = 60.0 / hf::clamp_count_in_bpm(state.history.config.acoustic_turn.count_in_bpm);
  if (!acoustic_shared(state).cue(std::move(*notes), 3 * beat, beat)) return;
  // The start is taken from the UI's input time, the same clock the running test and the labels
  // read. The run owns the sound stream, so clearing count_in lets go of it too.
  CountInRun run{context.input().time, beat, nullptr};
  // Without a sound the count-in still counts on the screen.
  if (auto played = client::audio::play_count_in(state.audio_output_mode, beat); played && *played)
    run.player = std::make_shared<platform::audio::AudioStream>(std::move(**played));
  a.count_in = std::move(run);
  a.follow_view = false;
  context.request_repaint();
}

// Sets follow_view, which hides the controls and the badge while the player is followed. The badge
// state is asked only when the page turn is on, has pages and is not ruled out by the score.
void note_acoustic_following(app::AppState& state, toolkit::Context& context) {
  auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  hf::AcousticTurnShared& shared = acoustic_shared(state);
  bool following = shared.following_started();
  if (!following && a.switched_on && !state.document.page_sizes.empty() && !acoustic_score_not_supported(state))
    following = acoustic_badge(state) == hf::AcousticBadgeState::Following;
  // Acts only on the change from not following to following. If it were set in every followed
  // frame, the click below could not bring the controls back.
  if (following && !a.following) a.follow_view = true;
  a.following = following;
  // A click on the score brings the controls back.
  const auto& board = app::record_of<records::BoardRecord>(state).board_viewport;
  if (a.follow_view && board && ImGui::IsMouseClicked(ImGuiMouseButton_Left)) {
    const ImVec2 p = ImGui::GetIO().MousePos;
    if (board->contains({p.x, p.y})) {
      a.follow_view = false;
      context.request_repaint();
    }
  }
}

// Empty means not yet known, which callers can tell apart from a score that is known not to allow
// it.
std::optional<bool> bar_follow_support(const app::AppState& state) {
  const auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  if (!support_known(a, state)) return std::nullopt;
  return a.support.bar_follow;
}

bool acoustic_score_not_supported(const app::AppState& state) {
  const auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  return support_known(a, state) && !a.support.page_turn;
}

hf::AcousticBadgeState acoustic_badge(app::AppState& state) {
  hf::AcousticTurnShared& shared = acoustic_shared(state);
  const bool not_supported = acoustic_score_not_supported(state);
  const auto status = shared.last_status();
  // With no status yet there is no matched key and the confidence is 0.
  return hf::acoustic_badge_state(
      not_supported, shared.paused(), status ? std::optional<std::uint64_t>(status->matched_key) : std::nullopt,
      status ? status->confidence : 0.0f, state.history.config.acoustic_turn.config.min_confidence);
}

void acoustic_status_badge(app::AppState& state, toolkit::Context& context) {
  auto& a = app::record_of<hands_free::HandsFreeState>(state).acoustic;
  if (!a.switched_on || !state.history.config.acoustic_turn.show_status || state.document.page_sizes.empty() ||
      a.follow_view)
    return;
  const hf::AcousticBadgeState badge = acoustic_badge(state);
  context.make_current();
  const base::Rect screen = context.input().screen;
  // At the top right, below the hands-free pill while that is on.
  const bool full = state.shell.fullscreen;
  const float below = state.history.config.hands_free.enabled ? 34.0f : 0.0f;
  // The pivot (1, 0) pins the window's top right corner, so a wider label grows to the left.
  // Outside fullscreen with hands-free on, the corner sits 12 in from the right and 46 below the
  // top.
  ImGui::SetNextWindowPos(ImVec2(screen.right - (full ? 16 : 12), screen.top + (full ? 16 : 12) + below),
                          ImGuiCond_Always, ImVec2(1, 0));
  ImGui::Begin("acoustic_turn_pill", nullptr, chrome::kFloatingAreaFlags);
  const bool clicked = ui::acoustic_badge_button(context, static_cast<ui::AcousticBadgeState>(badge));
  ImGui::End();
  // A click pauses or resumes listening, but does nothing on a score that is not supported, as
  // there is nothing to pause.
  if (clicked && badge != hf::AcousticBadgeState::NotSupported) {
    acoustic_shared(state).toggle_paused();
    context.request_repaint();
  }
}

}  // namespace tolvarine::client::hands_free
