// The childless form: the group where Molecule Point keeps it (276), carried by a test effect
// of the test plug-in file, handing back one seed with its matrices per instance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "AEGP_SuiteHandler.h"
#include "Sprite/SpriteRepeater.h"
#include "Sprite/SpriteRepeaterParams.h"
#include "Sprite/SpriteSampledRepeater.h"
#include "Sprite/SpriteRepeaterUi.h"
#include "sim/command_scope.h"
#include "sim/driver.h"
#include "sim/plugin_file.h"
#include "sim/project.h"
#include "support/sim_support.h"

namespace {

using namespace Common::SpriteRepeaterGroup;

constexpr int kBase = Common::SpriteRepeater::kEmbeddedBase;
constexpr double kCentre = 32.0;

class ChildlessTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        std::string error;
        file = Sim::PluginFile::load(host, ORVANE_TEST_PLUGIN, &error);
        ASSERT_TRUE(file) << error;
        Sim::EffectType* type = file->find("OrvaneTestRepeaterGroup");
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(driver.applyEffect(layer, *type, &effect), PF_Err_NONE);
        constexpr int p = Transition::kPosition;
        for (int offset : std::initializer_list<int>{kAnchorPoint, kPosition, kTransition + p, kTransitionX + p}) set(offset, {kCentre, kCentre});
    }
    void TearDown() override {
        repeater.reset();
        handle.reset();
        suites.reset();
        scope.reset();
        file.reset();
        HostTest::TearDown();
    }

    void set(int offset, std::vector<double> value) { effect->param(kBase + offset).value.setConstant(std::move(value)); }

    Common::SpriteSeedList seeds(int* err = nullptr) {
        // A repeater of an earlier call goes first: it holds the earlier command's suites.
        repeater.reset();
        handle.reset();
        suites.reset();
        scope.reset();
        Sim::CommandSetup setup;
        setup.effect = effect;
        setup.layer = &layer;
        setup.time = 1.0;
        setup.timeScale = comp.timeScale();
        scope = std::make_unique<Sim::CommandScope>(host, setup);
        suites = std::make_unique<AEGP_SuiteHandler>(scope->inData()->pica_basicP);
        AEGP_LayerH layerH = nullptr;
        EXPECT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(scope->inData()->effect_ref, &layerH), A_Err_NONE);
        handle = std::make_shared<Orvane::EffectHandle>(1, scope->inData(), *suites);
        EXPECT_EQ(handle->init(layerH, 0), PF_Err_NONE);
        EXPECT_EQ(Common::SpriteRepeater::create(1, scope->inData(), *suites, {kCentre, kCentre}, handle, repeater), 0);
        Common::SpriteSeedList out;
        const int code = repeater ? repeater->generate(1.0, {}, sp, {}, 0, out) : -1;
        if (err) *err = code;
        EXPECT_TRUE(err || code == 0) << code;
        return out;
    }

    // The group's parameter-UI update as Molecule Point runs it: no child.
    PF_Err updateUi() {
        Sim::CommandSetup setup;
        setup.effect = effect;
        setup.layer = &layer;
        Sim::CommandScope ui(host, setup);
        AEGP_SuiteHandler uiSuites(ui.inData()->pica_basicP);
        return Common::SpriteRepeaterUpdateParams(1, ui.inData(), uiSuites, ui.params(), kBase, false);
    }
    bool hidden(int offset) const {
        return (effect->param(kBase + offset).stream.dynamicFlags & AEGP_DynStreamFlag_HIDDEN) != 0;
    }
    bool greyed(int offset) const { return (effect->param(kBase + offset).def.ui_flags & PF_PUI_DISABLED) != 0; }

    static Orvane::Vector3<double> origin(const Common::SpriteSeedWithM& s) {
        return Orvane::transformPoint(s.matrix, Orvane::Vector3<double>());
    }
    static void expectNear(const Orvane::Vector3<double>& a, const Orvane::Vector3<double>& b) {
        EXPECT_NEAR(a.x, b.x, 1e-9);
        EXPECT_NEAR(a.y, b.y, 1e-9);
        EXPECT_NEAR(a.z, b.z, 1e-9);
    }

    Sim::Driver driver{host};
    Sim::Project project;
    Sim::Composition& comp = project.addComposition(64, 64);
    Sim::Layer& layer = comp.addSolidLayer("Layer", Sim::Color{});
    std::unique_ptr<Sim::PluginFile> file;
    Sim::EffectInstance* effect = nullptr;
    std::unique_ptr<Sim::CommandScope> scope;
    std::unique_ptr<AEGP_SuiteHandler> suites;
    std::shared_ptr<Orvane::EffectHandle> handle;
    std::unique_ptr<Common::SpriteRepeater> repeater;
    Common::StaticParameters sp;
};

