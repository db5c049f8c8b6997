#pragma once
// The letters and signs that fingering and accidental stamps show, on the
// board and in the exported PDF alike.

#include <string_view>

#include "tolvarine/core/records/enums.hpp"

namespace tolvarine::client::paint {

std::string_view right_hand_label(core::RightHandFinger f);
std::string_view left_hand_label(core::LeftHandFinger f);
std::string_view accidental_label(core::AccidentalKind a);

}  // namespace tolvarine::client::paint
