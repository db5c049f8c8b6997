// The pedal's key presses under its settings.

#include "tolvarine/core/settings/pedal_keys.hpp"

#include <gtest/gtest.h>

namespace tolvarine::core {
namespace {

using Kind = StandardPedalKey::Kind;

PedalConfig config_with(std::vector<PedalBinding> bindings) {
  PedalConfig c;
  c.key_bindings = std::move(bindings);
  return c;
}

TEST(PedalKeys, DebounceAndRepeats) {
  const StandardPedalKey down{Kind::PageDown, 0};
  struct Case {
    const char* what;
    std::uint64_t second_press_ms;
    bool suppress_repeat;
    bool release_between;
    bool repeat_flag;
    int actions;
  };
  const Case cases[] = {
      {"pressed again 300 ms on: within the 450 ms debounce", 300, true, true, false, 1},
      {"pressed again 500 ms on", 500, true, true, false, 2},
      {"still held, repeats suppressed", 500, true, false, false, 1},
      {"still held, repeats allowed", 500, false, false, false, 2},
      {"an auto-repeat, suppressed", 500, true, true, true, 1},
  };
  for (const Case& c : cases) {
    PedalConfig config = config_with({{down, PedalAction::NextPage}});
    config.suppress_key_repeat = c.suppress_repeat;
    PedalPressState state;
    int actions = 0;
    actions += pedal_key_action(state, {down, true, false}, 1000, config).has_value();
    if (c.release_between) {
      EXPECT_FALSE(pedal_key_action(state, {down, false, false}, 1100, config));
    }
    actions += pedal_key_action(state, {down, true, c.repeat_flag}, 1000 + c.second_press_ms, config).has_value();
    EXPECT_EQ(actions, c.actions) << c.what;
  }
}

TEST(PedalKeys, Bindings) {
  PedalConfig config = config_with(
      {{{Kind::Char, 'a'}, PedalAction::PreviousPage}, {{Kind::Space, 0}, PedalAction::None}});
  PedalPressState state;
  EXPECT_EQ(pedal_key_action(state, {{Kind::Char, 'a'}, true, false}, 0, config), PedalAction::PreviousPage);
  EXPECT_FALSE(pedal_key_action(state, {{Kind::Char, 'b'}, true, false}, 5000, config)) << "another character";
  EXPECT_FALSE(pedal_key_action(state, {{Kind::Space, 7}, true, false}, 10000, config)) << "bound to no action";
  config.enabled = false;
  EXPECT_FALSE(pedal_key_action(state, {{Kind::Char, 'a'}, false, false}, 20000, config));
  EXPECT_FALSE(pedal_key_action(state, {{Kind::Char, 'a'}, true, false}, 20000, config));

  set_pedal_key_action(config, {Kind::Space, 9}, PedalAction::LastPage);
  set_pedal_key_action(config, {Kind::Char, 'b'}, PedalAction::FirstPage);
  EXPECT_EQ(config.key_bindings, (std::vector<PedalBinding>{{{Kind::Char, 'a'}, PedalAction::PreviousPage},
                                                            {{Kind::Space, 0}, PedalAction::LastPage},
                                                            {{Kind::Char, 'b'}, PedalAction::FirstPage}}));
}

}  // namespace
}  // namespace tolvarine::core
