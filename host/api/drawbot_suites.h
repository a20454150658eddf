// DRAWBOT: the host's drawing suites for custom UI (guides, custom parameters).
#pragma once

#include "host_types.h"

// Zero means success. Every suite function returns a DRAWBOT_Err, so a caller can stop at the
// first non-zero result.
typedef A_long DRAWBOT_Err;  // non-zero is an error (not a PF_Err)

// Each ref points to an incomplete struct, so the plug-in can only pass it back to suite functions
// and never read through it. The separate struct tags make passing a SurfaceRef where a DrawRef is
// expected a compile error.
typedef struct _DRAWBOT_DrawRef* DRAWBOT_DrawRef;
typedef struct _DRAWBOT_SupplierRef* DRAWBOT_SupplierRef;
typedef struct _DRAWBOT_SurfaceRef* DRAWBOT_SurfaceRef;
typedef struct _DRAWBOT_ObjectRef* DRAWBOT_ObjectRef;
// Path, pen, brush and font refs all alias DRAWBOT_ObjectRef. The compiler therefore won't catch a
// pen passed where a path is expected, and any of them can go to RetainObject or ReleaseObject.
typedef DRAWBOT_ObjectRef DRAWBOT_PathRef;
typedef DRAWBOT_ObjectRef DRAWBOT_PenRef;
typedef DRAWBOT_ObjectRef DRAWBOT_BrushRef;
typedef DRAWBOT_ObjectRef DRAWBOT_FontRef;

struct DRAWBOT_ColorRGBA {
    float red, green, blue, alpha;
};
struct DRAWBOT_PointF32 {
    float x, y;
};
// Unlike PF_LRect, this rectangle stores a size rather than a far edge. The integer rect {10, 20,
// 110, 70} becomes {10, 20, 100, 50}.
struct DRAWBOT_RectF32 {
    float left, top, width, height;
};

typedef A_long DRAWBOT_TextAlignment;
enum : DRAWBOT_TextAlignment { kDRAWBOT_TextAlignment_Left = 0, kDRAWBOT_TextAlignment_Center = 1, kDRAWBOT_TextAlignment_Right = 2 };
typedef A_long DRAWBOT_TextTruncation;
enum : DRAWBOT_TextTruncation { kDRAWBOT_TextTruncation_None = 0, kDRAWBOT_TextTruncation_End = 1, kDRAWBOT_TextTruncation_EndEllipsis = 2, kDRAWBOT_TextTruncation_PathEllipsis = 3 };
typedef A_long DRAWBOT_AntiAliasPolicy;
enum : DRAWBOT_AntiAliasPolicy { kDRAWBOT_AntiAliasPolicy_None = 0, kDRAWBOT_AntiAliasPolicy_Low = 1, kDRAWBOT_AntiAliasPolicy_Medium = 2, kDRAWBOT_AntiAliasPolicy_High = 3 };
typedef A_long DRAWBOT_FillType;
// The two fill types differ only on overlapping or nested subpaths. For two nested circles drawn
// in the same direction, winding fills the inner one and even-odd leaves it hollow.
enum : DRAWBOT_FillType { kDRAWBOT_FillType_EvenOdd = 0, kDRAWBOT_FillType_Winding = 1 };

#define kDRAWBOT_DrawSuite "DRAWBOT Draw Suite"
#define kDRAWBOT_DrawSuite_Version1 1
struct DRAWBOT_DrawbotSuite1 {
    // One DrawRef yields both halves of a drawing pass. The supplier creates pens, brushes, fonts
    // and paths, and the surface draws with them.
    DRAWBOT_Err (*GetSupplier)(DRAWBOT_DrawRef in_drawbot_ref, DRAWBOT_SupplierRef* out_supplierP);
    DRAWBOT_Err (*GetSurface)(DRAWBOT_DrawRef in_drawbot_ref, DRAWBOT_SurfaceRef* out_surfaceP);
};

#define kDRAWBOT_SupplierSuite "DRAWBOT Supplier Suite"
#define kDRAWBOT_SupplierSuite_Version1 1
struct DRAWBOT_SupplierSuite1 {
    // in_size is the stroke width. An object made by any New* call is given back with
    // ReleaseObject, and each RetainObject needs a release of its own.
    DRAWBOT_Err (*NewPen)(DRAWBOT_SupplierRef in_supplier_ref, const DRAWBOT_ColorRGBA* in_colorP, float in_size,
                          DRAWBOT_PenRef* out_penP);
    DRAWBOT_Err (*NewBrush)(DRAWBOT_SupplierRef in_supplier_ref, const DRAWBOT_ColorRGBA* in_colorP,
                            DRAWBOT_BrushRef* out_brushP);
    // Text support is queried separately. NewDefaultFont and DrawString are only useful when
    // out_supports_textB comes back true.
    DRAWBOT_Err (*SupportsText)(DRAWBOT_SupplierRef in_supplier_ref, A_Boolean* out_supports_textB);
    DRAWBOT_Err (*GetDefaultFontSize)(DRAWBOT_SupplierRef in_supplier_ref, float* out_font_sizeF);
    DRAWBOT_Err (*NewDefaultFont)(DRAWBOT_SupplierRef in_supplier_ref, float in_font_sizeF, DRAWBOT_FontRef* out_fontP);
    DRAWBOT_Err (*NewPath)(DRAWBOT_SupplierRef in_supplier_ref, DRAWBOT_PathRef* out_pathP);
    DRAWBOT_Err (*RetainObject)(DRAWBOT_ObjectRef in_obj_ref);
    DRAWBOT_Err (*ReleaseObject)(DRAWBOT_ObjectRef in_obj_ref);
};

