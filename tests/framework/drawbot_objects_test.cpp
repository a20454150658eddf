/*
 * Tests the Drawbot wrapper classes against a simulated Drawbot host that counts the objects still
 * alive. SetUp acquires the Drawbot suites into the fixture and TearDown releases them, so each
 * test has a supplier suite and the host's supplier reference to create objects with. The tests
 * check that each wrapper owns one host object, that New swaps in a new object and releases the
 * old one, and that creation and release errors are thrown as DRAWBOT_Exception carrying the
 * host's code. They also check that a failed replacement keeps the old object and that a
 * destructor never lets a release error escape.
 */
#include <gtest/gtest.h>

#include "AEFX_SuiteHelper.h"
#include "DrawbotObjects.h"
#include "sim/command_scope.h"
#include "sim/faults.h"
#include "sim/host.h"

namespace {

class DrawbotObjectsTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AEFX_AcquireDrawbotSuites(scope.inData(), scope.outData(), &drawbot), PF_Err_NONE);
        supplier = drawbot.supplier_suiteP;
    }
    // TearDown runs after every test, including failed ones, so the suites are always handed back.
    void TearDown() override { AEFX_ReleaseDrawbotSuites(scope.inData(), scope.outData(), &drawbot); }

    // Host objects not yet released.
    std::size_t live() { return host.drawbot().liveObjects(); }
    DRAWBOT_SupplierRef supplierRef() { return host.drawbot().supplierRef(); }

    Sim::Host host;
    Sim::CommandScope scope{host};
    DRAWBOT_Suites drawbot{};
    DRAWBOT_SupplierSuite1* supplier = nullptr;
    const DRAWBOT_ColorRGBA red{1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(DrawbotObjectsTest, EachWrapperOwnsOneObjectUntilDestroyed) {
    {
        DRAWBOT_PathP path(supplier, supplierRef());
        DRAWBOT_PenP pen(supplier, supplierRef(), &red, 2.0f);
        DRAWBOT_BrushP brush(supplier, supplierRef(), &red);
        DRAWBOT_FontP font(supplier, supplierRef(), 12.0f);
        EXPECT_NE(path.Get(), nullptr);
        // Separate wrappers hold separate host objects.
        EXPECT_NE(pen.Get(), font.Get());
        EXPECT_EQ(live(), 4u);
    }
    EXPECT_EQ(live(), 0u);
}

TEST_F(DrawbotObjectsTest, NewReplacesTheHeldObjectAndReleasesThePrevious) {
    DRAWBOT_BrushP brush(supplier, supplierRef(), &red);
    const DRAWBOT_BrushRef first = brush.Get();
    // The previous brush is released once the new one exists, leaving one live object.
    brush.New(supplier, supplierRef(), &red);
    EXPECT_NE(brush.Get(), first);
    EXPECT_EQ(live(), 1u);
}

TEST_F(DrawbotObjectsTest, ACreationErrorIsThrownWithItsCode) {
    // The first NewPen call fails with code 7.
    host.faults().failCall(Sim::Call::NewPen, 1, 7);
    try {
        DRAWBOT_PenP pen(supplier, supplierRef(), &red, 1.0f);
        FAIL() << "a refused pen must throw";
    } catch (const DRAWBOT_Exception& e) {
        EXPECT_EQ(e.error, 7);
    }
    // A constructor that throws leaves no object alive.
    EXPECT_EQ(live(), 0u);
}

TEST_F(DrawbotObjectsTest, AFailedReplacementKeepsTheFormerObject) {
    DRAWBOT_FontP font(supplier, supplierRef(), 10.0f);
    const DRAWBOT_FontRef held = font.Get();
    host.faults().failCall(Sim::Call::NewDefaultFont);
    EXPECT_THROW(font.New(supplier, supplierRef(), 20.0f), DRAWBOT_Exception);
    // When the replacement fails, the wrapper keeps the font it already held.
    EXPECT_EQ(font.Get(), held);
    EXPECT_EQ(live(), 1u);
}

TEST_F(DrawbotObjectsTest, RetainAndReleaseGoThroughTheSupplier) {
    DRAWBOT_PathP path(supplier, supplierRef());
    path.RetainObject();
    // RetainObject raises the host's reference count on the same object to 2.
    EXPECT_EQ(host.drawbot().find(path.Get())->refCount, 2);
    path.ReleaseObject();
    // ReleaseObject drops the wrapper's reference and clears its pointer.
    EXPECT_EQ(path.Get(), nullptr);
    EXPECT_EQ(live(), 1u);  // the retained reference is still counted by the host
}

TEST_F(DrawbotObjectsTest, AReleaseErrorThrowsButNeverLeavesADestructor) {
    auto path = std::make_unique<DRAWBOT_PathP>(supplier, supplierRef());
    host.faults().failCall(Sim::Call::ReleaseObject);
    EXPECT_THROW(path->ReleaseObject(), DRAWBOT_Exception);
    // A failed release leaves the wrapper still holding its object.
    EXPECT_NE(path->Get(), nullptr);
    host.faults().failCall(Sim::Call::ReleaseObject);
    // Destruction hits the same failure again, but the error does not leave the destructor.
    EXPECT_NO_THROW(path.reset());
}

}  // namespace
