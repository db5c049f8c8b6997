/*
 * Defines the record codecs for the point, segment and path heads.
 */
#include "tolvarine/core/records/heads.hpp"

namespace tolvarine::core {

TOLVARINE_DEFINE_RECORD_CODEC(PointHead)
TOLVARINE_DEFINE_RECORD_CODEC(SegmentHead)
TOLVARINE_DEFINE_RECORD_CODEC(PathHead)

}  // namespace tolvarine::core
