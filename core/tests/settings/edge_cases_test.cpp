// Settings texts and what they read as: a record, or a rejection of the
// whole file. Each text is one object with username and items plus the
// members shown, unless it is given whole.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core {
namespace {

using Check = std::function<void(const HistoryConfig&)>;
// One text and what is expected of it. The helpers below fill the members by position, so their
// order matters. The two name members are compared when the text is read, and an empty one then
// means that nothing may be noted.
struct Case {
  std::string text;
  Check check;                      // empty: the text is rejected
  std::string unknown;              // the one name the reader does not know, when any
  std::string not_understood = {};  // the one lenient key whose value took its default, when any
};

// Puts the members behind the two required keys, with a comma only if there are any. For example
// "theme": 42 becomes {"username": "", "items": [], "theme": 42}. The members are pasted in
// unchecked, so a case can break the syntax of the whole text on purpose.
std::string with(std::string_view members) {
  return std::string(R"({"username": "", "items": [])") + (members.empty() ? "" : ", ") + std::string(members) + "}";
}
// The empty check is what makes run() expect a rejection.
Case rejected(std::string_view members) { return {with(members), {}, {}}; }
Case reads(std::string_view members, Check check) { return {with(members), std::move(check), {}}; }
// Without a check the text must be rejected; with one it must be read without any note.
Case whole(std::string text, Check check = {}) { return {std::move(text), std::move(check), {}}; }
// A lenient field whose value does not convert: it takes its default, and its
// key is noted.
Case lenient(std::string_view members, std::string key, Check check) {
  // The third member stays empty, so a case built here also fails if an unknown name is noted
  // besides the key.
  return {with(members), std::move(check), {}, std::move(key)};
}
// An enumeration name of a newer version that costs only the field or entry
// holding it; the name is noted.
Case newer(std::string_view members, std::string name, Check check) {
  return {with(members), std::move(check), std::move(name)};
}
// An enumeration name of a newer version: its field alone keeps the default
// and the name is noted.
Case unknown(std::string_view members, std::string name) {
  // Compares the complete record with the defaults. A case that sets another member to something
  // else cannot use this helper and needs newer() with its own check.
  return {with(members), [](const HistoryConfig& h) { EXPECT_EQ(h, missing_key_history_config()); }, std::move(name)};
}

// Reads the texts one by one and compares the outcome, the notes and the record. A failing case
// does not stop the ones after it.
void run(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Made anew for each text, so that names noted for one case do not turn up in the next.
    SettingsReadNotes notes;
    auto read = read_history_config(c.text, &notes);
    // Turns the expected name into the list the notes hold. "Cello" becomes a list of one and an
    // empty string an empty list, so a second note, or the same name noted twice, fails the case.
    auto one = [](const std::string& s) { return s.empty() ? std::vector<std::string>{} : std::vector{s}; };
    // The notes are compared after a successful read; what they hold after a rejection is not
    // looked at.
    if (read) {
      EXPECT_EQ(notes.unknown_names, one(c.unknown)) << c.text;
      EXPECT_EQ(notes.values_not_understood, one(c.not_understood)) << c.text;
    }
    // The missing check is tested first, since calling an empty std::function would throw. The
    // second branch keeps *read from being used when there is no record.
    if (!c.check) {
      EXPECT_FALSE(read) << "accepted: " << c.text;
    } else if (!read) {
      ADD_FAILURE() << "rejected: " << c.text << "\n  " << read.error();
    } else {
      // The checks are lambdas that do not know their text, so the trace adds it to their
      // failures. An ASSERT inside a check leaves that lambda alone, and the loop goes on.
      SCOPED_TRACE(c.text);
      c.check(*read);
    }
  }
}

HistoryConfig missing_keys() { return missing_key_history_config(); }

TEST(SettingsReader, RecordRules) {
  // username and items are required and spelled exactly, and the file must be one object with
  // nothing but white space around it; a byte order mark counts as something else. A repeated
  // known key rejects the file, while the unknown "x" may repeat because its values are skipped,
  // though they must still be well formed. A whole number is good for a float, but null is not,
  // and a pen colour needs exactly four numbers up to 255.
  run({
      reads("", [](const HistoryConfig& h) { EXPECT_EQ(h, missing_keys()); }),
      whole(R"({"username": ""})"),
      whole(R"({"items": []})"),
      whole(R"({"Username": "", "items": []})"),
      whole(""),
      whole(" \n\t "),
      whole("\xEF\xBB\xBF" + with("")),
      whole("null"),
      whole("42"),
      whole(R"("x")"),
      whole("true"),
      whole("[]"),
      whole(R"([""])"),
      whole(R"(["", [],])"),
      whole(with("") + " x"),
      whole(" " + with("") + "\r\n", [](const HistoryConfig& h) { EXPECT_EQ(h, missing_keys()); }),
      rejected(R"("show_tip_bar": true, "show_tip_bar": true)"),
      reads(R"("x": 1, "x": {"a": [1, {"b": null}]}, "show_tip_bar": false)",
            [](const HistoryConfig& h) { EXPECT_FALSE(h.show_tip_bar); }),
      rejected(R"("x": [1, 2)"),
      rejected(R"("show_tip_bar": 1)"),
      reads(R"("last_pen_thickness": 2)", [](const HistoryConfig& h) { EXPECT_EQ(h.last_pen_thickness, 2.0f); }),
      rejected(R"("last_pen_thickness": null)"),
      rejected(R"("last_pen_color": [1, 2, 3])"),
      rejected(R"("last_pen_color": [1, 2, 3, 4, 5])"),
      rejected(R"("last_pen_color": [256, 0, 0, 0])"),
      rejected(R"("rooms_account": 5)"),
      rejected(R"("username": null)"),
  });
}

