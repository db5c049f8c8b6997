// The JSON form of the settings record: one table per record (keys in
// declaration order, what an absent key does), the value forms that need
// their own reader or writer, and the lenient fields.
//
// The same tables serve the object form and the positional array form, and
// the writer emits them in table order, so reading and writing cannot drift.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/json_writer.hpp"
#include "tolvarine/core/metronome/room.hpp"
#include "tolvarine/core/records/json_tables.hpp"
#include "tolvarine/core/settings/history_config.hpp"
#include "tolvarine/core/settings/instrument_profile.hpp"

namespace tolvarine::core {
namespace json = base::json;
using json::Presence;
using Status = json::Result<void>;

namespace {
// A member whose key is marked D and absent keeps the value the record held before the read. This
// is why read_history_config and lenient_start choose their starting values with care.
constexpr Presence D = Presence::defaulted;
constexpr Presence O = Presence::optional;

// The value a record type starts from, and the one a non-finite float of it
// is written as.
template <class R>
const R& record_default() {
  // Built on the first call and shared from then on. read_lenient takes its fallback from here and
  // write_finite its replacement, so both agree on what a default is.
  static const R value = [] {
    if constexpr (std::is_same_v<R, HistoryConfig>) return default_history_config();
    else return R{};
  }();
  return value;
}

// A float member that is not finite has no JSON number form; it is written as
// the record default's value so that the file stays readable.
template <auto M>
void write_finite(json::Writer& w, const float& v) {
  using R = typename json::detail::member<decltype(M)>::record;
  // An infinite last_pen_thickness, for example, is written as the last_pen_thickness of
  // default_history_config(). The config in memory is not changed.
  w.f32(std::isfinite(v) ? v : record_default<R>().*M);
}

// Pairs the ordinary float reader with the writer above. A float member listed with json::field
// instead would bypass the check for finite values.
template <auto M>
constexpr auto float_field(std::string_view name, Presence presence = D) {
  return json::field<M, &json::read_value<float>, &write_finite<M>>(name, presence);
}

// --- lenient fields -------------------------------------------------------

// What a read of the settings text could not use, beside the names of a
// newer version that its reader keeps: the keys of lenient fields whose value
// did not convert and took the default.
thread_local std::vector<std::string>* values_not_understood = nullptr;

// A key as a template argument, so that the reader of a lenient field names it.
template <std::size_t N>
struct Key {
  // N counts the closing zero, so "pulse" gives N = 6 and view() returns 5 characters. The array
  // has to be public for the type to be usable as a template argument.
  char text[N]{};
  constexpr Key(const char (&s)[N]) { std::copy_n(s, N, text); }  // NOLINT: implicit by design
  constexpr std::string_view view() const { return {text, N - 1}; }
};

// A reader over the text of a value, keeping the names the outer one keeps.
json::Reader inner_reader(const json::Reader& outer, std::string_view text) {
  // Passing on the remaining depth makes nesting inside a captured value count against the same
  // budget as the text around it. With a fresh budget, each captured level could start counting
  // from zero again.
  json::Reader inner(text, outer.remaining_depth());
  inner.keep_unknown_names(outer.unknown_names());
  return inner;
}

// The key order inside a lenient value does not matter and of a key given
// twice the later value counts: the value is taken as a tree first (which
// keeps one value per key) and then read by the record's ordinary rules.
template <class T>
Status read_tree(const json::Reader& r, const json::Value& tree, T& v) {
  // The tree is turned back into text because the record readers work on a Reader. Members are
  // read into v directly, so after a failure v may be half filled; read_lenient therefore hands in
  // a temporary.
  const std::string text = json::to_text(tree);
  json::Reader inner = inner_reader(r, text);
  TOLVARINE_JSON_TRY(json::read_value(inner, v));
  return inner.finish();
}
template <class T>
Status read_deduplicated(json::Reader& r, T& v) {
  json::Value tree;
  TOLVARINE_JSON_TRY(json::read_value(r, tree));
  return read_tree(r, tree, v);
}

// An object holding a key its record does not know while one of the
// record's own is absent: most likely a newer version's name for that key,
// whose setting would otherwise take its default without a word.
template <class T>
bool has_renamed_key(const json::Value& tree) {
  // The array form carries no key names, so nothing can be told about renamed keys there.
  const auto* object = std::get_if<json::Value::Object>(&tree.data);
  if (!object) return false;
  const auto& fields = json::detail::record_table<T>.fields;
  const auto known = [&](const std::string& key) {
    return std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f.name == key; });
  };
  // Both halves are needed: an unknown key alone may be an addition, and an absent key alone is
  // simply a default. For HandsFreePrefs, which knows just "config", {"setup":{}} counts as
  // renamed, while {"config":{},"setup":{}} and {} do not.
  return std::any_of(object->begin(), object->end(), [&](const auto& kv) { return !known(kv.first); }) &&
         std::any_of(fields.begin(), fields.end(),
                     [&](const auto& f) { return object->find(std::string(f.name)) == object->end(); });
}

