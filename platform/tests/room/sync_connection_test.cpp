// The live-room connection against the local test service, a Yjs member of
// the same room and a bare server that misbehaves. Each test starts its own
// threads (the connection's std::thread among them) and keeps its waits short.

#include "tolvarine/platform/room/sync_connection.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "room/peers.hpp"

namespace tolvarine::platform {
namespace {

using namespace testing;
using namespace std::chrono_literals;
namespace msg = core::msg;

constexpr SyncTiming kQuick{20ms, 80ms, 30'000ms};

bool ended(const SyncConnection& c) { return c.handles->ended.load(); }

// Pings answered within 100 ms, a room's answer after an update due in 200 ms.
SyncTiming short_watch() {
  SyncTiming timing{50ms, 100ms, 100ms, 5'000ms};
  timing.confirm_timeout = 200ms;
  timing.healthy_after = 50ms;
  return timing;
}

TEST(SyncConnection, MarksTravelBothWaysWithAYjsMember) {
  RoomService service;
  ProgramMember ana("ana");
  ana.draw("text-before");
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM01", {}));

  YjsMember ben(service.url(), "ROOM01", "ben");
  EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map") == "text-before"; }));
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return ana.room.presence_notice.has_value();
  }));
  EXPECT_EQ(ana.room.presence_notice->text, "ben joined the stand");
  EXPECT_EQ(ana.settings.config.connected_users.at(0).username, "ben");
  // Saved at once: no write was made in the last second.
  EXPECT_FALSE(ana.room.connected_users_write.pending);
  EXPECT_TRUE(std::filesystem::exists(ana.settings.path));

  // Drawn here: in ben's document. Drawn there: read into the markups here.
  ana.draw("text-ana");
  EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map") == "text-ana,text-before"; }));
  ben.ask("put texts_map text-ben " + text_mark_hex("text-ben", "ben"), "ok");
  EXPECT_TRUE(wait_until([&] {
    ana.frame();
    return ana.has_mark("text-ben");
  }));
  EXPECT_EQ(ana.markups.texts.at("text-ben").author, "ben");

  // The update sent for one new mark is the one Yjs makes against the same state vector.
  const core::Bytes before = ana.doc.read().encode_state_vector_v1();
  std::string sv_hex;
  for (std::uint8_t b : before) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", b);
    sv_hex += two;
  }
  ana.draw("text-ana-2");
  EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map") == "text-ana,text-ana-2,text-before,text-ben"; }));
  const auto ours = ana.doc.read().encode_state_as_update_v1(crdt::StateVector::decode_v1(before).value());
  EXPECT_EQ(ben.ask("diff " + sv_hex, "diff"), "diff " + std::to_string(ours.size()));

  // Dropping both ends lets the thread go.
  ana.release_connection(false);
  EXPECT_TRUE(wait_until([&] { return ended(ana.connection); }));
}

// What was queued before the program let the room go still reaches the
// room: a mark drawn (or undone) just before leaving is not lost.
TEST(SyncConnection, WhatWasQueuedBeforeLeavingStillReachesTheRoom) {
  RoomService service;
  ProgramMember ana("ana");
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM09", {}));
  YjsMember ben(service.url(), "ROOM09", "ben");
  for (int i = 0; i < 5; ++i) ana.draw("text-" + std::to_string(i));
  ana.release_connection(true);
  EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map") == "text-0,text-1,text-2,text-3,text-4"; }, 60s))
      << ben.keys("texts_map");
  EXPECT_TRUE(wait_until([&] { return ended(ana.connection); }, 60s));
}

