#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text helpers used all over the app: presence and containment tests, the Latin initial and
// transliteration of (usually Chinese) names, the masked form of a login name and
// percent-encoding. Texts are UTF-8; pure functions, any thread.
//
//   firstCharactor("张三");   // "Z"
//   getPinyin("张三");        // "Zhang San"
//   noBindName("13812345678");  // "138****5678"

// Literal, case-sensitive; an empty `part` is never found.
bool myContainsString(std::string_view text, std::string_view part);

bool isExist(std::string_view text);

// The name moved from Mandarin to Latin letters without diacritics, every word capitalised
// (first letter upper case, the rest lower case). Chinese characters are read a run at a time, so
// that a word keeps its reading (重庆 reads "Chong Qing", 重 alone "Zhong"), and are set apart by a
// space from a letter beside them.
std::string getPinyin(std::string_view name);

// What ordering names by their transcription compares: the transcription of the name's first 64
// characters, less the invisible ones in front (formatting, white space, joiners, an accent that
// stands alone), however long the name is; names alike that far sort as equals. Its first
// character is the name's firstCharactor.
std::string pinyinSortKey(std::string_view name);

// The first character of the name's pinyinSortKey as a person sees it (a grapheme: "🇨🇳", not half
// of it): a Chinese name gives the upper-case initial of its first syllable as read in its word
// (重庆 gives C), a Latin name its capitalised first letter, a leading digit or symbol comes back
// unchanged. A name with nothing visible to spell in its first 64 characters gives "#", the index
// title of names without a letter. Only the first characters the letter depends on are read, and
// each such beginning once per thread.
std::string firstCharactor(std::string_view name);

// How many characters the process has spelled in Latin letters, on any thread: what transcribing
// names cost, which tests bound for long lists.
size_t transcribedCharacterCount();

// An e-mail address (any text with "@") stays as it is; otherwise the 4th to 7th characters
// become "****", so a mobile number keeps its first three and last four digits. A shorter text
// keeps at most its first three characters in front of the "****".
std::string noBindName(std::string_view loginName);

// UTF-8 bytes, every byte that may not stand in a URL written as "%XX"; ASCII letters, digits
// and "!$&'()*+,-./:;=?@_~%#[]" stay as they are.
std::string URLEncodedString(std::string_view text);
