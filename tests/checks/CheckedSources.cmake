# What the source checks share: the allow-list each keeps, "<file> <call> <times> -- <why>" a line,
# read into `allowed` and `times_<file call>`; the app's sources they scan, into `sources`; the scan
# of every line of those; and the check's end. A call made more often than its line allows is
# refused by the check.
macro(read_allowed_calls listFile)
  file(STRINGS "${listFile}" allowLines)
  set(allowed "")
  foreach(line IN LISTS allowLines)
    if(line MATCHES "^#" OR line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^([^ ]+) ([^ ]+) ([1-9][0-9]*) -- (.+)$")
      message(FATAL_ERROR "An allowed call needs a file, the call, how often and why: ${line}")
    endif()
    list(APPEND allowed "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
    string(MAKE_C_IDENTIFIER "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}" id)
    set(times_${id} ${CMAKE_MATCH_3})
  endforeach()
  file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/Platform/*.cpp" "${SOURCE_DIR}/Platform/*.h"
    "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
    "${SOURCE_DIR}/app/*.cpp" "${SOURCE_DIR}/app/*.h")
endmacro()

# Counts a call named `name` on line `number` of `source`, and refuses it past its allowance.
macro(count_call name shownAs)
  string(MAKE_C_IDENTIFIER "${source} ${name}" id)
  if(NOT DEFINED made_${id})
    set(made_${id} 0)
  endif()
  math(EXPR made_${id} "${made_${id}} + 1")
  if(NOT DEFINED times_${id} OR made_${id} GREATER times_${id})
    string(STRIP "${line}" shown)
    list(APPEND refused "${source}:${number}: ${shownAs}: ${shown}")
  endif()
endmacro()

# Refuses each allowance larger than what the sources make, and counts into `count` what they make.
macro(refuse_unused_allowances listName)
  set(count 0)
  foreach(entry IN LISTS allowed)
    string(MAKE_C_IDENTIFIER "${entry}" id)
    if(NOT DEFINED made_${id})
      set(made_${id} 0)
    endif()
    if(made_${id} LESS times_${id})
      list(APPEND refused "${listName}: ${entry} is made ${made_${id}} times, "
                          "not ${times_${id}}: lower it or take it off the list")
    endif()
    math(EXPR count "${count} + ${made_${id}}")
  endforeach()
endmacro()

# The lines of `source` into `lines`, a line a list element: the characters CMake's lists give a
# meaning are taken out first.
function(read_source_lines source)
  file(READ "${SOURCE_DIR}/${source}" text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" text "${text}")
  set(lines "${text}" PARENT_SCOPE)
endfunction()

# The code of `text` into `out`: without its "//" comment (not a "//" in a string such as
# "https://...", which would hide the rest of the line), and nothing of an #include.
function(code_of_line text out)
  string(REGEX REPLACE "(^|[ \t])//.*$" "" code "${text}")
  if(code MATCHES "^[ \t]*#[ \t]*include")
    set(code "")
  endif()
  set(${out} "${code}" PARENT_SCOPE)
endfunction()

# For every match of each pattern of the list `patternsVar` in the code of every line of `sources`,
# runs the macro named `handler` with `source`, `number`, `line`, `pattern` and `match` set.
macro(scan_sources patternsVar handler)
  set(refused "")
  foreach(source IN LISTS sources)
    read_source_lines("${source}")
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      code_of_line("${line}" code)
      foreach(pattern IN LISTS ${patternsVar})
        string(REGEX MATCHALL "${pattern}" matches "${code}")
        foreach(match IN LISTS matches)
          cmake_language(CALL ${handler})
        endforeach()
      endforeach()
    endforeach()
  endforeach()
endmacro()

# Ends the check: it fails, saying `failure` and each call refused, when any was; otherwise it says
# `passed` with how many allowed calls the sources make.
macro(end_check listName failure passed)
  refuse_unused_allowances("${listName}")
  if(refused)
    list(JOIN refused "\n" text)
    message(FATAL_ERROR "${failure}:\n${text}")
  endif()
  message(STATUS "${passed} (${count} allowed).")
endmacro()
