// The program's features. Each registers its stage bodies, windows, menu
// rows, commands and shortcuts in its own folder; adding a feature is one
// line here.
#include "tolvarine/client/registry/registry.hpp"

// clang-format off
#define TOLVARINE_FEATURES(X)       \
  X(frame, frame)                   \
  X(chrome, chrome)                 \
  X(chrome, menus)                  \
  X(tools, tool_keys)               \
  X(metronome, metronome)           \
  X(score_reading, score_reading)   \
  X(score_map, score_map)           \
  X(playback, playback)             \
  X(ruler_playback, ruler_playback) \
  X(audition, audition)             \
  X(bar_fixer, bar_fixer)           \
  X(magic_pen, magic_pen)           \
  X(chrome, notation_toolbar)       \
  X(timeline, timeline)             \
  X(overlays, overlays)             \
  X(page_additions, page_additions) \
  X(crop, crop)                     \
  X(exports, exports)               \
  X(about, about)                   \
  X(comments, comments)             \
  X(pdf_search, pdf_search)         \
  X(transposition, transpose)       \
  X(audio_notes, audio_notes)       \
  X(library, library)               \
  X(preferences, preferences)       \
  X(lessons, lessons)               \
  X(rooms, rooms)                   \
  X(roster, roster)                 \
  X(activity, activity)             \
  X(hands_free, hands_free)         \
  X(account, account)
// clang-format on

// Each feature's register function, in the namespace of its folder.
#define TOLVARINE_DECLARE(folder, name)        \
  namespace tolvarine::client::folder {        \
  void register_##name(registry::Registry& r); \
  }
TOLVARINE_FEATURES(TOLVARINE_DECLARE)
#undef TOLVARINE_DECLARE

// The registry declares this and the program, which knows every feature,
// defines it.
void tolvarine::client::registry::register_features(Registry& r) {
#define TOLVARINE_REGISTER(folder, name) folder::register_##name(r);
  TOLVARINE_FEATURES(TOLVARINE_REGISTER)
#undef TOLVARINE_REGISTER
}
