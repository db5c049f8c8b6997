// The library screen's rooms: the grid's columns and texts, the account's
// rooms from the local test service (searched as typed, the first ten drawn,
// a card walking into its room beside a real Yjs member), and the question
// before a room is deleted.
#include "tolvarine/client/rooms/rooms_view.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "../../../core/tests/symbol_overrides/one_page_pdf.hpp"
#include "../ui/widget_rig.hpp"
#include "room/peers.hpp"
#include "room_rig.hpp"
#include "service/test_service.hpp"
#include "tolvarine/base/unicode.hpp"
#include "tolvarine/client/account/account.hpp"
#include "tolvarine/client/app/state.hpp"
#include "tolvarine/client/lessons/state.hpp"
#include "tolvarine/client/library/state.hpp"
#include "tolvarine/client/room_link/state.hpp"
#include "tolvarine/client/rooms/moderation.hpp"
#include "tolvarine/client/rooms/room_inspector.hpp"
#include "tolvarine/client/ui/fonts/definitions.hpp"
#include "tolvarine/client/ui/theme/palette.hpp"
#include "tolvarine/platform/credentials/store.hpp"

namespace tolvarine::client::rooms {
namespace {

using namespace tolvarine;
using namespace tolvarine::client;

TEST(RoomsGrid, ColumnsOwnershipAndNotices) {
  for (const auto& [width, columns] : std::vector<std::pair<float, int>>{{150, 1}, {392, 2}, {1200, 5}, {10, 1}})
    EXPECT_EQ(rooms::room_grid_columns(width), columns) << width;
  core::RoomCard room;
  room.room_code = "ABC";
  EXPECT_EQ(rooms::room_owner_line(room), "Shared with you");
  room.owner_name = " Lena ";
  EXPECT_EQ(rooms::room_owner_line(room), "Owned by Lena");
  room.hosted = true;
  EXPECT_EQ(rooms::room_owner_line(room), "Your room");

  room_link::RoomSearchState search;
  const auto sign_in_text = rooms::grid_notice(search, "");
  ASSERT_TRUE(sign_in_text);
  EXPECT_EQ(sign_in_text->rfind("Sign in to see your rooms.", 0), 0u);
  search.rooms = {room};  // an old list is not shown once signed out
  EXPECT_EQ(rooms::grid_notice(search, ""), sign_in_text);
  search.signed_in = true;
  EXPECT_EQ(rooms::grid_notice(search, "   "), std::nullopt);
  EXPECT_EQ(rooms::grid_notice(search, "zzz"),
            "No rooms match. Rooms are searched by title, code, composer, genre, tag, key and owner.");
  search.searching = true;
  EXPECT_EQ(rooms::grid_notice(search, "zzz"), "Searching your rooms\u2026");
  search.searching = false;
  search.rooms.clear();
  EXPECT_EQ(rooms::grid_notice(search, "  "),
            "No rooms yet. Share a score, or join a room with a code, and it appears here.");
}

// The rooms someone is in now are live: each report of the room statuses
// replaces the set the grid marks.
TEST(RoomsGrid, TheRoomsWithSomeoneInThemAreLive) {
  const rooms::RoomStatuses statuses{{"EMPTY1", {}}, {"DUO7", {{"ana"}}}, {"TRIO3", {{"ben", "cy"}}}};
  EXPECT_EQ(rooms::live_room_codes(statuses), (std::set<std::string>{"DUO7", "TRIO3"}));
  EXPECT_TRUE(rooms::live_room_codes({}).empty());

  frame::FrameRig rig;
  auto& context = rig.runner.context();
  auto& screens = app::record_of<room_link::RoomsState>(rig.state()).screens;
  screens.search = room_link::RoomSearchState{};
  rooms::room_statuses(context) = statuses;
  rooms::search_step(rig.state(), context);
  EXPECT_EQ(screens.search->live_room_codes, (std::set<std::string>{"DUO7", "TRIO3"}));
  rooms::room_statuses(context) = rooms::RoomStatuses{{"EMPTY1", {{"dee"}}}};
  rooms::search_step(rig.state(), context);
  EXPECT_EQ(screens.search->live_room_codes, (std::set<std::string>{"EMPTY1"})) << "replaced whole";
}

// A card shows at most three avatars, each person once; the fourth is only
// counted.
TEST(RoomCard, AvatarsOfThePeople) {
  core::RoomCard room;
  room.room_code = "DUO7";
  room.owner_name = "ana";
  room.members = {"ben", "ben", "cy", "di"};
  bool entered = false;
  ui::WidgetRig rig([&](toolkit::Context& c) { entered |= rooms::room_card(c, room, 220, true).clicked; });
  rig.frame();
  std::vector<std::string> texts;
  toolkit::Point code{};
  for (const auto& t : rig.shapes<toolkit::TextShape>()) {
    texts.push_back(t.text);
    if (t.text == "DUO7") code = {t.pos.x + 2, t.pos.y + 2};
  }
  const auto count = [&](const char* text) { return std::count(texts.begin(), texts.end(), text); };
  for (const auto& [text, n] : std::vector<std::pair<const char*, long>>{
           {"ana, ben +2", 1}, {"A", 1}, {"B", 1}, {"C", 1}, {"D", 0}, {"Owned by ana", 1}})
    EXPECT_EQ(count(text), n) << text;
  rig.click(code);
  EXPECT_TRUE(entered);
}

// The art says where it put its parts: the avatars, the live dot, the
// code line only for a named room; the whole card's rectangle is kept too.
TEST(RoomCard, TheArtLayoutAndTheCardRectangleAreKept) {
  core::RoomCard room;
  room.room_code = "DUO7";
  room.room_name = "Duets";
  room.members = {"ben", "cy"};
  bool live = true;
  ui::WidgetRig rig([&](toolkit::Context& c) { (void)rooms::room_card(c, room, 220, live); });
  EXPECT_FALSE(rooms::read_room_art_layout(rig.context(), "DUO7"));
  rig.frame();
  auto layout = rooms::read_room_art_layout(rig.context(), "DUO7");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->art_rect.width(), 220 - 2 * 16) << "inside the card's margins";
  EXPECT_EQ(layout->art_rect.height(), 148);
  ASSERT_EQ(layout->avatar_rects.size(), 2u);
  EXPECT_EQ(layout->avatar_rects[1].left - layout->avatar_rects[0].left, 12);
  EXPECT_TRUE(layout->live_dot_shown);
  EXPECT_EQ(layout->live_dot_rect.width(), 8);
  EXPECT_LT(layout->live_dot_rect.right, layout->avatar_rects[0].left + 8);
  EXPECT_TRUE(layout->code_shown) << "the name differs from the code";
  EXPECT_FALSE(layout->thumbnail_shown);
  EXPECT_GT(layout->code_rect.top, layout->title_rect.bottom);
  EXPECT_EQ(layout->pill_rect.bottom, layout->art_rect.bottom - 8);
  const auto card = rooms::read_room_card_rect(rig.context(), "DUO7");
  ASSERT_TRUE(card);
  EXPECT_EQ(card->width(), 220);
  EXPECT_EQ(card->left, layout->art_rect.left - 16);
  EXPECT_EQ(card->top, layout->art_rect.top - 12);
  EXPECT_GT(card->bottom, layout->art_rect.bottom + 8 + 22 + 12 - 0.5f) << "the footer and the margin are inside";
  EXPECT_FALSE(rooms::read_room_art_layout(rig.context(), "OTHER"));

