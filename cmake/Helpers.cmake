# Warnings for our own targets only; third-party code keeps its own flags.
function(qorvex_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Sources of one layer folder, picked per platform: *_win32.cpp only in the
# Windows build, *_posix.cpp only elsewhere.
function(qorvex_layer_sources out_var)
    set(result)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND result ${found})
    endforeach()
    if(WIN32)
        list(FILTER result EXCLUDE REGEX "_posix\\.cpp$")
    else()
        list(FILTER result EXCLUDE REGEX "_win32\\.cpp$")
    endif()
    set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Static executables on Windows, so that Wine and users need no runtime DLLs.
function(qorvex_static_runtime target)
    if(WIN32)
        target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
    endif()
endfunction()

# A layer's include root: <build>/layer-include/<layer>/<layer> points at
# src/<layer>, so "<layer>/File.h" resolves only in targets that link the
# layer. Files of a layer thus see only their own layer and those below it.
function(qorvex_layer_include target layer scope)
    set(root ${CMAKE_BINARY_DIR}/layer-include/${layer})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${layer} ${root}/${layer} SYMBOLIC)
    target_include_directories(${target} ${scope} ${root})
endfunction()

# One static library per layer folder, qorvex_<layer>, linking the layers
# below it that are named after DEPENDS.
function(qorvex_layer_library layer)
    cmake_parse_arguments(arg "" "" "DEPENDS" ${ARGN})
    qorvex_layer_sources(sources src/${layer})
    add_library(qorvex_${layer} STATIC ${sources})
    qorvex_layer_include(qorvex_${layer} ${layer} PUBLIC)
    foreach(dep IN LISTS arg_DEPENDS)
        target_link_libraries(qorvex_${layer} PUBLIC qorvex_${dep})
    endforeach()
    qorvex_warnings(qorvex_${layer})
endfunction()

# GoogleTest built from source with our compiler and C++ level, the same for
# the native and the cross build. Debian's prebuilt libgtest is compiled
# without char8_t and leaves the std::u8string printer unresolved in C++20.
# The sources are host files, also in the cross build.
macro(qorvex_googletest)
    find_path(QORVEX_GOOGLETEST_SOURCE_DIR googletest/CMakeLists.txt
              PATHS /usr/src/googletest NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(${QORVEX_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endmacro()