TEST(SyncConnection, ReconnectsAndResyncsWithoutLosingMarks) {
  RoomService service;
  ProgramMember ana("ana");
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM02", {1000ms, 2000ms, 30'000ms}));
  YjsMember ben(service.url(), "ROOM02", "ben");

  EXPECT_EQ(service.command("drop ROOM02 ana"), "dropped 1");
  // Offline: each side draws; ana's change waits in the command queue.
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return !ana.connected();
  }));
  ana.draw("text-offline-ana");
  EXPECT_EQ(ana.connections(), 1u);
  ben.ask("put texts_map text-offline-ben " + text_mark_hex("text-offline-ben", "ben"), "ok");

  // Back within the backoff, with a full resync, and nothing lost either way.
  EXPECT_TRUE(wait_until([&] {
    ana.frame();
    return ana.room.resynced_connection_count == 2 && ana.has_mark("text-offline-ben");
  }));
  EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map") == "text-offline-ana,text-offline-ben"; }));
  EXPECT_EQ(ana.connections(), 2u);
  // Asked for, the connection is made again, with its resync.
  EXPECT_TRUE(ana.connection.commands.reconnect());
  EXPECT_TRUE(wait_until([&] {
    ana.frame();
    return ana.room.resynced_connection_count == 3;
  }));
  ana.release_connection(true);
  EXPECT_TRUE(wait_until([&] { return ended(ana.connection); }));
}

// A service that stops answering (TCP still up), or that drops what the
// program sends while the room's frames still come: the unanswered ping
// ends the connection, the program shows it and connects again, and the
// full resync brings the room what went nowhere meanwhile.
TEST(SyncConnection, AServiceThatStopsAnsweringIsALostConnection) {
  RoomService service;
  ProgramMember ana("ana");
  const SyncTiming timing{200ms, 400ms, 150ms, 600ms};
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM06", timing));
  YjsMember ben(service.url(), "ROOM06", "ben");
  // Answered pings keep the connection.
  std::this_thread::sleep_for(600ms);
  EXPECT_EQ(ana.connections(), 1u);

  struct Case {
    const char* command;
    const char* mark;
  };
  std::uint64_t made = 1;
  for (const Case c : {Case{"silent", "text-silent"}, Case{"ignore", "text-ignored"}}) {
    EXPECT_EQ(service.command(std::string(c.command) + " ROOM06 ana"), std::string(c.command) + " 1");
    ana.draw(c.mark);
    if (std::string_view(c.command) == "ignore") {
      // The room still reaches the program.
      ben.ask("put texts_map text-ben " + text_mark_hex("text-ben", "ben"), "ok");
      EXPECT_TRUE(wait_until([&] {
        ana.frame();
        return ana.has_mark("text-ben");
      }));
    }
    // Lost (the program's badge shows while it waits), then back and resynced.
    EXPECT_TRUE(wait_until([&] { return !ana.connected(); })) << c.command;
    EXPECT_EQ(ana.connections(), made);
    ++made;
    EXPECT_TRUE(wait_until([&] {
      ana.frame();
      return ana.room.resynced_connection_count == made;
    })) << c.command;
    EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map").find(c.mark) != std::string::npos; })) << c.command;
  }
  EXPECT_EQ(ben.keys("texts_map"), "text-ben,text-ignored,text-silent");
  ana.release_connection(true);
  EXPECT_TRUE(wait_until([&] { return ended(ana.connection); }));
}

