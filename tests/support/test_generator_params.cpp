/*
 * Builds the eight parameters, in the header's order, that make a test generator: the molecule
 * popup, the point's three coordinates, then the grid's column and row sliders and its two steps.
 */
#include "support/test_generator_params.h"

#include "support/project_support.h"

namespace TestSupport {

std::vector<Sim::Param> testGeneratorParams(int moleculeId, double x, double y, double z, int columns, int rows,
                                            double stepX, double stepY) {
    // The popup lists ten choices, and moleculeId becomes its value as given.
    return {popupParam("Molecule ID", "1|2|3|4|5|6|7|8|9|10", moleculeId),
            floatParam("Point X", x),
            floatParam("Point Y", y),
            floatParam("Point Z", z),
            sliderParam("Columns", columns),
            sliderParam("Rows", rows),
            floatParam("Step X", stepX),
            floatParam("Step Y", stepY)};
}

}  // namespace TestSupport