TEST(SettingsReader, AccountAndRecentItems) {
  // Several accepted names lead to the same theme: sonata_gold, SmoothSpruce and Soundboard give
  // SonataGold, TexturedSpruce gives Spruce, and cyanotype and azure give Nocturn. These are not
  // unknown, so nothing is noted. An enumeration may also be written as an object with its name as
  // key and null as value. Names are not trimmed, so a trailing blank makes one unknown, and a
  // number in place of a name rejects the file.
  run({
      reads(R"("theme": "sonata_gold")", [](const HistoryConfig& h) { EXPECT_EQ(h.theme, AppTheme::SonataGold); }),
      reads(R"("theme": "SmoothSpruce")", [](const HistoryConfig& h) { EXPECT_EQ(h.theme, AppTheme::SonataGold); }),
      reads(R"("theme": "cyanotype")", [](const HistoryConfig& h) { EXPECT_EQ(h.theme, AppTheme::Nocturn); }),
      reads(R"("theme": {"Spruce": null})", [](const HistoryConfig& h) { EXPECT_EQ(h.theme, AppTheme::Spruce); }),
      reads(R"("theme": "Soundboard")", [](const HistoryConfig& h) { EXPECT_EQ(h.theme, AppTheme::SonataGold); }),
      reads(R"("theme": "TexturedSpruce")", [](const HistoryConfig& h) { EXPECT_EQ(h.theme, AppTheme::Spruce); }),
      reads(R"("theme": "azure")", [](const HistoryConfig& h) { EXPECT_EQ(h.theme, AppTheme::Nocturn); }),
      reads(R"("theme": "DarkRosewood")", [](const HistoryConfig& h) { EXPECT_EQ(h.theme, AppTheme::DarkRosewood); }),
      unknown(R"("theme": "SonataGold ")", "SonataGold "),
      // Only the exact spellings: an unknown name costs the theme alone.
      unknown(R"("theme": "darkrosewood")", "darkrosewood"),
      rejected(R"("theme": 42)"),
      whole(R"({"username": "", "items": [{"id": "a", "item_type": "LocalPdf", "last_accessed": 1}]})"),
      whole(R"({"username": "", "items": [{"id": "a", "item_type": "LocalPdf", "last_accessed": 1, "tags": []}]})",
            [](const HistoryConfig& h) {
              // An item without tags rejects the file, but members and zoom_factor may be left
              // out. In the next case the unknown item type takes its item with it, and the
              // emptied list then equals the defaults. The size is asserted because a missing
              // element would make the next two lines index past the end.
              ASSERT_EQ(h.items.size(), 1u);
              EXPECT_TRUE(h.items[0].members.empty());
              EXPECT_FALSE(h.items[0].zoom_factor);
            }),
      Case{R"({"username": "", "items": [{"id": "a", "item_type": "remoteRoom", "last_accessed": 1, "tags": []}]})",
           [](const HistoryConfig& h) { EXPECT_EQ(h, missing_keys()); }, "remoteRoom"},
      whole(R"({"username": "", "items": [{"id": "a", "item_type": "LocalPdf", "last_accessed": -1, "tags": []}]})"),
      reads(R"("connected_users": [{"username": "bo", "last_connected": 5}])",
            [](const HistoryConfig& h) { EXPECT_TRUE(h.connected_users.at(0).shared_rooms.empty()); }),
      rejected(R"("connected_users": [{"username": "bo"}])"),
  });
}

