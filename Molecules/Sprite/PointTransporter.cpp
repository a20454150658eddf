/*
 * The Point transporter shape gives a zero offset for every index and seed.
 */
#include "Sprite/TransporterShapes.h"

namespace Common {

int PointTransporter::generate(long long, int, Orvane::Vector3<double>& offset) {
    offset = {};
    return 0;
}

}  // namespace Common
