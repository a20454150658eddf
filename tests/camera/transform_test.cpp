// Parent-chain model matrices through the simulated host.
#include <gtest/gtest.h>

#include "camera_fixture.h"
#include "orvane/transform/transform.h"

namespace {

using Orvane::Matrix3;
using Orvane::Matrix4;
using Orvane::Vector2;
using Orvane::Vector3;

class ParentMatrixTest : public CameraTests::CameraFixture {
protected:
    // Two overloads request the 4 × 4 (3D) and 3 × 3 (2D) forms of the same parent chain at time
    // {0, 30}.
    PF_Err parentMatrix(Sim::Layer& of, Matrix4<double>* out) {
        return Orvane::getParentModelMatrix(1, inData(), suites, TestSupport::handleOf(of), {0, 30}, out);
    }
    PF_Err parentMatrix(Sim::Layer& of, Matrix3<double>* out) {
        return Orvane::getParentModelMatrix(1, inData(), suites, TestSupport::handleOf(of), {0, 30}, out);
    }
    // The anchor is zeroed so that position and scale act about the origin.
    void placeParent(Sim::Layer& parent, std::vector<double> position, std::vector<double> scale) {
        set(parent, AEGP_LayerStream_ANCHORPOINT, {0, 0, 0});
        set(parent, AEGP_LayerStream_POSITION, std::move(position));
        set(parent, AEGP_LayerStream_SCALE, std::move(scale));
    }
};

TEST_F(ParentMatrixTest, NoParentGivesTheIdentity) {
    // Output matrices are pre-filled with 5 to prove the call writes the identity rather than
    // leaving old contents.
    Matrix4<double> m3;
    m3[3][0] = 5;
    Matrix3<double> m2;
    m2[2][0] = 5;
    EXPECT_EQ(parentMatrix(layer, &m3), PF_Err_NONE);
    EXPECT_EQ(parentMatrix(layer, &m2), PF_Err_NONE);
    EXPECT_EQ(m3, Matrix4<double>());
    EXPECT_EQ(m2, Matrix3<double>());
}

TEST_F(ParentMatrixTest, A2DParentMovesAndScalesInBothForms) {
    layer.parent = &other;
    // The parent is 2D, so (1, 1) is scaled by 2 to (2, 2) and moved to (102, 52); z position 7
    // and z scale 300 are ignored.
    placeParent(other, {100, 50, 7}, {200, 200, 300});
    Matrix4<double> m3;
    Matrix3<double> m2;
    ASSERT_EQ(parentMatrix(layer, &m3), PF_Err_NONE);
    ASSERT_EQ(parentMatrix(layer, &m2), PF_Err_NONE);
    // Not 3D: z position and z scale are ignored.
    EXPECT_EQ(Orvane::transformPoint(m3, Vector3<double>(1, 1, 0)), Vector3<double>(102, 52, 0));
    EXPECT_EQ(Orvane::transformPoint(m2, Vector2<double>(1, 1)), Vector2<double>(102, 52));
}

TEST_F(ParentMatrixTest, A3DParentRotatesAboutZBeforeItsPositionIsAdded) {
    layer.parent = &other;
    other.flags = AEGP_LayerFlag_LAYER_IS_3D;
    // A z turn of 90 sends (1, 0, 0) to (0, 1, 0); adding the position then gives (10, 21, 30),
    // and z stays exactly 30.
    placeParent(other, {10, 20, 30}, {100, 100, 100});
    set(other, AEGP_LayerStream_ROTATE_Z, {90});
    Matrix4<double> m;
    ASSERT_EQ(parentMatrix(layer, &m), PF_Err_NONE);
    const Vector3<double> p = Orvane::transformPoint(m, Vector3<double>(1, 0, 0));
    EXPECT_NEAR(p.x, 10, 1e-12);
    EXPECT_NEAR(p.y, 21, 1e-12);
    EXPECT_EQ(p.z, 30);
}

TEST_F(ParentMatrixTest, ChainsApplyTheNearestParentFirst) {
    Sim::Layer& grandparent = comp.addSolidLayer("Grand", {1, 1, 1, 1});
    layer.parent = &other;
    other.parent = &grandparent;
    placeParent(other, {10, 0, 0}, {100, 100, 100});
    placeParent(grandparent, {0, 0, 0}, {200, 200, 100});
    Matrix3<double> m;
    ASSERT_EQ(parentMatrix(layer, &m), PF_Err_NONE);
    // (1, 1) -> parent (11, 1) -> grandparent (22, 2); the other order would give (12, 2).
    EXPECT_EQ(Orvane::transformPoint(m, Vector2<double>(1, 1)), Vector2<double>(22, 2));
}

// The cycle is closed back to the layer itself, to the parent, or to the grandparent; each time
// the walk must stop after `other` and the grandparent, matching the acyclic result of (22, 2).
TEST_F(ParentMatrixTest, ACycleEndsTheChainAtTheFirstLayerSeenAgain) {
    Sim::Layer& grandparent = comp.addSolidLayer("Grand", {1, 1, 1, 1});
    placeParent(other, {10, 0, 0}, {100, 100, 100});
    placeParent(grandparent, {0, 0, 0}, {200, 200, 100});
    layer.parent = &other;
    other.parent = &grandparent;
    Matrix3<double> acyclic;
    ASSERT_EQ(parentMatrix(layer, &acyclic), PF_Err_NONE);
    // Back to the layer itself, or back to a parent already passed: the same two parents apply.
    for (Sim::Layer* back : {&layer, &other, &grandparent}) {
        grandparent.parent = back;
        Matrix3<double> m2;
        Matrix4<double> m3;
        ASSERT_EQ(parentMatrix(layer, &m2), PF_Err_NONE) << back->name();
        ASSERT_EQ(parentMatrix(layer, &m3), PF_Err_NONE) << back->name();
        EXPECT_EQ(m2, acyclic) << back->name();
        EXPECT_EQ(Orvane::transformPoint(m3, Vector3<double>(1, 1, 0)), Vector3<double>(22, 2, 0)) << back->name();
    }
}

TEST_F(ParentMatrixTest, AnErrorReturnsItWithTheIdentity) {
    layer.parent = &other;
    placeParent(other, {100, 50, 0}, {200, 200, 100});
    // A failure of either the parent query or the flags query must return error 33 and leave the
    // identity in the output.
    for (const char* call : {"AEGP_GetLayerParent", "AEGP_GetLayerFlags"}) {
        host.faults().failCall(call, 1, 33);
        Matrix4<double> m;
        EXPECT_EQ(parentMatrix(layer, &m), 33) << call;
        EXPECT_EQ(m, Matrix4<double>()) << call;
    }
}

}  // namespace
