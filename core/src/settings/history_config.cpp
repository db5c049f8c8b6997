#include "tolvarine/core/settings/history_config.hpp"

#include "tolvarine/base/uuid.hpp"

namespace tolvarine::core {

std::optional<AppTheme> app_theme_from_spelling(std::string_view name) {
  if (auto theme = enum_from_name<AppTheme>(name)) return theme;
  struct Spelling {
    std::string_view name;
    AppTheme theme;
  };
  static constexpr Spelling older[] = {
      {"Cantabile", AppTheme::SonataGold},  {"SmoothSpruce", AppTheme::SonataGold},
      {"Sonata", AppTheme::SonataGold},     {"SontaGold", AppTheme::SonataGold},
      {"Soundboard", AppTheme::SonataGold}, {"cantabile", AppTheme::SonataGold},
      {"sonata", AppTheme::SonataGold},     {"sonata_gold", AppTheme::SonataGold},
      {"sonta_gold", AppTheme::SonataGold}, {"TexturedSpruce", AppTheme::Spruce},
      {"spruce", AppTheme::Spruce},         {"spruce_textured", AppTheme::Spruce},
      {"Nocturne", AppTheme::Nocturn},      {"azure", AppTheme::Nocturn},
      {"cyanotype", AppTheme::Nocturn},     {"nocturn", AppTheme::Nocturn},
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

bool ensure_reader_feedback_reporter_id(HistoryConfig& config) {
  if (base::parse_uuid(config.reader_feedback_reporter_id)) return false;
  config.reader_feedback_reporter_id = base::new_uuid_v7().to_string();
  return true;
}

}  // namespace tolvarine::core
