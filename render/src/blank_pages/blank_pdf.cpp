/*
 * Builds, in memory, a PDF whose pages are all one size and filled with one colour, and supplies
 * the texts and colour parsing around it. The request is checked before any object is made, so a
 * refused one costs nothing. The objects then go into a small document that is saved in one piece,
 * and failures come back as values that blank_pdf_error_text turns into a sentence. The one state
 * kept between calls is an atomic counter, which feeds the file identifier.
 */
#include "tolvarine/render/blank_pages/blank_pdf.hpp"

#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "tolvarine/base/float_text.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/render/small_pdf/document.hpp"

namespace tolvarine::render {
namespace {

std::atomic<std::uint64_t> identifier_counter{0};

std::string colour_number(std::uint8_t byte) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(static_cast<float>(byte) / 255.0f));
  return buffer;
}

// The first eight bytes are the clock in nanoseconds, high byte first; the last eight mix it with
// a stack address, the process id and the counter. Two calls in the same clock tick therefore
// still differ through the counter.
std::array<std::uint8_t, 16> file_identifier() {
  using namespace std::chrono;
  const auto since = system_clock::now().time_since_epoch();
  // A clock set before the epoch counts as 0 instead of wrapping to a huge number.
  const std::uint64_t t = since.count() < 0 ? 0 : static_cast<std::uint64_t>(duration_cast<nanoseconds>(since).count());
  const std::uint64_t c = identifier_counter.fetch_add(1);
  const auto p = static_cast<std::uint64_t>(static_cast<std::uint32_t>(::getpid()));
  int local = 0;
  const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&local));
  const std::uint64_t m = t ^ std::rotl(a, 41) ^ std::rotl(c ^ (p << 32), 17);
  std::array<std::uint8_t, 16> id{};
  for (int i = 0; i < 8; ++i) {
    id[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(t >> (56 - 8 * i));
    id[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(m >> (56 - 8 * i));
  }
  return id;
}

}  // namespace

Result<std::vector<std::uint8_t>, BlankPdfError> write_blank_pdf(const BlankPdfRequest& request) {
  const std::uint64_t n = request.page_count;
  if (n == 0) return tl::unexpected(BlankPdfError{BlankPdfError::Kind::NoPages, 0, 0, 0, {}});
  if (n > kMaxBlankPages) return tl::unexpected(BlankPdfError{BlankPdfError::Kind::TooManyPages, n, 0, 0, {}});
  // NaN and the infinities fail isfinite; zero and negative sides fail the comparison.
  const auto good = [](float side) { return std::isfinite(side) && side > 0; };
  if (!good(request.width) || !good(request.height))
    return tl::unexpected(BlankPdfError{BlankPdfError::Kind::BadPageSize, 0, request.width, request.height, {}});

  namespace sp = small_pdf;
  // The same drawing serves every page: set the fill colour, then fill a rectangle from the
  // origin. White at 595 x 842 gives "1.0000 1.0000 1.0000 rg 0 0 595 842 re f".
  const std::string content = colour_number(request.color[0]) + " " + colour_number(request.color[1]) + " " +
                              colour_number(request.color[2]) + " rg 0 0 " + sp::real_text(request.width) + " " +
                              sp::real_text(request.height) + " re f\n";
  const sp::Array media_box{0, 0, request.width, request.height};
  sp::Document doc("1.5");
  // Every page names its parent, so the page tree needs its number before the pages exist. It must
  // be filled below, or save fails.
  const std::uint64_t pages = doc.reserve();
  sp::Array kids;
  for (std::uint64_t i = 0; i < n; ++i) {
    const sp::Reference contents = doc.add(sp::make_stream({}, content));
    kids.emplace_back(doc.add(sp::Dictionary{{"Type", sp::Name{"Page"}},
                                             {"Parent", sp::Reference{pages}},
                                             {"MediaBox", media_box},
                                             {"Resources", sp::Dictionary{}},
                                             {"Contents", contents}}));
  }
  doc.store_at(
      pages,
      sp::Dictionary{{"Type", sp::Name{"Pages"}}, {"Kids", std::move(kids)}, {"Count", static_cast<std::int64_t>(n)}});
  doc.trailer().set("Root", doc.add(sp::Dictionary{{"Type", sp::Name{"Catalog"}}, {"Pages", sp::Reference{pages}}}));
  doc.trailer().set("Info", doc.add(sp::Dictionary{{"Producer", sp::Text{"Tolvarine"}}}));
  const auto id = file_identifier();
  const sp::Text id_text{std::string(id.begin(), id.end())};
  // A newly written file carries the same identifier twice; by the PDF standard only the second
  // changes on later updates.
  doc.trailer().set("ID", sp::Array{id_text, id_text});
  auto file = doc.save();
  if (!file) return tl::unexpected(BlankPdfError{BlankPdfError::Kind::WriteFailed, 0, 0, 0, std::move(file.error())});
  return std::move(*file);
}

std::string blank_pdf_error_text(const BlankPdfError& error) {
  switch (error.kind) {
    case BlankPdfError::Kind::NoPages: return "Ask for at least one page.";
    case BlankPdfError::Kind::TooManyPages:
      return "That is " + std::to_string(error.page_count) + " pages; " + std::to_string(kMaxBlankPages) +
             " at a time is the most this can add.";
    case BlankPdfError::Kind::BadPageSize: {
      const auto side = [](float v) {
        std::string text = base::f32_text(v);
        // "595.0" reads "595", while "595.5" stays as it is.
        if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
        return text;
      };
      return "A page cannot be " + side(error.width) + " by " + side(error.height) + " points.";
    }
    case BlankPdfError::Kind::WriteFailed: break;
  }
  return "The blank document could not be written: " + error.text;
}

std::optional<Rgb8> parse_hex_color(std::string_view text) {
  // Blanks around the text and any number of leading '#' are dropped, none included; a three-digit
  // short form is refused.
  std::string_view rest = base::trim(text);
  while (!rest.empty() && rest.front() == '#') rest.remove_prefix(1);
  if (rest.size() != 6) return std::nullopt;
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  Rgb8 out{};
  for (std::size_t i = 0; i < 3; ++i) {
    // For "ff8000" the second pair is 8 and 0, giving 8 * 16 + 0 = 128.
    const int hi = digit(rest[2 * i]), lo = digit(rest[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return out;
}

}  // namespace tolvarine::render
