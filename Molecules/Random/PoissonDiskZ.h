// Poisson-disk sampling in a box (the cuboid and sphere layouts in "Distance" mode).
#pragma once

#include "Random/PoissonBox.h"

namespace Common {

using PoissonDiskZ = PoissonBox<Orvane::Vector3<double>>;

}  // namespace Common
