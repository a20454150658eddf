// The transporter blocks' guides in draw events: a 5-pixel dot at each block's centre and the
// outline of its shape, the emitter's before the collector's, compared with the same drawing
// made directly on a guide drawer. Sizes W 40, H 30, D 20, alignments 25, 50, 75 %, axes
// (0, 0, 90 degrees), so the frame's x axis points down the window.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Common/GenerateR.h"
#include "guides/guide_effect.h"
#include "sim/faults.h"
#include "transporter_fixture.h"

namespace {

using Common::GuiDrawer;
using Point = GuiDrawer::Point;
using namespace TransporterTest;

constexpr double kQuarterTurn = 1.5707963267948966;
const GuiDrawer::Color kColor(0.5f, 1.0f, 0.0f, 102 / 255.0f);  // opacity 50 %, the colour's alpha unused
constexpr float kPen = 3.0f;
constexpr float kDot = 5.0f;

const Common::E kTurned = Common::E{}.rotate(Common::generateR({0.0, 0.0, kQuarterTurn}));
const Common::E kFlat{};

using Draw = PF_Err (*)(GuiDrawer&, const Point&);

// The blocks as an effect of their own: both guides on each draw event, the emitter's first.
PF_Err blocksEntry(PF_Cmd cmd, PF_InData* in, PF_OutData* out, PF_ParamDef* params[], PF_LayerDef* output,
                   void* extra) {
    if (cmd == PF_Cmd_PARAMS_SETUP) {
        out->num_params = kParamCount;
        return addBlocks(in);
    }
    if (cmd != PF_Cmd_EVENT) return PF_Err_NONE;
    auto* event = static_cast<PF_EventExtra*>(extra);
    const PF_Err err = Common::TransporterHandleEvent(in, out, params, output, event, kEmitter, kGuide, kEmitterCentre);
    return err ? err
               : Common::TransporterHandleEvent(in, out, params, output, event, kCollector, kGuide, kCollectorCentre);
}

using Log = std::vector<std::string>;

// The log with the host's object numbers counted from the log's first object, so drawings made
// in different events compare.
Log renumbered(const Log& log) {
    // Token positions of object numbers; -1 is the last token.
    static const std::map<std::string, std::vector<int>> kIds = {
        {"NewPath", {1}}, {"MoveTo", {1}}, {"LineTo", {1}}, {"BezierTo", {1}}, {"Close", {1}},
        {"NewPen", {-1}}, {"StrokePath", {1, 2}}, {"ReleaseObject", {1}}};
    int first = 0;
    Log result;
    for (const std::string& line : log) {
        std::istringstream in(line);
        std::vector<std::string> tokens;
        for (std::string t; in >> t;) tokens.push_back(t);
        const auto ids = kIds.find(tokens.at(0));
        if (ids != kIds.end()) {
            for (int position : ids->second) {
                std::string& token = tokens.at(position < 0 ? tokens.size() - 1 : std::size_t(position));
                if (!first) first = std::stoi(token);
                token = std::to_string(std::stoi(token) - first + 1);
            }
        }
        std::string joined = tokens[0];
        for (std::size_t i = 1; i < tokens.size(); ++i) joined += " " + tokens[i];
        result.push_back(joined);
    }
    return result;
}

PF_Err mark(GuiDrawer& d, const Point& c) { return d.drawStrokeRect(c, kTurned, 100, 100, kColor, kPen); }

struct GuideCase {
    const char* name;
    int type;
    Draw shape;
};

// From c - 0.25 W e.x - 0.5 H e.y - 0.75 D e.z to c + 0.75 W e.x + 0.5 H e.y + 0.25 D e.z, e.x = (0, 1, 0).
PF_Err line(GuiDrawer& d, const Point& c) {
    const PF_Err err = d.drawStroke(c + Point(15, -10, -15), c + Point(-15, 30, 5), kColor, kPen);
    return err ? err : mark(d, c);
}

const GuideCase kCases[] = {
    {"Point", Type::kPoint, mark},
    {"Separator", 2, mark},
    {"Line", Type::kLine, line},
    {"Path", Type::kPath, mark},
    {"TextLayer", Type::kTextLayer, mark},
    {"Plane", Type::kPlane, [](GuiDrawer& d, const Point& c) { return d.drawStrokeRect(c, kTurned, 40, 30, kColor, kPen); }},
    {"Disk", Type::kDisk, [](GuiDrawer& d, const Point& c) { return d.drawStrokeRing(c, kTurned, 40, 30, kColor, kPen); }},
    {"Ring", Type::kRing, [](GuiDrawer& d, const Point& c) { return d.drawStrokeRing(c, kTurned, 40, 30, kColor, kPen); }},
    {"Cuboid", Type::kCuboid,
     [](GuiDrawer& d, const Point& c) { return d.drawStrokeCuboid(c, kTurned, 40, 30, 20, kColor, kPen); }},
    {"Sphere", Type::kSphere,
     [](GuiDrawer& d, const Point& c) { return d.drawStrokeSphere(c, kTurned, 40, 30, 20, kColor, kPen); }},
    {"SphereSurface", Type::kSphereSurface,
     [](GuiDrawer& d, const Point& c) { return d.drawStrokeSphere(c, kTurned, 40, 30, 20, kColor, kPen); }},
    {"OutsideTheItems", 14, mark},
};

class GuideTest : public Guides::GuideTest {
protected:
    void SetUp() override {
        Guides::GuideTest::SetUp();
        blocksType.matchName = "TestTransporterBlocks";
        blocksType.entry = blocksEntry;
        ASSERT_EQ(Sim::Driver(host).applyEffect(layer, blocksType, &blocks), PF_Err_NONE);
        for (int base : {kEmitter, kCollector}) {
            set(base + Block::kWidth, {40});
            set(base + Block::kHeight, {30});
            set(base + Block::kDepth, {20});
            set(base + Block::kAlignmentX, {25});
            set(base + Block::kAlignmentZ, {75});
            set(base + Block::kZAxis, {90});
        }
        set(kGuide + Common::kGuiColor, {0.2, 1.0, 0.0, 0.4});
        set(kGuide + Common::kGuiOpacity, {50});
        set(kGuide + Common::kGuiStrokeWidth, {kPen});
    }

