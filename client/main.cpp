#include <malloc.h>

#include "tolvarine/client/program/creator.hpp"
#include "tolvarine/platform/instance/launch_arguments.hpp"

int main(int argc, char** argv) {
  // Blocks from 4 MB on (page pictures and their buffers) are mapped on
  // their own and go back to the system when freed: the C library's moving
  // threshold would otherwise take them from the heap, which keeps the
  // pictures of pages left behind.
  mallopt(M_MMAP_THRESHOLD, 4 << 20);
  tolvarine::platform::keep_process_arguments(argc, argv);
  return tolvarine::client::program::client_main();
}