  // A title equal to the code: no code line; not live: no dot.
  room.room_name = "DUO7";
  live = false;
  rig.frame();
  layout = rooms::read_room_art_layout(rig.context(), "DUO7");
  ASSERT_TRUE(layout);
  EXPECT_FALSE(layout->code_shown);
  EXPECT_FALSE(layout->live_dot_shown);
  std::size_t codes = 0;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) codes += t.text == "DUO7" ? 1 : 0;
  EXPECT_EQ(codes, 1u) << "the code is the title, shown once";
}

// The card is an inset card that brightens over 0.12 s while the pointer is
// anywhere on it, the footer's buttons too, and back when it leaves; two
// cards of one room share the kept rectangle, the last drawn winning.
TEST(RoomCard, TheCardLiftsUnderThePointerAndKeepsItsRectangle) {
  core::RoomCard room;
  room.room_code = "DUO7";
  room.hosted = true;
  const rooms::ManageFooter footer{"Your room", false};
  for (const bool dashboard : {false, true}) {
    SCOPED_TRACE(dashboard ? "dashboard" : "library");
    ui::WidgetRig rig([&](toolkit::Context& c) {
      (void)rooms::room_card(c, room, 220, false, nullptr, dashboard ? &footer : nullptr);
    });
    rig.theme(core::AppTheme::DarkRosewood);
    rig.frame();
    const auto card = rooms::read_room_card_rect(rig.context(), "DUO7");
    ASSERT_TRUE(card);
    const auto colour = [&](ui::PaletteRow row) { return ui::palette(rig.context(), row); };
    // The card's fill and outline, painted behind the art.
    const auto look = [&]() -> std::pair<toolkit::Color, toolkit::Color> {
      std::pair<toolkit::Color, toolkit::Color> out{};
      for (const auto& r : rig.shapes<toolkit::RectShape>()) {
        if (r.rect != *card || r.rounding.nw != 14) continue;
        if (r.fill.a > 0) out.first = r.fill;
        if (r.stroke.width > 0) out.second = r.stroke.color;
      }
      return out;
    };
    EXPECT_EQ(look().first, colour(ui::PaletteRow::DeepPanel));
    EXPECT_EQ(look().second, colour(ui::PaletteRow::StrongBorder));
    const struct {
      const char* what;
      toolkit::Point at;
      double seconds;
      bool lifted;
    } steps[] = {
        {"the margin, 0.12 s on", {card->left + 4, card->top + 4}, 0.12, true},
        {"outside, 0.12 s on", {card->right + 40, card->top + 4}, 0.12, false},
        {"the footer's right end", {card->right - 16 - 6, card->bottom - 12 - 11}, 0.12, true},
    };
    for (const auto& step : steps) {
      rig.move(step.at);
      rig.wait(step.seconds);
      const auto [fill, outline] = look();
      EXPECT_EQ(fill, colour(step.lifted ? ui::PaletteRow::Panel : ui::PaletteRow::DeepPanel)) << step.what;
      EXPECT_EQ(outline, colour(step.lifted ? ui::PaletteRow::Accent : ui::PaletteRow::StrongBorder)) << step.what;
    }
    // Half way after 0.06 s away.
    rig.move({card->right + 40, card->top + 4});
    rig.wait(0.06);
    EXPECT_NE(look().first, colour(ui::PaletteRow::Panel));
    EXPECT_NE(look().first, colour(ui::PaletteRow::DeepPanel));
  }

  // The same room drawn twice: the lower card, drawn last, is kept.
  ui::WidgetRig rig([&](toolkit::Context& c) {
    (void)rooms::room_card(c, room, 220, false);
    ImGui::PushID("dashboard");
    (void)rooms::room_card(c, room, 220, false, nullptr, &footer);
    ImGui::PopID();
  });
  rig.frame();
  const auto kept = rooms::read_room_card_rect(rig.context(), "DUO7");
  ASSERT_TRUE(kept);
  EXPECT_GT(kept->top, 148 + 22) << "below the first card";
}

