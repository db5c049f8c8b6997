#pragma once
// Markup states for the markup document tests and benchmark.

#include <optional>
#include <string>
#include <string_view>

#include "tolvarine/core/markup_doc.hpp"

namespace tolvarine::core::markup_doc_fixtures {

template <class T>
T keyed_record(const std::string& key, std::uint16_t page) {
  T r{};
  if constexpr (requires { r.id; }) {
    r.id = key;
    r.author = "ana";
  } else if constexpr (requires { r.patch_id; }) {
    r.patch_id = key;
  }
  if constexpr (requires { r.page_index; }) r.page_index = page;
  if constexpr (requires { r.pos; }) r.pos = Point{0.25f, 0.125f};
  if constexpr (requires { r.start; }) r.start = Point{0.1f, 0.2f};
  if constexpr (requires { r.points; }) r.points = {Point{0.1f, 0.2f}, Point{0.3f, 0.4f}};
  return r;
}

// `per_map` records in each of the 29 record maps (ids "<kind>-<n>"), one
// private comment, the three byte maps, a crop and a score map.
inline SidecarState mixed_markup_state(std::size_t per_map) {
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

// Records spread over the 26 annotation maps only, `total` in all.
inline SidecarState annotation_state(std::size_t total) {
  SidecarState s;
  std::size_t i = 0;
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

// Inserts one value into a root map in a transaction of its own.
inline void put(crdt::Doc& doc, std::string_view map_name, std::string_view key, crdt::Value value,
                std::optional<std::string> origin = std::nullopt) {
  auto map = doc.get_or_create_map(map_name);
  auto txn = doc.write(std::move(origin));
  map.insert(txn, key, std::move(value));
  txn.commit();
}

}  // namespace tolvarine::core::markup_doc_fixtures
