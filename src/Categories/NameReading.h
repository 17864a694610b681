#pragma once

#include <string_view>

#include <unicode/unistr.h>

// Names read in Latin letters as the Mandarin-to-Latin transform reads them, without diacritics,
// every word capitalised. Chinese characters are read a run at a time, so that a word's reading
// holds: 重庆 reads "Chong Qing", though 重 alone reads "Zhong". Any thread. For the .cpp files that
// use ICU, as IcuSupport.h.

// The whole text.
icu::UnicodeString latinReading(const icu::UnicodeString& text);

// What a name is filed and sorted by: the reading of its first 64 characters, less the invisible
// ones in front (formatting, white space, joiners, an accent standing alone). However long the
// name, only that beginning is read. Empty when nothing visible is left.
icu::UnicodeString nameReading(std::string_view name);

// As much of nameReading as its first character takes: the reading of the first visible character
// with as many after it as the transform's rules look at to read it. Empty when nameReading is.
icu::UnicodeString letterReading(std::string_view name);