// The placeholder's title is in the serif face when the fonts have it, and
// a long one loses letters from its end but keeps four characters, the
// "…" among them.
TEST(RoomCard, ThePlaceholderTitleShrinksToNoFewerThanFourCharacters) {
  core::RoomCard room;
  room.room_code = "LONG1";
  float width = 220;
  ui::WidgetRig rig([&](toolkit::Context& c) { (void)rooms::room_card(c, room, width, false); });
  const auto title_shape = [&]() -> std::optional<toolkit::TextShape> {
    for (const auto& t : rig.shapes<toolkit::TextShape>())
      if (t.size == 17) return t;
    return std::nullopt;
  };
  const auto scalars = [](const std::string& text) {
    std::size_t pos = 0, n = 0;
    while (pos < text.size()) {
      (void)base::next_scalar(text, pos);
      ++n;
    }
    return n;
  };
  const struct {
    std::string name;
    float width;
    std::string shown;  // empty: shortened, checked by its ending
    std::size_t at_least;
  } cases[] = {
      {"Brahms", 220, "Brahms", 6},
      {"Sonata for violin and piano in A major, second movement", 220, "", 5},
      {"Sonata for violin and piano in A major, second movement", 40, "", 4},
      {"Abcdefgh", 20, "Abc\u2026", 4},
  };
  for (const auto& c : cases) {
    room.room_name = c.name;
    width = c.width;
    rig.frame();
    const auto title = title_shape();
    ASSERT_TRUE(title) << c.name;
    if (!c.shown.empty()) {
      EXPECT_EQ(title->text, c.shown);
    } else {
      EXPECT_TRUE(title->text.ends_with("\u2026")) << title->text;
      EXPECT_TRUE(c.name.starts_with(title->text.substr(0, title->text.size() - 3))) << title->text;
    }
    EXPECT_GE(scalars(title->text), c.at_least) << title->text;
    const ui::FontSelection serif = ui::serif_font(rig.context(), 17);
    EXPECT_EQ(title->family, serif.serif ? "Serif" : "");
  }
}

