// Layers, compositions and items through the Layer, Comp and Item suites.
#include <gtest/gtest.h>

#include "support/project_support.h"

namespace {

using TestSupport::handleOf;

// Fixture on the shared project, whose composition holds two layers with `other` at index 1; suite
// calls receive the fixture's Sim objects cast to AEGP handles.
class LayerSuitesTest : public TestSupport::ProjectTest {
protected:
    const AEGP_LayerSuite13* layers() { return suites.LayerSuite13(); }
    // A composition handle is the address of the fixture's Sim composition, so results can be
    // compared with it directly, as the parent-composition check does.
    AEGP_CompH compHandle() { return reinterpret_cast<AEGP_CompH>(&comp); }
};

TEST_F(LayerSuitesTest, LayersByIndexIdentifierAndParentComposition) {
    A_long count = 0;
    ASSERT_EQ(layers()->AEGP_GetCompNumLayers(compHandle(), &count), A_Err_NONE);
    EXPECT_EQ(count, 2);
    AEGP_LayerH found = nullptr;
    // Indexes count from zero: with two layers, index 1 is `other` and index 2 is already out of
    // range.
    ASSERT_EQ(layers()->AEGP_GetCompLayerByIndex(compHandle(), 1, &found), A_Err_NONE);
    EXPECT_EQ(found, handleOf(other));
    // An out-of-range index fails with A_Err_PARAMETER and also resets the output to null, so a
    // caller never keeps the handle from an earlier call.
    EXPECT_EQ(layers()->AEGP_GetCompLayerByIndex(compHandle(), 2, &found), A_Err_PARAMETER);
    EXPECT_EQ(found, nullptr);
    A_long index = -1;
    ASSERT_EQ(layers()->AEGP_GetLayerIndex(handleOf(other), &index), A_Err_NONE);
    EXPECT_EQ(index, 1);

    AEGP_LayerIDVal id = 0;
    ASSERT_EQ(layers()->AEGP_GetLayerID(handleOf(other), &id), A_Err_NONE);
    EXPECT_NE(id, 0u);
    EXPECT_NE(id, 2u);  // identifiers are not layer numbers
    ASSERT_EQ(layers()->AEGP_GetLayerFromLayerID(compHandle(), id, &found), A_Err_NONE);
    EXPECT_EQ(found, handleOf(other));
    // Identifier 0 matches no layer, yet unlike a bad index this is not an error: the call
    // succeeds and hands back a null handle.
    ASSERT_EQ(layers()->AEGP_GetLayerFromLayerID(compHandle(), 0, &found), A_Err_NONE);
    EXPECT_EQ(found, nullptr);

    AEGP_CompH parent = nullptr;
    ASSERT_EQ(layers()->AEGP_GetLayerParentComp(handleOf(layer), &parent), A_Err_NONE);
    EXPECT_EQ(parent, compHandle());
}

TEST_F(LayerSuitesTest, ItemSizesOfSourcesAndCompositions) {
    const AEGP_ItemSuite13* items = suites.ItemSuite13();
    AEGP_ItemH item = nullptr;
    // `other` has a source item of 40 by 30, and the item handle taken from the layer goes
    // straight to the Item suite.
    ASSERT_EQ(layers()->AEGP_GetLayerSourceItem(handleOf(other), &item), A_Err_NONE);
    A_long width = 0, height = 0;
    ASSERT_EQ(items->AEGP_GetItemDimensions(item, &width, &height), A_Err_NONE);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(height, 30);

    // With hasSourceItem cleared the layer reports success and a null item, so callers must check
    // the handle and not only the error code.
    other.hasSourceItem = false;
    ASSERT_EQ(layers()->AEGP_GetLayerSourceItem(handleOf(other), &item), A_Err_NONE);
    EXPECT_EQ(item, nullptr);
    // The composition is itself an item, sized 100 by 80.
    ASSERT_EQ(suites.CompSuite15()->AEGP_GetItemFromComp(compHandle(), &item), A_Err_NONE);
    ASSERT_EQ(items->AEGP_GetItemDimensions(item, &width, &height), A_Err_NONE);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 80);
    // A pointer that is not an item of the project, here the address of a local, is refused with
    // A_Err_PARAMETER.
    EXPECT_EQ(items->AEGP_GetItemDimensions(reinterpret_cast<AEGP_ItemH>(&width), &width, &height), A_Err_PARAMETER);
}

