// "AEGP Comp Suite": compositions.
#pragma once

#include "aegp_suites.h"

struct AEGP_CompSuite15 {
    A_Err (*AEGP_GetItemFromComp)(AEGP_CompH compH, AEGP_ItemH* itemPH);
    A_Err (*AEGP_GetCompFramerate)(AEGP_CompH compH, A_FpLong* fpsPF);
    A_Err (*AEGP_GetCompFrameDuration)(AEGP_CompH compH, A_Time* timeP);
};
