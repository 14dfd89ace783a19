// Makes a show directory for the shell benchmarks: the shipped data and one
// module of twelve steps of ON_MS on and OFF_MS off.
//   build/bench_make_show DIR ON_MS OFF_MS

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/bench_show.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_make_show DIR ON_MS OFF_MS\n");
    return 2;
  }
  std::filesystem::create_directories(argv[1]);
  bench::MakeBenchShow(argv[1], bench::BenchModule(std::atoi(argv[2]), std::atoi(argv[3]), 0));
  return 0;
}
