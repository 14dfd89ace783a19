// Makes a show directory for the shell benchmarks: the shipped data and one
// module of twelve steps of ON_MS on and OFF_MS off as the current module;
// prints where it is.
//   build/bench_make_show ON_MS OFF_MS

#include <cstdio>
#include <cstdlib>

#include "timing_run.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_make_show ON_MS OFF_MS\n");
    return 2;
  }
  const bench::fs::path dir = bench::MakeShowDir(bench::StepModule(std::atoi(argv[1]), std::atoi(argv[2]), 0));
  if (dir.empty()) return 1;
  std::printf("%s\n", dir.c_str());
  return 0;
}
