// Runs the scenario table of tests/data/scenarios.txt with our document and,
// in one Node process, with yjs (tests/peer/yjs_peer.mjs), and compares the
// transcripts: content, state vectors and update bytes. Every whole-state
// update each side produced is then loaded by the other side.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tolvarine/crdt/document.hpp"
#include "tolvarine/crdt/undo_manager.hpp"

using namespace tolvarine::crdt;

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

Bytes unhex(const std::string& s) {
  Bytes b;
  if (s == "-") return b;
  for (std::size_t i = 0; i + 1 < s.size(); i += 2)
    b.push_back(static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)));
  return b;
}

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
    if (std::trunc(*n) == *n && std::fabs(*n) < 9007199254740992.0 && !(*n == 0 && std::signbit(*n)))
      return "n:" + std::to_string(static_cast<long long>(*n));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(*n)));
    return std::string("f:") + buf;
  }
  return "other";
}

std::string render_content(Doc& doc, const std::vector<std::string>& names) {
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  auto txn = doc.read();
  std::string out;
  for (const auto& name : sorted) {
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

Value parse_value(const std::string& type, const std::string& text) {
  if (type == "bytes") return Value::bytes(unhex(text));
  if (type == "bool") return Value::boolean(text == "true");
  if (type == "text") return Value::text(text);
  if (type == "int") return Value::integer(std::stoll(text));
  return Value::number(std::stod(text));
}

struct Scenario {
  std::string name;
  std::vector<std::string> lines;
};

std::vector<Scenario> read_scenarios(const std::string& path) {
  std::ifstream in(path);
  std::vector<Scenario> out;
  for (std::string raw; std::getline(in, raw);) {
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
    std::int64_t now = 1'000'000;
    std::optional<WriteTransaction> open;
  };
  std::map<std::string, std::unique_ptr<Peer>> peers;
  std::map<std::string, Bytes> blobs{{"-", Bytes{0}}};
  std::vector<std::string> names;  // root maps used anywhere
  std::vector<std::string> out;
  std::vector<std::string> states;  // whole-state updates, for the other side

  void with_txn(Peer& p, const std::function<void(WriteTransaction&)>& f) {
    if (p.open) {
      f(*p.open);
    } else {
      auto txn = p.doc->write();
      f(txn);
    }
  }
  MapRef map(Peer& p, const std::string& name) {
    names.push_back(name);
    if (p.open) return p.open->get_or_create_map(name);
    return p.doc->get_or_create_map(name);
  }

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
    Peer& p = *peers.at(w[1]);
    if (cmd == "begin") {
      p.open.emplace(p.doc->write(w.size() > 2 ? std::optional<std::string>(w[2]) : std::nullopt));
    } else if (cmd == "commit") {
      p.open.reset();
    } else if (cmd == "set") {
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
      StateVector since = to.doc->read().state_vector();
      Bytes u = p.doc->read().encode_state_as_update_v1(since);
      auto r = to.doc->apply_update_v1(u, "remote");
      ASSERT_TRUE(r.has_value()) << r.error();
    } else if (cmd == "apply") {
      auto r = p.doc->apply_update_v1(blobs.at(w[2]), w.size() > 3 ? w[3] : "remote");
      ASSERT_TRUE(r.has_value()) << r.error();
    } else if (cmd == "um") {
      UndoOptions options;
      options.clock = [peer = &p] { return peer->now; };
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
      std::string content = render_content(*p.doc, names);
      auto txn = p.doc->read();
      Bytes state = txn.encode_state_as_update_v1();
      states.push_back(hex(state));
      out.push_back("dump " + w[1] + " " + content + " sv=" + hex(txn.encode_state_vector_v1()) +
                    " state=" + hex(state));
    } else if (cmd == "same") {
      bool same = render_content(*p.doc, names) == render_content(*peers.at(w[2])->doc, names);
      out.push_back("same " + w[1] + " " + w[2] + (same ? " true" : " false"));
    } else {
      ADD_FAILURE() << "unknown step: " << line;
    }
  }
};

std::string run_command(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
  pclose(pipe);
  return out;
}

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

TEST(YjsPeer, ScenariosMatchYjs) {
  const std::string node_modules = TOLVARINE_NODE_MODULES;
  ASSERT_TRUE(std::filesystem::exists(node_modules + "/yjs/dist/yjs.mjs")) << "run scripts/setup to install yjs";
  auto scenarios = read_scenarios(std::string(TOLVARINE_TEST_DATA) + "/scenarios.txt");
  ASSERT_GE(scenarios.size(), 10u);

  std::map<std::string, std::vector<std::string>> ours;
  std::map<std::string, std::string> our_contents;  // whole state hex -> our content
  std::vector<std::string> our_states;
  for (const auto& s : scenarios) {
    Runner r;
    for (const auto& line : s.lines) {
      r.step(line);
      if (::testing::Test::HasFatalFailure()) FAIL() << "scenario " << s.name << ": " << line;
    }
    ours[s.name] = r.out;
    for (const auto& st : r.states) our_states.push_back(st);
  }

  auto dir = std::filesystem::temp_directory_path() / ("crdt_peer_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    std::ofstream load(dir / "load.txt");
    for (const auto& st : our_states) load << st << '\n';
  }
  std::string script = std::string(TOLVARINE_SOURCE_DIR) + "/crdt/tests/peer/yjs_peer.mjs";
  std::string theirs_text = run_command("node '" + script + "' '" + node_modules + "' '" + TOLVARINE_TEST_DATA +
                                        "/scenarios.txt' '" + (dir / "load.txt").string() + "' 2>&1");
  std::filesystem::remove_all(dir);
  auto theirs = sections(theirs_text);
  ASSERT_TRUE(theirs.count("load")) << "node did not run the harness:\n" << theirs_text;

  for (const auto& s : scenarios) {
    const auto& a = ours[s.name];
    const auto& b = theirs[s.name];
    EXPECT_EQ(a.size(), b.size()) << "scenario " << s.name;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
      EXPECT_EQ(a[i], b[i]) << "scenario " << s.name << ", output line " << i + 1;
  }

  // Every root map name the scenarios use.
  std::vector<std::string> names;
  for (const auto& s : scenarios)
    for (const auto& line : s.lines) {
      auto w = words(line);
      if ((w[0] == "set" || w[0] == "del") && w.size() > 2) names.push_back(w[2]);
      if (w[0] == "um")
        for (std::size_t k = 2; k < w.size(); ++k) names.push_back(w[k]);
    }

  // yjs loads what we wrote: same content, and it writes the same bytes back.
  const auto& loaded = theirs["load"];
  ASSERT_EQ(loaded.size(), our_states.size());
  for (std::size_t i = 0; i < our_states.size(); ++i) {
    Doc fresh(999999);
    auto r = fresh.apply_update_v1(unhex(our_states[i]));
    ASSERT_TRUE(r.has_value()) << r.error();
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
      auto content_at = line.find(' ', 5) + 1;
      std::string content = sv_at > content_at ? line.substr(content_at, sv_at - content_at) : "";
      Doc fresh(888888);
      auto r = fresh.apply_update_v1(unhex(line.substr(state_at + 7)));
      ASSERT_TRUE(r.has_value()) << r.error();
      EXPECT_EQ(render_content(fresh, names), content) << "scenario " << s.name << ": " << line;
      ++checked;
    }
  }
  EXPECT_EQ(checked, our_states.size());
}

}  // namespace
