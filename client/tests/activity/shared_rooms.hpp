#pragma once
// The activity tests' made-up comments, and the rooms tess shares with ben.

#include <cstdint>
#include <string>

#include "tolvarine/client/app/state.hpp"
#include "tolvarine/core/records/ink.hpp"

namespace tolvarine::client::activity {

inline core::CommentData comment(std::string id, std::string author, std::string text, std::int64_t at) {
  core::CommentData c;
  c.id = std::move(id);
  c.author = std::move(author);
  c.text = std::move(text);
  c.timestamp = at;
  return c;
}

// tess's recent rooms Trio (with her and ben's comments) and Evening duo
// (one of ben's), and the cached comments of cy's room CYS003, which is not
// in her list.
inline void seed_shared_rooms(app::AppState& state) {
  auto& config = state.history.config;
  config.username = "tess";
  core::HistoryItem trio;
  trio.id = "TRIO01";
  trio.item_type = core::HistoryItemType::RemoteRoom;
  trio.name = "Trio";
  trio.members = {"tess", "ben"};
  core::HistoryItem duo = trio;
  duo.id = "DUO002";
  duo.name = "Evening duo";
  config.items = {trio, duo};
  config.room_comments_cache["TRIO01"] = {comment("t1", "ben", "Bar nine", 3000),
                                          comment("t2", "tess", "Coda slower", 2500)};
  config.room_comments_cache["DUO002"] = {comment("d1", "ben", "Opening breath", 4000)};
  config.room_comments_cache["CYS003"] = {comment("y1", "cy", "Alone here", 5000)};
}

}  // namespace tolvarine::client::activity