    void set(int index, std::vector<double> value) { blocks->param(index).value.setConstant(std::move(value)); }

    // The blocks' draw event in the window: its answer, whether it was handled, and the drawing.
    PF_Err drawBlocks(PF_WindowType window, bool& handled) {
        host.records().drawbot.clear();
        Sim::EventSetup setup;
        setup.window = window;
        setup.zoom = 2.0;  // as the reference drawing is shown
        setup.frameOrigin = {5.0, 7.0};
        const Sim::EventRecord answer = Sim::sendEvent(host, layer, *blocks, PF_Event_DRAW, setup).at(0);
        handled = answer.outFlags & PF_EO_HANDLED_EVENT;
        return answer.result;
    }

    // The drawing the guides should make, drawn directly in the layer window.
    Log expected(Draw emitter, Draw collector) {
        Guides::Script script = [=](GuiDrawer& d, PF_InData*, PF_EventExtra*) {
            PF_Err err = d.drawPoint(kEmitterCentre, kColor, kDot);
            if (!err) err = emitter(d, kEmitterCentre);
            if (!err) err = d.drawPoint(kCollectorCentre, kColor, kDot);
            return err ? err : collector(d, kCollectorCentre);
        };
        EXPECT_EQ(draw(PF_Window_LAYER, script), PF_Err_NONE);
        return renumbered(drawing());
    }

    Sim::EffectType blocksType;
    Sim::EffectInstance* blocks = nullptr;
};

class GuideShapeTest : public GuideTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(GuideShapeTest, DotAndShapeOfEachBlockEmitterFirst) {
    set(kEmitter + Block::kType, {double(GetParam().type)});
    set(kCollector + Block::kType, {double(Type::kPlane)});
    const Log want = expected(GetParam().shape, kCases[5].shape);
    bool handled = false;
    ASSERT_EQ(drawBlocks(PF_Window_LAYER, handled), PF_Err_NONE);
    EXPECT_TRUE(handled);
    EXPECT_EQ(renumbered(drawing()), want);
}

INSTANTIATE_TEST_SUITE_P(Types, GuideShapeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GuideTest, CompositionWindowDrawsAndEffectControlsDoNot) {
    bool handled = false;
    ASSERT_EQ(drawBlocks(PF_Window_COMP, handled), PF_Err_NONE);
    EXPECT_TRUE(handled);
    EXPECT_FALSE(drawing().empty());

    ASSERT_EQ(drawBlocks(PF_Window_EFFECT, handled), PF_Err_NONE);
    EXPECT_FALSE(handled);
    EXPECT_TRUE(host.records().drawbot.empty());
}

// The first drawing error ends the guide; the event is still handled.
TEST_F(GuideTest, DrawingErrorIsReturnedAndTheEventHandled) {
    host.faults().failCall(Sim::Call::NewPath, 1, PF_Err_OUT_OF_MEMORY);
    bool handled = false;
    EXPECT_EQ(drawBlocks(PF_Window_LAYER, handled), PF_Err_OUT_OF_MEMORY);
    EXPECT_TRUE(handled);
}

}  // namespace
