/*
 * Provides the shared text and error helpers for forScore data. clean_text trims text and brings
 * it to Unicode NFC, so composed and decomposed accents compare equal; UniqueTexts builds on it
 * and on unicode_lowercase to drop repeats regardless of case. Other functions split titles and
 * semicolon lists, derive a default order from scores and bookmarks, and turn container errors
 * into a ForscoreError, whose text() gives the message.
 */
#include "tolvarine/core/library/forscore/forscore.hpp"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>

#include "tolvarine/base/unicode.hpp"

namespace tolvarine::core::library {

std::string_view forscore_kind_name(ForscoreKind kind) {
  switch (kind) {
    case ForscoreKind::Score4sc: return "Score4sc";
    case ForscoreKind::Setlist4ss: return "Setlist4ss";
    case ForscoreKind::Archive4sb: return "Archive4sb";
    case ForscoreKind::CsvIndexWithPdfs: return "CsvIndexWithPdfs";
    case ForscoreKind::LoosePdfCollection: break;
  }
  return "LoosePdfCollection";
}

std::string ForscoreError::text() const {
  switch (failure) {
    case ForscoreFailure::OutsideImportFolder: return "refused an archive entry outside the import folder: " + detail;
    case ForscoreFailure::ExpandsTooFar: return "refused an entry that expands too far: " + detail;
    case ForscoreFailure::NotForscore: return "not a forScore file (" + detail + ")";
    case ForscoreFailure::Decompress: return "could not decompress: " + detail;
    case ForscoreFailure::Container: return "could not read the forScore container: " + detail;
    case ForscoreFailure::UnexpectedLayout: return "the forScore container has an unexpected layout";
    case ForscoreFailure::NoPdf: return "the forScore container holds no PDF";
    case ForscoreFailure::Io: break;
  }
  return detail;
}

ForscoreError forscore_error(const containers::ContainerError& e) {
  using containers::ContainerFailure;
  switch (e.failure) {
    case ContainerFailure::OutsideImportFolder: return {ForscoreFailure::OutsideImportFolder, e.detail};
    case ContainerFailure::ExpandsTooFar: return {ForscoreFailure::ExpandsTooFar, e.detail};
    case ContainerFailure::Decompress: return {ForscoreFailure::Decompress, e.detail};
    case ContainerFailure::Io: break;
  }
  return {ForscoreFailure::Io, e.detail};
}

namespace {

icu::UnicodeString to_icu(std::string_view text) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
}
std::string from_icu(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

}  // namespace

std::string clean_text(std::string_view text) {
  const std::string_view trimmed = base::trim(text);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(trimmed);
  const icu::UnicodeString in = to_icu(trimmed);
  // Text already in NFC skips the conversion back from UTF-16; utf8_lossy works on the original
  // bytes because to_icu may have hidden malformed ones behind U+FFFD.
  if (nfc->isNormalized(in, status) && U_SUCCESS(status)) return base::utf8_lossy(trimmed);
  // ICU calls do nothing when handed a failed status, so an error from the check must be cleared
  // before normalizing.
  status = U_ZERO_ERROR;
  const icu::UnicodeString out = nfc->normalize(in, status);
  return U_FAILURE(status) ? std::string(trimmed) : from_icu(out);
}

std::string unicode_lowercase(std::string_view text) {
  icu::UnicodeString s = to_icu(text);
  s.toLower(icu::Locale::getRoot());
  return from_icu(s);
}

void UniqueTexts::push(std::string_view text) {
  std::string cleaned = clean_text(text);
  if (cleaned.empty()) return;
  std::string lowered = unicode_lowercase(cleaned);
  // The lowercase form decides identity and the first spelling is the one kept: "Bach" then "BACH"
  // leaves just "Bach".
  if (!seen_.insert(lowered).second) return;
  kept_.emplace_back(std::move(lowered), std::move(cleaned));
}

// Sorts by the lowercase key, not the displayed text, and moves the strings out, hence the rvalue
// qualifier; both containers are cleared together so the object is empty afterwards.
std::vector<std::string> UniqueTexts::sorted() && {
  std::stable_sort(kept_.begin(), kept_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  out.reserve(kept_.size());
  for (auto& [lowered, text] : kept_) out.push_back(std::move(text));
  kept_.clear();
  seen_.clear();
  return out;
}

// Gives back the whole text and no composer unless a non-empty title is followed by a closing
// bracket with a name in it: "Sonata (Mozart)" becomes "Sonata" and "Mozart", while "Suite (BWV
// 1007)" and "Song (1999)" stay whole.
std::pair<std::string, std::optional<std::string>> split_title_composer(std::string_view text) {
  const std::string_view t = base::trim(text);
  std::pair<std::string, std::optional<std::string>> whole{std::string(t), std::nullopt};
  if (t.empty() || t.back() != ')') return whole;
  const std::size_t open = t.rfind('(', t.size() - 1);
  if (open == std::string_view::npos) return whole;
  const std::string_view inner = base::trim(t.substr(open + 1, t.size() - open - 2));
  const std::string_view outer = base::trim(t.substr(0, open));
  if (inner.empty() || outer.empty()) return whole;
  std::size_t pos = 0;
  const char32_t first = base::next_scalar(inner, pos);
  const bool letter = (first < 0x80 && ((first | 0x20) >= 'a' && (first | 0x20) <= 'z')) ||
                      (first > 169 && base::is_alphabetic(first));
  if (!letter) return whole;
  std::size_t end = 0;
  while (end < inner.size()) {
    std::size_t next = end;
    if (base::is_white_space(base::next_scalar(inner, next))) break;
    end = next;
  }
  // Only the first word is compared, in lowercase, so "Op. 27" gives "op." and is taken as a
  // catalogue number, while "Dvorak" does not match "d".
  const std::string word = unicode_lowercase(inner.substr(0, end));
  static constexpr std::string_view kCatalogue[] = {"d", "k", "s", "op", "op.", "k.", "d.", "rv", "s.", "bwv", "hob"};
  if (std::find(std::begin(kCatalogue), std::end(kCatalogue), word) != std::end(kCatalogue)) return whole;
  return {std::string(outer), std::string(inner)};
}

std::vector<std::string> split_semicolon_list(const std::optional<std::string>& text) {
  std::vector<std::string> out;
  if (!text) return out;
  // The last part ends at size, which sets start to size + 1 and stops the loop; "a; ;b" gives "a"
  // and "b".
  for (std::size_t start = 0; start <= text->size();) {
    const std::size_t end = std::min(text->find(';', start), text->size());
    const std::string_view part = base::trim(std::string_view(*text).substr(start, end - start));
    if (!part.empty()) out.emplace_back(part);
    start = end + 1;
  }
  return out;
}

std::vector<ForscoreOrderEntry> default_forscore_order(const std::vector<ForscoreScore>& scores) {
  std::vector<ForscoreOrderEntry> out;
  for (std::size_t s = 0; s < scores.size(); ++s) {
    // A score without bookmarks gets one entry for itself, otherwise its bookmarks stand in for
    // it: none on score 0 and two on score 1 give {false, 0, 0}, {true, 0, 1}, {true, 1, 1}.
    if (scores[s].bookmarks.empty()) out.push_back({false, 0, s});
    for (std::size_t b = 0; b < scores[s].bookmarks.size(); ++b) out.push_back({true, b, s});
  }
  return out;
}

}  // namespace tolvarine::core::library
