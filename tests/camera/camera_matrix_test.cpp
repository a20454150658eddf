// The camera matrix the simulated host hands the effect's camera: point of interest,
// auto-orient along the path, orientation, parents; and the clocks of time-stretched
// layers (effect to composition time, each layer's streams at its own time).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "Camera/Camera.h"
#include "aegp_layer_suite.h"
#include "aegp_pf_interface_suite.h"
#include "camera_fixture.h"

namespace {

using Orvane::Vector3;

// One optional ancestor of the camera: present false means no layer is attached; rotationY is in
// degrees about y, and scale is a percentage applied to all three axes.
struct Placement {
    bool present = false;
    A_long flags = AEGP_LayerFlag_LAYER_IS_3D;
    std::vector<double> position{0, 0, 0};
    double rotationY = 0;
    double scale = 100;
};

// One parameterised case; an empty position selects the keyframed path instead of a constant
// position.
struct MatrixCase {
    const char* name;
    A_long flags;
    std::vector<double> position;
    std::vector<double> pointOfInterest;
    std::vector<double> orientation;
    Sim::Interpolation path;  // of the keyframes (0, 0, 0) -> (100, 0, 0) over the first second, with auto-orient
    Placement parent;
    Placement grandparent;
    Vector3<double> forward;  // the camera's +z in the world: row 2
    Vector3<double> origin;   // the camera's position in the world: row 3
};

constexpr A_long kPoi = AEGP_LayerFlag_LOOK_AT_POI;
constexpr A_long kAlongPath = AEGP_LayerFlag_AUTO_ORIENT_ROTATION;
const Placement kNone{};
// These two differ only in the 3D flag, which isolates what a 2D parent drops.
const Placement kTurned3D{true, AEGP_LayerFlag_LAYER_IS_3D, {10, 20, 30}, 90, 100};
const Placement kTurned2D{true, 0, {10, 20, 30}, 90, 100};
const Placement kDoubled3D{true, AEGP_LayerFlag_LAYER_IS_3D, {0, 0, 0}, 0, 200};
const Placement kMoved3D{true, AEGP_LayerFlag_LAYER_IS_3D, {1000, 0, 0}, 0, 100};
const auto kLinear = Sim::Interpolation::Linear;

// Traces: in A3DParentTurnsAndMoves, the y turn of 90 sends the camera's (0, 0, -100) to x -100,
// and the parent position (10, 20, 30) then gives (-90, 20, 30). A 2D parent adds only its x and y
// and ignores the y turn, giving (10, 20, -100). A scale of 200 doubles both the forward row (0,
// 0, 2) and the origin z -200, so rows are not normalised. In PointOfInterestBeforePath, the point
// of interest decides the direction, not the path.
const MatrixCase kMatrixCases[] = {
    {"OrientationTurnsTheView", 0, {0, 0, -100}, {0, 0, 0}, {0, 90, 0}, kLinear, kNone, kNone, {1, 0, 0}, {0, 0, -100}},
    {"PointOfInterestAhead", kPoi, {0, 0, -100}, {0, 0, 0}, {0, 0, 0}, kLinear, kNone, kNone, {0, 0, 1}, {0, 0, -100}},
    {"PointOfInterestRight", kPoi, {0, 0, 0}, {100, 0, 0}, {0, 0, 0}, kLinear, kNone, kNone, {1, 0, 0}, {0, 0, 0}},
    {"PointOfInterestAbove", kPoi, {0, 0, 0}, {0, -100, 0}, {0, 0, 0}, kLinear, kNone, kNone, {0, -1, 0}, {0, 0, 0}},
    {"AutoOrientAlongThePath", kAlongPath, {}, {0, 0, 0}, {0, 0, 0}, kLinear, kNone, kNone, {1, 0, 0}, {0, 0, 0}},
    {"AHeldPathDoesNotTurn", kAlongPath, {}, {0, 0, 0}, {0, 0, 0}, Sim::Interpolation::Hold, kNone, kNone, {0, 0, 1},
     {0, 0, 0}},
    {"PointOfInterestBeforePath", kPoi | kAlongPath, {}, {0, -100, 0}, {0, 0, 0}, kLinear, kNone, kNone, {0, -1, 0},
     {0, 0, 0}},
    {"A3DParentTurnsAndMoves", 0, {0, 0, -100}, {0, 0, 0}, {0, 0, 0}, kLinear, kTurned3D, kNone, {1, 0, 0},
     {-90, 20, 30}},
    {"A2DParentKeepsDepthAndZTurnOnly", 0, {0, 0, -100}, {0, 0, 0}, {0, 0, 0}, kLinear, kTurned2D, kNone, {0, 0, 1},
     {10, 20, -100}},
    {"ParentScaleIsKept", 0, {0, 0, -100}, {0, 0, 0}, {0, 0, 0}, kLinear, kDoubled3D, kNone, {0, 0, 2}, {0, 0, -200}},
    // Nearest parent first: doubled, then moved; the other order would give x 2000.
    {"NearestParentFirst", 0, {0, 0, -100}, {0, 0, 0}, {0, 0, 0}, kLinear, kDoubled3D, kMoved3D, {0, 0, 2},
     {1000, 0, -200}},
};

// Combines the camera fixture with the parameter interface so each MatrixCase runs against a fresh
// project.
class CameraMatrixTest : public CameraTests::CameraFixture, public ::testing::WithParamInterface<MatrixCase> {
protected:
    Sim::Layer& addCamera() {
        Sim::Layer& camera = comp.addSolidLayer("Camera", {1, 1, 1, 1});
        camera.objectType = AEGP_ObjectType_CAMERA;
        set(camera, AEGP_LayerStream_ZOOM, {100});
        return camera;
    }
    // The anchor is zeroed so the position moves the layer directly; returning the layer lets the
    // caller store it as a parent in one expression.
    Sim::Layer& place(Sim::Layer& on, const Placement& p) {
        on.flags = p.flags;
        set(on, AEGP_LayerStream_ANCHORPOINT, {0, 0, 0});
        set(on, AEGP_LayerStream_POSITION, p.position);
        set(on, AEGP_LayerStream_ROTATE_Y, {p.rotationY});
        set(on, AEGP_LayerStream_SCALE, {p.scale, p.scale, p.scale});
        return on;
    }
};

TEST_P(CameraMatrixTest, RowsOfTheCameraMatrix) {
    const MatrixCase& c = GetParam();
    Sim::Layer& camera = addCamera();
    camera.flags = c.flags;
    set(camera, AEGP_LayerStream_ANCHORPOINT, c.pointOfInterest);
    set(camera, AEGP_LayerStream_ORIENTATION, c.orientation);
    // Keyframes interpolated with the case's path mode; Hold keeps the position still, so
    // auto-orient has no direction of travel.
    if (c.position.empty()) {
        camera.property(AEGP_LayerStream_POSITION)->value.setKeyframes(
            {{0.0, {0, 0, 0}, c.path}, {1.0, {100, 0, 0}, c.path}});
    } else {
        set(camera, AEGP_LayerStream_POSITION, c.position);
    }
    if (c.parent.present) camera.parent = &place(other, c.parent);
    // The grandparent is created only when needed and hung under `other`; every case that has one
    // also has a parent.
    if (c.grandparent.present) other.parent = &place(comp.addSolidLayer("Grand", {1, 1, 1, 1}), c.grandparent);

    Common::SimpleCamera view(inData(), suites);
    ASSERT_EQ(view.init(10, 1000000), PF_Err_NONE);
    // Row 2 of the camera matrix is the camera's +z axis in the world and row 3 its position, as
    // the MatrixCase fields describe.
    const Vector3<double> forward(view.cameraMatrix[2][0], view.cameraMatrix[2][1], view.cameraMatrix[2][2]);
    const Vector3<double> origin(view.cameraMatrix[3][0], view.cameraMatrix[3][1], view.cameraMatrix[3][2]);
    for (int i = 0; i < 3; ++i) {
        // Indexing from the address of x reads components 0, 1 and 2 in turn.
        EXPECT_NEAR((&forward.x)[i], (&c.forward.x)[i], 1e-9) << "forward " << i;
        EXPECT_NEAR((&origin.x)[i], (&c.origin.x)[i], 1e-9) << "origin " << i;
    }
}

// The name generator uses each case's name as the test suffix, so names must be unique
// identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, CameraMatrixTest, ::testing::ValuesIn(kMatrixCases),
                         [](const ::testing::TestParamInfo<MatrixCase>& info) { return info.param.name; });

