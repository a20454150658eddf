// The Path and Text Layer shapes: points at numbered or random lengths along a mask of the
// effect's layer or all outlines of a text layer, moved by the path transform and re-centred on
// the layer centre; their validity and the errors of their outline reads.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "OrvaneMask.h"
#include "OrvaneTextLayer.h"
#include "sim/faults.h"
#include "sim/masks.h"
#include "support/project_support.h"
#include "transporter_fixture.h"

namespace {

using namespace TransporterTest;

constexpr std::string_view kEvaluate = "PF_PathEvalSegLengthDeriv1";

Sim::BezierPath square(double x, double y, double side) {
    return Sim::polygonPath({{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}});
}

// Layer pixels relative to the layer centre.
Vector3 centred(double x, double y) { return {x - kCentre, y - kCentre, 0.0}; }

class OutlineTest : public TransporterFixture {
protected:
    void useMask(int slot, std::size_t mask) {
        ASSERT_EQ(Common::Mask::create(kPluginId, scope->inData(), *suites, layer.masks[mask].id,
                                       sp.paths[std::size_t(slot)]),
                  PF_Err_NONE);
    }
    void useText(int slot) {
        sp.textLayers[std::size_t(slot)] =
            std::make_unique<Common::TextLayer>(kPluginId, scope->inData(), *suites, TestSupport::handleOf(text));
        sp.textLayers[std::size_t(slot)]->init(A_Time{0, 30});
    }
    // The numbered shape of the type built in a new command, with the sources the command holds.
    Common::Transporter& outline(int type, int count, int slot = 0) {
        setBlock(Block::kType, {double(type)});
        setBlock(Block::kUseNumber, {1.0});
        setBlock(Block::kNumberX, {double(count)});
        startCommand();
        if (type == Type::kPath && slot < int(layer.masks.size())) useMask(slot, std::size_t(slot));
        if (type == Type::kTextLayer) useText(slot);
        EXPECT_EQ(Common::Transporter::create(kPluginId, scope->inData(), *suites, handle, kEmitter, shape), 0);
        EXPECT_EQ(shape->update(0.0, sp), 0);
        return *shape;
    }
    // The points of indices 0 .. n-1, sorted by where they lie along the outline.
    static void expectPoints(Common::Transporter& t, int n, const std::vector<Vector3>& want) {
        std::vector<Vector3> got;
        for (long long i = 0; i < n; ++i) {
            Vector3 p;
            EXPECT_EQ(t.generate(i, 0, p), 0);
            bool known = false;
            for (const Vector3& w : want) known |= std::hypot(p.x - w.x, p.y - w.y) < 1e-6 && p.z == 0;
            EXPECT_TRUE(known) << "point " << i << " at " << p.x << ", " << p.y;
            got.push_back(p);
        }
        for (const Vector3& w : want) {
            bool hit = false;
            for (const Vector3& p : got) hit |= std::hypot(p.x - w.x, p.y - w.y) < 1e-6;
            EXPECT_TRUE(hit) << "nothing at " << w.x << ", " << w.y;
        }
    }

