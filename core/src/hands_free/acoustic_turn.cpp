/*
 * Holds the page-turn tracker and everything exchanged with it behind one mutex, so audio blocks
 * and control calls can arrive from different threads. process_block feeds samples to the tracker
 * and turns its outputs into queued page events, a position and a last status, which other methods
 * read or drain. Settings, anchors, follow sections and the piece are stored beside the tracker,
 * so they can be given before it exists and are handed over again whenever it is rebuilt.
 */
#include "tolvarine/core/hands_free/acoustic_turn.hpp"

#include <cmath>
#include <utility>

namespace tolvarine::core::hands_free {
namespace {

listening::TrackerSettings tracker_settings(const AcousticPageTurnConfig& c) {
  return {c.anticipation_beats, c.min_confidence, c.instrument_pitch_range.low_midi,
          c.instrument_pitch_range.high_midi};
}

// Comparing the index first guarantees that the std::get calls on b match the alternative found in
// a. Alternatives without a branch here count as equal once the index agrees.
bool same_position(const listening::TrackerPosition& a, const listening::TrackerPosition& b) {
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<listening::FollowedBar>(&a)) {
    const auto& y = std::get<listening::FollowedBar>(b);
    return x->key_index == y.key_index && x->time == y.time;
  }
  if (const auto* x = std::get_if<listening::CursorPosition>(&a)) {
    const auto& y = std::get<listening::CursorPosition>(b);
    return x->key_index == y.key_index && x->fraction == y.fraction;
  }
  return true;
}

}  // namespace

// The caller must already hold mutex_; update_settings uses this form because it has taken the
// lock itself. The new tracker starts blank, so the stored anchors, sections and piece are
// replayed into it, and results left by the old one are dropped. The pause flag is not touched.
void AcousticTurnShared::start_tracker_locked(std::uint32_t sample_rate) {
  tracker_.emplace(sample_rate, tracker_settings(settings_));
  if (anchors_) tracker_->set_anchors(anchors_->first, anchors_->second);
  tracker_->set_follow_sections(follow_sections_);
  tracker_->set_piece(piece_);
  position_.reset();
  following_ = false;
  sample_rate_ = sample_rate;
  page_events_.clear();
  last_status_.reset();
  // The sound check takes its pitch limits from the tracker's own settings, so both work on the
  // same range.
  const auto s = tracker_->settings();
  if (sound_check_) sound_check_->configure(sample_rate, s.low_midi, s.high_midi);
}

void AcousticTurnShared::start_tracker(std::uint32_t sample_rate) {
  std::lock_guard lock(mutex_);
  start_tracker_locked(sample_rate);
}

void AcousticTurnShared::update_settings(const AcousticPageTurnConfig& s) {
  std::lock_guard lock(mutex_);
  const auto same = [](float a, float b) { return a == b; };  // a NaN is never the same
  // Rebuilding loses the followed position, so equal settings must leave a running tracker alone.
  // A NaN in either float compares unequal and forces a rebuild on each call.
  if (same(s.anticipation_beats, settings_.anticipation_beats) && same(s.min_confidence, settings_.min_confidence) &&
      s.instrument_pitch_range == settings_.instrument_pitch_range && s.enabled == settings_.enabled)
    return;
  settings_ = s;
  // Without a tracker, storing the settings is enough: the next start reads them.
  if (tracker_) start_tracker_locked(sample_rate_);
}

void AcousticTurnShared::set_anchors(std::vector<listening::Section> sections, std::uint64_t page) {
  std::lock_guard lock(mutex_);
  // The tracker gets its sections before the next statement moves them away; swapping the two
  // would hand over a moved-from vector.
  if (tracker_) tracker_->set_anchors(sections, page);
  anchors_.emplace(std::move(sections), page);
  // Turns still in the queue were found with the previous anchors, so they are discarded.
  page_events_.clear();
}

void AcousticTurnShared::set_follow_sections(std::optional<std::vector<listening::Section>> sections) {
  std::lock_guard lock(mutex_);
  if (tracker_) tracker_->set_follow_sections(sections);
  follow_sections_ = std::move(sections);
  position_.reset();
}

void AcousticTurnShared::set_piece(std::optional<listening::CuedNotes> notes) {
  std::lock_guard lock(mutex_);
  if (tracker_) tracker_->set_piece(notes);
  piece_ = std::move(notes);
}

// Needs a running tracker. With none, it returns false and following_ stays as it was, so the
// caller must start the tracker first.
bool AcousticTurnShared::cue(listening::CuedNotes notes, double lead_seconds, double beat_seconds) {
  std::lock_guard lock(mutex_);
  if (!tracker_) return false;
  tracker_->start_cued_following(std::move(notes), lead_seconds, beat_seconds);
  following_ = true;
  position_.reset();
  return true;
}

void AcousticTurnShared::reset_following() {
  std::lock_guard lock(mutex_);
  if (tracker_) tracker_->reset_state();
  following_ = false;
}

bool AcousticTurnShared::still_on_page() const {
  std::lock_guard lock(mutex_);
  return following_ && tracker_ && tracker_->still_on_page();
}

bool AcousticTurnShared::following_started() const {
  std::lock_guard lock(mutex_);
  return following_ && tracker_ && tracker_->following_started();
}

