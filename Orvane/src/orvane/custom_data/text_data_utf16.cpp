// Default value and arbitrary-data callbacks of the UTF-16 text parameter.
#include "orvane/custom_data/text_data_utf16.h"

#include "stored_text.h"

namespace Orvane {

// Decodes the fixed units buffer up to its first zero, at most 511 units.
UTF16String TextDataUTF16::Data::text() const { return StoredText::read(units, sizeof units); }

PF_Err TextDataUTF16::NewDefaultData(PF_InData* in_data, PF_OutData*, void*, PF_Handle* handle,
                                     const UTF16String& defaultText) {
    // Both callbacks forward to StoredValue with the text format, which holds the handle logic.
    return StoredText::newDefault(in_data, defaultText, handle);
}

PF_Err TextDataUTF16::HandleData(PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*,
                                 PF_ArbParamsExtra* extra, int paramId) {
    return StoredText::handleData(in_data, extra, paramId);
}

}  // namespace Orvane
