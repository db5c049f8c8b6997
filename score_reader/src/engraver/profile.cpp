/*
 * Turns a producer text into flags by case-sensitive prefix and substring tests, several of which
 * can hold at once. Template fonts are then matched from the flags alone, without the text.
 */
#include "tolvarine/score_reader/engraver/profile.hpp"

namespace tolvarine::score_reader {

EngraverProfile EngraverProfile::of(std::string_view producer) {
  auto has = [&](std::string_view word) { return producer.find(word) != std::string_view::npos; };
  EngraverProfile p;
  p.score = producer.starts_with("SCORE");
  p.abcm2ps = producer.starts_with("abcm2ps");
  p.itext = producer.starts_with("iText");
  p.cairo = has("cairo");
  p.cairo_first = producer.starts_with("cairo");
  p.skia = has("Skia/PDF");
  p.dorico = has("Dorico");
  p.musescore = has("MuseScore");
  p.lilypond = has("LilyPond");
  p.dvipdfm = has("dvipdfm");
  p.guitar_pro = has("GuitarPro") || has("Guitar Pro");
  p.sibelius_qt4 = has("Sibelius") && has("Qt 4");
  // This text itself begins with "abcm2ps", so the abcm2ps flag is set along with it.
  p.unlabelled_abcm2ps = producer.starts_with(kUnlabelledAbcm2ps);
  // Derived from the flags above, so it must follow them.
  p.crescent_bands = p.cairo || p.skia || p.abcm2ps;
  p.bracket_flatness = p.musescore ? 0.5f : 0.0f;
  return p;
}

bool EngraverProfile::fits_template_font(std::string_view font) const {
  if (font == "score") return score;
  if (font == "Leland" || font == "Petaluma") return musescore || cairo_first;
  if (font == "Leipzig") return cairo_first;
  if (font == "abcm2ps") return abcm2ps;
  if (font == "Gonville") return skia;
  if (font == "Gootville") return musescore;
  if (font == "tuxguitar") return itext;
  if (font == "guitarpro") return guitar_pro;
  if (font == "Emmentaler") return lilypond;
  // A font name not listed above is accepted for MuseScore pages only.
  return musescore;
}

}  // namespace tolvarine::score_reader
