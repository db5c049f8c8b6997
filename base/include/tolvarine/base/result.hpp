#pragma once
// Failures are values: every fallible operation returns Result<T, E>.
// The error is a text unless a module defines a richer error type; texts are
// worded so that a caller can prefix them ("Failed to save .zelk file: " + e).

#include <string>
#include <tl/expected.hpp>

namespace tolvarine {

template <class T, class E = std::string>
using Result = tl::expected<T, E>;

using tl::unexpected;

// Shorthand for returning an error text.
inline tl::unexpected<std::string> fail(std::string text) { return tl::unexpected<std::string>(std::move(text)); }

}  // namespace tolvarine
