#pragma once
// Value types that the settings file shares with the annotation records:
// colours, points, the comment pin and the style records nested both in
// remembered tool styles and in annotation records. Kept small and plain.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tolvarine/core/records/types.hpp"
#include "tolvarine/core/settings/values.hpp"

namespace tolvarine::core {

// Colours, points, the comment pin and the nested style records are the
// annotation records' own types (one definition each in the program); the
// settings file adds their JSON forms.
using Rgba = Color;
using Rgb = std::array<std::uint8_t, 3>;

// JSON: an array of two numbers, x then y (normalised page coordinates in
// records, screen points for toolbar places).
base::json::Result<void> json_read(base::json::Reader& r, Point& p);
// A coordinate that is not finite is written as 0 so that the text stays readable.
void json_write(base::json::Writer& w, const Point& p);

}  // namespace tolvarine::core
