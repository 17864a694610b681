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
// (first letter upper case, the rest lower case). Each Chinese character is spelled as it reads
// alone, and set apart from a letter beside it by a space.
std::string getPinyin(std::string_view name);

// getPinyin of the name's first 64 characters: what ordering names by their transcription reads
// of them, however long they are; names alike that far sort as equals.
std::string pinyinSortKey(std::string_view name);

// The first character of the name as a person sees it (a grapheme: "🇨🇳", not half of it), in
// Latin letters and capitalised: a Chinese name gives the upper-case initial of its first
// syllable, a leading digit or symbol comes back unchanged. Invisible characters (formatting,
// white space, joiners) are passed over, and so is an accent that stands alone. A name with
// nothing visible to spell in its first 64 characters gives "#", the index title of names
// without a letter. However long the name, only its beginning is read.
std::string firstCharactor(std::string_view name);

// How many characters this thread has spelled in Latin letters: what transcribing names cost,
// which tests bound for long lists.
size_t transcribedCharacterCount();

// An e-mail address (any text with "@") stays as it is; otherwise the 4th to 7th characters
// become "****", so a mobile number keeps its first three and last four digits. A shorter text
// keeps at most its first three characters in front of the "****".
std::string noBindName(std::string_view loginName);

// UTF-8 bytes, every byte that may not stand in a URL written as "%XX"; ASCII letters, digits
// and "!$&'()*+,-./:;=?@_~%#[]" stay as they are.
std::string URLEncodedString(std::string_view text);
