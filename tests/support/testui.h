#pragma once

#include <framework/scriptedui.h>

#include <QStringList>

#include <functional>

// The scripted UI service of the running test; a new one is installed before every test, and a
// box the test did not expect, or an expectation left unused, fails the test.
fw::ScriptedUi& testUi();

// Runs a call that must fail with the user exception after showing `boxes` boxes, each answered
// with OK; gives their texts.
QStringList failingBoxTexts(const std::function<void()>& call, int boxes);
