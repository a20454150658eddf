// The simulated host's mask, path and text-layer suites seen from a plug-in:
// references, the outline stream, check-outs, arc lengths and the leak ledger.
#include <gtest/gtest.h>

#include <cmath>

#include "orvane/mask/mask_utility.h"
#include "paths_fixture.h"

namespace {

using PathsTest::kPluginId;
using PathsTest::line;
using PathsTest::square;
using TestSupport::handleOf;

// Fixture with shortcuts to the simulated host's mask, path query and path data suites.
class HostPathsTest : public PathsTest::PathsFixture {
protected:
    const AEGP_LayerMaskSuite6* masks() { return suites.LayerMaskSuite6(); }
    const PF_PathQuerySuite1* query() { return suites.PathQuerySuite1(); }
    const PF_PathDataSuite1* data() { return suites.PathDataSuite1(); }

    // Whether the outline stream of the layer's mask at index varies over time.
    bool outlineVaries(int index) {
        AEGP_MaskRefH mask = nullptr;
        AEGP_StreamRefH stream = nullptr;
        A_Boolean varies = false;
        // Mask indices count from 0 in the order the masks were added.
        EXPECT_EQ(masks()->AEGP_GetLayerMaskByIndex(handleOf(layer), index, &mask), A_Err_NONE);
        EXPECT_EQ(suites.StreamSuite9()->AEGP_GetNewMaskStream(kPluginId, mask, AEGP_MaskStream_OUTLINE, &stream),
                  A_Err_NONE);
        EXPECT_EQ(suites.StreamSuite9()->AEGP_IsStreamTimevarying(stream, &varies), A_Err_NONE);
        // Disposes the stream before the mask reference it came from, so the helper holds nothing
        // once it returns.
        suites.StreamSuite9()->AEGP_DisposeStream(stream);
        masks()->AEGP_DisposeMask(mask);
        return varies != 0;
    }
};

// The constant square is added first (index 0) and the keyframed square second (index 1), so the
// ID read at index 1 must be the moving one. In the simulated host, asking for the opacity stream
// gives A_Err_PARAMETER. Index 2 is out of range, gives A_Err_PARAMETER and sets the reference to
// null.
TEST_F(HostPathsTest, MasksByIndexWithIdentifiersAndOutlineStreams) {
    const AEGP_MaskIDVal still = Sim::addMask(layer, square(10.0));
    const AEGP_MaskIDVal moving = Sim::addMask(layer, {{0.0, square(10.0)}, {1.0, square(20.0)}});
    A_long count = 0;
    ASSERT_EQ(masks()->AEGP_GetLayerNumMasks(handleOf(layer), &count), A_Err_NONE);
    EXPECT_EQ(count, 2);
    AEGP_MaskRefH mask = nullptr;
    AEGP_MaskIDVal id = 0;
    ASSERT_EQ(masks()->AEGP_GetLayerMaskByIndex(handleOf(layer), 1, &mask), A_Err_NONE);
    ASSERT_EQ(masks()->AEGP_GetMaskID(mask, &id), A_Err_NONE);
    EXPECT_EQ(id, moving);
    EXPECT_NE(id, still);
    AEGP_StreamRefH stream = nullptr;
    EXPECT_EQ(suites.StreamSuite9()->AEGP_GetNewMaskStream(kPluginId, mask, AEGP_MaskStream_OPACITY, &stream),
              A_Err_PARAMETER);
    EXPECT_EQ(masks()->AEGP_DisposeMask(mask), A_Err_NONE);
    EXPECT_EQ(masks()->AEGP_GetLayerMaskByIndex(handleOf(layer), 2, &mask), A_Err_PARAMETER);
    EXPECT_EQ(mask, nullptr);

    EXPECT_FALSE(outlineVaries(0));
    EXPECT_TRUE(outlineVaries(1));
}

// getMaskIndex turns a path ID into a zero-based index. An ID that matches no mask gives -1 with
// PF_Err_NONE. Index starts at 7 so that the test shows every call writes to it.
TEST_F(HostPathsTest, MaskIndexOfAPathIdentifier) {
    Sim::addMask(layer, square(10.0));
    const AEGP_MaskIDVal second = Sim::addMask(layer, line(5.0));
    PF_InData* in = command();
    int index = 7;
    ASSERT_EQ(Orvane::getMaskIndex(in, suites, second, &index), PF_Err_NONE);
    EXPECT_EQ(index, 1);
    ASSERT_EQ(Orvane::getMaskIndex(in, suites, 99, &index), PF_Err_NONE);
    EXPECT_EQ(index, -1);

    // ID 0 is answered with -1 before the effect's layer is looked up. The unchanged call count
    // proves it.
    const int layerQueries = host.faults().callCount("AEGP_GetEffectLayer");
    index = 7;
    ASSERT_EQ(Orvane::getMaskIndex(in, suites, 0, &index), PF_Err_NONE);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(host.faults().callCount("AEGP_GetEffectLayer"), layerQueries);  // no host call

    // A failing PF_PathInfo is passed back as PF_Err_INTERNAL_STRUCT_DAMAGED, and the index is
    // still set to -1.
    host.faults().failCall("PF_PathInfo");
    EXPECT_EQ(Orvane::getMaskIndex(in, suites, second, &index), PF_Err_INTERNAL_STRUCT_DAMAGED);
    EXPECT_EQ(index, -1);
}

// command(2) halves the resolution. The square grows from side 10 at 0 s to side 30 at 2 s, so at
// time 30/30 = 1 s its side is 20. Vertex 2, the far corner, is at x = 20 full size and 10 at half
// size. Vertex 4 is past the four vertices 0 to 3.
TEST_F(HostPathsTest, CheckoutIsLoggedAndScaledByTheDownsampling) {
    const AEGP_MaskIDVal mask = Sim::addMask(layer, {{0.0, square(10.0)}, {2.0, square(30.0)}});
    PF_InData* in = command(2);
    PF_PathOutlinePtr path = nullptr;
    ASSERT_EQ(query()->PF_CheckoutPath(in->effect_ref, mask, 30, 1, 30, &path), PF_Err_NONE);
    PF_PathVertex vertex{};
    ASSERT_EQ(data()->PF_PathVertexInfo(in->effect_ref, path, 2, &vertex), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(vertex.x, 10.0);  // side 20 at 1 s, at half size
    EXPECT_EQ(data()->PF_PathVertexInfo(in->effect_ref, path, 4, &vertex), PF_Err_BAD_CALLBACK_PARAM);
    ASSERT_EQ(query()->PF_CheckinPath(in->effect_ref, mask, false, path), PF_Err_NONE);
    // A path that has already been checked in cannot be checked in again.
    EXPECT_EQ(query()->PF_CheckinPath(in->effect_ref, mask, false, path), PF_Err_BAD_CALLBACK_PARAM);
    // An unknown ID fails and sets the path to null. A time scale of 0 also fails.
    EXPECT_EQ(query()->PF_CheckoutPath(in->effect_ref, 4242, 0, 1, 30, &path), PF_Err_BAD_CALLBACK_PARAM);
    EXPECT_EQ(path, nullptr);
    EXPECT_EQ(query()->PF_CheckoutPath(in->effect_ref, mask, 0, 1, 0, &path), PF_Err_BAD_CALLBACK_PARAM);

    // Failed checkouts are logged as well: one success followed by the two failures. Entry 1 is
    // the unknown ID.
    const auto log = checkouts();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].time, 30);
    EXPECT_EQ(log[0].timeScale, 30u);
    EXPECT_TRUE(log[0].checkedIn);
    EXPECT_EQ(log[1].result, PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(HostPathsTest, ArcLengthsOfCurvedSegments) {
    // A quarter circle of radius 100 by the usual cubic; its length is known to be
    // 157.1 to 4 digits (the cubic bulges out by 0.027%).
    const double k = 100.0 * 0.5522847498307936;
    Sim::BezierPath quarter;
    quarter.closed = false;
    quarter.vertices = {{100.0, 0.0, 0.0, 0.0, 0.0, k}, {0.0, 100.0, k, 0.0, 0.0, 0.0}};
    const AEGP_MaskIDVal mask = Sim::addMask(layer, quarter);
    PF_InData* in = command();
    PF_PathOutlinePtr path = nullptr;
    ASSERT_EQ(query()->PF_CheckoutPath(in->effect_ref, mask, 0, 1, 30, &path), PF_Err_NONE);
    PF_PathSegPrepPtr prep = nullptr;
    // Prepares segment 0 at frequency 100. The prepared length and the length measured without a
    // preparation must agree to 1e-9.
    ASSERT_EQ(data()->PF_PathPrepareSegLength(in->effect_ref, path, 0, 100, &prep), PF_Err_NONE);
    PF_FpLong length = 0.0, withoutPrep = 0.0;
    ASSERT_EQ(data()->PF_PathGetSegLength(in->effect_ref, path, 0, &prep, &length), PF_Err_NONE);
    ASSERT_EQ(data()->PF_PathGetSegLength(in->effect_ref, path, 0, nullptr, &withoutPrep), PF_Err_NONE);
    EXPECT_NEAR(length, 157.1, 0.05);
    EXPECT_NEAR(length, withoutPrep, 1e-9);

    // Halfway along, by symmetry, is the curve's middle at 45 degrees.
    PF_FpLong x = 0, y = 0, dx = 0, dy = 0;
    // At half the length, the point lies on the 45-degree line (x = y) and the tangent runs along
    // the opposite diagonal (dx = -dy). The radius is 100 within the cubic's small bulge.
    ASSERT_EQ(data()->PF_PathEvalSegLengthDeriv1(in->effect_ref, path, &prep, 0, length / 2, &x, &y, &dx, &dy),
              PF_Err_NONE);
    EXPECT_NEAR(x, y, 1e-9);
    EXPECT_NEAR(dx, -dy, 1e-9);
    EXPECT_NEAR(std::hypot(x, y), 100.0, 0.03);
    EXPECT_EQ(data()->PF_PathEvalSegLengthDeriv1(in->effect_ref, path, &prep, 1, 0.0, &x, &y, &dx, &dy),
              PF_Err_BAD_CALLBACK_PARAM);  // the preparation is of segment 0, and there is no segment 1

    // Cleanup sets the caller's preparation pointer to null.
    ASSERT_EQ(data()->PF_PathCleanupSegLength(in->effect_ref, path, 0, &prep), PF_Err_NONE);
    EXPECT_EQ(prep, nullptr);
    ASSERT_EQ(query()->PF_CheckinPath(in->effect_ref, mask, false, path), PF_Err_NONE);
}

// A live path never changes: each segment is measured once per frequency, and evaluations and preparations share
// that measure until the path is checked in.
TEST_F(HostPathsTest, OneMeasurePerSegmentAndFrequencyWhileThePathIsLive) {
    // The simulated host's measure cache keys on path, segment and frequency. A repeat request
    // returns the same measure, while another frequency or segment gives a different one. The
    // square's segments are 0 to 3, so segment 4 has no measure. Once the path is checked in, the
    // cache entry is gone.
    const AEGP_MaskIDVal mask = Sim::addMask(layer, square(10.0));
    PF_InData* in = command();
    PF_PathOutlinePtr path = nullptr;
    ASSERT_EQ(query()->PF_CheckoutPath(in->effect_ref, mask, 0, 1, 30, &path), PF_Err_NONE);
    const auto measure = host.paths().measure(path, 1, 100);
    ASSERT_TRUE(measure);
    EXPECT_EQ(host.paths().measure(path, 1, 100), measure);
    EXPECT_NE(host.paths().measure(path, 1, 50), measure);
    EXPECT_NE(host.paths().measure(path, 2, 100), measure);
    EXPECT_FALSE(host.paths().measure(path, 4, 100));
    PF_PathSegPrepPtr prep = nullptr;
    // A preparation refers to the cached measure rather than to a measure of its own.
    ASSERT_EQ(data()->PF_PathPrepareSegLength(in->effect_ref, path, 1, 100, &prep), PF_Err_NONE);
    EXPECT_EQ(host.paths().prep(prep)->measure, measure);
    ASSERT_EQ(data()->PF_PathCleanupSegLength(in->effect_ref, path, 1, &prep), PF_Err_NONE);
    ASSERT_EQ(query()->PF_CheckinPath(in->effect_ref, mask, false, path), PF_Err_NONE);
    EXPECT_FALSE(host.paths().measure(path, 1, 100));
}

// The other layer becomes a text layer with one glyph outline, so that one object of each of the
// three ledger kinds is held at once. host.clean then fails and names each leftover in why.
TEST_F(HostPathsTest, PreparationsPathsAndOutlinesAreInTheLeakLedger) {
    const AEGP_MaskIDVal mask = Sim::addMask(layer, square(10.0));
    other.objectType = AEGP_ObjectType_TEXT;
    other.textOutlines = {square(3.0)};
    PF_InData* in = command();
    PF_PathOutlinePtr path = nullptr;
    PF_PathSegPrepPtr prep = nullptr;
    AEGP_TextOutlinesH outlines = nullptr;
    const A_Time zero{0, 30};
    ASSERT_EQ(query()->PF_CheckoutPath(in->effect_ref, mask, 0, 1, 30, &path), PF_Err_NONE);
    // Segment 3 is the closing side of the closed square.
    ASSERT_EQ(data()->PF_PathPrepareSegLength(in->effect_ref, path, 3, 100, &prep), PF_Err_NONE);
    ASSERT_EQ(suites.TextLayerSuite1()->AEGP_GetNewTextOutlines(handleOf(other), &zero, &outlines), A_Err_NONE);
    std::string why;
    EXPECT_FALSE(host.clean(&why));
    EXPECT_NE(why.find("1 segment length preparations not cleaned up"), std::string::npos) << why;
    EXPECT_NE(why.find("1 paths not checked in"), std::string::npos) << why;
    EXPECT_NE(why.find("1 text outlines not disposed"), std::string::npos) << why;

    // The ledger is emptied in turn, and a glyph taken from the outlines is read before they are
    // disposed.
    ASSERT_EQ(data()->PF_PathCleanupSegLength(in->effect_ref, path, 3, &prep), PF_Err_NONE);
    ASSERT_EQ(query()->PF_CheckinPath(in->effect_ref, mask, false, path), PF_Err_NONE);
    PF_PathOutlinePtr glyph = nullptr;
    ASSERT_EQ(suites.TextLayerSuite1()->AEGP_GetIndexedTextOutline(outlines, 0, &glyph), A_Err_NONE);
    ASSERT_EQ(suites.TextLayerSuite1()->AEGP_DisposeTextOutlines(outlines), A_Err_NONE);
    A_long segments = 0;
    // After the outlines are disposed, a glyph outline taken from them is rejected.
    EXPECT_EQ(data()->PF_PathNumSegments(in->effect_ref, glyph, &segments), PF_Err_BAD_CALLBACK_PARAM);
}

}  // namespace
