// The room pump and the outgoing updates between two documents, with the
// window's part recorded.

#include "tolvarine/core/room/pump.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {
namespace {

struct Queue : RoomCommands {
  std::vector<MessagePayload> sent;
  bool open = true;
  bool send(MessagePayload m) override {
    if (!open) return false;
    sent.push_back(std::move(m));
    return true;
  }
};

struct Host : RoomPumpHost {
  std::vector<std::string> log;  // console lines, status texts and calls, in order
  std::optional<Bytes> pdf;
  int repaints = 0;
  LocalClickTrack click;
  std::vector<RoomClickAction> click_actions;
  std::vector<std::string> auditions;
  void repaint() override { ++repaints; }
  void console_line(std::string_view line) override { log.emplace_back(line); }
  void set_status_text(std::string text) override { log.push_back("status: " + text); }
  bool document_open() const override { return pdf.has_value(); }
  bool open_pdf_equals(const Bytes& b) const override { return pdf && *pdf == b; }
  void load_room_pdf(Bytes b, bool first) override {
    pdf = std::move(b);
    log.push_back(first ? "load first" : "load");
  }
  void release_connection(bool stop) override { log.push_back(stop ? "release stop" : "release"); }
  void close_pages() override { log.push_back("close pages"); }
  void save_lesson_copy() override { log.push_back("save lesson"); }
  void room_named(const std::string& code, const std::string& name) override { log.push_back(code + " is " + name); }
  LocalClickTrack click_track() const override { return click; }
  void room_click_action(RoomClickAction a) override { click_actions.push_back(a); }
  void room_audition_state(RoomAuditionState m) override { auditions.push_back(m.sender); }
  void room_chord(const std::string& sender, RoomChordAudition) override { auditions.push_back("chord " + sender); }
};

// One member: a document, its room state and the frame's pump.
struct Member {
  crdt::Doc doc;
  SidecarState markups;
  LoadedSettings settings;
  LocalNames names;
  LiveRoom room;
  PumpView view;
  Queue queue;
  Host host;
  explicit Member(crdt::ClientId id, std::string name) : doc(id) {
    settings.config.username = name;
    names = local_names(name, nullptr, std::nullopt);
    room.link = {RoomPhase::Joined, "ROOM", false, false};
  }
  void pump(std::vector<MessagePayload> messages, std::optional<std::uint64_t> connections = std::nullopt) {
    PumpContext context(doc, markups, settings, names);
    context.commands = &queue;
    context.connection_count = connections;
    context.now = std::chrono::steady_clock::now();
    context.input_time = 12.5;
    sync_pump(room, context, view, std::move(messages), host);
  }
  // A text mark written in its own transaction; answers the update it made.
  Bytes draw(const std::string& id) {
    const auto before = doc.read().state_vector();
    TextData text{id, names.username, 0, {0.5f, 0.5f}, "t", {}, 1};
    auto map = doc.get_or_create_map(markup_maps::texts);
    auto txn = doc.write();
    (void)map.insert(txn, id, crdt::Value::bytes(to_record_bytes(text)));
    txn.commit();
    return doc.read().encode_state_as_update_v1(before);
  }
  Bytes set_meta(std::string_view key, std::string value) {
    const auto before = doc.read().state_vector();
    auto map = doc.get_or_create_map(markup_maps::room_metadata);
    auto txn = doc.write();
    (void)map.insert(txn, key, crdt::Value::text(std::move(value)));
    txn.commit();
    return doc.read().encode_state_as_update_v1(before);
  }
};

MessagePayload sync(Bytes delta) { return msg::SyncUpdate{"ROOM", std::move(delta)}; }

TEST(RoomOutgoing, PublishAndFullResync) {
  Member ana(1, "ana");
  RoomLink outside;
  crdt::StateVector last;
  ana.draw("text-1");
  EXPECT_FALSE(publish_doc_update(ana.doc, last, outside, &ana.queue));
  EXPECT_FALSE(publish_doc_update(ana.doc, last, ana.room.link, nullptr));
  EXPECT_TRUE(last.empty());
  EXPECT_FALSE(request_full_resync(ana.doc, last, outside, &ana.queue, "Ana"));

  EXPECT_TRUE(publish_doc_update(ana.doc, last, ana.room.link, &ana.queue));
  EXPECT_TRUE(publish_doc_update(ana.doc, last, ana.room.link, &ana.queue));
  ASSERT_EQ(ana.queue.sent.size(), 2u);
  EXPECT_EQ(std::get<msg::SyncUpdate>(ana.queue.sent[1]).crdt_delta, (Bytes{0, 0}));  // no changes
  Member ben(2, "ben");
  ASSERT_TRUE(ben.doc.apply_update_v1(std::get<msg::SyncUpdate>(ana.queue.sent[0]).crdt_delta));
  EXPECT_TRUE(read_markup_doc(ben.doc).texts.count("text-1"));

  ana.queue.sent.clear();
  last = {};
  EXPECT_TRUE(request_full_resync(ana.doc, last, ana.room.link, &ana.queue, "Ana"));
  ASSERT_EQ(ana.queue.sent.size(), 2u);
  EXPECT_EQ(std::get<msg::Resync>(ana.queue.sent[0]),
            (msg::Resync{"ROOM", "Ana", ana.doc.read().encode_state_vector_v1()}));
  EXPECT_EQ(std::get<msg::SyncUpdate>(ana.queue.sent[1]).crdt_delta, ana.doc.read().encode_state_as_update_v1());
  EXPECT_EQ(last, ana.doc.read().state_vector());

  // A read-only member's change stays here.
  ana.room.link.read_only = true;
  ana.draw("text-2");
  EXPECT_FALSE(publish_doc_update(ana.doc, last, ana.room.link, &ana.queue));
  EXPECT_EQ(ana.queue.sent.size(), 2u);
  // Nor does its resync send the document: it asks for what it lacks alone.
  const crdt::StateVector kept = last;
  EXPECT_TRUE(request_full_resync(ana.doc, last, ana.room.link, &ana.queue, "Ana"));
  ASSERT_EQ(ana.queue.sent.size(), 3u);
  EXPECT_EQ(std::get<msg::Resync>(ana.queue.sent[2]),
            (msg::Resync{"ROOM", "Ana", ana.doc.read().encode_state_vector_v1()}));
  EXPECT_EQ(last, kept);
}

// Every commit the room did not bring marks the document changed here: a
// write, a removal that leaves the state vector where it was, an undo, a
// write of another origin; the room's own updates do not, and a new
// document starts unchanged.
TEST(RoomOutgoing, LocalChangesAreEveryCommitTheRoomDidNotBring) {
  auto doc = std::make_shared<crdt::Doc>(1);
  auto undo = new_markup_undo_manager(doc);
  LocalChanges changes;
  EXPECT_FALSE(changes.take());
  changes.follow(doc);
  EXPECT_FALSE(changes.take());
  auto texts = doc->get_or_create_map(markup_maps::texts);
  const auto write = [&](std::optional<std::string> origin, auto&& step) {
    auto txn = doc->write(std::move(origin));
    step(txn);
  };
  write(std::nullopt, [&](auto& txn) { (void)texts.insert(txn, "a", crdt::Value::text("x")); });
  EXPECT_TRUE(changes.take());
  EXPECT_FALSE(changes.take()) << "taken once";
  undo->stop_capturing();
  const auto before = doc->read().state_vector();
  write(std::nullopt, [&](auto& txn) { (void)texts.remove(txn, "a"); });
  EXPECT_EQ(doc->read().state_vector(), before) << "a removal alone moves no clock";
  EXPECT_TRUE(changes.take());
  ASSERT_TRUE(undo->undo());
  EXPECT_TRUE(changes.take());
  write(std::string(kLiveDrawOrigin), [&](auto& txn) { (void)texts.insert(txn, "b", crdt::Value::text("y")); });
  EXPECT_TRUE(changes.take());
  // The room's update, and a commit that changes nothing.
  crdt::Doc peer(2);
  {
    auto map = peer.get_or_create_map(markup_maps::texts);
    auto txn = peer.write();
    (void)map.insert(txn, "c", crdt::Value::text("z"));
  }
  ASSERT_TRUE(doc->apply_update_v1(peer.read().encode_state_as_update_v1(), std::string(kRoomChangeOrigin)));
  write(std::nullopt, [](auto&) {});
  EXPECT_FALSE(changes.take());
  // Following the same document again keeps what it saw; a new one starts afresh.
  write(std::nullopt, [&](auto& txn) { (void)texts.insert(txn, "d", crdt::Value::text("w")); });
  changes.follow(doc);
  EXPECT_TRUE(changes.take());
  write(std::nullopt, [&](auto& txn) { (void)texts.insert(txn, "e", crdt::Value::text("v")); });
  auto fresh = std::make_shared<crdt::Doc>(3);
  changes.follow(fresh);
  EXPECT_FALSE(changes.take());
  // The document it followed may go first.
  undo.reset();
  doc.reset();
  {
    auto map = fresh->get_or_create_map(markup_maps::texts);
    auto txn = fresh->write();
    (void)map.insert(txn, "f", crdt::Value::text("u"));
  }
  EXPECT_TRUE(changes.take());
  fresh.reset();
  EXPECT_FALSE(changes.take());
}

TEST(RoomPump, UpdatesApplyInOrderAndNeverEchoBack) {
  Member ana(1, "ana"), ben(2, "ben");
  std::vector<MessagePayload> burst;
  for (int i = 0; i < 3; ++i) burst.push_back(sync(ben.draw("text-" + std::to_string(i))));
  burst.push_back(sync({0xff, 0x01}));
  burst.push_back(sync(ben.set_meta(kActivePresenterKey, "ben")));
  ana.pump(std::move(burst));

  EXPECT_EQ(ana.markups.texts.size(), 3u);
  EXPECT_TRUE(ana.host.log[0].starts_with("WINDOWS CLIENT RECEIVED SyncUpdate! Delta length: ")) << ana.host.log[0];
  EXPECT_EQ(ana.host.log[1], "WINDOWS CLIENT SUCCESSFULLY applied SyncUpdate!");
  EXPECT_EQ(ana.host.log[7], "WINDOWS CLIENT ERROR: Failed to decode SyncUpdate!");
  EXPECT_EQ(ana.host.log.back(), "status: \U0001F451 ben is now the presenter");
  EXPECT_TRUE(ana.room.follow.following_presenter);
  EXPECT_EQ(ana.room.last_sent, ana.doc.read().state_vector());
  // The frame's publish after the pump carries nothing of ben's.
  EXPECT_TRUE(publish_doc_update(ana.doc, ana.room.last_sent, ana.room.link, &ana.queue));
  EXPECT_EQ(std::get<msg::SyncUpdate>(ana.queue.sent.back()).crdt_delta, (Bytes{0, 0}));

  // An empty queue changes nothing and asks for no repaint.
  const int repaints = ana.host.repaints;
  ana.pump({});
  EXPECT_EQ(ana.host.repaints, repaints);
}

// A change made here but not yet sent when a remote update comes in (made
// between frames, or by a stage before the pump) still travels with the
// frame's publish after the pump, without echoing the remote one.
TEST(RoomPump, ALocalChangeNotYetSentTravelsAfterARemoteOne) {
  Member ana(1, "ana"), ben(2, "ben");
  ana.room.last_sent = ana.doc.read().state_vector();
  ana.draw("text-ana");
  ana.pump({sync(ben.draw("text-ben"))});
  EXPECT_EQ(ana.markups.texts.size(), 2u);
  ASSERT_TRUE(publish_doc_update(ana.doc, ana.room.last_sent, ana.room.link, &ana.queue));
  const Bytes delta = std::get<msg::SyncUpdate>(ana.queue.sent.back()).crdt_delta;
  Member cy(3, "cy");
  ASSERT_TRUE(cy.doc.apply_update_v1(delta));
  EXPECT_EQ(read_markup_doc(cy.doc).texts.size(), 1u);
  EXPECT_TRUE(read_markup_doc(cy.doc).texts.count("text-ana"));
  ASSERT_TRUE(ben.doc.apply_update_v1(delta));
  EXPECT_TRUE(read_markup_doc(ben.doc).texts.count("text-ana"));
  EXPECT_EQ(ana.room.last_sent, ana.doc.read().state_vector());

  // So does one made before the room's markups are adopted.
  ana.draw("text-ana-2");
  ana.pump({msg::RoomMarkups{"ROOM", ben.draw("text-ben-2")}});
  ASSERT_TRUE(publish_doc_update(ana.doc, ana.room.last_sent, ana.room.link, &ana.queue));
  ASSERT_TRUE(cy.doc.apply_update_v1(std::get<msg::SyncUpdate>(ana.queue.sent.back()).crdt_delta));
  EXPECT_TRUE(read_markup_doc(cy.doc).texts.count("text-ana-2"));
  EXPECT_EQ(read_markup_doc(cy.doc).texts.size(), 2u);
}

// What the room changed is no step of the local user's undo, and what it
// overwrote is collected: the copy is the same bytes as the writer's own.
TEST(RoomPump, TheRoomsChangesAreNotTheLocalUndoAndAreCollected) {
  Member ana(1, "ana"), ben(2, "ben");
  // The program's undo manager over the marks; the member owns the document.
  const auto undo = new_markup_undo_manager(std::shared_ptr<crdt::Doc>(std::shared_ptr<void>(), &ana.doc));
  ana.pump({sync(ben.draw("text-ben"))});
  PumpContext context(ana.doc, ana.markups, ana.settings, ana.names);
  adopt_room_markups(ana.room, context, ana.view, ben.draw("text-ben"), false, ana.host);
  EXPECT_FALSE(undo->can_undo());
  for (int i = 0; i < 200; ++i) ana.pump({sync(ben.draw("text-ben"))});
  EXPECT_EQ(ana.doc.read().encode_state_as_update_v1(), ben.doc.read().encode_state_as_update_v1());

  // The local user's own change is still undone, and only it.
  ana.draw("text-ana");
  ASSERT_TRUE(undo->undo());
  const SidecarState after = read_markup_doc(ana.doc);
  EXPECT_EQ(after.texts.count("text-ana"), 0u);
  EXPECT_EQ(after.texts.count("text-ben"), 1u);
}

// A change of the room's that does not read is said once a room session,
// whichever message brought it.
TEST(RoomPump, AnUnreadableChangeIsSaidOnce) {
  Member ana(1, "ana"), ben(2, "ben");
  ana.pump({msg::RoomMarkups{"ROOM", {0xff, 0x02}}});
  ana.pump({sync({0xff, 0x01}), sync(ben.draw("text-1")), sync({})});
  const std::string told = std::string("status: ") + kUnreadableRoomChange;
  EXPECT_EQ(std::count(ana.host.log.begin(), ana.host.log.end(), told), 1) << ana.host.log.size();
  EXPECT_EQ(ana.markups.texts.size(), 1u);
}

TEST(RoomPump, ResyncAfterEachNewConnection) {
  Member ana(1, "ana");
  ana.draw("text-1");
  ana.room.link.phase = RoomPhase::None;
  ana.pump({}, 1);
  EXPECT_EQ(ana.room.resynced_connection_count, 0u);  // tried again next frame
  ana.room.link.phase = RoomPhase::Joined;
  ana.pump({}, 1);
  EXPECT_EQ(ana.room.resynced_connection_count, 1u);
  ASSERT_EQ(ana.queue.sent.size(), 2u);
  EXPECT_TRUE(std::holds_alternative<msg::Resync>(ana.queue.sent[0]));
  ana.pump({}, 1);
  EXPECT_EQ(ana.queue.sent.size(), 2u);
  ana.pump({}, 2);
  EXPECT_EQ(ana.queue.sent.size(), 4u);
}

TEST(RoomPump, RoomStateDeferredMarkupsAndPageShifts) {
  Member ana(1, "ana"), host(2, "host");
  host.draw("text-1");
  host.set_meta(kRoomNameKey, "Quartet");
  host.set_meta(kLastPageShiftKey, "3:2");
  const Bytes pdf{'%', 'P'};
  ana.pump({msg::RoomState{pdf, host.doc.read().encode_state_as_update_v1()}});
  EXPECT_EQ(ana.host.log[0], "load first");
  EXPECT_EQ(ana.room.page_shift_seq, 3u);
  EXPECT_EQ(ana.view.current_page, 0u);
  EXPECT_EQ(ana.room.room_name, "Quartet");
  EXPECT_EQ(ana.host.log.back(), "ROOM is Quartet");
  EXPECT_TRUE(ana.markups.texts.count("text-1"));

  // The same PDF keeps the document; an empty state defers the markups.
  ana.host.log.clear();
  ana.pump({msg::RoomState{pdf, {}}});
  EXPECT_TRUE(ana.host.log.empty());
  EXPECT_TRUE(ana.room.awaiting_room_markups);
  EXPECT_FALSE(ana.room.adopt_as_first_document);
  ana.pump({msg::RoomMarkups{"ROOM", host.set_meta(kLastPageShiftKey, "4:2")}});
  EXPECT_FALSE(ana.room.awaiting_room_markups);
  EXPECT_EQ(ana.room.markups_adopted_at, 12.5);
  EXPECT_EQ(ana.view.current_page, 2u);
  EXPECT_EQ(ana.view.scroll_to_page, 2u);
  ana.pump({sync(host.set_meta(kLastPageShiftKey, "3:5"))});
  EXPECT_EQ(ana.view.current_page, 2u);
  ana.pump({msg::RoomMarkups{"ROOM", {0xff}}});  // garbage: nothing changes, the markups are read again
  EXPECT_TRUE(ana.markups.texts.count("text-1"));
  EXPECT_EQ(ana.room.last_sent, ana.doc.read().state_vector());
}

// The markups a room state came without are waited for a while; the room
// state of a later connection that has them ends the wait.
TEST(RoomPump, DeferredMarkupsAreWaitedForAWhile) {
  Member ana(1, "ana"), host(2, "host");
  const Bytes pdf{'%', 'P'};
  ana.pump({msg::RoomState{pdf, {}}});
  ASSERT_TRUE(ana.room.awaiting_room_markups);
  EXPECT_FALSE(room_markups_overdue(ana.room, 12.5 + kRoomMarkupsWaitSeconds - 0.1));
  EXPECT_TRUE(room_markups_overdue(ana.room, 12.5 + kRoomMarkupsWaitSeconds));
  ana.pump({msg::RoomState{pdf, host.draw("text-1")}});
  EXPECT_FALSE(ana.room.awaiting_room_markups);
  EXPECT_FALSE(room_markups_overdue(ana.room, 1000));
  EXPECT_EQ(ana.room.markups_adopted_at, 12.5);
  EXPECT_TRUE(ana.markups.texts.count("text-1"));
}

// A name that comes with a live update is followed; the same name again, a
// blank one, or one outside a joined room changes nothing.
TEST(RoomPump, TheRoomsNameFollowsLaterUpdatesWhenItIsNew) {
  Member ana(1, "ana"), host(2, "host");
  ana.host.pdf = Bytes{'%', 'P'};
  ana.pump({sync(host.draw("text-1"))});
  EXPECT_FALSE(ana.room.room_name);
  ana.pump({sync(host.set_meta(kRoomNameKey, "Quartet")), sync(host.draw("text-2"))});
  EXPECT_EQ(ana.room.room_name, "Quartet");
  EXPECT_EQ(std::count(ana.host.log.begin(), ana.host.log.end(), "ROOM is Quartet"), 1);
  ana.pump({sync(host.draw("text-3")), sync(host.set_meta(kRoomNameKey, "Quartet"))});
  ana.pump({sync(host.set_meta(kRoomNameKey, "   "))});
  EXPECT_EQ(ana.room.room_name, "Quartet");
  EXPECT_EQ(std::count(ana.host.log.begin(), ana.host.log.end(), "ROOM is Quartet"), 1);
  ana.pump({sync(host.set_meta(kRoomNameKey, "Trio"))});
  EXPECT_EQ(ana.room.room_name, "Trio");
  EXPECT_EQ(ana.host.log.back(), "ROOM is Trio");
  ana.room.link.phase = RoomPhase::Left;
  ana.pump({sync(host.set_meta(kRoomNameKey, "Duo"))});
  EXPECT_EQ(ana.room.room_name, "Trio");
}

TEST(RoomPump, ViewportsScreenSizesAndSpans) {
  Member ana(1, "ana");
  ana.room.follow.following_presenter = true;
  auto viewport = [](std::string user, float w, float sx) {
    return msg::ViewportUpdate{"ROOM", user, 1, std::nullopt, 2, Point{0.5f, 0.5f}, Point{sx, 0.5f}, w, 700.0f};
  };
  ana.room.remote_screen.applied_size = std::pair{1000.0f, 700.0f};
  ana.room.remote_screen.current_span = Point{0.3f, 0.5f};
  ana.pump({viewport("ben", 1001.5f, 0.302f)});
  EXPECT_FALSE(ana.room.remote_screen.pending_size);
  EXPECT_FALSE(ana.room.remote_screen.pending_span);
  EXPECT_EQ(ana.room.follow.follow_page, 2u);
  ana.pump({viewport("ben", 1002.5f, 0.3021f)});
  EXPECT_EQ(ana.room.remote_screen.pending_size, (std::pair{1002.5f, 700.0f}));
  EXPECT_EQ(ana.room.remote_screen.pending_span, (Point{0.3021f, 0.5f}));
  // The own echo changes neither.
  ana.room.remote_screen = {};
  ana.pump({viewport("ana", 1500.0f, 0.9f)});
  EXPECT_FALSE(ana.room.remote_screen.pending_size);
  EXPECT_EQ(ana.settings.config.connected_users.size(), 1u);
  EXPECT_EQ(ana.settings.config.connected_users[0].username, "ben");
  EXPECT_TRUE(ana.room.connected_users_write.pending);
}

// Where the others point is kept by name until they leave the room or the
// session starts again.
TEST(RoomPump, PointersStayWhileTheirMembersAreInTheRoom) {
  Member ana(1, "ana");
  auto pointer = [](std::string user, std::uint64_t page, std::optional<Point> at) {
    return msg::ViewportUpdate{"ROOM", user, page, at, page, Point{0.5f, 0.5f}, std::nullopt, 900.0f, 700.0f};
  };
  ana.pump({msg::Presence{"ROOM", {"ana", "ben", "cy"}}, pointer("ben", 2, Point{0.25f, 0.75f}),
            pointer("cy", 0, std::nullopt), pointer("ana", 1, Point{0.5f, 0.5f})});
  auto& seen = ana.room.remote_viewports;
  ASSERT_EQ(seen.size(), 2u) << "never the local user's own";
  EXPECT_EQ(seen.at("ben").page_index, 2u);
  EXPECT_EQ(seen.at("ben").cursor, (Point{0.25f, 0.75f}));
  EXPECT_FALSE(seen.at("cy").cursor);
  ana.pump({msg::Presence{"ROOM", {"ana", "cy"}}});
  EXPECT_EQ(seen.count("ben"), 0u) << "ben left";
  EXPECT_EQ(seen.count("cy"), 1u);
  reset_room_view_state(ana.room);
  EXPECT_TRUE(seen.empty());
}

TEST(RoomPump, ErrorsUpdatesAndTheEndOfASession) {
  Member open(1, "ana");
  open.host.pdf = Bytes{1};
  open.pump({msg::Error{"full"}, msg::ReadOnlyAccess{true}});
  EXPECT_EQ(open.room.link.phase, RoomPhase::Left);
  EXPECT_EQ(open.host.log, (std::vector<std::string>{"status: Server Error: full", "release"}));
  EXPECT_TRUE(open.room.link.read_only);  // later messages are still applied

  Member lesson(1, "stu");
  lesson.pump({msg::Error{"gone"}});
  EXPECT_EQ(lesson.room.link.phase, RoomPhase::None);
  EXPECT_EQ(lesson.host.log.at(1), "close pages");
  Member student(1, "stu");
  student.host.pdf = Bytes{1};
  PumpContext context(student.doc, student.markups, student.settings, student.names);
  context.lesson_room_code = "ROOM";
  sync_pump(student.room, context, student.view, {msg::Error{"x"}}, student.host);
  EXPECT_EQ(student.host.log.back(), "save lesson");

  Member old(1, "ana");
  old.pump({msg::UpdateRequired{"9.9.9", "https://example.org", "Please update"}});
  EXPECT_EQ(old.room.update_notice, (UpdateNotice{"9.9.9", "https://example.org", "Please update"}));
  EXPECT_TRUE(old.room.show_update_dialog);
  EXPECT_EQ(old.host.log.front(), "status: Update Required: Please update");

  Member ended(1, "ana");
  ended.room.link.read_only = true;
  ended.pump({msg::SessionEnded{SessionEndReason::Code1, "a"}, msg::HostStatus{true},
              msg::SessionEnded{SessionEndReason::WithMessage, "The lesson is over"}, msg::ReadOnlyAccess{true}});
  EXPECT_EQ(ended.room.link.phase, RoomPhase::Left);
  EXPECT_FALSE(ended.room.link.is_host);    // not joined any more
  EXPECT_FALSE(ended.room.link.read_only);  // the last message was not applied
  EXPECT_EQ(ended.host.log, (std::vector<std::string>{"release stop", "release stop", "status: The lesson is over"}));

  // A connection that gave up on the service's certificate: the room is
  // left as after an Error, and the user told why, once.
  for (const bool document : {true, false}) {
    Member refused(1, "ana");
    if (document) refused.host.pdf = Bytes{1};
    PumpContext gave_up(refused.doc, refused.markups, refused.settings, refused.names);
    gave_up.certificate_refused = true;
    for (int frame = 0; frame < 2; ++frame) sync_pump(refused.room, gave_up, refused.view, {}, refused.host);
    EXPECT_EQ(refused.room.link.phase, document ? RoomPhase::Left : RoomPhase::None);
    EXPECT_EQ(refused.host.log.front(), std::string("status: ") + kUntrustedRoomServer);
    EXPECT_EQ(refused.host.log.back(), "release");
    EXPECT_EQ(refused.host.log.size(), document ? 2u : 3u);
  }
}

std::string audition_text(std::string sender) {
  RoomAuditionState state;
  state.sender = std::move(sender);
  state.running = true;
  return encode_audition_state(state);
}

TEST(RoomPump, HostsListenersAndTheRosterDecideWhoIsFollowed) {
  Member ana(1, "ana");
  ana.host.click = {true, std::nullopt};
  const msg::MetronomeState metronome{
      "ROOM", "ben", true, 90, 4, MetronomeSound::Woodblock, true, MetronomeAudience::Everyone, 1};
  ana.pump({msg::Presence{"ROOM", {"ana", "cy"}}, metronome, msg::RequestToPresent{"ROOM", "ben", "ben"},
            msg::AuditionState{"ROOM", "ben", audition_text("ben")},
            msg::PresenterFlash{"ROOM", "ben", 0, {0.5f, 0.5f}, 5}});
  // ben is not among the members: nothing of his is taken.
  EXPECT_TRUE(ana.host.click_actions.empty());
  EXPECT_TRUE(ana.room.present_requests.empty());
  EXPECT_TRUE(ana.host.auditions.empty());
  EXPECT_TRUE(ana.room.presenter_flashes.empty());
  EXPECT_EQ(ana.room.presence_notice->text, "Connected to room ROOM");

  ana.pump({msg::Presence{"ROOM", {"ana", "cy", "ben"}}, metronome, msg::RequestToPresent{"ROOM", "ben", "ben"},
            msg::AuditionState{"ROOM", "ben", audition_text("ben")}, msg::ChordAudition{"ROOM", "ana", "{}"},
            msg::MetronomeMute{"ROOM", "ben", true}, msg::PresenterFlash{"ROOM", "ben", 0, {0.5f, 0.5f}, 5}});
  EXPECT_EQ(ana.room.presence_notice->text, "ben joined the stand");
  EXPECT_EQ(ana.host.click_actions, (std::vector<RoomClickAction>{RoomClickAction::Apply}));
  EXPECT_EQ(ana.room.present_requests, (std::deque<PresentRequest>{{"ben", "ben"}}));
  EXPECT_TRUE(ana.room.present_request_prompt);
  EXPECT_EQ(ana.host.auditions, (std::vector<std::string>{"ben"}));  // not the own chord
  EXPECT_TRUE(ana.room.metronome.muted_by.empty());                  // not the host
  EXPECT_EQ(ana.room.presenter_flashes.size(), 1u);
  EXPECT_TRUE(ana.room.layout_members_changed);

  // The host follows no one's metronome or audition but keeps who muted it.
  ana.pump({msg::HostStatus{true}, metronome, msg::AuditionState{"ROOM", "ben", audition_text("ben")},
            msg::MetronomeMute{"ROOM", "ben", true}});
  EXPECT_EQ(ana.host.click_actions.size(), 1u);
  EXPECT_EQ(ana.host.auditions.size(), 1u);
  EXPECT_EQ(ana.room.metronome.muted_by, (std::vector<std::string>{"ben"}));
  // Outside any room an audition is followed.
  ana.room.link.phase = RoomPhase::None;
  ana.pump({msg::AuditionState{"ROOM", "ben", audition_text("ben")}, msg::PageLayoutBook{}, msg::AuditionMute{}});
  EXPECT_EQ(ana.host.auditions.size(), 2u);
  // A text that does not decode is dropped; a chord with notes is played.
  ana.pump({msg::AuditionState{"ROOM", "ben", "{}"},
            msg::ChordAudition{"ROOM", "ben",
                               R"({"sender":"ben","chord_id":"c","page_index":0,"midis":[60],)"
                               R"("instrument":"Piano","label":"C"})"},
            msg::ChordAudition{"ROOM", "ben",
                               R"({"sender":"ben","chord_id":"c","page_index":0,"midis":[],)"
                               R"("instrument":"Piano","label":"C"})"}});
  EXPECT_EQ(ana.host.auditions, (std::vector<std::string>{"ben", "ben", "chord ben"}));
}

TEST(RoomPump, TheConnectedUsersAreSavedAndAFailedSaveIsShownOnce) {
  Member ana(1, "ana");
  ana.settings.path = "/nonexistent-folder/settings.json";
  ana.pump({msg::Presence{"ROOM", {"ana", "ben"}}});
  ASSERT_EQ(ana.host.log.size(), 1u);
  EXPECT_TRUE(ana.host.log[0].starts_with("status: Failed to save settings file /nonexistent-folder/settings.json: "))
      << ana.host.log[0];
  EXPECT_TRUE(ana.room.connected_users_write.pending);
  ana.room.connected_users_write.last_write.reset();
  ana.pump({msg::Presence{"ROOM", {"ana", "ben", "cy"}}});
  EXPECT_EQ(ana.host.log.size(), 1u);  // still failing: not shown again
}

TEST(RoomPump, ArrivalFlashesOfOthersOnly) {
  Member ana(1, "ana");
  ana.settings.config.markup_arrival_flash_style = MarkupArrivalFlashStyle::subtle;
  PumpContext context(ana.doc, ana.markups, ana.settings, ana.names);
  context.visible_pages = {2};
  context.board_ms = 100;
  show_markup_arrival_flash(ana.room, context, {"ROOM", " ANA ", 2, {0.5f, 0.5f}, "Stroke"});
  EXPECT_TRUE(ana.room.arrival_flashes.markers.empty());
  show_markup_arrival_flash(ana.room, context, {"ROOM", "ben", 2, {0.5f, 0.5f}, "Stroke"});
  show_markup_arrival_flash(ana.room, context, {"ROOM", "ben", 3, {0.5f, 0.5f}, "Stroke"});
  EXPECT_EQ(ana.room.arrival_flashes.markers.size(), 1u);
  EXPECT_EQ(ana.room.arrival_flashes.notice->sender, "ben");
  context.score_view_filter = 1;
  show_markup_arrival_flash(ana.room, context, {"ROOM", "cy", 2, {0.5f, 0.5f}, "Stroke"});
  EXPECT_EQ(ana.room.arrival_flashes.markers.size(), 1u);

  // Outside a room the tracker starts again and nothing is announced.
  ana.room.link.phase = RoomPhase::None;
  ana.room.arrival_tracker.primed = true;
  announce_markup_arrivals(ana.room, context);
  EXPECT_FALSE(ana.room.arrival_tracker.primed);
  EXPECT_TRUE(ana.queue.sent.empty());
}

}  // namespace
}  // namespace tolvarine::core
