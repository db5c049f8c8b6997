// The live room's two hot paths: a frame that receives a burst of small
// updates (one read of the whole document for the burst), and the outgoing
// diff of a large document after one new stroke (compared in size with what
// yjs's encodeStateAsUpdate(doc, stateVector) makes of the same history).
//
//   build/release/bench/bench_room_bench

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tolvarine/core/markup/doc/document.hpp"
#include "tolvarine/core/room/pump.hpp"

namespace {

using namespace tolvarine;
using namespace tolvarine::core;

struct Dropped : RoomCommands {
  std::size_t last_size = 0;
  bool send(MessagePayload m) override {
    if (auto* u = std::get_if<msg::SyncUpdate>(&m)) last_size = u->crdt_delta.size();
    return true;
  }
};

std::string mark_id(int n) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "stroke-0190a1b2-c3d4-7000-8000-%012d", n);
  return buf;
}

StrokeData stroke(int n, std::string_view author) {
  StrokeData s{mark_id(n), std::string(author), static_cast<std::uint16_t>(n % 12), {}, kOpaqueBlack, 2.0f};
  for (int i = 0; i < 8; ++i) s.points.push_back({0.1f + 0.01f * i, 0.2f + 0.005f * (n % 50)});
  return s;
}

void add_strokes(crdt::Doc& doc, int from, int count, std::string_view author, bool one_transaction) {
  auto map = doc.get_or_create_map(markup_maps::strokes);
  if (one_transaction) {
    auto txn = doc.write();
    for (int i = from; i < from + count; ++i)
      (void)map.insert(txn, mark_id(i), crdt::Value::bytes(to_record_bytes(stroke(i, author))));
    txn.commit();
    return;
  }
  for (int i = from; i < from + count; ++i) {
    auto txn = doc.write();
    (void)map.insert(txn, mark_id(i), crdt::Value::bytes(to_record_bytes(stroke(i, author))));
    txn.commit();
  }
}

struct Burst {
  Bytes base;  // the document both members start from: 1,000 marks
  std::vector<Bytes> updates;
  Burst() {
    crdt::Doc remote(2);
    add_strokes(remote, 0, 1000, "ben", true);
    base = remote.read().encode_state_as_update_v1();
    for (int i = 1000; i < 2000; ++i) {
      const auto before = remote.read().state_vector();
      add_strokes(remote, i, 1, "ben", false);
      updates.push_back(remote.read().encode_state_as_update_v1(before));
    }
  }
};

// 1,000 updates of one mark each arrive in one frame, into a document of
// 1,000 marks; `spaced` puts a message between every two, so that each
// update has its own read of the document (the cost the run saves).
void pump_burst(benchmark::State& state, bool spaced) {
  static const Burst burst;
  for (auto _ : state) {
    state.PauseTiming();
    crdt::Doc doc(1);
    (void)doc.apply_update_v1(burst.base);
    SidecarState markups = read_markup_doc(doc);
    LoadedSettings settings;
    settings.config.username = "ana";
    const LocalNames names = local_names("ana", nullptr, std::nullopt);
    LiveRoom room;
    room.link = {RoomPhase::Joined, "ROOM", false, false};
    room.last_sent = doc.read().state_vector();
    PumpView view;
    RoomPumpHost host;
    Dropped commands;
    std::vector<MessagePayload> messages;
    for (const auto& u : burst.updates) {
      messages.push_back(msg::SyncUpdate{"ROOM", u});
      if (spaced) messages.push_back(msg::PageLayoutBook{"ROOM", "ben", false});
    }
    PumpContext context(doc, markups, settings, names);
    context.commands = &commands;
    announce_markup_arrivals(room, context);  // the tracker as it stands after the first frames
    state.ResumeTiming();
    sync_pump(room, context, view, std::move(messages), host);
    benchmark::DoNotOptimize(markups.strokes.size());
    if (markups.strokes.size() != 2000) state.SkipWithError("updates lost");
  }
  state.counters["updates"] = 1000;
}
void BM_PumpBurstOf1000Updates(benchmark::State& state) { pump_burst(state, false); }
void BM_PumpBurstOf1000UpdatesOneReadEach(benchmark::State& state) { pump_burst(state, true); }
BENCHMARK(BM_PumpBurstOf1000Updates)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PumpBurstOf1000UpdatesOneReadEach)->Unit(benchmark::kMillisecond)->Iterations(3);

// What yjs makes of the whole history against the state vector, in bytes;
// 0 when node or the package is not there.
std::size_t yjs_update_size(const Bytes& whole, const Bytes& vector) {
  const auto dir = std::filesystem::temp_directory_path() / ("room-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "doc.bin", std::ios::binary).write(reinterpret_cast<const char*>(whole.data()), whole.size());
  std::ofstream(dir / "sv.bin", std::ios::binary).write(reinterpret_cast<const char*>(vector.data()), vector.size());
  const std::string script = "const Y=require('" + std::string(TOLVARINE_NODE_MODULES) +
                             "/yjs');const fs=require('fs');const d=new Y.Doc();"
                             "Y.applyUpdate(d,fs.readFileSync(process.argv[1]));"
                             "console.log(Y.encodeStateAsUpdate(d,fs.readFileSync(process.argv[2])).length)";
  const std::string command = "node -e \"" + script + "\" " + (dir / "doc.bin").string() + " " +
                              (dir / "sv.bin").string() + " 2>/dev/null";
  std::size_t size = 0;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    if (std::fscanf(p, "%zu", &size) != 1) size = 0;
    ::pclose(p);
  }
  std::filesystem::remove_all(dir);
  return size;
}

// A document of 10,000 marks, the room sent all of it; one new stroke, then
// the frame's publish: the diff against the last state vector sent.
void BM_OutgoingDiffOneStrokeIn10000Marks(benchmark::State& state) {
  crdt::Doc doc(1);
  add_strokes(doc, 0, 5000, "ana", true);
  add_strokes(doc, 5000, 5000, "ana", false);
  RoomLink link{RoomPhase::Joined, "ROOM", false, false};
  crdt::StateVector last_sent = doc.read().state_vector();
  Dropped commands;
  int next = 10'000;
  std::size_t ours = 0;
  for (auto _ : state) {
    state.PauseTiming();
    add_strokes(doc, next++, 1, "ana", false);
    state.ResumeTiming();
    publish_doc_update(doc, last_sent, link, &commands);
    ours = commands.last_size;
  }
  // The same history once more: our diff and yjs's against the same state vector.
  const auto before = doc.read().state_vector();
  add_strokes(doc, next, 1, "ana", false);
  const Bytes mine = doc.read().encode_state_as_update_v1(before);
  state.counters["update_bytes"] = static_cast<double>(ours);
  state.counters["last_bytes"] = static_cast<double>(mine.size());
  state.counters["yjs_bytes"] = static_cast<double>(
      yjs_update_size(doc.read().encode_state_as_update_v1(), before.encode_v1()));
}
BENCHMARK(BM_OutgoingDiffOneStrokeIn10000Marks)->Unit(benchmark::kMicrosecond);

}  // namespace