// The footer: the ownership line (archived said after it) and the "Info"
// pill, which opens the details rather than the room; the rest of the card
// walks in.
TEST(RoomCard, TheFooterAndItsInfoPill) {
  core::RoomCard room;
  room.room_code = "OLD1";
  room.archived = true;
  rooms::RoomCardClicks clicks;
  ui::WidgetRig rig([&](toolkit::Context& c) {
    const auto now = rooms::room_card(c, room, 220, false);
    clicks.clicked |= now.clicked;
    clicks.info_clicked |= now.info_clicked;
  });
  rig.frame();
  std::optional<toolkit::Point> line, info;
  for (const auto& t : rig.shapes<toolkit::TextShape>()) {
    if (t.text == "Shared with you \u00b7 Archived") line = t.pos;
    if (t.text == "Info") info = t.pos;
  }
  ASSERT_TRUE(line);
  ASSERT_TRUE(info);
  EXPECT_GT(info->x, line->x + 100);  // at the right end of the row
  rig.click({info->x + 2, info->y + 3});
  EXPECT_TRUE(clicks.info_clicked);
  EXPECT_FALSE(clicks.clicked);
  const auto card = rooms::read_room_card_rect(rig.context(), "OLD1");
  ASSERT_TRUE(card);
  for (const toolkit::Point at :
       {toolkit::Point{line->x + 2, line->y + 3}, toolkit::Point{card->left + 4, card->top + 4}}) {
    clicks = {};
    rig.click(at);  // the ownership line, the card's margin
    EXPECT_TRUE(clicks.clicked) << at.x;
    EXPECT_FALSE(clicks.info_clicked) << at.x;
  }
}

