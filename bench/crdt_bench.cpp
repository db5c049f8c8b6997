// The collaborative document under the map workloads that
// bench/crdt_compare.mjs also runs with yjs and ywasm, side by side:
//   B1  20,000 transactions of one set each
//   B2  two clients, 5,000 sets each on the same 100 keys, then synced
//   B3  20 clients, 1,000 sets each on 500 shared keys, merged into one
//   B4  100,000 200-byte values over 30 maps in 1,000 transactions
//   B5  decoding a 10 MB state (50,000 200-byte values)
//   B6  loading and writing back a document touched by 20,000 sessions
//   B7  applying and writing back a delete set of 200,000 clients
//   B8  50,000 clients that each wait for another's earlier clock, applied
//       before the one struct they all wait for, then written back
//   B9  writing the 10 MB state of B5, the document loaded beforehand
//   B10 writing the delete set of B7, the document loaded beforehand
//   B11 writing the state of 50,000 updates that still wait (B8's
//       first update alone), the document loaded beforehand
//
//   bench_crdt_bench                         Google Benchmark over every workload
//   bench_crdt_bench --workload B5 [--reps N] [--input FILE]
//       runs one workload N times (default 1), on the input in FILE if
//       given (B5 to B9), and prints its median time
//       and the growth of the peak resident size over the size before it,
//       as one JSON line (what crdt_compare.mjs reads).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tolvarine/crdt/document.hpp"

using namespace tolvarine::crdt;

namespace {

void check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "workload check failed: %s\n", what);
    std::abort();
  }
}

void set(Doc& doc, MapRef& m, const std::string& key, Value v) {
  auto t = doc.write();
  m.insert(t, key, std::move(v));
}

void load(Doc& doc, const Bytes& u) { check(doc.apply_update_v1(u).has_value(), "update applies"); }

Bytes state(Doc& doc, const StateVector& since = {}) { return doc.read().encode_state_as_update_v1(since); }

void b1() {
  Doc doc(1);
  auto m = doc.get_or_create_map("m");
  for (int i = 0; i < 20000; ++i) set(doc, m, "k" + std::to_string(i % 1000), Value::integer(i));
  check(m.length(doc.read()) == 1000, "B1 keys");
}

void b2() {
  Doc a(1), b(2);
  auto ma = a.get_or_create_map("m"), mb = b.get_or_create_map("m");
  for (int i = 0; i < 5000; ++i) {
    set(a, ma, "k" + std::to_string(i % 100), Value::integer(i));
    set(b, mb, "k" + std::to_string(i % 100), Value::integer(-i));
  }
  Bytes to_a = state(b, a.read().state_vector());
  Bytes to_b = state(a, b.read().state_vector());
  load(a, to_a);
  load(b, to_b);
  check(state(a) == state(b), "B2 converges");
}

void b3() {
  std::vector<Bytes> states;
  for (int c = 0; c < 20; ++c) {
    Doc doc(static_cast<ClientId>(c + 1));
    auto m = doc.get_or_create_map("m");
    for (int i = 0; i < 1000; ++i) set(doc, m, "k" + std::to_string((i * 7 + c) % 500), Value::integer(i));
    states.push_back(state(doc));
  }
  Doc target(100);
  for (const auto& s : states) load(target, s);
  check(target.get_or_create_map("m").length(target.read()) == 500, "B3 keys");
}

// `per` values of 200 bytes in each of `txns` transactions over `maps` maps.
void fill(Doc& doc, int maps, int txns, int per) {
  std::vector<MapRef> refs;
  for (int i = 0; i < maps; ++i) refs.push_back(doc.get_or_create_map("map_" + std::to_string(i)));
  Bytes value(200);
  int n = 0;
  for (int t = 0; t < txns; ++t) {
    auto txn = doc.write();
    for (int i = 0; i < per; ++i, ++n) {
      value[0] = static_cast<std::uint8_t>(n);
      value[1] = static_cast<std::uint8_t>(n >> 8);
      refs[static_cast<std::size_t>(n % maps)].insert(txn, "record-" + std::to_string(n), Value::bytes(value));
    }
  }
}

void b4() {
  Doc doc(1);
  fill(doc, 30, 1000, 100);
}

Bytes b5_input() {
  Doc doc(1);
  fill(doc, 10, 500, 100);
  return state(doc);
}

void b5(const Bytes& input) {
  Doc doc(2);
  load(doc, input);
  check(doc.get_or_create_map("map_0").length(doc.read()) == 5000, "B5 keys");
}