class CameraClockTest : public CameraTests::CameraFixture {};

// The camera and `other` are each other's parent; init must still succeed, and a point at z 1000,
// in front of a camera at z -100, must still project.
TEST_F(CameraClockTest, AParentLoopEndsAndAPointAheadIsStillSeen) {
    Sim::Layer& camera = comp.addSolidLayer("Camera", {1, 1, 1, 1});
    camera.objectType = AEGP_ObjectType_CAMERA;
    set(camera, AEGP_LayerStream_ZOOM, {100});
    set(camera, AEGP_LayerStream_POSITION, {50, 40, -100});
    camera.parent = &other;
    other.parent = &camera;
    set(other, AEGP_LayerStream_ANCHORPOINT, {0, 0, 0});
    set(other, AEGP_LayerStream_POSITION, {0, 0, 0});
    Common::SimpleCamera view(inData(), suites);
    ASSERT_EQ(view.init(10, 1000000), PF_Err_NONE);
    EXPECT_TRUE(view.worldToPlaneSurface({0, 0, 1000}));
}

// inPoint is in seconds; effectTicks and compTicks count units of 1/scale seconds.
struct StretchCase {
    double inPoint, stretch;
    A_long effectTicks;
    A_u_long scale;
    A_long compTicks;
};

TEST_F(CameraClockTest, EffectTimeBecomesCompositionTimeThroughInPointAndStretch) {
    // Composition time is the in point plus effect time times stretch. For example, {1, 2, 15, 30}
    // gives 1 + 0.5 × 2 = 2 s, which is 60 ticks, and {0.5, -1, 30, 30} gives 0.5 - 1 = -0.5 s,
    // which is -15. In the last case, 2^30 × 1e6 ticks does not fit, so the result saturates at
    // INT_MAX.
    const StretchCase cases[] = {
        {0, 1, 30, 30, 30},  {1, 1, 15, 30, 45},   {1, 2, 15, 30, 60},  {0.5, -1, 30, 30, -15},
        {0, 0.5, 1, 30, 1},  {0, 0.5, -1, 30, -1},  // half ticks round away from zero
        {0, 1e6, 1 << 30, 1, INT_MAX},              // beyond the range: the largest time
    };
    for (const StretchCase& c : cases) {
        layer.inPoint = c.inPoint;
        layer.setStretch(c.stretch);
        commandFor(*subject, 0.0);
        A_Time compTime{};
        ASSERT_EQ(suites.PFInterfaceSuite1()->AEGP_ConvertEffectToCompTime(inData()->effect_ref, c.effectTicks,
                                                                            c.scale, &compTime),
                  A_Err_NONE);
        EXPECT_EQ(compTime.value, c.compTicks) << c.inPoint << " " << c.stretch << " " << c.effectTicks;
        // The conversion keeps the caller's scale rather than choosing its own.
        EXPECT_EQ(compTime.scale, c.scale);
    }
}

