/*
 * Keeps the user's symbol corrections as one text entry per account in the settings. Each change
 * parses the current entry, edits the parsed set and passes it to write_override_set, which stores
 * the text, marks it as changed and saves the settings. No reading is started here: the entry is
 * part of the reading key, so the next refresh_score_reading finds a different key and reads the
 * score again.
 */
#include "tolvarine/client/score_reading/symbol_overrides.hpp"

#include <algorithm>

#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/document.hpp"
#include "tolvarine/client/app/state_records.hpp"
#include "tolvarine/core/settings/file.hpp"

namespace tolvarine::client::score_reading {

std::string override_account_key(const app::AppState& state) {
  const core::SessionReply* session = account::signed_in(state);
  return session ? session->email : std::string();
}

// The reference points into the settings map, or at the static kNone when the account has no
// entry, so copy the text before anything rewrites or erases that entry.
const std::string& current_override_entry(const app::AppState& state) {
  static const std::string kNone;
  const auto& stored = app::record_of<core::LoadedSettings>(state).config.score_overrides;
  const auto it = stored.find(override_account_key(state));
  return it == stored.end() ? kNone : it->second;
}

core::SymbolOverrides current_symbol_overrides(const app::AppState& state) {
  return core::parse_symbol_overrides(current_override_entry(state));
}

void write_override_set(app::AppState& state, const core::SymbolOverrides& overrides, std::int64_t now_ms) {
  auto& history = app::record_of<core::LoadedSettings>(state);
  auto& config = history.config;
  const std::string key = override_account_key(state);
  // An empty set removes the entry, yet the sync mark below is still updated, so the removal
  // counts as a change too.
  if (overrides.empty()) config.score_overrides.erase(key);
  else config.score_overrides[key] = core::write_symbol_overrides(overrides);
  core::OverrideSyncMark& mark = config.score_overrides_sync[key];
  // The mark grows even when the clock stands still or runs back: from 1000, a now_ms of 900 gives
  // 1001 and one of 5000 gives 5000.
  mark.changed_at_ms = std::max(mark.changed_at_ms + 1, now_ms);
  mark.dirty = true;
  if (auto saved = core::save_history_config(history); !saved)
    app::set_status_text(state, "The settings could not be saved: " + saved.error());
}

void add_glyph_role_override(app::AppState& state, std::string_view font, std::uint64_t print, std::string_view role,
                             bool everywhere, std::int64_t now_ms) {
  const auto& pdf = app::record_of<app::DocumentRecord>(state).pdf_bytes;
  if (!everywhere && !pdf) return;
  core::SymbolOverrides overrides = current_symbol_overrides(state);
  core::GlyphRoleOverride o{std::string(core::strip_font_subset_prefix(font)), print, std::string(role), std::nullopt};
  // Without a score the correction applies everywhere. The score is compared below as well, so an
  // everywhere correction and a one-score correction of the same glyph can stand side by side.
  if (!everywhere) o.score = core::score_key_of(*pdf);
  // A glyph named again replaces what it was named before, for the same
  // scores.
  std::erase_if(overrides.glyphs, [&o](const core::GlyphRoleOverride& g) {
    return g.font == o.font && g.print == o.print && g.score == o.score;
  });
  overrides.glyphs.push_back(std::move(o));
  write_override_set(state, overrides, now_ms);
}

bool add_system_change(app::AppState& state, std::uint64_t page, const core::SystemEdit& edit, std::int64_t now_ms) {
  const auto& pdf = app::record_of<app::DocumentRecord>(state).pdf_bytes;
  if (!pdf) return false;
  core::SymbolOverrides overrides = current_symbol_overrides(state);
  overrides.systems[core::score_key_of(*pdf)].push_back({page, edit});
  write_override_set(state, overrides, now_ms);
  return true;
}

std::string set_font_role(app::AppState& state, const std::string& font, std::uint8_t role,
                          const std::vector<core::FontRow>& rows, std::int64_t now_ms) {
  core::SymbolOverrides overrides = current_symbol_overrides(state);
  const std::string base(core::strip_font_subset_prefix(font));
  std::erase_if(overrides.fonts, [&base](const core::FontRoleOverride& f) { return f.font == base; });
  // Role 0 stores Music and 1 stores Text; a higher role stores nothing, so the erase above is
  // what returns the font to automatic.
  if (role <= 1) overrides.fonts.push_back({base, role == 1 ? core::FontKind::Text : core::FontKind::Music});
  write_override_set(state, overrides, now_ms);
  // Rows are searched by the name as given, while the stored correction uses the name without its
  // subset prefix.
  const auto row = std::find_if(rows.begin(), rows.end(), [&font](const core::FontRow& r) { return r.name == font; });
  if (row != rows.end() && row->note) return *row->note;
  if (role == 0) return font + " is music: the score is read again.";
  if (role == 1) return font + " is text: the score is read again.";
  std::string decision = "Auto";
  if (row != rows.end() && row->reader_kind == core::ReaderFontKind::Music) decision += ": Music";
  if (row != rows.end() && row->reader_kind == core::ReaderFontKind::Text) decision += ": Text";
  return font + " is back to " + decision + ". The score is read again.";
}

}  // namespace tolvarine::client::score_reading
