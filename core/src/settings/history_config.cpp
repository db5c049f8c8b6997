/*
 * Holds the theme spellings and the two starting states of the settings. One table maps current
 * and older spellings to themes and also supplies the names the JSON reader matches. A new config
 * takes the record's own defaults, while a config about to be read from a file starts with its
 * migrations still to do.
 */
#include "tolvarine/core/settings/history_config.hpp"

#include <array>

#include "tolvarine/base/uuid.hpp"

namespace tolvarine::core {

namespace {
struct Spelling {
  std::string_view name;
  AppTheme theme;
};
// Names are compared exactly, so "Sonata" and "sonata" each need an entry. Several names may share
// a theme.
constexpr Spelling kSpellings[] = {
    {"DarkRosewood", AppTheme::DarkRosewood},
    {"IvoryWhite", AppTheme::IvoryWhite},
    {"SonataGold", AppTheme::SonataGold},
    {"Spruce", AppTheme::Spruce},
    {"Nocturn", AppTheme::Nocturn},
    {"Cantabile", AppTheme::SonataGold},
    {"cantabile", AppTheme::SonataGold},
    {"SmoothSpruce", AppTheme::SonataGold},
    {"Sonata", AppTheme::SonataGold},
    {"sonata", AppTheme::SonataGold},
    {"SontaGold", AppTheme::SonataGold},
    {"sonta_gold", AppTheme::SonataGold},
    {"sonata_gold", AppTheme::SonataGold},
    {"Soundboard", AppTheme::SonataGold},
    {"spruce", AppTheme::Spruce},
    {"TexturedSpruce", AppTheme::Spruce},
    {"spruce_textured", AppTheme::Spruce},
    {"nocturn", AppTheme::Nocturn},
    {"Nocturne", AppTheme::Nocturn},
    {"nocturne", AppTheme::Nocturn},
    {"azure", AppTheme::Nocturn},
    {"cyanotype", AppTheme::Nocturn},
};
// Derived from the table, so a new spelling reaches the JSON reader by itself. Its static storage
// keeps the returned span valid.
constexpr auto kSpellingNames = [] {
  std::array<std::string_view, std::size(kSpellings)> names{};
  for (std::size_t i = 0; i < names.size(); ++i) names[i] = kSpellings[i].name;
  return names;
}();
}  // namespace

std::optional<AppTheme> app_theme_from_spelling(std::string_view name) {
  for (const Spelling& s : kSpellings)
    if (s.name == name) return s.theme;
  return std::nullopt;
}

std::span<const std::string_view> app_theme_spellings() { return kSpellingNames; }

HistoryConfig default_history_config() { return HistoryConfig{}; }

HistoryConfig missing_key_history_config() {
  // The values read from the file overwrite these; they survive only for absent keys.
  HistoryConfig config;
  config.hosted_migrated = false;
  config.tip_ledger_migrated = false;
  config.instrument_onboarding_seen = true;
  return config;
}

// True means a new id was made and the config needs saving; an id that parses is kept.
bool ensure_reader_feedback_reporter_id(HistoryConfig& config) {
  if (base::parse_uuid(config.reader_feedback_reporter_id)) return false;
  config.reader_feedback_reporter_id = base::new_uuid_v7().to_string();
  return true;
}

}  // namespace tolvarine::core
