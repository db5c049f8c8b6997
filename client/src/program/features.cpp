// The program's features. Each registers its stage bodies, windows, menu
// rows, commands and shortcuts in its own folder; adding a feature is one
// line here.
#include "tolvarine/client/registry/registry.hpp"

// clang-format off
#define TOLVARINE_FEATURES(X) \
  X(frame)                    \
  X(chrome)                   \
  X(menus)                    \
  X(tool_keys)                \
  X(metronome)                \
  X(score_reading)            \
  X(score_map)                \
  X(playback)                 \
  X(ruler_playback)           \
  X(audition)                 \
  X(bar_fixer)                \
  X(magic_pen)                \
  X(notation_toolbar)         \
  X(timeline)                 \
  X(overlays)                 \
  X(page_additions)           \
  X(crop)                     \
  X(exports)                  \
  X(about)                    \
  X(comments)                 \
  X(pdf_search)               \
  X(transpose)                \
  X(audio_notes)              \
  X(library)                  \
  X(preferences)              \
  X(lessons)                  \
  X(rooms)                    \
  X(roster)                   \
  X(activity)                 \
  X(hands_free)               \
  X(account)
// clang-format on

namespace tolvarine::client::chrome {

#define TOLVARINE_DECLARE(name) void register_##name(registry::Registry& r);
TOLVARINE_FEATURES(TOLVARINE_DECLARE)
#undef TOLVARINE_DECLARE

void registry::register_features(registry::Registry& r) {
#define TOLVARINE_REGISTER(name) register_##name(r);
  TOLVARINE_FEATURES(TOLVARINE_REGISTER)
#undef TOLVARINE_REGISTER
}

}  // namespace tolvarine::client::chrome
