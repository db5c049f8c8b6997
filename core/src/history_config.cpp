#include "tolvarine/core/history_config.hpp"

namespace tolvarine::core {

const std::array<std::string_view, history_config_key_count> history_config_keys = {
    "username", "items", "theme", "connected_users", "hosted_migrated", "rooms_account",
    "show_guitar_toolbar", "show_music_toolbar", "show_violin_toolbar", "violin_toolbar_grouped",
    "show_piano_toolbar", "piano_toolbar_grouped", "show_tip_bar", "show_tool_settings",
    "erase_warning_muted_rooms", "blocked_users", "show_bottom_bar", "page_view_mode", "two_page_cover_page",
    "markup_arrival_flash_style", "show_metronome", "metronome", "hidden_bar_instrument",
    "hidden_bar_notes_limit", "enable_experimental_audition", "audition_note_format", "audition_speed",
    "audition_instrument", "play_doubtful_bars", "audition_bpm", "reader_feedback_reporter_id",
    "audition_verdicts", "audition_confirmed_bars", "audition_confirmed_notes", "score_overrides",
    "score_overrides_sync", "audition_verdict_picture", "guitar_fingering_filter", "notation_recent",
    "last_zelk_color", "last_zelk_size", "last_lh_color", "last_lh_size", "last_string_color",
    "last_string_size", "last_pen_color", "last_pen_thickness", "last_highlighter_color",
    "last_highlighter_thickness", "last_barre_color", "last_barre_thickness", "last_barre_fraction",
    "last_barre_prefix", "last_ligado_color", "last_ligado_thickness", "last_ligado_text_size",
    "last_ligado_articulation", "last_metric_ruler_config", "last_metric_ruler_color", "last_metric_ruler_size",
    "last_metric_ruler_bpm", "last_mask_shape", "last_mask_style", "last_mask_flash_ms",
    "last_violin_guide_style", "last_violin_guide_color", "last_violin_guide_width", "last_chord",
    "last_chord_style", "last_chord_color", "last_chord_size", "last_staff_armed", "last_hairpin_guide_kind",
    "last_hairpin_guide_style", "last_hairpin_guide_color", "last_hairpin_guide_width",
    "last_hairpin_guide_aperture", "last_piano_guide_style", "last_piano_guide_color", "last_piano_guide_width",
    "last_violin_fingerboard_preset", "last_violin_fingerboard_scale", "last_violin_fingerboard_color",
    "last_violin_fingerboard_instrument", "last_piano_keyboard_preset", "last_piano_keyboard_octaves",
    "last_piano_keyboard_labels", "last_piano_keyboard_hand", "last_piano_keyboard_scale",
    "last_piano_keyboard_color", "last_violin_harmonic_style", "last_violin_harmonic_color", "last_voice",
    "last_voice_color", "last_voice_size", "last_fretboard_color", "last_fretboard_size", "last_fretboard_frets",
    "last_fretboard_tuning", "last_text_color", "last_text_size", "last_comment_color", "show_favorites_toolbar",
    "favorite_tools", "favorite_tools_changed_at_ms", "favorite_tools_dirty", "favorite_tools_account",
    "show_notation_toolbar", "notation_toolbar_items", "notation_toolbar_pos", "tool_cursor", "rail_positions",
    "tip_ledger", "tip_ledger_migrated", "last_blank_page_color", "room_comments_cache", "magic_pen_tools",
    "magic_pen_smart_smoothing_enabled", "magic_pen_shape_snapping_enabled", "magic_pen_hold_duration_ms",
    "hands_free", "acoustic_turn", "export_format", "pedal", "instrument_profile", "instrument_onboarding_seen",
};

std::optional<AppTheme> app_theme_from_spelling(std::string_view name) {
  if (auto theme = enum_from_name<AppTheme>(name)) return theme;
  struct Spelling {
    std::string_view name;
    AppTheme theme;
  };
  static constexpr Spelling older[] = {
      {"Cantabile", AppTheme::SonataGold},   {"SmoothSpruce", AppTheme::SonataGold},
      {"Sonata", AppTheme::SonataGold},      {"SontaGold", AppTheme::SonataGold},
      {"Soundboard", AppTheme::SonataGold},  {"cantabile", AppTheme::SonataGold},
      {"sonata", AppTheme::SonataGold},      {"sonata_gold", AppTheme::SonataGold},
      {"sonta_gold", AppTheme::SonataGold},  {"TexturedSpruce", AppTheme::Spruce},
      {"spruce", AppTheme::Spruce},          {"spruce_textured", AppTheme::Spruce},
      {"Nocturne", AppTheme::Nocturn},       {"azure", AppTheme::Nocturn},
      {"cyanotype", AppTheme::Nocturn},      {"nocturn", AppTheme::Nocturn},
      {"nocturne", AppTheme::Nocturn},
  };
  for (const Spelling& s : older)
    if (s.name == name) return s.theme;
  return std::nullopt;
}

HistoryConfig default_history_config() { return HistoryConfig{}; }

HistoryConfig missing_key_history_config() {
  HistoryConfig config;
  config.hosted_migrated = false;
  config.tip_ledger_migrated = false;
  config.instrument_onboarding_seen = true;
  return config;
}

}  // namespace tolvarine::core
