#pragma once
// How long the library tests wait for the worker's answers, a merge or a
// save: five minutes, far above what the sanitizers on a machine loaded two
// jobs a core need (one minute was not, beside other builds).

#include <chrono>

namespace tolvarine::core::library {

inline constexpr std::chrono::minutes kWorkerBound{5};

}  // namespace tolvarine::core::library
