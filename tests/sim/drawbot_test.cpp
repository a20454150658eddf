// The DRAWBOT suites: every call recorded, objects counted, supplier faults.
#include <gtest/gtest.h>

#include "support/sim_support.h"

namespace {

// Acquires the draw, supplier, surface and path suites and readies a drawing reference with its
// supplier and surface for each test.
class DrawbotTest : public TestSupport::HostTest {
protected:
    void SetUp() override {
        draw = TestSupport::acquire<DRAWBOT_DrawbotSuite1>(host, kDRAWBOT_DrawSuite, 1);
        supplier = TestSupport::acquire<DRAWBOT_SupplierSuite1>(host, kDRAWBOT_SupplierSuite, 1);
        surface = TestSupport::acquire<DRAWBOT_SurfaceSuite1>(host, kDRAWBOT_SurfaceSuite, 1);
        path = TestSupport::acquire<DRAWBOT_PathSuite1>(host, kDRAWBOT_PathSuite, 1);
        // The custom UI suite is needed only to get a drawing reference from an empty context
        // record, so it is released as soon as that is done.
        auto* customUi = TestSupport::acquire<PF_EffectCustomUISuite1>(host, kPFEffectCustomUISuite, 1);
        PF_ContextRecord context{};
        ASSERT_EQ(customUi->PF_GetDrawingReference(&context, &ref), PF_Err_NONE);
        TestSupport::release(host, kPFEffectCustomUISuite, 1);
        // These two calls are recorded too, which is why they open the call list checked in
        // RecordsADrawingPass.
        ASSERT_EQ(draw->GetSupplier(ref, &supplierRef), 0);
        ASSERT_EQ(draw->GetSurface(ref, &surfaceRef), 0);
    }
    void TearDown() override {
        // Every suite acquired in SetUp is released here before the base TearDown runs.
        for (const char* name : {kDRAWBOT_DrawSuite, kDRAWBOT_SupplierSuite, kDRAWBOT_SurfaceSuite, kDRAWBOT_PathSuite}) {
            TestSupport::release(host, name, 1);
        }
        HostTest::TearDown();
    }
    const DRAWBOT_DrawbotSuite1* draw = nullptr;
    const DRAWBOT_SupplierSuite1* supplier = nullptr;
    const DRAWBOT_SurfaceSuite1* surface = nullptr;
    const DRAWBOT_PathSuite1* path = nullptr;
    DRAWBOT_DrawRef ref = nullptr;
    DRAWBOT_SupplierRef supplierRef = nullptr;
    DRAWBOT_SurfaceRef surfaceRef = nullptr;
};

TEST_F(DrawbotTest, RecordsADrawingPass) {
    const DRAWBOT_ColorRGBA white{1, 1, 1, 0.5f};
    DRAWBOT_PenRef pen = nullptr;
    DRAWBOT_PathRef p = nullptr;
    // Objects are numbered in creation order: the pen is 1 and the path 2, the numbers that appear
    // in the recorded arguments.
    ASSERT_EQ(supplier->NewPen(supplierRef, &white, 2.0f, &pen), 0);
    ASSERT_EQ(supplier->NewPath(supplierRef, &p), 0);
    EXPECT_EQ(path->MoveTo(p, 1, 2), 0);
    EXPECT_EQ(path->LineTo(p, 3, 4), 0);
    EXPECT_EQ(surface->StrokePath(surfaceRef, pen, p), 0);
    EXPECT_NE(surface->StrokePath(surfaceRef, p, p), 0);  // a path is not a pen
    // The pen and the path; the failed stroke created nothing.
    EXPECT_EQ(host.drawbot().liveObjects(), 2u);
    EXPECT_EQ(supplier->ReleaseObject(p), 0);
    EXPECT_EQ(supplier->ReleaseObject(pen), 0);
    EXPECT_NE(supplier->ReleaseObject(pen), 0);  // already gone

    const auto& calls = host.records().drawbot;
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.function);
    // Failed calls are recorded as well: the second StrokePath and the third ReleaseObject appear
    // in the list.
    EXPECT_EQ(names, (std::vector<std::string>{"GetSupplier", "GetSurface", "NewPen", "NewPath", "MoveTo", "LineTo",
                                               "StrokePath", "StrokePath", "ReleaseObject", "ReleaseObject",
                                               "ReleaseObject"}));
    EXPECT_EQ(calls[2].args, (std::vector<double>{1, 1, 1, 0.5, 2, 1}));  // colour, size, new object 1
    EXPECT_EQ(calls[5].args, (std::vector<double>{2, 3, 4}));            // path 2, x, y
    // StrokePath records pen 1 then path 2.
    EXPECT_EQ(calls[6].args, (std::vector<double>{1, 2}));
}

