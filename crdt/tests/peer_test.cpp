// Runs the scenario table of tests/data/scenarios.txt with our document and,
// in one Node process, with yjs (tests/peer/yjs_peer.mjs), and compares the
// transcripts: content, state vectors and update bytes. Every whole-state
// update each side produced is then loaded by the other side. Then random
// scenarios, random rooms of yjs peers, and random rooms whose peers nest
// types in the maps of a document with an undo manager, followed byte for
// byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "test_paths.hpp"
#include "tolvarine/crdt/document.hpp"
#include "tolvarine/crdt/undo_manager.hpp"
#include "tolvarine/crdt/updates.hpp"

using namespace tolvarine::crdt;

namespace {

// Transcripts are compared as strings, so the form is fixed: lowercase, two digits a byte, high
// half first, as in 0x0a 0xff giving "0aff". No bytes give an empty string, not the "-" that unhex
// accepts.
std::string hex(std::span<const std::uint8_t> b) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (auto c : b) {
    s += digits[c >> 4];
    s += digits[c & 15];
  }
  return s;
}

// "-" stands for no bytes, because words() splits on whitespace and can't return an empty word.
// Digits are taken in pairs, and the loop bound drops a lone last digit.
Bytes unhex(const std::string& s) {
  Bytes b;
  if (s == "-") return b;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2)
    b.push_back(static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return b;
}

// Runs of whitespace count as one separator, so a value in a scenario or transcript can't contain
// a space. A blank line gives an empty vector, which callers must rule out before they look at
// w[0].
std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  return w;
}

std::string render_value(const Value& v) {
  if (auto b = v.as_bytes()) return "b:" + hex(*b);
  if (auto b = v.as_bool()) return *b ? "true" : "false";
  if (auto t = v.as_text()) return "s:" + *t;
  if (auto n = v.as_number()) {
    // Whole numbers below 2^53 in magnitude print as decimals, so an integer 3 and a double 3.0
    // both give "n:3". The limit also keeps the cast to long long in range. Everything else,
    // including NaN, the infinities and -0.0, prints its bit pattern, so equal text means equal
    // bits: 2.25 gives "f:4002000000000000".
    if (std::trunc(*n) == *n && std::fabs(*n) < 9007199254740992.0 && !(*n == 0 && std::signbit(*n)))
      return "n:" + std::to_string(static_cast<long long>(*n));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(*n)));
    return std::string("f:") + buf;
  }
  return "other";
}

// Names and entries are sorted and duplicate names dropped, so the text depends on the content
// alone and not on the order of insertion or iteration. With a=1 and b=true in "m" and nothing in
// "n", the result is "m{a=n:1,b=true}".
std::string render_content(Doc& doc, const std::vector<std::string>& names) {
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // One read transaction covers all the maps, so the text describes a single state of the
  // document.
  auto txn = doc.read();
  std::string out;
  for (const auto& name : sorted) {
    // The list may name maps this document doesn't have. Those are skipped just like empty maps
    // below, so having an empty map and having none render alike.
    auto map = txn.find_map(name);
    if (!map) continue;
    std::vector<std::pair<std::string, std::string>> entries;
    map->for_each(txn,
                  [&](std::string_view k, const Value& v) { entries.emplace_back(std::string(k), render_value(v)); });
    if (entries.empty()) continue;
    std::sort(entries.begin(), entries.end());
    if (!out.empty()) out += ' ';
    out += name + '{';
    for (std::size_t i = 0; i < entries.size(); ++i) out += (i ? "," : "") + entries[i].first + '=' + entries[i].second;
    out += '}';
  }
  return out;
}

// A type word that isn't listed, "float" among them, is read as a double. The number parsers throw
// on text they can't read.
Value parse_value(const std::string& type, const std::string& text) {
  if (type == "bytes") return Value::bytes(unhex(text));
  if (type == "bool") return Value::boolean(text == "true");
  if (type == "text") return Value::text(text);
  if (type == "int") return Value::integer(std::stoll(text));
  return Value::number(std::stod(text));
}

// A variable that is set but empty counts as unset. Other text must start with a number, or
// std::stoull throws.
std::uint64_t env_number(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0' ? std::stoull(v) : fallback;
}

