#include "AEGP_SuiteHandler.h"
#include "pf_effect.h"

// The entry points' exception barrier turns the integer into the command's result.
void AEGP_SuiteHandler::MissingSuiteError() const { throw static_cast<int>(PF_Err_BAD_CALLBACK_PARAM); }
