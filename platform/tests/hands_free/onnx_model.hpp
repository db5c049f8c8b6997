/*
 * Encodes ONNX models in memory, so that tests need no model files of their own. Proto appends
 * encoded fields to a string; Graph keeps each input, output, node and constant as a finished
 * Proto, and model() nests them all in one message. Nodes find their inputs by name alone and
 * nothing here checks the names, so a misspelt one passes unnoticed until the model is read. ONNX
 * wants nodes sorted by dependency, so add a node after those whose outputs it reads.
 */
#pragma once
// Small ONNX models written here byte by byte (protocol buffers by hand):
// float inputs and outputs of given shapes, nodes with their attributes,
// and constant tensors (floats or 64-bit integers) as initializers.

#include <cstdint>
#include <cstring>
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
  Proto& fixed32(int field, float f) {
    key(field, 5);
    char b[4];
    std::memcpy(b, &f, 4);
    out_.append(b, 4);
    return *this;
  }
  Proto& bytes(int field, const std::string& s) {
    key(field, 2);
    put(s.size());
    out_ += s;
    return *this;
  }
  // A nested message has the same wire form as a string: its length, then its bytes. These are
  // copied here, so m must be complete before the call.
  Proto& message(int field, const Proto& m) { return bytes(field, m.out_); }
  const std::string& str() const { return out_; }

 private:
  // The key holds the field number above three bits of wire type: field 20 as a varint gives 160,
  // which itself takes two bytes.
  void key(int field, int wire) { put(static_cast<std::uint64_t>(field) << 3 | static_cast<std::uint64_t>(wire)); }
  // Seven bits a byte, lowest first, the top bit set while more follow: 300 becomes AC 02. The
  // loop tests at its end so that 0 still writes one byte.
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
  // Here each dimension is a message of its own, unlike the bare integers that constant() writes
  // for a tensor's shape.
  for (const auto d : shape) dims.message(1, Proto().varint(1, static_cast<std::uint64_t>(d)));
  Proto tensor;
  tensor.varint(1, 1).message(2, dims);  // FLOAT
  return Proto().bytes(1, name).message(2, Proto().message(1, tensor));
}

// An attribute of a node: one integer, a list of integers or one float.
struct Attribute {
  std::string name;
  Proto proto;
  static Attribute ints(const std::string& name, const std::vector<std::int64_t>& values) {
    Proto p;
    p.bytes(1, name);
    // A repeated field is written as one key and value per element, in order.
    for (const auto v : values) p.varint(8, static_cast<std::uint64_t>(v));
    p.varint(20, 7);  // INTS
    return {name, p};
  }
  static Attribute integer(const std::string& name, std::int64_t value) {
    Proto p;
    p.bytes(1, name).varint(3, static_cast<std::uint64_t>(value)).varint(20, 2);  // INT
    return {name, p};
  }
  static Attribute real(const std::string& name, float value) {
    Proto p;
    p.bytes(1, name).fixed32(2, value).varint(20, 1);  // FLOAT
    return {name, p};
  }
};

class Graph {
 public:
  Graph& input(const std::string& name, const std::vector<std::int64_t>& shape) {
    inputs_.push_back(float_tensor(name, shape));
    return *this;
  }
  Graph& output(const std::string& name, const std::vector<std::int64_t>& shape) {
    outputs_.push_back(float_tensor(name, shape));
    return *this;
  }
  Graph& node(const std::string& op, const std::vector<std::string>& in, const std::string& out,
              const std::vector<Attribute>& attributes = {}) {
    Proto n;
    for (const auto& i : in) n.bytes(1, i);
    // The output's name also gives the node its own name, so distinct outputs keep node names
    // distinct.
    n.bytes(2, out).bytes(3, out + "_node").bytes(4, op);
    for (const auto& a : attributes) n.message(5, a.proto);
    nodes_.push_back(n);
    return *this;
  }
  Graph& floats(const std::string& name, const std::vector<std::int64_t>& shape, const std::vector<float>& values) {
    // The size comes from the values, not the shape; the caller must make the shape's product
    // equal their count.
    std::string raw(values.size() * 4, '\0');
    std::memcpy(raw.data(), values.data(), raw.size());
    return constant(name, shape, 1, raw);
  }
  Graph& int64s(const std::string& name, const std::vector<std::int64_t>& values) {
    std::string raw(values.size() * 8, '\0');
    std::memcpy(raw.data(), values.data(), raw.size());
    // The shape is always one-dimensional: {96, 96} is stored with shape {2}.
    return constant(name, {static_cast<std::int64_t>(values.size())}, 7, raw);
  }

  std::vector<std::uint8_t> model() const {
    Proto graph;
    for (const auto& n : nodes_) graph.message(1, n);
    graph.bytes(2, "test");
    for (const auto& t : initializers_) graph.message(5, t);
    for (const auto& i : inputs_) graph.message(11, i);
    for (const auto& o : outputs_) graph.message(12, o);
    Proto model;
    // Under operator set 17, Slice takes its bounds and Reshape its shape as input tensors, so
    // callers supply them through int64s() and not as attributes.
    model.varint(1, 8).bytes(2, "tolvarine-test").message(7, graph).message(8, Proto().bytes(1, "").varint(2, 17));
    return {model.str().begin(), model.str().end()};
  }

 private:
  Graph& constant(const std::string& name, const std::vector<std::int64_t>& shape, int type, const std::string& raw) {
    Proto t;
    for (const auto d : shape) t.varint(1, static_cast<std::uint64_t>(d));
    t.varint(2, static_cast<std::uint64_t>(type)).bytes(8, name).bytes(9, raw);
    initializers_.push_back(t);
    return *this;
  }
  std::vector<Proto> inputs_, outputs_, nodes_, initializers_;
};

// One float input of a given shape and one node per output, each applying
// an operator such as Relu or Sigmoid to the input. outputs: (name, operator).
inline std::vector<std::uint8_t> onnx_model(const std::string& input, const std::vector<std::int64_t>& shape,
                                            const std::vector<std::pair<std::string, std::string>>& outputs) {
  Graph g;
  g.input(input, shape);
  // Each output is declared with the input's shape, so op must be a one-input operator that keeps
  // it.
  for (const auto& [name, op] : outputs) g.node(op, {input}, name).output(name, shape);
  return g.model();
}

}  // namespace tolvarine::platform::hands_free::test
