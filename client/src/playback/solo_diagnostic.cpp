/*
 * Prints a line about a solo voice layer and its note count to standard output when an environment
 * variable asks for it.
 */
#include "tolvarine/client/playback/solo_diagnostic.hpp"

#include <cstdio>
#include <cstdlib>

#include "tolvarine/base/unicode.hpp"
#include "tolvarine/core/audition/solo_diagnostic.hpp"

namespace tolvarine::client::playback {

namespace au = core::audition;

void voice_solo_diagnostic(std::string_view label, const std::optional<au::VoiceLayer>& layer, std::size_t notes) {
  // Read once: set to anything but "0" it turns the lines on.
  static const bool on = [] {
    const char* value = std::getenv("ZELK_VOICE_SOLO_DEBUG");
    // An unset variable or one that isn't valid UTF-8 leaves the lines off.
    return value != nullptr && base::is_valid_utf8(value) && std::string_view(value) != "0";
  }();
  if (!on) return;
  std::fputs(au::voice_solo_diagnostic_line(label, layer ? &*layer : nullptr, notes).c_str(), stdout);
  // Flushed at once, so the line isn't left in the buffer.
  std::fflush(stdout);
}

}  // namespace tolvarine::client::playback
