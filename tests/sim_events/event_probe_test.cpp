// What the simulated host hands an effect with a custom-UI event: window, index,
// frame, time, the click record, drags after a send-drag request, the coordinate
// callbacks and the drawing reference; and what it records of the answer.
#include <gtest/gtest.h>

#include <vector>

#include "sim/driver.h"
#include "sim/events.h"
#include "support/sim_support.h"

namespace {

// Holds one entry per event call the effect receives. point and lastTime are read from the
// do_click member of the event union for every event type, not only for clicks and drags.
struct Seen {
    PF_EventType type;
    PF_WindowType window;
    PF_EffectWindowInfo effectWindow;
    A_long currentTime;
    PF_Point point;
    bool lastTime;
};

// Collects what probeEntry sees. It is global because the entry point is a plain function with no
// pointer to the fixture, and SetUp resets it before each test.
struct Probe {
    std::vector<Seen> seen;
    PF_FloatPoint layerToComp{}, compToLayer{}, sourceToFrame{}, frameToSource{};
    PF_FixedPoint fixedToComp{};
    bool drawingReference = false;
};
Probe probe;

// Starts each conversion from the layer point (10, 20), or its fixed form. Each forward result is
// then fed into its inverse, so a test can check that the round trip returns (10, 20).
void useCallbacks(PF_EventExtra& extra, A_long time, A_u_long scale) {
    const PF_EventCallbacks& cb = extra.cbs;
    probe.layerToComp = {10.0, 20.0};
    cb.layer_to_comp_float(cb.refcon, extra.contextH, time, static_cast<A_long>(scale), &probe.layerToComp);
    probe.compToLayer = probe.layerToComp;
    cb.comp_to_layer_float(cb.refcon, extra.contextH, time, static_cast<A_long>(scale), &probe.compToLayer);
    // 10 << 16 is 10 in 16.16 fixed point; the test reads the result the same way (95 << 16).
    probe.fixedToComp = {10 << 16, 20 << 16};
    cb.layer_to_comp(cb.refcon, extra.contextH, time, static_cast<A_long>(scale), &probe.fixedToComp);
    probe.sourceToFrame = {10.0, 20.0};
    cb.source_to_frame_float(cb.refcon, extra.contextH, &probe.sourceToFrame);
    probe.frameToSource = probe.sourceToFrame;
    cb.frame_to_source_float(cb.refcon, extra.contextH, &probe.frameToSource);
}

// A minimal entry point. It declares one parameter during setup, ignores every command other than
// events, records each event, answers it by type and marks it handled.
PF_Err probeEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef*[], PF_LayerDef*, void* extraPV) {
    if (cmd == PF_Cmd_PARAMS_SETUP) {
        out->num_params = 1;
        return PF_Err_NONE;
    }
    // extraPV holds event data only for PF_Cmd_EVENT, so every other command returns before the
    // cast.
    if (cmd != PF_Cmd_EVENT) return PF_Err_NONE;
    auto& extra = *static_cast<PF_EventExtra*>(extraPV);
    // The event is recorded before the switch, so drags, draws and cursor events all appear in
    // probe.seen.
    probe.seen.push_back({extra.e_type, extra.contextH->w_type, extra.effect_win, in->current_time,
                          extra.u.do_click.screen_point, extra.u.do_click.last_time != 0});
    switch (extra.e_type) {
        case PF_Event_DO_CLICK:
            extra.u.do_click.send_drag = true;  // asks for the drags that follow
            useCallbacks(extra, in->current_time, in->time_scale);
            break;
        case PF_Event_DRAW: {
            const void* suite = nullptr;
            // The suite is acquired and released around the one call. Only whether a drawing
            // reference came back is recorded.
            in->pica_basicP->AcquireSuite(kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion1, &suite);
            _DRAWBOT_DrawRef* reference = nullptr;
            static_cast<const PF_EffectCustomUISuite1*>(suite)->PF_GetDrawingReference(extra.contextH, &reference);
            probe.drawingReference = reference != nullptr;
            in->pica_basicP->ReleaseSuite(kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion1);
            break;
        }
        case PF_Event_ADJUST_CURSOR: extra.u.adjust_cursor.set_cursor = PF_Cursor_HAND; break;
        default: break;
    }
    // Every event is marked handled, which the host's records then show as outFlags.
    extra.evt_out_flags = PF_EO_HANDLED_EVENT;
    return PF_Err_NONE;
}

