// The basic suite: the host's directory of callback suites, looked up by name and version.
#pragma once

#include "host_types.h"

typedef int32_t SPErr;

// Results of the basic suite; the values are this host interface's own.
enum : SPErr {
    kSPNoError = 0,
    kSPSuiteNotFoundError = 0x53214664,  // 'S!Fd': no such suite, or it was refused
    kSPBadParameterError = 0x5061726d,   // 'Parm': null name or out-pointer, release without acquire
};

struct SPBasicSuite {
    SPErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
    SPErr (*ReleaseSuite)(const char* name, int32_t version);
    A_Boolean (*IsEqual)(const char* token1, const char* token2);
    SPErr (*AllocateBlock)(size_t size, void** block);
    SPErr (*FreeBlock)(void* block);
};
