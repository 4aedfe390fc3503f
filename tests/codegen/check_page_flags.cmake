# Fails unless each of the build's flags (FLAGS) is a whole line of the page
# compile flags file (FLAGS_FILE), commas and all: a flag cut short still
# compiles, so the checks that use the file would not notice.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${FLAGS_FILE}" lines)
separate_arguments(flags UNIX_COMMAND "${FLAGS}")
foreach(flag IN LISTS flags)
  if(NOT flag IN_LIST lines)
    message(FATAL_ERROR "${FLAGS_FILE} lacks the build's flag \"${flag}\" as a line of its own")
  endif()
endforeach()
