/*
 * Builds one HistoryConfig from fixed literals and returns it by value, so each caller owns a
 * record it can change. No clock, random source or file is read, so two calls give equal records
 * and their written text can be compared byte for byte. Some numbers lie outside the ranges the
 * settings helpers accept and are stored raw, because nothing is repaired here. Changing a literal
 * changes the written text, so stored text must change with it.
 */
#pragma once
// A settings record with every field away from its default, for the writer's
// golden file and the round trip.

#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::core::testing {

// Inline lets several test sources include this definition without a duplicate symbol at link
// time. The compiler does not notice when a field is left unset, so a field added to HistoryConfig
// needs a line here too.
inline HistoryConfig every_field_changed() {
  HistoryConfig c;
  // Quotes, a backslash and a non-ASCII letter each need care in JSON text: the first two must be
  // escaped and the last must survive as UTF-8.
  c.username = "Ann \"A\" Lee\\ é";
  HistoryItem doc;
  doc.id = "/scores/Sor Op.6.pdf";
  doc.last_accessed = 1700000000;
  doc.zoom_factor = 1.25f;
  HistoryItem room;
  room.id = "ROOM42";
  room.item_type = HistoryItemType::RemoteRoom;
  room.last_accessed = 1700000100;
  // The second tag ends in a tab, a control character that JSON strings may hold only in escaped
  // form.
  room.tags = {"duo", "tab\t"};
  room.owner = "ann";
  room.name = "Duets";
  room.hosted = true;
  room.archived = true;
  room.members = {"bo"};
  room.blank_color = Rgb{250, 240, 230};
  room.owner_name = "Ann";
  // A negative time shows that the sign survives writing and reading.
  room.created_ms = -5;
  c.items = {doc, room};
  c.theme = AppTheme::Nocturn;
  c.connected_users = {{"bo", 1700000200, {"ROOM42"}}};
  c.hosted_migrated = false;
  c.rooms_account = "ann@example.org";
  c.show_guitar_toolbar = false;
  c.show_music_toolbar = true;
  c.show_violin_toolbar = true;
  c.violin_toolbar_grouped = true;
  c.show_piano_toolbar = true;
  c.piano_toolbar_grouped = true;
  c.show_tip_bar = false;
  c.show_tool_settings = false;
  c.erase_warning_muted_rooms = {"ROOM42"};
  c.blocked_users = {"troll"};
  c.show_bottom_bar = false;
  c.page_view_mode = PageViewMode::Book;
  c.two_page_cover_page = true;
  c.markup_arrival_flash_style = MarkupArrivalFlashStyle::off;
  c.show_metronome = false;
  // A reference, so the assignments below land in the returned record; a copy would be lost.
  MetronomeConfig& m = c.metronome;
  // Tempo 20 and zero beats are below what sanitize_metronome_config allows. It would turn them
  // into 40 and 1, so a sanitized copy does not equal this record.
  m.bpm = 20;
  m.beats = 0;
  m.sound = MetronomeSound::HighLow;
  m.accent = false;
  m.step = 3;
  // Braced values follow the order in which the fields are declared. Swapping two fields of the
  // same type would still compile and silently move the numbers.
  m.ramp = {true, RampDirection::Down, {RampEvery::Unit::Seconds, 30}, 60};
  m.head_tempo = true;
  m.head_sensitivity = Sensitivity::High;
  m.head_invert = true;
  m.glow_color = Rgb{255, 0, 0};
  // Three, one and zero all differ, so a mix-up between the number fields shows.
  m.pulse.gap_pattern = {GapPattern::Kind::Periodic, 3, 1, 0};
  m.pulse.sparse_anchor = {SparseAnchorMode::Kind::DownbeatEveryNBars, 2};
  m.pulse.mute_glow_in_silence = true;
  c.hidden_bar_instrument.fixed = AuditionInstrumentKind::Violin;
  c.hidden_bar_notes_limit = HiddenBarNotesLimit::Full;
  c.enable_experimental_audition = false;
  c.audition_note_format = NoteNameFormat::Solfege;
  c.audition_speed = 0.75f;
  c.audition_instrument.fixed = AuditionInstrumentKind::Piano;
  c.play_doubtful_bars = false;
  c.audition_bpm = 20;
  c.reader_feedback_reporter_id = "0190f3a2-7b1c-7cde-8f00-0123456789ab";
  // The two keys differ in a single part, so both entries stay apart in the map. The verdict
  // enumerators are lower case because their names are the text that is written.
  c.audition_verdicts = {{"pdf|0|1|2|0.1.0", AuditionVerdict::down}, {"pdf|0|1|3|0.1.0", AuditionVerdict::up}};
  c.audition_confirmed_bars = {"|pdf|0|1|2|0.1.0"};
  c.audition_confirmed_notes = {"|pdf|0|1|2|0.1.0|0.2500|0.7500"};
  // The value is a string that itself holds JSON. Its quotes must be escaped when written, and it
  // must come back as text, not as an object.
  c.score_overrides = {{"ann@example.org", "{\"glyphs\":[]}"}};
  // This millisecond count is far above 4294967295, so it needs a 64-bit integer all the way
  // through.
  c.score_overrides_sync = {{"ann@example.org", {1700000000123, true}}};
  c.audition_verdict_picture = false;
  c.guitar_fingering_filter = 5;
  c.notation_recent = "Trill,Staccato";
  c.last_zelk_color = {1, 2, 3, 4};
  c.last_zelk_size = 30.0f;
  c.last_lh_color = {5, 6, 7, 8};
  c.last_lh_size = 40.0f;
  c.last_string_color = {9, 10, 11, 12};
  c.last_string_size = 25.5f;
  c.last_pen_color = {0, 0, 255, 255};
  // 0.3 has no exact binary form, so the writer must print enough digits for the same float to be
  // read back.
  c.last_pen_thickness = 0.3f;
  c.last_highlighter_color = {0, 255, 0, 100};
  c.last_highlighter_thickness = 12.0f;
  c.last_barre_color = {0, 0, 0, 255};
  c.last_barre_thickness = 3.0f;
  c.last_barre_fraction = "½";
  c.last_barre_prefix = "B";
  c.last_ligado_color = {10, 20, 30, 40};
  c.last_ligado_thickness = 4.0f;
  c.last_ligado_text_size = 18.0f;
  c.last_ligado_articulation = "H";
  c.last_metric_ruler_config = {6, BeatSubdivision::Triplet, PolyrhythmRatio{3, 2}, true, true, "♩ = ♩."};
  c.last_metric_ruler_color = {1, 1, 1, 1};
  c.last_metric_ruler_size = 20.0f;
  c.last_metric_ruler_bpm = 132;
  c.last_mask_shape = MaskingTapeShape::Box;
  c.last_mask_style = MaskingTapeStyle::White;
  c.last_mask_flash_ms = 2000;
  c.last_violin_guide_style = {
      GuideLineStyle::Portamento, std::nullopt, 3, true, BowDivision::Point, ContactPoint::Ponticello, 6};
  c.last_violin_guide_color = {2, 2, 2, 2};
  c.last_violin_guide_width = 2.5f;
  c.last_chord = {{NoteLetter::F, PitchAccidental::Sharp},
                  ChordKind::HalfDiminished7,
                  {ChordAlteration::Flat9, ChordAlteration::No5},
                  ChordMode::PhrygianDominant,
                  Pitch{NoteLetter::A, PitchAccidental::Flat}};
  c.last_chord_style = ChordStyle::Symbolic;
  c.last_chord_color = {3, 3, 3, 3};
  c.last_chord_size = 0.5f;
  c.last_staff_armed = {StaffClef::Bass, TimeSig{6, 8}, NoteValue::Eighth, true, true, true, StaffAccidental::Flat,
                        {4, 4, 4, 4},    7.5f};
  c.last_hairpin_guide_kind = HairpinKind::Arrow;
  c.last_hairpin_guide_style.dashed = true;
  c.last_hairpin_guide_color = {5, 5, 5, 5};
  c.last_hairpin_guide_width = 20.0f;
  c.last_hairpin_guide_aperture = 40.0f;
  c.last_piano_guide_style = {true, true, SubstitutionMark::CrossOver4, HandMark::ChordSplit};
  c.last_piano_guide_color = {6, 6, 6, 6};
  c.last_piano_guide_width = 0.1f;
  c.last_violin_fingerboard_preset = FingerboardPreset::Fifth;
  c.last_violin_fingerboard_scale = 3.0f;
  c.last_violin_fingerboard_color = {7, 7, 7, 7};
  c.last_violin_fingerboard_instrument = FingerboardInstrument::Cello;
  c.last_piano_keyboard_preset = KeyboardPreset::Octave;
  // normalize_keyboard_octaves would give 3 here. The fretboard size of 500 and the text size of
  // 72 below are likewise above their clamps, which stop at 160 and 32.
  c.last_piano_keyboard_octaves = 7;
  c.last_piano_keyboard_labels = KeyboardLabels::Pitches;
  c.last_piano_keyboard_hand = KeyboardHand::Left;
  c.last_piano_keyboard_scale = 1.2f;
  c.last_piano_keyboard_color = {8, 8, 8, 8};
  c.last_violin_harmonic_style = {HarmonicType::Artificial, TouchInterval::MajorThird, ViolinString::E, 120, false};
  c.last_violin_harmonic_color = {9, 9, 9, 9};
  c.last_voice = 3;
  c.last_voice_color = {255, 217, 61, 26};
  c.last_voice_size = 24.0f;
  c.last_fretboard_color = {10, 10, 10, 10};
  c.last_fretboard_size = 500.0f;
  c.last_fretboard_frets = 5;
  // D occurs twice and the order carries meaning, so the strings must be kept as a list and not as
  // a set.
  c.last_fretboard_tuning = {"E", "B", "G", "D", "A", "D"};
  c.last_text_color = {11, 11, 11, 11};
  c.last_text_size = 72.0f;
  c.last_comment_color = {12, 12, 12, 12};
  c.show_favorites_toolbar = true;
  // The entries are plain strings rather than an enum, so a name that matches no tool can be
  // stored as well.
  c.favorite_tools = {"pen", "bar_fixer", "not_a_tool"};
  c.favorite_tools_changed_at_ms = 1700000000999;
  c.favorite_tools_dirty = true;
  c.favorite_tools_account = "ann@example.org";
  c.show_notation_toolbar = false;
  c.notation_toolbar_items = "";
  c.notation_toolbar_pos = Point{10.5f, -20.0f};
  c.tool_cursor = false;
  c.rail_positions = {{"music", {10.5f, 20.0f}}};
  c.tip_ledger = {{"main", {{"a", "b"}, true}}};
  c.tip_ledger_migrated = false;
  c.last_blank_page_color = {0, 0, 0};
  // One room has comments and the other has an empty list, which must stay as a key with no
  // entries. The last field of a comment appears both set, as -1, and empty, so both forms of the
  // optional are written.
  c.room_comments_cache = {{"ROOM42",
                            {{"comment-1", "bo", 3, {0.25f, 0.5f}, "line\nbreak", {255, 0, 0, 255}, -1},
                             {"comment-2", "ann", 0, {0.0f, 1.0f}, "", {0, 0, 0, 0}, std::nullopt}}},
                           {"EMPTY", {}}};
  c.magic_pen_tools = {"mover", "eraser"};
  c.magic_pen_smart_smoothing_enabled = false;
  c.magic_pen_shape_snapping_enabled = false;
  c.magic_pen_hold_duration_ms = 300;
  // Three different levels, so values that change places do not go unnoticed.
  c.hands_free.config.sensitivity = {GestureSensitivity::Low, GestureSensitivity::UltraHigh,
                                     GestureSensitivity::Maximum};
  c.hands_free.config.mapping = {NavAction::Disabled, NavAction::PageUp, NavAction::PageDown, true, 0.25f};
  c.acoustic_turn.config = {true, 2.5f, 0.9f, {50, 70}};
  c.acoustic_turn.show_status = false;
  c.acoustic_turn.count_in_bpm = 100;
  c.export_format = ExportFormat::Midi;
  c.pedal.enabled = false;
  c.pedal.debounce_ms = 1000;
  c.pedal.suppress_key_repeat = false;
  c.pedal.visual_feedback = false;
  c.pedal.haptic_feedback = false;
  using K = StandardPedalKey::Kind;
  // The character lies outside ASCII, and the raw code is the largest unsigned 32-bit number,
  // which would not fit a signed 32-bit integer on the way.
  c.pedal.key_bindings = {{{K::Char, U'ü'}, PedalAction::ToggleMetronome},
                          {{K::RawKeyCode, 4294967295u}, PedalAction::None},
                          {{K::Space, 0}, PedalAction::LastPage}};
  c.instrument_profile = {InstrumentKind::Piano, InstrumentKind::Voice};
  c.instrument_onboarding_seen = true;
  c.send_error_reports = false;
  return c;
}

}  // namespace tolvarine::core::testing
