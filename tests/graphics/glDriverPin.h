// The driver pin now lives in the test support library; this path stays for the game harness.
#pragma once

#include "../support/glDriverPin.h"
