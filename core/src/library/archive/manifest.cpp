// The archive's manifest "tvlib.json" and the errors of reading archives.

#include <type_traits>

#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/core/library/archive/archive.hpp"

namespace tolvarine::core::library {
namespace json = base::json;

// The unnamed parameter only selects the overload for this type. The array is static, so the
// returned span stays valid after the call.
inline std::span<const std::string_view> json_variant_names(AnnotationLayout) {
  static constexpr std::string_view names[] = {"desktop-ios", "android"};
  return names;
}

// The quoted names are the keys in the file, so changing one cuts the link to archives already
// written. Each field is marked defaulted, so an absent key alone does not make the reading fail.
constexpr auto json_record(std::type_identity<TvlibHeader>) {
  using R = TvlibHeader;
  using json::field;
  constexpr auto D = json::Presence::defaulted;
  return json::record<R>(
      "TvlibHeader", field<&R::format>("format", D), field<&R::version>("version", D),
      field<&R::created_at>("created_at", D), field<&R::client>("client", D), field<&R::app_version>("app_version", D),
      field<&R::has_annotations>("has_annotations", D), field<&R::annotation_layout>("annotation_layout", D),
      field<&R::score_count>("score_count", D), field<&R::setlist_count>("setlist_count", D),
      field<&R::annotation_count>("annotation_count", D), field<&R::total_pdf_bytes>("total_pdf_bytes", D));
}

std::string tvlib_header_to_json(const TvlibHeader& header) { return json::to_text(header, json::Layout::compact); }

// Turns bytes into a header and reports a parse error as text. Format and version are not judged
// here; check_archive_manifest does that.
Result<TvlibHeader, std::string> read_archive_manifest(std::string_view bytes) {
  auto header = json::read_document<TvlibHeader>(bytes);
  if (!header) return tl::unexpected(header.error().text());
  return std::move(*header);
}

std::string LibraryArchiveError::text() const {
  switch (failure) {
    case LibraryArchiveFailure::NotALibrary: return "This is not a Tolvarine library.";
    case LibraryArchiveFailure::NewerVersion:
      return "This library was exported by a newer version of Tolvarine. Update Tolvarine to import it.";
    case LibraryArchiveFailure::OutsideImportFolder:
      return "refused an archive entry outside the import folder: " + detail;
    case LibraryArchiveFailure::ExpandsTooFar: return "refused an entry that expands too far: " + detail;
    case LibraryArchiveFailure::Damaged: return "the library archive is damaged: " + detail;
    // Leaves the switch for the return below, which gives the detail alone without an
    // introduction.
    case LibraryArchiveFailure::Io: break;
  }
  return detail;
}

// The choice has effects in the import: Damaged costs a single score, whereas ExpandsTooFar and
// OutsideImportFolder end the run.
LibraryArchiveError archive_error(const containers::ContainerError& e) {
  using containers::ContainerFailure;
  switch (e.failure) {
    case ContainerFailure::OutsideImportFolder: return {LibraryArchiveFailure::OutsideImportFolder, e.detail};
    case ContainerFailure::ExpandsTooFar: return {LibraryArchiveFailure::ExpandsTooFar, e.detail};
    // Takes the full text() where the other cases pass on the bare detail.
    case ContainerFailure::Decompress: return {LibraryArchiveFailure::Damaged, e.text()};
    case ContainerFailure::Io: break;
  }
  return {LibraryArchiveFailure::Io, e.detail};
}

}  // namespace tolvarine::core::library