// No time shift, identity orientation, spare zero; the offsets scale about the anchor.
TEST_F(ChildlessTest, SeedsOfALineScaledAboutTheAnchor) {
    set(kType, {3});
    set(kNumberX, {2});
    set(kScale, {200.0});
    set(kDelay, {5.0});
    const auto out = seeds();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_FALSE(repeater->hasChild());
    const Orvane::Vector3<double> anchor(kCentre, kCentre, 0.0);
    const Orvane::Vector3<double> offsets[] = {{-200, -150, -150}, {200, 150, 150}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        expectNear(origin(out[i]), anchor + (offsets[i] - anchor) * 2.0);
        EXPECT_EQ(out[i].orientationMatrix, Orvane::Matrix4<double>());
        EXPECT_EQ(out[i].direction, Orvane::Vector3<double>());
        EXPECT_EQ(out[i].seed.timeStretch, 1.0);
    }
}

TEST_F(ChildlessTest, AxisAutoOrientHandsBackTheAxisRotation) {
    set(kNumberX, {3});
    set(kZAxis, {90.0});
    set(kAxisAutoOrient, {1.0});
    for (const auto& s : seeds()) {
        expectNear(Orvane::transformDirection(s.orientationMatrix, Orvane::Vector3<double>(1, 0, 0)), {0, 1, 0});
    }
}

// Width 400 and nothing else: yaw 90 degrees, pitch 0, so local +Z runs along +X.
TEST_F(ChildlessTest, LineAutoOrientTurnsLocalZAlongTheSegment) {
    set(kType, {3});
    set(kNumberX, {1});
    set(kHeight, {0.0});
    set(kDepth, {0.0});
    set(kAutoOrient, {1.0});
    set(kAxisAutoOrient, {1.0});  // ignored when the line orients
    set(kZAxis, {45.0});
    const auto out = seeds();
    ASSERT_EQ(out.size(), 1u);
    const double c = std::cos(M_PI / 4), s = std::sin(M_PI / 4);
    // The frame's X axis is turned by 45 degrees about Z; the segment follows it.
    expectNear(Orvane::transformDirection(out[0].orientationMatrix, Orvane::Vector3<double>(0, 0, 1)), {c, s, 0});
}

TEST_F(ChildlessTest, LineAutoOrientOfAnUnturnedFrame) {
    set(kType, {3});
    set(kHeight, {0.0});
    set(kDepth, {0.0});
    set(kAutoOrient, {1.0});
    const auto out = seeds();
    ASSERT_EQ(out.size(), 1u);
    expectNear(Orvane::transformDirection(out[0].orientationMatrix, Orvane::Vector3<double>(0, 0, 1)), {1, 0, 0});
    expectNear(Orvane::transformDirection(out[0].orientationMatrix, Orvane::Vector3<double>(0, 1, 0)), {0, 1, 0});
}

// The orientation scatter reaches the seeds only here.
TEST_F(ChildlessTest, ScatterOrientationsAreHandedBack) {
    set(kNumberX, {4});
    set(kScatterOrientationY, {30.0});
    for (const auto& s : seeds()) {
        EXPECT_NE(s.orientation.y, 0.0);
        EXPECT_LT(std::fabs(s.orientation.y), 30.0 * M_PI / 180.0);
        EXPECT_EQ(s.orientation.x, 0.0);
    }
}

TEST_F(ChildlessTest, GridSeedsInEnumerationOrder) {
    set(kType, {12});
    set(kNumberX, {2});
    set(kNumberY, {2});
    const auto out = seeds();
    ASSERT_EQ(out.size(), 4u);
    expectNear(origin(out[0]), {-200, -150, 0});
    expectNear(origin(out[1]), {200, -150, 0});
    expectNear(origin(out[2]), {-200, 150, 0});
}

