#include "tolvarine/core/listening/tracker.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tolvarine::core::listening {

TrackerSettings sanitize_tracker_settings(TrackerSettings s) {
  s.lead_beats = std::isfinite(s.lead_beats) ? std::clamp(s.lead_beats, 0.0f, 4.0f) : 1.0f;
  s.min_confidence = std::isfinite(s.min_confidence) ? std::clamp(s.min_confidence, 0.5f, 0.99f) : 0.82f;
  if (s.low_midi >= s.high_midi) {
    s.low_midi = 40;
    s.high_midi = 88;
  }
  return s;
}

AudioTracker::AudioTracker(std::uint32_t sample_rate, TrackerSettings settings)
    : settings_(sanitize_tracker_settings(settings)),
      detector_(sample_rate, settings_.low_midi, settings_.high_midi),
      chunk_length_(std::max<std::uint32_t>(sample_rate / 100, 1)) {}

std::vector<TrackerOutput> AudioTracker::process(std::span<const float> block) {
  std::vector<TrackerOutput> out;
  process(block, out);
  return out;
}

void AudioTracker::process(std::span<const float> block, std::vector<TrackerOutput>& out) {
  for (std::size_t at = 0; at < block.size(); at += chunk_length_) {
    const auto chunk = block.subspan(at, std::min(chunk_length_, block.size() - at));
    events_.clear();
    detector_.detect(chunk, events_);
    if (follow_)
      for (const OnsetEvent& e : events_) follow_->step(e);
    const double now = detector_.now();
    if (cued_) {
      for (const double t : detector_.unpitched_onset_times()) cued_->note_unpitched_onset(t);
      for (const OnsetEvent& e : events_) cued_->step(e);
      const auto& levels = detector_.short_levels();
      cued_->note_sound(!levels.empty() && levels.back() >= 0.004f, now);
      cued_->cursor_update(now);
    }
    // The aligner that turned the page in this chunk: the note that turned
    // it is still this chunk's position.
    std::optional<Aligner> turned;
    if (aligner_) {
      for (const OnsetEvent& e : events_) aligner_->align(e);
      const AlignVerdict v = aligner_->check(now);
      if (v.kind == AlignVerdict::Kind::Advance) {
        ++section_index_;
        rebuild_aligner();
      } else if (v.kind == AlignVerdict::Kind::Turn) {
        ++page_end_counts_[page_];
        turned = std::exchange(aligner_, std::nullopt);
        out.emplace_back(TrackerTurn{v.target, now});
      }
    }
    // The page also turns when the cued follower, following the whole
    // piece, is sure the player has reached the page's last note or gone
    // past it, though its closing systems were not matched.
    if (aligner_ && cued_past_page_end()) {
      ++page_end_counts_[page_];
      const std::uint64_t target = aligner_->section().target;
      turned = std::exchange(aligner_, std::nullopt);
      out.emplace_back(TrackerTurn{target, now});
    }
    if (events_.empty()) continue;
    TrackerPositionOutput pos{page_, 0, 0.0f, false};
    if (const Aligner* a = aligner_ ? &*aligner_ : turned ? &*turned : nullptr) {
      if (const auto best = a->best_position()) {
        const ScoreEvent& e = a->section().events[best->index];
        const double w = a->section().warmup_beats;
        const double s = best->tempo_known ? best->seconds_per_beat : 0.3;
        if (w <= 0 || now - a->start_time() >= s * (0.75 * (w + e.start_beat) + settings_.lead_beats))
          pos = {page_, e.key_index, best->confidence, e.last_bar};
      }
    }
    if (!last_output_ || *last_output_ != pos) {
      last_output_ = pos;
      out.emplace_back(pos);
    }
  }
}

namespace {

// The last indices among `events` of the runs equal to `run` (the same
// bars and pitches), in order.
std::vector<std::size_t> run_ends(std::span<const ScoreEvent> events, std::span<const ScoreEvent> run) {
  std::vector<std::size_t> ends;
  if (run.empty() || events.size() < run.size()) return ends;
  for (std::size_t i = 0; i + run.size() <= events.size(); ++i) {
    bool same = true;
    for (std::size_t k = 0; k < run.size() && same; ++k)
      same = events[i + k].key_index == run[k].key_index && events[i + k].pitches == run[k].pitches;
    if (same) ends.push_back(i + run.size() - 1);
  }
  return ends;
}

}  // namespace

