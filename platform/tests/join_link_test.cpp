/*
 * Tables of literal inputs fix what the join link functions accept. parse_join_link turns text
 * into a room code, a join token or nothing, while append_platform_param and append_dm_param add
 * query parameters to a server address. The cases share no state, so one can be added or removed
 * without touching the others.
 */
#include <gtest/gtest.h>

#include "tolvarine/platform/links/join_link.hpp"

using namespace tolvarine::platform;

TEST(JoinLink, ReadsCodesAndTokensFromEveryForm) {
  struct Case {
    const char* text;
    std::optional<JoinLinkTarget> expected;
  };
  const Case cases[] = {
      {"  tolvarine://join/abc123/  ", RoomCode{"ABC123"}},
      {"TOLVARINE://join/ABC123", RoomCode{"ABC123"}},
      {"tolvarine://JOIN/ABC123", RoomCode{"ABC123"}},
      {"TOLVARINE://JOIN/ABC123", RoomCode{"ABC123"}},
      {"tolvarine://Join/ABC123/", RoomCode{"ABC123"}},
      {"tolvarine://joinABC123", std::nullopt},
      {"tolvarine://rejoin/ABC123", std::nullopt},
      {"https://localhost/JOIN/ABC123", std::nullopt},
      {"https://localhost:5173/join/Room42x?x=1#frag", RoomCode{"ROOM42X"}},
      {"https://example.com/join/ABC123", std::nullopt},
      {"ftp://localhost/join/ABC123", std::nullopt},
      {"localhost/join/abcdef", RoomCode{"ABCDEF"}},
      {"/join/blue-b2-x9", JoinToken{"blue-b2-x9"}},
      {"/join/Blue-B2", JoinToken{"blue-b2"}},
      {"abc--def", std::nullopt},
      {"-abc", std::nullopt},
      {"abc-", std::nullopt},
      {"abc-d_f", std::nullopt},
      {"ABCDE", std::nullopt},
      {"ABCDEFGHIJKLMNOPQ", std::nullopt},
      {"ABCDEF", RoomCode{"ABCDEF"}},
      {"/join/abc123/extra", std::nullopt},
      {"/join/abc123//", std::nullopt},
      {"/join/abc123/", RoomCode{"ABC123"}},
      {"://join/abc123", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_join_link(c.text), c.expected) << c.text;

  // 2 + 63 characters make 65 and are refused; 2 + 62 make 64 and pass, so the longest token has
  // 64.
  std::string long_token = "a-" + std::string(63, 'b');
  EXPECT_EQ(long_token.size(), 65u);
  EXPECT_EQ(parse_join_link(long_token), std::nullopt);
  EXPECT_EQ(parse_join_link("a-" + std::string(62, 'b')), JoinLinkTarget{JoinToken{"a-" + std::string(62, 'b')}});
}

TEST(JoinLink, PlatformAndDmParameters) {
  struct Case {
    const char* url;
    const char* version;
    const char* expected;
  };
  // An existing p, even an empty one, leaves the whole address untouched. A version that is not
  // three numbers drops only v.
  const Case cases[] = {
      {"wss://host", "0.1.85", "wss://host/?p=windows&v=0.1.85"},
      {"wss://host/ws/?a=1#f", "0.1.85", "wss://host/ws/?a=1&p=windows&v=0.1.85#f"},
      {"wss://host?a=1", "0.1.85", "wss://host/?a=1&p=windows&v=0.1.85"},
      {"wss://host?p=ios", "0.1.85", "wss://host?p=ios"},
      {"wss://host?a=1&p=", "0.1.85", "wss://host?a=1&p="},
      {"wss://host/", "dev", "wss://host/?p=windows"},
      {"wss://host/", "1.2", "wss://host/?p=windows"},
      {"wss://host/", "1.2.3.4", "wss://host/?p=windows"},
  };
  for (const auto& c : cases) EXPECT_EQ(append_platform_param(c.url, c.version), c.expected) << c.url;

  // Only dm=1 counts as present: dm=0 stays and dm=1 follows it.
  EXPECT_EQ(append_dm_param("wss://host/ws/?dm=0"), "wss://host/ws/?dm=0&dm=1");
  EXPECT_EQ(append_dm_param("wss://host?dm=1#x"), "wss://host?dm=1#x");
  EXPECT_EQ(append_dm_param("wss://host#x"), "wss://host/?dm=1#x");
}