// Resting on a library card tells that a click walks in, and whose room it
// is; the "Info" pill, which opens the details instead, and the dashboard's
// card tell nothing.
TEST(RoomCard, TheHoverTextSaysAClickWalksIn) {
  const struct {
    bool hosted;
    bool dashboard;
    const char* text;
  } cases[] = {{true, false, "Your room. Click to walk in."},
               {false, false, "Click to walk in."},
               {true, true, nullptr},
               {false, true, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.hosted ? "hosted" : "shared") + (c.dashboard ? ", dashboard" : ", library"));
    core::RoomCard room;
    room.room_code = "DUO7";
    room.owner_name = "ana";
    room.hosted = c.hosted;
    const rooms::ManageFooter footer{"Your room", false};
    ui::WidgetRig rig([&](toolkit::Context& ctx) {
      (void)rooms::room_card(ctx, room, 220, false, nullptr, c.dashboard ? &footer : nullptr);
    });
    rig.frame();
    std::set<std::string> card_texts;
    std::optional<toolkit::Point> info;
    for (const auto& t : rig.shapes<toolkit::TextShape>()) {
      card_texts.insert(t.text);
      if (t.text == "Info") info = t.pos;
    }
    const auto hover = [&](toolkit::Point at) {
      rig.move(at);
      rig.wait(1.0);
      std::string shown;
      for (const auto& t : rig.shapes<toolkit::TextShape>())
        if (!card_texts.contains(t.text)) shown += (shown.empty() ? "" : " ") + t.text;
      return shown;
    };
    const auto art = rooms::read_room_art_layout(rig.context(), "DUO7");
    ASSERT_TRUE(art);
    EXPECT_EQ(hover(ui::middle(art->art_rect)), c.text ? c.text : "");
    if (info) {
      EXPECT_EQ(hover({info->x + 2, info->y + 3}), "") << "the pill opens the details";
    }
  }
}

// With the score's first page at hand the card shows it, with the room's
// name and its code in a pill over the page.
TEST(RoomCard, TheScoresPageWithTheNameInAPill) {
  core::RoomCard room;
  room.room_code = "DUO7";
  room.info.title = " Duet in G ";
  const toolkit::Texture* page = nullptr;
  ui::WidgetRig rig([&](toolkit::Context& c) { (void)rooms::room_card(c, room, 220, false, page); });
  auto texture = rig.context().textures().load("page", toolkit::Image::solid(8, 10, {255, 255, 255, 255}));
  const auto sizes = [&] {
    std::map<std::string, float> out;
    for (const auto& t : rig.shapes<toolkit::TextShape>()) out[t.text] = t.size;
    return out;
  };
  rig.frame();
  EXPECT_EQ(sizes()["Duet in G"], 17);  // the placeholder's title
  EXPECT_EQ(sizes()["DUO7"], 11);
  page = &texture;
  rig.frame();
  EXPECT_EQ(sizes()["Duet in G"], 12);
  EXPECT_EQ(sizes()["DUO7"], 10);
  EXPECT_FALSE(rig.shapes<toolkit::MeshShape>().empty());
}

class RoomsView : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("CRDT_SERVER_URL", rooms_service.url().c_str(), 1);
    rig.state().document.pdf_bytes = page_pdf_test::one_page_pdf("", "0 0 0 rg 100 400 400 4 re f");
    rig.state().document.path = "/scores/Rooms.pdf";
  }
  void TearDown() override { ::unsetenv("CRDT_SERVER_URL"); }
  void sign_in() {
    const std::string token = api.add_user("ana@example.test", "pw", "ana");
    auto store = std::make_unique<platform::MemoryCredentialStore>();
    ASSERT_TRUE(store->save({token, "ana@example.test"}));
    rig.state().credentials = std::move(store);
    ASSERT_TRUE(rig.frames_until([&] { return account::signed_in(rig.state()) != nullptr; }));
    // The account's rooms have replaced the list (the test's own rooms stay).
    ASSERT_TRUE(rig.frames_until([&] {
      const auto& account = app::record_of<room_link::RoomsState>(rig.state()).account;
      return account.synced_account && !account.answer;
    }));
  }
  bool shows(const std::string& text) { return program.shows(text); }
  bool shows_words(const std::string& text) { return program.shows_words(text); }
  std::size_t searches() {
    std::size_t n = 0;
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "path") == "/api/rooms/library") ++n;
    return n;
  }

  platform::testing::RoomService rooms_service;
  platform::testing::TestService api;
  rooms::ServiceRig program{api};
  frame::FrameRig& rig = program.rig;
};

