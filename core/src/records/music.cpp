/*
 * Defines the binary codecs for the notation, ruler, rhythm, beam, hairpin, chord and staff bar
 * records and for maps of them, and JSON readers for these records except StaffBarData.
 */
#include "tolvarine/core/records/music.hpp"

#include "tolvarine/core/records/json_tables.hpp"

namespace tolvarine::core {

// StaffBarData has no JSON line in the last group because its json_read is written by hand: the
// array form lets the final element, stems, fall back to a default.
TOLVARINE_DEFINE_CODEC(AccidentalStampData)
TOLVARINE_DEFINE_CODEC(NotationStampData)
TOLVARINE_DEFINE_CODEC(MetricRulerData)
TOLVARINE_DEFINE_CODEC(CustomRhythm)
TOLVARINE_DEFINE_CODEC(BeamOverrides)
TOLVARINE_DEFINE_CODEC(HairpinGuideData)
TOLVARINE_DEFINE_CODEC(ChordStampData)
TOLVARINE_DEFINE_CODEC(StaffBarData)
TOLVARINE_DEFINE_CODEC(RecordMap<AccidentalStampData>)
TOLVARINE_DEFINE_CODEC(RecordMap<NotationStampData>)
TOLVARINE_DEFINE_CODEC(RecordMap<MetricRulerData>)
TOLVARINE_DEFINE_CODEC(RecordMap<CustomRhythm>)
TOLVARINE_DEFINE_CODEC(RecordMap<BeamOverrides>)
TOLVARINE_DEFINE_CODEC(RecordMap<HairpinGuideData>)
TOLVARINE_DEFINE_CODEC(RecordMap<ChordStampData>)
TOLVARINE_DEFINE_CODEC(RecordMap<StaffBarData>)

TOLVARINE_DEFINE_JSON_READ(AccidentalStampData)
TOLVARINE_DEFINE_JSON_READ(NotationStampData)
TOLVARINE_DEFINE_JSON_READ(MetricRulerData)
TOLVARINE_DEFINE_JSON_READ(CustomRhythm)
TOLVARINE_DEFINE_JSON_READ(BeamOverrides)
TOLVARINE_DEFINE_JSON_READ(HairpinGuideData)
TOLVARINE_DEFINE_JSON_READ(ChordStampData)

}  // namespace tolvarine::core
