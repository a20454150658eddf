// AEGP suites: the project-level services of the host.
#pragma once

#include "pf_suites.h"

// Results of the AEGP suites; the values are this host interface's own.
enum : A_Err {
    // Zero means success, so a result can be tested against zero; any nonzero value is a failure
    // code.
    A_Err_NONE = 0,
    A_Err_GENERIC = 1,
    A_Err_STRUCT = 2,
    A_Err_PARAMETER = 3,  // null or unknown argument
    A_Err_ALLOC = 4,      // out of memory
};

// The identifier AEGP_RegisterWithAEGP writes out, passed back to the later calls that take a
// plugin_id.
typedef A_long AEGP_PluginID;
typedef void* AEGP_GlobalRefcon;
typedef A_long AEGP_InstalledEffectKey;
typedef A_long AEGP_MemFlag;
typedef struct _AEGP_MemHandle* AEGP_MemHandle;
typedef A_u_long AEGP_MemSize;

// Each handle points to its own incomplete struct, so the compiler rejects a layer handle where a
// composition handle is expected, and none can be dereferenced here.
typedef struct _AEGP_LayerH* AEGP_LayerH;
typedef struct _AEGP_CompH* AEGP_CompH;
typedef struct _AEGP_ItemH* AEGP_ItemH;
typedef struct _AEGP_EffectRefH* AEGP_EffectRefH;
typedef struct _AEGP_StreamRefH* AEGP_StreamRefH;
typedef struct _AEGP_MaskRefH* AEGP_MaskRefH;
typedef struct _AEGP_TextOutlinesH* AEGP_TextOutlinesH;
typedef struct _AEGP_MaskOutlineValH* AEGP_MaskOutlineValH;
// Layer identifiers are plain unsigned integers rather than opaque handles, so they can be stored
// and compared.
typedef A_u_long AEGP_LayerIDVal;

// A suite is acquired by its name string together with a version number, and these macros pair the
// two.
#define kAEGPUtilitySuite "AEGP Utility Suite"
#define kAEGPUtilitySuiteVersion7 7
#define kAEGPUtilitySuiteVersion11 11
struct AEGP_UtilitySuite7 {
    A_Err (*AEGP_RegisterWithAEGP)(AEGP_GlobalRefcon global_refcon, const A_char* plugin_name,
                                   AEGP_PluginID* plugin_id);
    // These two calls bracket changes into one undo step, so each start needs a matching end.
    A_Err (*AEGP_StartUndoGroup)(const A_char* undo_name);
    A_Err (*AEGP_EndUndoGroup)();
    A_Err (*AEGP_ExecuteScript)(AEGP_PluginID plugin_id, const A_char* utf8_script, A_Boolean platform_encoding,
                                AEGP_MemHandle* result, AEGP_MemHandle* error);
};
// Version 11 keeps version 7's table layout for the calls this system makes.
typedef AEGP_UtilitySuite7 AEGP_UtilitySuite11;

#define kAEGPIterateSuite "AEGP Iterate Suite"
#define kAEGPIterateSuiteVersion1 1
struct AEGP_IterateSuite1 {
    A_Err (*AEGP_GetNumThreads)(A_long* num_threadsPL);
};

// The flags are separate bits (1 and 2), so CLEAR and QUIET can be combined.
enum : AEGP_MemFlag { AEGP_MemFlag_NONE = 0, AEGP_MemFlag_CLEAR = 1, AEGP_MemFlag_QUIET = 2 };
#define kAEGPMemorySuite "AEGP Memory Suite"
#define kAEGPMemorySuiteVersion1 1
struct AEGP_MemorySuite1 {
    A_Err (*AEGP_NewMemHandle)(AEGP_PluginID plugin_id, const A_char* whatZ, AEGP_MemSize size, AEGP_MemFlag flags,
                               AEGP_MemHandle* memPH);
    A_Err (*AEGP_FreeMemHandle)(AEGP_MemHandle memH);
    // Writes a pointer to the handle's memory through ptr_to_ptr; each lock is paired with
    // AEGP_UnlockMemHandle.
    A_Err (*AEGP_LockMemHandle)(AEGP_MemHandle memH, void** ptr_to_ptr);
    A_Err (*AEGP_UnlockMemHandle)(AEGP_MemHandle memH);
    A_Err (*AEGP_GetMemHandleSize)(AEGP_MemHandle memH, AEGP_MemSize* sizeP);
};

// Suites whose tables are declared by the headers of the features that use them.
#define kAEGPStreamSuite "AEGP Stream Suite"
#define kAEGPStreamSuiteVersion9 9
// Only a forward declaration: code that calls through this table must also include the header that
// defines it.
struct AEGP_StreamSuite9;
#define kAEGPDynamicStreamSuite "AEGP Dynamic Stream Suite"
#define kAEGPDynamicStreamSuiteVersion5 5
struct AEGP_DynamicStreamSuite5;
#define kAEGPKeyframeSuite "AEGP Keyframe Suite"
#define kAEGPKeyframeSuiteVersion4 4
struct AEGP_KeyframeSuite4;
#define kAEGPCompSuite "AEGP Comp Suite"
#define kAEGPCompSuiteVersion15 15
struct AEGP_CompSuite15;
#define kAEGPCameraSuite "AEGP Camera Suite"
#define kAEGPCameraSuiteVersion2 2
struct AEGP_CameraSuite2;
#define kAEGPItemSuite "AEGP Item Suite"
#define kAEGPItemSuiteVersion13 13
struct AEGP_ItemSuite13;
#define kAEGPPFInterfaceSuite "AEGP PF Interface Suite"
#define kAEGPPFInterfaceSuiteVersion1 1
struct AEGP_PFInterfaceSuite1;
#define kAEGPLightSuite "AEGP Light Suite"
#define kAEGPLightSuiteVersion2 2
struct AEGP_LightSuite2;
#define kAEGPEffectSuite "AEGP Effect Suite"
#define kAEGPEffectSuiteVersion2 2
// Two version numbers are named for the effect suite; version 3 derives from version 2 and adds no
// members.
#define kAEGPEffectSuiteVersion3 3
struct AEGP_EffectSuite2;
struct AEGP_EffectSuite3;
#define kAEGPTextLayerSuite "AEGP Text Layer Suite"
#define kAEGPTextLayerSuiteVersion1 1
struct AEGP_TextLayerSuite1;
#define kAEGPLayerSuite "AEGP Layer Suite"
#define kAEGPLayerSuiteVersion13 13
struct AEGP_LayerSuite13;
#define kAEGPLayerMaskSuite "AEGP Layer Mask Suite"
#define kAEGPLayerMaskSuiteVersion6 6
struct AEGP_LayerMaskSuite6;