// Whether structs and deletes wait, and for which clocks.
std::string pending_summary(Doc& doc) {
  auto p = doc.read().pending();
  std::string w;
  if (p)
    for (const auto& [client, clock] : p->waits_for.entries())
      w += (w.empty() ? "" : ";") + std::to_string(client) + ":" + std::to_string(clock);
  // The result has no spaces, so it stays one word when words() splits a transcript line. Nothing
  // pending gives "s=0,d=0,w=-"; structs that wait for clock 3 of client 5 give "s=1,d=0,w=5:3".
  return std::string("s=") + (p && p->structs ? "1" : "0") + ",d=" + (p && p->deletes ? "1" : "0") +
         ",w=" + (w.empty() ? "-" : w);
}

struct Scenario {
  std::string name;
  std::vector<std::string> lines;
};

// The first line that isn't blank must start a scenario, since later lines are added to
// out.back(). A file that can't be opened gives an empty list, which the caller has to check for.
std::vector<Scenario> read_scenarios(const std::string& path) {
  std::ifstream in(path);
  std::vector<Scenario> out;
  for (std::string raw; std::getline(in, raw);) {
    // Cuts a comment off the line. Without a '#', find returns npos and substr keeps the whole
    // line.
    std::string line = raw.substr(0, raw.find('#'));
    auto w = words(line);
    if (w.empty()) continue;
    if (w[0] == "scenario") out.push_back({w[1], {}});
    else out.back().lines.push_back(line);
  }
  return out;
}

// Our side of the scenario language (see the file's header).
struct Runner {
  struct Peer {
    std::shared_ptr<Doc> doc;
    std::unique_ptr<UndoManager> um;
    // Time as the undo manager sees it: it starts here and moves only with "wait" steps.
    std::int64_t now = 1'000'000;
    // Holds the transaction between "begin" and "commit". As the last member it is destroyed
    // first, so a transaction still open ends before the undo manager and the document go.
    std::optional<WriteTransaction> open;
  };
  // The undo manager's clock keeps a plain pointer to its Peer, so a Peer must not move while its
  // manager lives. Each one therefore has its own allocation.
  std::map<std::string, std::unique_ptr<Peer>> peers;
  // Unlike in unhex, "-" here is one zero byte: an encoded state vector that lists no clients.
  // "diff P0 - u1" therefore stores the whole state of P0 as u1.
  std::map<std::string, Bytes> blobs{{"-", Bytes{0}}};
  std::vector<std::string> names;  // root maps used anywhere
  std::vector<std::string> out;
  std::vector<std::string> states;  // whole-state updates, for the other side

  // Between "begin" and "commit" the change joins the peer's open transaction. Otherwise it gets
  // one of its own, which commits when the block ends, so each lone "set" or "del" is a separate
  // commit.
  void with_txn(Peer& p, const std::function<void(WriteTransaction&)>& f) {
    if (p.open) {
      f(*p.open);
    } else {
      auto txn = p.doc->write();
      f(txn);
    }
  }
  MapRef map(Peer& p, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    // While the peer has a write transaction open, the map must come through that transaction
    // rather than through the document.
    if (p.open) return p.open->get_or_create_map(name);
    return p.doc->get_or_create_map(name);
  }

