// The shape bake target: the 3D shape layer, its switched-off control effect, the
// keyframes of the layer position and the control parameters, the expressions of the
// expression variant, and where its set-up stops on a host error.
#include <gtest/gtest.h>

#include "bake_fixture.h"

namespace {

using namespace BakeTests;

// π/180; the rows below divide radians by it to get the degree values the control parameters are
// expected to hold.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Every field is set, and the colour and hls values include some outside 0..1, so the rows below
// can show which parameters clamp and which scale by 100.
Common::NullLayer::KeyValue firstKey() {
    Common::NullLayer::KeyValue v;
    v.position = {10, 20, -30};
    v.scale = 1.5;
    v.rotation = 0.5;
    v.orientation = {0.25, -0.5, 1.0};
    v.opacity = 0.75;
    v.color = {1.5f, 2.0f, -0.5f, 0.25f};
    v.hls = {9.0f, 30.0f, 0.75f, 1.25f};
    return v;
}

// Orientation is left unset here, so its rows expect 0. The leading colour value −0.25 becomes 0
// in parameter 11 but −25 in parameter 12.
Common::NullLayer::KeyValue secondKey() {
    Common::NullLayer::KeyValue v;
    v.position = {-4, 8.5, 100};
    v.scale = 0.5;
    v.rotation = -1.0;
    v.opacity = 0.0;
    v.color = {-0.25f, 0.5f, 0.5f, 0.5f};
    v.hls = {0.0f, -45.0f, 2.0f, 0.0f};
    return v;
}

// Layer streams besides position. The plain variant gives them neither expression nor keys; the
// expression variant drives them from the control.
const int kLayerTransform[] = {AEGP_LayerStream_SCALE, AEGP_LayerStream_ROTATION, AEGP_LayerStream_ORIENTATION,
                               AEGP_LayerStream_OPACITY};

// init's name becomes the layer name. The layer is a vector layer with the 3D flag set, and it
// carries exactly one control effect that is inactive and has 16 parameters.
TEST_F(BakeFixture, ShapeLayerIsA3DNamedLayerCarryingTheControlSwitchedOff) {
    installControl();
    ASSERT_EQ(make(kBakeShape), PF_Err_NONE);
    ASSERT_EQ(target->init(u"Instance 3", 0.5, 2.0), PF_Err_NONE);
    Sim::Layer& shape = baked();
    EXPECT_EQ(shape.objectType, AEGP_ObjectType_VECTOR);
    EXPECT_EQ(shape.flags & AEGP_LayerFlag_LAYER_IS_3D, AEGP_LayerFlag_LAYER_IS_3D);
    EXPECT_EQ(shape.name(), "Instance 3");
    ASSERT_EQ(shape.effects().size(), 1u);
    const Sim::EffectInstance& control = *shape.effects()[0];
    EXPECT_EQ(control.matchName(), "OrvaneMoleculeControl");
    EXPECT_FALSE(control.active);
    EXPECT_EQ(control.params().size(), 16u);
    // The stream id is printed on failure, since all four checks share one line.
    for (int stream : kLayerTransform) EXPECT_TRUE(shape.property(stream)->stream.expression.empty()) << stream;
}

// Two keys at source times 0 and 0.5 s on a layer starting at source time 0: keyframes
// at layer times 0 and 0.5 s.
TEST_F(BakeFixture, KeysGoToTheLayerPositionAndTheControlParameters) {
    installControl();
    ASSERT_EQ(make(kBakeShape), PF_Err_NONE);
    ASSERT_EQ(target->init(u"Keyed", 0.0, 1.0), PF_Err_NONE);
    ASSERT_EQ(target->key(0.0, firstKey()), PF_Err_NONE);
    ASSERT_EQ(target->key(0.5, secondKey()), PF_Err_NONE);
    // dispose comes before any check, because the keyframes are read only once it has run.
    ASSERT_EQ(target->dispose(), PF_Err_NONE);

    Sim::Layer& shape = baked();
    const Sim::ParamValue& position = shape.property(AEGP_LayerStream_POSITION)->value;
    EXPECT_EQ(keyTimes(position), (std::vector<double>{0.0, 0.5}));
    EXPECT_EQ(keyValues(position), (std::vector<std::vector<double>>{{10, 20, -30}, {-4, 8.5, 100}}));

    struct Row {
        int index;
        std::vector<double> first, second;
    };
    // Each row is a control parameter index with its value at the first and second key. Traced:
    // scale 1.5 → 150, rotation 0.5 rad → 0.5/kRadiansPerDegree ≈ 28.6, opacity 0.75 → 75, hls
    // 0.75 → 75 and 1.25 → 125. Parameters 0, 5 and 9 and the first hls value (9 or 0) appear in
    // no row.
    const Row rows[] = {
        {1, {10, 20}, {-4, 8.5}},
        {2, {-30}, {100}},
        {3, {150}, {50}},
        {4, {0.5 / kRadiansPerDegree}, {-1.0 / kRadiansPerDegree}},
        {6, {0.25 / kRadiansPerDegree}, {0}},
        {7, {-0.5 / kRadiansPerDegree}, {0}},
        {8, {1.0 / kRadiansPerDegree}, {0}},
        {10, {75}, {0}},
        {11, {1.0, 2.0, -0.5, 0.25}, {0.0, 0.5, 0.5, 0.5}},  // alpha clamped, colour not
        {12, {150}, {-25}},                                   // the alpha unclamped
        {13, {30}, {-45}},
        {14, {75}, {200}},
        {15, {125}, {0}},
    };
    const Sim::EffectInstance& control = *shape.effects()[0];
    for (const Row& row : rows) {
        const Sim::ParamValue& value = control.param(row.index).value;
        EXPECT_EQ(keyTimes(value), (std::vector<double>{0.0, 0.5})) << row.index;
        EXPECT_EQ(keyValues(value), (std::vector<std::vector<double>>{row.first, row.second})) << row.index;
    }
    // Only position is keyed on the layer itself; the other transform streams keep the host
    // default.
    for (int stream : kLayerTransform) {
        EXPECT_FALSE(shape.property(stream)->value.animated()) << "host default kept on stream " << stream;
    }
}

// The expression variant sets an expression, enabled, on each of the four transform streams, each
// expression reading the control effect by name and parameter index.
TEST_F(BakeFixture, ExpressionVariantTiesTheLayerTransformToTheControl) {
    installControl();
    ASSERT_EQ(make(kBakeShapeExpression), PF_Err_NONE);
    ASSERT_EQ(target->init(u"Driven", 0.0, 1.0), PF_Err_NONE);
    struct Row {
        int stream;
        const char* text;
    };
    // Scale spreads the one parameter 3 into all three axes through temp; orientation builds its
    // vector from parameters 6, 7 and 8.
    const Row rows[] = {
        {AEGP_LayerStream_SCALE, "temp = effect(\"OrvaneMoleculeControl\")(3);\n[temp, temp, temp]"},
        {AEGP_LayerStream_ROTATION, "effect(\"OrvaneMoleculeControl\")(4)"},
        {AEGP_LayerStream_OPACITY, "effect(\"OrvaneMoleculeControl\")(10)"},
        {AEGP_LayerStream_ORIENTATION,
         "[effect(\"OrvaneMoleculeControl\")(6), effect(\"OrvaneMoleculeControl\")(7), "
         "effect(\"OrvaneMoleculeControl\")(8)]"},
    };
    Sim::Layer& shape = baked();
    for (const Row& row : rows) {
        const Sim::StreamState& state = shape.property(row.stream)->stream;
        EXPECT_EQ(state.expression, row.text) << row.stream;
        EXPECT_TRUE(state.expressionEnabled) << row.stream;
    }
    EXPECT_TRUE(shape.property(AEGP_LayerStream_POSITION)->stream.expression.empty());
    // One AEGP_SetExpression call per row, and none for position.
    EXPECT_EQ(calls("AEGP_SetExpression"), 4);
    // Keys still land on the control: scale 1.5 is stored as 150 on parameter 3.
    ASSERT_EQ(target->key(0.0, firstKey()), PF_Err_NONE);
    ASSERT_EQ(target->dispose(), PF_Err_NONE);
    EXPECT_EQ(keyValues(shape.effects()[0]->param(3).value), (std::vector<std::vector<double>>{{150}}));
}

// Key 0 stands for "not installed": it goes to the host, which refuses it. The layer
// made so far stays, without an effect.
TEST_F(BakeFixture, AControlEffectThatIsNotInstalledIsTheHostsError) {
    // installControl is not called here, so the effect lookup finds nothing and the host rejects
    // the apply with A_Err_PARAMETER. init passes that error on.
    ASSERT_EQ(make(kBakeShape), PF_Err_NONE);
    EXPECT_EQ(target->init(u"Lonely", 0.0, 1.0), A_Err_PARAMETER);
    EXPECT_EQ(calls("AEGP_ApplyEffect"), 1);
    Sim::Layer& shape = baked();
    EXPECT_EQ(shape.objectType, AEGP_ObjectType_VECTOR);
    EXPECT_EQ(shape.name(), "Lonely");
    EXPECT_TRUE(shape.effects().empty());
    // The failed apply stops set-up before the effect flags are touched.
    EXPECT_EQ(calls("AEGP_SetEffectFlags"), 0);
}

// Each step stops the set-up at its error; the batches opened before it are still
// committed (empty) by dispose, and nothing is left live in the host.
TEST_F(BakeFixture, SetUpStopsAtTheFirstHostError) {
    // Each case makes the nth call of one host function return 91 and checks how far set-up got.
    // batchesOpened is the batch count at that point; for example, a failing 14th
    // AEGP_StartAddKeyframes expects 13.
    installControl();
    struct Case {
        int bakeType;
        const char* call;
        int nth;
        std::size_t batchesOpened;
        bool layerMade;
    };
    const Case cases[] = {
        {kBakeShape, "AEGP_CreateVectorLayerInComp", 1, 0, false},
        {kBakeShape, "AEGP_SetLayerFlag", 1, 0, true},
        {kBakeShape, "AEGP_SetLayerName", 1, 0, true},
        {kBakeShape, "AEGP_ConvertLayerToCompTime", 2, 0, true},
        {kBakeShape, "AEGP_SetLayerInPointAndDuration", 1, 0, true},
        {kBakeShape, "AEGP_GetNewLayerStream", 1, 0, true},
        {kBakeShapeExpression, "AEGP_SetExpression", 2, 1, true},
        {kBakeShape, "AEGP_GetNumInstalledEffects", 1, 1, true},
        {kBakeShape, "AEGP_ApplyEffect", 1, 1, true},
        {kBakeShape, "AEGP_SetEffectFlags", 1, 1, true},
        {kBakeShape, "AEGP_GetNewEffectStreamByIndex", 5, 5, true},
        {kBakeShape, "AEGP_StartAddKeyframes", 14, 13, true},
        {kBakeLight, "AEGP_CreateLightInComp", 1, 0, false},
        {kBakeLight, "AEGP_SetLightType", 1, 0, true},
        {kBakeLight, "AEGP_StartAddKeyframes", 2, 1, true},
    };
    for (const Case& c : cases) {
        // The logs are cleared so that call counts and batch records cover only this case.
        host.projectServices().clearLogs();
        // Layers made by earlier cases stay in the comp, so the count is measured relative to this
        // case's start.
        const std::size_t layers = layerCount();
        ASSERT_EQ(make(c.bakeType), PF_Err_NONE) << c.call;
        host.faults().failCall(c.call, c.nth, 91);
        EXPECT_EQ(target->init(u"Partial", 0.0, 1.0), 91) << c.call;
        // The fault is removed before dispose, so cleanup and the next cases run without it.
        host.faults().clearCallFaults(c.call);
        EXPECT_EQ(layerCount(), layers + (c.layerMade ? 1 : 0)) << c.call;
        EXPECT_EQ(host.projectServices().batches().size(), c.batchesOpened) << c.call;
        // dispose succeeds even after a failed init.
        EXPECT_EQ(target->dispose(), PF_Err_NONE) << c.call;
        for (const Sim::BatchRecord& batch : host.projectServices().batches()) EXPECT_TRUE(batch.committed) << c.call;
        EXPECT_TRUE(host.projectServices().leaks().empty()) << c.call;
    }
}

TEST_F(BakeFixture, KeyStopsAtTheFirstHostError) {
    installControl();
    ASSERT_EQ(make(kBakeShape), PF_Err_NONE);
    ASSERT_EQ(target->init(u"Half keyed", 0.0, 1.0), PF_Err_NONE);
    // The fourth AEGP_AddKeyframes returns 92. key returns that error and makes no further
    // AddKeyframes call, as the count of 4 shows.
    host.faults().failCall("AEGP_AddKeyframes", 4, 92);
    EXPECT_EQ(target->key(0.0, firstKey()), 92);
    EXPECT_EQ(calls("AEGP_AddKeyframes"), 4);
    ASSERT_EQ(target->dispose(), PF_Err_NONE);
    const Sim::EffectInstance& control = *baked().effects()[0];
    // Parameter 2 got its key before the failure and parameter 3 did not; dispose keeps what was
    // added.
    EXPECT_EQ(keyTimes(control.param(2).value), std::vector<double>{0.0});
    EXPECT_TRUE(keyTimes(control.param(3).value).empty());
}

}  // namespace
