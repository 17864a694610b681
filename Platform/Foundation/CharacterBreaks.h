#pragma once

#include <unicode/brkiter.h>

// The thread's iterator over characters as a person sees them (graphemes: "🇨🇳", "é"), made once
// per thread, as one is costly to make and not safe to share; null when ICU cannot make it. Each
// use sets its own text. For the .cpp files that use ICU, as IcuSupport.h.
icu::BreakIterator* characterBreaks();
