#pragma once
// The JSON tables of the value types that the settings file shares with the
// annotation records: the remembered tool styles hold the same records that
// annotation records nest (a chord stamp's chord, a guide's style, a ruler's
// configuration), and the comments cache holds comment pins. One table per
// type serves the settings file and the JSON form of the annotation file:
// keys in declaration order, what an absent key does, object or positional
// form (see base/json_reader.hpp).

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/settings/markup_types.hpp"

namespace tolvarine::core {

constexpr auto json_record(std::type_identity<PolyrhythmRatio>) {
  using R = PolyrhythmRatio;
  using namespace base::json;
  return record<R>("PolyrhythmRatio", field<&R::top>("top"), field<&R::bottom>("bottom"));
}

constexpr auto json_record(std::type_identity<MetricRulerConfig>) {
  using R = MetricRulerConfig;
  using namespace base::json;
  return record<R>("MetricRulerConfig", field<&R::num_beats>("num_beats"), field<&R::subdivision>("subdivision"),
                   field<&R::polyrhythm>("polyrhythm", Presence::optional), field<&R::show_labels>("show_labels"),
                   field<&R::hemiola>("hemiola"), field<&R::modulation_badge>("modulation_badge", Presence::optional));
}

constexpr auto json_record(std::type_identity<ViolinGuideStyle>) {
  using R = ViolinGuideStyle;
  using namespace base::json;
  return record<R>("ViolinGuideStyle", field<&R::line_style>("line_style", Presence::defaulted),
                   field<&R::start_finger>("start_finger", Presence::defaulted),
                   field<&R::end_finger>("end_finger", Presence::defaulted),
                   field<&R::show_guide_note>("show_guide_note", Presence::defaulted),
                   field<&R::division>("division", Presence::defaulted),
                   field<&R::contact_point>("contact_point", Presence::defaulted),
                   field<&R::subdivisions>("subdivisions", Presence::defaulted));
}

constexpr auto json_record(std::type_identity<Pitch>) {
  using R = Pitch;
  using namespace base::json;
  return record<R>("Pitch", field<&R::letter>("letter"), field<&R::accidental>("accidental"));
}

constexpr auto json_record(std::type_identity<Chord>) {
  using R = Chord;
  using namespace base::json;
  return record<R>("Chord", field<&R::root>("root"), field<&R::kind>("kind"), field<&R::alterations>("alterations"),
                   field<&R::mode>("mode", Presence::optional), field<&R::bass>("bass", Presence::optional));
}

constexpr auto json_record(std::type_identity<TimeSig>) {
  using R = TimeSig;
  using namespace base::json;
  return record<R>("TimeSig", field<&R::num>("num"), field<&R::den>("den"));
}

constexpr auto json_record(std::type_identity<HairpinStyle>) {
  using R = HairpinStyle;
  using namespace base::json;
  return record<R>("HairpinStyle", field<&R::dashed>("dashed"));
}

constexpr auto json_record(std::type_identity<PianoGuideStyle>) {
  using R = PianoGuideStyle;
  using namespace base::json;
  return record<R>("PianoGuideStyle", field<&R::half_pedal>("half_pedal", Presence::defaulted),
                   field<&R::dashed>("dashed", Presence::defaulted),
                   field<&R::substitution>("substitution", Presence::defaulted),
                   field<&R::hand>("hand", Presence::defaulted));
}

constexpr auto json_record(std::type_identity<CommentData>) {
  using R = CommentData;
  using namespace base::json;
  return record<R>("CommentData", field<&R::id>("id"), field<&R::author>("author"), field<&R::page_index>("page_index"),
                   field<&R::pos>("pos"), field<&R::text>("text"), field<&R::color>("color"),
                   field<&R::timestamp>("timestamp", Presence::defaulted));
}

}  // namespace tolvarine::core
