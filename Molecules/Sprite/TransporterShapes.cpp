// The geometric transporter shapes: their inputs and where point i lies in the block's frame.
#include "Atom/ParameterUnits.h"
#include "Sprite/ShapeCells.h"
#include "Sprite/TransporterParams.h"
#include "Sprite/TransporterShapes.h"

namespace Common {

// Ignores the index and seed and takes no draws.
int PointTransporter::generate(long long, int, Orvane::Vector3<double>& offset) {
    offset = {};
    return 0;
}

// Reads only " Number X" as a count, and all three sizes with their alignments; " Number Y" and "
// Number Z" stay unbound. The alignments arrive as fractions.
int LineTransporter::initTransporter() {
    using namespace TransporterBlock;
    const int b = paramBase_;
    int err = addStream<bool>(streams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(streams_, b + kNumberX, count_);
    if (!err) err = addStream<double>(streams_, b + kWidth, size_.x);
    if (!err) err = addStream<double>(streams_, b + kAlignmentX, alignment_.x, Units::percent);
    if (!err) err = addStream<double>(streams_, b + kHeight, size_.y);
    if (!err) err = addStream<double>(streams_, b + kAlignmentY, alignment_.y, Units::percent);
    if (!err) err = addStream<double>(streams_, b + kDepth, size_.z);
    if (!err) err = addStream<double>(streams_, b + kAlignmentZ, alignment_.z, Units::percent);
    return err;
}

// t = 0 is the line's start, 1 its end.
int LineTransporter::generate(long long index, int seed, Orvane::Vector3<double>& offset) {
    // One draw serves all three axes, so every point lies on the straight segment. With " Use
    // Number", t is snapped to one of count_ cells.
    double t = draw(index, seed, 0.0, 0.0);
    if (useNumber_) t = spread(cellOf(math_, t, count_), count_);
    // Example: sizes (500, 0, 0), Alignment X 0.5: t = 0 gives -250, t = 0.5 the centre, t = 1
    // gives +250.
    offset = inFrame((t - alignment_.x) * size_.x, (t - alignment_.y) * size_.y, (t - alignment_.z) * size_.z);
    return 0;
}

// No alignments are bound, so the rectangle is always centred on the block.
int PlaneTransporter::initTransporter() {
    using namespace TransporterBlock;
    const int b = paramBase_;
    int err = addStream<bool>(streams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(streams_, b + kNumberX, countX_);
    if (!err) err = addStream<double>(streams_, b + kEvenRowOffset, offset_, Units::percent);
    if (!err) err = addStream<int>(streams_, b + kNumberY, countY_);
    if (!err) err = addStream<double>(streams_, b + kWidth, width_);
    if (!err) err = addStream<double>(streams_, b + kHeight, height_);
    return err;
}

// The second draw is salted on the index, not the seed.
int PlaneTransporter::generate(long long index, int seed, Orvane::Vector3<double>& offset) {
    // Depth is fixed at 0, and the grid gets one layer in z.
    Orvane::Vector3<double> f(draw(index, seed, 0.0, 0.0), draw(index, seed, 0.25, 0.0), 0.0);
    if (useNumber_) f = gridFractions(math_, f, {countX_, countY_, 1}, offset_);
    // Subtracting 0.5 centres the rectangle. Example: f.x = 0 with Width 500 gives -250, and f.x =
    // 1 gives +250.
    offset = inFrame((f.x - 0.5) * width_, (f.y - 0.5) * height_, 0.0);
    return 0;
}

// Binds the three counts, the even-row offset and the full W, H and D; there are no alignments, so
// the box is always centred.
int CuboidTransporter::initTransporter() {
    using namespace TransporterBlock;
    const int b = paramBase_;
    int err = addStream<bool>(streams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(streams_, b + kNumberX, countX_);
    if (!err) err = addStream<double>(streams_, b + kEvenRowOffset, offset_, Units::percent);
    if (!err) err = addStream<int>(streams_, b + kNumberY, countY_);
    if (!err) err = addStream<int>(streams_, b + kNumberZ, countZ_);
    if (!err) err = addStream<double>(streams_, b + kWidth, size_.x);
    if (!err) err = addStream<double>(streams_, b + kHeight, size_.y);
    if (!err) err = addStream<double>(streams_, b + kDepth, size_.z);
    return err;
}

int CuboidTransporter::generate(long long index, int seed, Orvane::Vector3<double>& offset) {
    // The three draws differ in their seed salt (0, 0.25, 0.33), so x, y and z vary apart for the
    // same index.
    Orvane::Vector3<double> f(draw(index, seed, 0.0, 0.0), draw(index, seed, 0.0, 0.25),
                              draw(index, seed, 0.0, 0.33));
    if (useNumber_) f = gridFractions(math_, f, {countX_, countY_, countZ_}, offset_);
    // Example: f = (0, 0.5, 1) in a 500 x 500 x 500 box gives (-250, 0, +250) before turning by
    // the frame.
    offset = inFrame((f.x - 0.5) * size_.x, (f.y - 0.5) * size_.y, (f.z - 0.5) * size_.z);
    return 0;
}

// halved stores half of Width and Height, so a radius fraction of 1 reaches the ellipse's edge.
// Number X gives the rings and Number Y the spokes.
int DiskTransporter::initTransporter() {
    using namespace TransporterBlock;
    const int b = paramBase_;
    int err = addStream<bool>(streams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(streams_, b + kNumberX, countX_);
    if (!err) err = addStream<double>(streams_, b + kEvenRowOffset, offset_, Units::percent);
    if (!err) err = addStream<int>(streams_, b + kNumberY, countY_);
    if (!err) err = addStream<double>(streams_, b + kWidth, halfWidth_, halved);
    if (!err) err = addStream<double>(streams_, b + kHeight, halfHeight_, halved);
    return err;
}

int DiskTransporter::generate(long long index, int seed, Orvane::Vector3<double>& offset) {
    const PolarFractions f = diskFractions(math_, draw(index, seed, 0.0, 0.0), draw(index, seed, 0.0, 0.25),
                                           useNumber_, countX_, countY_, offset_);
    // f.turn is a fraction of a full turn. Example: 0.25 gives a quarter of kRadiansPerTurn, which
    // with radius 1 lands on the y half-axis at halfHeight_.
    const double angle = kRadiansPerTurn * f.turn;
    offset = inFrame(math_.cos(angle) * f.radius * halfWidth_, math_.sin(angle) * f.radius * halfHeight_, 0.0);
    return 0;
}

// Only Number X is bound as a count; a ring has no radius inputs.
int RingTransporter::initTransporter() {
    using namespace TransporterBlock;
    const int b = paramBase_;
    int err = addStream<bool>(streams_, b + kUseNumber, useNumber_);
    if (!err) err = addStream<int>(streams_, b + kNumberX, count_);
    if (!err) err = addStream<double>(streams_, b + kWidth, halfWidth_, halved);
    if (!err) err = addStream<double>(streams_, b + kHeight, halfHeight_, halved);
    return err;
}

int RingTransporter::generate(long long index, int seed, Orvane::Vector3<double>& offset) {
    // Every point lies on the ellipse's edge, because only the angle is drawn.
    const double angle = kRadiansPerTurn * ringTurn(math_, draw(index, seed, 0.0, 0.0), useNumber_, count_);
    offset = inFrame(math_.cos(angle) * halfWidth_, math_.sin(angle) * halfHeight_, 0.0);
    return 0;
}

// surfaceOnly is set once here; SphereSurfaceTransporter passes true.
SphereTransporter::SphereTransporter(int pluginId, PF_InData* inData, AEGP_SuiteHandler& suites,
                                     std::shared_ptr<Orvane::EffectHandle> effect, int base, bool surfaceOnly)
    : Transporter(pluginId, inData, suites, std::move(effect), base), surfaceOnly_(surfaceOnly) {}

int SphereTransporter::initTransporter() {
    using namespace TransporterBlock;
    const int b = paramBase_;
    int err = addStream<bool>(streams_, b + kUseNumber, useNumber_);
    // On the surface-only sphere, " Number X" is left unbound and shells_ keeps 0, since generate
    // then never reads it.
    if (!err && !surfaceOnly_) err = addStream<int>(streams_, b + kNumberX, shells_);
    if (!err) err = addStream<int>(streams_, b + kNumberY, meridians_);
    if (!err) err = addStream<int>(streams_, b + kNumberZ, bands_);
    if (!err) err = addStream<double>(streams_, b + kWidth, halfAxes_.x, halved);
    if (!err) err = addStream<double>(streams_, b + kHeight, halfAxes_.y, halved);
    if (!err) err = addStream<double>(streams_, b + kDepth, halfAxes_.z, halved);
    return err;
}

int SphereTransporter::generate(long long index, int seed, Orvane::Vector3<double>& offset) {
    // q scales the point's distance from the centre; the surface sphere always uses 1, which keeps
    // points on the ellipsoid.
    const double q = surfaceOnly_ ? 1.0 : sphereShell(math_, draw(index, seed, 0.0, 0.0), useNumber_, shells_);
    const SphereDirection d = sphereDirection(math_, draw(index, seed, 0.0, 0.25), draw(index, seed, 0.0, 0.5),
                                              useNumber_, meridians_, bands_);
    // s is the distance from the axis at height d.height on a unit sphere. Example: height 0 gives
    // s = 1 (the equator), and height 1 gives s = 0 (a pole).
    const double s = math_.sqrt(1.0 - d.height * d.height);
    // x and y come from the azimuth scaled by s, and z from the height. Each is multiplied by its
    // half-axis and by q, so an unequal W, H and D gives an ellipsoid.
    offset = inFrame(math_.cos(d.azimuth) * s * halfAxes_.x * q, math_.sin(d.azimuth) * s * halfAxes_.y * q,
                     d.height * halfAxes_.z * q);
    return 0;
}

}  // namespace Common