bool AudioTracker::cued_past_page_end() {
  if (!cued_ || !cued_->locked() || aligner_->section().kind != Section::PageTurn) return false;
  const std::size_t lock = cued_->lock_index();
  const std::optional<std::size_t> before = std::exchange(seen_lock_, lock);
  if (before == lock) return false;
  if (!cued_section_end_) {
    // The same closing systems may be played more than once (a repeat):
    // the run that stands for this section is the one of its pass, told
    // only when the cued notes hold every pass, or there is one.
    const auto& section = aligner_->section();
    const std::vector<std::size_t> ends = run_ends(cued_->notes().events, section.events);
    std::size_t passes = 0, pass = 0;
    for (std::size_t i = 0; i < sections_.size(); ++i)
      if (sections_[i].events == section.events) {
        if (i < section_index_) ++pass;
        ++passes;
      }
    if (ends.size() == 1) cued_section_end_ = ends.front();
    else if (ends.size() == passes && pass < ends.size()) cued_section_end_ = ends[pass];
    else cued_section_end_ = std::optional<std::size_t>{};
  }
  const std::optional<std::size_t> end = *cued_section_end_;
  // Two locks in a row moving forward, the first within four notes of the
  // page's last one, the second on it or past it, with a confident path.
  return end && before && *before < lock && *before + 4 >= *end && lock >= *end && cued_->lock_confidence() >= 0.5f;
}

void AudioTracker::rebuild_aligner() {
  cued_section_end_.reset();
  if (section_index_ < sections_.size())
    aligner_.emplace(sections_[section_index_], settings_.lead_beats, detector_.now(), settings_.min_confidence);
  else aligner_.reset();
}

void AudioTracker::set_anchors(std::vector<Section> sections, std::uint64_t page) {
  const auto found = page_end_counts_.find(page);
  const std::uint64_t turned = found == page_end_counts_.end() ? 0 : found->second;
  std::size_t start = 0;
  if (turned > 0) {
    std::uint64_t seen = 0;
    start = sections.size();
    for (std::size_t i = 0; i < sections.size(); ++i)
      if (sections[i].kind == Section::PageTurn && ++seen == turned) {
        start = i + 1;
        break;
      }
  }
  sections_ = std::move(sections);
  page_ = page;
  section_index_ = start;
  rebuild_aligner();
}

void AudioTracker::set_follow_sections(std::optional<std::vector<Section>> sections) {
  if (sections) follow_.emplace(std::move(*sections));
  else follow_.reset();
}

double AudioTracker::start_cued_following(CuedNotes notes, double offset, double seconds_per_beat) {
  const double start = detector_.now() + offset;
  cued_.emplace(std::move(notes), start, seconds_per_beat);
  seen_lock_.reset();
  cued_section_end_.reset();
  return start;
}

bool AudioTracker::cursor_gives_position() const {
  if (!cued_) return false;
  const double now = detector_.now();
  if (now - cued_->last_onset_time() < 4) return true;
  if ((cued_->notes().events.empty() && !cued_->locked()) || cued_->locked_on_last()) return false;
  return cued_->extrapolated_beat(now) < cued_->notes().end_beat - 0.01;
}

TrackerPosition AudioTracker::follow_position() const {
  const double now = detector_.now();
  if (cursor_gives_position())
    if (auto p = cued_->cursor_position(now)) return *p;
  if (follow_ && follow_->last_position() && now - follow_->last_position()->time < 4) {
    const FollowPosition& p = *follow_->last_position();
    return FollowedBar{p.key_index, p.time};
  }
  return std::monostate{};
}

bool AudioTracker::still_on_page() const { return cursor_gives_position(); }

bool AudioTracker::following_started() const {
  return cued_ && detector_.now() >= cued_->start_time() && still_on_page();
}

std::vector<CursorSpan> AudioTracker::cursor_spans(double a, double b) const {
  std::vector<CursorSpan> out;
  if (!cursor_gives_position()) return out;
  const double now = detector_.now();
  const CuedFollower& c = *cued_;
  double d = 0;
  if (now >= c.start_time()) d = c.cursor_valid() ? c.cursor_beat() : c.extrapolated_beat(now);
  const auto& marks = c.notes().marks;
  const double end_beat = c.notes().end_beat;
  const double lo = std::max(d - a, 0.0), hi = std::min(d + b, end_beat);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const double g = marks[i].beat;
    const double f = i + 1 < marks.size() ? marks[i + 1].beat : end_beat;
    const double m = std::max(g, lo), o = std::min(f, hi);
    if (!(m < o) || !(f > g)) continue;
    const auto piece = [&](double s, double e) {
      out.push_back({marks[i].key_index, static_cast<float>((s - g) / (f - g)), static_cast<float>((e - g) / (f - g)),
                     static_cast<float>(s - d), static_cast<float>(e - d)});
    };
    if (m < d && d < o) {
      piece(m, d);
      piece(d, o);
    } else {
      piece(m, o);
    }
  }
  return out;
}

}  // namespace tolvarine::core::listening