// Coming to the rooms from another scope searches them again; staying on
// them (the "Rooms" tab clicked again) does not.
TEST_F(RoomsView, EachReturnToTheRoomsSearchesThemOnce) {
  api.script("GET", "/api/rooms/library", 200, R"({"rooms":[]})", "application/json", 10);
  sign_in();
  auto& s = rig.state();
  app::record_of<library::LibraryState>(s).screen_open = true;
  app::record_of<library::LibraryState>(s).screen.scope = library::LibraryScope::Rooms;
  ASSERT_TRUE(rig.frames_until(
      [&] { return searches() == 1 && !app::record_of<room_link::RoomsState>(s).screens.search->searching; }));
  for (int i = 0; i < 5; ++i) rig.frame();
  EXPECT_EQ(searches(), 1u);
  app::record_of<library::LibraryState>(s).screen.scope = library::LibraryScope::Library;
  rig.frame();
  rig.frame();
  EXPECT_EQ(searches(), 1u);
  app::record_of<library::LibraryState>(s).screen.scope = library::LibraryScope::Rooms;
  EXPECT_TRUE(rig.frames_until(
      [&] { return searches() == 2 && !app::record_of<room_link::RoomsState>(s).screens.search->searching; }));
  for (int i = 0; i < 5; ++i) rig.frame();
  EXPECT_EQ(searches(), 2u);
}

TEST_F(RoomsView, TheAccountsRoomsAreSearchedAndOneIsEntered) {
  std::string reply = R"({"rooms":[)";
  for (int i = 0; i < 11; ++i)
    reply += std::string(i ? "," : "") + R"({"room_code":"ROOM)" + std::to_string(i) + R"(","room_name":"Room )" +
             std::to_string(i) + R"(","hosted":)" + (i == 0 ? "true" : "false") + R"(,"owner_name":"Lena"})";
  reply += R"(,{"room_code":"","room_name":"blank code"}]})";
  api.script("GET", "/api/rooms/library", 200, reply, "application/json", 10);
  sign_in();
  auto& s = rig.state();
  app::record_of<library::LibraryState>(s).screen_open = true;
  app::record_of<library::LibraryState>(s).screen.scope = library::LibraryScope::Rooms;
  ASSERT_TRUE(rig.frames_until([&] { return shows("Showing 10 of 11 rooms. Search to find the rest."); }))
      << ::testing::PrintToString(rig.texts());
  EXPECT_TRUE(shows("Room 0"));
  EXPECT_TRUE(shows("ROOM0"));  // the code under a name
  EXPECT_TRUE(shows("Your room"));
  EXPECT_TRUE(shows("Owned by Lena"));
  EXPECT_FALSE(shows("Room 10"));
  EXPECT_TRUE(shows("Online"));
  EXPECT_EQ(searches(), 1u);

  // Each edit sends a search; the grid narrows at once.
  // The field ends 28 points before the "Online" label.
  const auto online = rig.text_at("Online");
  ASSERT_TRUE(online);
  rig.click({online->x - 150, online->y + 2});
  for (const char* c : {"r", "o", "o"}) rig.frame({toolkit::TextEvent{c}});
  rig.frame();
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).screens.search_text, "roo");
  EXPECT_TRUE(rig.frames_until(
      [&] { return searches() == 4 && !app::record_of<room_link::RoomsState>(s).screens.search->searching; }));

  // A card walks into its room.
  platform::testing::ProgramMember host("host");
  host.create_room(rooms_service.url(), "ROOM3");
  ASSERT_TRUE(platform::testing::wait_until([&] { return host.connected(); }));
  rig.frame();
  const auto card = rig.text_at("Room 3");
  ASSERT_TRUE(card);
  rig.click({card->x + 2, card->y + 4});
  ASSERT_TRUE(app::is_room(s.document));
  EXPECT_EQ(std::get<app::RoomDocument>(s.document.source).room_code, "ROOM3");
  EXPECT_FALSE(app::record_of<library::LibraryState>(s).screen_open);
}

