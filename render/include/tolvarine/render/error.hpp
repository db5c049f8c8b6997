#pragma once
// What the PDF library reports when it cannot do what was asked.

#include <cstdint>
#include <string>

namespace tolvarine::render {

// The numbers are the load error codes the program reports and keeps.
enum class ErrorKind : std::uint8_t {
  unspecified = 1,  // anything else, running out of memory included
  file = 2,         // the file cannot be opened or read
  format = 3,       // not a PDF, or damaged beyond repair
  password = 4,     // the document opens only with a password
  page = 6,         // the page does not exist or cannot be loaded
};

struct Error {
  ErrorKind kind = ErrorKind::unspecified;
  std::string message;
  bool operator==(const Error&) const = default;
};

}  // namespace tolvarine::render