// Without a child the delays go and the orientation inputs come; Line offers "Auto Orient",
// which greys the axis orientation it overrides.
TEST_F(ChildlessTest, VisibilityWithoutAChild) {
    ASSERT_EQ(updateUi(), PF_Err_NONE);
    for (int offset : std::initializer_list<int>{kDelay, kDelayX, kDelayY, kDelayZ, kAutoOrient}) {
        EXPECT_TRUE(hidden(offset)) << offset;
    }
    EXPECT_FALSE(hidden(kAxisAutoOrient));
    EXPECT_FALSE(hidden(kScatterOrientations));
    EXPECT_FALSE(greyed(kAxisAutoOrient));
    set(kType, {3});
    set(kAutoOrient, {1.0});
    ASSERT_EQ(updateUi(), PF_Err_NONE);
    EXPECT_FALSE(hidden(kAutoOrient));
    EXPECT_TRUE(greyed(kAxisAutoOrient));
    set(kType, {12});
    ASSERT_EQ(updateUi(), PF_Err_NONE);
    EXPECT_TRUE(hidden(kAutoOrient));
    EXPECT_FALSE(greyed(kAxisAutoOrient));
}

// The childless form of the outline layouts: "Auto Orient" turns each handed-back seed's local Z
// axis along the outline, and the Circle's "Auto Rotate" takes the axis angle instead of the
// repeater rotation.
constexpr double kHalfRoot2 = 0.7071067811865476;

struct OrientCase {
    const char* name;
    int type;
    double xAxis;  // "Repeater X Axis", degrees: turns the frame, which only the Circle and Spiral follow
    Orvane::Vector3<double> localZ;  // where the first seed's local +Z axis points
};

class ChildlessOrient : public ChildlessTest, public testing::WithParamInterface<OrientCase> {};

TEST_P(ChildlessOrient, AutoOrientTurnsTheLocalZAxisAlongTheOutline) {
    const OrientCase& c = GetParam();
    set(kType, {double(c.type)});
    set(kSides, {4});
    set(kXAxis, {c.xAxis});
    set(kAxisAutoOrient, {1});
    set(kAutoOrient, {1});
    const auto out = seeds();
    ASSERT_FALSE(out.empty());
    const Orvane::Vector3<double> z = Orvane::transformPoint(out[0].orientationMatrix, {0.0, 0.0, 1.0});
    EXPECT_NEAR(z.x, c.localZ.x, 1e-9);
    EXPECT_NEAR(z.y, c.localZ.y, 1e-9);
    EXPECT_NEAR(z.z, c.localZ.z, 1e-9);
}

void PrintTo(const OrientCase& c, std::ostream* os) { *os << c.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, ChildlessOrient,
    testing::Values(OrientCase{"CircleTangent", 5, 0, {0, 1, 0}},
                    OrientCase{"SpiralTangent", 6, 0, {0, 1, 0}},
                    OrientCase{"PolygonAlongTheSide", 7, 0, {-kHalfRoot2, kHalfRoot2, 0}},
                    OrientCase{"PolygonIgnoresTheFrame", 7, 90, {-kHalfRoot2, kHalfRoot2, 0}},
                    OrientCase{"RectangleIntoTheShape", 8, 0, {0, 1, 0}},
                    OrientCase{"RectangleIgnoresTheFrame", 8, 90, {0, 1, 0}}),
    [](const testing::TestParamInfo<OrientCase>& info) { return std::string(info.param.name); });

// Handed-back seeds turn with "Repeater Z Axis"; "Repeater Z Rotation" is for a child's instances.
TEST_F(ChildlessTest, CircleAutoRotateAddsTheZAxisAngle) {
    set(kType, {5});
    set(kNumberX, {2});
    set(kAutoRotate, {1});
    set(kZAxis, {90});
    set(kZRotation, {45});
    const auto out = seeds();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[0].seed.rotation, 90 * 0.017453292519943295, 1e-12);
    EXPECT_NEAR(out[1].seed.rotation, 270 * 0.017453292519943295, 1e-12);
}