// The card's "Info" pill opens the room's details rather than the room; the
// owner's change goes to the service and into the card.
TEST_F(RoomsView, TheInfoPillOpensTheRoomsDetailsAndTheOwnerSavesThem) {
  api.script("GET", "/api/rooms/library", 200,
             R"({"rooms":[{"room_code":"ROOM0","room_name":"Duet","hosted":true,"owner_name":"ana"}]})",
             "application/json", 10);
  sign_in();
  auto& s = rig.state();
  app::record_of<library::LibraryState>(s).screen_open = true;
  app::record_of<library::LibraryState>(s).screen.scope = library::LibraryScope::Rooms;
  ASSERT_TRUE(rig.frames_until([&] { return shows("Your room"); }));
  const auto pill = rig.text_at("Info");
  ASSERT_TRUE(pill);
  rig.click({pill->x + 2, pill->y + 3});
  ASSERT_TRUE(rooms::room_info_open(s));
  EXPECT_FALSE(app::is_room(s.document));
  ASSERT_TRUE(rig.frames_until([&] { return shows("Owned by you (ana)"); }));
  EXPECT_TRUE(shows("Room code"));
  app::record_of<room_link::RoomsState>(s).screens.inspector->draft.title = "Duet in G";
  rig.frame();
  rig.frame();
  const auto save = rig.text_at("Save");
  ASSERT_TRUE(save);
  rig.click({save->x + 2, save->y + 3});
  const auto saved = [&] {
    for (const auto& r : api.requests())
      if (platform::testing::text_of(r, "path") == "/api/rooms/ROOM0/info") return true;
    return false;
  };
  ASSERT_TRUE(rig.frames_until([&] { return saved() && s.document.status_text == "The room's info was saved."; }))
      << s.document.status_text.value_or("");
  EXPECT_EQ(app::record_of<room_link::RoomsState>(s).screens.search->rooms.at(0).info.title, "Duet in G");
  EXPECT_TRUE(rooms::room_info_open(s));  // open until "Done"
  const auto done = rig.text_at("Done");
  ASSERT_TRUE(done);
  rig.click({done->x + 2, done->y + 3});
  rig.frame();
  EXPECT_FALSE(rooms::room_info_open(s));
}

// A participant chosen in another's room's details: the window closes and
// the activity page shows the activity shared with them.
TEST_F(RoomsView, AParticipantChosenInTheRoomsDetailsOpensTheActivitySharedWithThem) {
  auto& s = rig.state();
  core::RoomCard room;
  room.room_code = "ETUDE42";
  room.owner_name = "ana";
  room.members = {"ana", "ben"};
  app::record_of<library::LibraryState>(s).screen_open = true;
  app::record_of<room_link::RoomsState>(s).screens.inspector = rooms::inspect_room(room);
  ASSERT_TRUE(rig.frames_until([&] { return shows("Owned by ana"); }));
  const auto ben = rig.text_at("ben");
  ASSERT_TRUE(ben);
  rig.click({ben->x + 2, ben->y - 12});
  rig.frame();
  EXPECT_FALSE(rooms::room_info_open(s));
  ASSERT_TRUE(app::record_of<std::shared_ptr<lessons::LessonsState>>(s));
  EXPECT_EQ(app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->feed_person, "ben");
  EXPECT_TRUE(app::record_of<std::shared_ptr<lessons::LessonsState>>(s)->feed_open);
  EXPECT_FALSE(app::record_of<library::LibraryState>(s).screen_open) << "the home screen, where the activity page is";
}

