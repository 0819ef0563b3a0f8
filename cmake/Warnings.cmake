# The warnings every source of ours is compiled with, and any of them fails the build. Included
# by CMakeLists.txt; scripts/fuzz, which builds with clang outside CMake, reads them from
#   cmake -P cmake/Warnings.cmake
# which prints them on one line.
set(SUTREMO_WARNINGS -Wall -Wextra -Wno-missing-field-initializers -Werror)

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    list(JOIN SUTREMO_WARNINGS " " line)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${line}")
endif()
