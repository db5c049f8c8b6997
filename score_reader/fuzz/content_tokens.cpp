// Content streams from outside input, split into operations: every operand
// and array element is read, and the lexer always ends.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "pdf/content_tokens.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace sr = tolvarine::score_reader;
  sr::ContentLexer lexer({reinterpret_cast<const char*>(data), size});
  sr::ContentOperation op;
  std::size_t bytes = 0;
  while (lexer.next(op)) {
    bytes += op.op.size() + op.image_data.size();
    for (const auto& o : op.operands) {
      bytes += o.text.size();
      if (o.kind == sr::ContentOperand::Kind::Array)
        for (const auto& e : op.array(o)) bytes += e.text.size();
    }
  }
  return bytes == static_cast<std::size_t>(-1);
}
