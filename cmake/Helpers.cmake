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
