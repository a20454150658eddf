// "AEGP Camera Suite": type and film size of camera layers.
#pragma once

#include "aegp_suites.h"

// Camera kinds written by AEGP_GetCameraType; NONE is -1, outside the range of the real kinds,
// which count up from 0.
typedef A_long AEGP_CameraType;
enum : AEGP_CameraType {
    AEGP_CameraType_NONE = -1,
    AEGP_CameraType_PERSPECTIVE = 0,
    AEGP_CameraType_ORTHOGRAPHIC = 1,
};

// Says which dimension of the film AEGP_GetCameraFilmSize measures; NONE is 0 here, not -1 as in
// the camera type.
typedef A_long AEGP_FilmSizeUnits;
enum : AEGP_FilmSizeUnits {
    AEGP_FilmSizeUnits_NONE = 0,
    AEGP_FilmSizeUnits_HORIZONTAL = 1,
    AEGP_FilmSizeUnits_VERTICAL = 2,
    AEGP_FilmSizeUnits_DIAGONAL = 3,
};

// Function table the host fills; each call returns an A_Err and writes its results through the
// pointer arguments.
struct AEGP_CameraSuite2 {
    A_Err (*AEGP_GetCameraType)(AEGP_LayerH camera_layerH, AEGP_CameraType* camera_typeP);
    A_Err (*AEGP_GetCameraFilmSize)(AEGP_LayerH camera_layerH, AEGP_FilmSizeUnits* film_size_unitsP,
                                    A_FpLong* film_sizePF0);
};
