// The Curve layout's guide: drawn over the composition and layer windows for the
// Circle atom (group at 38) and the Repeater atom (group at 2); the Transform atom
// draws none.
#include <gtest/gtest.h>

#include "atom_effect_fixture.h"
#include "sim/events.h"
#include "sim/faults.h"

namespace {

using namespace AtomEffectTest;

// "Repeater Type" value of the Curve layout, the fourth item of that popup's text.
constexpr int kCurve = 4;
// Green channel of the guide pen as recorded, built from the float so that it matches the widened
// value exactly.
constexpr double kGreen = static_cast<double>(0.95f);

// A recorded drawbot call cut down to what the tests compare.
struct Call {
    std::string function;
    std::vector<double> args;
};

class RepeaterGuideTest : public AtomEffectTest::AtomEffectTest {
protected:
    // A Curve layout with points (10, 20), (30, 5), (40, 35), (60, 25) in layer pixels; the
    // type at base, the points from point1 on (the atoms' group keeps them two further on).
    Sim::EffectInstance& curveEffect(const char* matchName, int base, int point1 = -1) {
        Sim::EffectInstance* effect = apply(matchName);
        EXPECT_NE(effect, nullptr);
        // Without point1, the points start two past the type, at base + 2 .. base + 5.
        // kMoleculeRepeater has its type at 1 and passes 18.
        const int p = point1 < 0 ? base + 2 : point1;
        set(*effect, base, {double(kCurve)});
        set(*effect, p, {10, 20});
        set(*effect, p + 1, {30, 5});
        set(*effect, p + 2, {40, 35});
        set(*effect, p + 3, {60, 25});
        return *effect;
    }

    // Clears the drawbot records first, so the calls read afterwards come from this event only.
    // zoom and frameOrigin map layer pixels to window points.
    Sim::EventRecord draw(Sim::EffectInstance& effect, PF_WindowType window, double zoom = 1.0,
                          PF_FloatPoint origin = {0.0, 0.0}, PF_EventType event = PF_Event_DRAW) {
        Sim::EventSetup setup;
        setup.window = window;
        setup.zoom = zoom;
        setup.frameOrigin = origin;
        host.records().drawbot.clear();
        const std::vector<Sim::EventRecord> sent = Sim::sendEvent(host, layer, effect, event, setup);
        EXPECT_EQ(sent.size(), 1u);
        // The single record expected is returned.
        return sent.front();
    }

    std::vector<Call> drawbotCalls() {
        std::vector<Call> calls;
        for (const Sim::DrawbotCall& c : host.records().drawbot) calls.push_back({c.function, c.args});
        return calls;
    }

    // The calls that stroke the guide through the window points q[0..3], with the
    // pen's object number and the three paths' after it.
    static std::vector<Call> guideCalls(const double (&q)[4][2], double pen) {
        // The pen gets the number pen and the three paths the next three numbers. Each path is
        // released right after its stroke and the pen last, so one guide uses four numbers. The
        // paths are the control line q0 to q1, the Bézier from q0 through q1 and q2 to q3, then
        // the control line q2 to q3.
        const double first = pen + 1, second = pen + 2, third = pen + 3;
        return {
            {"GetSurface", {}},
            {"GetSupplier", {}},
            {"NewPen", {0.0, kGreen, 0.0, 1.0, 1.5, pen}},
            {"NewPath", {first}},
            {"MoveTo", {first, q[0][0], q[0][1]}},
            {"LineTo", {first, q[1][0], q[1][1]}},
            {"StrokePath", {pen, first}},
            {"ReleaseObject", {first}},
            {"NewPath", {second}},
            {"MoveTo", {second, q[0][0], q[0][1]}},
            {"BezierTo", {second, q[1][0], q[1][1], q[2][0], q[2][1], q[3][0], q[3][1]}},
            {"StrokePath", {pen, second}},
            {"ReleaseObject", {second}},
            {"NewPath", {third}},
            {"MoveTo", {third, q[2][0], q[2][1]}},
            {"LineTo", {third, q[3][0], q[3][1]}},
            {"StrokePath", {pen, third}},
            {"ReleaseObject", {third}},
            {"ReleaseObject", {pen}},
        };
    }

    static void expectCalls(const std::vector<Call>& actual, const std::vector<Call>& expected) {
        // ASSERT stops before the loop could index past a shorter actual list.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(actual[i].function, expected[i].function) << "call " << i;
            EXPECT_EQ(actual[i].args, expected[i].args) << "call " << i << " " << expected[i].function;
        }
    }
};

TEST_F(RepeaterGuideTest, TheLayerWindowShowsTheCurveAndItsControlLines) {
    double pen = 1;  // DRAWBOT objects are numbered in order of creation
    const struct {
        const char* matchName;
        int base, point1;
    } effects[] = {{kCircle, kCircleRepeaterBase, -1}, {kRepeater, kRepeaterAtomBase, -1}, {kMoleculeRepeater, 1, 18}};
    for (const auto& [matchName, base, point1] : effects) {
        SCOPED_TRACE(matchName);
        Sim::EffectInstance& effect = curveEffect(matchName, base, point1);
        const Sim::EventRecord record = draw(effect, PF_Window_LAYER, 2.0, {5.0, 7.0});
        EXPECT_EQ(record.result, PF_Err_NONE);
        EXPECT_EQ(record.outFlags, PF_EO_HANDLED_EVENT);
        const double frame[4][2] = {{25, 47}, {65, 17}, {85, 77}, {125, 57}};  // p * 2 + (5, 7)
        expectCalls(drawbotCalls(), guideCalls(frame, pen));
        // Each guide uses one pen and three paths, so the next effect's pen is four on: 1, 5, 9.
        pen += 4;
    }
}

