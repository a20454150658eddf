/* The packed version word every effect reports: 1.0.0, release, build 1. A bare macro,
   so that the Windows resource script can use it. */
#pragma once

#define ORVANE_EFFECT_VERSION_WORD 0x80601