// read_lenient calls these overloads by type, so a type used with lenient_field needs one declared
// before that template. The pedal values are sanitized after the read, so out-of-range input is
// adjusted instead of being refused.
Status convert(json::Reader& r, PedalConfig& v) {
  TOLVARINE_JSON_TRY(read_deduplicated(r, v));
  v = sanitize_pedal_config(std::move(v));
  return {};
}
Status convert(json::Reader& r, AcousticTurnPrefs& v) {
  TOLVARINE_JSON_TRY(read_deduplicated(r, v));
  // Only the count-in tempo is limited here; the config member is sanitized in read_lenient.
  v.count_in_bpm = clamp_bpm(v.count_in_bpm);
  return {};
}
// The value is held as a tree so that its keys can be checked before the record is read from it.
Status convert(json::Reader& r, HandsFreePrefs& v) {
  json::Value tree;
  TOLVARINE_JSON_TRY(json::read_value(r, tree));
  // What is read is kept; a key renamed by a newer version is told.
  bool renamed = has_renamed_key<HandsFreePrefs>(tree);
  // Checks one level further down, as a renamed key inside "config" would not show among the outer
  // keys.
  if (const auto* object = std::get_if<json::Value::Object>(&tree.data))
    if (const auto config = object->find("config"); config != object->end())
      renamed = renamed || has_renamed_key<GestureConfig>(config->second);
  // Noted whether or not the read below succeeds: the usable parts are still taken, but the note
  // makes load_history_config keep the file until a setting changes.
  if (renamed && values_not_understood) values_not_understood->emplace_back("hands_free");
  return read_tree(r, tree, v);
}
Status convert(json::Reader& r, HairpinStyle& v) { return json::read_value(r, v); }
Status convert(json::Reader& r, PulseStrengtheningConfig& v) { return json::read_value(r, v); }
Status convert(json::Reader& r, MarkupArrivalFlashStyle& v) { return json::read_value(r, v); }
Status convert(json::Reader& r, ExportFormat& v) { return json::read_value(r, v); }
Status convert(json::Reader& r, InstrumentProfile& v) {
  std::vector<std::string> names;
  TOLVARINE_JSON_TRY(json::read_value(r, names));
  v.clear();
  for (std::string& name : names) {
    // An unknown name is left out by itself and the other instruments are kept. It is reported
    // through the reader's list when there is one, since failing here would reset the whole
    // profile.
    if (auto kind = instrument_family_from_name(name)) v.insert(*kind);
    else if (r.unknown_names()) r.unknown_names()->push_back(std::move(name));
  }
  return {};
}

// Where a conversion starts: what a key missing inside the value gives.
template <class T>
T lenient_start(const T& fallback) {
  // A pedal value that lacks some keys is filled from pedal_config_fill_default(). This is
  // distinct from the fallback: a pedal value that fails to convert gets the record default
  // instead.
  if constexpr (std::is_same_v<T, PedalConfig>) return pedal_config_fill_default();
  else return fallback;
}

// Reads any well-formed value (a syntax error or nesting beyond the budget
// still fails the file), then converts it; a value that does not convert
// gives the member's default and costs nothing else, but is noted: its name
// when it was one of a newer version, else the key.
template <auto M, Key K>
Status read_lenient(json::Reader& r, json::member_value_t<M>& v) {
  using R = typename json::detail::member<decltype(M)>::record;
  using T = json::member_value_t<M>;
  // Capturing moves the outer reader past the whole value first. A conversion that stops halfway
  // therefore cannot leave the outer reader in the middle of it, and the next key is read
  // normally.
  auto text = r.capture();
  if (!text) return tl::unexpected(std::move(text).error());
  json::Reader inner = inner_reader(r, *text);
  const T& fallback = record_default<R>().*M;
  // Converted apart from v, so that a value that fails after some members were read leaves none of
  // them behind.
  T converted = lenient_start(fallback);
  if (auto status = convert(inner, converted)) {
    v = std::move(converted);
  } else {
    v = fallback;
    // One note per failed conversion at this point: the unknown name if the error carries one and
    // a list exists, else the key. Either makes the notes non-empty, which load_history_config
    // takes as the sign to keep the file.
    if (!status.error().unknown_name.empty() && r.unknown_names())
      r.unknown_names()->push_back(std::move(status.error().unknown_name));
    else if (values_not_understood) values_not_understood->emplace_back(K.view());
  }
  // Runs after both branches, so the fallback is sanitized in the same way as a converted value.
  if constexpr (std::is_same_v<T, AcousticTurnPrefs>) v.config = sanitize_acoustic_config(v.config);
  return {};
}

// The key is given once and serves both as the JSON name and as the text of the note, so the two
// cannot differ. An absent key follows D like any ordinary field.
template <auto M, Key K>
constexpr auto lenient_field() {
  return json::field<M, &read_lenient<M, K>>(K.view(), D);
}

