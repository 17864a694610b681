# Fails when the code of the app (Platform/, src/, app/) makes, opens, locks, renames or removes
# anything by its path. Whatever it keeps lies below the data folder, where a folder may be a link
# or a mount someone put there: every such call goes through the folders opened by descriptor
# (Platform/Foundation/DirectoryWalk.h, reached by DataFile.h and FileIO.h). The few files that make
# such a call name it in DataFolderCallsAllowed.txt, each with its reason.
#
#   cmake -DSOURCE_DIR=<the source tree> -P tests/checks/DataFolderCalls.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(before "(^|[^A-Za-z0-9_])")
set(call "[ \t]*\\(")
set(byPath
  # The standard library's changes of the file system.
  "${before}(std::)?(filesystem|fs)::(remove|remove_all|rename|create_directory|create_directories|create_symlink|create_directory_symlink|create_hard_link|copy|copy_file|copy_symlink|permissions|resize_file|last_write_time)${call}"
  "${before}std::(remove|rename)${call}"
  "${before}(std::)?(basic_)?o?fstream[^A-Za-z0-9_]"
  # The system's calls, as this code spells them, and those of C's library by any spelling.
  "${before}::(open|openat|openat2|creat|mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|chmod|fchmodat|chown|lchown|fchownat|truncate|mkfifo|mkfifoat|mknod|mknodat|flock|lockf|remove|utimensat|utimes)${call}"
  "(^|[^A-Za-z0-9_:.>])(fopen|freopen|mkdir|mkdirat|unlink|unlinkat|rmdir|renameat|renameat2|linkat|symlink|symlinkat|chmod|fchmodat|mkfifo|flock|openat|creat)${call}")

# "<file> <call> -- <why>", a line each.
file(STRINGS "${CMAKE_CURRENT_LIST_DIR}/DataFolderCallsAllowed.txt" allowLines)
set(allowed "")
foreach(line IN LISTS allowLines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([^ ]+) ([^ ]+) -- (.+)$")
    message(FATAL_ERROR "An allowed call needs a file, the call and why: ${line}")
  endif()
  list(APPEND allowed "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/Platform/*.cpp" "${SOURCE_DIR}/Platform/*.h"
  "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h"
  "${SOURCE_DIR}/app/*.cpp" "${SOURCE_DIR}/app/*.h")
set(found "")
set(refused "")
foreach(source IN LISTS sources)
  # A line a list element: the characters CMake's lists give a meaning are taken out first.
  file(READ "${SOURCE_DIR}/${source}" text)
  string(REGEX REPLACE "[][;\\]" " " text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(code MATCHES "^[ \t]*#")
      continue()
    endif()
    foreach(pattern IN LISTS byPath)
      string(REGEX MATCHALL "${pattern}" matches "${code}")
      foreach(match IN LISTS matches)
        string(REGEX REPLACE "^[^A-Za-z:]" "" name "${match}")
        string(REGEX REPLACE "[^A-Za-z0-9_:]+$" "" name "${name}")
        list(APPEND found "${source} ${name}")
        if(NOT "${source} ${name}" IN_LIST allowed)
          string(STRIP "${line}" shown)
          list(APPEND refused "${source}:${number}: ${name} by path: ${shown}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

foreach(entry IN LISTS allowed)
  if(NOT entry IN_LIST found)
    list(APPEND refused "DataFolderCallsAllowed.txt: ${entry} is no longer made, take it off the list")
  endif()
endforeach()

if(refused)
  list(JOIN refused "\n" text)
  message(FATAL_ERROR "Calls that reach the data folder by path, not through a folder opened by "
                      "descriptor (Platform/Foundation/DataFile.h):\n${text}")
endif()
list(LENGTH found count)
message(STATUS "No call reaches the data folder by path (${count} allowed).")
