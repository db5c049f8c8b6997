#pragma once
// Head layouts: the leading fields of a stored record, read leniently from the
// record's whole bytes (only the fields a reader needs are decoded).
//
// The codecs are compiled once, in the source of the family.

#include <cstdint>
#include <string>
#include <vector>

#include "tolvarine/core/records/compact_codec.hpp"
#include "tolvarine/core/records/enums.hpp"
#include "tolvarine/core/records/values.hpp"

namespace tolvarine::core {

struct PointHead {
  std::string _id;
  std::string _author;
  std::uint16_t page_index = 0;
  Point pos;
  TOLVARINE_FIELDS(_id, _author, page_index, pos)
  friend bool operator==(const PointHead&, const PointHead&) = default;
};

struct SegmentHead {
  std::string _id;
  std::string _author;
  std::uint16_t page_index = 0;
  Point start;
  Point end;
  TOLVARINE_FIELDS(_id, _author, page_index, start, end)
  friend bool operator==(const SegmentHead&, const SegmentHead&) = default;
};

struct PathHead {
  std::string _id;
  std::string _author;
  std::uint16_t page_index = 0;
  std::vector<Point> points;
  TOLVARINE_FIELDS(_id, _author, page_index, points)
  friend bool operator==(const PathHead&, const PathHead&) = default;
};

TOLVARINE_DECLARE_RECORD_CODEC(PointHead)
TOLVARINE_DECLARE_RECORD_CODEC(SegmentHead)
TOLVARINE_DECLARE_RECORD_CODEC(PathHead)

}  // namespace tolvarine::core