// --- variants carrying values ---------------------------------------------

struct PeriodicFields {
  // These two records carry the payload of one variant each, as GapPattern itself keeps the
  // members of all variants side by side. The JSON form is
  // {"Periodic":{"on_bars":4,"silent_bars":2}}, and json_read and json_write copy between the two
  // shapes.
  std::uint8_t on_bars = 0;
  std::uint8_t silent_bars = 0;
};
struct RandomDropFields {
  std::uint8_t probability_percent = 0;
};
constexpr auto json_record(std::type_identity<PeriodicFields>) {
  using R = PeriodicFields;
  return json::struct_variant<R>("GapPattern::Periodic", json::field<&R::on_bars>("on_bars"),
                                 json::field<&R::silent_bars>("silent_bars"));
}
constexpr auto json_record(std::type_identity<RandomDropFields>) {
  using R = RandomDropFields;
  return json::struct_variant<R>("GapPattern::RandomDrop", json::field<&R::probability_percent>("probability_percent"));
}

}  // namespace

Status json_read(json::Reader& r, AppTheme& v) {
  // The written names and the older spellings, by string or one-key object.
  auto index = r.unit_variant(app_theme_spellings());
  if (!index) return tl::unexpected(std::move(index).error());
  // The lookup cannot come back empty, since the index points into names taken from the same
  // table. An older spelling such as "azure" ends as AppTheme::Nocturn.
  v = *app_theme_from_spelling(app_theme_spellings()[*index]);
  return {};
}

Status json_read(json::Reader& r, GapPattern& v) {
  // The order has to be that of GapPattern::Kind, because the index found is cast straight to it.
  static constexpr std::string_view names[] = {"None", "Periodic", "RandomDrop"};
  auto head = r.variant_head(names);
  if (!head) return tl::unexpected(std::move(head).error());
  // Starting afresh clears members of another variant that v may have held before.
  v = GapPattern{};
  v.kind = static_cast<GapPattern::Kind>(head->index);
  if (head->index == 0) {
    // The variant without a payload is accepted as "None" and as {"None":null}; in the object form
    // the null still has to be consumed.
    if (head->in_object) TOLVARINE_JSON_TRY(r.null());
  } else if (!head->in_object) {
    // A bare "Periodic" or "RandomDrop" lacks its members and is an error, not a pattern with
    // zeros.
    return tl::unexpected(r.unit_variant_given("struct variant"));
  } else if (head->index == 1) {
    PeriodicFields f;
    TOLVARINE_JSON_TRY(json::read_value(r, f));
    v.on_bars = f.on_bars;
    v.silent_bars = f.silent_bars;
  } else {
    RandomDropFields f;
    TOLVARINE_JSON_TRY(json::read_value(r, f));
    v.probability_percent = f.probability_percent;
  }
  // Every successful path ends here with the head it began with, whether the variant was a bare
  // string or stood in an object.
  return r.variant_end(*head);
}

// Only the members of the current kind are written, so values left in the others do not survive a
// round trip.
void json_write(json::Writer& w, const GapPattern& v) {
  switch (v.kind) {
    case GapPattern::Kind::None: return w.string("None");
    case GapPattern::Kind::Periodic:
      w.begin_object();
      w.key("Periodic");
      json::write_value(w, PeriodicFields{v.on_bars, v.silent_bars});
      return w.end_object();
    case GapPattern::Kind::RandomDrop:
      w.begin_object();
      w.key("RandomDrop");
      json::write_value(w, RandomDropFields{v.probability_percent});
      return w.end_object();
  }
}

namespace {
// The reader casts an index in this list to the kind and the writer uses the kind as an index, so
// the order has to follow SparseAnchorMode::Kind. The pedal key names below are tied to
// StandardPedalKey::Kind in the same way.
constexpr std::string_view sparse_anchor_names[] = {"AllBeats", "DownbeatOnly", "DownbeatEveryNBars", "BackbeatsOnly",
                                                    "OffbeatsOnly"};
constexpr std::string_view pedal_key_names[] = {"PageDown", "PageUp", "ArrowDown", "ArrowUp", "ArrowRight", "ArrowLeft",
                                                "Space",    "Enter",  "Backspace", "Char",    "RawKeyCode"};
}  // namespace

Status json_read(json::Reader& r, SparseAnchorMode& v) {
  auto head = r.variant_head(sparse_anchor_names);
  if (!head) return tl::unexpected(std::move(head).error());
  // The count starts at 0 and stays there for the kinds without a payload.
  // {"DownbeatEveryNBars":4} sets it to 4, while the bare name is refused for lack of a number.
  v = {static_cast<SparseAnchorMode::Kind>(head->index), 0};
  if (v.kind == SparseAnchorMode::Kind::DownbeatEveryNBars) {
    if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
    auto n = r.u8();
    if (!n) return tl::unexpected(std::move(n).error());
    v.every_n_bars = *n;
  } else if (head->in_object) {
    TOLVARINE_JSON_TRY(r.null());
  }
  return r.variant_end(*head);
}

