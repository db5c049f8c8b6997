#pragma once
// The sample scores' PDFs, engraved from the LilyPond sources in samples/
// when the program is built.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tolvarine::core::library {

// The PDF of a row of the sample table; empty past the last row.
std::span<const std::uint8_t> sample_pdf_bytes(std::size_t row);

}  // namespace tolvarine::core::library
