#pragma once
// A room's first member for the program's room tests: a teacher that
// creates the room with a real score and keeps it open.

#include <string>
#include <utility>
#include <vector>

#include "../../../core/tests/symbol_overrides/one_page_pdf.hpp"
#include "room/peers.hpp"
#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::client::rooms {

inline std::vector<std::uint8_t> score_pdf() {
  return page_pdf_test::one_page_pdf("/F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                     "0 0 0 rg 100 400 400 4 re f BT /F1 24 Tf 100 600 Td (Etude) Tj ET");
}

// One key of the room's shared facts, written in one transaction.
inline void put_metadata(tolvarine::crdt::Doc& doc, const std::string& key, tolvarine::crdt::Value value) {
  auto map = doc.get_or_create_map(tolvarine::core::markup_maps::room_metadata);
  auto txn = doc.write();
  (void)map.insert(txn, key, std::move(value));
  txn.commit();
}

struct Teacher : tolvarine::platform::testing::ProgramMember {
  // A room name given is in the room's first document.
  Teacher(const std::string& url, const std::string& code, const std::string& room_name = "")
      : platform::testing::ProgramMember("teacher") {
    using namespace tolvarine;
    if (!room_name.empty()) put_metadata(doc, "room_name", crdt::Value::text(room_name));
    open_pdf = score_pdf();
    room.link = {core::RoomPhase::Joined, code, true, false};
    core::msg::InitRoom first{code, *open_pdf, doc.read().encode_state_as_update_v1(), std::string("teacher"),
                              std::string(platform::kClientVersion)};
    room.last_sent = doc.read().state_vector();
    connection = platform::spawn_sync_thread(url, std::move(first), [] {});
  }
};

}  // namespace tolvarine::client::rooms
