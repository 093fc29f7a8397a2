#pragma once

// Control exports of the stand-in modules (tests only): what they answer and what they record.
// Texts are UTF-16 without terminator, given with their length.

#include <stdint.h>

extern "C" {
// Back to the start: version 4.7.0.0, no answers, empty log, no requests.
using StandinResetFn = void (*)();
using StandinSetVersionFn = void (*)(uint32_t ms, uint32_t ls);
// The answer to a command through ordinal 1: its result and its output text. A command without
// an answer succeeds with an empty output when it is an initialisation (11, 1396, 151) or the
// report run (159), and otherwise fails with the text "unknown command <n>".
using StandinSetAnswerFn = void (*)(uint32_t command, int32_t ok, const uint16_t* text, uint32_t length);
// The value ordinal 2 gives for an id (type tag, number bits, text); ids without one fail.
using StandinSetValueFn = void (*)(uint32_t id, int32_t ok, int32_t type, uint32_t bits, const uint16_t* text,
                                   uint32_t length);
// The result of ordinal 3 or 4 (default success).
using StandinSetResultFn = void (*)(int32_t ordinal, int32_t ok);
// While command 159 runs: request each id in turn, then end with the status.
using StandinSetRequestsFn = void (*)(const uint32_t* ids, uint32_t count, int32_t endStatus);
// Store mode (off at first): commands without a configured answer keep what they are given, as
// the solar module does: gains by system and destination (16 stores, 15 answers), collector yield
// rows (40 stores "t#y1#...#y12#" texts, 39 answers their fields, 32 the twelve yields of the
// first row at or above the temperature, else of the last); other commands succeed. The solar
// stand-in also loads the records of a solar system (14) and a collector (49) into the program's
// data provider, as the module does.
using StandinSetStoreFn = void (*)(int32_t on);
// Whether the report run ends with the end request (default) or returns without it.
using StandinSetEndFn = void (*)(int32_t send);
// Every call, one line each: "1|command|input", "2|id", "3|id|type|value", "3|names|id|type|value|flush"
// (solar), "4|id|type|value", "R|code|status" for a request made.
using StandinLogFn = const uint16_t* (*)(uint32_t* length);
// Looks the resource up through the resource host the module got at initialisation; the size,
// or -1 when not found or when there is no host.
using StandinResourceSizeFn = int32_t (*)(const char* type, uint32_t id);
}
