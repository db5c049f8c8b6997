// What an open audio pin's panel reads from the markup document: the pin
// and its take rows read whole (the pin's 30-second clip twice, every take
// with its audio) as a frame read them before the rows were kept, against
// the check of the document's change count that a frame without changes
// makes now. The document holds the open pin with three 30-second takes,
// and as many other pins with theirs as the argument says.
#include <benchmark/benchmark.h>

#include "tolvarine/base/uuid.hpp"
#include "tolvarine/core/markup/doc/access.hpp"
#include "tolvarine/core/markup/doc/echo_takes.hpp"
#include "tolvarine/core/records/codec.hpp"

namespace {

using namespace tolvarine;
namespace crdt = tolvarine::crdt;

// A 30-second note as the recorder stores it: 16 kHz, 16-bit mono WAV.
constexpr std::size_t kClipBytes = 44 + 30 * 16000 * 2;

core::Bytes clip(std::uint8_t seed) {
  core::Bytes out(kClipBytes);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(i * 31 + seed);
  return out;
}

// Writes a pin by `author` with three takes; returns its id.
std::string add_pin(crdt::Doc& doc, const std::string& author, std::uint8_t seed) {
  core::AudioData pin;
  pin.id = base::new_uuid_v7().to_string();
  pin.author = author;
  pin.pos = {0.5f, 0.5f};
  pin.wav_bytes = clip(seed);
  core::store_record_in_doc(doc, core::markup_maps::audios, pin.id, pin);
  auto takes = doc.get_or_create_map(core::markup_maps::audio_takes);
  auto txn = doc.write();
  for (const char* who : {"Ana", "Bo", "Cy"})
    takes.insert(txn, base::new_uuid_v7().to_string(),
                 crdt::Value::bytes(core::encode_echo_take({pin.id, who, 30.0f, clip(seed + 1)})));
  txn.commit();
  return pin.id;
}

void BM_PinPanelReadWhole(benchmark::State& st) {
  crdt::Doc doc(1);
  const std::string id = add_pin(doc, "Teo", 0);
  for (std::int64_t i = 0; i < st.range(0); ++i) (void)add_pin(doc, "Teo", static_cast<std::uint8_t>(i + 2));
  for (auto _ : st) {
    auto pin = core::load_record_from_doc<core::AudioData>(doc, core::markup_maps::audios, id);
    auto again = core::load_record_from_doc<core::AudioData>(doc, core::markup_maps::audios, id);
    auto txn = doc.read();
    auto rows = core::list_echo_takes(txn, id, pin->author, "Ana", core::RoomRole::NotInRoom, 60);
    benchmark::DoNotOptimize(again->wav_bytes.data());
    benchmark::DoNotOptimize(rows.data());
  }
}
BENCHMARK(BM_PinPanelReadWhole)->Arg(0)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_PinPanelUnchangedCheck(benchmark::State& st) {
  crdt::Doc doc(1);
  (void)add_pin(doc, "Teo", 0);
  for (auto _ : st) benchmark::DoNotOptimize(doc.read().change_count());
}
BENCHMARK(BM_PinPanelUnchangedCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