// A link that carries the pings but not the room's frames (a relay that
// answers pings and drops the rest): the room never says anything after the
// program's update, which after its bound counts as a lost connection; the
// connection is made again and its full resync brings the mark to the room.
// Before that, the room is asked for the answer to its resync's state
// vector, which a room where nobody else speaks gives (see
// AnUpdateNobodyAnswersKeepsAHealthyConnection). Each such loss doubles the
// next bound.
TEST(SyncConnection, AnUpdateTheRoomNeverAnswersIsALostConnection) {
  RoomService service;
  ProgramMember ana("ana");
  SyncTiming timing{50ms, 100ms, 100ms, 5'000ms};
  timing.confirm_timeout = 400ms;
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM09", timing));
  YjsMember ben(service.url(), "ROOM09", "ben");
  ana.draw("text-heard");
  EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map") == "text-heard"; }));

  EXPECT_EQ(service.command("hole ROOM09 ana"), "hole 1");
  ana.draw("text-into-the-hole");
  // Pings go on being answered all the while.
  EXPECT_TRUE(wait_until(
      [&] {
        ana.frame();
        return ben.keys("texts_map") == "text-heard,text-into-the-hole";
      },
      20s));

  // Settled: the service has answered the connection made again.
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return ana.connected() && ana.room.resynced_connection_count == ana.connections();
  }));
  // A hole again: the bound is twice as long this time, and the room's
  // answer is waited for as long again before the link counts as dead.
  EXPECT_EQ(service.command("hole ROOM09 ana"), "hole 1");
  const std::uint64_t before = ana.connections();
  const auto drawn = std::chrono::steady_clock::now();
  ana.draw("text-quiet");
  ASSERT_TRUE(wait_until(
      [&] {
        ana.frame();
        return ana.connections() > before;
      },
      20s));
  EXPECT_GE(std::chrono::steady_clock::now() - drawn, 1'600ms);
  EXPECT_TRUE(wait_until([&] {
    ana.frame();
    return ben.keys("texts_map") == "text-heard,text-into-the-hole,text-quiet";
  }));
  ana.release_connection(true);
  EXPECT_TRUE(wait_until([&] { return ended(ana.connection); }));
}

