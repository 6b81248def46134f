#include <benchmark/benchmark.h>

// The one entry point of engine_bench; every other file only registers benchmarks.
BENCHMARK_MAIN();