  // Runs one line of a scenario and adds any output to `out`. Steps that work on blobs alone, and
  // "doc", which creates its peer, come first; from the peers.at lookup on, the second word must
  // name an existing peer. An ASSERT that fails here only returns from this method, so the caller
  // has to look for fatal failures after each step.
  void step(const std::string& line) {
    auto w = words(line);
    const std::string& cmd = w[0];
    if (cmd == "doc") {
      auto p = std::make_unique<Peer>();
      p->doc = std::make_shared<Doc>(std::stoull(w[2]));
      peers[w[1]] = std::move(p);
      return;
    }
    if (cmd == "hex") {
      out.push_back("hex " + w[1] + " " + hex(blobs.at(w[1])));
      return;
    }
    if (cmd == "merge") {
      std::vector<Bytes> updates;
      // The first name receives the result and the rest are inputs in the order given: "merge u3
      // u1 u2" stores the merge of u1 and u2 as u3.
      for (std::size_t i = 2; i < w.size(); ++i) updates.push_back(blobs.at(w[i]));
      auto merged = merge_updates_v1(updates);
      ASSERT_TRUE(merged) << merged.error();
      blobs[w[1]] = *merged;
      return;
    }
    if (cmd == "diffu") {
      // "diffu d u s" cuts update u down to what state vector s lacks, working on the bytes
      // without a document.
      auto d = diff_update_v1(blobs.at(w[2]), blobs.at(w[3]));
      ASSERT_TRUE(d) << d.error();
      blobs[w[1]] = *d;
      return;
    }
    if (cmd == "svu") {
      auto sv = encode_state_vector_from_update_v1(blobs.at(w[2]));
      ASSERT_TRUE(sv) << sv.error();
      blobs[w[1]] = *sv;
      return;
    }
    Peer& p = *peers.at(w[1]);
    if (cmd == "begin") {
      // "begin P0 guard" passes "guard" to write, while "begin P0" passes nullopt. The transaction
      // then stays in the peer across the following steps.
      p.open.emplace(p.doc->write(w.size() > 2 ? std::optional<std::string>(w[2]) : std::nullopt));
    } else if (cmd == "commit") {
      // Destroying the transaction is what commits it.
      p.open.reset();
    } else if (cmd == "set") {
      // The map is looked up before with_txn runs. Inside a transaction that with_txn opened
      // itself, p.open is still empty, and map() would go to the document while that transaction
      // is held.
      MapRef m = map(p, w[2]);
      with_txn(p, [&](WriteTransaction& t) { m.insert(t, w[3], parse_value(w[4], w.size() > 5 ? w[5] : "")); });
    } else if (cmd == "del") {
      MapRef m = map(p, w[2]);
      with_txn(p, [&](WriteTransaction& t) { m.remove(t, w[3]); });
    } else if (cmd == "sv") {
      blobs[w[2]] = p.doc->read().encode_state_vector_v1();
    } else if (cmd == "diff") {
      auto since = StateVector::decode_v1(blobs.at(w[2]));
      ASSERT_TRUE(since.has_value());
      blobs[w[3]] = p.doc->read().encode_state_as_update_v1(*since);
    } else if (cmd == "send") {
      Peer& to = *peers.at(w[2]);
      // The receiver's state vector limits the update to what it doesn't have yet. Each read
      // transaction here is a temporary that ends with its statement, so none is still open when
      // the update is applied.
      StateVector since = to.doc->read().state_vector();
      Bytes u = p.doc->read().encode_state_as_update_v1(since);
      auto r = to.doc->apply_update_v1(u, "remote");
      ASSERT_TRUE(r.has_value()) << r.error();
    } else if (cmd == "apply") {
      auto r = p.doc->apply_update_v1(blobs.at(w[2]), w.size() > 3 ? w[3] : "remote");
      ASSERT_TRUE(r.has_value()) << r.error();
    } else if (cmd == "um") {
      UndoOptions options;
      // Reading the peer's own time makes the grouping of changes depend on the "wait" steps and
      // not on how fast the test runs.
      options.clock = [peer = &p] { return peer->now; };
      // The first map goes to the constructor and any others widen the scope, so "um P0 m n"
      // tracks both m and n.
      p.um = std::make_unique<UndoManager>(p.doc, map(p, w[2]), options);
      for (std::size_t i = 3; i < w.size(); ++i) p.um->expand_scope(map(p, w[i]));
    } else if (cmd == "undo") {
      out.push_back("undo " + w[1] + (p.um->undo() ? " true" : " false"));
    } else if (cmd == "redo") {
      out.push_back("redo " + w[1] + (p.um->redo() ? " true" : " false"));
    } else if (cmd == "stop") {
      p.um->stop_capturing();
    } else if (cmd == "wait") {
      p.now += std::stoll(w[2]);
    } else if (cmd == "dump") {
      // `names` holds the maps used by any peer so far, not just by this one. The content is
      // rendered before the transaction below opens; the state and the state vector both come from
      // that one transaction and so belong together.
      std::string content = render_content(*p.doc, names);
      auto txn = p.doc->read();
      Bytes state = txn.encode_state_as_update_v1();
      // The order matters: compare_with_yjs matches these states by position with the lines of the
      // "load" section.
      states.push_back(hex(state));
      out.push_back("dump " + w[1] + " " + content + " sv=" + hex(txn.encode_state_vector_v1()) +
                    " state=" + hex(state));
    } else if (cmd == "pending") {
      out.push_back("pending " + w[1] + " " + pending_summary(*p.doc));
    } else if (cmd == "same") {
      // Compares what the maps show, not the encoded bytes.
      bool same = render_content(*p.doc, names) == render_content(*peers.at(w[2])->doc, names);
      out.push_back("same " + w[1] + " " + w[2] + (same ? " true" : " false"));
    } else {
      ADD_FAILURE() << "unknown step: " << line;
    }
  }
};

// Returns whatever the command printed on standard output; a caller that wants error messages too
// adds 2>&1. A pipe that can't be opened gives an empty string and the exit status isn't passed
// on, so callers judge success by the text.
std::string run_command(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  pclose(pipe);
  return out;
}

