#pragma once

/*
 * The binary interface between the program and its optional module libraries (solar thermal,
 * photovoltaics, reports, earth-air preheating, special ground probe).
 *
 * A module is a shared library in the program's folder, named "tsmsolar.so", "tsmpv.so",
 * "tsmreport.so", "tsmerdluft.so" or "tsmSpezSonde.so". The program loads it by absolute path
 * from its own folder only, never through the library search path. Only C types cross the
 * boundary; every function below has C linkage and runs on the program's user-interface thread,
 * one call at a time.
 *
 * Exports of every module:
 *
 *   void tsm_file_version(uint32_t* ms, uint32_t* ls);
 *       The module's file version as the two 32-bit halves (ms = major << 16 | minor,
 *       ls = build << 16 | revision). The program needs at least 4.7.0.0 (TSM_MODULE_MIN_VERSION
 *       as major * 10000 + minor * 1000 + build * 10 + revision).
 *
 *   int32_t tsm_ordinal_1(uint32_t command, const TsmText* in, TsmText* out);
 *       Every command, initialisation included. in holds the arguments, each followed by the
 *       separator TSM_SEPARATOR ("\u00A7#\u00A7"); a command without arguments gets an empty
 *       text. out arrives empty. Nonzero means success and out holds the result fields, each
 *       followed by the separator; zero means failure and out holds the error text (empty when
 *       the user was already told or cancelled).
 *
 * Further exports by module ("tsm_ordinal_N" for ordinal N; a module lacking one of its ordinals
 * is not used at all):
 *
 *   solar (ordinals 1, 2, 3):
 *     int32_t tsm_ordinal_2(uint32_t id, TsmValue* value);            resolved, never called
 *     int32_t tsm_ordinal_3(const TsmText* names, uint32_t id, const TsmValue* value, int32_t flush);
 *         A value of a solar system's record changed: names is the system's name followed by
 *         the separator, flush is nonzero when the program writes its data file at once.
 *   photovoltaics (ordinals 1, 2, 3): 2 and 3 resolved, never called; any signature.
 *   reports (ordinals 1 to 4):
 *     int32_t tsm_ordinal_2(uint32_t id, TsmValue* value);        read a value: fill value
 *     int32_t tsm_ordinal_3(uint32_t id, const TsmValue* value);  write a value
 *     int32_t tsm_ordinal_4(uint32_t id, const TsmValue* value);  answer to a data request
 *   earth-air, special ground probe (ordinal 1 only).
 *
 * Initialisation (solar command 11, photovoltaics 1396, reports 151): the first argument is the
 * address of a TsmResourceHost as a decimal number; the report module gets, as its second
 * argument, the address of a TsmReportHost. Both stay valid until the program ends. While
 * command 159 (make the report) runs, the report module asks for each value it needs by calling
 * the report host's request with the data id and status 0; the program answers synchronously,
 * before request returns, through tsm_ordinal_4. The module ends a report with request(context,
 * 0, status): status 0 or 10 for a report made, below 100 an error code, 100 or more nothing.
 */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The argument separator "\u00A7#\u00A7" in UTF-16 code units. */
#define TSM_SEPARATOR_UNITS                                                                                  \
    {                                                                                                        \
        0x00A7, 0x0023, 0x00A7                                                                               \
    }
#define TSM_SEPARATOR_LENGTH 3
#define TSM_MODULE_MIN_VERSION 47000u
/* Export name of ordinal N is TSM_ORDINAL_PREFIX followed by N in decimal. */
#define TSM_ORDINAL_PREFIX "tsm_ordinal_"

/*
 * A text owned by the program: UTF-16 code units, not null-terminated. A module reads data and
 * length, and replaces the text only through assign, which copies the given units into the
 * program's storage and updates data and length. data may be null when length is 0.
 */
typedef struct TsmText TsmText;
struct TsmText {
    const uint16_t* data;
    uint32_t length;
    void* owner; /* the program's; a module leaves it alone */
    void (*assign)(TsmText* self, const uint16_t* data, uint32_t length);
};

/* Type tags of a TsmValue: the tags of the program's typed values. */
enum TsmValueType {
    TSM_VALUE_EMPTY = 0,
    TSM_VALUE_FLOAT = 1,
    TSM_VALUE_STRING = 2,
    TSM_VALUE_UINT = 3,
    TSM_VALUE_INT = 4,
    TSM_VALUE_BOOL = 5,
    TSM_VALUE_LONG = 6,
    TSM_VALUE_USHORT = 7,
    TSM_VALUE_ULONG = 8
};

/*
 * A tagged value: number.f for FLOAT, number.i for INT, BOOL (0 or 1) and LONG, number.u for
 * UINT, USHORT and ULONG, text for STRING. A module that fills a value sets type and the payload
 * (a text through text.assign).
 */
typedef struct TsmValue {
    int32_t type;
    union {
        float f;
        int32_t i;
        uint32_t u;
    } number;
    TsmText text;
} TsmValue;

/* Resources of the language in use (language table, report templates, pictures), found by type
 * ("LNG", "HTML", "BITMAP", ...) and id; nonzero when found. The bytes stay valid until the
 * program ends. */
typedef struct TsmResourceHost {
    int32_t (*find)(void* context, const char* type, uint32_t id, const void** data, uint32_t* size);
    void* context;
} TsmResourceHost;

/* The report module's line back to the program (see above). The result is 0. */
typedef struct TsmReportHost {
    intptr_t (*request)(void* context, uint32_t code, int32_t status);
    void* context;
} TsmReportHost;

typedef void (*TsmFileVersionFunc)(uint32_t* ms, uint32_t* ls);
typedef int32_t (*TsmCommandFunc)(uint32_t command, const TsmText* in, TsmText* out);
typedef int32_t (*TsmSolarSetFunc)(const TsmText* names, uint32_t id, const TsmValue* value, int32_t flush);
typedef int32_t (*TsmReportGetFunc)(uint32_t id, TsmValue* value);
typedef int32_t (*TsmReportSetFunc)(uint32_t id, const TsmValue* value);

#ifdef __cplusplus
}
#endif