// With no score open the home screen draws the rooms' windows itself: the
// rooms view over the library screen, a card's "Room Info", and the block
// question, which blocks the person once answered.
TEST_F(RoomsView, OverTheHomeScreenTheRoomsViewItsDetailsAndTheBlockQuestionShow) {
  api.script("GET", "/api/rooms/library", 200,
             R"({"rooms":[{"room_code":"ROOM0","room_name":"Duet","hosted":false,"owner_name":"lena",)"
             R"("members":["lena","ben"]}]})",
             "application/json", 10);
  auto& s = rig.state();
  s.document.pdf_bytes.reset();
  s.document.path.clear();
  s.document.source = app::NoDocument{};
  sign_in();
  app::record_of<library::LibraryState>(s).screen_open = true;
  app::record_of<library::LibraryState>(s).screen.scope = library::LibraryScope::Rooms;
  ASSERT_TRUE(rig.frames_until([&] { return shows("Owned by lena"); })) << ::testing::PrintToString(rig.texts());
  const auto pill = rig.text_at("Info");
  ASSERT_TRUE(pill);
  rig.click({pill->x + 2, pill->y + 3});
  ASSERT_TRUE(rooms::room_info_open(s));
  const std::string others_room = "Only the owner can change this room's info.";
  ASSERT_TRUE(rig.frames_until([&] { return shows(others_room); }));
  EXPECT_FALSE(app::is_room(s.document));
  const auto done = rig.text_at("Done");
  ASSERT_TRUE(done);
  rig.click({done->x + 2, done->y + 3});
  rig.frame();
  EXPECT_FALSE(rooms::room_info_open(s));
  EXPECT_FALSE(shows(others_room));

  rooms::ask_to_block(s, "ben");
  rig.frame();
  rig.frame();
  ASSERT_TRUE(shows("Block ben?")) << ::testing::PrintToString(rig.texts());
  const auto block = rig.text_at("Block");
  ASSERT_TRUE(block);
  rig.click({block->x + 2, block->y + 3});
  EXPECT_FALSE(rooms::block_question_open(s));
  const auto& blocked = s.history.config.blocked_users;
  EXPECT_NE(std::find(blocked.begin(), blocked.end(), "ben"), blocked.end());
  rig.frame();
  EXPECT_FALSE(shows("Block ben?"));
}

TEST_F(RoomsView, ADeletedRoomLeavesTheListAfterTheQuestion) {
  auto& s = rig.state();
  core::HistoryItem room;
  room.id = "GONE1";
  room.item_type = core::HistoryItemType::RemoteRoom;
  s.history.config.items = {room};
  app::record_of<room_link::RoomsState>(s).screens.deletion = room_link::PendingRoomDeletion{"GONE1", "Say \"hi\""};
  rig.frame();
  rig.frame();
  EXPECT_TRUE(shows("Delete \"Say \"hi\"\"?"));
  EXPECT_TRUE(
      shows_words("This removes the room from this device. You are signed out, so the room itself is not "
                  "affected."));
  // Neither button: the question stays; Escape then keeps the room.
  rig.frame();
  EXPECT_TRUE(rooms::delete_room_asks(s));
  rig.frame({frame::press(toolkit::Key::Escape)});
  EXPECT_FALSE(rooms::delete_room_asks(s));
  EXPECT_EQ(s.history.config.items.size(), 1u);

  app::record_of<room_link::RoomsState>(s).screens.deletion = room_link::PendingRoomDeletion{"GONE1", "Duet"};
  rig.frame();
  rig.frame();
  const auto button = rig.text_at("Delete room");
  ASSERT_TRUE(button);
  // The room is also the one the "Room Info" window shows.
  room_link::RoomInspectorState inspected;
  inspected.room.room_code = "GONE1";
  app::record_of<room_link::RoomsState>(s).screens.inspector = inspected;
  rig.click({button->x + 2, button->y + 4});
  EXPECT_FALSE(rooms::delete_room_asks(s));
  EXPECT_TRUE(s.history.config.items.empty());
  EXPECT_FALSE(app::record_of<room_link::RoomsState>(s).screens.inspector);
}

}  // namespace
}  // namespace tolvarine::client::rooms
