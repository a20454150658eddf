// The layer drawer in perspective: agreement with the flat drawer at the identity record, what it does differently
// on purpose (light on every mode, fill lit before conversion), the sample radius it leaves in the block, and the
// records it cannot draw.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "drawer_texture/texture_fixture.h"
#include "layer_fixture.h"

namespace {

using Drawer::LayerDrawerParameters;
using Drawer::Vector;
using LayerTesting::placed;
using LayerTesting::solidSource;
using TextureTesting::identityStatics;

const Sim::Color kOrange{1, 1, 0.5, 0.25};

class LayerTextureTest : public LayerTesting::LayerTest {
public:
    // A solid 6 x 5 orange layer turned and scaled, centred near (12, 11).
    static LayerDrawerParameters turned(const Sim::World& source) {
        LayerDrawerParameters p = placed(source, {12.3, 11.6});
        p.rotation = 0.3;
        p.scale = Vector(1.5, -1.25);
        p.opacity = 0.8;
        return p;
    }
};

// Each sub-sample of the texture is the flat drawing moved against the sub-sample's offset. Where the four moved
// flat drawings agree with the unmoved one (the layer is uniform over the pixel) the texture matches the flat
// drawing within 1 at 8 and 16 bits (the flat drawer truncates its scaled alpha, the texture rounds the mean);
// elsewhere its alpha is the mean of the four moved flat alphas within 1.5 (their truncations and its rounding).
template <typename Pixel, typename FlatAt>
void expectMatchesFlatLayer(const Sim::World& texture, FlatAt flatAt) {
    const Sim::World reference = flatAt(Vector());
    const std::array<Sim::World, 4> moved = {flatAt(Vector(0.25, 0.25)), flatAt(Vector(-0.25, 0.25)),
                                             flatAt(Vector(-0.25, -0.25)), flatAt(Vector(0.25, -0.25))};
    const bool isFloat = std::is_same_v<Pixel, PF_PixelFloat>;
    const double uniformTolerance = isFloat ? 1e-6 : 1.0;
    const double edgeTolerance = isFloat ? 1e-6 : 1.5;
    int uniform = 0, edge = 0;
    for (int y = 0; y < texture.height(); ++y) {
        for (int x = 0; x < texture.width(); ++x) {
            const Pixel& expected = reference.at<Pixel>(x, y);
            const Pixel& actual = texture.at<Pixel>(x, y);
            bool same = true;
            double meanAlpha = 0.0;
            for (const Sim::World& w : moved) {
                same = same && w.at<Pixel>(x, y) == expected;
                meanAlpha += w.at<Pixel>(x, y).alpha / 4.0;
            }
            if (same) {
                ++uniform;
                EXPECT_NEAR(actual.alpha, expected.alpha, uniformTolerance) << x << ", " << y;
                EXPECT_NEAR(actual.red, expected.red, uniformTolerance) << x << ", " << y;
                EXPECT_NEAR(actual.green, expected.green, uniformTolerance) << x << ", " << y;
                EXPECT_NEAR(actual.blue, expected.blue, uniformTolerance) << x << ", " << y;
                continue;
            }
            ++edge;
            EXPECT_NEAR(actual.alpha, meanAlpha, edgeTolerance) << "edge " << x << ", " << y;
        }
    }
    EXPECT_GT(uniform, 20);
    EXPECT_GT(edge, 10);
}

template <typename Pixel>
void checkIdentityAgreement(LayerTextureTest& test, int mode, Orvane::Color<float> colour) {
    constexpr Sim::BitDepth depth = DrawerTesting::depthOf<Pixel>();
    Sim::World source = solidSource(6, 5, depth, kOrange);
    LayerDrawerParameters p = LayerTextureTest::turned(source);
    p.mode = mode;
    p.color = colour;
    p.shading = true;
    p.lightColor = Orvane::Color<float>(1, 1, 0.5f, 1);
    const Common::StaticParameters statics = identityStatics();
    Sim::World texture(25, 24, depth);
    LayerDrawerParameters block = p;
    ASSERT_EQ(test.drawTexture(texture, source, block, statics), PF_Err_NONE);
    expectMatchesFlatLayer<Pixel>(texture, [&](Vector shift) {
        Sim::World flat(25, 24, depth);
        LayerDrawerParameters moved = p;
        moved.position = moved.position + shift;
        EXPECT_EQ(test.draw(flat, source, moved), PF_Err_NONE);
        return flat;
    });
}

TEST_F(LayerTextureTest, AgreesWithTheFlatDrawerAtTheIdentityRecord) {
    const Orvane::Color<float> plain(1, 0, 1, 1);
    checkIdentityAgreement<PF_Pixel>(*this, 1, plain);
    checkIdentityAgreement<PF_Pixel16>(*this, 1, plain);
    checkIdentityAgreement<PF_PixelFloat>(*this, 1, plain);
    checkIdentityAgreement<PF_Pixel>(*this, 1, Orvane::Color<float>(1, 90, 0.8f, 0.5f));
    checkIdentityAgreement<PF_Pixel16>(*this, 3, Orvane::Color<float>(1, 0.2f, 0.9f, 0.4f));
}

// An interior pixel of a solid white layer drawn at (10, 10) by each mode, lit by (0.5, 1, 1), at 8 bits.
TEST_F(LayerTextureTest, LightsEveryModeAndTheFillBeforeConversion) {
    struct Case {
        std::string name;
        int mode;
        Orvane::Color<float> colour;
        PF_Pixel flat, texture;
    };
    const Case cases[] = {
        {"Plain", 1, {1, 0, 1, 1}, {255, 127, 255, 255}, {255, 128, 255, 255}},
        {"Tint", 2, {1, 0.5f, 0.5f, 0.5f}, {255, 128, 128, 128}, {255, 64, 128, 128}},
        {"Fill", 3, {1, 1.2f, 0, 0}, {255, 127, 0, 0}, {255, 153, 0, 0}},
    };
    Sim::World source = solidSource(4, 4, Sim::BitDepth::Eight, Sim::Color{1, 1, 1, 1});
    for (const Case& c : cases) {
        LayerDrawerParameters p = placed(source, {10, 10});
        p.mode = c.mode;
        p.color = c.colour;
        p.shading = true;
        p.lightColor = Orvane::Color<float>(1, 0.5f, 1, 1);
        Sim::World flat(20, 20, Sim::BitDepth::Eight), texture(20, 20, Sim::BitDepth::Eight);
        ASSERT_EQ(draw(flat, source, p), PF_Err_NONE);
        ASSERT_EQ(drawTexture(texture, source, p, identityStatics()), PF_Err_NONE);
        EXPECT_EQ(flat.at<PF_Pixel>(10, 10), c.flat) << c.name;
        EXPECT_EQ(texture.at<PF_Pixel>(10, 10), c.texture) << c.name;
    }
}

TEST_F(LayerTextureTest, DividesTheSampleRadiusInPlaceByTheLocalPixelScale) {
    struct Case {
        double globalScale;
        double sampleRadius;  // left in the block
        PF_Fixed radius;      // sampled with
    };
    const Case cases[] = {{1.0, 3.0, 196608}, {-2.0, 1.5, 98304}, {1e-7, 3e5, 3276800}};
    Sim::World source = solidSource(4, 4, Sim::BitDepth::Eight, kOrange);
    for (const Case& c : cases) {
        host.records().clear();
        Common::StaticParameters statics = identityStatics();
        statics.scale = c.globalScale;
        LayerDrawerParameters p = placed(source, {10, 10});
        p.sampleRadius = 3.0;
        Sim::World world(20, 20, Sim::BitDepth::Eight);
        ASSERT_EQ(drawTexture(world, source, p, statics), PF_Err_NONE);
        EXPECT_DOUBLE_EQ(p.sampleRadius, c.sampleRadius) << c.globalScale;
        ASSERT_FALSE(areaSamples().empty());
        EXPECT_EQ(areaSamples().front().xRadius, c.radius) << c.globalScale;
    }
}

// The depth colour is read at each sub-sample's output position, although it is laid over the local quad: with
// the output 10 pixels right of the local plane, output column 15 (local 5) takes the colour of u at 15.
TEST_F(LayerTextureTest, DepthColourIsReadAtTheOutputPosition) {
    Sim::World source = solidSource(20, 4, Sim::BitDepth::Eight, kOrange);
    Common::StaticParameters statics = identityStatics();
    statics.zDepth = true;
    statics.origin = Vector(-10, 0);
    Common::SpriteStaticParameters& sprite = *statics.spriteStaticParameters;
    sprite.project = [](const Orvane::Vector3<double>& p) {
        return std::make_pair(Orvane::Vector3<double>(p.x, p.y, p.x), true);  // depth = plane x
    };
    sprite.depthFactor = [](double depth) { return static_cast<float>(depth / 20); };
    LayerDrawerParameters p = placed(source, {10, 10});  // local quad x from -1 to 20
    Sim::World world(40, 20, Sim::BitDepth::Eight);
    ASSERT_EQ(drawTexture(world, source, p, statics), PF_Err_NONE);
    const double u = (15.0 - -1.0) / 21.0;
    const double D = (1 - u) * (-1.0 / 20) + u * (20.0 / 20);  // zColor1 red, zColor2 blue
    const PF_Pixel& pixel = world.at<PF_Pixel>(15, 10);
    EXPECT_EQ(pixel.alpha, 255);
    EXPECT_NEAR(pixel.red, 255 * (1 - D), 1.0);
    EXPECT_NEAR(pixel.blue, 255 * D, 1.0);
}

TEST_F(LayerTextureTest, UndrawableRecordsDrawNothingAndPollNothing) {
    Sim::World source = solidSource(4, 4, Sim::BitDepth::Eight, kOrange);
    Common::StaticParameters hidden = identityStatics();
    hidden.spriteStaticParameters->project = [](const Orvane::Vector3<double>& p) { return std::make_pair(p, false); };
    Common::StaticParameters flat = identityStatics();
    flat.spriteStaticParameters->frame.y = Orvane::Vector3<double>(0, 0, 1);  // the plane seen edge on
    for (const Common::StaticParameters* statics : {&hidden, &flat}) {
        LayerDrawerParameters p = placed(source, {10, 10});
        Sim::World world(20, 20, Sim::BitDepth::Eight);
        const Sim::World before = world;
        const int polls = host.faults().abortPolls();
        EXPECT_EQ(drawTexture(world, source, p, *statics), PF_Err_NONE);
        EXPECT_EQ(host.faults().abortPolls(), polls);
        EXPECT_TRUE(TestSupport::samePixels(*before.def(), *world.def()));
    }
}

TEST_F(LayerTextureTest, AreaIsTheScreenQuadGrownByOneAndAHalfPixelsOutward) {
    Sim::World source(2, 2, Sim::BitDepth::Eight);
    Sim::World world(20, 20, Sim::BitDepth::Eight);
    LayerDrawerParameters p = placed(source, {5.4, 5.4});  // region corners at 3.4 and 6.4
    Drawer::TextureParameters texture;
    texture.screenQuad = {Vector(3.4, 3.4), Vector(6.4, 3.4), Vector(6.4, 6.4), Vector(3.4, 6.4)};
    const Drawer::LayerTextureDrawer drawer(inData(), *suites, Orvane::Bpc::Bits8, source.def(), world.def(), &p,
                                            &texture);
    EXPECT_EQ(drawer.drawArea(), (Orvane::Rect<int>(1, 1, 8, 8)));  // the flat drawer: (1, 1, 7, 7)
}

}  // namespace