// Splits a transcript at its "## name" lines. Lines before the first header are dropped, and a
// header that comes again continues its earlier section. `cur` stays valid as sections are added
// because std::map doesn't move its elements.
std::map<std::string, std::vector<std::string>> sections(const std::string& text) {
  std::map<std::string, std::vector<std::string>> out;
  std::vector<std::string>* cur = nullptr;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) cur = &out[line.substr(3)];
    else if (cur != nullptr) cur->push_back(line);
  }
  return out;
}

// Runs the scenarios (read from `file`) on both sides and compares.
void compare_with_yjs(const std::vector<Scenario>& scenarios, const std::string& file) {
  const std::string node_modules = TOLVARINE_NODE_MODULES;
  ASSERT_TRUE(std::filesystem::exists(node_modules + "/yjs/dist/yjs.mjs")) << "run scripts/setup to install yjs";
  std::map<std::string, std::vector<std::string>> ours;
  std::map<std::string, std::string> our_contents;  // whole state hex -> our content
  std::vector<std::string> our_states;
  for (const auto& s : scenarios) {
    Runner r;
    for (const auto& line : s.lines) {
      r.step(line);
      // A failed ASSERT has only left step(), so without this test the scenario would go on from a
      // half-finished step.
      if (::testing::Test::HasFatalFailure()) FAIL() << "scenario " << s.name << ": " << line;
    }
    ours[s.name] = r.out;
    for (const auto& st : r.states) our_states.push_back(st);
  }

  // The process id keeps test programs that run at the same time out of each other's files.
  auto dir = std::filesystem::temp_directory_path() / ("crdt_peer_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The enclosing block closes the stream, so the file is complete before Node reads it.
    std::ofstream load(dir / "load.txt");
    for (const auto& st : our_states) load << st << '\n';
  }
  std::string script = std::string(TOLVARINE_SOURCE_DIR) + "/crdt/tests/peer/yjs_peer.mjs";
  // Error output is mixed into the transcript on purpose: if the script fails, there is no "load"
  // section and the assertion below prints what Node said.
  std::string theirs_text = run_command("node '" + script + "' '" + node_modules + "' '" + file + "' '" +
                                        (dir / "load.txt").string() + "' 2>&1");
  std::filesystem::remove_all(dir);
  auto theirs = sections(theirs_text);
  ASSERT_TRUE(theirs.count("load")) << "node did not run the harness:\n" << theirs_text;

  for (const auto& s : scenarios) {
    const auto& a = ours[s.name];
    const auto& b = theirs[s.name];
    EXPECT_EQ(a.size(), b.size()) << "scenario " << s.name;
    // Compares only the lines both sides have, so a difference in length, reported above, doesn't
    // index past the shorter list.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      EXPECT_EQ(a[i], b[i]) << "scenario " << s.name << ", output line " << i + 1;
  }

  // Every root map name the scenarios use.
  std::vector<std::string> names;
  // The fresh documents below need every map name up front, so the names are taken from the
  // scenario text: the third word of "set" and "del", and all words after the peer in "um". Maps a
  // document lacks are skipped when rendered, so extra names do no harm.
  for (const auto& s : scenarios)
    for (const auto& line : s.lines) {
      auto w = words(line);
      if ((w[0] == "set" || w[0] == "del") && w.size() > 2) names.push_back(w[2]);
      if (w[0] == "um")
        for (std::size_t k = 2; k < w.size(); ++k) names.push_back(w[k]);
    }

  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());

  // yjs loads what we wrote: same content, and it writes the same bytes back.
  const auto& loaded = theirs["load"];
  ASSERT_EQ(loaded.size(), our_states.size());
  for (std::size_t i = 0; i < our_states.size(); ++i) {
    Doc fresh(999999);
    auto r = fresh.apply_update_v1(unhex(our_states[i]));
    ASSERT_TRUE(r.has_value()) << r.error();
    // Builds the same form as a line of the "load" section. It checks our own reload and the one
    // in yjs at once: both must show the same content and write the same bytes.
    std::string ours_loaded = render_content(fresh, names) + " state=" + hex(fresh.read().encode_state_as_update_v1());
    EXPECT_EQ(ours_loaded, loaded[i]) << "update " << our_states[i];
  }

  // We load what yjs wrote: the content yjs showed for it.
  std::size_t checked = 0;
  for (const auto& s : scenarios) {
    for (const auto& line : theirs[s.name]) {
      if (line.rfind("dump ", 0) != 0) continue;
      auto sv_at = line.find(" sv=");
      auto state_at = line.find(" state=");
      // Position 5 is where the peer name starts, so the next space ends it. In "dump P0 m{a=n:1}
      // sv=..." the content runs from 8 to 16. With no content, the line has two spaces in a row,
      // both positions are 8, and the result is empty.
      auto content_at = line.find(' ', 5) + 1;
      std::string content = sv_at > content_at ? line.substr(content_at, sv_at - content_at) : "";
      Doc fresh(888888);
      // Skips the seven characters of " state=" and takes the rest of the line.
      auto r = fresh.apply_update_v1(unhex(line.substr(state_at + 7)));
      ASSERT_TRUE(r.has_value()) << r.error();
      EXPECT_EQ(render_content(fresh, names), content) << "scenario " << s.name << ": " << line;
      ++checked;
    }
  }
  // Shows that the loop above did find the dumps, one for each of ours; without it, a transcript
  // with no dumps would skip this half of the comparison unnoticed.
  EXPECT_EQ(checked, our_states.size());
}

