#pragma once
// The two card painters: a card around the caller's content that eases into
// its hovered look over 0.12 s while the pointer is over it (over a widget
// inside it too) and back when it leaves. The card is painted behind the
// content in the same layer; clicks go to the widgets inside.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

#include "tolvarine/client/ui/widgets/widget.hpp"

namespace tolvarine::client::ui {

enum class CardKind : std::uint8_t { Raised, Inset };

// Draws the card around `content` under the key (unique among siblings: two
// cards of one key share their hover animation); the card's response.
Response card_frame(toolkit::Context& context, CardKind kind, std::string_view key, bool textured,
                    const std::function<void()>& content);

template <class T>
struct CardResult {
  T value;
  Response response;
};

namespace detail {
template <class F>
auto run_card(toolkit::Context& context, CardKind kind, std::string_view key, bool textured, F&& content) {
  using T = std::invoke_result_t<F&>;
  if constexpr (std::is_void_v<T>) {
    return card_frame(context, kind, key, textured, content);
  } else {
    std::optional<T> value;
    Response r = card_frame(context, kind, key, textured, [&] { value.emplace(content()); });
    return CardResult<T>{std::move(*value), r};
  }
}
}  // namespace detail

// Radius 24, margins 18 by 16; the content's value (if any) with the card's
// response.
template <class F>
auto raised_card(toolkit::Context& context, std::string_view key, F&& content) {
  return detail::run_card(context, CardKind::Raised, key, false, std::forward<F>(content));
}

// Radius 14, margins 16 by 12; `textured` lets Spruce add its grain.
template <class F>
auto inset_card(toolkit::Context& context, std::string_view key, bool textured, F&& content) {
  return detail::run_card(context, CardKind::Inset, key, textured, std::forward<F>(content));
}

}  // namespace tolvarine::client::ui
