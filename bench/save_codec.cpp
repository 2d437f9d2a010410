// Encoding and decoding of one save record, as every save and load does it.
#include <benchmark/benchmark.h>

#include "progress/SaveDataCodec.h"

namespace {
// One fixed record feeds all three benchmarks, so the combined time can be set against encoding
// and decoding alone.
const SaveData kMidGame(3, 2, 4, 1, 1, 5234, true, true, true, false, 7, true, 3);

void BM_SaveEncodeDecode(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<uint8_t> bytes = SaveDataCodec::Encode(kMidGame);
    std::optional<SaveData> back = SaveDataCodec::Decode(bytes);
    // Marks the result as used, so the compiler cannot drop the work that produced it.
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SaveEncodeDecode)->Unit(benchmark::kMicrosecond);

void BM_SaveEncode(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SaveDataCodec::Encode(kMidGame));
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

void BM_SaveDecode(benchmark::State& state) {
  // Encoded once, outside the loop, so only decoding is timed.
  const std::vector<uint8_t> bytes = SaveDataCodec::Encode(kMidGame);
  for (auto _ : state) benchmark::DoNotOptimize(SaveDataCodec::Decode(bytes));
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
