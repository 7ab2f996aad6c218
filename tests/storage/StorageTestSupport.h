#pragma once
// A scratch folder under /tmp that is removed with everything in it, and a capture of what
// the engine logs while a test runs (the shared one of every test program).
#include "support/LogCapture.h"
#include "support/TempDir.h"
