/*
 * Defines the binary codecs and JSON readers for the guitar stamp, barre, ligado and fretboard
 * diagram records, and the codecs for maps of them.
 */
#include "tolvarine/core/records/guitar.hpp"

#include "tolvarine/core/records/json_tables.hpp"

namespace tolvarine::core {

// The three groups list the same six types, so a new record of this kind needs a line in each
// group.
TOLVARINE_DEFINE_RECORD_CODEC(ZelkStampData)
TOLVARINE_DEFINE_RECORD_CODEC(LhStampData)
TOLVARINE_DEFINE_RECORD_CODEC(StringStampData)
TOLVARINE_DEFINE_RECORD_CODEC(BarreData)
TOLVARINE_DEFINE_RECORD_CODEC(LigadoData)
TOLVARINE_DEFINE_RECORD_CODEC(FretboardDiagramData)
TOLVARINE_DEFINE_CODEC(RecordMap<ZelkStampData>)
TOLVARINE_DEFINE_CODEC(RecordMap<LhStampData>)
TOLVARINE_DEFINE_CODEC(RecordMap<StringStampData>)
TOLVARINE_DEFINE_CODEC(RecordMap<BarreData>)
TOLVARINE_DEFINE_CODEC(RecordMap<LigadoData>)
TOLVARINE_DEFINE_CODEC(RecordMap<FretboardDiagramData>)

TOLVARINE_DEFINE_JSON_READ(ZelkStampData)
TOLVARINE_DEFINE_JSON_READ(LhStampData)
TOLVARINE_DEFINE_JSON_READ(StringStampData)
TOLVARINE_DEFINE_JSON_READ(BarreData)
TOLVARINE_DEFINE_JSON_READ(LigadoData)
TOLVARINE_DEFINE_JSON_READ(FretboardDiagramData)

}  // namespace tolvarine::core