void var_uint(Bytes& out, std::uint64_t v) {
  while (v > 0x7f) {
    out.push_back(static_cast<std::uint8_t>(0x80 | (v & 0x7f)));
    v >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(v));
}

// lib0's signed variable integer of a non-negative value.
void var_int(Bytes& out, std::uint64_t v) {
  out.push_back(static_cast<std::uint8_t>((v > 0x3f ? 0x80 : 0) | (v & 0x3f)));
  v >>= 6;
  if (v > 0) var_uint(out, v);
}

void text(Bytes& out, const std::string& s) {
  var_uint(out, s.size());
  out.insert(out.end(), s.begin(), s.end());
}

// A document 20,000 sessions touched one after the other: session s (client
// s + 1) set key k(s mod 500) over the value of session s - 500, so all but
// the last 500 values are deleted (crdt_compare.mjs writes the same bytes).
Bytes b6_input() {
  constexpr int kSessions = 20000, kKeys = 500;
  Bytes u;
  var_uint(u, kSessions);
  for (int s = kSessions - 1; s >= 0; --s) {
    var_uint(u, 1);
    var_uint(u, static_cast<std::uint64_t>(s + 1));
    var_uint(u, 0);
    bool live = s >= kSessions - kKeys;
    if (s < kKeys) {
      u.push_back(0x21);  // deleted content, with parent and key
      var_uint(u, 1);
      text(u, "m");
      text(u, "k" + std::to_string(s));
    } else {
      u.push_back(live ? 0xa8 : 0xa1);  // origin and key bit; any or deleted content
      var_uint(u, static_cast<std::uint64_t>(s - kKeys + 1));
      var_uint(u, 0);
    }
    var_uint(u, 1);
    if (live) {
      u.push_back(0x7d);
      var_int(u, static_cast<std::uint64_t>(s));
    }
  }
  var_uint(u, kSessions - kKeys);
  for (int s = kSessions - kKeys - 1; s >= 0; --s) {
    var_uint(u, static_cast<std::uint64_t>(s + 1));
    var_uint(u, 1);
    var_uint(u, 0);
    var_uint(u, 1);
  }
  return u;
}

void b6(const Bytes& input) {
  Doc doc(1000000);
  load(doc, input);
  check(doc.get_or_create_map("m").length(doc.read()) == 500, "B6 keys");
  check(!state(doc).empty(), "B6 state");
}

Bytes b7_input() {
  constexpr int kClients = 200000;
  Bytes u{0};
  var_uint(u, kClients);
  for (int c = kClients; c >= 1; --c) {
    var_uint(u, static_cast<std::uint64_t>(c));
    var_uint(u, 1);
    var_uint(u, 0);
    var_uint(u, 1);
  }
  return u;
}

void b7(const Bytes& input) {
  Doc doc(1);
  load(doc, input);
  check(state(doc).size() > input.size() / 2, "B7 state");
}

// A key that clients 1 to `kPendingClients` set in turn, each over the
// value of the client above it (so each waits for that client's clock 0),
// in one update; and the first value, of the client above them all, in
// another (crdt_compare.mjs writes the same bytes).
constexpr int kPendingClients = 50000;

Bytes b8_waiting() {
  Bytes u;
  var_uint(u, kPendingClients);
  for (int c = kPendingClients; c >= 1; --c) {
    var_uint(u, 1);
    var_uint(u, static_cast<std::uint64_t>(c));
    var_uint(u, 0);
    u.push_back(0xa8);  // origin and key bit, any content
    var_uint(u, static_cast<std::uint64_t>(c + 1));
    var_uint(u, 0);
    var_uint(u, 1);
    u.push_back(0x7d);
    var_int(u, static_cast<std::uint64_t>(c));
  }
  u.push_back(0);
  return u;
}

Bytes b8_first() {
  Bytes u;
  var_uint(u, 1);
  var_uint(u, 1);
  var_uint(u, kPendingClients + 1);
  var_uint(u, 0);
  u.push_back(0x28);  // key bit, any content
  var_uint(u, 1);
  text(u, "m");
  text(u, "k");
  var_uint(u, 1);
  u.push_back(0x7d);
  var_int(u, kPendingClients + 1);
  u.push_back(0);
  return u;
}

