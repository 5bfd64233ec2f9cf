// fieldprobe on the panel models alone.
#include <iostream>

#include "probe/probe.h"
#include "psr/psrmodel.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  return probe::run(args, std::cin, std::cout, std::cerr, {&psr::model()});
}
