// The instance pipeline every geometric layout of the Molecule Repeater follows. A layout
// states only its own inputs (initRepeater into ownStreams_), how many instances it has and how
// it walks them; this class turns each placed instance into a child call (sprites or bake) or a
// seed with its matrices, with the transitions, scatter, colour transition and delays applied.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "Positioner/OutlinePosition.h"
#include "Sprite/SpriteRepeater.h"

namespace Common {

class SpriteLayoutRepeater : public SpriteRepeater {
public:
    using SpriteRepeater::SpriteRepeater;

protected:
    // One instance as its layout places it.
    struct Instance {
        Instance(int index, int count, int i, int j, int k, const Orvane::Vector3<double>& point, double timeShift)
            : index(index), count(count), i(i), j(j), k(k), point(point), timeShift(timeShift) {}

        int index;  // enumeration index: picks the colour-transition sample
        int count;  // instances of the whole walk
        int i, j, k;  // scatter indices along the first, second and third axis
        Orvane::Vector3<double> point;  // frame point (u, v, w) before the scatter offsets
        double timeShift;  // seconds taken off the child's time (ordered indices x delays)
        double turn = 0.0;  // radians added to the merged seed's rotation ("Auto Rotate")
        // Where a handed-back seed's local Z axis points ("Auto Orient"); none keeps the
        // orientation of the call.
        std::optional<Orvane::Vector3<double>> facing;
    };

    // Where the instances of one slot call go.
    class Walk {
    public:
        // Gets the merged seed, the world offset W, the folded scatter value, the instance, the
        // child's time (the walk's time less the instance's shift) and the error pending from the
        // colour transition; returns the error to keep pending.
        using Output = std::function<int(const SpriteSeed&, const Orvane::Vector3<double>&, const ScatterValue&,
                                         const Instance&, double, int)>;

        // Whether a walk of count instances, whose Random orders' tables hold tableEntries entries, may start; its
        // error ends the walk before it starts.
        using Admit = std::function<int(std::int64_t count, unsigned long long tableEntries)>;

        Walk(SpriteLayoutRepeater& repeater, double time, const StaticParameters& sp, const E& frame,
             const SpriteSeed& seed, bool handsBackSeeds, Output output);
        // A layout asks once it knows its count, before it builds anything per instance (the orders' tables).
        int admit(std::int64_t count, unsigned long long tableEntries) const {
            return admit_ ? admit_(count, tableEntries) : 0;
        }
        void setAdmit(Admit admit) { admit_ = std::move(admit); }
        // Runs the pipeline for one instance, one unit of the command's abort budget; a non-zero result ends the
        // walk and is its result.
        int place(const Instance& instance);
        const E& frame() const { return frame_; }
        // The time scatter values are keyed at and children run from: the call's time, unless a
        // layout plays its instances at a time of its own (the Layer layout's layer time).
        void setTime(double time) { time_ = time; }
        double time() const { return time_; }
        const StaticParameters& staticParameters() const { return sp_; }
        // True in the childless form, which hands back seeds instead of running a child.
        bool handsBackSeeds() const { return handsBackSeeds_; }

    private:
        SpriteLayoutRepeater& repeater_;
        double time_;
        const StaticParameters& sp_;
        E frame_;
        const SpriteSeed& seed_;
        bool handsBackSeeds_;
        Output output_;
        Admit admit_;
    };

    // Instances of the current values; 0 when the layout produces nothing.
    virtual std::int64_t instanceCount() const = 0;
    // The entries of the Random orders' tables a walk of the current values builds, where the layout knows its
    // instances and they are at most INT_MAX: by default the one-axis walk's over instanceCount().
    virtual unsigned long long orderTableEntries() const;
    // Hands every instance to walk.place in enumeration order, updating the transition groups
    // on the way; stops at and returns the first error.
    virtual int walkInstances(Walk& walk) = 0;
    // A layout's own change to an instance's merged seed, before the colour transition (the Layer
    // layout's layer map). An error is kept pending: the colour transition then keeps its last
    // colour and the instance ends the walk after it is handed on.
    virtual int adjustSeed(const Instance&, SpriteSeed&) { return 0; }
    // The orientation handed back with every seed: the axis rotation with "Repeater Axis Auto
    // Orient", else none. Layouts that orient instances themselves override it.
    virtual Orvane::Matrix4<double> orientation(const E& frame) const;

