#pragma once
// HistoryConfig: the user's settings record, 126 fields kept in one JSON
// object (the settings file). Fields are declared in file order.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tolvarine/base/result.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/ink.hpp"
#include "tolvarine/core/records/json.hpp"
#include "tolvarine/core/records/music.hpp"
#include "tolvarine/core/records/piano.hpp"
#include "tolvarine/core/records/values.hpp"
#include "tolvarine/core/records/violin.hpp"
#include "tolvarine/core/settings/devices.hpp"
#include "tolvarine/core/settings/metronome.hpp"
#include "tolvarine/core/settings/tools.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

TOLVARINE_NAMED_ENUM(AppTheme, DarkRosewood, IvoryWhite, SonataGold, Spruce, Nocturn)
// A written theme name or one of the older spellings still accepted (exact
// case: "darkrosewood" is no theme).
std::optional<AppTheme> app_theme_from_spelling(std::string_view name);
// Every accepted spelling, the written names first in enumeration order.
std::span<const std::string_view> app_theme_spellings();

// One recent document or room; identity is (id, item_type).
struct HistoryItem {
  std::string id;
  HistoryItemType item_type = HistoryItemType::LocalPdf;
  std::uint64_t last_accessed = 0;
  std::vector<std::string> tags;
  std::optional<float> zoom_factor;
  std::optional<std::string> owner;
  std::optional<std::string> name;
  bool hosted = false;
  bool archived = false;
  std::vector<std::string> members;
  std::optional<Rgb> blank_color;
  std::optional<std::string> owner_name;
  std::int64_t created_ms = 0;
  bool operator==(const HistoryItem&) const = default;
};

struct ConnectedUserRecord {
  std::string username;
  std::uint64_t last_connected = 0;
  std::vector<std::string> shared_rooms;
  bool operator==(const ConnectedUserRecord&) const = default;
};

struct OverrideSyncMark {
  std::int64_t changed_at_ms = 0;
  bool dirty = false;
  bool operator==(const OverrideSyncMark&) const = default;
};

struct TipLedgerEntry {
  std::set<std::string> seen;
  bool open = false;
  bool operator==(const TipLedgerEntry&) const = default;
};