TEST(YjsPeer, ScenariosMatchYjs) {
  const std::string file = std::string(TOLVARINE_TEST_DATA) + "/scenarios.txt";
  auto scenarios = read_scenarios(file);
  // An unreadable file gives no scenarios, and the comparison would then have nothing to compare.
  ASSERT_GE(scenarios.size(), 10u);
  compare_with_yjs(scenarios, file);
}

// Scenarios of three or ten peers drawn from a seed: interleaved sets and
// removals, transactions, state vectors and diffs delivered late, shuffled
// and twice, merged and cut-down updates, pending state, undo and redo.
std::vector<Scenario> random_scenarios(std::uint64_t seed, std::size_t count) {
  std::mt19937_64 rng(seed);
  // n must not be zero, so the steps below test that a list has entries before they draw from it.
  // All choices come from the one generator, so adding or removing a draw changes everything after
  // it for the same seed.
  auto below = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
  const char* maps[] = {"m", "n", "o"};
  std::vector<Scenario> out;
  for (std::size_t c = 0; c < count; ++c) {
    Scenario s{"random_" + std::to_string(seed) + "_" + std::to_string(c), {}};
    const std::size_t peers = below(4) == 0 ? 10 : 3;
    std::vector<std::string> names;
    for (std::size_t p = 0; p < peers; ++p) {
      names.push_back("P" + std::to_string(p));
      // Client ids run from 1 to 0xfffffffe, so they fit in 32 bits and 0 is not used.
      s.lines.push_back("doc " + names.back() + " " + std::to_string(1 + rng() % 0xfffffffe));
    }
    const bool undo = below(2) == 0;
    // Only P0 gets an undo manager, and it is set up before any change. It covers m and n but not
    // o, so the scenarios also hold changes outside its scope.
    if (undo) s.lines.push_back("um P0 m n");
    std::vector<std::string> svs, updates;
    std::size_t blob = 0;
    // All kinds share one counter, so no blob name is given twice in a scenario: u0, s1, u2.
    auto fresh = [&](const char* kind) { return std::string(kind) + std::to_string(blob++); };
    std::vector<std::size_t> open;  // peers inside a transaction
    auto peer = [&] { return names[below(peers)]; };
    auto value = [&]() -> std::string {
      switch (below(5)) {
        case 0: return "int " + std::to_string(static_cast<int>(below(2000)) - 1000);
        // The .25 is exact in binary and keeps the number from being whole, so these values take
        // the bit-pattern form in render_value.
        case 1: return "float " + std::to_string(below(1000)) + ".25";
        case 2: return "text t" + std::to_string(below(50));
        case 3: return "bool " + std::string(below(2) ? "true" : "false");
        default: return "bytes " + std::string(below(2) ? "0aff" : "-");
      }
    };
    const std::size_t steps = 20 + below(60);
    for (std::size_t i = 0; i < steps; ++i) {
      std::string p = peer(), q = peer();
      std::string key = std::string(1, static_cast<char>('a' + below(5)));
      // The number of cases sets the weight: a set comes up 4 times in 16, an apply 3, a diff 2,
      // and the others once each.
      switch (below(16)) {
        case 0:
        case 1:
        case 2:
        case 3: s.lines.push_back("set " + p + " " + maps[below(3)] + " " + key + " " + value()); break;
        case 4: s.lines.push_back("del " + p + " " + maps[below(3)] + " " + key); break;
        case 5: {
          // A transaction of a few changes (never around other steps).
          s.lines.push_back("begin " + p + (below(4) == 0 ? " guard" : ""));
          for (std::size_t k = 0, n = 1 + below(4); k < n; ++k) {
            std::string line = std::string(below(4) ? "set " : "del ") + p + " " + maps[below(3)] + " " +
                               std::string(1, static_cast<char>('a' + below(5)));
            if (line[0] == 's') line += " " + value();
            s.lines.push_back(line);
          }
          // "commit" follows in the same batch of lines because other steps, such as "send" and
          // "dump", open transactions of their own on the peer's document.
          s.lines.push_back("commit " + p);
          break;
        }
        case 6:
        case 7: {
          // The state vector may come from another peer or an earlier moment. The update can then
          // start after something its receiver lacks, which is how pending state arises.
          std::string sv = svs.empty() || below(3) == 0 ? "-" : svs[below(svs.size())];
          std::string u = fresh("u");
          s.lines.push_back("diff " + p + " " + sv + " " + u);
          updates.push_back(u);
          break;
        }
        case 8: {
          std::string sv = fresh("s");
          s.lines.push_back("sv " + p + " " + sv);
          svs.push_back(sv);
          break;
        }
        case 9:
        case 10:
        case 11:
          // Updates stay in the list after use, so the same one can reach a peer again, or a peer
          // it came from.
          if (!updates.empty()) s.lines.push_back("apply " + p + " " + updates[below(updates.size())]);
          break;
        case 12:
          if (p != q) s.lines.push_back("send " + p + " " + q);
          break;
        case 13:
          if (updates.size() >= 2) {
            std::string m = fresh("u"), line = "merge " + m;
            for (std::size_t k = 0, n = 2 + below(3); k < n; ++k) line += " " + updates[below(updates.size())];
            s.lines.push_back(line);
            s.lines.push_back("hex " + m);
            updates.push_back(m);
          }
          break;
        case 14:
          if (!updates.empty() && !svs.empty()) {
            std::string d = fresh("u"), v = fresh("s");
            std::string u = updates[below(updates.size())];
            s.lines.push_back("diffu " + d + " " + u + " " + svs[below(svs.size())]);
            s.lines.push_back("svu " + v + " " + u);
            s.lines.push_back("hex " + d);
            s.lines.push_back("hex " + v);
            // New names join the lists only after the lines that create their blobs, so a later
            // line can't name a blob that doesn't exist yet.
            updates.push_back(d);
            svs.push_back(v);
          }
          break;
        default:
          // Without the manager, only "pending" is produced: the undo steps use P0's manager
          // without checking that there is one.
          if (undo && below(2) == 0) {
            const char* ops[] = {"undo P0", "redo P0", "stop P0", "wait P0 600"};
            s.lines.push_back(ops[below(4)]);
          } else {
            s.lines.push_back("pending " + p);
          }
          break;
      }
    }
    // Taken before the exchange below, since the sends can supply what the waiting changes need.
    for (const auto& p : names) s.lines.push_back("pending " + p);
    for (const auto& p : names)
      for (const auto& q : names)
        if (p != q) s.lines.push_back("send " + p + " " + q);
    for (const auto& p : names) s.lines.push_back("dump " + p);
    // The answer is part of the output, true or false. What the test requires is that yjs gives
    // the same one.
    for (std::size_t p = 1; p < peers; ++p) s.lines.push_back("same P0 " + names[p]);
    out.push_back(std::move(s));
  }
  return out;
}

