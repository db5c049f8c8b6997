// The reading stored in the PDF: its JSON form under the catalogue key,
// tied to the pages by their fingerprint.

#include "reading/store.hpp"
#include "tolvarine/base/files.hpp"

#include <fstream>
#include <iterator>
#include <system_error>

#include "reading/pdf_access.hpp"
#include "tolvarine/base/files.hpp"
#include "tolvarine/score_reader/reading/json.hpp"

namespace tolvarine::score_reader {

// The fingerprint covers the page boxes, rotation and content but not the catalogue, so adding the
// reading under its catalogue key does not itself change what load_reading_from_pdf will compare.
Result<std::string> store_reading_in_pdf(std::string_view pdf_bytes, const std::vector<PageNotation>& pages) {
  auto doc = pdf_access::open(pdf_bytes);
  if (!doc) return unexpected(doc.error());
  Carried carried;
  carried.version = reading_version;
  carried.print = page_tree_print(pdf_access::qpdf(**doc));
  // Loading refuses an empty fingerprint, so a reading stored with one could never be loaded
  // again.
  if (carried.print.empty()) return fail("Could not read the PDF: the page tree cannot be read");
  carried.pages = pages;
  auto json = write_reading_json_checked(carried);
  if (!json) return fail("Could not write the reading: " + json.error());
  return pdf_access::store_and_save(**doc, *json);
}

// Gives none alike for a missing reading, one that does not parse, another version, a different
// number of pages or changed pages; the caller cannot tell these apart.
std::optional<std::vector<PageNotation>> load_reading_from_pdf(QPDF& doc, std::size_t page_count) {
  auto text = pdf_access::stored_reading_text(doc);
  if (!text) return std::nullopt;
  auto carried = read_reading_json<Carried>(*text);
  if (!carried) return std::nullopt;
  // The fingerprint reads every page, so it is made only when the rest fits.
  if (carried->version != reading_version || carried->pages.size() != page_count) return std::nullopt;
  const std::string print = page_tree_print(doc);
  if (print.empty() || print != carried->print) return std::nullopt;
  return std::move(carried->pages);
}

std::optional<std::vector<PageNotation>> load_reading_from_pdf_bytes(std::string_view pdf_bytes) {
  auto doc = pdf_access::open(pdf_bytes);
  if (!doc) return std::nullopt;
  QPDF& qpdf = pdf_access::qpdf(**doc);
  // Counted from the page tree of this same document, so a stored reading must hold exactly one
  // entry for each of its pages.
  auto pages = pdf_access::page_count(qpdf);
  if (!pages) return std::nullopt;
  return load_reading_from_pdf(qpdf, *pages);
}

Result<void> write_file_replacing(const std::filesystem::path& path, std::string_view bytes) {
  return base::save_file(path, bytes);
}

Result<void> store_reading_in_pdf_file(const std::filesystem::path& path, const std::vector<PageNotation>& pages) {
  std::string bytes;
  {
    // The block closes the input before the same path is written, since some platforms refuse to
    // replace a file that is still open.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("Could not read the PDF: cannot open " + path.string());
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return fail("Could not read the PDF: cannot read " + path.string());
  }
  // The new document is built whole in memory first, so a failure here returns with the file on
  // disk untouched.
  auto stored = store_reading_in_pdf(bytes, pages);
  if (!stored) return unexpected(stored.error());
  return write_file_replacing(path, *stored);
}

}  // namespace tolvarine::score_reader