struct HistoryConfig {
  // 0 to 5: account and recent items
  std::string username;
  std::vector<HistoryItem> items;
  AppTheme theme = AppTheme::SonataGold;
  std::vector<ConnectedUserRecord> connected_users;
  bool hosted_migrated = true;
  std::optional<std::string> rooms_account;
  // 6 to 20: toolbars, page view and display
  bool show_guitar_toolbar = true;
  bool show_music_toolbar = false;
  bool show_violin_toolbar = false;
  bool violin_toolbar_grouped = false;
  bool show_piano_toolbar = false;
  bool piano_toolbar_grouped = false;
  bool show_tip_bar = true;
  bool show_tool_settings = true;
  std::vector<std::string> erase_warning_muted_rooms;
  std::vector<std::string> blocked_users;
  bool show_bottom_bar = true;
  PageViewMode page_view_mode = PageViewMode::Single;
  bool two_page_cover_page = false;
  MarkupArrivalFlashStyle markup_arrival_flash_style = MarkupArrivalFlashStyle::vibrant;
  bool show_metronome = true;
  // 21
  MetronomeConfig metronome;
  // 22 to 29: hidden bars and audition
  InstrumentChoice hidden_bar_instrument;
  HiddenBarNotesLimit hidden_bar_notes_limit = HiddenBarNotesLimit::One;
  bool enable_experimental_audition = true;
  NoteNameFormat audition_note_format = NoteNameFormat::Scientific;
  float audition_speed = 1.0f;
  InstrumentChoice audition_instrument;
  bool play_doubtful_bars = true;
  std::uint16_t audition_bpm = 100;
  // 30 to 37: reading feedback, verdicts and overrides
  std::string reader_feedback_reporter_id;
  std::map<std::string, AuditionVerdict> audition_verdicts;
  std::set<std::string> audition_confirmed_bars;
  std::set<std::string> audition_confirmed_notes;
  std::map<std::string, std::string> score_overrides;
  std::map<std::string, OverrideSyncMark> score_overrides_sync;
  bool audition_verdict_picture = true;
  std::uint8_t guitar_fingering_filter = 0;
  // 38 to 52: notation, fingering, ink and barre tools
  std::string notation_recent;
  Rgba last_zelk_color{0, 0, 0, 255};
  float last_zelk_size = 20.0f;
  Rgba last_lh_color{0, 0, 0, 255};
  float last_lh_size = 20.0f;
  Rgba last_string_color{0, 0, 0, 255};
  float last_string_size = 20.0f;
  Rgba last_pen_color{255, 0, 0, 255};
  float last_pen_thickness = 2.0f;
  Rgba last_highlighter_color{255, 255, 0, 128};
  float last_highlighter_thickness = 15.0f;
  Rgba last_barre_color{255, 0, 0, 255};
  float last_barre_thickness = 2.0f;
  std::string last_barre_fraction;
  std::string last_barre_prefix = "C";
  // 53 to 70: ligado, metric ruler, mask, violin guide and chord tools
  Rgba last_ligado_color{255, 0, 0, 255};
  float last_ligado_thickness = 2.0f;
  float last_ligado_text_size = 14.0f;
  std::string last_ligado_articulation;
  MetricRulerConfig last_metric_ruler_config{4, BeatSubdivision::Eighth, std::nullopt, false, false, std::nullopt};
  Rgba last_metric_ruler_color{212, 175, 55, 255};
  float last_metric_ruler_size = 12.0f;
  std::uint16_t last_metric_ruler_bpm = 80;
  MaskingTapeShape last_mask_shape = MaskingTapeShape::Strip;
  MaskingTapeStyle last_mask_style = MaskingTapeStyle::Ivory;
  std::uint32_t last_mask_flash_ms = 0;
  ViolinGuideStyle last_violin_guide_style;
  Rgba last_violin_guide_color{58, 58, 60, 255};
  float last_violin_guide_width = 1.5f;
  Chord last_chord;
  ChordStyle last_chord_style = ChordStyle::Standard;
  Rgba last_chord_color{58, 58, 60, 255};
  float last_chord_size = 20.0f;
  // 71 to 79: staff, hairpin guide and piano guide tools
  StaffArmed last_staff_armed;
  HairpinKind last_hairpin_guide_kind = HairpinKind::Crescendo;
  HairpinStyle last_hairpin_guide_style;
  Rgba last_hairpin_guide_color{58, 58, 60, 255};
  float last_hairpin_guide_width = 1.5f;
  float last_hairpin_guide_aperture = 12.0f;
  PianoGuideStyle last_piano_guide_style;
  Rgba last_piano_guide_color{58, 58, 60, 255};
  float last_piano_guide_width = 1.5f;
  // 80 to 101: fingerboard, keyboard, harmonic, voice, fretboard, text, comment
  FingerboardPreset last_violin_fingerboard_preset = FingerboardPreset::FirstHigh2;
  float last_violin_fingerboard_scale = 1.0f;
  Rgba last_violin_fingerboard_color{58, 58, 60, 255};
  FingerboardInstrument last_violin_fingerboard_instrument = FingerboardInstrument::Violin;
  KeyboardPreset last_piano_keyboard_preset = KeyboardPreset::FiveFinger;
  std::uint8_t last_piano_keyboard_octaves = 2;
  KeyboardLabels last_piano_keyboard_labels = KeyboardLabels::Fingers;
  KeyboardHand last_piano_keyboard_hand = KeyboardHand::Right;
  float last_piano_keyboard_scale = 1.0f;
  Rgba last_piano_keyboard_color{58, 58, 60, 255};
  HarmonicStyle last_violin_harmonic_style;
  Rgba last_violin_harmonic_color{0, 0, 0, 255};
  std::uint8_t last_voice = 1;
  Rgba last_voice_color{255, 107, 107, 128};
  float last_voice_size = 9.0f;
  Rgba last_fretboard_color{0, 0, 0, 255};
  float last_fretboard_size = 48.0f;
  std::uint8_t last_fretboard_frets = 4;
  std::vector<std::string> last_fretboard_tuning;
  Rgba last_text_color{255, 0, 0, 255};
  float last_text_size = 16.0f;
  Rgba last_comment_color{255, 0, 0, 255};
  // 102 to 109: favourites and notation toolbars
  bool show_favorites_toolbar = false;
  std::vector<std::string> favorite_tools;
  std::int64_t favorite_tools_changed_at_ms = 0;
  bool favorite_tools_dirty = false;
  std::optional<std::string> favorite_tools_account;
  bool show_notation_toolbar = true;
  std::optional<std::string> notation_toolbar_items;
  std::optional<Point> notation_toolbar_pos;
  // 110 to 119: cursor, rail, tips, blank page, comment cache, magic pen
  bool tool_cursor = true;
  std::map<std::string, Point> rail_positions;
  std::map<std::string, TipLedgerEntry> tip_ledger;
  bool tip_ledger_migrated = true;
  Rgb last_blank_page_color{255, 255, 255};
  std::map<std::string, std::vector<CommentData>> room_comments_cache;
  std::vector<std::string> magic_pen_tools{"eraser", "text", "comment", "audio", "mover"};
  bool magic_pen_smart_smoothing_enabled = true;
  bool magic_pen_shape_snapping_enabled = true;
  std::uint32_t magic_pen_hold_duration_ms = 220;
  // 120 to 125
  HandsFreePrefs hands_free;
  AcousticTurnPrefs acoustic_turn;
  ExportFormat export_format = ExportFormat::Mxl;
  PedalConfig pedal = default_pedal_config();
  InstrumentProfile instrument_profile;
  bool instrument_onboarding_seen = false;
  // 126: the user lets error and crash reports go to the service.
  bool send_error_reports = true;

