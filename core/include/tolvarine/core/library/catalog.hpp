#pragma once
// Catalogue numbers of classical works in titles ("Partita No. 2, BWV 1004",
// "Sonata K331", "Nocturne op. 9 no. 2"), each written in one canonical form
// ("BWV 1004", "K. 331", "Op. 9 No. 2"). The pattern is compiled once and
// shared by all threads.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvarine::core::library {

// The canonical texts of every catalogue number in the text, left to right.
std::vector<std::string> catalog_numbers_in_text(std::string_view text);

// The canonical text of one number: its prefix as written (any case), the
// number with its letter, and the "no." number (kept only after an opus).
std::optional<std::string> canonical_catalog_number(std::string_view prefix, std::string_view number,
                                                    std::optional<std::string_view> sub_number);

}  // namespace tolvarine::core::library
