// The simulated host's layer making and set-up calls of the Comp, Layer and Light
// suites: where new layers go, what they start as, and the arguments it refuses.
#include <gtest/gtest.h>

#include "support/project_support.h"

namespace {

using TestSupport::handleOf;

// Each test works on the fixture's composition, which holds two layers at the start; the fixture
// layer is layer 1 and is named First.
class HostLayerCreation : public TestSupport::ProjectTest {
protected:
    // The composition handle is the address of the simulated comp.
    AEGP_CompH compHandle() { return reinterpret_cast<AEGP_CompH>(&comp); }
    // The centre defaults to the origin, and creation is checked before the new handle is
    // returned.
    AEGP_LayerH newLight(const A_UTF16Char* name, A_FloatPoint centre = {0, 0}) {
        AEGP_LayerH light = nullptr;
        EXPECT_EQ(suites.CompSuite15()->AEGP_CreateLightInComp(name, compHandle(), &centre, &light), A_Err_NONE);
        return light;
    }
    static const A_UTF16Char* utf16(const char16_t* text) { return reinterpret_cast<const A_UTF16Char*>(text); }
};

TEST_F(HostLayerCreation, NewLayersGoBelowTheOthersWithoutASource) {
    AEGP_LayerH shape = nullptr;
    ASSERT_EQ(suites.CompSuite15()->AEGP_CreateVectorLayerInComp(compHandle(), &shape), A_Err_NONE);
    AEGP_LayerH light = newLight(utf16(u"Key"), {12.5, -4});
    // The two existing layers are followed by the shape at 3 and the light at 4, so earlier layer
    // numbers are unchanged.
    ASSERT_EQ(comp.layers().size(), 4u);
    EXPECT_EQ(comp.layer(1), &layer) << "existing layer numbers stay";
    EXPECT_EQ(handleOf(*comp.layer(3)), shape);
    EXPECT_EQ(handleOf(*comp.layer(4)), light);

    // A new vector layer has no source and no flags, and takes the composition's size.
    const Sim::Layer& s = *comp.layer(3);
    EXPECT_EQ(s.objectType, AEGP_ObjectType_VECTOR);
    EXPECT_FALSE(s.hasSourceItem);
    EXPECT_EQ(s.flags, 0);
    EXPECT_EQ(s.width(), comp.width);
    EXPECT_EQ(s.height(), comp.height);

    // A new light is a 3D spot light named as given, with its centre as position and z set to 0.
    Sim::Layer& l = *comp.layer(4);
    EXPECT_EQ(l.objectType, AEGP_ObjectType_LIGHT);
    EXPECT_EQ(l.lightType, AEGP_LightType_SPOT);
    EXPECT_EQ(l.flags, AEGP_LayerFlag_LAYER_IS_3D);
    EXPECT_EQ(l.name(), "Key");
    EXPECT_EQ(l.property(AEGP_LayerStream_POSITION)->value.at(0), (std::vector<double>{12.5, -4, 0}));
    EXPECT_NE(s.id, l.id);
}

TEST_F(HostLayerCreation, NamesAreKeptAsUtf8) {
    struct Case {
        const char16_t* name;
        const char* utf8;
    };
    // lone holds an unpaired high surrogate, which must come out as U+FFFD between a and b. The
    // "b" is a separate literal so that the hex escape before it does not take it in.
    const char16_t lone[] = {u'a', 0xD800, u'b', 0};
    const Case cases[] = {{u"", ""},
                          {u"Instance 12", "Instance 12"},
                          {u"\u00e9t\u00e9 \u65e5", "\xc3\xa9t\xc3\xa9 \xe6\x97\xa5"},
                          {u"\U0001F600", "\xf0\x9f\x98\x80"},
                          {lone, "a\xef\xbf\xbd" "b"}};
    // The name given at creation and a later AEGP_SetLayerName are converted the same way.
    for (const Case& c : cases) {
        AEGP_LayerH light = newLight(utf16(c.name));
        EXPECT_EQ(comp.layers().back()->name(), c.utf8);
        ASSERT_EQ(suites.LayerSuite13()->AEGP_SetLayerName(light, utf16(c.name)), A_Err_NONE);
        EXPECT_EQ(comp.layers().back()->name(), c.utf8);
    }
}

// Each call sets or clears a single flag and leaves the others. 0, a combination of two flags and
// -1 are refused without changing the flags.
TEST_F(HostLayerCreation, FlagsAreSetAndClearedOneAtATime) {
    const AEGP_LayerSuite13* layers = suites.LayerSuite13();
    layer.flags = AEGP_LayerFlag_LOOK_AT_POI;
    ASSERT_EQ(layers->AEGP_SetLayerFlag(handleOf(layer), AEGP_LayerFlag_LAYER_IS_3D, true), A_Err_NONE);
    EXPECT_EQ(layer.flags, AEGP_LayerFlag_LOOK_AT_POI | AEGP_LayerFlag_LAYER_IS_3D);
    ASSERT_EQ(layers->AEGP_SetLayerFlag(handleOf(layer), AEGP_LayerFlag_LOOK_AT_POI, false), A_Err_NONE);
    EXPECT_EQ(layer.flags, AEGP_LayerFlag_LAYER_IS_3D);
    for (AEGP_LayerFlags flag : {0, AEGP_LayerFlag_LAYER_IS_3D | AEGP_LayerFlag_LOOK_AT_POI, -1}) {
        EXPECT_EQ(layers->AEGP_SetLayerFlag(handleOf(layer), flag, true), A_Err_PARAMETER) << flag;
    }
    EXPECT_EQ(layer.flags, AEGP_LayerFlag_LAYER_IS_3D);
}

TEST_F(HostLayerCreation, InPointAndDurationInCompositionTimeOnly) {
    struct Case {
        AEGP_LTimeMode mode;
        A_Time inPoint, duration;
        A_Err result;
    };
    // Only composition time with nonzero scales is accepted, and a negative in point is allowed
    // while a negative duration is not. The layer is reset to 7 and 8 seconds each round, so a
    // refusal shows as those values staying.
    const Case cases[] = {
        {AEGP_LTimeMode_CompTime, {3, 2}, {1, 4}, A_Err_NONE},
        {AEGP_LTimeMode_CompTime, {-1, 1}, {0, 1}, A_Err_NONE},
        {AEGP_LTimeMode_CompTime, {1, 1}, {-1, 4}, A_Err_PARAMETER},  // negative length
        {AEGP_LTimeMode_LayerTime, {1, 1}, {1, 1}, A_Err_PARAMETER},
        {AEGP_LTimeMode_CompTime, {1, 0}, {1, 1}, A_Err_PARAMETER},
        {AEGP_LTimeMode_CompTime, {1, 1}, {1, 0}, A_Err_PARAMETER},
    };
    for (const Case& c : cases) {
        layer.inPoint = 7.0;
        layer.duration = 8.0;
        EXPECT_EQ(suites.LayerSuite13()->AEGP_SetLayerInPointAndDuration(handleOf(layer), c.mode, &c.inPoint,
                                                                          &c.duration),
                  c.result);
        const bool set = c.result == A_Err_NONE;
        // Accepted times are stored as value / scale seconds: {3, 2} becomes 1.5 and {1, 4}
        // becomes 0.25.
        EXPECT_EQ(layer.inPoint, set ? double(c.inPoint.value) / c.inPoint.scale : 7.0);
        EXPECT_EQ(layer.duration, set ? double(c.duration.value) / c.duration.scale : 8.0);
    }
}

TEST_F(HostLayerCreation, OnlyLightsTakeALightType) {
    const AEGP_LightSuite2* lights = suites.LightSuite2();
    AEGP_LayerH light = newLight(utf16(u"L"));
    ASSERT_EQ(lights->AEGP_SetLightType(light, AEGP_LightType_POINT), A_Err_NONE);
    AEGP_LightType type = AEGP_LightType_NONE;
    ASSERT_EQ(lights->AEGP_GetLightType(light, &type), A_Err_NONE);
    EXPECT_EQ(type, AEGP_LightType_POINT);
    // NONE, an out-of-range 4 and a non-light layer are refused, and the light keeps POINT from
    // the accepted call.
    EXPECT_EQ(lights->AEGP_SetLightType(light, AEGP_LightType_NONE), A_Err_PARAMETER);
    EXPECT_EQ(lights->AEGP_SetLightType(light, 4), A_Err_PARAMETER);
    EXPECT_EQ(lights->AEGP_SetLightType(handleOf(layer), AEGP_LightType_POINT), A_Err_PARAMETER);
    EXPECT_EQ(comp.layers().back()->lightType, AEGP_LightType_POINT);
}

TEST_F(HostLayerCreation, MissingArgumentsAndInjectedErrorsMakeNothing) {
    const AEGP_CompSuite15* comps = suites.CompSuite15();
    const A_FloatPoint centre{0, 0};
    // made starts non-null so the test can see a failed creation reset it to nullptr.
    AEGP_LayerH made = reinterpret_cast<AEGP_LayerH>(&layer);
    EXPECT_EQ(comps->AEGP_CreateVectorLayerInComp(nullptr, &made), A_Err_PARAMETER);
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(comps->AEGP_CreateVectorLayerInComp(compHandle(), nullptr), A_Err_PARAMETER);
    EXPECT_EQ(comps->AEGP_CreateLightInComp(nullptr, compHandle(), &centre, &made), A_Err_PARAMETER);
    EXPECT_EQ(comps->AEGP_CreateLightInComp(utf16(u"x"), compHandle(), nullptr, &made), A_Err_PARAMETER);
    EXPECT_EQ(suites.LayerSuite13()->AEGP_SetLayerName(handleOf(layer), nullptr), A_Err_PARAMETER);
    // The first AEGP_CreateVectorLayerInComp call fails with 17, which is passed back unchanged
    // and makes no layer.
    host.faults().failCall("AEGP_CreateVectorLayerInComp", 1, 17);
    EXPECT_EQ(comps->AEGP_CreateVectorLayerInComp(compHandle(), &made), 17);
    EXPECT_EQ(made, nullptr);
    // No call above added a layer or renamed the fixture layer.
    EXPECT_EQ(comp.layers().size(), 2u);
    EXPECT_EQ(layer.name(), "First");
}

}  // namespace