  bool operator==(const HistoryConfig&) const = default;
};

inline constexpr std::size_t history_config_key_count = 127;
// The keys in declaration (and file) order.
extern const std::array<std::string_view, history_config_key_count> history_config_keys;

// The record used when there is no usable settings file.
HistoryConfig default_history_config();
// Field values of an accepted file that lacks their keys: the record default
// except hosted_migrated and tip_ledger_migrated false and
// instrument_onboarding_seen true.
HistoryConfig missing_key_history_config();

// The identity sent with reading feedback: a stored text that reads as a UUID
// is kept; otherwise a new version-7 UUID is stored in its 36-character form.
// Returns true when the field changed (the caller then saves).
bool ensure_reader_feedback_reporter_id(HistoryConfig& config);

// What a read of a settings text left out while keeping the rest.
struct SettingsReadNotes {
  // Enumeration names this version does not know (written by a newer one).
  std::vector<std::string> unknown_names;
  // Keys of lenient fields whose value did not convert and took the default.
  std::vector<std::string> values_not_understood;
  bool empty() const { return unknown_names.empty() && values_not_understood.empty(); }
};

// Reads the whole text of a settings file (object or positional form). Only
// whitespace may surround the value. Nothing partial is returned. An
// enumeration name this version does not know (written by a newer one),
// wherever it stands, costs only what holds it: a field with a default keeps
// its default, an entry of a list, set or map is left out, a required field
// passes it on to the record that holds it (a remembered chord whose root
// letter is unknown falls back whole, a recent item whose type is unknown is
// left out). A lenient field whose value does not convert takes its default.
// Both are added to `notes` when given; any other bad value rejects the text.
Result<HistoryConfig> read_history_config(std::string_view text, SettingsReadNotes* notes = nullptr);

// Writes every key in order, pretty-printed, with no final line break.
std::string serialize_history_config(const HistoryConfig& config);

}  // namespace tolvarine::core