TEST_F(RepeaterGuideTest, TheCompositionWindowPlacesTheLayerFirst) {
    Sim::EffectInstance& effect = curveEffect(kCircle, kCircleRepeaterBase);
    // Moving the layer in the composition shifts every guide point by (+10, -4) from its layer
    // pixel: (10, 20) becomes (20, 16) and (60, 25) becomes (70, 21), at zoom 1.
    layer.property(AEGP_LayerStream_POSITION)->value.setConstant({32.0 + 10.0, 24.0 - 4.0, 0.0});
    const Sim::EventRecord record = draw(effect, PF_Window_COMP);
    EXPECT_EQ(record.result, PF_Err_NONE);
    EXPECT_EQ(record.outFlags, PF_EO_HANDLED_EVENT);
    const double frame[4][2] = {{20, 16}, {40, 1}, {50, 31}, {70, 21}};
    expectCalls(drawbotCalls(), guideCalls(frame, 1));
}

// Draw events in the composition and layer windows are handled whatever the layout;
// the Effect Controls window and other events are left to the host.
TEST_F(RepeaterGuideTest, WhichEventsAreHandled) {
    Sim::EffectInstance& effect = curveEffect(kCircle, kCircleRepeaterBase);
    Sim::EffectInstance* transform = apply(kTransform);
    ASSERT_NE(transform, nullptr);
    // The cases run in order on shared instances. Types 1 (Point) and 5 (Circle) still mark the
    // draw handled but draw nothing, and only type 4 draws.
    const struct {
        Sim::EffectInstance* effect;
        int type;
        PF_WindowType window;
        PF_EventType event;
        bool handled, drawn;
    } cases[] = {
        {&effect, kCurve, PF_Window_EFFECT, PF_Event_DRAW, false, false},
        {&effect, kCurve, PF_Window_COMP, PF_Event_DO_CLICK, false, false},
        {&effect, kCurve, PF_Window_LAYER, PF_Event_ADJUST_CURSOR, false, false},
        {&effect, 1, PF_Window_COMP, PF_Event_DRAW, true, false},
        {&effect, 5, PF_Window_LAYER, PF_Event_DRAW, true, false},
        {&effect, kCurve, PF_Window_LAYER, PF_Event_DRAW, true, true},
        {transform, 0, PF_Window_COMP, PF_Event_DRAW, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " window " + std::to_string(c.window) + " event " +
                     std::to_string(c.event));
        // A type of 0 sets nothing, leaving the effect as earlier cases left it.
        if (c.type) set(*c.effect, kCircleRepeaterBase, {double(c.type)});
        const Sim::EventRecord record = draw(*c.effect, c.window, 1.0, {0.0, 0.0}, c.event);
        EXPECT_EQ(record.result, PF_Err_NONE);
        EXPECT_EQ(record.outFlags, c.handled ? PF_EO_HANDLED_EVENT : PF_EO_NONE);
        // The records are cleared in draw, so emptiness reflects this case alone.
        EXPECT_EQ(host.records().drawbot.empty(), !c.drawn);
    }
}

// A drawing failure ends the drawing and is reported; every object and suite is still
// given back (the fixture checks the ledgers) and the event counts as handled.
TEST_F(RepeaterGuideTest, ADrawingFailureIsReported) {
    Sim::EffectInstance& effect = curveEffect(kRepeater, kRepeaterAtomBase);
    const struct {
        std::string_view call;
        int nth;
        std::size_t strokes;
    } cases[] = {{Sim::Call::NewPen, 1, 0}, {Sim::Call::NewPath, 2, 1}, {Sim::Call::NewPath, 3, 2},
                 {Sim::Call::GetDrawingReference, 1, 0}};
    // failCall makes the nth such call return 7, which becomes the event's result. With the pen
    // refused nothing is stroked, with the second path refused only the first control line is, and
    // with the third refused two strokes are done.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " #" + std::to_string(c.nth));
        host.faults().reset();
        host.faults().failCall(c.call, c.nth, 7);
        const Sim::EventRecord record = draw(effect, PF_Window_COMP);
        EXPECT_EQ(record.result, 7);
        EXPECT_EQ(record.outFlags, PF_EO_HANDLED_EVENT);
        std::size_t strokes = 0;
        for (const Sim::DrawbotCall& call : host.records().drawbot) strokes += call.function == "StrokePath";
        EXPECT_EQ(strokes, c.strokes);
        // Objects made before the failure are still released.
        EXPECT_EQ(host.drawbot().liveObjects(), 0u);
    }
}

TEST_F(RepeaterGuideTest, MissingDrawbotSuitesAreReported) {
    Sim::EffectInstance& effect = curveEffect(kCircle, kCircleRepeaterBase);
    // Refusing the surface suite stops the draw before any drawbot call is recorded. The event is
    // still marked handled and carries a message.
    host.faults().refuseSuite(kDRAWBOT_SurfaceSuite, 1);
    const Sim::EventRecord record = draw(effect, PF_Window_LAYER);
    EXPECT_EQ(record.result, 516);
    EXPECT_EQ(record.outFlags, PF_EO_HANDLED_EVENT);
    EXPECT_EQ(record.returnMessage, "Not able to acquire AEFX Suite.");
    EXPECT_TRUE(host.records().drawbot.empty());
}

}  // namespace
