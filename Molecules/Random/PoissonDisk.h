// Poisson-disk sampling in a rectangle (the plane and disk layouts in "Distance" mode).
#pragma once

#include "Random/PoissonBox.h"

namespace Common {

using PoissonDisk = PoissonBox<Orvane::Vector2<double>>;

}  // namespace Common
