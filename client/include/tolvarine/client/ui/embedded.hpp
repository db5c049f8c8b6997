/*
 * Gives each embedded file an inline accessor that returns a read-only span straight over the
 * image's own bytes, so nothing is copied or freed.
 */
#pragma once
// Files built into the program image (see client/CMakeLists.txt).

#include <cstdint>
#include <span>

// The length is the distance between the two symbols: begin at 0x1000 and end at 0x1400 give 1024
// bytes. `name` is pasted into both symbols, so it must match what the build defines.
#define TOLVARINE_EMBEDDED_FILE(name)                                                                               \
  extern "C" const std::uint8_t tolvarine_##name##_begin[];                                                         \
  extern "C" const std::uint8_t tolvarine_##name##_end[];                                                           \
  inline std::span<const std::uint8_t> embedded_##name() {                                                          \
    return {tolvarine_##name##_begin, static_cast<std::size_t>(tolvarine_##name##_end - tolvarine_##name##_begin)}; \
  }

namespace tolvarine::client::ui {
// Declares `embedded_window_icon()`; extern "C" keeps its two symbols unmangled despite the
// namespace.
TOLVARINE_EMBEDDED_FILE(window_icon)
TOLVARINE_EMBEDDED_FILE(font_dejavu_sans)
TOLVARINE_EMBEDDED_FILE(font_dejavu_sans_mono)
TOLVARINE_EMBEDDED_FILE(font_dejavu_sans_oblique)
TOLVARINE_EMBEDDED_FILE(font_vazirmatn)
TOLVARINE_EMBEDDED_FILE(font_noto_sans_arabic)
TOLVARINE_EMBEDDED_FILE(font_noto_sans_hebrew)
TOLVARINE_EMBEDDED_FILE(font_noto_music)
TOLVARINE_EMBEDDED_FILE(font_bravura)
TOLVARINE_EMBEDDED_FILE(font_eb_garamond)
TOLVARINE_EMBEDDED_FILE(font_eb_garamond_italic)
}  // namespace tolvarine::client::ui
