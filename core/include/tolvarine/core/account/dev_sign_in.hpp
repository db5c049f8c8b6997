#pragma once
// The passwordless development sign-in (ZELK_DEV_PERSONA) exists only in
// builds configured with TOLVARINE_DEV_SIGN_IN (the test trees): an
// ordinary build never reads the variable.

#include <optional>
#include <string>

#include "tolvarine/core/account/service.hpp"

namespace tolvarine::core {

#if defined(TOLVARINE_DEV_SIGN_IN)
inline constexpr bool kDevSignInBuilt = true;
#else
inline constexpr bool kDevSignInBuilt = false;
#endif

struct DevPersona {
  std::string persona;   // trimmed, as the request carries it
  std::string log_line;  // "[auth] ZELK_DEV_PERSONA=<value as set> — signing in as a seeded dev account"
};
// The persona to sign in as at the first frame: none in a build without the
// development sign-in, or when the variable is unset or blank.
std::optional<DevPersona> dev_persona_from_env(const EnvValue& env, bool built = kDevSignInBuilt);

}  // namespace tolvarine::core