TEST_F(DrawbotTest, SupplierFaultsFailCreationAndLeaveNothing) {
    const DRAWBOT_ColorRGBA red{1, 0, 0, 1};
    // Makes the first NewBrush below fail with 3; the brush is preset to a non-null value to show
    // that a failed creation writes null.
    host.faults().failCall(Sim::Call::NewBrush, 1, 3);
    DRAWBOT_BrushRef brush = reinterpret_cast<DRAWBOT_BrushRef>(0x1);
    EXPECT_EQ(supplier->NewBrush(supplierRef, &red, &brush), 3);
    EXPECT_EQ(brush, nullptr);
    ASSERT_EQ(supplier->NewBrush(supplierRef, &red, &brush), 0);
    // Every ReleaseObject now fails with 5, and a failed release leaves the brush counted as live.
    host.faults().failAllCalls(Sim::Call::ReleaseObject, 5);
    EXPECT_EQ(supplier->ReleaseObject(brush), 5);
    EXPECT_EQ(host.drawbot().liveObjects(), 1u);
    // With the fault cleared the same brush can still be released.
    host.faults().clearCallFaults(Sim::Call::ReleaseObject);
    EXPECT_EQ(supplier->ReleaseObject(brush), 0);
}

TEST_F(DrawbotTest, TextAndSurfaceState) {
    const DRAWBOT_ColorRGBA black{0, 0, 0, 1};
    DRAWBOT_BrushRef brush = nullptr;
    DRAWBOT_FontRef font = nullptr;
    float size = 0;
    ASSERT_EQ(supplier->GetDefaultFontSize(supplierRef, &size), 0);
    ASSERT_EQ(supplier->NewBrush(supplierRef, &black, &brush), 0);
    ASSERT_EQ(supplier->NewDefaultFont(supplierRef, size, &font), 0);
    // UTF-16 text with a two-byte and a three-byte UTF-8 character, ended by a 0 terminator.
    const A_UTF16Char text[] = {'M', 0x00E9, 0x20AC, 0};
    const DRAWBOT_PointF32 origin{5, 6};
    EXPECT_EQ(surface->DrawString(surfaceRef, brush, font, text, &origin, kDRAWBOT_TextAlignment_Center,
                                  kDRAWBOT_TextTruncation_None, 0),
              0);
    // The recorded text is the string converted to UTF-8.
    EXPECT_EQ(host.records().drawbot.back().text, "M\xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(surface->PushStateStack(surfaceRef), 0);
    EXPECT_EQ(surface->PopStateStack(surfaceRef), 0);
    // A pop with nothing left pushed fails.
    EXPECT_NE(surface->PopStateStack(surfaceRef), 0);
    EXPECT_EQ(surface->SetAntiAliasPolicy(surfaceRef, kDRAWBOT_AntiAliasPolicy_High), 0);
    DRAWBOT_AntiAliasPolicy policy = kDRAWBOT_AntiAliasPolicy_None;
    // The policy read back is the one just set, not the preset None.
    EXPECT_EQ(surface->GetAntiAliasPolicy(surfaceRef, &policy), 0);
    EXPECT_EQ(policy, kDRAWBOT_AntiAliasPolicy_High);
    // Results unchecked: these only free the objects before the test ends.
    supplier->ReleaseObject(font);
    supplier->ReleaseObject(brush);
}

}  // namespace
