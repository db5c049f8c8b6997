#pragma once
// The JSON form of a point (geometry.hpp): an array of two numbers, x then y,
// read by the JSON reader and written by the JSON writer wherever a point
// stands. A coordinate that is not finite is written as 0, as JSON has no
// such number, so that the text stays readable.

#include "tolvarine/base/geometry.hpp"
#include "tolvarine/base/json_reader.hpp"
#include "tolvarine/base/json_writer.hpp"

namespace tolvarine::base {

json::Result<void> json_read(json::Reader& r, Point& p);
void json_write(json::Writer& w, const Point& p);

}  // namespace tolvarine::base
