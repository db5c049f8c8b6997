#include "tolvarine/render/blank_pages/blank_pdf.hpp"

#include <unistd.h>

#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <span>

#include "tolvarine/base/float_text.hpp"
#include "tolvarine/base/unicode.hpp"

namespace tolvarine::render {
namespace {

std::atomic<std::uint64_t> identifier_counter{0};

// A whole number without its fraction, anything else in plain decimal (a
// PDF real has no exponent).
std::string real_text(float value) {
  if (!std::isfinite(value)) return base::f32_text(value);
  if (value == std::floor(value) && std::fabs(value) < 1e9f) return std::to_string(static_cast<long long>(value));
  std::string text = base::f32_text(value);
  if (text.find('e') == std::string::npos) return text;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6f", static_cast<double>(value));
  text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string colour_number(std::uint8_t byte) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(static_cast<float>(byte) / 255.0f));
  return buffer;
}

std::array<std::uint8_t, 16> file_identifier() {
  using namespace std::chrono;
  const auto since = system_clock::now().time_since_epoch();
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

// Bytes as a literal string: parentheses and backslashes escaped, the rest
// as octal escapes unless printable.
std::string literal_string(std::span<const std::uint8_t> bytes) {
  std::string out = "(";
  for (std::uint8_t b : bytes) {
    if (b == '(' || b == ')' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b >= 0x20 && b < 0x7F) {
      out += static_cast<char>(b);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\%03o", b);
      out += buffer;
    }
  }
  return out + ")";
}

std::string reference(std::uint64_t number) { return std::to_string(number) + " 0 R"; }

}  // namespace

Result<std::vector<std::uint8_t>, BlankPdfError> write_blank_pdf(const BlankPdfRequest& request) {
  const std::uint64_t n = request.page_count;
  if (n == 0) return tl::unexpected(BlankPdfError{BlankPdfError::Kind::NoPages, 0, 0, 0, {}});
  if (n > kMaxBlankPages) return tl::unexpected(BlankPdfError{BlankPdfError::Kind::TooManyPages, n, 0, 0, {}});
  const auto good = [](float side) { return std::isfinite(side) && side > 0; };
  if (!good(request.width) || !good(request.height))
    return tl::unexpected(BlankPdfError{BlankPdfError::Kind::BadPageSize, 0, request.width, request.height, {}});

  const std::string width = real_text(request.width), height = real_text(request.height);
  const std::string content = colour_number(request.color[0]) + " " + colour_number(request.color[1]) + " " +
                              colour_number(request.color[2]) + " rg 0 0 " + width + " " + height + " re f\n";
  std::string file = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
  std::vector<std::uint64_t> offsets;  // of objects 1, 2, ... in order
  const auto object = [&](const std::string& body) {
    offsets.push_back(file.size());
    file += std::to_string(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
  };
  std::string kids;
  for (std::uint64_t i = 0; i < n; ++i) kids += (i ? " " : "") + reference(2 * i + 3);
  object("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(n) + " >>");
  for (std::uint64_t i = 0; i < n; ++i) {
    object("<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
    object("<< /Type /Page /Parent 1 0 R /MediaBox [0 0 " + width + " " + height + "] /Resources << >> /Contents " +
           reference(2 * i + 2) + " >>");
  }
  const std::uint64_t catalog = 2 * n + 2, info = 2 * n + 3, xref = 2 * n + 4;
  object("<< /Type /Catalog /Pages 1 0 R >>");
  object("<< /Producer (Tolvarine) >>");
  const auto id = file_identifier();
  const std::string id_text = literal_string(id);
  offsets.push_back(file.size());
  if (file.size() > 0xFFFFFFFFu)
    return tl::unexpected(BlankPdfError{BlankPdfError::Kind::WriteFailed, 0, 0, 0, "the file is too large"});
  std::string entries;
  for (std::uint64_t offset : offsets) {
    entries += '\x01';
    for (int shift = 24; shift >= 0; shift -= 8) entries += static_cast<char>((offset >> shift) & 0xFF);
    entries += std::string(2, '\0');
  }
  file += std::to_string(xref) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(xref + 1) + " /W [1 4 2] /Index [1 " +
          std::to_string(xref) + "] /Root " + reference(catalog) + " /Info " + reference(info) + " /ID [" + id_text +
          " " + id_text + "] /Length " + std::to_string(entries.size()) + " >>\nstream\n" + entries +
          "\nendstream\nendobj\nstartxref\n" + std::to_string(offsets.back()) + "\n%%EOF\n";
  return std::vector<std::uint8_t>(file.begin(), file.end());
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
    const int hi = digit(rest[2 * i]), lo = digit(rest[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return out;
}

}  // namespace tolvarine::render
