// The markup document against yjs under Node: what we write shows in yjs as
// the named root maps with record-id keys and Uint8Array record bytes, and
// records yjs writes in that form read back as the same markup state.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "markup/doc/support.hpp"
#include "test_paths.hpp"

using namespace tolvarine::core;
namespace crdt = tolvarine::crdt;

namespace {

std::string hex(std::span<const std::uint8_t> b) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (auto c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

crdt::Bytes unhex(const std::string& s) {
  crdt::Bytes b;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2)
    b.push_back(static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return b;
}

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  pclose(pipe);
  return out;
}

// Every live entry of the document in the peer script's line form, sorted.
std::set<std::string> entry_lines(crdt::Doc& doc) {
  std::set<std::string> lines;
  auto txn = doc.read();
  for (auto name : kMarkupRootMaps) {
    auto map = txn.find_map(name);
    if (!map) continue;
    map->for_each(txn, [&](std::string_view key, const crdt::Value& v) {
      std::string kind = "other", text;
      if (auto b = v.as_bytes()) kind = "bytes", text = hex(*b);
      else if (auto t = v.as_text()) kind = "text", text = *t;
      else if (auto f = v.as_bool()) kind = "bool", text = *f ? "true" : "false";
      else if (auto n = v.as_integer()) kind = "number", text = std::to_string(*n);
      lines.insert(std::string(name) + '\t' + std::string(key) + '\t' + kind + '\t' + text);
    });
  }
  return lines;
}

TEST(MarkupDocPeer, WrittenDocumentShowsInYjsAndYjsRecordsReadBack) {
  const std::string node_modules = TOLVARINE_NODE_MODULES;
  ASSERT_TRUE(std::filesystem::exists(node_modules + "/yjs/dist/yjs.mjs")) << "run scripts/setup to install yjs";

  const SidecarState state = markup_doc_fixtures::mixed_markup_state(2);
  crdt::Doc ours(11);
  write_markup_doc(state, ours);
  {  // The two maps outside the markup state, so that all 37 carry content.
    auto states = ours.get_or_create_map(markup_maps::mask_states);
    auto room = ours.get_or_create_map(markup_maps::room_metadata);
    auto txn = ours.write();
    states.insert(txn, "masks-0", crdt::Value::bytes(to_record_bytes(MaskStateData{MaskState::Revealed, 3, 250})));
    room.insert(txn, kRoomNameKey, crdt::Value::text("Quartet"));
    room.insert(txn, kLastPageShiftKey, crdt::Value::integer(2));
    txn.commit();
  }
  const std::set<std::string> expected = entry_lines(ours);
  // The record maps hold exactly the plain record bytes under the record ids.
  ASSERT_TRUE(expected.count("strokes_map\tstrokes-1\tbytes\t" + hex(to_record_bytes(state.strokes.at("strokes-1")))));
  ASSERT_TRUE(expected.count("score_patches_map\tscore_patches-0\tbytes\t" +
                             hex(to_record_bytes(state.score_patches.at("score_patches-0")))));
  ASSERT_TRUE(expected.count("document_crop_map\tcrop\tbytes\t" + hex(document_crop_to_bytes(*state.document_crop))));
  ASSERT_TRUE(expected.count("private_comments_map\tcomments-0\tbool\ttrue"));
  ASSERT_TRUE(expected.count("score_map_map\tmap\ttext\t" + state.score_map));

  // What yjs writes: every entry of the state, from its own encoding, plus
  // a private flag stored as false (still private).
  crdt::Doc source(12);
  write_markup_doc(state, source);
  std::ostringstream entries;
  for (const auto& line : entry_lines(source)) entries << line << '\n';
  entries << "private_comments_map\tcomments-1\tbool\tfalse\n";

  auto dir = std::filesystem::temp_directory_path() / ("markup_doc_peer_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    auto txn = ours.read();
    std::ofstream(dir / "update.hex") << hex(txn.encode_state_as_update_v1());
  }
  std::ofstream(dir / "entries.txt") << entries.str();
  const std::string script = std::string(TOLVARINE_SOURCE_DIR) + "/core/tests/markup/doc/peer.mjs";
  const std::string output = run("node '" + script + "' '" + node_modules + "' '" + (dir / "update.hex").string() +
                                 "' '" + (dir / "entries.txt").string() + "' 2>&1");
  std::filesystem::remove_all(dir);

  std::set<std::string> seen, names;
  std::string update_hex;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("update\t", 0) == 0) update_hex = line.substr(7);
    else {
      seen.insert(line);
      names.insert(line.substr(0, line.find('\t')));
    }
  }
  ASSERT_FALSE(update_hex.empty()) << output;
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(names, std::set<std::string>(kMarkupRootMaps.begin(), kMarkupRootMaps.end()));

  crdt::Doc theirs(13);
  ASSERT_TRUE(theirs.apply_update_v1(unhex(update_hex)));
  SidecarState back = read_markup_doc(theirs);
  SidecarState want = state;
  want.private_comments.insert("comments-1");
  EXPECT_TRUE(back == want);
}

}  // namespace