TEST(SettingsReader, DisplayAndAudition) {
  // The two view settings differ in what a wrong type costs. page_view_mode rejects the file on a
  // number, while markup_arrival_flash_style is lenient and falls back to its default with its key
  // noted. Leniency ends at the syntax: nul in place of null is no JSON, and the file is rejected
  // even there.
  run({
      reads(R"("page_view_mode": "Book")",
            [](const HistoryConfig& h) { EXPECT_EQ(h.page_view_mode, PageViewMode::Book); }),
      reads(R"("page_view_mode": {"TwoPage": null})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.page_view_mode, PageViewMode::TwoPage); }),
      unknown(R"("page_view_mode": "single")", "single"),
      rejected(R"("page_view_mode": 0)"),
      newer(R"("markup_arrival_flash_style": "Vibrant", "show_tip_bar": false)", "Vibrant",
            [](const HistoryConfig& h) {
              // Names are case-sensitive, so "Vibrant" is unknown and the value here is the
              // default, not the name read. The false tip bar shows that the members after it are
              // still read.
              EXPECT_EQ(h.markup_arrival_flash_style, MarkupArrivalFlashStyle::vibrant);
              EXPECT_FALSE(h.show_tip_bar);
            }),
      lenient(
          R"("markup_arrival_flash_style": {"off": 1})", "markup_arrival_flash_style",
          [](const HistoryConfig& h) { EXPECT_EQ(h.markup_arrival_flash_style, MarkupArrivalFlashStyle::vibrant); }),
      lenient(
          R"("markup_arrival_flash_style": null)", "markup_arrival_flash_style",
          [](const HistoryConfig& h) { EXPECT_EQ(h.markup_arrival_flash_style, MarkupArrivalFlashStyle::vibrant); }),
      reads(R"("markup_arrival_flash_style": {"off": null})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.markup_arrival_flash_style, MarkupArrivalFlashStyle::off); }),
      rejected(R"("markup_arrival_flash_style": {"off": nul})"),
      reads(R"("audition_instrument": {"Fixed": {"Piano": null}}, "hidden_bar_instrument": {"Auto": null})",
            [](const HistoryConfig& h) {
              // Auto is stored as no fixed instrument. Fixed carries the instrument as its
              // payload, so the bare string "Fixed" is rejected, while an unknown instrument
              // inside it is just noted. An object that names two variants at once is rejected as
              // well.
              EXPECT_EQ(h.audition_instrument.fixed, AuditionInstrumentKind::Piano);
              EXPECT_FALSE(h.hidden_bar_instrument.fixed);
            }),
      unknown(R"("audition_instrument": "auto")", "auto"),
      rejected(R"("audition_instrument": "Fixed")"),
      unknown(R"("audition_instrument": {"Fixed": "Cello"})", "Cello"),
      rejected(R"("audition_instrument": null)"),
      rejected(R"("audition_instrument": {"Auto": null, "Fixed": "Piano"})"),
      unknown(R"("hidden_bar_notes_limit": "Four")", "Four"),
      unknown(R"("audition_note_format": "solfege")", "solfege"),
      rejected(R"("audition_speed": "fast")"),
      rejected(R"("audition_bpm": 70000)"),
      rejected(R"("audition_bpm": -1)"),
      reads(R"("audition_speed": 10, "audition_bpm": 20)",
            [](const HistoryConfig& h) {
              // Speed and tempo come back as written, with no limiting to a range. The tempo does
              // have to fit its integer type, which is why 70000 and -1 reject the file.
              EXPECT_EQ(h.audition_speed, 10.0f);
              EXPECT_EQ(h.audition_bpm, 20);
            }),
  });
}

TEST(SettingsReader, Metronome) {
  const auto metronome = [](const HistoryConfig& h) { return h.metronome; };
  // The metronome itself is strict, so null, a repeated key or a number out of range rejects the
  // file. Its pulse member is lenient and falls back alone. Its ramp is strict again.
  run({
      reads(R"("metronome": {})", [&](const HistoryConfig& h) { EXPECT_EQ(metronome(h), MetronomeConfig{}); }),
      reads(R"("metronome": [100, 3])",
            [&](const HistoryConfig& h) {
              // A list fills the members in order and may stop early: [100, 3] sets bpm and beats,
              // and sound keeps its default.
              EXPECT_EQ(h.metronome.bpm, 100);
              EXPECT_EQ(h.metronome.beats, 3);
              EXPECT_EQ(h.metronome.sound, MetronomeSound::Woodblock);
            }),
      rejected(R"("metronome": [100, 3, "Woodblock", true, 5, {}, false, "Medium", false, null, {}, 1])"),
      lenient(R"("metronome": {"bpm": 20, "pulse": {"gap_pattern": "Periodic"}})", "pulse",
              [](const HistoryConfig& h) {
                // "Periodic" needs a payload, so pulse does not convert and falls back as a whole,
                // while the bpm of 20 beside it stays. The key noted is the inner one, pulse, and
                // not metronome.
                EXPECT_EQ(h.metronome.bpm, 20);
                EXPECT_EQ(h.metronome.pulse, PulseStrengtheningConfig{});
              }),
      lenient(R"("metronome": {"pulse": 7, "beats": 0})", "pulse",
              [](const HistoryConfig& h) {
                // Zero beats are accepted here; 300 further down is not, as it does not fit the
                // field.
                EXPECT_EQ(h.metronome.pulse, PulseStrengtheningConfig{});
                EXPECT_EQ(h.metronome.beats, 0);
              }),
      lenient(R"("metronome": {"pulse": {"gap_pattern": {"Periodic": {"on_bars": 3}}}})", "pulse",
              [](const HistoryConfig& h) { EXPECT_EQ(h.metronome.pulse, PulseStrengtheningConfig{}); }),
      lenient(R"("metronome": {"pulse": {"mute_glow_in_silence": true, "mute_glow_in_silence": true}})", "pulse",
              [](const HistoryConfig& h) { EXPECT_EQ(h.metronome.pulse, PulseStrengtheningConfig{}); }),
      reads(R"("metronome": {"pulse": {"gap_pattern": {"RandomDrop": {"probability_percent": 100}}}})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.metronome.pulse.gap_pattern.probability_percent, 100); }),
      reads(R"("metronome": {"pulse": {"sparse_anchor": {"DownbeatEveryNBars": 0}, "x": [1]}})",
            [](const HistoryConfig& h) {
              EXPECT_EQ(h.metronome.pulse.sparse_anchor.kind, SparseAnchorMode::Kind::DownbeatEveryNBars);
              // A period of zero bars passes through the reader unchanged, so code that divides by
              // it has to expect zero. The case after this one lacks a closing brace and rejects
              // the file, although the fault lies inside the lenient pulse.
              EXPECT_EQ(h.metronome.pulse.sparse_anchor.every_n_bars, 0);
            }),
      rejected(R"("metronome": {"pulse": {"gap_pattern": "None"})"),
      reads(R"("metronome": {"ramp": {"every": {"Seconds": 30}}})",
            [](const HistoryConfig& h) {
              // Starts from the defaults and changes one member, so the comparison also proves
              // that the rest of the ramp was left alone.
              TempoRamp expected;
              expected.every = {RampEvery::Unit::Seconds, 30};
              EXPECT_EQ(h.metronome.ramp, expected);
            }),
      rejected(R"("metronome": {"ramp": {"every": "Bars"}})"),
      rejected(R"("metronome": {"ramp": {"every": {"Bars": 70000}}})"),
      unknown(R"("metronome": {"ramp": {"direction": "Fast"}})", "Fast"),
      rejected(R"("metronome": {"ramp": [false, "Up", {"Bars": 4}, 120, 1]})"),
      reads(R"("metronome": {"glow_color": [255, 0, 0]})",
            [](const HistoryConfig& h) {
              // This colour has three components where the pen colour has four, and a fourth one
              // is rejected.
              EXPECT_EQ(h.metronome.glow_color, (Rgb{255, 0, 0}));
            }),
      rejected(R"("metronome": {"glow_color": [255, 0, 0, 255]})"),
      rejected(R"("metronome": {"bpm": 70000})"),
      rejected(R"("metronome": {"bpm": -1})"),
      rejected(R"("metronome": {"bpm": 80, "bpm": 80})"),
      rejected(R"("metronome": {"beats": 300})"),
      rejected(R"("metronome": null)"),
      reads(R"("metronome": {"tempo": {"x": [1, 2]}})",
            [&](const HistoryConfig& h) { EXPECT_EQ(metronome(h), MetronomeConfig{}); }),
  });
}

TEST(SettingsReader, VerdictsAndOverrides) {
  // Maps with free keys and records with fixed members treat repeats differently. In a map the
  // later entry replaces the earlier one, as with "k" going from up to down, while a repeated
  // member inside one mark rejects the file.
  run({
      reads(R"("score_overrides_sync": {"a": {}, "b": [5], "b": [7, true]})",
            [](const HistoryConfig& h) {
              EXPECT_EQ(h.score_overrides_sync.at("a"), OverrideSyncMark{});
              // Key "b" occurs twice, first as [5] and then as [7, true]. The result is the second
              // value entire, not a blend of the two.
              EXPECT_EQ(h.score_overrides_sync.at("b"), (OverrideSyncMark{7, true}));
            }),
      reads(R"("score_overrides_sync": {"b": [5]})",
            [](const HistoryConfig& h) {
              // A list of one element leaves the flag at false.
              EXPECT_EQ(h.score_overrides_sync.at("b"), (OverrideSyncMark{5, false}));
            }),
      rejected(R"("score_overrides_sync": {"a": [1, true, 3]})"),
      rejected(R"("score_overrides_sync": {"a": {"dirty": true, "dirty": false}})"),
      rejected(R"("score_overrides_sync": {"a": 5})"),
      unknown(R"("audition_verdicts": {"k": "Up"})", "Up"),
      reads(R"("audition_verdicts": {"k": "up", "k": "down"})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.audition_verdicts.at("k"), AuditionVerdict::down); }),
      reads(R"("audition_confirmed_bars": ["b", "a", "b"])",
            [](const HistoryConfig& h) {
              // The names are kept as a set, so "b" given twice is stored once and the order in
              // the file is lost.
              EXPECT_EQ(h.audition_confirmed_bars, (std::set<std::string>{"a", "b"}));
            }),
      rejected(R"("audition_confirmed_notes": ["a", 1])"),
      rejected(R"("score_overrides": {"a": null})"),
      rejected(R"("guitar_fingering_filter": 256)"),
      reads(R"("guitar_fingering_filter": 8)", [](const HistoryConfig& h) { EXPECT_EQ(h.guitar_fingering_filter, 8); }),
  });
}

TEST(SettingsReader, RememberedToolStyles) {
  // The styles fall into groups. The metric ruler, the chord and the armed staff have required
  // members, and leaving one out rejects the file. The violin, piano and harmonic styles take
  // defaults for what is absent, so an empty object is enough. The hairpin style has a required
  // member but is lenient, so it falls back alone.
  run({
      reads(
          R"("last_metric_ruler_config": {"num_beats": 0, "subdivision": "Quarter", "show_labels": true, "hemiola": false})",
          [](const HistoryConfig& h) {
            // Zero beats are kept as read. polyrhythm and modulation_badge are optional and may be
            // left out of the object form; hemiola may not, as the next case shows.
            EXPECT_EQ(h.last_metric_ruler_config.num_beats, 0);
            EXPECT_FALSE(h.last_metric_ruler_config.polyrhythm);
            EXPECT_FALSE(h.last_metric_ruler_config.modulation_badge);
          }),
      rejected(R"("last_metric_ruler_config": {"num_beats": 4, "subdivision": "Quarter", "show_labels": true})"),
      rejected(R"("last_metric_ruler_config": {})"),
      rejected(R"("last_metric_ruler_config": null)"),
      rejected(R"("last_metric_ruler_config": [4, "Quarter", null, true])"),
      reads(R"("last_metric_ruler_config": [4, {"Quarter": null}, {"top": 3, "bottom": 2}, true, false, null])",
            [](const HistoryConfig& h) {
              // In list form the optional members need their place too, filled with null, because
              // position is all that identifies a value: the list of four above is rejected. For
              // the integer members 4.0 is not the same as 4 and is rejected.
              EXPECT_EQ(h.last_metric_ruler_config.subdivision, BeatSubdivision::Quarter);
              EXPECT_EQ(h.last_metric_ruler_config.polyrhythm, (PolyrhythmRatio{3, 2}));
            }),
      unknown(R"("last_metric_ruler_config": [4, "quarter", null, true, false, null])", "quarter"),
      rejected(R"("last_metric_ruler_config": [4, 0, null, true, false, null])"),
      rejected(R"("last_metric_ruler_config": [256, "Quarter", null, true, false, null])"),
      rejected(R"("last_metric_ruler_config": [4.0, "Quarter", null, true, false, null])"),
      rejected(R"("last_metric_ruler_bpm": 70000)"),
      rejected(R"("last_mask_flash_ms": 1.5)"),
      reads(R"("last_mask_flash_ms": 1500)", [](const HistoryConfig& h) { EXPECT_EQ(h.last_mask_flash_ms, 1500u); }),
      reads(R"("last_violin_guide_style": {})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.last_violin_guide_style, ViolinGuideStyle{}); }),
      reads(R"("last_violin_guide_style": [])",
            [](const HistoryConfig& h) { EXPECT_EQ(h.last_violin_guide_style, ViolinGuideStyle{}); }),
      reads(R"("last_violin_guide_style": {"start_finger": null})",
            [](const HistoryConfig& h) {
              // An explicit null means no start finger. It is not the same as leaving the key out,
              // and the end finger keeps its default of 1.
              EXPECT_FALSE(h.last_violin_guide_style.start_finger);
              EXPECT_EQ(h.last_violin_guide_style.end_finger, 1);
            }),
      reads(R"("last_violin_guide_style": ["Solid"])",
            [](const HistoryConfig& h) {
              // One element sets the line style and leaves the others at their defaults, so a
              // short list is fine here, unlike for the metric ruler. A list of eight is refused.
              ViolinGuideStyle expected;
              expected.line_style = GuideLineStyle::Solid;
              EXPECT_EQ(h.last_violin_guide_style, expected);
            }),
      rejected(R"("last_violin_guide_style": ["Solid", 1, 1, false, "WholeBow", "Ordinario", 4, 0])"),
      unknown(
          R"("last_chord": {"root": {"letter": "C", "accidental": "Natural"}, "kind": "Major", "alterations": [], "mode": "Dorian"})",
          "Dorian"),
      rejected(
          R"("last_chord": {"root": {"letter": "C", "accidental": "Natural"}, "kind": "Major", "alterations": [], "bass": {"letter": "E"}})"),
      rejected(R"("last_chord": {"root": {"letter": "C", "accidental": "Natural"}, "kind": "Major"})"),
      rejected(R"("last_chord": null)"),
      reads(R"("last_chord": {"kind": "Minor", "alterations": ["Alt"], "root": ["A", "Flat"], "bass": null})",
            [](const HistoryConfig& h) {
              // Keys may come in any order, and the root may be a list of letter and accidental.
              // bass and mode are optional, but the case without alterations is rejected, so an
              // empty list has to be written out.
              EXPECT_EQ(h.last_chord.root, (Pitch{NoteLetter::A, PitchAccidental::Flat}));
              EXPECT_EQ(h.last_chord.alterations, std::vector<ChordAlteration>{ChordAlteration::Alt});
              EXPECT_FALSE(h.last_chord.mode);
            }),
      reads(
          R"("last_staff_armed": {"clef": {"Bass": null}, "value": "Half", "dotted": true, "rest": false, "chord": false, "accidental": "Sharp", "color": [1, 2, 3, 4], "space": 6})",
          [](const HistoryConfig& h) {
            // The time signature may be left out of the object form, but space may not: the same
            // kind of record without it rejects the file.
            EXPECT_EQ(h.last_staff_armed.clef, StaffClef::Bass);
            EXPECT_FALSE(h.last_staff_armed.time);
          }),
      rejected(
          R"("last_staff_armed": {"clef": "Treble", "value": "Half", "dotted": true, "rest": false, "chord": false, "accidental": "Sharp", "color": [1, 2, 3, 4]})"),
      unknown(
          R"("last_staff_armed": {"clef": "bass", "value": "Half", "dotted": true, "rest": false, "chord": false, "accidental": "Sharp", "color": [1, 2, 3, 4], "space": 6})",
          "bass"),
      reads(
          R"("last_staff_armed": ["Alto", {"num": 6, "den": 8}, "Whole", false, true, false, "None", [1, 2, 3, 4], 5.5])",
          [](const HistoryConfig& h) {
            // The list form takes exactly nine elements. The cases below with eight and with ten
            // are rejected, and so is a time signature that has num without den.
            EXPECT_EQ(h.last_staff_armed.time, (TimeSig{6, 8}));
            EXPECT_EQ(h.last_staff_armed.space, 5.5f);
          }),
      rejected(R"("last_staff_armed": ["Alto", null, "Whole", false, true, false, "None", [1, 2, 3, 4]])"),
      rejected(R"("last_staff_armed": ["Alto", null, "Whole", false, true, false, "None", [1, 2, 3, 4], 5, 1])"),
      rejected(R"("last_staff_armed": ["Alto", {"num": 6}, "Whole", false, true, false, "None", [1, 2, 3, 4], 5])"),
      rejected(R"("last_staff_armed": null)"),
      // A style whose one field is missing or renamed (by a newer version)
      // defaults alone; the rest of the file is read.
      lenient(R"("last_hairpin_guide_style": [])", "last_hairpin_guide_style",
              [](const HistoryConfig& h) { EXPECT_FALSE(h.last_hairpin_guide_style.dashed); }),
      lenient(R"("last_hairpin_guide_style": {})", "last_hairpin_guide_style",
              [](const HistoryConfig& h) { EXPECT_FALSE(h.last_hairpin_guide_style.dashed); }),
      lenient(R"("last_hairpin_guide_style": {"dash_pattern": "Long"}, "show_tip_bar": false)",
              "last_hairpin_guide_style",
              [](const HistoryConfig& h) {
                // The value under the unknown key cannot be carried over, so the style goes back
                // to not dashed, and the false tip bar shows that reading went on. Broken syntax
                // such as tru still rejects the file.
                EXPECT_FALSE(h.last_hairpin_guide_style.dashed);
                EXPECT_FALSE(h.show_tip_bar);
              }),
      rejected(R"("last_hairpin_guide_style": {"dashed": tru})"),
      reads(R"("last_hairpin_guide_style": [true])",
            [](const HistoryConfig& h) { EXPECT_TRUE(h.last_hairpin_guide_style.dashed); }),
      reads(R"("last_piano_guide_style": {})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.last_piano_guide_style, PianoGuideStyle{}); }),
      reads(R"("last_piano_guide_style": [true])",
            [](const HistoryConfig& h) {
              // Changing one member of a default style makes the comparison cover the substitution
              // and the hand as well, which the short list does not mention.
              PianoGuideStyle expected;
              expected.half_pedal = true;
              EXPECT_EQ(h.last_piano_guide_style, expected);
            }),
      rejected(R"("last_piano_guide_style": [true, true, "Sub12", "RightBracket", 1])"),
      reads(R"("last_violin_harmonic_style": {"string": "E"})",
            [](const HistoryConfig& h) {
              // An object with one member changes the string alone. Naming the string twice
              // rejects the file, as for other records with fixed members in this group.
              HarmonicStyle expected;
              expected.string = ViolinString::E;
              EXPECT_EQ(h.last_violin_harmonic_style, expected);
            }),
      reads(R"("last_violin_harmonic_style": ["Artificial", "Fifth"])",
            [](const HistoryConfig& h) {
              // Two elements set the kind and the interval. The string A and the pitch 69 are the
              // defaults of the members that the list does not reach.
              EXPECT_EQ(h.last_violin_harmonic_style.touch_interval, TouchInterval::Fifth);
              EXPECT_EQ(h.last_violin_harmonic_style.string, ViolinString::A);
              EXPECT_EQ(h.last_violin_harmonic_style.stopped_pitch, 69);
            }),
      rejected(R"("last_violin_harmonic_style": ["Natural", "Fourth", "A", 69, true, 1])"),
      rejected(R"("last_violin_harmonic_style": {"string": "E", "string": "A"})"),
      unknown(R"("last_piano_keyboard_hand": "left")", "left"),
      unknown(R"("last_violin_fingerboard_preset": "Bogus")", "Bogus"),
      rejected(R"("last_fretboard_tuning": ["E", 1])"),
      rejected(R"("last_blank_page_color": [1, 2])"),
      rejected(R"("last_blank_page_color": [1, 2, 3, 4])"),
      reads(R"("rail_positions": {"music": [10.5, 20]})",
            [](const HistoryConfig& h) {
              // A position is a list of exactly two numbers, and the whole number 20 is read as
              // 20.0. Blank page colours are just as strict about their count: lists of two and of
              // four are both rejected.
              EXPECT_EQ(h.rail_positions.at("music"), (Point{10.5f, 20.0f}));
            }),
      rejected(R"("rail_positions": {"music": [1, 2, 3]})"),
      rejected(R"("magic_pen_hold_duration_ms": -1)"),
      rejected(R"("magic_pen_hold_duration_ms": 1.5)"),
      reads(R"("tip_ledger": {"main": [["b", "a", "a"], true]})",
            [](const HistoryConfig& h) {
              // The names seen come back without the repeat, so "b", "a", "a" equals the entry
              // with a and b.
              EXPECT_EQ(h.tip_ledger.at("main"), (TipLedgerEntry{{"a", "b"}, true}));
            }),
      rejected(R"("tip_ledger": {"main": [[], true, 1]})"),
      rejected(R"("tip_ledger": {"main": {"seen": [1]}})"),
      rejected(R"("tip_ledger": {"main": {"open": true, "open": true}})"),
      rejected(R"("notation_toolbar_items": ["a"])"),
      rejected(R"("notation_toolbar_pos": [1])"),
      rejected(R"("favorite_tools_changed_at_ms": 9223372036854775808)"),
      reads(R"("favorite_tools_changed_at_ms": -9223372036854775808)",
            [](const HistoryConfig& h) {
              // The lowest 64-bit signed number is read exactly. The positive number of the same
              // digits is one above the highest, 9223372036854775807, and rejects the file.
              EXPECT_EQ(h.favorite_tools_changed_at_ms, std::numeric_limits<std::int64_t>::min());
            }),
  });
}

TEST(SettingsReader, CommentsCache) {
  // A comment may be an object or a list of its members in order. The list with seven elements
  // ends with the timestamp; the one that stops after the text lacks the required colour and
  // rejects the file. When a room occurs twice, the later list replaces the earlier one, here by
  // an empty one. A negative timestamp is allowed.
  run({
      reads(
          R"("room_comments_cache": {"R": [{"id": "c", "author": "a", "page_index": 1, "pos": [0, 1], "text": "t", "color": [1, 2, 3, 4]}], "E": []})",
          [](const HistoryConfig& h) {
            const CommentData& c = h.room_comments_cache.at("R").at(0);
            // The timestamp may be left out, which reads as none and not as zero.
            EXPECT_FALSE(c.timestamp);
            EXPECT_EQ(c.pos, (Point{0.0f, 1.0f}));
            EXPECT_TRUE(h.room_comments_cache.at("E").empty());
          }),
      reads(R"("room_comments_cache": {"R": [["c", "a", 1, [0, 1], "t", [1, 2, 3, 4], -7]], "R": []})",
            [](const HistoryConfig& h) { EXPECT_TRUE(h.room_comments_cache.at("R").empty()); }),
      reads(R"("room_comments_cache": {"R": [["c", "a", 1, [0, 1], "t", [1, 2, 3, 4], -7]]})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.room_comments_cache.at("R").at(0).timestamp, -7); }),
      rejected(
          R"("room_comments_cache": {"R": [{"id": "c", "author": "a", "page_index": 1, "pos": [0, 1], "color": [1, 2, 3, 4]}]})"),
      rejected(R"("room_comments_cache": {"R": [["c", "a", 1, [0, 1], "t"]]})"),
      rejected(R"("room_comments_cache": {"R": ["c"]})"),
  });
}

TEST(SettingsReader, HandsFreeAndAcousticTurn) {
  // Both settings are lenient: valid JSON of the wrong shape costs at most the setting, with its
  // key noted, while broken syntax still rejects the file. Inside the gesture mapping a repeated
  // key is no error and the later value holds, so long_blink goes from PageUp to Disabled. Numbers
  // of the acoustic turn that convert but lie outside their range are moved to the nearest limit
  // without a note.
  run({
      reads(R"("hands_free": {})", [](const HistoryConfig& h) { EXPECT_EQ(h.hands_free, HandsFreePrefs{}); }),
      reads(R"("hands_free": {"config": {"mapping": {"long_blink": "Disabled"}}})",
            [](const HistoryConfig& h) {
              // Built from the defaults with the one nested member changed, so the comparison
              // shows that neither the mapping nor the sensitivities lose their other values when
              // the text names just one.
              HandsFreePrefs expected;
              expected.config.mapping.long_blink = NavAction::Disabled;
              EXPECT_EQ(h.hands_free, expected);
            }),
      // A name of a newer version inside a lenient field costs only its own member.
      Case{with(R"("hands_free": {"config": {"mapping": {"lip_right": "pagedown", "long_blink": "Disabled"}}},)"
                R"( "show_tip_bar": false)"),
           [](const HistoryConfig& h) {
             HandsFreePrefs expected;
             expected.config.mapping.long_blink = NavAction::Disabled;
             EXPECT_EQ(h.hands_free, expected);
             EXPECT_FALSE(h.show_tip_bar);
           },
           "pagedown"},
      reads(R"("hands_free": {"config": {"sensitivity": {"lip_left": {"High": null}}}})",
            [](const HistoryConfig& h) {
              // The nested enumeration accepts the object form with null, two levels down, like
              // the theme at the top of the file.
              EXPECT_EQ(h.hands_free.config.sensitivity.lip_left, GestureSensitivity::High);
            }),
      reads(R"("hands_free": {"config": {"mapping": {"long_blink": "PageUp", "long_blink": "Disabled"}}})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.hands_free.config.mapping.long_blink, NavAction::Disabled); }),
      reads(R"("hands_free": [[[], {"scroll_percent": 0.25}]])",
            [](const HistoryConfig& h) { EXPECT_EQ(h.hands_free.config.mapping.scroll_percent, 0.25f); }),
      lenient(R"("hands_free": [[], 1])", "hands_free",
              [](const HistoryConfig& h) { EXPECT_EQ(h.hands_free, HandsFreePrefs{}); }),
      lenient(R"("hands_free": 42)", "hands_free",
              [](const HistoryConfig& h) { EXPECT_EQ(h.hands_free, HandsFreePrefs{}); }),
      // A key renamed by a newer version, under hands_free or its config:
      // what is read stays, and the reset is told.
      lenient(R"("hands_free": {"configuration": {"sensitivity": {"lip_left": {"High": null}}}})", "hands_free",
              [](const HistoryConfig& h) { EXPECT_EQ(h.hands_free, HandsFreePrefs{}); }),
      lenient(R"("hands_free": {"config": {"sensitivities": {}, "mapping": {"long_blink": "Disabled"}}})", "hands_free",
              [](const HistoryConfig& h) { EXPECT_EQ(h.hands_free.config.mapping.long_blink, NavAction::Disabled); }),
      rejected(R"("hands_free": "on)"),
      rejected(R"("hands_free": {"config": [}})"),
      reads(R"("acoustic_turn": {"count_in_bpm": 10})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.acoustic_turn.count_in_bpm, 30); }),
      reads(R"("acoustic_turn": {"count_in_bpm": 500})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.acoustic_turn.count_in_bpm, 240); }),
      lenient(R"("acoustic_turn": {"count_in_bpm": 70000, "show_status": false})", "acoustic_turn",
              [](const HistoryConfig& h) { EXPECT_EQ(h.acoustic_turn, AcousticTurnPrefs{}); }),
      reads(R"("acoustic_turn": {"config": {"anticipation_beats": 6.5, "min_confidence": 0.2}})",
            [](const HistoryConfig& h) {
              // The anticipation is limited to the range 0 to 4 beats, so 6.5 becomes 4, and the
              // confidence to 0.5 to 0.99, so 0.2 becomes 0.5. The count-in tempo above works the
              // same way with 30 and 240: 10 becomes 30 and 500 becomes 240. A tempo of 70000 is
              // another matter. It does not convert at all, so the whole setting falls back, and
              // show_status with it.
              EXPECT_EQ(h.acoustic_turn.config.anticipation_beats, 4.0f);
              EXPECT_EQ(h.acoustic_turn.config.min_confidence, 0.5f);
            }),
      reads(R"("acoustic_turn": {"config": {"anticipation_beats": -1, "min_confidence": 1}})",
            [](const HistoryConfig& h) {
              // The other ends of the two ranges: -1 becomes 0, and 1 becomes 0.99. In the case
              // after this one 1e39 is too large for a float, and the result is the default of 1
              // and not the upper limit of 4.
              EXPECT_EQ(h.acoustic_turn.config.anticipation_beats, 0.0f);
              EXPECT_EQ(h.acoustic_turn.config.min_confidence, 0.99f);
            }),
      reads(R"("acoustic_turn": {"config": {"anticipation_beats": 1e39}})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.acoustic_turn.config.anticipation_beats, 1.0f); }),
      reads(R"("acoustic_turn": {"config": {"instrument_pitch_range": {"low_midi": 60, "high_midi": 60}}})",
            [](const HistoryConfig& h) { EXPECT_EQ(h.acoustic_turn.config.instrument_pitch_range, PitchRange{}); }),
      lenient(R"("acoustic_turn": {"show_status": false, "config": {"instrument_pitch_range": {"low_midi": 60}}})",
              "acoustic_turn", [](const HistoryConfig& h) { EXPECT_EQ(h.acoustic_turn, AcousticTurnPrefs{}); }),
      reads(R"("acoustic_turn": {"show_status": false, "count_in_bpm": 100})",
            [](const HistoryConfig& h) {
              // The config is not mentioned in the text and keeps its defaults. An equal low and
              // high pitch above resets the range alone, but a range without its high end does not
              // convert and costs the whole acoustic setting.
              EXPECT_EQ(h.acoustic_turn.config, AcousticPageTurnConfig{});
              EXPECT_FALSE(h.acoustic_turn.show_status);
              EXPECT_EQ(h.acoustic_turn.count_in_bpm, 100);
            }),
  });
}

TEST(SettingsReader, ExportPedalAndInstruments) {
  using K = StandardPedalKey::Kind;
  // The pedal has two sets of defaults. default_pedal_config() applies when the key is missing or
  // its value does not convert, and pedal_config_fill_default() supplies the members that a
  // present pedal object leaves out. Mixing them up would change what an empty object means. The
  // debounce time is limited to 100 to 1500, so 50 becomes 100 and 5000 becomes 1500, but -1 does
  // not convert and resets the whole pedal.
  run({
      newer(R"("export_format": "mxl")", "mxl",
            [](const HistoryConfig& h) { EXPECT_EQ(h.export_format, ExportFormat::Mxl); }),
      reads(R"("export_format": "Midi")",
            [](const HistoryConfig& h) { EXPECT_EQ(h.export_format, ExportFormat::Midi); }),
      lenient(R"("export_format": 5, "show_tip_bar": false)", "export_format",
              [](const HistoryConfig& h) {
                // A number is no name at all, so the key is noted and not the value, in contrast
                // to "mxl" above, where the name itself is noted. Either way the format ends up as
                // the default, Mxl.
                EXPECT_EQ(h.export_format, ExportFormat::Mxl);
                EXPECT_FALSE(h.show_tip_bar);
              }),
      reads("", [](const HistoryConfig& h) { EXPECT_EQ(h.pedal, default_pedal_config()); }),
      reads(R"("pedal": {})", [](const HistoryConfig& h) { EXPECT_EQ(h.pedal, pedal_config_fill_default()); }),
      reads(R"("pedal": {"enabled": false, "debounce_ms": 300})",
            [](const HistoryConfig& h) {
              // The members that are not given come from the fill defaults, so the expected value
              // must start there and not from default_pedal_config().
              PedalConfig expected = pedal_config_fill_default();
              expected.enabled = false;
              expected.debounce_ms = 300;
              EXPECT_EQ(h.pedal, expected);
            }),
      reads(R"("pedal": {"key_bindings": []})",
            [](const HistoryConfig& h) { EXPECT_TRUE(h.pedal.key_bindings.empty()); }),
      reads(R"("pedal": {"debounce_ms": 50})", [](const HistoryConfig& h) { EXPECT_EQ(h.pedal.debounce_ms, 100u); }),
      reads(R"("pedal": {"debounce_ms": 5000})", [](const HistoryConfig& h) { EXPECT_EQ(h.pedal.debounce_ms, 1500u); }),
      lenient(R"("pedal": {"debounce_ms": -1})", "pedal",
              [](const HistoryConfig& h) { EXPECT_EQ(h.pedal, default_pedal_config()); }),
      reads(
          R"("pedal": {"key_bindings": [["Space", "NextPage"], ["Space", "PreviousPage"], [{"Char": "a"}, "None"], [{"Char": "b"}, "None"], [{"RawKeyCode": 7}, "None"], [{"RawKeyCode": 7}, "FirstPage"]]})",
          [](const HistoryConfig& h) {
            // When a key is bound twice the first binding holds: Space stays with NextPage and raw
            // code 7 with None. The payload belongs to the key, so the characters a and b are two
            // keys and both stay. Keys without a payload carry 0. A binding has to be a pair in a
            // list, and Char takes a single character; the object form, "ab" and a bare "Char"
            // each reset the whole pedal.
            const std::vector<PedalBinding> expected = {{{K::Space, 0}, PedalAction::NextPage},
                                                        {{K::Char, 'a'}, PedalAction::None},
                                                        {{K::Char, 'b'}, PedalAction::None},
                                                        {{K::RawKeyCode, 7}, PedalAction::None}};
            EXPECT_EQ(h.pedal.key_bindings, expected);
          }),
      lenient(R"("pedal": {"key_bindings": [{"key": "Space", "action": "NextPage"}]})", "pedal",
              [](const HistoryConfig& h) { EXPECT_EQ(h.pedal, default_pedal_config()); }),
      lenient(R"("pedal": {"key_bindings": [[{"Char": "ab"}, "None"]]})", "pedal",
              [](const HistoryConfig& h) { EXPECT_EQ(h.pedal, default_pedal_config()); }),
      lenient(R"("pedal": {"key_bindings": [["Char", "None"]]})", "pedal",
              [](const HistoryConfig& h) { EXPECT_EQ(h.pedal, default_pedal_config()); }),
      lenient(R"("pedal": [false, 200, true, true, true, [], 1])", "pedal",
              [](const HistoryConfig& h) { EXPECT_EQ(h.pedal, default_pedal_config()); }),
      reads(R"("pedal": [false, 200])",
            [](const HistoryConfig& h) {
              EXPECT_FALSE(h.pedal.enabled);
              EXPECT_EQ(h.pedal.debounce_ms, 200u);
              // The list ends before the bindings, so the nine from the fill defaults are used. A
              // binding list that is present but empty leaves none, as the case further up shows.
              EXPECT_EQ(h.pedal.key_bindings.size(), 9u);
            }),
      newer(R"("instrument_profile": ["Voice", "Piano", "Voice", "Cello"])", "Cello",
            [](const HistoryConfig& h) {
              // Voice is given twice and kept once, and the unknown Cello is dropped and noted. An
              // element of the wrong type weighs more than an unknown name: with 1 in the list the
              // whole profile falls back to empty, and Piano is lost as well.
              EXPECT_EQ(h.instrument_profile, (InstrumentProfile{InstrumentKind::Piano, InstrumentKind::Voice}));
            }),
      lenient(R"("instrument_profile": [1, "Piano"])", "instrument_profile",
              [](const HistoryConfig& h) { EXPECT_TRUE(h.instrument_profile.empty()); }),
      lenient(R"("instrument_profile": "Piano")", "instrument_profile",
              [](const HistoryConfig& h) { EXPECT_TRUE(h.instrument_profile.empty()); }),
      rejected(R"("instrument_onboarding_seen": "yes")"),
  });
}

// Every place of the file that holds an enumeration name: a name of a newer
// version costs only the field or the entry that holds it (a required field
// costs the record around it), and every other value read stays.
TEST(SettingsReader, NamesOfANewerVersionInEveryPlace) {
  // This fragment and the one after it carry their own key, unlike the kind, alterations and mode
  // passed to chord(), which are bare values. That lets a case replace the letter or the
  // accidental inside them.
  const std::string chord_root = R"("root": {"letter": "D", "accidental": "Sharp"})";
  const std::string chord_bass = R"("bass": {"letter": "A", "accidental": "Flat"})";
  // Joins ready pieces of JSON, so strings must arrive with their quotes. The result has no outer
  // braces, because with() adds them. The tip bar behind the chord is set to false so that
  // chord_is() can tell whether reading went on after the chord.
  auto chord = [&](std::string root, std::string kind, std::string alterations, std::string mode, std::string bass) {
    return R"("last_chord": {)" + root + R"(, "kind": )" + kind + R"(, "alterations": )" + alterations +
           R"(, "mode": )" + mode + ", " + bass + R"(}, "show_tip_bar": false)";
  };
  // What the unchanged fragments read as. The cases below swap one name at a time and expect this
  // chord with one part missing, or a default chord.
  const Chord full{{NoteLetter::D, PitchAccidental::Sharp},
                   ChordKind::Minor,
                   {ChordAlteration::Flat5, ChordAlteration::Sharp9},
                   ChordMode::Phrygian,
                   Pitch{NoteLetter::A, PitchAccidental::Flat}};
  auto chord_is = [](Chord expected) {
    // Captures a copy, because the returned check runs after chord_is() has ended and its
    // parameter is gone.
    return [expected](const HistoryConfig& h) {
      EXPECT_EQ(h.last_chord, expected);
      EXPECT_FALSE(h.show_tip_bar);
    };
  };
  // The results where the unknown name costs one part: a bad letter or accidental in the bass
  // removes the bass, a bad mode removes the mode, and a bad alteration leaves the other in the
  // list. The root and the kind are required, so an unknown name there gives Chord{}.
  Chord no_bass = full, no_mode = full, one_alteration = full;
  no_bass.bass.reset();
  no_mode.mode.reset();
  one_alteration.alterations = {ChordAlteration::Sharp9};
  const std::string alterations = R"(["Flat5", "Sharp9"])";
  // Ends with the closing brace but has no opening one; the cases below add it together with the
  // key.
  const std::string staff =
      R"("clef": "Bass", "value": "Half", "dotted": true, "rest": false, "chord": false, "accidental": "Flat",)"
      R"( "color": [1, 2, 3, 4], "space": 6})";
  // The clef, the value and the accidental are required, so an unknown name in one of them costs
  // the whole armed staff, including its colour and space.
  auto staff_falls_back = [](const HistoryConfig& h) {
    EXPECT_EQ(h.last_staff_armed, StaffArmed{});
    EXPECT_FALSE(h.show_tip_bar);
  };
  std::string staff_clef = staff, staff_value = staff, staff_accidental = staff;
  // Each copy gets one unknown name in the place of a known one. The counts are the lengths
  // replaced: 4 for Bass and Half, and 6 for Flat with its two quotes.
  staff_clef.replace(staff_clef.find("Bass"), 4, "Soprano");
  staff_value.replace(staff_value.find("Half"), 4, "Breve");
  staff_accidental.replace(staff_accidental.find("\"Flat\""), 6, "\"DoubleFlat\"");
  // Fixes subdivisions at 6, between the names that vary, so that violin_is() can see that an
  // unknown name did not reset the whole style.
  auto violin = [](std::string line, std::string division, std::string contact) {
    return R"("last_violin_guide_style": {"line_style": )" + line + R"(, "subdivisions": 6, "division": )" + division +
           R"(, "contact_point": )" + contact + "}";
  };
  // An unknown name leaves its own member at the default and the two others as read. With "Wavy"
  // the line falls back to Dashed while Frog and Tasto stay; "Tip" gives WholeBow, and "Sul" gives
  // Ordinario.
  auto violin_is = [](GuideLineStyle line, BowDivision division, ContactPoint contact) {
    return [=](const HistoryConfig& h) {
      EXPECT_EQ(h.last_violin_guide_style.line_style, line);
      EXPECT_EQ(h.last_violin_guide_style.division, division);
      EXPECT_EQ(h.last_violin_guide_style.contact_point, contact);
      EXPECT_EQ(h.last_violin_guide_style.subdivisions, 6);
    };
  };
  // half_pedal is true in both texts and stays true, so the unknown substitution or hand costs
  // nothing but itself. "Sub99" falls back to Sub12 and "BothHands" to RightBracket.
  auto piano_is = [](SubstitutionMark substitution, HandMark hand) {
    return [=](const HistoryConfig& h) {
      EXPECT_TRUE(h.last_piano_guide_style.half_pedal);
      EXPECT_EQ(h.last_piano_guide_style.substitution, substitution);
      EXPECT_EQ(h.last_piano_guide_style.hand, hand);
    };
  };
  // Completes a list that the case has opened, so the ruler reads as [5, "Nonuplet", null, true,
  // false, null], and puts a second setting behind it to show that the reader finds its place
  // again.
  const std::string ruler_rest = R"(, null, true, false, null], "last_metric_ruler_bpm": 96)";
  run({
      Case{R"({"username": "", "items": [{"id": "a", "item_type": "SharedFolder", "last_accessed": 1, "tags": []},)"
           R"( {"id": "b", "item_type": "RemoteRoom", "last_accessed": 2, "tags": []}]})",
           [](const HistoryConfig& h) {
             // The item with the unknown type is removed and no gap is left, so "b" moves to the
             // front. The size is asserted before the first element is used.
             ASSERT_EQ(h.items.size(), 1u);
             EXPECT_EQ(h.items[0].id, "b");
           },
           "SharedFolder"},
      newer(R"("audition_verdicts": {"bar-1": "up", "bar-2": "sideways", "bar-3": "down"})", "sideways",
            [](const HistoryConfig& h) {
              // The bar with the unknown verdict is left out of the map altogether; it is not
              // stored with some default verdict.
              EXPECT_EQ(h.audition_verdicts, (std::map<std::string, AuditionVerdict>{
                                                 {"bar-1", AuditionVerdict::up}, {"bar-3", AuditionVerdict::down}}));
            }),
      reads(chord(chord_root, R"("Minor")", alterations, R"("Phrygian")", chord_bass), chord_is(full)),
      newer(chord(R"("root": {"letter": "H", "accidental": "Sharp"})", R"("Minor")", alterations, R"("Phrygian")",
                  chord_bass),
            "H", chord_is(Chord{})),
      newer(chord(R"("root": {"letter": "D", "accidental": "DoubleSharp"})", R"("Minor")", alterations, R"("Phrygian")",
                  chord_bass),
            "DoubleSharp", chord_is(Chord{})),
      newer(chord(chord_root, R"("Minor")", alterations, R"("Phrygian")",
                  R"("bass": {"letter": "H", "accidental": "Flat"})"),
            "H", chord_is(no_bass)),
      newer(chord(chord_root, R"("Minor")", alterations, R"("Phrygian")",
                  R"("bass": {"letter": "A", "accidental": "DoubleFlat"})"),
            "DoubleFlat", chord_is(no_bass)),
      newer(chord(chord_root, R"("Hyper7")", alterations, R"("Phrygian")", chord_bass), "Hyper7", chord_is(Chord{})),
      newer(chord(chord_root, R"("Minor")", R"(["Flat13b", "Sharp9"])", R"("Phrygian")", chord_bass), "Flat13b",
            chord_is(one_alteration)),
      newer(chord(chord_root, R"("Minor")", alterations, R"("Lydian")", chord_bass), "Lydian", chord_is(no_mode)),
      newer(R"("last_staff_armed": {)" + staff_clef + R"(, "show_tip_bar": false)", "Soprano", staff_falls_back),
      newer(R"("last_staff_armed": {)" + staff_value + R"(, "show_tip_bar": false)", "Breve", staff_falls_back),
      newer(R"("last_staff_armed": {)" + staff_accidental + R"(, "show_tip_bar": false)", "DoubleFlat",
            staff_falls_back),
      newer(violin(R"("Wavy")", R"("Frog")", R"("Tasto")"), "Wavy",
            violin_is(GuideLineStyle::Dashed, BowDivision::Frog, ContactPoint::Tasto)),
      newer(violin(R"("Solid")", R"("Tip")", R"("Tasto")"), "Tip",
            violin_is(GuideLineStyle::Solid, BowDivision::WholeBow, ContactPoint::Tasto)),
      newer(violin(R"("Solid")", R"("Frog")", R"("Sul")"), "Sul",
            violin_is(GuideLineStyle::Solid, BowDivision::Frog, ContactPoint::Ordinario)),
      newer(R"("last_piano_guide_style": {"half_pedal": true, "substitution": "Sub99", "hand": "LeftBracket"})",
            "Sub99", piano_is(SubstitutionMark::Sub12, HandMark::LeftBracket)),
      newer(R"("last_piano_guide_style": {"half_pedal": true, "substitution": "Sub21", "hand": "BothHands"})",
            "BothHands", piano_is(SubstitutionMark::Sub21, HandMark::RightBracket)),
      newer(R"("last_metric_ruler_config": [5, "Nonuplet")" + ruler_rest, "Nonuplet",
            [](const HistoryConfig& h) {
              // The subdivision is required, so the whole ruler falls back and the five beats go
              // with it. The tempo is a setting of its own and keeps the 96 that was read.
              EXPECT_EQ(h.last_metric_ruler_config, missing_keys().last_metric_ruler_config);
              EXPECT_EQ(h.last_metric_ruler_bpm, 96);
            }),
      newer(R"("pedal": {"enabled": false, "debounce_ms": 400, "key_bindings": [["Space", "NextPage"],)"
            R"( ["Enter", "Rewind"], ["PageUp", "PreviousPage"]]})",
            "Rewind",
            [](const HistoryConfig& h) {
              // The binding with the unknown action is dropped, and those before and after it stay
              // in order. An unknown name does not reset the pedal as a value of the wrong type
              // would, so the enabled flag and the debounce time keep what was read.
              EXPECT_FALSE(h.pedal.enabled);
              EXPECT_EQ(h.pedal.debounce_ms, 400u);
              using K = StandardPedalKey::Kind;
              EXPECT_EQ(h.pedal.key_bindings, (std::vector<PedalBinding>{{{K::Space, 0}, PedalAction::NextPage},
                                                                         {{K::PageUp, 0}, PedalAction::PreviousPage}}));
            }),
      newer(R"("pedal": {"debounce_ms": 400, "key_bindings": [[{"Gamepad": 3}, "NextPage"]]})", "Gamepad",
            [](const HistoryConfig& h) {
              // Here the unknown name is the key of the binding, and its payload is skipped with
              // it. The list was present in the text, so it ends up empty and is not filled with
              // the default bindings.
              EXPECT_EQ(h.pedal.debounce_ms, 400u);
              EXPECT_TRUE(h.pedal.key_bindings.empty());
            }),
      newer(R"("export_format": "Pdf", "show_tip_bar": false)", "Pdf",
            [](const HistoryConfig& h) {
              EXPECT_EQ(h.export_format, ExportFormat::Mxl);
              EXPECT_FALSE(h.show_tip_bar);
            }),
      newer(R"("markup_arrival_flash_style": "pulsing", "show_tip_bar": false)", "pulsing",
            [](const HistoryConfig& h) {
              EXPECT_EQ(h.markup_arrival_flash_style, MarkupArrivalFlashStyle::vibrant);
              EXPECT_FALSE(h.show_tip_bar);
            }),
      newer(R"("instrument_profile": ["Guitar", "Harp"])", "Harp",
            [](const HistoryConfig& h) { EXPECT_EQ(h.instrument_profile, InstrumentProfile{InstrumentKind::Guitar}); }),
  });
}

}  // namespace
}  // namespace tolvarine::core
