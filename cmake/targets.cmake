# How every target of the project is made: warnings, shared precompiled headers, the compiler cache
# and the include paths that keep the layers apart.

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror -pthread)
# Without separate-code, mold 1.10 now and then lays out thread-local data so that the program cannot start.
add_link_options(-pthread LINKER:-z,separate-code)

set(common_headers
    <algorithm> <array> <atomic> <chrono> <condition_variable> <coroutine> <deque> <filesystem> <fstream>
    <functional> <map> <memory> <mutex> <optional> <set> <span> <string> <thread> <unordered_map>
    <unordered_set> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>
    <nlohmann/json.hpp>)

if(CMAKE_CXX_COMPILER_ID STREQUAL Clang)
    # CMake would also name the header by its full path, which keeps checkouts from sharing the cache.
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)
endif()

function(morvane_precompile name)
    file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/${name}.cpp)
    target_precompile_headers(${name} PRIVATE ${ARGN})
    # A precompiled header names its own folder, so ccache is given the list of headers to go by instead.
    file(CONFIGURE OUTPUT CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum CONTENT "${ARGN}")
endfunction()

morvane_precompile(pch_code ${common_headers})
morvane_precompile(pch_tests ${common_headers} <gmock/gmock.h> <gtest/gtest.h>)
target_link_libraries(pch_tests PRIVATE GTest::gmock)

# Set only now: the precompiled headers themselves stay out of the cache.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${CCACHE})
endif()

function(morvane_glob out)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# morvane_library(name FOLDERS f... [USES target...] [EXCLUDE regex])
#
# A static library of all sources in the folders. No target has src/ on its include path: each has a
# folder of links to its own folders and inherits those of what it uses, so an include that runs
# against the layers does not compile.
function(morvane_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" EXCLUDE "FOLDERS;USES")
    morvane_glob(sources ${arg_FOLDERS})
    if(arg_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
    endif()
    add_library(${name} STATIC ${sources} ${CMAKE_BINARY_DIR}/pch_code.cpp)
    set(root ${CMAKE_BINARY_DIR}/layers/${name})
    foreach(folder IN LISTS arg_FOLDERS)
        string(REGEX REPLACE "^src/" "" link ${folder})
        cmake_path(GET link PARENT_PATH parent)
        file(MAKE_DIRECTORY ${root}/${parent})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${link} SYMBOLIC)
    endforeach()
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${arg_USES})
    if(name STREQUAL test_support)
        target_precompile_headers(${name} REUSE_FROM pch_tests)
    else()
        target_precompile_headers(${name} REUSE_FROM pch_code)
    endif()
endfunction()

# morvane_program(name SOURCES file... USES target... [PCH target])
function(morvane_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" PCH "SOURCES;USES")
    if(NOT arg_SOURCES)
        return()
    endif()
    if(NOT arg_PCH)
        set(arg_PCH pch_code)
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_USES})
    target_precompile_headers(${name} REUSE_FROM ${arg_PCH})
endfunction()