// Hands over the queued targets in arrival order and empties the queue under the same lock, so no
// event is delivered twice or lost between the two steps.
std::vector<std::uint64_t> AcousticTurnShared::take_page_events() {
  std::lock_guard lock(mutex_);
  std::vector<std::uint64_t> out(page_events_.begin(), page_events_.end());
  page_events_.clear();
  return out;
}

// Clears the results of the run but keeps settings, anchors, sections, piece and pause flag, so a
// later start_tracker resumes with the same material.
void AcousticTurnShared::clear_tracker() {
  std::lock_guard lock(mutex_);
  tracker_.reset();
  page_events_.clear();
  last_status_.reset();
  following_ = false;
  position_.reset();
}

void AcousticTurnShared::set_error(std::string text) {
  std::lock_guard lock(mutex_);
  error_ = std::move(text);
  // The callback runs while mutex_ is held, here and in process_block, so it should be brief.
  if (repaint_) repaint_();
}

std::optional<std::string> AcousticTurnShared::take_error() {
  std::lock_guard lock(mutex_);
  // Reading an error also clears it. Since set_error overwrites, only the latest text is kept.
  return std::exchange(error_, std::nullopt);
}

void AcousticTurnShared::set_repaint(std::function<void()> repaint) {
  std::lock_guard lock(mutex_);
  repaint_ = std::move(repaint);
}

void AcousticTurnShared::toggle_paused() {
  std::lock_guard lock(mutex_);
  paused_ = !paused_;
  // Emptying the queue on both pausing and resuming keeps a turn found before the switch from
  // being carried out after it.
  page_events_.clear();
}

void AcousticTurnShared::clear_pause() {
  std::lock_guard lock(mutex_);
  paused_ = false;
  page_events_.clear();
}

bool AcousticTurnShared::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

bool AcousticTurnShared::has_tracker() const {
  std::lock_guard lock(mutex_);
  return tracker_.has_value();
}

bool AcousticTurnShared::following() const {
  std::lock_guard lock(mutex_);
  return following_;
}

std::optional<AcousticStatus> AcousticTurnShared::last_status() const {
  std::lock_guard lock(mutex_);
  return last_status_;
}

listening::TrackerPosition AcousticTurnShared::position() const {
  std::lock_guard lock(mutex_);
  return position_ ? *position_ : listening::TrackerPosition{};
}

std::vector<listening::CursorSpan> AcousticTurnShared::cursor_spans(double look_behind, double look_ahead) const {
  std::lock_guard lock(mutex_);
  if (!following_ || !tracker_) return {};
  return tracker_->cursor_spans(look_behind, look_ahead);
}

AcousticPageTurnConfig AcousticTurnShared::settings() const {
  std::lock_guard lock(mutex_);
  return settings_;
}

void AcousticTurnShared::start_sound_check() {
  std::lock_guard lock(mutex_);
  // Starting again replaces a running check with a fresh one. If there is no tracker yet, the
  // sample rate is unknown and start_tracker_locked configures the check later.
  sound_check_.emplace();
  if (tracker_) {
    const auto s = tracker_->settings();
    sound_check_->configure(sample_rate_, s.low_midi, s.high_midi);
  }
}

void AcousticTurnShared::stop_sound_check() {
  std::lock_guard lock(mutex_);
  sound_check_.reset();
}

bool AcousticTurnShared::sound_check_running() const {
  std::lock_guard lock(mutex_);
  return sound_check_.has_value();
}

std::optional<listening::SoundCheckSnapshot> AcousticTurnShared::sound_check_snapshot() const {
  std::lock_guard lock(mutex_);
  if (!sound_check_) return std::nullopt;
  return sound_check_->snapshot();
}

// Runs one audio block through the tracker under the lock, so other methods wait until the block
// is done.
void AcousticTurnShared::process_block(std::span<const float> block) {
  std::lock_guard lock(mutex_);
  // This comes before the pause test, so the sound check keeps measuring while page turning is
  // paused. It still needs a tracker, whose start supplies the sample rate.
  if (tracker_ && sound_check_) sound_check_->step(block);
  if (paused_ || !tracker_) return;
  // The member buffer is emptied and reused, so its outputs belong to this block alone.
  outputs_.clear();
  tracker_->process(block, outputs_);
  bool changed = false;
  const listening::TrackerPosition now = tracker_->follow_position();
  const bool has = !std::holds_alternative<std::monostate>(now);
  // Detects a position appearing, vanishing or moving. The has test short-circuits, so position_
  // is dereferenced only when both sides hold a value.
  if (has != position_.has_value() || (has && !same_position(now, *position_))) {
    changed = true;
    if (has) position_ = now;
    else position_.reset();
  }
  for (const auto& o : outputs_) {
    if (const auto* turn = std::get_if<listening::TrackerTurn>(&o)) {
      page_events_.push_back(turn->target);
      changed = true;
    } else {
      const auto& p = std::get<listening::TrackerPositionOutput>(o);
      // A new status does not set changed, so a change of confidence alone asks for no repaint.
      last_status_ = AcousticStatus{p.page, p.key_index, p.confidence, p.last_bar};
    }
  }
  // However many turns the block produced, at most one repaint is requested.
  if (changed && repaint_) repaint_();
}

}  // namespace tolvarine::core::hands_free
