/*
 * Keeps a view rotation per thread, turns crop rotations into quarter turns, and generates the
 * stored-byte conversions for each entry of TOLVARINE_VIEW_RECORDS.
 */
#include "tolvarine/core/records/stored.hpp"

namespace tolvarine::core {
namespace {
thread_local std::uint8_t t_view_rotation = 0;
}

std::uint8_t view_rotation() { return t_view_rotation; }

// Sets the calling thread's rotation until the scope ends, then puts the previous one back. Scopes
// can nest, provided they end in reverse order on the thread that opened them. The mask wraps the
// count to 0 to 3, so 5 becomes 1.
ViewRotationScope::ViewRotationScope(std::uint8_t quarter_turns) : previous_(t_view_rotation) {
  t_view_rotation = quarter_turns & 3;
}

ViewRotationScope::~ViewRotationScope() { t_view_rotation = previous_; }

std::uint8_t quarter_turns_from_degrees(std::uint16_t rotation_degrees) {
  switch (rotation_degrees) {
    case 90: return 1;
    case 180: return 2;
    case 270: return 3;
    default: return 0;
  }
}

std::uint8_t quarter_turns_for_crop(const std::optional<DocumentCrop>& crop) {
  return crop ? quarter_turns_from_degrees(crop->rotation_degrees) : 0;
}

DocumentCrop sanitize_document_crop(DocumentCrop crop) {
  // Turns an angle other than 90, 180 or 270 into 0: both 45 and 360 end up as 0.
  if (quarter_turns_from_degrees(crop.rotation_degrees) == 0) crop.rotation_degrees = 0;
  return crop;
}

#define TOLVARINE_X(T, name)                                                        \
  TOLVARINE_STORED_CONVERSIONS(, T)                                                 \
  Bytes name##_to_stored_bytes(const T& record) { return to_stored_bytes(record); } \
  Decoded<T> name##_from_stored_bytes(ByteView bytes) { return from_stored_bytes<T>(bytes); }
TOLVARINE_VIEW_RECORDS(TOLVARINE_X)
#undef TOLVARINE_X

}  // namespace tolvarine::core
