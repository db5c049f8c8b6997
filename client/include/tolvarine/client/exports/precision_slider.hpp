#pragma once
// The MusicXML export dialog's precision control: a themed slider from 80 to
// 100 and the kept value as a percentage.

#include <cstdint>

#include "tolvarine/client/ui/widgets/widget.hpp"
#include "tolvarine/core/settings/history_config.hpp"

namespace tolvarine::client::exports {

// Edits `working`; a change to a value other than `kept` copies it there and
// sets `changed`. A disabled control shows no percentage.
ui::Response export_precision_slider(toolkit::Context& context, std::uint8_t& working, bool enabled, std::uint8_t& kept,
                                     bool& changed);

// The slider's colours in a theme.
struct PrecisionSliderLook {
  toolkit::Color idle, active, selection, label;
};
PrecisionSliderLook precision_slider_look(core::AppTheme theme);

}  // namespace tolvarine::client::exports