void b8(const Bytes& waiting, const Bytes& first) {
  Doc doc(1);
  auto m = doc.get_or_create_map("m");
  load(doc, waiting);
  check(m.get(doc.read(), "k") == nullptr, "B8 waits");
  load(doc, first);
  auto r = doc.read();
  const Value* v = m.get(r, "k");
  check(v != nullptr && v->as_integer() == 1 && !r.pending(), "B8 value");
  check(r.encode_state_as_update_v1().size() > waiting.size(), "B8 state");
}

// Each workload with the input it needs, made before it runs, and what
// it does before the part that is timed.
struct Workload {
  std::function<Bytes()> input;
  std::function<std::function<void()>(const Bytes&)> prepare;
};

// A workload that is timed whole.
template <class F>
std::function<std::function<void()>(const Bytes&)> whole(F f) {
  return [f](const Bytes& input) { return std::function<void()>([f, &input] { f(input); }); };
}

// B8's input is the waiting update; the first one is made beforehand.
std::function<void()> b8_prepare(const Bytes& waiting) {
  auto first = std::make_shared<Bytes>(b8_first());
  return [first, &waiting] { b8(waiting, *first); };
}

std::function<void()> b9_prepare(const Bytes& input) {
  auto doc = std::make_shared<Doc>(2);
  load(*doc, input);
  return [doc, &input] { check(state(*doc).size() == input.size(), "B9 state"); };
}

// B10 and B11: the document loaded beforehand; its writing back is timed.
std::function<void()> write_back(const Bytes& input, std::size_t at_least) {
  auto doc = std::make_shared<Doc>(1);
  load(*doc, input);
  return [doc, at_least] { check(state(*doc).size() >= at_least, "written back"); };
}

const std::map<std::string, Workload>& workloads() {
  static const std::map<std::string, Workload> w = {
      {"B1", {nullptr, whole([](const Bytes&) { b1(); })}},
      {"B2", {nullptr, whole([](const Bytes&) { b2(); })}},
      {"B3", {nullptr, whole([](const Bytes&) { b3(); })}},
      {"B4", {nullptr, whole([](const Bytes&) { b4(); })}},
      {"B5", {b5_input, whole(b5)}},
      {"B6", {b6_input, whole(b6)}},
      {"B7", {b7_input, whole(b7)}},
      {"B8", {b8_waiting, b8_prepare}},
      {"B9", {b5_input, b9_prepare}},
      {"B10", {b7_input, [](const Bytes& input) { return write_back(input, input.size()); }}},
      {"B11", {b8_waiting, [](const Bytes& input) { return write_back(input, input.size()); }}},
  };
  return w;
}

// The current or the peak resident size of this process image (the
// kernel's VmHWM, unlike ru_maxrss, starts anew at exec).
long status_kb(const char* field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return 0;
}
long rss_kb() { return status_kb("VmRSS:"); }
long peak_rss_kb() { return status_kb("VmHWM:"); }

int run_one(const std::string& name, int reps, const char* input_file) {
  auto it = workloads().find(name);
  if (it == workloads().end()) {
    std::fprintf(stderr, "unknown workload %s\n", name.c_str());
    return 2;
  }
  Bytes input;
  if (input_file != nullptr) {
    std::ifstream f(input_file, std::ios::binary);
    input.assign(std::istreambuf_iterator<char>(f), {});
  } else if (it->second.input) {
    input = it->second.input();
  }
  std::function<void()> run = it->second.prepare(input);
  long before = rss_kb();
  std::vector<double> ms;
  for (int r = 0; r < reps; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    run();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("{\"ms\": %.3f, \"peak_kb\": %ld}\n", ms[ms.size() / 2], std::max(0L, peak_rss_kb() - before));
  return 0;
}

void BM_Workload(benchmark::State& st, const std::string& name) {
  const Workload& w = workloads().at(name);
  Bytes input = w.input ? w.input() : Bytes{};
  std::function<void()> run = w.prepare(input);
  for (auto _ : st) run();
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--workload") == 0) {
      int reps = 1;
      const char* input = nullptr;
      for (int j = 1; j + 1 < argc; ++j) {
        if (std::strcmp(argv[j], "--reps") == 0) reps = std::max(1, std::atoi(argv[j + 1]));
        if (std::strcmp(argv[j], "--input") == 0) input = argv[j + 1];
      }
      return run_one(argv[i + 1], reps, input);
    }
  }
  for (const auto& [name, w] : workloads())
    benchmark::RegisterBenchmark(("BM_" + name).c_str(), BM_Workload, name)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
