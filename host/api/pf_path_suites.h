// "PF Path Query Suite" and "PF Path Data Suite": the mask paths of the effect's
// layer (checked out at a time) and measuring and evaluating any host path
// (mask or text outline) by arc length.
#pragma once

#include "pf_suites.h"

typedef A_u_long PF_PathID;  // a mask's unique path identifier; 0 = none
typedef struct _PF_PathOutline* PF_PathOutlinePtr;
typedef struct _PF_PathSegPrep* PF_PathSegPrepPtr;

// Coordinates in the layer's pixels at the command's downsampling; tangents are
// offsets from their vertex.
struct PF_PathVertex {
    PF_FpLong x, y;
    PF_FpLong tan_in_x, tan_in_y;
    PF_FpLong tan_out_x, tan_out_y;
};

struct PF_PathQuerySuite1 {
    PF_Err (*PF_NumPaths)(PF_ProgPtr effect_ref, A_long* num_pathsPL);
    // The unique identifier of the layer's mask at path_index (0 = first).
    PF_Err (*PF_PathInfo)(PF_ProgPtr effect_ref, A_long path_index, PF_PathID* path_idP);
    // The path at a layer time (what_time / time_scale); check it in again.
    PF_Err (*PF_CheckoutPath)(PF_ProgPtr effect_ref, PF_PathID unique_id, A_long what_time, A_long time_step,
                             A_u_long time_scale, PF_PathOutlinePtr* pathPP);
    PF_Err (*PF_CheckinPath)(PF_ProgPtr effect_ref, PF_PathID unique_id, PF_Boolean changedB, PF_PathOutlinePtr pathP);
};

// Segment i runs from vertex i to vertex i + 1 (a closed path's last segment back to
// vertex 0). Lengths of a segment need a preparation, released with
// PF_PathCleanupSegLength before the path goes away.
struct PF_PathDataSuite1 {
    PF_Err (*PF_PathIsOpen)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, PF_Boolean* openPB);
    PF_Err (*PF_PathNumSegments)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long* num_segmentsPL);
    PF_Err (*PF_PathVertexInfo)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_pointL,
                               PF_PathVertex* vertexP);
    PF_Err (*PF_PathPrepareSegLength)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_segL,
                                     A_long frequencyL, PF_PathSegPrepPtr* length_prepPP);
    PF_Err (*PF_PathGetSegLength)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_segL,
                                 PF_PathSegPrepPtr* length_prepP0, PF_FpLong* lengthPF);
    // The point at arc length lengthF from the segment's start and the first
    // derivative of the segment's curve there.
    PF_Err (*PF_PathEvalSegLengthDeriv1)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP,
                                        PF_PathSegPrepPtr* length_prepP0, A_long which_segL, PF_FpLong lengthF,
                                        PF_FpLong* xPF, PF_FpLong* yPF, PF_FpLong* deriv1xPF, PF_FpLong* deriv1yPF);
    PF_Err (*PF_PathCleanupSegLength)(PF_ProgPtr effect_ref, PF_PathOutlinePtr pathP, A_long which_segL,
                                     PF_PathSegPrepPtr* length_prepP);
};