    Sim::Layer& text = comp.addSolidLayer("Text", Sim::Color{});
};

// A closed square of length 100 with four numbers: 0, L/4, L/2 and 3L/4 from its first vertex.
TEST_F(OutlineTest, ClosedPathSharesItsLengthByN) {
    Sim::addMask(layer, square(10, 10, 25));
    expectPoints(outline(Type::kPath, 4), 40, {centred(10, 10), centred(35, 10), centred(35, 35), centred(10, 35)});
}

// An open path of length 60 with four numbers: 0, L/3, 2L/3 and L.
TEST_F(OutlineTest, OpenPathTakesBothEnds) {
    Sim::addMask(layer, Sim::polygonPath({{0, 10}, {60, 10}}, false));
    expectPoints(outline(Type::kPath, 4), 40, {centred(0, 10), centred(20, 10), centred(40, 10), centred(60, 10)});
}

TEST_F(OutlineTest, OneNumberSitsAtTheStart) {
    Sim::addMask(layer, square(10, 10, 25));
    expectPoints(outline(Type::kPath, 1), 10, {centred(10, 10)});
}

// P + S R(t) (p - A) with A the layer centre, P (40, 20), S 2 and t 90 degrees.
TEST_F(OutlineTest, PathTransformMovesTheOutline) {
    Sim::addMask(layer, Sim::polygonPath({{42, 32}, {42, 52}}, false));
    setBlock(Block::kPathPosition, {40, 20});
    setBlock(Block::kPathScale, {200});
    setBlock(Block::kPathRotation, {90});
    expectPoints(outline(Type::kPath, 2), 20, {centred(40, 40), centred(0, 40)});
}

// The outline lies in the frame's x-y plane: axes (90, 0, 0 degrees) lay its y along z.
TEST_F(OutlineTest, OutlineLiesInTheFramesPlane) {
    Sim::addMask(layer, Sim::polygonPath({{32, 32}, {32, 42}}, false));
    setBlock(Block::kXAxis, {90});
    Common::Transporter& t = outline(Type::kPath, 2);
    Vector3 far;
    for (long long i = 0; i < 20; ++i) {
        Vector3 p;
        ASSERT_EQ(t.generate(i, 0, p), 0);
        if (std::fabs(p.z) > std::fabs(far.z)) far = p;
    }
    EXPECT_NEAR(far.x, 0, 1e-9);
    EXPECT_NEAR(far.y, 0, 1e-9);
    EXPECT_NEAR(std::fabs(far.z), 10, 1e-9);
}

// Random lengths cover the outline without numbers.
TEST_F(OutlineTest, RandomLengthsStayOnThePath) {
    Sim::addMask(layer, Sim::polygonPath({{0, 10}, {60, 10}}, false));
    setBlock(Block::kType, {double(Type::kPath)});
    startCommand();
    useMask(0, 0);
    ASSERT_EQ(Common::Transporter::create(kPluginId, scope->inData(), *suites, handle, kEmitter, shape), 0);
    ASSERT_EQ(shape->update(0.0, sp), 0);
    std::set<double> xs;
    for (long long i = 0; i < 100; ++i) {
        Vector3 p;
        ASSERT_EQ(shape->generate(i, 0, p), 0);
        EXPECT_NEAR(p.y, 10 - kCentre, 1e-9);
        EXPECT_GE(p.x, -kCentre - 1e-9);
        EXPECT_LE(p.x, 60 - kCentre + 1e-9);
        xs.insert(p.x);
    }
    EXPECT_GT(xs.size(), 90u);
}

// Two glyph outlines, squares of 10 at (0, 0) and of 15 at (20, 0): 100 in all, by N = 4 though
// text outlines are closed one by one.
TEST_F(OutlineTest, TextOutlinesRunOneAfterTheOther) {
    text.objectType = AEGP_ObjectType_TEXT;
    text.textOutlines = {square(0, 0, 10), square(20, 0, 15)};
    Common::Transporter& t = outline(Type::kTextLayer, 4);
    EXPECT_TRUE(t.isValid());
    expectPoints(t, 40, {centred(0, 0), centred(5, 10), centred(30, 0), centred(30, 15)});
}

struct MissingCase {
    const char* name;
    int type;
    int slot;
};

// A slot that names nothing, and a text layer without outlines.
const MissingCase kMissing[] = {
    {"EmptyPathSlot", Type::kPath, 3},
    {"EmptyTextSlot", Type::kTextLayer, -1},
    {"TextLayerWithoutOutlines", Type::kTextLayer, 0},
};

class MissingTest : public OutlineTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingTest, MissingOutlineLeavesTheShapeInvalid) {
    text.objectType = AEGP_ObjectType_TEXT;  // with no glyphs
    Sim::addMask(layer, square(10, 10, 25));
    const MissingCase& c = GetParam();
    setBlock(c.type == Type::kPath ? Block::kPath : Block::kTextLayer, {double(std::max(c.slot, 0) + 1)});
    setBlock(Block::kType, {double(c.type)});
    startCommand();
    if (c.slot >= 0 && c.type == Type::kTextLayer) useText(c.slot);
    ASSERT_EQ(Common::Transporter::create(kPluginId, scope->inData(), *suites, handle, kEmitter, shape), 0);
    EXPECT_EQ(shape->update(0.0, sp), 0);
    EXPECT_FALSE(shape->isValid());
    Vector3 p(1, 2, 3);
    EXPECT_EQ(shape->generate(0, 0, p), 0);
    EXPECT_EQ(p, Vector3());
}

INSTANTIATE_TEST_SUITE_P(Sources, MissingTest, ::testing::ValuesIn(kMissing),
                         [](const auto& info) { return std::string(info.param.name); });

// Choosing a path that exists makes the same shape valid at its next update.
TEST_F(OutlineTest, ValidAgainOnceTheSlotHoldsAMask) {
    Sim::addMask(layer, square(10, 10, 25));
    setBlock(Block::kType, {double(Type::kPath)});
    startCommand();
    ASSERT_EQ(Common::Transporter::create(kPluginId, scope->inData(), *suites, handle, kEmitter, shape), 0);
    ASSERT_EQ(shape->update(0.0, sp), 0);
    EXPECT_FALSE(shape->isValid());
    useMask(0, 0);
    ASSERT_EQ(shape->update(0.0, sp), 0);
    EXPECT_TRUE(shape->isValid());
}

// A point that cannot be read is reported; the outline's start stands in for it, and the
// block's centre when even the start cannot be read.
TEST_F(OutlineTest, UnreadablePointReportsItsErrorAndUsesTheStart) {
    text.objectType = AEGP_ObjectType_TEXT;
    text.textOutlines = {square(4, 6, 10)};
    Sim::addMask(layer, square(10, 10, 25));
    for (const auto& [type, start] : {std::pair{Type::kPath, centred(10, 10)}, std::pair{Type::kTextLayer, centred(4, 6)}}) {
        SCOPED_TRACE(type);
        Common::Transporter& t = outline(type, 4);
        Vector3 p;
        host.faults().failCall(kEvaluate, 1, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(t.generate(2, 0, p), PF_Err_OUT_OF_MEMORY);
        EXPECT_NEAR(p.x, start.x, 1e-9);
        EXPECT_NEAR(p.y, start.y, 1e-9);

        host.faults().failAllCalls(kEvaluate, PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(t.generate(2, 0, p), PF_Err_OUT_OF_MEMORY);
        EXPECT_EQ(p, Vector3());
        host.faults().clearCallFaults(kEvaluate);
        EXPECT_EQ(t.generate(2, 0, p), 0);
    }
}

}  // namespace
