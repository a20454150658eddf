// Guides drawn during draw events of the simulated host, as its DRAWBOT recorder logs
// them. Without a camera layer the host's default camera shows the composition plane
// z = 0 as it is; the window shows its space at twice the size from (5, 7).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "guide_effect.h"
#include "support/test_numbers.h"

namespace {

using Common::GuiDrawer;
using Guides::GuideTest;
using Point = GuiDrawer::Point;
using Log = std::vector<std::string>;

// Clamped to red 1, green 0, blue 0 (NaN), alpha 0.5.
const GuiDrawer::Color kColor(0.5f, 2.0f, -1.0f, std::numeric_limits<float>::quiet_NaN());
const Common::E kFlat{};
using TestSupport::kNaN;

using Draw = std::function<PF_Err(GuiDrawer&)>;

// Adapts a lambda that needs only the drawer to the Guides::Script signature, ignoring the in data
// and the event extra.
Guides::Script script(Draw draw) {
    return [draw](GuiDrawer& drawer, PF_InData*, PF_EventExtra*) { return draw(drawer); };
}

// Counts log lines that start with prefix; rfind from position 0 can match only at the start.
int count(const Log& log, const std::string& prefix) {
    int n = 0;
    for (const std::string& line : log) n += line.rfind(prefix, 0) == 0;
    return n;
}

// A named drawer call with the exact DRAWBOT log it must produce.
struct ShapeCase {
    const char* name;
    Draw draw;
    Log log;
};

// The path is object 1 and the pen object 2. NewPen logs red, green, blue, alpha, width and then
// its id, and StrokePath names the pen before the path. For example (20,30) maps to 5 + 2·20 = 45
// and 7 + 2·30 = 67. A closed stroke returns to its first point with LineTo, and a single point
// creates nothing. The 4×4 point square is centred on (45,67), so it starts at (43,65). The 20 by
// 10 rect around (30,30) spans 45..85 by 57..77.
const ShapeCase kShapeCases[] = {
    {"Line", [](GuiDrawer& d) { return d.drawStroke(Point(20, 30, 0), Point(40, 10, 0), kColor, 1.5f); },
     {"NewPath 1", "MoveTo 1 45 67", "LineTo 1 85 27", "NewPen 1 0 0 0.5 1.5 2", "StrokePath 2 1", "ReleaseObject 1",
      "ReleaseObject 2"}},
    {"OpenPolyline",
     [](GuiDrawer& d) { return d.drawStroke({Point(20, 30, 0), Point(40, 10, 0), Point(0, 0, 0)}, kColor, 2, false); },
     {"NewPath 1", "MoveTo 1 45 67", "LineTo 1 85 27", "LineTo 1 5 7", "NewPen 1 0 0 0.5 2 2", "StrokePath 2 1",
      "ReleaseObject 1", "ReleaseObject 2"}},
    {"ClosedTwoPointsGoThereAndBack",
     [](GuiDrawer& d) { return d.drawStroke({Point(20, 30, 0), Point(40, 10, 0)}, kColor, 1, true); },
     {"NewPath 1", "MoveTo 1 45 67", "LineTo 1 85 27", "LineTo 1 45 67", "NewPen 1 0 0 0.5 1 2", "StrokePath 2 1",
      "ReleaseObject 1", "ReleaseObject 2"}},
    {"OnePointDrawsNothing", [](GuiDrawer& d) { return d.drawStroke({Point(20, 30, 0)}, kColor, 1, true); }, {}},
    {"Point", [](GuiDrawer& d) { return d.drawPoint(Point(20, 30, 0), kColor, 4); },
     {"PaintRect 1 0 0 0.5 43 65 4 4"}},
    {"Rect", [](GuiDrawer& d) { return d.drawStrokeRect(Point(30, 30, 0), kFlat, 20, 10, kColor, 1); },
     {"NewPath 1", "MoveTo 1 45 57", "LineTo 1 85 57", "LineTo 1 85 77", "LineTo 1 45 77", "LineTo 1 45 57",
      "NewPen 1 0 0 0.5 1 2", "StrokePath 2 1", "ReleaseObject 1", "ReleaseObject 2"}},
    // Without depth the back corners q4..q7 fall on the front ones q0..q3, which shows
    // the corner order of the four paths.
    {"FlatCuboid", [](GuiDrawer& d) { return d.drawStrokeCuboid(Point(30, 30, 0), kFlat, 20, 10, 0, kColor, 1); },
     {"NewPath 1",      "MoveTo 1 45 57",    "LineTo 1 85 57",   "LineTo 1 85 77",  "LineTo 1 45 77",
      "NewPen 1 0 0 0.5 1 2", "StrokePath 2 1", "ReleaseObject 1", "NewPath 3",       "MoveTo 3 45 57",
      "LineTo 3 45 57", "LineTo 3 45 77",    "LineTo 3 45 77",   "StrokePath 2 3",  "ReleaseObject 3",
      "NewPath 4",      "MoveTo 4 85 57",    "LineTo 4 45 57",   "LineTo 4 45 77",  "LineTo 4 85 77",
      "StrokePath 2 4", "ReleaseObject 4",   "NewPath 5",        "MoveTo 5 85 57",  "LineTo 5 85 57",
      "LineTo 5 85 77", "LineTo 5 85 77",    "StrokePath 2 5",   "ReleaseObject 5", "ReleaseObject 2"}},
};

class ShapeTest : public GuideTest, public ::testing::WithParamInterface<ShapeCase> {};

// The whole log must match, so the order of creation, stroking and release is checked, and init
// must also have succeeded.
TEST_P(ShapeTest, LogsItsPathsInTheEffectControlsWindow) {
    EXPECT_EQ(draw(PF_Window_EFFECT, script(GetParam().draw)), PF_Err_NONE);
    EXPECT_EQ(Guides::guide.initError, PF_Err_NONE);
    EXPECT_EQ(drawing(), GetParam().log);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeTest, ::testing::ValuesIn(kShapeCases),
                         [](const ::testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

struct WindowCase {
    PF_WindowType window;
    const char* moveTo;
    const char* lineTo;
};

class WindowTest : public GuideTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowTest, OnlyTheCompositionWindowGoesThroughTheLayerTransform) {
    layer.property(AEGP_LayerStream_POSITION)->value.setConstant({60.0, 40.0, 0.0});  // 10 to the right
    ASSERT_EQ(draw(GetParam().window, script([](GuiDrawer& d) {
                       return d.drawStroke(Point(20, 30, 0), Point(40, 10, 0), kColor, 1.5f);
                   })),
              PF_Err_NONE);
    const Log log = drawing();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[1], GetParam().moveTo);
    EXPECT_EQ(log[2], GetParam().lineTo);
}

// Only the composition window adds the layer offset: 10 layer units become 20 window units,
// turning 45 and 85 into 65 and 105.
INSTANTIATE_TEST_SUITE_P(Windows, WindowTest,
                         ::testing::Values(WindowCase{PF_Window_COMP, "MoveTo 1 65 67", "LineTo 1 105 27"},
                                           WindowCase{PF_Window_EFFECT, "MoveTo 1 45 67", "LineTo 1 85 27"},
                                           WindowCase{PF_Window_LAYER, "MoveTo 1 45 67", "LineTo 1 85 27"}));

// A ring is a single path of 12 segments that ends by repeating its first point; its 20 by 10 size
// gives radii 10 and 5.
TEST_F(GuideTest, RingsRepeatTheirFirstPointAndShareOnePen) {
    ASSERT_EQ(draw(PF_Window_EFFECT, script([](GuiDrawer& d) {
                       return d.drawStrokeRing(Point(30, 30, 0), kFlat, 20, 10, kColor, 1);
                   })),
              PF_Err_NONE);
    Log log = drawing();
    ASSERT_EQ(log.size(), 18u);  // path, 13 points, pen, stroke, two releases
    EXPECT_EQ(log[1], "MoveTo 1 85 67");   // (40, 30)
    EXPECT_EQ(log[4], "LineTo 1 65 77");   // a quarter turn: (30, 35)
    EXPECT_EQ(log[13], "LineTo 1 85 67");  // back to the first point, never Close
    EXPECT_EQ(count(log, "Close"), 0);

    // Each entry lists how many paths the shape must stroke; every shape must use a single pen for
    // all of them.
    const struct {
        const char* name;
        Draw draw;
        int paths;
    } shapes[] = {
        {"sphere", [](GuiDrawer& d) { return d.drawStrokeSphere(Point(50, 40, 100), kFlat, 20, kColor, 1); }, 3},
        {"ellipsoid",
         [](GuiDrawer& d) { return d.drawStrokeSphere(Point(50, 40, 100), kFlat, 20, 30, 40, kColor, 1); }, 3},
        {"cylinder", [](GuiDrawer& d) { return d.drawStrokeCylinder(Point(50, 40, 100), kFlat, 10, 20, kColor, 1); },
         14},
        // One ring lies in front of the camera, the other two cross its plane.
        {"sphere at the camera",
         [](GuiDrawer& d) { return d.drawStrokeSphere(Point(50, 40, -130), kFlat, 20, kColor, 1); }, 1},
    };
    // log is refilled for each shape, so the counts never mix shapes.
    for (const auto& shape : shapes) {
        ASSERT_EQ(draw(PF_Window_EFFECT, script(shape.draw)), PF_Err_NONE) << shape.name;
        log = drawing();
        EXPECT_EQ(count(log, "StrokePath"), shape.paths) << shape.name;
        EXPECT_EQ(count(log, "NewPath"), shape.paths) << shape.name;
        EXPECT_EQ(count(log, "NewPen"), 1) << shape.name;
        EXPECT_EQ(count(log, "MoveTo"), shape.paths) << shape.name;
    }
}

// Each of the sixteen segments is its own path and all share one pen; after path 1 and pen 2, the
// next path gets id 3.
TEST_F(GuideTest, GizmoIsAnArrowOfSixteenLines) {
    ASSERT_EQ(draw(PF_Window_EFFECT, script([](GuiDrawer& d) {
                       return d.drawGizmo(Point(20, 30, 0), Point(0.1, 0, 0), Point(0, 1, 0), Point(0, 0, 1), kColor,
                                          1);
                   })),
              PF_Err_NONE);
    const Log log = drawing();
    EXPECT_EQ(count(log, "StrokePath"), 16);
    EXPECT_EQ(count(log, "NewPen"), 1);
    ASSERT_GE(log.size(), 10u);
    EXPECT_EQ(log[1], "MoveTo 1 45 67");  // origin
    EXPECT_EQ(log[2], "LineTo 1 65 67");  // tip (30, 30)
    EXPECT_EQ(log[7], "MoveTo 3 60 83");  // base point 0: (27.5, 38)
    EXPECT_EQ(log[8], "LineTo 3 60 51");  // to base point 3: (27.5, 22)
}

// If any point of a shape cannot be shown, the whole shape is dropped and the draw still succeeds,
// even for a line whose other end is visible.
TEST_F(GuideTest, ShapesTheWindowCannotShowAreSkipped) {
    const Point seen(20, 30, 0);
    const Point unseen[] = {
        Point(50, 40, -1000),                 // behind the camera
        Point(60, 40, -138.888),              // just in front: beyond the 16.16 range on the layer
        Point(40000, 0, 0),                   // beyond the 16.16 range
        Point(kNaN, 0, 0),                    // not a number
    };
    for (const Point& p : unseen) {
        const Draw shapes[] = {
            [&](GuiDrawer& d) { return d.drawStroke(seen, p, kColor, 1); },
            [&](GuiDrawer& d) { return d.drawPoint(p, kColor, 4); },
            [&](GuiDrawer& d) { return d.drawStrokeRect(p, kFlat, 10, 10, kColor, 1); },
            [&](GuiDrawer& d) { return d.drawStrokeCylinder(p, kFlat, 10, 10, kColor, 1); },
            [&](GuiDrawer& d) { return d.drawGizmo(p, Point(1, 0, 0), Point(0, 1, 0), Point(0, 0, 1), kColor, 1); },
        };
        for (const Draw& shape : shapes) {
            EXPECT_EQ(draw(PF_Window_EFFECT, script(shape)), PF_Err_NONE) << p.x << " " << p.z;
            EXPECT_EQ(drawing(), Log{}) << p.x << " " << p.z;
        }
    }
}

// convertToPointF32 yields a window point only when the result fits. For example -20.25 maps to 5
// − 40.5 = −35.5, and 0.5 maps to 7 + 1 = 8.
TEST_F(GuideTest, LayerPointsBecomeWindowPointsWhenTheyFit) {
    const struct {
        double x, y;
        bool fits;
        float windowX, windowY;
    } cases[] = {{20, 30, true, 45, 67},      {-20.25, 0.5, true, -35.5, 8},     {40000, 0, false, 0, 0},
                 {0, -32767.5, false, 0, 0}, {kNaN, 0, false, 0, 0},            {0, INFINITY, false, 0, 0}};
    for (const auto& c : cases) {
        std::optional<DRAWBOT_PointF32> window;
        // draw's own result is not checked here; the script only records the conversion.
        draw(PF_Window_EFFECT, [&](GuiDrawer&, PF_InData* in, PF_EventExtra* extra) {
            window = Common::convertToPointF32(in, extra, {c.x, c.y});
            return PF_Err_NONE;
        });
        // Out-of-range, NaN and infinite coordinates must give no value at all rather than a
        // clamped point.
        ASSERT_EQ(window.has_value(), c.fits) << c.x << " " << c.y;
        if (c.fits) {
            EXPECT_EQ(window->x, c.windowX);
            EXPECT_EQ(window->y, c.windowY);
        }
    }
}

// The host refuses one DRAWBOT suite: init fails and exactly the suites acquired
// before it are released (the fixture checks the host's suite ledger).
class RefusedSuiteTest : public GuideTest, public ::testing::WithParamInterface<const char*> {};

// The script must never run, and the error must also land in initError. A release whose result is
// not kSPNoError would mean a suite was released without being acquired.
TEST_P(RefusedSuiteTest, InitFailsAndReleasesOnlyWhatItAcquired) {
    host.faults().refuseSuite(GetParam(), 1);
    bool drew = false;
    const PF_Err err = draw(PF_Window_COMP, [&](GuiDrawer&, PF_InData*, PF_EventExtra*) {
        drew = true;
        return PF_Err_NONE;
    });
    EXPECT_EQ(err, PF_Err_BAD_CALLBACK_PARAM);
    for (const Sim::SuiteEvent& e : host.suites().events()) {
        if (!e.acquire) {
            EXPECT_EQ(e.result, kSPNoError) << "released without acquiring " << e.name;
        }
    }
    EXPECT_EQ(Guides::guide.initError, PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_FALSE(drew);
    EXPECT_EQ(drawing(), Log{});
}

INSTANTIATE_TEST_SUITE_P(Suites, RefusedSuiteTest,
                         ::testing::Values(kDRAWBOT_DrawSuite, kDRAWBOT_SupplierSuite, kDRAWBOT_SurfaceSuite,
                                           kDRAWBOT_PathSuite));

// Makes the nth host call of the named kind fail with a chosen error.
struct FailureCase {
    const char* name;
    std::string_view call;
    int nth;
    Draw draw;
    Log log;  // empty: not checked
};

const Draw kLine = [](GuiDrawer& d) { return d.drawStroke(Point(20, 30, 0), Point(40, 10, 0), kColor, 1); };

// When NewPen fails its log line carries no id, no stroke follows, and only the path is released.
const FailureCase kFailureCases[] = {
    {"Pen", Sim::Call::NewPen, 1, kLine,
     {"NewPath 1", "MoveTo 1 45 67", "LineTo 1 85 27", "NewPen 1 0 0 0.5 1", "ReleaseObject 1"}},
    // The refused release is reported; the holder releases the path on its way out.
    {"PathRelease", Sim::Call::ReleaseObject, 1, kLine,
     {"NewPath 1", "MoveTo 1 45 67", "LineTo 1 85 27", "NewPen 1 0 0 0.5 1 2", "StrokePath 2 1", "ReleaseObject 1",
      "ReleaseObject 1", "ReleaseObject 2"}},
    {"SecondRingsPath", Sim::Call::NewPath, 2,
     [](GuiDrawer& d) { return d.drawStrokeSphere(Point(50, 40, 100), kFlat, 20, kColor, 1); }, {}},
};

class FailureTest : public GuideTest, public ::testing::WithParamInterface<FailureCase> {};

// Error 9 must come back unchanged, and zero liveObjects shows that every object created before
// the failure was released.
TEST_P(FailureTest, TheHostsErrorIsReturnedAndNothingIsLeftBehind) {
    host.faults().failCall(GetParam().call, GetParam().nth, 9);
    EXPECT_EQ(draw(PF_Window_EFFECT, script(GetParam().draw)), 9);
    if (!GetParam().log.empty()) {
        EXPECT_EQ(drawing(), GetParam().log);
    }
    EXPECT_EQ(host.drawbot().liveObjects(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, FailureTest, ::testing::ValuesIn(kFailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST_F(GuideTest, AFailedDrawingReferenceFailsInit) {
    // The drawing reference failing with 11 is returned as is and also kept as the init error;
    // nothing is drawn.
    host.faults().failCall(Sim::Call::GetDrawingReference, 1, 11);
    EXPECT_EQ(draw(PF_Window_COMP, script(kLine)), 11);
    EXPECT_EQ(Guides::guide.initError, 11);
    EXPECT_EQ(drawing(), Log{});
}

TEST_F(GuideTest, DrawingWithoutInitIsRefused) {
    // With initFirst cleared, drawing is refused with PF_Err_BAD_CALLBACK_PARAM and nothing
    // reaches the log.
    Guides::guide.initFirst = false;
    EXPECT_EQ(draw(PF_Window_COMP, [](GuiDrawer& d, PF_InData*, PF_EventExtra*) {
                  return d.drawStroke(Point(20, 30, 0), Point(40, 10, 0), kColor, 1);
              }),
              PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(drawing(), Log{});
}

}  // namespace
