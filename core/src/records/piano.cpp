/*
 * Defines the binary codecs, map codecs and JSON readers for the piano records, plus a
 * hand-written JSON reader for the PianoMark variant.
 */
#include "tolvarine/core/records/piano.hpp"

#include "tolvarine/core/records/json_tables.hpp"

namespace tolvarine::core {

TOLVARINE_DEFINE_RECORD_CODEC(PianoStampData)
TOLVARINE_DEFINE_RECORD_CODEC(PianoGuideData)
TOLVARINE_DEFINE_RECORD_CODEC(PianoMarkData)
TOLVARINE_DEFINE_RECORD_CODEC(PianoKeyboardData)
TOLVARINE_DEFINE_CODEC(RecordMap<PianoStampData>)
TOLVARINE_DEFINE_CODEC(RecordMap<PianoGuideData>)
TOLVARINE_DEFINE_CODEC(RecordMap<PianoMarkData>)
TOLVARINE_DEFINE_CODEC(RecordMap<PianoKeyboardData>)

TOLVARINE_DEFINE_JSON_READ(PianoStampData)
TOLVARINE_DEFINE_JSON_READ(PianoGuideData)
TOLVARINE_DEFINE_JSON_READ(PianoMarkData)
TOLVARINE_DEFINE_JSON_READ(PianoKeyboardData)

namespace json = base::json;

// Accepts a single-key object such as {"Touch": ...}: the key picks the alternative and the value
// is read as that type. A bare string is refused, since neither alternative is empty.
record_json::Result<void> record_json::read_piano_mark(record_json::Reader& r, PianoMark& m) {
  static constexpr std::string_view names[] = {"Touch", "Harmony"};
  auto head = r.variant_head(names);
  if (!head) return tl::unexpected(std::move(head).error());
  if (!head->in_object) return tl::unexpected(r.unit_variant_given("newtype variant"));
  if (head->index == 0) {
    TouchGesture touch{};
    TOLVARINE_JSON_TRY(json::read_value(r, touch));
    m = touch;
  } else {
    HarmonyMark harmony{};
    TOLVARINE_JSON_TRY(json::read_value(r, harmony));
    // Assigned only after the payload has been read, so a bad payload leaves m alone; an error
    // from variant_end below comes after the change.
    m = std::move(harmony);
  }
  return r.variant_end(*head);
}

}  // namespace tolvarine::core