void json_write(json::Writer& w, const SparseAnchorMode& v) {
  const auto name = sparse_anchor_names[static_cast<std::size_t>(v.kind)];
  // For the other kinds every_n_bars is not written, so whatever it held comes back as 0.
  if (v.kind != SparseAnchorMode::Kind::DownbeatEveryNBars) return w.string(name);
  w.begin_object();
  w.key(name);
  w.unsigned_integer(v.every_n_bars);
  w.end_object();
}

Status json_read(json::Reader& r, StandardPedalKey& v) {
  using K = StandardPedalKey::Kind;
  auto head = r.variant_head(pedal_key_names);
  if (!head) return tl::unexpected(std::move(head).error());
  // The one value member serves two kinds: {"Char":"a"} stores the code point 97, and
  // {"RawKeyCode":97} stores the same number as a key code. The kind has to be checked before
  // value is used; for the named keys it is 0.
  v = {static_cast<K>(head->index), 0};
  if (v.kind == K::Char || v.kind == K::RawKeyCode) {
    if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
    if (v.kind == K::Char) {
      auto c = r.character();
      if (!c) return tl::unexpected(std::move(c).error());
      v.value = static_cast<std::uint32_t>(*c);
    } else {
      auto code = r.u32();
      if (!code) return tl::unexpected(std::move(code).error());
      v.value = *code;
    }
  } else if (head->in_object) {
    TOLVARINE_JSON_TRY(r.null());
  }
  return r.variant_end(*head);
}

void json_write(json::Writer& w, const StandardPedalKey& v) {
  using K = StandardPedalKey::Kind;
  const auto name = pedal_key_names[static_cast<std::size_t>(v.kind)];
  if (v.kind != K::Char && v.kind != K::RawKeyCode) return w.string(name);
  w.begin_object();
  w.key(name);
  if (v.kind == K::Char) {
    // Surrogates and numbers above 0x10FFFF are not characters and have no UTF-8 form. A value of
    // 0xD800 is therefore written as U+FFFD, while 0xE000 passes unchanged. Raw key codes are
    // plain numbers and need no such check.
    const bool scalar = v.value <= 0x10FFFF && (v.value < 0xD800 || v.value > 0xDFFF);
    json::write_value(w, static_cast<char32_t>(scalar ? v.value : 0xFFFD));
  } else {
    w.unsigned_integer(v.value);
  }
  w.end_object();
}

// A binding: a two-element array of a key and an action.
Status json_read(json::Reader& r, PedalBinding& v) {
  // Read as a pair and then copied, so that the array form comes from the pair reader; the writer
  // below goes through the same pair type to match it.
  std::pair<StandardPedalKey, PedalAction> pair;
  TOLVARINE_JSON_TRY(json::read_value(r, pair));
  v = {pair.first, pair.second};
  return {};
}

void json_write(json::Writer& w, const PedalBinding& v) { json::write_value(w, std::pair{v.key, v.action}); }

// --- record tables --------------------------------------------------------

constexpr auto json_record(std::type_identity<HistoryItem>) {
  using R = HistoryItem;
  // The keys from zoom_factor on carry D, so an item without them keeps the values of a new
  // HistoryItem.
  return json::record<R>("HistoryItem", json::field<&R::id>("id"), json::field<&R::item_type>("item_type"),
                         json::field<&R::last_accessed>("last_accessed"), json::field<&R::tags>("tags"),
                         json::field<&R::zoom_factor>("zoom_factor", D), json::field<&R::owner>("owner", D),
                         json::field<&R::name>("name", D), json::field<&R::hosted>("hosted", D),
                         json::field<&R::archived>("archived", D), json::field<&R::members>("members", D),
                         json::field<&R::blank_color>("blank_color", D), json::field<&R::owner_name>("owner_name", D),
                         json::field<&R::created_ms>("created_ms", D));
}

constexpr auto json_record(std::type_identity<ConnectedUserRecord>) {
  using R = ConnectedUserRecord;
  return json::record<R>("ConnectedUserRecord", json::field<&R::username>("username"),
                         json::field<&R::last_connected>("last_connected"),
                         json::field<&R::shared_rooms>("shared_rooms", D));
}

constexpr auto json_record(std::type_identity<TempoRamp>) {
  using R = TempoRamp;
  return json::record<R>("TempoRamp", json::field<&R::enabled>("enabled", D),
                         json::field<&R::direction>("direction", D), json::field<&R::every>("every", D),
                         json::field<&R::stop_bpm>("stop_bpm", D));
}

// Used for writing in both places, the settings file and pulse_config_to_json, and for the lenient
// read of the settings. The strict table below repeats its keys.
constexpr auto json_record(std::type_identity<PulseStrengtheningConfig>) {
  using R = PulseStrengtheningConfig;
  return json::record<R>("PulseStrengtheningConfig", json::field<&R::gap_pattern>("gap_pattern", D),
                         json::field<&R::sparse_anchor>("sparse_anchor", D),
                         json::field<&R::mute_glow_in_silence>("mute_glow_in_silence", D));
}