#define kDRAWBOT_SurfaceSuite "DRAWBOT Surface Suite"
#define kDRAWBOT_SurfaceSuite_Version1 1
struct DRAWBOT_SurfaceSuite1 {
    // Pushes and pops nest in pairs. State changed after a push, such as the anti-alias policy, is
    // not carried past the matching pop.
    DRAWBOT_Err (*PushStateStack)(DRAWBOT_SurfaceRef in_surface_ref);
    DRAWBOT_Err (*PopStateStack)(DRAWBOT_SurfaceRef in_surface_ref);
    DRAWBOT_Err (*PaintRect)(DRAWBOT_SurfaceRef in_surface_ref, const DRAWBOT_ColorRGBA* in_colorP,
                             const DRAWBOT_RectF32* in_rectPR);
    DRAWBOT_Err (*FillPath)(DRAWBOT_SurfaceRef in_surface_ref, DRAWBOT_BrushRef in_brush_ref,
                            DRAWBOT_PathRef in_path_ref, DRAWBOT_FillType in_fill_type);
    DRAWBOT_Err (*StrokePath)(DRAWBOT_SurfaceRef in_surface_ref, DRAWBOT_PenRef in_pen_ref,
                              DRAWBOT_PathRef in_path_ref);
    // The string is UTF-16 (A_UTF16Char), so 8-bit text has to be widened before it is drawn.
    DRAWBOT_Err (*DrawString)(DRAWBOT_SurfaceRef in_surface_ref, DRAWBOT_BrushRef in_brush_ref,
                              DRAWBOT_FontRef in_font_ref, const A_UTF16Char* in_stringP,
                              const DRAWBOT_PointF32* in_originP, DRAWBOT_TextAlignment in_alignment_style,
                              DRAWBOT_TextTruncation in_truncation_style, float in_truncation_width);
    DRAWBOT_Err (*SetAntiAliasPolicy)(DRAWBOT_SurfaceRef in_surface_ref, DRAWBOT_AntiAliasPolicy in_policy);
    DRAWBOT_Err (*GetAntiAliasPolicy)(DRAWBOT_SurfaceRef in_surface_ref, DRAWBOT_AntiAliasPolicy* out_policyP);
};

#define kDRAWBOT_PathSuite "DRAWBOT Path Suite"
#define kDRAWBOT_PathSuite_Version1 1
struct DRAWBOT_PathSuite1 {
    // A path is built by MoveTo, then LineTo or BezierTo segments, with Close joining the last
    // point back to the start of the subpath.
    DRAWBOT_Err (*MoveTo)(DRAWBOT_PathRef in_path_ref, float in_x, float in_y);
    DRAWBOT_Err (*LineTo)(DRAWBOT_PathRef in_path_ref, float in_x, float in_y);
    // A cubic segment: pt1 and pt2 are the control points and pt3 is the end point, starting from
    // the current point.
    DRAWBOT_Err (*BezierTo)(DRAWBOT_PathRef in_path_ref, const DRAWBOT_PointF32* in_pt1P,
                            const DRAWBOT_PointF32* in_pt2P, const DRAWBOT_PointF32* in_pt3P);
    DRAWBOT_Err (*AddRect)(DRAWBOT_PathRef in_path_ref, const DRAWBOT_RectF32* in_rectPR);
    DRAWBOT_Err (*AddArc)(DRAWBOT_PathRef in_path_ref, const DRAWBOT_PointF32* in_centerP, float in_radius,
                          float in_start_angle, float in_sweep);
    DRAWBOT_Err (*Close)(DRAWBOT_PathRef in_path_ref);
};

// The four suites a custom-UI drawing pass holds at once.
struct DRAWBOT_Suites {
    // Each suite pointer is obtained on its own, so any of the four can be null when its
    // acquisition failed.
    DRAWBOT_DrawbotSuite1* drawbot_suiteP;
    DRAWBOT_SupplierSuite1* supplier_suiteP;
    DRAWBOT_SurfaceSuite1* surface_suiteP;
    DRAWBOT_PathSuite1* path_suiteP;
};
