# Fails when the code of the app (Platform/, src/, app/) makes, opens, locks, renames or removes
# anything by its path, or reads a file's bytes other than through FileReading. Whatever it keeps
# lies below the data folder, where a folder may be a link or a mount someone put there: every such
# call goes through the folders opened by descriptor (Platform/Foundation/DirectoryWalk.h, reached
# by DataFile.h and FileIO.h). Whatever it reads may be of any size: every read goes through
# FileReading (Platform/Foundation/FileReading.h), which refuses a file past its cap unread. The
# few files that make such a call name it in DataFolderCallsAllowed.txt, each with its reason.
#
#   cmake -DSOURCE_DIR=<the source tree> -P tests/checks/DataFolderCalls.cmake

cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(before "(^|[^A-Za-z0-9_])")
set(call "[ \t]*\\(")
set(fsChanges "remove|remove_all|rename|create_directory|create_directories|create_symlink|create_directory_symlink|create_hard_link|copy|copy_file|copy_symlink|permissions|resize_file|last_write_time")
set(byPath
  # The standard library's changes of the file system; another name for std::filesystem or its
  # changes would hide them.
  "${before}(std::)?(filesystem|fs)::(${fsChanges})${call}"
  "${before}(namespace[ \t]+[A-Za-z0-9_]+[ \t]*=|using[ \t]+namespace)[ \t]*(::)?std::filesystem[^A-Za-z0-9_:]"
  "${before}using[ \t]+(::)?std::filesystem::(${fsChanges})[^A-Za-z0-9_]"
  "${before}std::(remove|rename|fopen|freopen)${call}"
  "${before}(std::)?(basic_)?([io]?fstream|filebuf)[^A-Za-z0-9_]"
  # The system's calls, as this code spells them, and those of C's library by any spelling but the
  # bare remove( and open(, which members of the same name use.
  "${before}::(open|openat|openat2|creat|mkdir|mkdirat|rmdir|unlink|unlinkat|rename|renameat|renameat2|link|linkat|symlink|symlinkat|chmod|fchmodat|chown|lchown|fchownat|truncate|mkfifo|mkfifoat|mknod|mknodat|flock|lockf|remove|utimensat|utimes|fopen|freopen|mkstemp|mkostemp|mkdtemp)${call}"
  "(^|[^A-Za-z0-9_:.>])(fopen|freopen|mkdir|mkdirat|unlink|unlinkat|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|chmod|fchmodat|mkfifo|flock|openat|creat|truncate|mkstemp|mkostemp|mkdtemp)${call}")
set(fileReads "read|pread|pread64|readv|preadv|preadv2|fread|fgets|fdopen|mmap|mmap64|sendfile|copy_file_range|splice")
set(reads
  "${before}(std)?::(${fileReads})${call}"
  # Bare, as a call is written: after an operator or a bracket, or first on its line, with the
  # arguments each of these calls takes, so that neither a declaration of a member of the name
  # ("Result read(const Path& file, ...") nor a call of a function object ("read(abandoned)") is one.
  "(^|[=(,!?{}]|return)[ \t]*(${fileReads})${call}[^)]*,"
  # Libraries' readers of a file named by its path.
  "${before}stbi_(load|load_16|loadf|info|is_hdr|is_16_bit)(_from_file(_16)?)?${call}"
  "${before}cairo_image_surface_create_from_png${call}"
  "${before}(xml|html)(Ctxt)?(Read|Parse)File${call}")

include("${CMAKE_CURRENT_LIST_DIR}/CheckedSources.cmake")
read_allowed_calls("${CMAKE_CURRENT_LIST_DIR}/DataFolderCallsAllowed.txt")
set(patterns ${byPath} ${reads})
macro(count_file_call)
  string(REGEX REPLACE "^[^A-Za-z:]" "" name "${match}")
  string(REGEX REPLACE "[^A-Za-z0-9_:]+$" "" name "${name}")
  if(pattern IN_LIST reads)
    # The name alone, of a match that may begin with what stands before it ("= read") and end in
    # its arguments.
    string(REGEX REPLACE "\\(.*$" "" name "${name}")
    string(REGEX REPLACE "^.*[^A-Za-z0-9_:]" "" name "${name}")
    set(what "read of a file")
  else()
    set(what "by path")
  endif()
  count_call("${name}" "${name} ${what}")
endmacro()
scan_sources(patterns count_file_call)
string(CONCAT failure "Calls that reach the data folder by path, not through a folder opened by "
                      "descriptor (Platform/Foundation/DataFile.h), or read a file other than "
                      "through FileReading (Platform/Foundation/FileReading.h)")
end_check("DataFolderCallsAllowed.txt" "${failure}"
          "No call reaches the data folder by path nor reads a file past FileReading")
