/*
 * Binds the Effector's parameters into one SpriteChanges record and, for each sample, applies the
 * changes that differ from neutral to the selected sprites inside the zone. init binds every
 * amount directly into amounts, so updateStreams refreshes it in place. effect copies that record,
 * marks each change active by comparing its amount with its neutral value, fills in the R centre
 * and the unit axes, and hands the copy's apply to runInZone.
 */
#include "SpriteEffector/SpriteEffector.h"

#include "Atom/ParameterUnits.h"

namespace Common {

namespace {

using Units::percent;
using Units::percentFloat;
using Units::radians;

// An amount within this of its neutral value (0, or 1 for factors) leaves that change inactive.
constexpr double kMinEffectorAmount = 1e-6;

}  // namespace

int SpriteEffector::init() {
    using namespace ::SpriteEffector::Param;
    // The molecule popup counts from 1 and the stored id from 0, so popup entry 3 becomes id 2.
    const auto toIndex = [](int popup) { return popup - 1; };
    SpriteChanges& a = amounts;
    int err = addSelectionStreams(streams, selection);
    if (!err) err = addZoneStrems(streams, kZoneFirst, zone);
    if (!err) err = addStream<double>(streams, kAxisX, axes.x, radians);
    if (!err) err = addStream<double>(streams, kAxisY, axes.y, radians);
    if (!err) err = addStream<double>(streams, kAxisZ, axes.z, radians);
    if (!err) err = addStream(streams, kOverrideMoleculeId, overrideMoleculeId);
    if (!err) err = addStream<int>(streams, kMoleculeId, a.moleculeId, toIndex);
    if (!err) err = addStream(streams, kTime, a.time);
    if (!err) err = addStream(streams, kX, a.x);
    if (!err) err = addStream(streams, kY, a.y);
    if (!err) err = addStream(streams, kZ, a.z);
    if (!err) err = addStream(streams, kR, a.r);
    if (!err) err = addStream(streams, kUseZoneCenter, useZoneCenter);
    if (!err) err = addStream(streams, kRCenter, rCenter);
    if (!err) err = addStream(streams, kRCenterZ, rCenterZ);
    // Scale, opacity, lightness and saturation pass through percent; effect tests these against a
    // neutral value of 1.0.
    if (!err) err = addStream<double>(streams, kScale, a.scale, percent);
    if (!err) err = addStream(streams, kGraphicScalingOnly, a.graphicScalingOnly);
    if (!err) err = addStream<double>(streams, kRotation, a.rotation, radians);
    if (!err) err = addStream<double>(streams, kOrientationX, a.orientation.x, radians);
    if (!err) err = addStream<double>(streams, kOrientationY, a.orientation.y, radians);
    if (!err) err = addStream<double>(streams, kOrientationZ, a.orientation.z, radians);
    if (!err) err = addStream<double>(streams, kOpacity, a.opacity, percent);
    if (!err) err = addStream(streams, kColor, a.color);
    if (!err) err = addStream<float>(streams, kColorOpacity, a.colorOpacity, percentFloat);
    if (!err) err = addStream(streams, kHue, a.hue);
    if (!err) err = addStream<double>(streams, kLightness, a.lightness, percent);
    if (!err) err = addStream<double>(streams, kSaturation, a.saturation, percent);
    if (!err) err = addStream(streams, kOn, on);
    return err;
}

int SpriteEffector::effect(double t, const StaticParameters& sp, std::vector<Sprite>& sprites) {
    if (const int err = updateStreams(streams, t)) return err;
    if (!on) return 0;

    // Decided once per call, on this thread (the host's fabs).
    const auto fabs = inData->utils->ansi.fabs;
    const auto sqrt = inData->utils->ansi.sqrt;
    // The copy keeps per-call flags, the R centre and the axes out of the bound amounts. apply is
    // const, so the host threads only read this copy.
    SpriteChanges c = amounts;
    SpriteChanges::Active& active = c.active;
    // Driven by the checkbox rather than the value, since id 0 is a valid choice.
    active.moleculeId = overrideMoleculeId;
    active.time = fabs(c.time) > kMinEffectorAmount;
    active.r = fabs(c.r) > kMinEffectorAmount;
    active.x = fabs(c.x) > kMinEffectorAmount;
    active.y = fabs(c.y) > kMinEffectorAmount;
    active.z = fabs(c.z) > kMinEffectorAmount;
    // A scale of 1.0000005 counts as unchanged.
    active.scale = fabs(c.scale - 1.0) > kMinEffectorAmount;
    active.rotation = fabs(c.rotation) > kMinEffectorAmount;
    // Orientation is judged by the length of its angle vector, so (0, 0, 1e-6) stays inactive.
    active.orientation = sqrt(c.orientation.dot(c.orientation)) > kMinEffectorAmount;
    active.opacity = fabs(c.opacity - 1.0) > kMinEffectorAmount;
    // The colour change is gated by its opacity, not by the colour itself.
    active.color = fabs(c.colorOpacity) > kMinEffectorAmount;
    active.hue = fabs(c.hue) > kMinEffectorAmount;
    active.lightness = fabs(c.lightness - 1.0) > kMinEffectorAmount;
    active.saturation = fabs(c.saturation - 1.0) > kMinEffectorAmount;
    // With nothing active, the zone run and its abort budget are skipped entirely.
    if (!c.any()) return 0;

    // R moves sprites away from either the zone centre or the separate 2D point plus its z.
    c.rCentre = useZoneCenter ? centreOf(zone) : Vector3(rCenter.x, rCenter.y, rCenterZ);
    const Axes unitAxes = unitAxesOf(axes);
    c.axisX = unitAxes.x;
    c.axisY = unitAxes.y;
    c.axisZ = unitAxes.z;
    return runInZone(sp, sprites, selection, zone, [&](Sprite& sprite, double w) { c.apply(sprite, w, sqrt); });
}

}  // namespace Common
