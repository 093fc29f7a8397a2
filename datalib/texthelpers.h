#pragma once

#include "tsmstring.h"
#include "tsmstringarray.h"

#include <cstdint>

// The library's free helpers: the case rule of every name look-up, interpolation, version texts
// and the tables that turn enumeration values into language-text ids.

// Lowers A to Z and Ä, Ö, Ü in place; no other character changes. Returns the text.
CTsmString& MakeStringLower(CTsmString& text);
// Compares lowered copies by UTF-16 code units: 1 when a sorts after b, -1 before, 0 equal.
int KvxcompareNoCase(const CTsmString& a, const CTsmString& b);
// 1 when an element equals the name by KvxcompareNoCase, else 0.
int NameEnthalten(const CTsmStringArray& names, const CTsmString& name);
// Why the library file cannot hold the name as the name of a record: the language text of the
// reason (empty or blanks only; a leading "[", which would read as a section or marker line; a
// line break or another control character; a blank at either end), 0 when it can.
unsigned int NamensMangel(const CTsmString& name);
// The straight line through (x1, y1) and (x2, y2) at x, also outside the interval. With x1 and
// x2 too close together: y1 when y1 and y2 are (nearly) equal, else a box (text 3296) and 0.
float InterpoliereLinear(float x1, float x2, float x, float y1, float y2);
// "a.b.c.d" of a version number a·10000 + b·1000 + c·10 + d, e.g. 45019 gives "4.5.1.9".
CTsmString getVersionString(uint32_t version);
// 1 when the name contains the library marker (text 3621) without regard to case.
int IstBiboName(const CTsmString& name);
bool DateiVorhanden(const CTsmString& path);
// The value of the first decimal digit in the text, -1 when it has none.
int ErsteZiffer(const CTsmString& text);

// Language-text ids of enumeration values. A value without a text raises error 3162 with the
// function's name as the detail; the argument is compared as a 16-bit value.
unsigned int getMonatAbkIDS(uint16_t month);
unsigned int getEinspeiseIDS(uint16_t target);
unsigned int getAbsorberRichtungIDS(uint16_t direction);
unsigned int getAbsorberFeuchteIDS(uint16_t moisture);
unsigned int getBetriebsweiseIDS(uint16_t mode);
unsigned int getWPmediumIDS(uint16_t medium);
unsigned int getSolarkollektorIDS(uint16_t kind);
unsigned int getGeraeteaufstellungIDS(uint16_t installation);
unsigned int getWaermeverteilungIDS(uint16_t distribution);
unsigned int getWawaBereitungAazIDS(uint16_t kind);
unsigned int getWawaBereitungIDS(uint16_t kind);
unsigned int getPufferSpeicherIDS(uint16_t kind);
unsigned int getBauartIDS(uint16_t kind);
// These tables hold no value yet: every call raises error 3162.
unsigned int getSondenartIDS(uint16_t kind);
unsigned int getGebaeudetypIDS(uint16_t kind);
unsigned int getALKlaufzeitIDS(uint16_t kind);
unsigned int getALKstufeIDS(uint16_t kind);
unsigned int getHeizlastIDS(uint16_t kind);
unsigned int getVerbrBerechArtIDS(uint16_t kind);
unsigned int getVerbrBerechAusIDS(uint16_t kind);
unsigned int getAbluftmodulIDS(uint16_t kind);