// Written through the ordinary record table, so the strict table in pulse_config_from_json has to
// accept the same keys.
std::string pulse_config_to_json(const PulseStrengtheningConfig& pulse) { return json::to_text(pulse); }

json::Result<PulseStrengtheningConfig> pulse_config_from_json(std::string_view text) {
  // A peer's value is read strictly: a name this version does not know fails
  // the message instead of falling back as the settings file does.
  using R = PulseStrengtheningConfig;
  // A key added to or renamed in the ordinary PulseStrengtheningConfig table has to be changed
  // here as well, or peers could not read what pulse_config_to_json writes.
  static constexpr auto strict = json::record<R>("PulseStrengtheningConfig",
                                                 json::field<&R::gap_pattern>("gap_pattern", D),
                                                 json::field<&R::sparse_anchor>("sparse_anchor", D),
                                                 json::field<&R::mute_glow_in_silence>("mute_glow_in_silence", D));
  json::Reader r(text);
  // Absent keys keep the values of this new record, so leniency about missing keys remains even
  // though unknown names fail.
  R pulse;
  TOLVARINE_JSON_TRY(json::read_record(r, strict, pulse));
  TOLVARINE_JSON_TRY(r.finish());
  return pulse;
}

// With pulse as a lenient field, a pulse value that does not convert costs only itself: bpm, ramp
// and the rest of the metronome are still read, and "pulse" is noted.
constexpr auto json_record(std::type_identity<MetronomeConfig>) {
  using R = MetronomeConfig;
  return json::record<R>(
      "MetronomeConfig", json::field<&R::bpm>("bpm", D), json::field<&R::beats>("beats", D),
      json::field<&R::sound>("sound", D), json::field<&R::accent>("accent", D), json::field<&R::step>("step", D),
      json::field<&R::ramp>("ramp", D), json::field<&R::head_tempo>("head_tempo", D),
      json::field<&R::head_sensitivity>("head_sensitivity", D), json::field<&R::head_invert>("head_invert", D),
      json::field<&R::glow_color>("glow_color", D), lenient_field<&R::pulse, "pulse">());
}

constexpr auto json_record(std::type_identity<OverrideSyncMark>) {
  using R = OverrideSyncMark;
  return json::record<R>("OverrideSyncMark", json::field<&R::changed_at_ms>("changed_at_ms", D),
                         json::field<&R::dirty>("dirty", D));
}

constexpr auto json_record(std::type_identity<TipLedgerEntry>) {
  using R = TipLedgerEntry;
  return json::record<R>("TipLedgerEntry", json::field<&R::seen>("seen", D), json::field<&R::open>("open", D));
}

// The float space asks for Presence::required by hand, since float_field would otherwise make it
// D. It is still written through the finite check, with the value of a new StaffArmed as the
// replacement.
constexpr auto json_record(std::type_identity<StaffArmed>) {
  using R = StaffArmed;
  return json::record<R>("StaffArmed", json::field<&R::clef>("clef"), json::field<&R::time>("time", O),
                         json::field<&R::value>("value"), json::field<&R::dotted>("dotted"),
                         json::field<&R::rest>("rest"), json::field<&R::chord>("chord"),
                         json::field<&R::accidental>("accidental"), json::field<&R::color>("color"),
                         float_field<&R::space>("space", Presence::required));
}

constexpr auto json_record(std::type_identity<HarmonicStyle>) {
  using R = HarmonicStyle;
  return json::record<R>("HarmonicStyle", json::field<&R::harmonic_type>("harmonic_type", D),
                         json::field<&R::touch_interval>("touch_interval", D), json::field<&R::string>("string", D),
                         json::field<&R::stopped_pitch>("stopped_pitch", D),
                         json::field<&R::show_sounding_pitch>("show_sounding_pitch", D));
}

// Here lip_left comes before lip_right, while in GestureActionMapping below lip_right comes first.
// The array form goes by position, so aligning the two orders would swap the sides in one of them.
constexpr auto json_record(std::type_identity<GestureSensitivities>) {
  using R = GestureSensitivities;
  return json::record<R>("GestureSensitivities", json::field<&R::long_blink>("long_blink", D),
                         json::field<&R::lip_left>("lip_left", D), json::field<&R::lip_right>("lip_right", D));
}

constexpr auto json_record(std::type_identity<GestureActionMapping>) {
  using R = GestureActionMapping;
  return json::record<R>("GestureActionMapping", json::field<&R::long_blink>("long_blink", D),
                         json::field<&R::lip_right>("lip_right", D), json::field<&R::lip_left>("lip_left", D),
                         json::field<&R::invert_lips>("invert_lips", D),
                         float_field<&R::scroll_percent>("scroll_percent"));
}

