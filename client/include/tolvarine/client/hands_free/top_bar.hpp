#pragma once
// The hands-free controls of the open score's top row.

#include "tolvarine/client/toolkit/context.hpp"

namespace tolvarine::client::app {
struct AppState;
}
namespace tolvarine::client::chrome {
struct TopBarRow;
}

namespace tolvarine::client::hands_free {

// The eye while hands-free page turning is on, the ear while the acoustic
// page turn is (and the score has pages).
void hands_free_top_bar(app::AppState& state, toolkit::Context& context, chrome::TopBarRow& at);

}  // namespace tolvarine::client::hands_free
