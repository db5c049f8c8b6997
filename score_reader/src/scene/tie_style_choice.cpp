/*
 * Chooses the tie preset in stages, each able to overrule the one before: the font name, then the
 * engraver's traits, then two last cases for outline fonts. The order matters, because later
 * stages compare the tie style of the preset chosen so far.
 */
#include "scene/tie_style_choice.hpp"

#include <algorithm>
#include <string>

namespace tolvarine::score_reader {

namespace {

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool has(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The first match wins, so the order of the tests counts. The name must already be in lower case.
TiePreset by_font(const std::optional<std::string>& f) {
  if (!f) return TiePreset::Default;
  const std::string_view n = *f;
  if (has(n, "leland") || n == "mscore") return TiePreset::Leland;
  if (has(n, "abc2svg")) return TiePreset::Abc2svg;
  if (has(n, "capella")) return TiePreset::Capella;
  if (has(n, "bravura") && !has(n, "text")) return TiePreset::Bravura;
  if (has(n, "opus") || has(n, "helsinki")) return TiePreset::Opus;
  if (has(n, "betvnfin")) return TiePreset::Betvnfin;
  if (has(n, "maestro") || (n.size() >= 15 && n.starts_with("engraverfontset"))) return TiePreset::Maestro;
  // The prefix test runs first, so begin() + 4 stays within the name. A bare "harp" passes too,
  // since all_of holds for an empty range; "harp12" passes and "harpsi" does not.
  const bool harp = n.starts_with("harp") &&
                    std::all_of(n.begin() + 4, n.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (n.starts_with("nwcv") || n == "type3 mup" || harp) return TiePreset::PlainOutline;
  return TiePreset::Default;
}

}  // namespace

TiePreset choose_tie_preset(std::optional<std::string_view> head_font, std::optional<std::string_view> outline_family,
                            const EngraverProfile& engraver) {
  std::optional<std::string> f;
  // The outline family is looked at only when no note head is set in a font.
  if (head_font) {
    f = ascii_lower(*head_font);
  } else if (outline_family) {
    f = ascii_lower(*outline_family);
  }
  TiePreset preset = by_font(f);

  // This replaces whatever the font gave; the name now only separates the jazz fonts from the
  // rest.
  if (engraver.ties_in_musescore_styles()) {
    const std::string_view n = f ? std::string_view(*f) : std::string_view();
    const bool jazz = has(n, "musejazz") || has(n, "finalebroadway") || has(n, "finale broadway") ||
                      (has(n, "petaluma") && !has(n, "text"));
    preset = jazz ? TiePreset::MuseScoreJazz : TiePreset::MuseScore;
  }

  using PathTies = EngraverProfile::PathTies;
  // Styles are compared, not presets, so a preset that shares Bravura's tolerances is switched as
  // well.
  if (engraver.ties_filled_by_cairo() && tie_style(preset) == tie_style(TiePreset::Bravura)) {
    preset = TiePreset::CairoBravura;
  } else if (!head_font && outline_family && engraver.ties_filled_by_cairo()) {
    preset = TiePreset::CairoOutline;
  } else if (!head_font && engraver.path_drawn_ties() != PathTies::None) {
    preset = engraver.path_drawn_ties() == PathTies::Unlabelled ? TiePreset::Abcm2psUnlabelled : TiePreset::Abcm2ps;
  }

  // This case has the last word, even when a head font is known.
  if (outline_family && *outline_family == "tuxguitar") {
    preset = TiePreset::TuxGuitar;
  } else if (!head_font && tie_style(preset) == tie_style(TiePreset::Opus)) {
    preset = TiePreset::OpusOutline;
  }
  return preset;
}

}  // namespace tolvarine::score_reader
