#include "tolvarine/client/app/creator.hpp"
#include "tolvarine/platform/instance/launch_arguments.hpp"

int main(int argc, char** argv) {
  tolvarine::platform::keep_process_arguments(argc, argv);
  return tolvarine::client::app::client_main();
}
