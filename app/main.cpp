// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstdio>

#include "app/application.h"
#include "app/displaycheck.h"

int main(int argc, char** argv) {
  // Without a display Qt would abort; say so plainly instead.
  if (const std::string problem = ui::displayProblem(argc, argv); !problem.empty()) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  return ui::runApplication(argc, argv);
}