// has_renamed_key takes its list of known keys from this table and from that of HandsFreePrefs. A
// key added to either changes which files are noted as holding a renamed key.
constexpr auto json_record(std::type_identity<GestureConfig>) {
  using R = GestureConfig;
  return json::record<R>("GestureConfig", json::field<&R::sensitivity>("sensitivity", D),
                         json::field<&R::mapping>("mapping", D));
}

constexpr auto json_record(std::type_identity<HandsFreePrefs>) {
  using R = HandsFreePrefs;
  return json::record<R>("HandsFreePrefs", json::field<&R::config>("config", D));
}

constexpr auto json_record(std::type_identity<PitchRange>) {
  using R = PitchRange;
  return json::record<R>("PitchRange", json::field<&R::low_midi>("low_midi"), json::field<&R::high_midi>("high_midi"));
}

constexpr auto json_record(std::type_identity<AcousticPageTurnConfig>) {
  using R = AcousticPageTurnConfig;
  return json::record<R>("AcousticPageTurnConfig", json::field<&R::enabled>("enabled", D),
                         float_field<&R::anticipation_beats>("anticipation_beats"),
                         float_field<&R::min_confidence>("min_confidence"),
                         json::field<&R::instrument_pitch_range>("instrument_pitch_range", D));
}

// The values pass through two checks after this table has read them: convert() limits
// count_in_bpm, and read_lenient sanitizes config.
constexpr auto json_record(std::type_identity<AcousticTurnPrefs>) {
  using R = AcousticTurnPrefs;
  return json::record<R>("AcousticTurnPrefs", json::field<&R::config>("config", D),
                         json::field<&R::show_status>("show_status", D),
                         json::field<&R::count_in_bpm>("count_in_bpm", D));
}

// Absent keys do not fall back to a plain PedalConfig in the settings file: lenient_start fills
// the record before the read, and D leaves that filling in place.
constexpr auto json_record(std::type_identity<PedalConfig>) {
  using R = PedalConfig;
  return json::record<R>(
      "PedalConfig", json::field<&R::enabled>("enabled", D), json::field<&R::debounce_ms>("debounce_ms", D),
      json::field<&R::suppress_key_repeat>("suppress_key_repeat", D),
      json::field<&R::visual_feedback>("visual_feedback", D), json::field<&R::haptic_feedback>("haptic_feedback", D),
      json::field<&R::key_bindings>("key_bindings", D));
}

