/*
 * Turns blocks of audio into a running judgement of how well the player can be heard, and puts
 * names to the notes heard. Each step feeds a detector, merges its pitched and unpitched note
 * starts in time order, and updates two counts, a short history of understood notes and a level. A
 * snapshot copies that state out, and the verdict works on the snapshot alone. The naming
 * functions keep no state: they turn one heard event into note names and, where the notes fit a
 * known shape, a chord name.
 */
#include "tolvarine/core/listening/sound_check.hpp"

#include <algorithm>
#include <cmath>

namespace tolvarine::core::listening {

void SoundCheck::configure(std::uint32_t sample_rate, std::uint8_t low_midi, std::uint8_t high_midi) {
  detector_.emplace(sample_rate, low_midi, high_midi);
}

void SoundCheck::step(std::span<const float> block) {
  if (!detector_) return;
  float squares = 0;
  for (const float x : block) squares += x * x;
  // The divisor is at least 1, so an empty block gives a level of 0 and not 0/0.
  const float rms = std::sqrt(squares / static_cast<float>(std::max<std::size_t>(block.size(), 1)));
  // The level jumps up at once and falls by 5% a block: after 0.5, a silent block leaves 0.475.
  // How fast it falls in seconds so depends on the block length.
  level_ = std::max(rms, 0.95f * level_);

  events_.clear();
  detector_->detect(block, events_);
  struct Attack {
    double time;
    Kind kind;
    std::size_t event;
  };
  std::vector<Attack> attacks;
  for (std::size_t i = 0; i < events_.size(); ++i) attacks.push_back({events_[i].time, Kind::Understood, i});
  for (const double t : detector_->unpitched_onset_times()) attacks.push_back({t, Kind::Unrecognised, 0});
  // At equal times the understood start stays first, so the unpitched one is taken as part of it.
  std::stable_sort(attacks.begin(), attacks.end(), [](const Attack& a, const Attack& b) { return a.time < b.time; });
  for (const Attack& a : attacks) {
    // Starts less than 0.09 s apart are one strike, measured from the latest start and not the
    // first, so a chain of close starts stays one strike.
    if (has_last_ && a.time - last_time_ < 0.09) {
      last_time_ = a.time;
      if (last_kind_ == Kind::Understood) continue;
      last_kind_ = a.kind;
      // The strike was already counted as unrecognised; its pitch has now come through, so the
      // count moves across. Starts at 1.00 (unpitched) and 1.05 (pitched) end as one understood,
      // none unrecognised.
      if (a.kind == Kind::Understood) {
        ++understood_;
        --unrecognised_;
        heard_.push_back(events_[a.event]);
      }
    } else {
      has_last_ = true;
      last_time_ = a.time;
      last_kind_ = a.kind;
      if (a.kind == Kind::Unrecognised) ++unrecognised_;
      else {
        ++understood_;
        heard_.push_back(events_[a.event]);
      }
    }
    while (heard_.size() > 12) heard_.pop_front();
  }
}

SoundCheckSnapshot SoundCheck::snapshot() const {
  SoundCheckSnapshot s;
  s.has_last = detector_.has_value() && !heard_.empty();
  const double clock = detector_ ? detector_->now() : 0.0;
  // Counted from the last understood note; unrecognised strikes do not restart it. With none heard
  // it is the detector's whole running time.
  s.since_last = heard_.empty() ? clock : clock - heard_.back().time;
  s.heard.assign(heard_.begin(), heard_.end());
  s.understood = understood_;
  s.unrecognised = unrecognised_;
  s.level = level_;
  return s;
}

namespace {

std::uint8_t named_midi(float value, int shift) {
  // Clamped before the cast, as a float outside the range of the integer type has no defined
  // conversion: 120 raised by 12 gives 127.
  return static_cast<std::uint8_t>(std::clamp(std::round(value + static_cast<float>(shift)), 0.0f, 127.0f));
}

}  // namespace

HeardNames heard_note_names(const OnsetEvent& event, bool sounding, audition::NoteFormat format) {
  const int shift = sounding ? 0 : 12;
  HeardNames out;
  if (event.notes.count < 2) {
    out.notes.push_back(audition::note_name(named_midi(event.pitch, shift), format));
    return out;
  }
  std::vector<std::uint8_t> notes;
  for (const std::uint8_t n : event.notes.view()) {
    notes.push_back(named_midi(static_cast<float>(n), shift));
    out.notes.push_back(audition::note_name(notes.back(), format));
  }
  out.chord = chord_name_of_notes(notes, format);
  return out;
}

std::optional<std::string> chord_name_of_notes(std::span<const std::uint8_t> notes, audition::NoteFormat format) {
  if (notes.empty()) return std::nullopt;
  const std::uint8_t bass = *std::min_element(notes.begin(), notes.end());
  std::vector<int> classes;
  for (const std::uint8_t n : notes) classes.push_back(n % 12);
  std::sort(classes.begin(), classes.end());
  classes.erase(std::unique(classes.begin(), classes.end()), classes.end());
  // Octave doublings have been merged by now, so two notes and their octaves are still no chord.
  if (classes.size() < 3) return std::nullopt;
  struct Template {
    std::vector<int> intervals;
    const char* suffix;
  };
  // Intervals must be listed in ascending order, as they are compared whole with a sorted list;
  // one extra note means no match.
  static const Template kTemplates[] = {
      {{0, 4, 7}, ""},       {{0, 3, 7}, "m"},        {{0, 3, 6}, "dim"},     {{0, 4, 8}, "aug"},
      {{0, 2, 7}, "sus2"},   {{0, 5, 7}, "sus4"},     {{0, 4, 7, 10}, "7"},   {{0, 4, 7, 11}, "maj7"},
      {{0, 3, 7, 10}, "m7"}, {{0, 3, 6, 10}, "m7b5"}, {{0, 3, 6, 9}, "dim7"},
  };
  const int bass_class = bass % 12;
  const auto first = std::find(classes.begin(), classes.end(), bass_class) - classes.begin();
  // Roots are tried from the bass upward, which settles shapes with two readings: classes 0, 2 and
  // 7 are a sus4 on 7 when 7 is the bass, but a sus2 on 0 when 0 is. E, G, C from the bass up fits
  // only at C, so the bass is added after a slash.
  for (std::size_t k = 0; k < classes.size(); ++k) {
    const int root = classes[(static_cast<std::size_t>(first) + k) % classes.size()];
    std::vector<int> intervals;
    // The remainder of a negative number is negative in C++, so 12 is added: 0 - 7 becomes 5.
    for (const int pc : classes) intervals.push_back(((pc - root) % 12 + 12) % 12);
    std::sort(intervals.begin(), intervals.end());
    for (const Template& t : kTemplates) {
      if (t.intervals != intervals) continue;
      std::string name(audition::pitch_class_name(static_cast<std::uint8_t>(root), format));
      name += t.suffix;
      if (bass_class != root) {
        name += '/';
        name += audition::pitch_class_name(static_cast<std::uint8_t>(bass_class), format);
      }
      return name;
    }
  }
  return std::nullopt;
}

SoundVerdict sound_check_verdict(const SoundCheckSnapshot& s) {
  // The floor keeps the logarithm finite: a level of 0 reads as -120 dB.
  const float db = 20.0f * std::log10(std::max(s.level, 0.000001f));
  enum { Silent, Quiet, Good, Loud } cls = db < -55 ? Silent : db < -42 ? Quiet : db <= -4 ? Good : Loud;
  const std::uint64_t n = s.understood + s.unrecognised;
  const SoundVerdict quiet{"Quiet. Play louder or move closer to the microphone.", VerdictTone::Warning};
  const SoundVerdict loud{"Very loud. Move back a little: it may distort.", VerdictTone::Warning};
  if (cls == Quiet) return quiet;
  if (cls == Loud) return loud;
  // Level warnings come before this, whatever the counts. Returning here for small counts also
  // keeps the division below from having a zero divisor. With six strikes or more, silence is
  // judged by the ratio, since the player may only have paused.
  if (n <= 5) {
    if (cls == Silent) return {"Nothing heard yet. Play a note.", VerdictTone::Neutral};
    return {"Play a few notes, then a passage from your score.", VerdictTone::Neutral};
  }
  const double r = static_cast<double>(s.understood) / static_cast<double>(n);
  std::string text = "Understood " + std::to_string(s.understood) + " of " + std::to_string(n) + " notes struck. ";
  if (r >= 0.8) return {text + "The page turner understands your sound.", VerdictTone::Good};
  if (r >= 0.5)
    return {text + "It misses some notes. Try closer to the microphone, or a little louder.", VerdictTone::Neutral};
  return {text +
              "It cannot follow this well: most notes had no clear pitch. Noise in the room or a buzzing string is "
              "the usual cause.",
          VerdictTone::Warning};
}

namespace {
std::string joined(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += sep;
    out += parts[i];
  }
  return out;
}
}  // namespace

std::string sound_item_title(const HeardNames& names) { return names.chord ? *names.chord : joined(names.notes, " "); }
// Empty without a chord, because the title then already lists the notes.
std::string sound_item_notes(const HeardNames& names) { return names.chord ? joined(names.notes, " ") : ""; }
std::string sound_item_label(const HeardNames& names) { return names.chord ? *names.chord : joined(names.notes, "+"); }

}  // namespace tolvarine::core::listening
