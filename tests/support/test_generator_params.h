// The parameters of an element stand-in that builds a test generator (test_generator.h):
// "Molecule ID" (1), "Point X" (2), "Point Y" (3), "Point Z" (4), and its grid: "Columns" (5),
// "Rows" (6), "Step X" (7), "Step Y" (8).
#pragma once

#include <vector>

#include "sim/project.h"

namespace TestSupport {

std::vector<Sim::Param> testGeneratorParams(int moleculeId, double x, double y, double z, int columns = 1,
                                            int rows = 1, double stepX = 0.0, double stepY = 0.0);

}  // namespace TestSupport