// The group comments give positions counted from 0, which the array form goes by. A key put in the
// middle would shift all later ones, so a value from an older array would land in the wrong
// member. The lenient fields are those whose failed conversion resets one setting; in an ordinary
// field it fails the read of the whole file.
constexpr auto json_record(std::type_identity<HistoryConfig>) {
  using R = HistoryConfig;
  return json::record<R>(
      "HistoryConfig",
      // 0 to 5
      json::field<&R::username>("username"), json::field<&R::items>("items"), json::field<&R::theme>("theme", D),
      json::field<&R::connected_users>("connected_users", D), json::field<&R::hosted_migrated>("hosted_migrated", D),
      json::field<&R::rooms_account>("rooms_account", D),
      // 6 to 20
      json::field<&R::show_guitar_toolbar>("show_guitar_toolbar", D),
      json::field<&R::show_music_toolbar>("show_music_toolbar", D),
      json::field<&R::show_violin_toolbar>("show_violin_toolbar", D),
      json::field<&R::violin_toolbar_grouped>("violin_toolbar_grouped", D),
      json::field<&R::show_piano_toolbar>("show_piano_toolbar", D),
      json::field<&R::piano_toolbar_grouped>("piano_toolbar_grouped", D),
      json::field<&R::show_tip_bar>("show_tip_bar", D), json::field<&R::show_tool_settings>("show_tool_settings", D),
      json::field<&R::erase_warning_muted_rooms>("erase_warning_muted_rooms", D),
      json::field<&R::blocked_users>("blocked_users", D), json::field<&R::show_bottom_bar>("show_bottom_bar", D),
      json::field<&R::page_view_mode>("page_view_mode", D),
      json::field<&R::two_page_cover_page>("two_page_cover_page", D),
      lenient_field<&R::markup_arrival_flash_style, "markup_arrival_flash_style">(),
      json::field<&R::show_metronome>("show_metronome", D),
      // 21
      json::field<&R::metronome>("metronome", D),
      // 22 to 29
      json::field<&R::hidden_bar_instrument>("hidden_bar_instrument", D),
      json::field<&R::hidden_bar_notes_limit>("hidden_bar_notes_limit", D),
      json::field<&R::enable_experimental_audition>("enable_experimental_audition", D),
      json::field<&R::audition_note_format>("audition_note_format", D),
      float_field<&R::audition_speed>("audition_speed"), json::field<&R::audition_instrument>("audition_instrument", D),
      json::field<&R::play_doubtful_bars>("play_doubtful_bars", D), json::field<&R::audition_bpm>("audition_bpm", D),
      // 30 to 37
      json::field<&R::reader_feedback_reporter_id>("reader_feedback_reporter_id", D),
      json::field<&R::audition_verdicts>("audition_verdicts", D),
      json::field<&R::audition_confirmed_bars>("audition_confirmed_bars", D),
      json::field<&R::audition_confirmed_notes>("audition_confirmed_notes", D),
      json::field<&R::score_overrides>("score_overrides", D),
      json::field<&R::score_overrides_sync>("score_overrides_sync", D),
      json::field<&R::audition_verdict_picture>("audition_verdict_picture", D),
      json::field<&R::guitar_fingering_filter>("guitar_fingering_filter", D),
      // 38 to 52
      json::field<&R::notation_recent>("notation_recent", D), json::field<&R::last_zelk_color>("last_zelk_color", D),
      float_field<&R::last_zelk_size>("last_zelk_size"), json::field<&R::last_lh_color>("last_lh_color", D),
      float_field<&R::last_lh_size>("last_lh_size"), json::field<&R::last_string_color>("last_string_color", D),
      float_field<&R::last_string_size>("last_string_size"), json::field<&R::last_pen_color>("last_pen_color", D),
      float_field<&R::last_pen_thickness>("last_pen_thickness"),
      json::field<&R::last_highlighter_color>("last_highlighter_color", D),
      float_field<&R::last_highlighter_thickness>("last_highlighter_thickness"),
      json::field<&R::last_barre_color>("last_barre_color", D),
      float_field<&R::last_barre_thickness>("last_barre_thickness"),
      json::field<&R::last_barre_fraction>("last_barre_fraction", D),
      json::field<&R::last_barre_prefix>("last_barre_prefix", D),
      // 53 to 70
      json::field<&R::last_ligado_color>("last_ligado_color", D),
      float_field<&R::last_ligado_thickness>("last_ligado_thickness"),
      float_field<&R::last_ligado_text_size>("last_ligado_text_size"),
      json::field<&R::last_ligado_articulation>("last_ligado_articulation", D),
      json::field<&R::last_metric_ruler_config>("last_metric_ruler_config", D),
      json::field<&R::last_metric_ruler_color>("last_metric_ruler_color", D),
      float_field<&R::last_metric_ruler_size>("last_metric_ruler_size"),
      json::field<&R::last_metric_ruler_bpm>("last_metric_ruler_bpm", D),
      json::field<&R::last_mask_shape>("last_mask_shape", D), json::field<&R::last_mask_style>("last_mask_style", D),
      json::field<&R::last_mask_flash_ms>("last_mask_flash_ms", D),
      json::field<&R::last_violin_guide_style>("last_violin_guide_style", D),
      json::field<&R::last_violin_guide_color>("last_violin_guide_color", D),
      float_field<&R::last_violin_guide_width>("last_violin_guide_width"), json::field<&R::last_chord>("last_chord", D),
      json::field<&R::last_chord_style>("last_chord_style", D),
      json::field<&R::last_chord_color>("last_chord_color", D), float_field<&R::last_chord_size>("last_chord_size"),
      // 71 to 79
      json::field<&R::last_staff_armed>("last_staff_armed", D),
      json::field<&R::last_hairpin_guide_kind>("last_hairpin_guide_kind", D),
      lenient_field<&R::last_hairpin_guide_style, "last_hairpin_guide_style">(),
      json::field<&R::last_hairpin_guide_color>("last_hairpin_guide_color", D),
      float_field<&R::last_hairpin_guide_width>("last_hairpin_guide_width"),
      float_field<&R::last_hairpin_guide_aperture>("last_hairpin_guide_aperture"),
      json::field<&R::last_piano_guide_style>("last_piano_guide_style", D),
      json::field<&R::last_piano_guide_color>("last_piano_guide_color", D),
      float_field<&R::last_piano_guide_width>("last_piano_guide_width"),
      // 80 to 101
      json::field<&R::last_violin_fingerboard_preset>("last_violin_fingerboard_preset", D),
      float_field<&R::last_violin_fingerboard_scale>("last_violin_fingerboard_scale"),
      json::field<&R::last_violin_fingerboard_color>("last_violin_fingerboard_color", D),
      json::field<&R::last_violin_fingerboard_instrument>("last_violin_fingerboard_instrument", D),
      json::field<&R::last_piano_keyboard_preset>("last_piano_keyboard_preset", D),
      json::field<&R::last_piano_keyboard_octaves>("last_piano_keyboard_octaves", D),
      json::field<&R::last_piano_keyboard_labels>("last_piano_keyboard_labels", D),
      json::field<&R::last_piano_keyboard_hand>("last_piano_keyboard_hand", D),
      float_field<&R::last_piano_keyboard_scale>("last_piano_keyboard_scale"),
      json::field<&R::last_piano_keyboard_color>("last_piano_keyboard_color", D),
      json::field<&R::last_violin_harmonic_style>("last_violin_harmonic_style", D),
      json::field<&R::last_violin_harmonic_color>("last_violin_harmonic_color", D),
      json::field<&R::last_voice>("last_voice", D), json::field<&R::last_voice_color>("last_voice_color", D),
      float_field<&R::last_voice_size>("last_voice_size"),
      json::field<&R::last_fretboard_color>("last_fretboard_color", D),
      float_field<&R::last_fretboard_size>("last_fretboard_size"),
      json::field<&R::last_fretboard_frets>("last_fretboard_frets", D),
      json::field<&R::last_fretboard_tuning>("last_fretboard_tuning", D),
      json::field<&R::last_text_color>("last_text_color", D), float_field<&R::last_text_size>("last_text_size"),
      json::field<&R::last_comment_color>("last_comment_color", D),
      // 102 to 109
      json::field<&R::show_favorites_toolbar>("show_favorites_toolbar", D),
      json::field<&R::favorite_tools>("favorite_tools", D),
      json::field<&R::favorite_tools_changed_at_ms>("favorite_tools_changed_at_ms", D),
      json::field<&R::favorite_tools_dirty>("favorite_tools_dirty", D),
      json::field<&R::favorite_tools_account>("favorite_tools_account", D),
      json::field<&R::show_notation_toolbar>("show_notation_toolbar", D),
      json::field<&R::notation_toolbar_items>("notation_toolbar_items", D),
      json::field<&R::notation_toolbar_pos>("notation_toolbar_pos", D),
      // 110 to 119
      json::field<&R::tool_cursor>("tool_cursor", D), json::field<&R::rail_positions>("rail_positions", D),
      json::field<&R::tip_ledger>("tip_ledger", D), json::field<&R::tip_ledger_migrated>("tip_ledger_migrated", D),
      json::field<&R::last_blank_page_color>("last_blank_page_color", D),
      json::field<&R::room_comments_cache>("room_comments_cache", D),
      json::field<&R::magic_pen_tools>("magic_pen_tools", D),
      json::field<&R::magic_pen_smart_smoothing_enabled>("magic_pen_smart_smoothing_enabled", D),
      json::field<&R::magic_pen_shape_snapping_enabled>("magic_pen_shape_snapping_enabled", D),
      json::field<&R::magic_pen_hold_duration_ms>("magic_pen_hold_duration_ms", D),
      // 120 to 125
      lenient_field<&R::hands_free, "hands_free">(), lenient_field<&R::acoustic_turn, "acoustic_turn">(),
      lenient_field<&R::export_format, "export_format">(), lenient_field<&R::pedal, "pedal">(),
      lenient_field<&R::instrument_profile, "instrument_profile">(),
      json::field<&R::instrument_onboarding_seen>("instrument_onboarding_seen", D),
      // 126
      json::field<&R::send_error_reports>("send_error_reports", D));
}

