#pragma once

#include <framework/scriptedui.h>

// The scripted UI service of the running test; a new one is installed before every test, and a
// box the test did not expect, or an expectation left unused, fails the test.
fw::ScriptedUi& testUi();