// Applies the probe effect to a solid layer in a 200 by 100 composition. It then sets the
// transform: anchor (10, 10), position (100, 50), scale 200% by 50%, rotation 90 degrees.
class EventProbeTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        probe = Probe{};
        type.matchName = "EventProbe";
        type.entry = probeEntry;
        ASSERT_EQ(Sim::Driver(host).applyEffect(layer, type, &effect), PF_Err_NONE);
        // An in point of 1 s makes composition time 2 s equal layer time 1 s.
        layer.inPoint = 1.0;
        layer.property(AEGP_LayerStream_ANCHORPOINT)->value.setConstant({10.0, 10.0, 0.0});
        layer.property(AEGP_LayerStream_POSITION)->value.setConstant({100.0, 50.0, 0.0});
        layer.property(AEGP_LayerStream_SCALE)->value.setConstant({200.0, 50.0, 100.0});
        layer.property(AEGP_LayerStream_ROTATION)->value.setConstant({90.0});
    }

    Sim::EffectType type;
    Sim::Project project;
    // These references bind in declaration order, so project must come before comp, and comp
    // before layer.
    Sim::Composition& comp = project.addComposition(200, 100);
    Sim::Layer& layer = comp.addSolidLayer("Probe", {1.0, 1.0, 1.0, 1.0});
    Sim::EffectInstance* effect = nullptr;
};

TEST_F(EventProbeTest, ClickWindowIndexFrameAndTime) {
    Sim::EventSetup setup;
    setup.window = PF_Window_LAYER;
    setup.paramIndex = 0;
    setup.area = PF_EA_CONTROL;
    setup.frame = {1, 2, 3, 4};
    setup.mouse = {7, 8};
    setup.compTime = 2.0;
    const auto records = Sim::sendEvent(host, layer, *effect, PF_Event_DO_CLICK, setup);
    ASSERT_EQ(records.size(), 1u);  // drags asked for, but no drag path
    ASSERT_EQ(probe.seen.size(), 1u);
    const Seen& seen = probe.seen[0];
    EXPECT_EQ(seen.window, PF_Window_LAYER);
    EXPECT_EQ(seen.effectWindow.area, PF_EA_CONTROL);
    EXPECT_EQ(seen.effectWindow.current_frame.bottom, 4);
    // Composition time 2 s minus the 1 s in point is 1 s of layer time. At 30 per second that
    // gives 30.
    EXPECT_EQ(seen.currentTime, 30);  // layer time 1 s at 30 per second
    EXPECT_EQ(seen.point.h, 7);
    EXPECT_TRUE(records[0].sendDrag);
    EXPECT_EQ(records[0].outFlags, PF_EO_HANDLED_EVENT);
}

TEST_F(EventProbeTest, SendDragIsFollowedByTheDragPath) {
    Sim::EventSetup setup;
    setup.window = PF_Window_COMP;
    setup.dragPath = {{1, 1}, {2, 2}, {3, 3}};
    const auto records = Sim::sendEvent(host, layer, *effect, PF_Event_DO_CLICK, setup);
    // The click plus three drags makes four calls. Only the last drag has last_time set.
    ASSERT_EQ(records.size(), 4u);
    ASSERT_EQ(probe.seen.size(), 4u);
    EXPECT_EQ(probe.seen[1].type, PF_Event_DRAG);
    EXPECT_EQ(probe.seen[3].point.v, 3);
    EXPECT_FALSE(probe.seen[2].lastTime);
    EXPECT_TRUE(probe.seen[3].lastTime);
}

TEST_F(EventProbeTest, CoordinateCallbacks) {
    Sim::EventSetup setup;
    setup.window = PF_Window_COMP;
    setup.zoom = 0.5;
    setup.frameOrigin = {4.0, 6.0};
    Sim::sendEvent(host, layer, *effect, PF_Event_DO_CLICK, setup);
    // (10, 20) - anchor (10, 10) = (0, 10), scaled (0, 5), turned 90 degrees (-5, 0), + position.
    EXPECT_NEAR(probe.layerToComp.x, 95.0, 1e-9);
    EXPECT_NEAR(probe.layerToComp.y, 50.0, 1e-9);
    // The inverse brings the composition point (95, 50) back to the layer point (10, 20).
    EXPECT_NEAR(probe.compToLayer.x, 10.0, 1e-9);
    EXPECT_NEAR(probe.compToLayer.y, 20.0, 1e-9);
    EXPECT_EQ(probe.fixedToComp.x, 95 << 16);
    // (10, 20) times zoom 0.5 plus the frame origin (4, 6) gives (9, 16). Back from the frame, 16
    // becomes 20.
    EXPECT_DOUBLE_EQ(probe.sourceToFrame.x, 9.0);
    EXPECT_DOUBLE_EQ(probe.sourceToFrame.y, 16.0);
    EXPECT_DOUBLE_EQ(probe.frameToSource.y, 20.0);
}

TEST_F(EventProbeTest, DrawHasADrawingReferenceAndCursorIsRecorded) {
    Sim::EventSetup setup;
    Sim::sendEvent(host, layer, *effect, PF_Event_DRAW, setup);
    EXPECT_TRUE(probe.drawingReference);
    const auto records = Sim::sendEvent(host, layer, *effect, PF_Event_ADJUST_CURSOR, setup);
    // The HAND cursor set by probeEntry shows up in the record's cursor field.
    EXPECT_EQ(records[0].cursor, PF_Cursor_HAND);
}

}  // namespace