// Adding or removing a field without changing the count in the header stops the build here. The
// count also sizes the key array below.
static_assert(json::detail::record_table<HistoryConfig>.fields.size() == history_config_key_count);

// Filled from the table, so the keys stand in the same order as the fields and need no second
// list.
const std::array<std::string_view, history_config_key_count> history_config_keys = [] {
  std::array<std::string_view, history_config_key_count> keys{};
  for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = json::detail::record_table<HistoryConfig>.fields[i].name;
  return keys;
}();

// A caller may pass no notes; the names then go to a scratch object, so the readers below have a
// list to write to either way. Unknown names are reported there without failing the read wherever
// a reader tolerates them.
Result<HistoryConfig> read_history_config(std::string_view text, SettingsReadNotes* notes) {
  SettingsReadNotes scratch;
  SettingsReadNotes& noted = notes ? *notes : scratch;
  // The lenient readers have no parameter for this list, so it reaches them through the
  // thread-local pointer. The former value is put back afterwards, which lets one read run inside
  // another on the same thread.
  std::vector<std::string>* const outer = std::exchange(values_not_understood, &noted.values_not_understood);
  json::Reader r(text);
  r.keep_unknown_names(&noted.unknown_names);
  // The starting values have to be in place before the read, since an absent key leaves its member
  // untouched. Without "hosted_migrated" in the text, for example, the flag stays false and
  // migrate_hosted_rooms will do its work.
  HistoryConfig config = missing_key_history_config();
  auto read = json::read_value(r, config);
  // Text left over after the record fails the read too; an earlier error is kept and not
  // overwritten.
  if (read) read = r.finish();
  // Comes before either return, because the list may be the local scratch object, and the pointer
  // would otherwise outlive it.
  values_not_understood = outer;
  if (!read) return fail(read.error().text());
  return config;
}

// Members come out in table order in the object form. Floats that are not finite are replaced on
// the way, so the text can be read back even if config holds one.
std::string serialize_history_config(const HistoryConfig& config) {
  json::Writer w(json::Layout::pretty);
  json::write_value(w, config);
  return w.take();
}

}  // namespace tolvarine::core
