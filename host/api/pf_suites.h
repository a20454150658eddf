// PF suites: function tables the host hands out through the basic suite.
#pragma once

#include "pf_extras.h"

#define kPFHandleSuite "PF Handle Suite"
// Pass this name and version together to SPBasicSuite::AcquireSuite to get this table, and the
// same pair to ReleaseSuite; every suite below pairs its name and version macros the same way.
#define kPFHandleSuiteVersion2 2
struct PF_HandleSuite2 {
    PF_Handle (*host_new_handle)(A_HandleSize size);
    void* (*host_lock_handle)(PF_Handle h);
    void (*host_unlock_handle)(PF_Handle h);
    void (*host_dispose_handle)(PF_Handle h);
    A_HandleSize (*host_get_handle_size)(PF_Handle h);
    // The handle is passed by pointer, so the call can hand back a different handle in its place;
    // keep using the one it leaves in *h.
    PF_Err (*host_resize_handle)(A_HandleSize new_size, PF_Handle* h);
};

typedef A_long PF_NewWorldFlags;
// The flags are separate bits and can be combined: PF_NewWorldFlag_CLEAR_PIXELS |
// PF_NewWorldFlag_DEEP_PIXELS is 3.
enum : PF_NewWorldFlags { PF_NewWorldFlag_NONE = 0, PF_NewWorldFlag_CLEAR_PIXELS = 1, PF_NewWorldFlag_DEEP_PIXELS = 2 };

#define kPFWorldSuite "PF World Suite"
#define kPFWorldSuiteVersion1 1
struct PF_WorldSuite1 {
    PF_Err (*new_world)(PF_ProgPtr effect_ref, A_long width, A_long height, PF_NewWorldFlags flags,
                        PF_EffectWorld* world);
    PF_Err (*dispose_world)(PF_ProgPtr effect_ref, PF_EffectWorld* world);
};

#define kPFWorldSuiteVersion2 2
// Version 2 replaces the flag word with a boolean for clearing and an explicit pixel format, which
// PF_GetPixelFormat reads back from a world.
struct PF_WorldSuite2 {
    PF_Err (*PF_NewWorld)(PF_ProgPtr effect_ref, A_long width, A_long height, PF_Boolean clear_pix,
                          PF_PixelFormat pixel_format, PF_EffectWorld* world);
    PF_Err (*PF_DisposeWorld)(PF_ProgPtr effect_ref, PF_EffectWorld* world);
    PF_Err (*PF_GetPixelFormat)(const PF_EffectWorld* world, PF_PixelFormat* pixel_format);
};

// The callback gets back the refcon given to iterate_generic, the index of the thread running it,
// its own piece index i and the total iterationsL.
typedef PF_Err (*PF_IterateGenericFunc)(void* refconPV, A_long thread_indexL, A_long i, A_long iterationsL);

#define kPFIterate8Suite "PF Iterate8 Suite"
#define kPFIterate8SuiteVersion1 1
struct PF_Iterate8Suite1 {
    // iterationsL of -1 asks for one piece per worker thread.
    PF_Err (*iterate_generic)(A_long iterationsL, void* refconPV, PF_IterateGenericFunc fn_func);
};

#define kPFParamUtilsSuite "PF Param Utils Suite"
#define kPFParamUtilsSuiteVersion2 2
struct PF_ParamUtilsSuite2 {
    PF_Err (*PF_UpdateParamUI)(PF_ProgPtr effect_ref, PF_ParamIndex param_index, const PF_ParamDef* defP);
};

#define kPFAdvAppSuite "PF AE Adv App Suite"
#define kPFAdvAppSuiteVersion2 2
struct PF_AdvAppSuite2 {
    PF_Err (*PF_InfoDrawText)(const A_char* line1Z0, const A_char* line2Z0);
    PF_Err (*PF_InfoDrawText3)(const A_char* line1Z0, const A_char* line2Z0, const A_char* line3Z0);
};

#define kPFSampling8Suite "PF Sampling8 Suite"
#define kPFSampling16Suite "PF Sampling16 Suite"
#define kPFSamplingFloatSuite "PF SamplingFloat Suite"
#define kPFSamplingSuiteVersion1 1
// One template serves all three sampling suites; only the pixel type written to dst_pixel differs,
// and each of the three names pairs with kPFSamplingSuiteVersion1.
template <typename Pixel>
struct PF_SamplingSuite1 {
    PF_Err (*nn_sample)(PF_ProgPtr effect_ref, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, Pixel* dst_pixel);
    PF_Err (*subpixel_sample)(PF_ProgPtr effect_ref, PF_Fixed x, PF_Fixed y, const PF_SampPB* params,
                              Pixel* dst_pixel);
    PF_Err (*area_sample)(PF_ProgPtr effect_ref, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, Pixel* dst_pixel);
};
typedef PF_SamplingSuite1<PF_Pixel> PF_Sampling8Suite1;
typedef PF_SamplingSuite1<PF_Pixel16> PF_Sampling16Suite1;
typedef PF_SamplingSuite1<PF_PixelFloat> PF_SamplingFloatSuite1;

// The drawing reference is declared by name only, so this header can hand out a pointer to it
// without knowing its layout.
struct _DRAWBOT_DrawRef;
#define kPFEffectCustomUISuite "PF Effect Custom UI Suite"
#define kPFEffectCustomUISuiteVersion1 1
struct PF_EffectCustomUISuite1 {
    PF_Err (*PF_GetDrawingReference)(const PF_ContextH effect_contextH, _DRAWBOT_DrawRef** referenceP0);
};

// Suites whose tables are declared by the headers of the features that use them.
#define kPFPathQuerySuite "PF Path Query Suite"
#define kPFPathQuerySuiteVersion1 1
// These two types are incomplete here. pf_path_suites.h holds the full tables and includes this
// header, so code that calls through them includes that file instead.
struct PF_PathQuerySuite1;
#define kPFPathDataSuite "PF Path Data Suite"
#define kPFPathDataSuiteVersion1 1
struct PF_PathDataSuite1;
#define kPFEffectUISuite "PF Effect UI Suite"
#define kPFEffectUISuiteVersion1 1
struct PF_EffectUISuite1 {
    PF_Err (*PF_SetOptionsButtonName)(PF_ProgPtr effect_ref, const A_char* nameZ);
};
