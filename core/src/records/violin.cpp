/*
 * Defines the binary and map codecs for the violin records, including ViolinFingerboardDataV1, and
 * JSON readers for stamps, guides and harmonics.
 */
#include "tolvarine/core/records/violin.hpp"

#include "tolvarine/core/records/json_tables.hpp"

namespace tolvarine::core {

// ViolinFingerboardData has no JSON line below because its json_read is hand-written, to let
// instrument fall back to a default in the array form.
TOLVARINE_DEFINE_RECORD_CODEC(ViolinStampData)
TOLVARINE_DEFINE_RECORD_CODEC(ViolinGuideData)
TOLVARINE_DEFINE_RECORD_CODEC(ViolinHarmonicData)
TOLVARINE_DEFINE_RECORD_CODEC(ViolinFingerboardData)
TOLVARINE_DEFINE_RECORD_CODEC(ViolinFingerboardDataV1)
TOLVARINE_DEFINE_CODEC(RecordMap<ViolinStampData>)
TOLVARINE_DEFINE_CODEC(RecordMap<ViolinGuideData>)
TOLVARINE_DEFINE_CODEC(RecordMap<ViolinHarmonicData>)
TOLVARINE_DEFINE_CODEC(RecordMap<ViolinFingerboardData>)
TOLVARINE_DEFINE_CODEC(RecordMap<ViolinFingerboardDataV1>)

TOLVARINE_DEFINE_JSON_READ(ViolinStampData)
TOLVARINE_DEFINE_JSON_READ(ViolinGuideData)
TOLVARINE_DEFINE_JSON_READ(ViolinHarmonicData)

}  // namespace tolvarine::core
