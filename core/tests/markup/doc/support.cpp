/*
 * Builds sidecar states filled with keyed records, as input for markup document tests. Both
 * functions expand TOLVARINE_MARKUP_RECORD_MAPS with a local TOLVARINE_X, so neither has to name
 * the record maps itself. The macro is undefined after each loop because the two bodies differ:
 * one fills evenly by index, the other stops at a total.
 */
#include "support.hpp"

#include <string>
#include <type_traits>

namespace tolvarine::core::markup_doc_fixtures {

SidecarState mixed_markup_state(std::size_t per_map) {
  SidecarState s;
  for (std::size_t i = 0; i < per_map; ++i) {
    const auto page = static_cast<std::uint16_t>(i % 7);
#define TOLVARINE_X(field, T)                                        \
  {                                                                  \
    std::string key = std::string(#field) + "-" + std::to_string(i); \
    s.field.emplace(key, keyed_record<T>(key, page));                \
  }
    TOLVARINE_MARKUP_RECORD_MAPS(TOLVARINE_X)
#undef TOLVARINE_X
  }
  s.private_comments.insert("comments-0");
  s.comment_signs["comments-0"] = Bytes{1, 2, 3};
  s.audio_takes["take-a"] = Bytes{4, 5};
  s.audio_take_notes["take-a"] = Bytes{6};
  s.document_crop = DocumentCrop{0.1f, 0.0f, 0.9f, 1.0f, 90};
  s.score_map = R"({"parts":[]})";
  return s;
}

SidecarState annotation_state(std::size_t total) {
  SidecarState s;
  std::size_t i = 0;
  // The bound is tested again for each map, so the last pass can stop partway: with 26 maps, a
  // total of 30 fills each once and the first four twice. A total of 0 leaves the state empty.
  while (i < total) {
#define TOLVARINE_X(field, T)                                                               \
  if (i < total && !std::is_same_v<T, CustomRhythm> && !std::is_same_v<T, BeamOverrides> && \
      !std::is_same_v<T, ScorePatch>) {                                                     \
    std::string key = std::string(#field) + "-" + std::to_string(i);                        \
    s.field.emplace(key, keyed_record<T>(key, 0));                                          \
    ++i;                                                                                    \
  }
    TOLVARINE_MARKUP_RECORD_MAPS(TOLVARINE_X)
#undef TOLVARINE_X
  }
  return s;
}

}  // namespace tolvarine::core::markup_doc_fixtures