// Only an update that waits for the room's word can end a connection: a
// member who only watches a busy room, a room where nobody speaks, and a
// member whose update the room has answered keep their one connection over
// many bounds (the bound short, pings answered).
TEST(SyncConnection, AQuietRoomOrAWatcherKeepsItsConnection) {
  RoomService service;
  const SyncTiming timing = short_watch();
  ProgramMember ana("ana");
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM11", timing));
  ProgramMember cleo("cleo");
  cleo.join_room(service.url(), "ROOM11", timing);
  ASSERT_TRUE(wait_until([&] {
    cleo.frame();
    return cleo.connected() && cleo.room.resynced_connection_count == 1;
  }));
  YjsMember ben(service.url(), "ROOM11", "ben");
  // Frames for a while; the connections made meanwhile.
  const auto quiet_for = [&](std::chrono::milliseconds span) {
    const std::uint64_t before = ana.connections() + cleo.connections();
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
      ana.frame();
      cleo.frame();
      std::this_thread::sleep_for(10ms);
    }
    return ana.connections() + cleo.connections() - before;
  };
  // Nobody says anything for ten bounds.
  EXPECT_EQ(quiet_for(2'000ms), 0u);
  EXPECT_EQ(ana.connections(), 1u);

  // Ben writes now and then; Cleo only watches and takes each mark in.
  for (int i = 0; i < 4; ++i) {
    const std::string id = "text-ben-" + std::to_string(i);
    ben.ask("put texts_map " + id + " " + text_mark_hex(id, "ben"), "ok");
    EXPECT_TRUE(wait_until([&] {
      ana.frame();
      cleo.frame();
      return cleo.has_mark(id) && ana.has_mark(id);
    })) << id;
    (void)quiet_for(500ms);
  }
  EXPECT_EQ(cleo.connections(), 1u);

  // Ana's mark is answered by Ben's; nothing waits then, and the room stays
  // quiet for ten bounds.
  ana.draw("text-ana");
  EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map").find("text-ana") != std::string::npos; }));
  ben.ask("put texts_map text-ben-reply " + text_mark_hex("text-ben-reply", "ben"), "ok");
  EXPECT_TRUE(wait_until([&] {
    ana.frame();
    cleo.frame();
    return ana.connected() && ana.has_mark("text-ben-reply") && cleo.has_mark("text-ana");
  }));
  EXPECT_EQ(quiet_for(2'000ms), 0u);
  EXPECT_EQ(cleo.connections(), 1u);
  for (ProgramMember* m : {&ana, &cleo}) {
    m->release_connection(true);
    EXPECT_TRUE(wait_until([&] { return ended(m->connection); }));
  }
}

// A host drawing alone in a room, then with a member who only watches:
// nobody answers its updates, yet the room answers the state vector it is
// asked for when a bound lapses, and the one connection holds over many
// bounds (pings answered, the bound short).
TEST(SyncConnection, AnUpdateNobodyAnswersKeepsAHealthyConnection) {
  RoomService service;
  const SyncTiming timing = short_watch();
  ProgramMember ana("ana");
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM12", timing));
  // Draws every 100 ms for ten bounds and more; the connections made meanwhile.
  int drawn = 0;
  const auto draw_for = [&](std::chrono::milliseconds span) {
    const std::uint64_t before = ana.connections();
    const auto until = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < until) {
      ana.draw("text-" + std::to_string(drawn++));
      const auto next = std::chrono::steady_clock::now() + 100ms;
      while (std::chrono::steady_clock::now() < next) {
        ana.frame();
        std::this_thread::sleep_for(10ms);
      }
    }
    return ana.connections() - before;
  };
  EXPECT_EQ(draw_for(2'500ms), 0u);
  EXPECT_EQ(ana.connections(), 1u);

  YjsMember ben(service.url(), "ROOM12", "ben");
  EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map").find("text-0,") != std::string::npos; }));
  EXPECT_EQ(draw_for(2'500ms), 0u);
  EXPECT_EQ(ana.connections(), 1u);
  const std::string last = "text-" + std::to_string(drawn - 1);
  EXPECT_TRUE(wait_until([&] { return ben.keys("texts_map").find(last) != std::string::npos; })) << last;
  ana.release_connection(true);
  EXPECT_TRUE(wait_until([&] { return ended(ana.connection); }));
}

// A read-only member's program sends the room no document update, not even
// the whole document of the resync after a reconnection.
TEST(SyncConnection, AReadOnlyMemberSendsNoDocumentUpdate) {
  RoomService service;
  ProgramMember ana("ana");
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM13", kQuick));
  ProgramMember cleo("cleo");
  cleo.draw("text-cleo-before");
  cleo.join_room(service.url(), "ROOM13", {500ms, 1'000ms, 30'000ms});
  ASSERT_TRUE(wait_until([&] {
    cleo.frame();
    return cleo.connected() && cleo.room.resynced_connection_count == 1;
  }));
  service.command("readonly ROOM13 cleo 1");
  ASSERT_TRUE(wait_until([&] {
    cleo.frame();
    return cleo.room.link.read_only;
  }));
  cleo.draw("text-cleo-refused");
  // Empty updates of frames before it knew may have been refused; what
  // counts is what it sends from here on, the reconnection's resync.
  EXPECT_EQ(service.command("drop ROOM13 cleo"), "dropped 1");
  ASSERT_TRUE(wait_until([&] { return service.command("stats ROOM13").find("[\"ana\"]") != std::string::npos; }));
  const auto refused = [&] {
    const std::string stats = service.command("stats ROOM13");
    return stats.substr(stats.find("\"refused_updates\""));
  };
  const std::string before = refused();
  ASSERT_TRUE(wait_until([&] {
    cleo.frame();
    return cleo.connections() == 2u && cleo.room.resynced_connection_count == 2;
  }));
  // The resync's state vector is answered; what the room holds arrives.
  ana.draw("text-ana");
  EXPECT_TRUE(wait_until([&] {
    cleo.frame();
    return cleo.has_mark("text-ana");
  }));
  EXPECT_EQ(refused(), before);
  for (ProgramMember* m : {&ana, &cleo}) {
    m->release_connection(true);
    EXPECT_TRUE(wait_until([&] { return ended(m->connection); }));
  }
}

TEST(SyncConnection, ServiceErrorsRefusalsAndFramesThatDoNotDecode) {
  RoomService service;
  ProgramMember ana("ana");
  ASSERT_TRUE(ana.open_room(service.url(), "ROOM03", kQuick));
  // A text frame, a short binary frame and index 29 are dropped; the connection stays.
  service.command("text ROOM03 hello");
  service.command("raw ROOM03 0300");
  service.command("raw ROOM03 1d000000");
  service.command("readonly ROOM03 ana 1");
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return ana.room.link.read_only;
  }));
  EXPECT_EQ(ana.connections(), 1u);
  // Read-only: a change made anyway is not sent. What the room refuses is
  // left out: updates written before the program heard it was read-only may
  // still be on their way.
  const auto kept = [&] {
    std::string stats = service.command("stats ROOM03");
    if (const auto at = stats.find(", \"refused_updates\""); at != std::string::npos)
      stats.erase(at, stats.find('}', at) - at);
    return stats;
  };
  const std::string before = kept();
  ana.draw("text-refused");
  ana.frame();
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(kept(), before);

  service.command("error ROOM03 Room closed by the host");
  ASSERT_TRUE(wait_until([&] {
    ana.frame();
    return ana.room.link.phase == core::RoomPhase::Left;
  }));
  EXPECT_EQ(ana.statuses.back(), "Server Error: Room closed by the host");
  EXPECT_FALSE(ana.room.link.read_only);
  EXPECT_TRUE(wait_until([&] { return ended(ana.connection); }));

  // A refused join: the Error reaches a program that has no document, which
  // leaves no room at all.
  service.command("refuse ROOM03");
  ProgramMember cy("cy");
  cy.join_room(service.url(), "ROOM03", kQuick);
  ASSERT_TRUE(wait_until([&] {
    cy.frame();
    return cy.room.link.phase == core::RoomPhase::None;
  }));
  EXPECT_EQ(cy.statuses.back(), "Server Error: Room ROOM03 is not open");
  EXPECT_TRUE(wait_until([&] { return ended(cy.connection); }));
}

TEST(SyncConnection, BackoffDoublesToItsCapAndStartsAgainAfterAConnection) {
  ReconnectBackoff backoff({40ms, 160ms, 30'000ms});
  std::vector<std::chrono::milliseconds> waits;
  for (int i = 0; i < 5; ++i) waits.push_back(backoff.next());
  EXPECT_EQ(waits, (std::vector<std::chrono::milliseconds>{40ms, 80ms, 160ms, 160ms, 160ms}));
  backoff.reset();
  EXPECT_EQ(backoff.next(), 40ms);
}

TEST(SyncConnection, AFailedAttemptIsTriedAgainAndLettingTheRoomGoEndsTheWait) {
  RawServer server([](int) {});  // accepts and closes: every upgrade fails
  ProgramMember ana("ana");
  ana.join_room("ws://127.0.0.1:" + std::to_string(server.port()) + "/ws/", "ROOM04", {1ms, 1ms, 30'000ms});
  ASSERT_TRUE(
      wait_until([&] { return server.accepted().size() >= 3 && ana.connection.handles->failed_attempts >= 3; }));
  EXPECT_EQ(ana.connections(), 0u);
  EXPECT_FALSE(ana.connected());
  EXPECT_FALSE(ana.connection.handles->certificate_refused.load());
  ana.release_connection(true);
  ASSERT_TRUE(wait_until([&] { return ended(ana.connection); }));

  // An hour's wait after a failed attempt ends as soon as the program lets
  // the room go, as it does when the user leaves or the program quits.
  RawServer once([](int) {});
  ProgramMember ben("ben");
  ben.join_room("ws://127.0.0.1:" + std::to_string(once.port()) + "/ws/", "ROOM04",
                {3'600'000ms, 3'600'000ms, 30'000ms});
  ASSERT_TRUE(wait_until([&] { return once.accepted().size() == 1u; }));
  const auto handles = ben.connection.handles;
  ben.release_connection(true);
  EXPECT_TRUE(wait_until([&] { return handles->ended.load(); }));
  EXPECT_EQ(once.accepted().size(), 1u);
}

// The program's exit waits for the connections' threads, which use OpenSSL
// until they end: one still connecting as the process went away read what
// OpenSSL's own clean-up had freed. A thread in its wait holds the exit
// back until the room is let go, then ends.
TEST(SyncConnection, TheExitWaitsForEveryConnectionsThread) {
  RawServer once([](int) {});
  ProgramMember cy("cy");
  cy.join_room("ws://127.0.0.1:" + std::to_string(once.port()) + "/ws/", "ROOM04",
               {3'600'000ms, 3'600'000ms, 30'000ms});
  ASSERT_TRUE(wait_until([&] { return once.accepted().size() == 1u; }));
  EXPECT_FALSE(platform::wait_for_sync_threads(0ms));
  cy.release_connection(true);
  EXPECT_TRUE(platform::wait_for_sync_threads(60'000ms));
}

// A service that takes the connection and drops it at once: each wait is
// twice the last (a timer never ends early), not the first delay again.
// One that holds the connection a while has shown itself healthy, and the
// next wait starts again from the first delay.
TEST(SyncConnection, AConnectionDroppedAtOnceDoesNotStartTheWaitsAgain) {
  RawServer dropping([](int fd) { (void)accept_websocket(fd); });
  ProgramMember ana("ana");
  ana.join_room("ws://127.0.0.1:" + std::to_string(dropping.port()) + "/ws/", "ROOM10", {20ms, 640ms, 30'000ms});
  ASSERT_TRUE(wait_until([&] { return dropping.accepted().size() >= 6; }));
  EXPECT_GE(ana.connections(), 5u);
  EXPECT_GE(ana.connection.handles->dropped_unanswered.load(), 5u) << "none of them answered";
  EXPECT_EQ(ana.connection.handles->failed_attempts.load(), 0u) << "each was made";
  const auto at = dropping.accepted();
  for (std::size_t i = 1; i < 6; ++i) EXPECT_GE(at[i] - at[i - 1], 20ms * (1 << (i - 1))) << i;
  ana.release_connection(true);
  ASSERT_TRUE(wait_until([&] { return ended(ana.connection); }));

  RawServer holding([](int fd) {
    if (accept_websocket(fd)) std::this_thread::sleep_for(150ms);
  });
  ProgramMember ben("ben");
  SyncTiming timing{20ms, 5'000ms, 30'000ms};
  timing.healthy_after = 50ms;
  ben.join_room("ws://127.0.0.1:" + std::to_string(holding.port()) + "/ws/", "ROOM10", timing);
  ASSERT_TRUE(wait_until([&] { return holding.accepted().size() >= 9; }, 20s));
  const auto held = holding.accepted();
  // Doubling, the eighth wait would be 2.56 s.
  EXPECT_LT(held[8] - held[7], 1'500ms);
  EXPECT_EQ(ben.connection.handles->dropped_unanswered.load(), 0u) << "each held long enough to count as healthy";
  ben.release_connection(true);
  EXPECT_TRUE(wait_until([&] { return ended(ben.connection); }));
}

TEST(SyncConnection, MaskedFramesFromTheServerAreRefused) {
  std::atomic<int> served{0};
  RawServer server([&](int fd) {
    if (!accept_websocket(fd)) return;
    const int n = served.fetch_add(1);
    write_frame(fd, core::encode_message_payload(msg::Error{n == 0 ? "plain" : "again"}), false);
    if (n == 0) write_frame(fd, core::encode_message_payload(msg::Error{"masked"}), true);
    std::this_thread::sleep_for(100ms);
  });
  auto connection = spawn_sync_thread("ws://127.0.0.1:" + std::to_string(server.port()) + "/ws/",
                                      msg::JoinRoom{"ROOM05", std::nullopt, std::nullopt}, {}, kQuick);
  std::vector<core::MessagePayload> got;
  ASSERT_TRUE(wait_until([&] {
    for (auto& m : connection.inbox.drain()) got.push_back(std::move(m));
    return got.size() >= 2;
  }));
  // The masked frame ended the first connection; the second one was made.
  EXPECT_EQ(got[0], core::MessagePayload(msg::Error{"plain"}));
  EXPECT_EQ(got[1], core::MessagePayload(msg::Error{"again"}));
  EXPECT_GE(connection.handles->connection_count.load(), 2u);
  connection.commands = CommandSender();
  connection.inbox.close();
  EXPECT_TRUE(wait_until([&] { return connection.handles->ended.load(); }));
}

TEST(SyncConnection, AReportConnectionMakesOneAttempt) {
  RoomService service;
  auto report = spawn_sync_thread(service.url(), msg::CrashReport{"ana", "windows", "trace"}, {}, kQuick);
  report.commands = CommandSender();
  report.inbox.close();
  EXPECT_TRUE(wait_until([&] { return report.handles->ended.load(); }));
  // The service counts the report once it has read it, which may be after
  // the connection has ended here.
  EXPECT_TRUE(wait_until([&] { return service.command("stats X").find("\"crash_reports\": 1") != std::string::npos; }));

  RawServer nothing([](int) {});
  auto lost = spawn_sync_thread("ws://127.0.0.1:" + std::to_string(nothing.port()) + "/ws/",
                                msg::CrashReport{"ana", "windows", "trace"}, {}, kQuick);
  EXPECT_TRUE(wait_until([&] { return lost.handles->ended.load(); }));
  EXPECT_EQ(nothing.accepted().size(), 1u);
  EXPECT_EQ(lost.handles->connection_count.load(), 0u);
}

std::uint64_t connections_made(const std::string& url) {
  auto connection = spawn_sync_thread(url, msg::CrashReport{"ana", "windows", "trace"}, {}, kQuick);
  EXPECT_TRUE(wait_until([&] { return connection.handles->ended.load(); }));
  return connection.handles->connection_count.load();
}

TEST(SyncConnection, SecureAddressesCheckTheCertificateAndTheHostName) {
  SelfSigned cert;
  RoomService service({"--tls", (cert.dir / "cert.pem").string(), (cert.dir / "key.pem").string()});
  ::unsetenv("SSL_CERT_FILE");
  EXPECT_EQ(connections_made(service.url("wss", "localhost")), 0u);
  ::setenv("SSL_CERT_FILE", (cert.dir / "cert.pem").c_str(), 1);
  EXPECT_EQ(connections_made(service.url("wss", "localhost")), 1u);
  EXPECT_EQ(connections_made(service.url("wss", "127.0.0.1")), 0u);
  ::unsetenv("SSL_CERT_FILE");
  EXPECT_TRUE(wait_until([&] { return service.command("stats X").find("\"crash_reports\": 1") != std::string::npos; }));
}

// A room's service whose certificate is refused, for the program's trust or
// for its host: trying again does not make it trusted, so after the
// attempts of the doubling series the connection ends and says why.
TEST(SyncConnection, ARefusedCertificateEndsARoomConnection) {
  SelfSigned cert;
  RoomService service({"--tls", (cert.dir / "cert.pem").string(), (cert.dir / "key.pem").string()});
  ::unsetenv("SSL_CERT_FILE");
  for (const char* host : {"localhost", "127.0.0.1"}) {
    if (std::string_view(host) == "127.0.0.1") ::setenv("SSL_CERT_FILE", (cert.dir / "cert.pem").c_str(), 1);
    auto connection = spawn_sync_thread(service.url("wss", host), msg::JoinRoom{"ROOM08", "ana", "0.1.85"}, {},
                                        {10ms, 20ms, 30'000ms});
    EXPECT_TRUE(wait_until([&] { return connection.handles->ended.load(); })) << host;
    EXPECT_TRUE(connection.handles->certificate_refused.load()) << host;
    EXPECT_EQ(connection.handles->connection_count.load(), 0u) << host;
  }
  ::unsetenv("SSL_CERT_FILE");
}

}  // namespace
}  // namespace tolvarine::platform
