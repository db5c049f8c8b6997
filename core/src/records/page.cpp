/*
 * Defines codecs for masking tape, mask state and document crop records, a map codec for tapes,
 * and JSON readers for tapes and crops.
 */
#include "tolvarine/core/records/page.hpp"

#include "tolvarine/core/records/json_tables.hpp"

namespace tolvarine::core {

TOLVARINE_DEFINE_RECORD_CODEC(MaskingTapeData)
TOLVARINE_DEFINE_RECORD_CODEC(MaskStateData)
TOLVARINE_DEFINE_RECORD_CODEC(DocumentCrop)
TOLVARINE_DEFINE_CODEC(RecordMap<MaskingTapeData>)

TOLVARINE_DEFINE_JSON_READ(MaskingTapeData)
TOLVARINE_DEFINE_RECORD_JSON_READ(DocumentCrop)

}  // namespace tolvarine::core