TEST(YjsPeer, RandomScenariosMatchYjs) {
  const std::uint64_t seed = env_number("TOLVARINE_YJS_SEED", 1);
  auto scenarios = random_scenarios(seed, env_number("TOLVARINE_YJS_SCENARIOS", 300));
  // Node reads its scenarios from a file, so the lines are written out exactly as our side runs
  // them. A failure names its scenario as random_, the seed and an index; the same seed draws the
  // same scenarios again in the same build.
  auto file = std::filesystem::temp_directory_path() / ("crdt_random_" + std::to_string(::getpid()) + ".txt");
  {
    std::ofstream f(file);
    for (const auto& s : scenarios) {
      f << "scenario " << s.name << '\n';
      for (const auto& l : s.lines) f << l << '\n';
    }
  }
  compare_with_yjs(scenarios, file.string());
  // Setting the variable, even to nothing, keeps the file so that a failing scenario can be looked
  // at.
  if (std::getenv("TOLVARINE_KEEP_SCENARIOS") == nullptr) std::filesystem::remove(file);
}

}  // namespace

namespace {

// Rooms of yjs peers generated from a seed (tests/peer/yjs_rooms.mjs): our
// receiver gets the same deliveries as yjs's and must hold the same bytes,
// state vector and pending state after each; the update utilities must give
// yjs's bytes. TOLVARINE_YJS_SEED and TOLVARINE_YJS_CASES choose the rooms.
TEST(YjsPeer, RandomRoomsMatchYjs) {
  const std::string node_modules = TOLVARINE_NODE_MODULES;
  ASSERT_TRUE(std::filesystem::exists(node_modules + "/yjs/dist/yjs.mjs")) << "run scripts/setup to install yjs";
  const std::uint64_t seed = env_number("TOLVARINE_YJS_SEED", 1), cases = env_number("TOLVARINE_YJS_CASES", 200);
  std::string script = std::string(TOLVARINE_SOURCE_DIR) + "/crdt/tests/peer/yjs_rooms.mjs";
  std::string transcript = run_command("node '" + script + "' '" + node_modules + "' " + std::to_string(seed) + " " +
                                       std::to_string(cases) + " 2>&1");
  std::istringstream in(transcript);
  std::unique_ptr<Doc> receiver;
  std::string where;
  std::size_t counts[7] = {};
  int failures = 0;
  // Records a mismatch without ending the test, so one run can show several. The loop stops after
  // ten.
  auto check = [&](bool ok, const std::string& what) {
    if (ok) return;
    ADD_FAILURE() << where << ": " << what;
    ++failures;
  };
  for (std::string line; std::getline(in, line) && failures < 10;) {
    auto w = words(line);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    if (cmd == "case") {
      // Each case starts from an empty document. A transcript must open with a "case" line, since
      // the other steps use the receiver.
      receiver = std::make_unique<Doc>(0x7fffffff);
      where = "seed " + std::to_string(seed) + " case " + w[1];
      ++counts[0];
    } else if (cmd == "deliver") {
      auto r = receiver->apply_update_v1(unhex(w[1]));
      check(r.has_value(), "refused " + w[1] + ": " + (r ? "" : r.error()));
      ++counts[1];
    } else if (cmd == "check") {
      auto txn = receiver->read();
      // The expected bytes are in the line itself, so everything yjs produced is compared as hex
      // without a second call to Node.
      check(hex(txn.encode_state_as_update_v1()) == w[1],
            "state " + hex(txn.encode_state_as_update_v1()) + " != " + w[1]);
      check(hex(txn.encode_state_vector_v1()) == (w[2] == "-" ? "" : w[2]), "state vector");
      // Ends this read transaction first, as pending_summary opens its own.
      txn.release();
      check(pending_summary(*receiver) == w[3], "pending " + pending_summary(*receiver) + " != " + w[3]);
      ++counts[2];
    } else if (cmd == "diff") {
      auto since = StateVector::decode_v1(unhex(w[1]));
      ASSERT_TRUE(since);
      check(hex(receiver->read().encode_state_as_update_v1(*since)) == w[2], "diff since " + w[1]);
      ++counts[3];
    } else if (cmd == "whole") {
      Doc fresh(5);
      auto r = fresh.apply_update_v1(unhex(w[1]));
      // A round trip: loading a whole state and encoding it again must give the same bytes.
      check(r.has_value() && hex(fresh.read().encode_state_as_update_v1()) == w[1],
            "whole state " + w[1] + " written back as " + hex(fresh.read().encode_state_as_update_v1()));
      ++counts[4];
    } else if (cmd == "merge") {
      std::vector<Bytes> updates;
      // The last word is the expected result and is left out of the inputs: "merge A B C" means
      // that A and B must merge to C.
      for (std::size_t i = 1; i + 1 < w.size(); ++i) updates.push_back(unhex(w[i]));
      auto merged = merge_updates_v1(updates);
      check(merged && hex(*merged) == w.back(),
            "merge of " + line + " gave " + (merged ? hex(*merged) : merged.error()));
      ++counts[5];
    } else if (cmd == "diffu") {
      auto d = diff_update_v1(unhex(w[1]), unhex(w[2]));
      check(d && hex(*d) == w[3], "diff of " + w[1] + " since " + w[2] + " gave " + (d ? hex(*d) : d.error()));
      ++counts[6];
    } else if (cmd == "svu") {
      auto sv = encode_state_vector_from_update_v1(unhex(w[1]));
      check(sv && hex(*sv) == (w[2] == "-" ? "" : w[2]), "state vector of " + w[1]);
    } else {
      // Any other first word ends the test. This is also where an error message from Node ends up,
      // as its error output is part of the transcript.
      FAIL() << "node did not run the rooms:\n" << transcript.substr(0, 2000);
    }
  }
  // Guards against a transcript that is empty or cut short, which would otherwise pass with few or
  // no checks. The next two lines make sure that merges and diffs were among them.
  EXPECT_EQ(counts[0], cases);
  EXPECT_GT(counts[5], 0u);
  EXPECT_GT(counts[6], 0u);
}

}  // namespace

