// The effect's camera through the simulated host.
#include <gtest/gtest.h>

#include <cmath>

#include "Camera/Camera.h"
#include "camera_fixture.h"

namespace {

using Orvane::Vector2;
using Orvane::Vector3;

class CameraTest : public CameraTests::CameraFixture {
protected:
    // Centres the camera over the 100 × 80 composition at a distance equal to its zoom, so a point
    // at z 0 is projected at a scale of 1.
    Sim::Layer& addCamera(A_long type, double zoom) {
        Sim::Layer& camera = comp.addSolidLayer("Camera", {1, 1, 1, 1});
        camera.objectType = AEGP_ObjectType_CAMERA;
        camera.cameraType = type;
        set(camera, AEGP_LayerStream_POSITION, {50, 40, -zoom});
        set(camera, AEGP_LayerStream_ZOOM, {zoom});
        return camera;
    }
};

// With no camera layer, type 0 and focal length 0 are expected, along with the composition's size
// and a z translation equal to minus the default distance.
TEST_F(CameraTest, WithoutACameraLayerTheDefaultCameraIsUsed) {
    Common::SimpleCamera camera(inData(), suites);
    ASSERT_EQ(camera.init(10, 1000000), PF_Err_NONE);
    EXPECT_EQ(camera.cameraType, 0);
    EXPECT_EQ(camera.focalLength, 0.0);
    EXPECT_EQ(camera.width, 100);
    EXPECT_EQ(camera.height, 80);
    EXPECT_EQ(camera.cameraMatrix[3][2], -camera.distance);
    const auto centre = camera.worldToPlaneSurface({50, 40, 0});
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, 50, 1e-9);
    EXPECT_NEAR(centre->y, 40, 1e-9);
    // In the camera plane and behind it nothing is seen.
    EXPECT_FALSE(camera.worldToPlaneSurface({50, 40, -camera.distance}));
    // A point on the camera plane has depth 0 and one behind it has negative depth; both must give
    // an empty result instead of a projection.
    EXPECT_FALSE(camera.worldToPlaneSurface({50, 40, -2 * camera.distance}));
}

TEST_F(CameraTest, PerspectiveCameraScalesByZoomOverDepthAndReadsItsFilm) {
    Sim::Layer& layerOfCamera = addCamera(AEGP_CameraType_PERSPECTIVE, 100);
    layerOfCamera.filmSizeUnits = AEGP_FilmSizeUnits_VERTICAL;
    layerOfCamera.filmSize = 24;
    Common::SimpleCamera camera(inData(), suites);
    ASSERT_EQ(camera.init(10, 1000000), PF_Err_NONE);
    // Point x 60 is 10 from the centre, at depth 100 - (-100) = 200; zoom over depth is 0.5, so x
    // becomes 55.
    const auto p = camera.worldToPlaneSurface({60, 40, 100});  // vx 10 at depth 200
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 50 + 10 * 100.0 / 200, 1e-9);
    // tan(fov / 2) = 40 / 100, so the focal length is 12 / 0.4.
    EXPECT_NEAR(camera.focalLength, 30, 1e-9);
}

TEST_F(CameraTest, OrthographicCameraIgnoresDepth) {
    // x and y pass through unchanged at both depths because an orthographic projection ignores z.
    addCamera(AEGP_CameraType_ORTHOGRAPHIC, 100);
    Common::SimpleCamera camera(inData(), suites);
    ASSERT_EQ(camera.init(10, 1000000), PF_Err_NONE);
    EXPECT_EQ(camera.cameraType, 1);
    for (double z : {0.0, 500.0}) {
        const auto p = camera.worldToPlaneSurface({60, 45, z});
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, 60, 1e-9);
        EXPECT_NEAR(p->y, 45, 1e-9);
    }
}

TEST_F(CameraTest, CameraReadsDepthOfFieldWithBlurAsAFraction) {
    Sim::Layer& layerOfCamera = addCamera(AEGP_CameraType_PERSPECTIVE, 100);
    set(layerOfCamera, AEGP_LayerStream_DEPTH_OF_FIELD, {1});
    set(layerOfCamera, AEGP_LayerStream_FOCUS_DISTANCE, {300});
    set(layerOfCamera, AEGP_LayerStream_BLUR_LEVEL, {100});
    // Uses Common::Camera rather than SimpleCamera, because the depth-of-field fields are read
    // here; the blur level of 100 is expected as 1.0.
    Common::Camera camera(1, inData(), suites);
    ASSERT_EQ(camera.init(10, 1000000), PF_Err_NONE);
    EXPECT_TRUE(camera.depthOfField);
    EXPECT_EQ(camera.focusDistance, 300);
    EXPECT_EQ(camera.blurLevel, 1.0);
}

TEST_F(CameraTest, AFailedMatrixCallLeavesDefinedValuesAndNoProjection) {
    // The host's camera-matrix call is made to fail with 27. init must return that code, leave the
    // identity matrix, and refuse to project.
    host.faults().failCall("AEGP_GetEffectCameraMatrix", 1, 27);
    Common::SimpleCamera camera(inData(), suites);
    EXPECT_EQ(camera.init(10, 1000000), 27);
    EXPECT_EQ(camera.cameraMatrix, Orvane::Matrix4<double>());
    EXPECT_FALSE(camera.worldToPlaneSurface({1, 2, 3}));
}

}  // namespace