    // The one-axis walk (main and X orders, transitions and delays) over n instances; place
    // sets the point (and turn and facing) of the instance whose index it gets.
    int walkOneAxis(Walk& walk, int n, const std::function<void(Instance&)>& place);
    // The same where placing may fail: its error ends the walk before the instance is placed.
    int walkOneAxisChecked(Walk& walk, int n, const std::function<int(Instance&)>& place);
    // The entries of the one-axis walk's tables over n instances (main and X orders).
    unsigned long long oneAxisTableEntries(int n) const;
    // The inputs shared by the layouts that place instances along a closed outline.
    struct OutlineSettings {
        int count = 0;
        double share = 0.0;  // of the outline the instances take
        double depth = 0.0;
        double alignmentZ = 0.0;  // fraction
        double offset = 0.0;      // where the walk starts, a fraction of the outline
        bool autoRotate = false;
        bool autoOrient = false;  // bound only without a child
    };
    // The one-axis walk of settings.count instances at equal steps of their share of an outline
    // (at gives the point and angle of a fraction of it), spread over the depth along Z. "Auto
    // Rotate" adds the angle plus the "Repeater Z Axis"; "Auto Orient" points a seed's local Z
    // axis a quarter turn from the angle, in the outline's own plane.
    int walkOutline(Walk& walk, const OutlineSettings& settings, const std::function<OutlinePosition(double)>& at);
    // Binds the outline's depth, alignment, offset and turns, in that order, after the shape.
    int bindOutlineTail(OutlineSettings& settings);
    // Where instance i of n sits along an extent spread about an alignment (a fraction of it): from
    // -alignment x extent in n - 1 equal steps; a single instance sits at 0.
    static double spread(int i, int n, double extent, double alignment) {
        if (n <= 1) return 0.0;
        const double steps = double(n - 1);
        return (i - steps * alignment) * (extent / steps);
    }
    // Turns the local Z axis onto d: first about X by minus the pitch, then about Y by the yaw.
    static Orvane::Matrix4<double> orientationAlong(const Orvane::Vector3<double>& d);
    // The host's cosine, sine and atan2, which the outlines are placed with.
    double cosine(double a) const;
    double sine(double a) const;
    double arcTangent(double y, double x) const;

    // A layout that finds its source as it walks (a path, an outline, a layer) overrides it to false.
    bool knowsInstances() const override { return true; }
    bool layoutIsConstant() const override { return ownStreams_.empty(); }
    // instanceCount() at the time; 0 past INT_MAX, which the walk refuses.
    int countRepeaterInstances(double time, long long* count) override;
    int countRepeater(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, E frame,
                      SpriteSeed seed, FrameSpriteCount& count) override;
    int bakeRepeater(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, E frame,
                     SpriteSeed seed, const BakeStaticParameters& bp) override;
    int generateRepeater(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, E frame,
                         SpriteSeed seed, GeneratedSprites& out) override;
    int generateRepeater(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, E frame,
                         SpriteSeed seed, unsigned long long heldSprites, SpriteSeedList& out) override;

    StreamList ownStreams_;  // the layout's animated inputs

private:
    template <typename RunChild>
    int walkWithChild(double time, const Orvane::Matrix4<double>& parent, const StaticParameters& sp, const E& frame,
                      const SpriteSeed& seed, Walk::Admit admit, RunChild runChild);
};

}  // namespace Common