namespace {

// Rooms of yjs peers that nest types in the maps of a document with an undo
// manager (tests/peer/yjs_undo_rooms.mjs): our document takes the same part
// as the yjs one there and must hold the same bytes after every step.
// TOLVARINE_YJS_SEED and TOLVARINE_YJS_UNDO_CASES choose the rooms.
TEST(YjsPeer, NestedTypesUnderUndoMatchYjs) {
  const std::string node_modules = TOLVARINE_NODE_MODULES;
  ASSERT_TRUE(std::filesystem::exists(node_modules + "/yjs/dist/yjs.mjs")) << "run scripts/setup to install yjs";
  const std::uint64_t seed = env_number("TOLVARINE_YJS_SEED", 1), cases = env_number("TOLVARINE_YJS_UNDO_CASES", 150);
  std::string script = std::string(TOLVARINE_SOURCE_DIR) + "/crdt/tests/peer/yjs_undo_rooms.mjs";
  std::string transcript = run_command("node '" + script + "' '" + node_modules + "' " + std::to_string(seed) + " " +
                                       std::to_string(cases) + " 2>&1");
  std::istringstream in(transcript);
  std::shared_ptr<Doc> doc;
  std::unique_ptr<UndoManager> um;
  std::optional<MapRef> m, n;
  std::string where;
  std::size_t seen_cases = 0, checks = 0;
  int failures = 0;
  bool broken = false;  // this case: skip to the next after a mismatch
  for (std::string line; std::getline(in, line) && failures < 5;) {
    auto w = words(line);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    if (cmd == "case") {
      // The old manager goes first, before the document it works on is replaced.
      um.reset();
      doc = std::make_shared<Doc>(std::stoull(w[2]));
      m = doc->get_or_create_map("m");
      n = doc->get_or_create_map("n");
      UndoOptions options;
      // With the clock standing still as well, time can't split changes into separate undo steps;
      // the "stop" lines in the transcript do that.
      options.capture_timeout = std::chrono::milliseconds(1'000'000'000'000);
      options.clock = [] { return std::int64_t{1000}; };
      um = std::make_unique<UndoManager>(doc, *m, options);
      um->expand_scope(*n);
      where = "seed " + std::to_string(seed) + " case " + w[1];
      broken = false;
      ++seen_cases;
      continue;
    }
    // After a mismatch the documents have parted, and later checks would only repeat the same
    // difference. The "case" branch above runs before this test, so the next case starts afresh.
    if (broken) continue;
    if (cmd == "apply") {
      // "-" means the update is applied with no origin; any other word is passed on as it stands.
      auto r = doc->apply_update_v1(unhex(w[1]), w[2] == "-" ? std::nullopt : std::optional<std::string>(w[2]));
      if (!r) ADD_FAILURE() << where << ": refused " << w[1] << ": " << r.error();
    } else if (cmd == "set" || cmd == "del") {
      MapRef map = w[1] == "m" ? *m : *n;
      // The transaction ends with this branch, so the change is committed before the next line is
      // read.
      auto t = doc->write();
      if (cmd == "del") map.remove(t, w[2]);
      else map.insert(t, w[2], parse_value(w[3], w[4]));
    } else if (cmd == "undo" || cmd == "redo") {
      bool changed = cmd == "undo" ? um->undo() : um->redo();
      // The returned value must agree too: undo and redo have to report a change exactly when yjs
      // did.
      if (changed != (w[1] == "true")) {
        ADD_FAILURE() << where << ": " << line << " changed " << (changed ? "" : "nothing");
        broken = true;
        ++failures;
      }
    } else if (cmd == "stop") {
      um->stop_capturing();
    } else if (cmd == "check") {
      ++checks;
      std::string ours = hex(doc->read().encode_state_as_update_v1());
      if (ours != (w[1] == "-" ? "" : w[1])) {
        ADD_FAILURE() << where << ", check " << checks << ": state " << ours << " != " << w[1];
        broken = true;
        ++failures;
      }
    } else {
      FAIL() << "node did not run the rooms:\n" << transcript.substr(0, 2000);
    }
  }
  EXPECT_EQ(seen_cases, cases);
  // Asks for more than ten checks a case on average, over 1500 for the default 150 cases, so a
  // transcript that compares little doesn't pass.
  EXPECT_GT(checks, cases * 10);
}

}  // namespace
