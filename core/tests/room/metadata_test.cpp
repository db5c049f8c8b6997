/*
 * Checks the room facts kept in the shared document's metadata map, and how a member follows the
 * presenter's view. The readers are given values put straight into the map, including blank ones
 * and ones of the wrong type. Presenter changes and viewport updates then run against one
 * PresenterFollow, whose state carries over from step to step, so those steps cannot be reordered.
 * The writers are checked through the messages they send, one of which is applied to a second
 * document.
 */
#include "tolvarine/core/room/metadata.hpp"

#include <gtest/gtest.h>

#include "tolvarine/core/markup/doc/document.hpp"

namespace tolvarine::core {
namespace {

// Stores a value without the module's own writers, so that the readers can be shown texts and
// types those writers might not produce. The change is committed before a reader looks at the
// document.
void put(crdt::Doc& doc, std::string_view key, crdt::Value value) {
  auto map = doc.get_or_create_map(markup_maps::room_metadata);
  auto txn = doc.write();
  (void)map.insert(txn, key, std::move(value));
  txn.commit();
}

TEST(RoomMetadata, KeysAsTheDocumentHoldsThem) {
  crdt::Doc doc;
  EXPECT_FALSE(read_room_name(doc));
  EXPECT_FALSE(read_active_presenter_id(doc));
  put(doc, kRoomNameKey, crdt::Value::text("   "));
  // A blank name counts as no name, but any other is returned as stored, with its outer spaces.
  EXPECT_FALSE(read_room_name(doc));
  put(doc, kRoomNameKey, crdt::Value::text(" Quartet "));
  EXPECT_EQ(read_room_name(doc), " Quartet ");
  put(doc, kActivePresenterKey, crdt::Value::text(""));
  EXPECT_FALSE(read_active_presenter_id(doc));
  put(doc, kActivePresenterKey, crdt::Value::integer(3));
  // A value that is not a text reads as no presenter instead of being converted.
  EXPECT_FALSE(read_active_presenter_id(doc));
  put(doc, kActivePresenterKey, crdt::Value::text("ana"));
  EXPECT_EQ(read_active_presenter_id(doc), "ana");

  put(doc, std::string(kViewerZoomSpanPrefix) + "ben", crdt::Value::number(0.5));
  // Stored as a double and read back as a float; 0.5 is exact in both, so plain equality holds.
  EXPECT_EQ(has_viewer_zoom_span(doc, "ben"), 0.5f);
  put(doc, std::string(kViewerZoomSpanPrefix) + "ben", crdt::Value::number(-1));
  EXPECT_FALSE(has_viewer_zoom_span(doc, "ben"));

  using Shift = std::optional<std::pair<std::uint64_t, std::uint64_t>>;
  // Each side needs at least one digit and may carry a plus; a minus, a missing side or a third
  // part voids the text. The last two cases are the largest 64-bit number, which is accepted, and
  // one more, which must fail rather than wrap to 0.
  for (auto [text, shift] :
       std::initializer_list<std::pair<const char*, Shift>>{{"+7:2", Shift{{7, 2}}},
                                                            {"7:+2", Shift{{7, 2}}},
                                                            {"7:-2", {}},
                                                            {"7:", {}},
                                                            {":2", {}},
                                                            {"7:2:1", {}},
                                                            {"7", {}},
                                                            {"+:2", {}},
                                                            {"18446744073709551615:1", Shift{{UINT64_MAX, 1}}},
                                                            {"18446744073709551616:1", {}}})
    EXPECT_EQ(parse_page_shift(text), shift) << text;
  put(doc, kLastPageShiftKey, crdt::Value::text("3:2"));
  EXPECT_EQ(read_last_page_shift(doc), Shift({3, 2}));
}

// Builds an update for one fixed room and leaves the last two optional fields empty, as following
// the view is tested without them.
msg::ViewportUpdate vp(std::string user, std::uint64_t page, std::optional<Point> cursor,
                       std::optional<std::uint64_t> viewport_page, std::optional<Point> centre,
                       std::optional<Point> span) {
  return {"ROOM", std::move(user), page, cursor, viewport_page, centre, span, std::nullopt, std::nullopt};
}

TEST(RoomMetadata, PresenterChangesAndFollowingTheirView) {
  PresenterFollow follow;
  const std::optional<std::string> none;
  // Users who become presenter themselves get a notice but do not follow their own view.
  EXPECT_EQ(apply_presenter_change(follow, none, std::string("me"), "me", std::nullopt),
            "\U0001F451 me is now the presenter");
  EXPECT_FALSE(follow.following_presenter);
  EXPECT_FALSE(apply_presenter_change(follow, std::string("me"), none, "me", std::nullopt));  // not following: nothing

  EXPECT_TRUE(apply_presenter_change(follow, none, std::string("A"), "me", 0.75f));
  EXPECT_TRUE(follow.following_presenter);
  // The span passed with the change is taken over when following starts.
  EXPECT_EQ(follow.viewer_zoom_span, 0.75f);

  std::map<std::string, RemoteViewport> viewports;
  std::map<std::string, std::chrono::steady_clock::time_point> presence_seen;
  const auto now = std::chrono::steady_clock::now();
  apply_viewport_update(follow, viewports, presence_seen,
                        vp("A", 2, std::nullopt, 3, Point{0.2f, 0.3f}, Point{0.5f, 0.5f}), "me", std::string("A"), now);
  // The update names both page 2 and viewport page 3, and the viewport page wins.
  EXPECT_EQ(follow.follow_target, (FollowTarget{3, {0.2f, 0.3f}, Point{0.5f, 0.5f}}));
  EXPECT_EQ(follow.followed_span, (Point{0.5f, 0.5f}));

  // From A to B: A's view is kept until B's first viewport.
  EXPECT_TRUE(apply_presenter_change(follow, std::string("A"), std::string("B"), "me", std::nullopt));
  apply_viewport_update(follow, viewports, presence_seen, vp("A", 9, std::nullopt, 9, Point{}, std::nullopt), "me",
                        std::string("B"), now);
  // B is the presenter now, so A's move to page 9 is not followed and the target stays on page 3.
  EXPECT_EQ(follow.follow_target->page, 3u);
  // No page and no centre: recorded, nothing moves; only a centre: the page index is followed.
  apply_viewport_update(follow, viewports, presence_seen,
                        msg::ViewportUpdate{"ROOM", "B", 5, Point{}, std::nullopt, std::nullopt, std::nullopt,
                                            std::nullopt, std::nullopt},
                        "me", std::string("B"), now);
  EXPECT_EQ(follow.follow_target->page, 3u);
  // The viewport is recorded for its sender even though the follow target did not move.
  EXPECT_EQ(viewports.at("B").page_index, 5u);
  apply_viewport_update(follow, viewports, presence_seen,
                        vp("B", 5, std::nullopt, std::nullopt, Point{0.1f, 0.1f}, std::nullopt), "me", std::string("B"),
                        now);
  // Without a viewport page the target falls back to the page index, 5. The span is absent from
  // this update, so A's old one is not carried over.
  EXPECT_EQ(follow.follow_target, (FollowTarget{5, {0.1f, 0.1f}, std::nullopt}));
  // The own echo only refreshes when it was seen.
  apply_viewport_update(follow, viewports, presence_seen, vp("me", 1, std::nullopt, 1, Point{}, std::nullopt), "me",
                        std::string("B"), now);
  EXPECT_FALSE(viewports.count("me"));
  EXPECT_TRUE(presence_seen.count("me"));

  // Unlike the earlier stop, this one comes while following, so it gives a notice and clears the
  // target.
  EXPECT_EQ(apply_presenter_change(follow, std::string("B"), none, "me", std::nullopt), "Presenter stopped presenting");
  EXPECT_FALSE(follow.following_presenter);
  EXPECT_FALSE(follow.follow_target);
}

// Takes the place of the room connection: it keeps the messages in order and reports each as sent,
// so a test can look at what would have gone out.
struct Sent : RoomCommands {
  std::vector<MessagePayload> messages;
  bool send(MessagePayload m) override {
    messages.push_back(std::move(m));
    return true;
  }
};

TEST(RoomMetadata, ThePresenterKeyPageShiftsAndRequestsToPresent) {
  crdt::Doc doc(1), other(2);
  Sent sent;
  crdt::StateVector last_sent;
  const RoomLink member{RoomPhase::Joined, "ROOM", false, false};
  write_active_presenter_id(doc, last_sent, member, &sent, "ana");
  ASSERT_EQ(sent.messages.size(), 1u);
  // Applying the sent delta to a second document shows that the message alone carries the change
  // to another member.
  ASSERT_TRUE(other.apply_update_v1(std::get<msg::SyncUpdate>(sent.messages[0]).crdt_delta));
  EXPECT_EQ(read_active_presenter_id(other), "ana");
  write_active_presenter_id(doc, last_sent, member, &sent, "");
  // An empty name is how presenting ends: the reader then finds nobody.
  EXPECT_FALSE(read_active_presenter_id(doc));

  // A zero is refused and uses up no number, so the next call returns 1 and the one after it 2.
  // The stored pair holds that running number first and the value second, here 2 and 3.
  EXPECT_FALSE(write_last_page_shift(doc, 0));
  EXPECT_EQ(write_last_page_shift(doc, 2), 1u);
  EXPECT_EQ(write_last_page_shift(doc, 3), 2u);
  using Shift = std::pair<std::uint64_t, std::uint64_t>;
  EXPECT_EQ(read_last_page_shift(doc), Shift(2, 3));

  sent.messages.clear();
  // Each refusal differs from the accepted request in one condition: the link's third field, the
  // second argument, or a missing connection. The list at the end holds a single message, so the
  // refused calls sent nothing.
  EXPECT_FALSE(request_to_present({RoomPhase::Joined, "ROOM", true, false}, false, "ana", &sent));
  EXPECT_FALSE(request_to_present(member, true, "ana", &sent));
  EXPECT_FALSE(request_to_present(member, false, "ana", nullptr));
  EXPECT_TRUE(request_to_present(member, false, "ana", &sent));
  EXPECT_EQ(sent.messages, (std::vector<MessagePayload>{msg::RequestToPresent{"ROOM", "ana", "ana"}}));
}

}  // namespace
}  // namespace tolvarine::core
