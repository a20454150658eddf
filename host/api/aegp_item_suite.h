// "AEGP Item Suite": project items (compositions, footage).
#pragma once

#include "aegp_suites.h"

struct AEGP_ItemSuite13 {
    A_Err (*AEGP_GetItemDimensions)(AEGP_ItemH itemH, A_long* widthPL, A_long* heightPL);
};
