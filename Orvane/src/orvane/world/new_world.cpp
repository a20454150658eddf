/*
 * Makes and frees a host pixel world owned by a NewWorld. The constructor allocates an empty layer
 * record and points world_ at it. init fills that record once at the requested depth: 8 and 16
 * bits go through the handler's World Suite 1, and 32-bit float goes through World Suite 2,
 * acquired only for the call. dispose, which the destructor runs, frees the pixels through the
 * suite matching the depth init recorded.
 */
#include "AEFX_SuiteHelper.h"
#include "orvane/world/world.h"

namespace Orvane {

namespace {

constexpr const char* kLoadFailed = "Couldn't load suite.";
constexpr const char* kReleaseFailed = "Couldn't release suite.";

}  // namespace

NewWorld::NewWorld(PF_InData* in_data, PF_OutData* out_data, AEGP_SuiteHandler& suites)
    : in_data_(in_data), out_data_(out_data), suites_(suites), record_(std::make_unique<PF_LayerDef>()) {
    // world_ points at the record from construction on, so the world can be read even before init
    // has made any pixels.
    world_ = record_.get();
}

NewWorld::~NewWorld() {
    try {
        dispose();
    } catch (...) {
        // Only a missing World Suite 1 throws, and it was acquired when the pixels were made.
    }
}

PF_Err NewWorld::init(Bpc bpc, int width, int height, bool clear) {
    if (created_) return PF_Err_NONE;
    // bpc_ and created_ are set before the size check, so init runs at most once. Any later call,
    // even one after a rejected size, returns PF_Err_NONE.
    bpc_ = bpc;
    created_ = true;
    if (width < 0 || height < 0) return PF_Err_BAD_CALLBACK_PARAM;

    const PF_NewWorldFlags clearFlag = clear ? PF_NewWorldFlag_CLEAR_PIXELS : PF_NewWorldFlag_NONE;
    switch (bpc) {
        case Bpc::Float32:
            return makeFloatWorld(width, height, clear);
        case Bpc::Bits16:
            return suites_.WorldSuite1()->new_world(in_data_->effect_ref, width, height,
                                                    clearFlag | PF_NewWorldFlag_DEEP_PIXELS, record_.get());
        case Bpc::Bits8:
            return suites_.WorldSuite1()->new_world(in_data_->effect_ref, width, height, clearFlag, record_.get());
    }
    // This is reached only for a bpc outside the three cases, and no pixels are made.
    return PF_Err_NONE;
}

PF_Err NewWorld::makeFloatWorld(int width, int height, bool clear) {
    const PF_WorldSuite2* worlds = nullptr;
    PF_Err err = AEFX_AcquireSuite(in_data_, out_data_, kPFWorldSuite, kPFWorldSuiteVersion2, kLoadFailed, &worlds);
    if (err) return err;
    err = worlds->PF_NewWorld(in_data_->effect_ref, width, height, clear, PF_PixelFormat_ARGB128, record_.get());
    const PF_Err released = AEFX_ReleaseSuite(in_data_, out_data_, kPFWorldSuite, kPFWorldSuiteVersion2, kReleaseFailed);
    // The suite is released even when creation failed. The creation error takes precedence over a
    // release error.
    return err ? err : released;
}

void NewWorld::dispose() {
    // Null data means init made no pixels, so there is nothing to free.
    if (!record_->data) return;
    if (bpc_ == Bpc::Float32) {
        const PF_WorldSuite2* worlds = nullptr;
        if (AEFX_AcquireSuite(in_data_, out_data_, kPFWorldSuite, kPFWorldSuiteVersion2, kLoadFailed, &worlds)) return;
        worlds->PF_DisposeWorld(in_data_->effect_ref, record_.get());
        AEFX_ReleaseSuite(in_data_, out_data_, kPFWorldSuite, kPFWorldSuiteVersion2, kReleaseFailed);
    } else {
        suites_.WorldSuite1()->dispose_world(in_data_->effect_ref, record_.get());
    }
}

}  // namespace Orvane