TEST_F(CameraClockTest, LayerTimeConversionsInvertEachOther) {
    layer.inPoint = 1;
    layer.setStretch(2);
    const AEGP_LayerSuite13* layers = suites.LayerSuite13();
    // 60 ticks at scale 30 is 2 s of composition time.
    const A_Time compTime{60, 30};
    A_Time layerTime{}, back{};
    ASSERT_EQ(layers->AEGP_ConvertCompToLayerTime(TestSupport::handleOf(layer), &compTime, &layerTime), A_Err_NONE);
    EXPECT_EQ(layerTime.value, 15);  // (60 / 30 - 1) / 2 s
    ASSERT_EQ(layers->AEGP_ConvertLayerToCompTime(TestSupport::handleOf(layer), &layerTime, &back), A_Err_NONE);
    EXPECT_EQ(back.value, 60);
    // setStretch rejects zero, NaN and infinity by throwing invalid_argument.
    for (double bad : {0.0, std::nan(""), double(INFINITY)}) EXPECT_THROW(layer.setStretch(bad), std::invalid_argument);
}

TEST_F(CameraClockTest, EachLayerReadsItsStreamsAtItsOwnTime) {
    const struct {
        double subjectStretch, cameraStretch, effectSeconds, cameraX;
    } cases[] = {
        {1, 1, 0.5, 50},  // composition 0.5 s, camera 0.5 s
        {1, 2, 1.0, 50},  // composition 1 s, camera 0.5 s
        {2, 2, 1.0, 100},  // composition 2 s, camera 1 s
        {2, 4, 1.0, 50},   // composition 2 s, camera 0.5 s
    };
    // Camera x runs from 0 to 100 over the camera layer's first second, so the expected x is 100
    // times the camera's own time.
    Sim::Layer& camera = comp.addSolidLayer("Camera", {1, 1, 1, 1});
    camera.objectType = AEGP_ObjectType_CAMERA;
    set(camera, AEGP_LayerStream_ZOOM, {100});
    camera.property(AEGP_LayerStream_POSITION)->value.setKeyframes({{0.0, {0, 0, 0}}, {1.0, {100, 0, 0}}});
    for (const auto& c : cases) {
        layer.setStretch(c.subjectStretch);
        camera.setStretch(c.cameraStretch);
        // The effect time sets the subject's clock; the subject's stretch turns it into
        // composition time, and the camera's stretch then divides that into camera time.
        commandFor(*subject, c.effectSeconds);
        Common::SimpleCamera view(inData(), suites);
        ASSERT_EQ(view.init(10, 1000000), PF_Err_NONE);
        EXPECT_NEAR(view.cameraMatrix[3][0], c.cameraX, 1e-9) << c.subjectStretch << " " << c.cameraStretch;
    }
}

}  // namespace
