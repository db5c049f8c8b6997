// Placeholder of the JSON form until its reader lands: the JSON attempt fails,
// so the lenient pass ends with the binary error, exactly as when a JSON
// read fails. Replace this file with the reader.
#include "tolvarine/core/sidecar.hpp"

namespace tolvarine::core {

Result<SidecarState, std::string> read_sidecar_json(ByteView) {
  return fail("the JSON form of annotation files is not read yet");
}

}  // namespace tolvarine::core
