// What the Curve and Path atoms share: a thick stroke along a line, cut into dashes, whose
// width follows the "Scale " profile ("Normal": hard-edged, filled, stroked or both;
// "Faded": one colour fading outwards). The "Scale " stream belongs to the drawer block: the
// atom never refreshes it, the drawers sample it along the stroke.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "Atom/ParameterUnits.h"
#include "Atom/ShapeAtom.h"

namespace Common {

// The drawers a stroke hands its block to; Flat: the flat drawers' call.
template <typename Block, typename Flat>
struct StrokeDrawers {
    Flat normal;
    Flat faded;
    TextureDrawerCall<Block> normalTexture;
    TextureDrawerCall<Block> fadedTexture;
};

// Block: CurveDrawerParameters or PathDrawerParameters; P: the effect's StrokeParam.
template <typename Block, typename P, typename Flat>
class StrokeAtom : public ShapeAtom {
public:
    using Drawers = StrokeDrawers<Block, Flat>;

    StrokeAtom(int pluginId_, PF_InData* inData_, AEGP_SuiteHandler& suites_,
               std::shared_ptr<Orvane::EffectHandle> effect_, Drawers drawers)
        : ShapeAtom(pluginId_, inData_, suites_, std::move(effect_)), drawers_(std::move(drawers)) {}
    ~StrokeAtom() override {
        // The block's stream first, then the atom's own.
        parameters.scaleStream = nullptr;
        scaleStream.reset();
        releaseLastFirst(streams);
    }

    int type = 0;  // 1 Normal, 2 Faded
    double length = 0.0;
    double offset = 0.0;
    int segmentNumber = 0;
    double segmentLength = 0.0;
    double thickness = 0.0;
    double innerRadius = 0.0;
    double power = 0.0;
    bool invert = false;
    int fillStroke = 0;
    Orvane::Color<float> fillColor;
    Orvane::Color<float> strokeColor;
    double strokeWidth = 0.0;
    double opacity = 0.0;
    FillStrokeSettingsParameters settings;
    StreamList streams;
    std::unique_ptr<StreamBase> scaleStream;  // "Scale ", handed to the drawers through the block
    Block parameters;

    // Type 1 draws the Normal stroke, type 2 the Faded one, flat or in Texture Z; any other
    // type nothing.
    int draw(double t, const Orvane::Matrix3<double>& m, TransformParameters tp, DynamicParameters dp,
             const StaticParameters& sp) override {
        bool visible = false;
        if (const int err = refresh(t, streams, parameters.wipe, visible); err || !visible) return err;
        if (type != 1 && type != 2) return A_Err_NONE;
        return drawOn(t, sp.spriteStaticParameters != nullptr, type == 2, m, tp, dp, sp);
    }

protected:
    // The stroke's own placement of one draw, ending in prepareStroke and execute.
    virtual int drawOn(double t, bool texture, bool faded, const Orvane::Matrix3<double>& m,
                       const TransformParameters& tp, const DynamicParameters& dp, const StaticParameters& sp) = 0;

    // Binds "Length" to "Thickness", the "Scale" group, the rows after it and the wipe and
    // Settings groups, in that order.
    int bindStroke() {
        using Units::percent;
        Block& b = parameters;
        const std::function<int()> binds[] = {
            [&] { return addStream<double>(streams, P::kLength, length, percent); },
            [&] { return addStream<double>(streams, P::kOffset, offset, percent); },
            [&] { return addStream<int>(streams, P::kSegmentNumber, segmentNumber); },
            [&] { return addStream<double>(streams, P::kSegmentLength, segmentLength, percent); },
            [&] { return addStream<double>(streams, P::kThickness, thickness); },
            [&] { return addStream<double>(streams, P::kScaleInPoint, b.scaleInPoint); },
            [&] { return addStream<double>(streams, P::kScaleDuration, b.scaleDuration); },
            [&] { return bindScale(); },
            [&] { return addStream<double>(streams, P::kInnerRadius, innerRadius, percent); },
            [&] { return addStream<double>(streams, P::kPower, power); },
            [&] { return addStream<bool>(streams, P::kInvert, invert); },
            [&] { return addStream<int>(streams, P::kFillStroke, fillStroke); },
            [&] { return addStream<Orvane::Color<float>>(streams, P::kFillColor, fillColor); },
            [&] { return addStream<Orvane::Color<float>>(streams, P::kStrokeColor, strokeColor); },
            [&] { return addStream<double>(streams, P::kStrokeWidth, strokeWidth); },
            [&] { return addStream<double>(streams, P::kOpacity, opacity, percent); },
            [&] { return addWipeStreams(streams, P::kWipeFirst, b.wipe); },
            [&] { return addSettingsStreams(streams, P::kSettings + 1, settings); },
        };
        return firstError(binds);
    }

    // The dash pattern, widths, colours, opacity and rotation of one draw; false when nothing
    // is to be drawn. texture: no render scale on the widths.
    bool prepareStroke(bool texture, bool faded, const TransformParameters& tp, const DynamicParameters& dp,
                     const StaticParameters& sp) {
        constexpr double kMinSize = 1e-6;
        Block& b = parameters;
        if (length < kMinSize || segmentLength < kMinSize) return false;
        b.length = length;
        b.offset = offset;
        b.segmentNumber = segmentNumber;
        b.segmentLength = segmentLength;
        const double f = texture ? tp.graphicScale : sp.downsample.x * tp.graphicScale;
        b.width = thickness * f;
        if (hostFabs(b.width) < kMinSize) return false;
        // An animated profile may widen the stroke somewhere along it: the drawer decides.
        if ((!scaleStream || scaleStream->isConstant()) && b.width * b.scale < kMinSize) return false;
        if (faded) {
            b.fillColor = instanceFill(fillColor, dp, settings, sp);
            b.innerRatio = innerRadius;
            b.fadePower = power;
            b.invert = invert;
        } else {
            b.drawMode = fillStroke;
            instanceColors(b.fillColor, b.strokeColor, fillColor, strokeColor, dp, settings, sp);
            b.strokeWidth = strokeWidth * f;
        }
        if (!instanceOpacity(opacity, tp, b.opacity)) return false;
        b.rotation = tp.rotation;
        return true;
    }

    int execute(bool texture, bool faded, const StaticParameters& sp) {
        if (texture) return ShapeAtom::execute(faded ? drawers_.fadedTexture : drawers_.normalTexture, parameters, sp);
        return ShapeAtom::execute(faded ? drawers_.faded : drawers_.normal, parameters, sp);
    }

private:
    int bindScale() {
        auto stream = std::make_unique<Stream<double>>(pluginId, inData, suites, parameters.scale, Units::percent);
        const int err = stream->init(effectRef(), P::kScale);
        parameters.scaleStream = nullptr;
        scaleStream = std::move(stream);
        parameters.scaleStream = scaleStream.get();
        return err;
    }

    Drawers drawers_;
};

}  // namespace Common
