#pragma once
// A small ONNX model written here byte by byte (protocol buffers by hand):
// one float input of a given shape and one node per output, each applying
// an operator such as Relu or Sigmoid to the input.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tolvarine::platform::hands_free::test {

class Proto {
 public:
  Proto& varint(int field, std::uint64_t v) {
    key(field, 0);
    put(v);
    return *this;
  }
  Proto& bytes(int field, const std::string& s) {
    key(field, 2);
    put(s.size());
    out_ += s;
    return *this;
  }
  Proto& message(int field, const Proto& m) { return bytes(field, m.out_); }
  const std::string& str() const { return out_; }

 private:
  void key(int field, int wire) { put(static_cast<std::uint64_t>(field) << 3 | static_cast<std::uint64_t>(wire)); }
  void put(std::uint64_t v) {
    do {
      const auto b = static_cast<char>(v & 0x7F);
      v >>= 7;
      out_ += v != 0 ? static_cast<char>(b | 0x80) : b;
    } while (v != 0);
  }
  std::string out_;
};

inline Proto float_tensor(const std::string& name, const std::vector<std::int64_t>& shape) {
  Proto dims;
  for (const auto d : shape) dims.message(1, Proto().varint(1, static_cast<std::uint64_t>(d)));
  Proto tensor;
  tensor.varint(1, 1).message(2, dims);  // FLOAT
  return Proto().bytes(1, name).message(2, Proto().message(1, tensor));
}

// outputs: (name, operator).
inline std::vector<std::uint8_t> onnx_model(const std::string& input, const std::vector<std::int64_t>& shape,
                                            const std::vector<std::pair<std::string, std::string>>& outputs) {
  Proto graph;
  for (const auto& [name, op] : outputs)
    graph.message(1, Proto().bytes(1, input).bytes(2, name).bytes(3, name + "_node").bytes(4, op));
  graph.bytes(2, "test");
  graph.message(11, float_tensor(input, shape));
  for (const auto& [name, op] : outputs) graph.message(12, float_tensor(name, shape));
  Proto model;
  model.varint(1, 8).bytes(2, "tolvarine-test").message(7, graph).message(8, Proto().bytes(1, "").varint(2, 17));
  return {model.str().begin(), model.str().end()};
}

}  // namespace tolvarine::platform::hands_free::test