// The sampled layouts without a child: the Plane's and Cuboid's sizes are floored, never mirrored.
TEST_F(ChildlessTest, SampledBoxesFloorTheirSizes) {
    set(kType, {15});
    set(kNumberX, {20});
    set(kWidth, {-400});
    set(kDepth, {0});
    for (double type : {15.0, 18.0}) {
        set(kType, {type});
        const auto out = seeds();
        ASSERT_EQ(out.size(), 20u);
        for (const auto& s : out) {
            EXPECT_LE(std::fabs(origin(s).x), 0.0000005);
            if (type == 18.0) {
                EXPECT_LE(std::fabs(origin(s).z), 0.0000005);
            }
        }
    }
}

// "Auto Orient" faces each seed out of its shape: through the side (face) nearest relative to
// the size, ties to x then y, or radially; the disk in its own plane.
Orvane::Vector3<double> expectedFacing(int type, const Orvane::Vector3<double>& p) {
    const double n[3] = {p.x / 200, p.y / 150, p.z / 150};
    const int axes = type == 15 ? 2 : 3;
    int k = 0;
    for (int a = 1; a < axes; ++a) {
        if (std::fabs(n[a]) > std::fabs(n[k])) k = a;
    }
    double d[3] = {0, 0, 0};
    d[k] = n[k] < 0 ? -1 : 1;
    if (type == 15 || type == 18) return {d[0], d[1], d[2]};
    const Orvane::Vector3<double> radial = type == 16 ? Orvane::Vector3<double>(p.x, p.y, 0) : p;
    return radial * (1.0 / radial.length());
}

class SampledOrient : public ChildlessTest, public testing::WithParamInterface<int> {};

TEST_P(SampledOrient, AutoOrientFacesOutOfTheShape) {
    const int type = GetParam();
    set(kType, {double(type)});
    set(kNumberX, {40});
    set(kRandomSeed, {3});
    set(kAutoOrient, {1});
    set(kAxisAutoOrient, {1});  // not added while the layout orients
    const auto out = seeds();
    ASSERT_EQ(out.size(), 40u);
    for (const auto& s : out) {
        expectNear(Orvane::transformDirection(s.orientationMatrix, Orvane::Vector3<double>(0, 0, 1)),
                   expectedFacing(type, origin(s)));
    }
}

std::string sampledName(const testing::TestParamInfo<int>& info) {
    static const char* const kNames[] = {"Plane", "Disk", "", "Cuboid", "Sphere", "SphereSurface"};
    return kNames[info.param - 15];
}

INSTANTIATE_TEST_SUITE_P(Layouts, SampledOrient, testing::Values(15, 16, 18, 19, 20), sampledName);

// The examples: the plane's (150, 10) faces +x, (-100, -140) faces -y; the cuboid's (100, 140, -20)
// faces +y, (-200, 0, 0) faces -x; the sphere's (0, 0, 100) keeps the identity.
TEST_F(ChildlessTest, SampledFacingOfTheExamples) {
    const struct {
        double type;
        Orvane::Vector3<double> point, facing;
    } cases[] = {{15, {150, 10, 0}, {1, 0, 0}},     {15, {-100, -140, 0}, {0, -1, 0}},
                 {18, {100, 140, -20}, {0, 1, 0}}, {18, {-200, 0, 0}, {-1, 0, 0}},
                 {19, {0, 0, 100}, {0, 0, 100}},   {16, {0, 50, 0}, {0, 50, 0}}};
    set(kAutoOrient, {1});
    for (const auto& c : cases) {
        set(kType, {c.type});
        seeds();
        const auto* sampled = dynamic_cast<const Common::SpriteSampledRepeater*>(repeater.get());
        ASSERT_NE(sampled, nullptr);
        expectNear(sampled->facing(c.point, Common::E{}), c.facing);
    }
}

// The disk faces out in its own plane, whatever the repeater axes: the raw point, not turned.
TEST_F(ChildlessTest, DiskFacingIgnoresTheAxes) {
    set(kType, {16});
    set(kNumberX, {10});
    set(kZAxis, {90});
    set(kAutoOrient, {1});
    for (const auto& s : seeds()) {
        const Orvane::Vector3<double> placed = origin(s);  // the raw point turned a quarter about z
        const Orvane::Vector3<double> raw(placed.y, -placed.x, 0);
        expectNear(Orvane::transformDirection(s.orientationMatrix, Orvane::Vector3<double>(0, 0, 1)),
                   raw * (1.0 / raw.length()));
    }
}

}  // namespace
