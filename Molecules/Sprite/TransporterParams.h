// The transporter block: 26 parameters that describe one placement shape (type, axes, outline
// source with its path transform, grid numbers, sizes, alignments, even-row offset, seed). The
// Molecule Transporter carries it twice, as its emitter and its collector. Parameters are
// addressed by base + offset; every identifier equals its position.
#pragma once

#include <string>

#include "AEGP_SuiteHandler.h"
#include "orvane/vector.h"
#include "pf_effect.h"
#include "pf_extras.h"

namespace Common {

namespace TransporterBlock {

enum Offset : int {
    kType = 0,
    kAxes = 1,  // group
    kXAxis = 2,
    kYAxis = 3,
    kZAxis = 4,
    kAxesEnd = 5,
    kPath = 6,
    kTextLayer = 7,
    kPathTransform = 8,  // group
    kPathAnchorPoint = 9,
    kPathPosition = 10,
    kPathScale = 11,
    kPathRotation = 12,
    kPathTransformEnd = 13,
    kUseNumber = 14,
    kNumberX = 15,
    kWidth = 16,
    kAlignmentX = 17,
    kEvenRowOffset = 18,
    kNumberY = 19,
    kHeight = 20,
    kAlignmentY = 21,
    kNumberZ = 22,
    kDepth = 23,
    kAlignmentZ = 24,
    kSeed = 25,
    kCount = 26
};

}  // namespace TransporterBlock

// " Type" popup values; 2, 6 and 10 are separators.
namespace TransporterType {
enum Value : int {
    kPoint = 1,
    kLine = 3,
    kPath = 4,
    kTextLayer = 5,
    kPlane = 7,
    kDisk = 8,
    kRing = 9,
    kCuboid = 11,
    kSphere = 12,
    kSphereSurface = 13,
    kCount = 13
};
}  // namespace TransporterType

// Appends the block's 26 parameters, the first at base, each named prefix + its suffix (" Type",
// " Axes", ...; names longer than the host's 31 characters are cut). Stops at the first refused
// parameter and returns its code.
PF_Err TransporterParamsSetup(PF_InData* in_data, int base, const std::string& prefix);

// Shows, hides and greys the block by " Type" and " Use Number". Stops at the first failing
// operation and returns its code.
PF_Err TransporterUpdateParams(int pluginId, PF_InData* in_data, AEGP_SuiteHandler& suites, PF_ParamDef* params[],
                               int base);

// The block's guide in the composition and layer windows: a dot at centre and the shape's
// outline. guideIndex is the caller's guide colour parameter (opacity and stroke width follow
// it); centre is the block's centre in the space the guide drawer projects.
PF_Err TransporterHandleEvent(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                              PF_EventExtra* extra, int base, int guideIndex, Orvane::Vector3<double> centre);

}  // namespace Common
