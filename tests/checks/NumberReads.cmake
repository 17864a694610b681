# Fails when the code of the app (Platform/, src/, app/) turns text or a Value into a number by its
# own means: C's and the standard library's readers of numbers in text, digits read one by one,
# input string streams, or a cast of what Value::integer(), number() or intValue() gave to a
# narrower type. A reply's number is
# read in one place, Value::numberAs (Platform/Foundation/Value.h), which reads a number that is not
# finite or that its type cannot hold as a missing one; a reader of its own would clamp, wrap or
# take it at its word. The few files that make such a call name it in NumberReadsAllowed.txt, each
# with its reason. The chat client (Platform/Chat) reads its relay's numbers through a reader of its
# own, Platform/Chat/ChatNumbers.h, and is left out.
#
#   cmake -DSOURCE_DIR=<the source tree> -P tests/checks/NumberReads.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(before "(^|[^A-Za-z0-9_])")
set(call "[ \t]*\\(")
set(readers "\\.(integer|number|intValue)[ \t]*\\([ \t]*\\)")
set(narrow "int|long|short|unsigned|signed|char|float|int8_t|int16_t|int32_t|uint8_t|uint16_t|uint32_t|uint64_t|size_t|long long|unsigned int|unsigned long|unsigned long long")
set(patterns
  # Readers of a number in text, by any spelling: std::, :: or bare.
  "${before}(std::|::)?(stoi|stol|stoll|stoul|stoull|stof|stod|stold|atoi|atol|atoll|atof|strtol|strtoll|strtoul|strtoull|strtod|strtof|strtold|strtoimax|strtoumax|from_chars|sscanf|vsscanf)${call}"
  # Digits read one by one: a reader of one's own.
  "-[ \t]*'0'"
  # A stream that a number could be read from with >>.
  "${before}(std::)?(basic_istringstream|istringstream|basic_stringstream|stringstream|istrstream)[^A-Za-z0-9_]"
  # What a reader gave, cast: to double it stays what it was, to anything else it may wrap or clamp.
  "static_cast[ \t]*<[^>]+>[ \t]*\\([^;]*${readers}"
  "\\([ \t]*(${narrow})[ \t]*\\)[ \t]*\\(?[^;]*${readers}"
  "${before}(${narrow})[ \t]*\\([^;]*${readers}")

include("${CMAKE_CURRENT_LIST_DIR}/CheckedSources.cmake")
read_allowed_calls("${CMAKE_CURRENT_LIST_DIR}/NumberReadsAllowed.txt")
list(FILTER sources EXCLUDE REGEX "^Platform/Chat/")
macro(count_number_read)
  if(NOT match MATCHES "^static_cast[ \t]*<[ \t]*(double|CGFloat)[ \t]*>")
    if(match MATCHES "${readers}")
      set(name "cast")
    elseif(match MATCHES "'0'$")
      set(name "digit")
    else()
      string(REGEX REPLACE "^[^A-Za-z:]" "" name "${match}")
      string(REGEX REPLACE "^(std)?::" "" name "${name}")
      string(REGEX REPLACE "[^A-Za-z0-9_].*$" "" name "${name}")
    endif()
    count_call("${name}" "${name}")
  endif()
endmacro()
scan_sources(patterns count_number_read)
end_check("NumberReadsAllowed.txt"
          "Numbers read by hand, not through Value::numberAs (Platform/Foundation/Value.h)"
          "Every number is read through Value::numberAs")