TEST_F(LayerSuitesTest, TimesConvertByTheInPointAndVisibilityFollowsIt) {
    other.inPoint = 1.0;
    other.duration = 2.0;
    A_Time layerTime{};
    const A_Time compTime{45, 30};
    // Composition time 45/30 is 1.5 s; subtracting the 1.0 s in point gives 0.5 s, returned in the
    // same scale as 15/30, and the reverse conversion restores 45.
    ASSERT_EQ(layers()->AEGP_ConvertCompToLayerTime(handleOf(other), &compTime, &layerTime), A_Err_NONE);
    EXPECT_EQ(layerTime.value, 15);
    A_Time back{};
    ASSERT_EQ(layers()->AEGP_ConvertLayerToCompTime(handleOf(other), &layerTime, &back), A_Err_NONE);
    EXPECT_EQ(back.value, 45);
    const A_Time zeroScale{1, 0};
    // A zero time scale cannot be divided by and is refused.
    EXPECT_EQ(layers()->AEGP_ConvertCompToLayerTime(handleOf(other), &zeroScale, &layerTime), A_Err_PARAMETER);

    struct Case {
        AEGP_LTimeMode mode;
        A_Time time;
        bool active;
    };
    // The layer spans [1.0, 3.0) in composition time, which is [0, 2.0) in layer time: comp 0.5 s
    // is before it, comp 1.5 s and layer 0.5 s are inside, layer 2.0 s sits on the end and counts
    // as inactive, and a zero scale reports inactive.
    for (const Case& c : {Case{AEGP_LTimeMode_CompTime, {15, 30}, false}, Case{AEGP_LTimeMode_CompTime, {45, 30}, true},
                          Case{AEGP_LTimeMode_LayerTime, {15, 30}, true},
                          Case{AEGP_LTimeMode_LayerTime, {60, 30}, false},
                          Case{AEGP_LTimeMode_LayerTime, {1, 0}, false}}) {
        // The flag starts opposite to the expected answer, so a call that leaves it untouched
        // fails the check.
        A_Boolean active = !c.active;
        layers()->AEGP_IsVideoActive(handleOf(other), c.mode, &c.time, &active);
        EXPECT_EQ(active != 0, c.active) << c.mode << " " << c.time.value << "/" << c.time.scale;
    }
    // At composition time 2.5 s the layer time is 2.5 - 1.0 = 1.5 s; both answers come in
    // thirtieths, 45 and 75.
    comp.currentTime = 2.5;
    A_Time now{};
    ASSERT_EQ(layers()->AEGP_GetLayerCurrentTime(handleOf(other), AEGP_LTimeMode_LayerTime, &now), A_Err_NONE);
    EXPECT_EQ(now.value, 45);
    ASSERT_EQ(layers()->AEGP_GetLayerCurrentTime(handleOf(other), AEGP_LTimeMode_CompTime, &now), A_Err_NONE);
    EXPECT_EQ(now.value, 75);
    EXPECT_EQ(now.scale, 30u);

    // Starting from -5 shows that the call actually wrote its output.
    AEGP_ObjectType type = -5;
    ASSERT_EQ(layers()->AEGP_GetLayerObjectType(handleOf(layer), &type), A_Err_NONE);
    EXPECT_EQ(type, AEGP_ObjectType_AV);
}

TEST_F(LayerSuitesTest, FrameRateAndDurationOfTheComposition) {
    // A composition at 30000/1001 frames per second: the rate comes back as the double quotient
    // and the frame duration as the exact reciprocal 1001/30000, not a rounded value.
    Sim::Composition& ntsc = project.addComposition(10, 10, 30000, 1001);
    A_FpLong fps = 0;
    ASSERT_EQ(suites.CompSuite15()->AEGP_GetCompFramerate(reinterpret_cast<AEGP_CompH>(&ntsc), &fps), A_Err_NONE);
    EXPECT_DOUBLE_EQ(fps, 30000.0 / 1001.0);
    A_Time frame{};
    ASSERT_EQ(suites.CompSuite15()->AEGP_GetCompFrameDuration(reinterpret_cast<AEGP_CompH>(&ntsc), &frame), A_Err_NONE);
    EXPECT_EQ(frame.value, 1001);
    EXPECT_EQ(frame.scale, 30000u);
}

}  // namespace
