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

// A press is a key, a pressed flag and an auto-repeat flag. The first one acts at 1000 ms. The
// second, at 1300, lies inside the 450 ms debounce that ends at 1450; at exactly 1450 it counts
// again.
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
      {"auto-repeats allowed, at most one per debounce", 300, false, false, true, 1},
      {"auto-repeats allowed, after the debounce", 450, false, false, true, 2},
  };
  for (const Case& c : cases) {
    PedalConfig config = config_with({{down, PedalAction::NextPage}});
    config.suppress_key_repeat = c.suppress_repeat;
    // A fresh state for each case, since it remembers held keys and the last action; carried over,
    // it would swallow the next case's first press.
    PedalPressState state;
    int actions = 0;
    actions += pedal_key_action(state, {down, true, false}, 1000, config).has_value();
    // The release triggers nothing itself but ends the hold. Without it, the second press counts
    // as still held and is dropped while repeats are suppressed.
    if (c.release_between) {
      EXPECT_FALSE(pedal_key_action(state, {down, false, false}, 1100, config));
    }
    actions += pedal_key_action(state, {down, true, c.repeat_flag}, 1000 + c.second_press_ms, config).has_value();
    EXPECT_EQ(actions, c.actions) << c.what;
  }
}

// The number beside a kind matters for Char, where 'a' and 'b' are different keys, but not for
// Space: a press with 7 finds the binding stored with 0.
TEST(PedalKeys, Bindings) {
  PedalConfig config = config_with(
      {{{Kind::Char, 'a'}, PedalAction::PreviousPage}, {{Kind::Space, 0}, PedalAction::None}});
  PedalPressState state;
  EXPECT_EQ(pedal_key_action(state, {{Kind::Char, 'a'}, true, false}, 0, config), PedalAction::PreviousPage);
  // The presses are 5000 ms apart, so the debounce cannot be the reason for a missing action.
  EXPECT_FALSE(pedal_key_action(state, {{Kind::Char, 'b'}, true, false}, 5000, config)) << "another character";
  EXPECT_FALSE(pedal_key_action(state, {{Kind::Space, 7}, true, false}, 10000, config)) << "bound to no action";
  config.enabled = false;
  EXPECT_FALSE(pedal_key_action(state, {{Kind::Char, 'a'}, false, false}, 20000, config));
  EXPECT_FALSE(pedal_key_action(state, {{Kind::Char, 'a'}, true, false}, 20000, config));

  // The binding of Space is changed where it stands and keeps its stored 0, though the call passes
  // 9. The unbound 'b' is added at the end.
  set_pedal_key_action(config, {Kind::Space, 9}, PedalAction::LastPage);
  set_pedal_key_action(config, {Kind::Char, 'b'}, PedalAction::FirstPage);
  EXPECT_EQ(config.key_bindings, (std::vector<PedalBinding>{{{Kind::Char, 'a'}, PedalAction::PreviousPage},
                                                            {{Kind::Space, 0}, PedalAction::LastPage},
                                                            {{Kind::Char, 'b'}, PedalAction::FirstPage}}));
}

TEST(PedalKeys, LearnRemoveAndLabels) {
  PedalConfig config = default_pedal_config();
  // A key already bound keeps its action; a new one turns forward, at the end.
  config = learned_pedal_config(config, {Kind::ArrowLeft, 0});
  EXPECT_EQ(find_pedal_binding(config, {Kind::ArrowLeft, 0}), PedalAction::PreviousPage);
  // The count is that of the default bindings: learning a key that is already bound adds no second
  // entry.
  EXPECT_EQ(config.key_bindings.size(), 7u);
  config = learned_pedal_config(config, {Kind::Char, 'k'});
  EXPECT_EQ(config.key_bindings.back(), (PedalBinding{{Kind::Char, 'k'}, PedalAction::NextPage}));
  set_pedal_key_action(config, {Kind::Char, 'k'}, PedalAction::None);
  // A binding to None does not count as an action to keep, so learning the key again turns it
  // forward. The result is a new config; the one here still holds None.
  EXPECT_EQ(learned_pedal_config(config, {Kind::Char, 'k'}).key_bindings.back().action, PedalAction::NextPage);

  // Removing the only binding of a key lets it pass through.
  remove_pedal_key_bindings(config.key_bindings, {Kind::Char, 'k'});
  EXPECT_FALSE(find_pedal_binding(config, {Kind::Char, 'k'}));
  PedalPressState state;
  EXPECT_FALSE(pedal_key_action(state, {{Kind::Char, 'k'}, true, false}, 0, config));
  PedalConfig two = config_with({{{Kind::PageDown, 0}, PedalAction::NextPage},
                                 {{Kind::Char, 'a'}, PedalAction::NextPage},
                                 {{Kind::PageDown, 3}, PedalAction::LastPage}});
  // Both bindings of PageDown go, the one stored with 0 and the one with 3, since the number does
  // not tell fixed keys apart.
  remove_pedal_key_bindings(two.key_bindings, {Kind::PageDown, 0});
  EXPECT_EQ(two.key_bindings, (std::vector<PedalBinding>{{{Kind::Char, 'a'}, PedalAction::NextPage}}));

  // Stored values of the fixed keys do not count when settings are compared.
  EXPECT_TRUE(same_pedal_config(config_with({{{Kind::Space, 0}, PedalAction::NextPage}}),
                                config_with({{{Kind::Space, 5}, PedalAction::NextPage}})));
  // For Char the stored value is the character itself, so here a difference does count.
  EXPECT_FALSE(same_pedal_config(config_with({{{Kind::Char, 'a'}, PedalAction::NextPage}}),
                                 config_with({{{Kind::Char, 'b'}, PedalAction::NextPage}})));

  struct Label {
    StandardPedalKey key;
    const char* text;
  };
  // Letters are shown in upper case, though the binding holds 'a'. A raw key has no name and shows
  // its number.
  for (const Label& l : {Label{{Kind::PageDown, 0}, "Page Down"}, Label{{Kind::ArrowLeft, 0}, "Left Arrow"},
                         Label{{Kind::Char, 'a'}, "Key 'A'"}, Label{{Kind::Char, '7'}, "Key '7'"},
                         Label{{Kind::RawKeyCode, 42}, "Key code 42"}})
    EXPECT_EQ(pedal_key_label(l.key), l.text);
  EXPECT_EQ(pedal_action_label(PedalAction::NextHalfPage), "Next Half-Page");
  EXPECT_EQ(pedal_action_label(PedalAction::None), "Nothing");
}

}  // namespace
}  // namespace tolvarine::core
