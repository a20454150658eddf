#include "support/repeater_fixture.h"

#include <utility>

#include "sim/project_services.h"

namespace RepeaterTest {

namespace {

// The group's point parameters, all placed at the layer centre (no offset).
constexpr int kPointOffsets[] = {kCenter, kTransition + Transition::kPosition, kTransitionX + Transition::kPosition,
                                 kTransitionY + Transition::kPosition};

// Only the effect, the layer and the time scale are set here; the time is left to the caller.
Sim::CommandSetup setupOn(Sim::EffectInstance* effect, Sim::Layer& layer) {
    Sim::CommandSetup setup;
    setup.effect = effect;
    setup.layer = &layer;
    setup.timeScale = layer.composition().timeScale();
    return setup;
}

// Each of the atom's two own parameters: an unnamed float slider at 0, filling the slots before
// the group.
Sim::Param ownSlider() {
    Sim::Param p{};
    p.def.param_type = PF_Param_FLOAT_SLIDER;
    p.value = Sim::ParamValue({0.0});
    return p;
}

}  // namespace

// Repeaters go first, then the handle they were given, the suites and the scope, all before the
// host's ledgers are checked.
void RepeaterFixture::TearDown() {
    repeaters.clear();
    handle.reset();
    suites.reset();
    scope.reset();
    HostTest::TearDown();
}

void RepeaterFixture::addAtomElement() {
    Sim::ProjectServices& services = host.projectServices();
    const AEGP_InstalledEffectKey key = services.installStandIn("OrvaneTestAtom", {ownSlider(), ownSlider()});
    element = &services.applyStandIn(layer, *services.installed(key));
    base = kAtomBase;
    // This scope lives only for the setup call and is closed when the function returns.
    Sim::CommandScope setup(host, setupOn(element, layer));
    // On failure the ASSERT returns from this function, and the points are left uncentred.
    ASSERT_EQ(Common::RepeaterParamsSetup(setup.inData(), base), PF_Err_NONE);
    // With every point on the layer centre, the repeater starts with no offset.
    for (int offset : kPointOffsets) set(offset, {kCentre, kCentre});
}

void RepeaterFixture::addRepeaterElement() {
    Sim::ProjectServices& services = host.projectServices();
    const AEGP_InstalledEffectKey key = services.installStandIn("OrvaneTestRepeater", {});
    element = &services.applyStandIn(layer, *services.installed(key));
    base = Common::Repeater::kEffectorBase;
    Sim::CommandScope setup(host, setupOn(element, layer));
    // The common setup, the group at base and the Target setup run in this order, matching the
    // element's list of Molecule ID, group and Target.
    ASSERT_EQ(Common::CommonParamsSetup(setup.inData(), 1), PF_Err_NONE);
    ASSERT_EQ(Common::RepeaterParamsSetup(setup.inData(), base), PF_Err_NONE);
    ASSERT_EQ(Common::EffectorParamsSetup(setup.inData(), Common::Repeater::kTargetIndex), PF_Err_NONE);
    for (int offset : kPointOffsets) set(offset, {kCentre, kCentre});
}

// Offsets are relative to base, so the same offset reaches the same group parameter in either
// element form.
void RepeaterFixture::set(int offset, std::vector<double> value) {
    element->param(base + offset).value.setConstant(std::move(value));
}

void RepeaterFixture::animate(int offset, std::vector<Sim::Keyframe> keys) {
    element->param(base + offset).value.setKeyframes(std::move(keys));
}

void RepeaterFixture::startCommand(double time, A_long downsampleNum) {
    // Everything built in the previous command is released, in the same order as TearDown, because
    // it was built on that command's in_data and suites.
    repeaters.clear();
    handle.reset();
    suites.reset();
    scope.reset();
    Sim::CommandSetup setup = setupOn(element, layer);
    setup.time = time;
    // The downsample is num / 2: the default 2 gives 2/2 = 1, full resolution, and 1 gives half.
    setup.downsampleX = {downsampleNum, 2};
    setup.downsampleY = {downsampleNum, 2};
    scope = std::make_unique<Sim::CommandScope>(host, setup);
    suites = std::make_unique<AEGP_SuiteHandler>(inData()->pica_basicP);
    AEGP_LayerH layerH = nullptr;
    // The effect's layer, looked up through the PF interface suite, is what the handle is
    // initialised with.
    ASSERT_EQ(suites->PFInterfaceSuite1()->AEGP_GetEffectLayer(inData()->effect_ref, &layerH), A_Err_NONE);
    handle = std::make_shared<Orvane::EffectHandle>(kPluginId, inData(), *suites);
    ASSERT_EQ(handle->init(layerH, 0), PF_Err_NONE);
    // Clearing the logs after the handle's init means readTimes sees only the reads made after it.
    host.projectServices().clearLogs();
}

std::vector<std::shared_ptr<Common::Atom>> RepeaterFixture::recorders(int count) {
    std::vector<std::shared_ptr<Common::Atom>> children;
    // Children get ids 0 to count - 1 and all write to the one fixture log.
    for (int id = 0; id < count; ++id) children.push_back(std::make_shared<RecordingAtom>(inData(), *suites, log, id));
    return children;
}

Common::Repeater* RepeaterFixture::atomForm(int repeaterType, int* err) {
    std::shared_ptr<Common::Atom> out;
    const int code = Common::Repeater::create(kPluginId, inData(), *suites, {kCentre, kCentre}, handle, 4, repeaterType,
                                              base, true, recorders(1), out);
    // When the caller passes err, the code is handed back and the EXPECT passes; otherwise any
    // nonzero code fails the test.
    if (err) *err = code;
    EXPECT_TRUE(err || code == 0) << code;
    // The cast yields null when create left out empty, and that null is still stored and returned.
    auto repeater = std::dynamic_pointer_cast<Common::Repeater>(out);
    repeaters.push_back(repeater);
    return repeater.get();
}

Common::Repeater* RepeaterFixture::effectorForm(int repeaterType, int* err) {
    std::shared_ptr<Common::Effector> out;
    // Unlike the atom form, no children are passed here.
    const int code =
        Common::Repeater::create(kPluginId, inData(), *suites, {kCentre, kCentre}, handle, 2, repeaterType, out);
    if (err) *err = code;
    EXPECT_TRUE(err || code == 0) << code;
    auto repeater = std::dynamic_pointer_cast<Common::Repeater>(out);
    repeaters.push_back(repeater);
    return repeater.get();
}

int RepeaterFixture::draw(Common::Repeater& repeater, double t, const Orvane::Matrix3<double>& m) {
    // Uses the fixture's tp, dp and sp, which a test may change before drawing.
    return repeater.draw(t, m, tp, dp, sp);
}

std::vector<double> RepeaterFixture::drawTimes() const {
    std::vector<double> times;
    // Times are listed in the order the draws happened, across all children.
    for (const Draw& d : log) times.push_back(d.t);
    return times;
}

std::vector<double> RepeaterFixture::readTimes(int offset) {
    std::vector<double> times;
    for (const Sim::StreamRead& read : host.projectServices().streamReads()) {
        // Only reads of this element at the absolute index base + offset are kept.
        if (read.owner == element && read.index == base + offset) {
            // The time is value / scale; for example 30 / 30 gives 1.0 second.
            times.push_back(double(read.time.value) / double(read.time.scale));
        }
    }
    return times;
}

}  // namespace RepeaterTest
