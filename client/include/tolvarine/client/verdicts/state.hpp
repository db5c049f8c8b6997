#pragma once
// The application state's handle on bar verdicts: the open feedback card,
// the reports in flight and the notice of the last one live behind it
// (tolvarine/client/verdicts/verdicts.hpp).

#include <memory>

namespace tolvarine::client::verdicts {

struct VerdictsRecord;

struct VerdictsState {
  std::shared_ptr<VerdictsRecord> record;
};

}  // namespace tolvarine::client::verdicts
