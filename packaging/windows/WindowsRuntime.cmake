# Where the DLLs that the Windows build's programs import are found on this machine: Qt's,
# built for Windows, and the MinGW-w64 runtime (the C++ library, libgcc and winpthreads).

get_target_property(qt_core_dll Qt6::Core LOCATION)
get_filename_component(qt_bin_dir "${qt_core_dll}" DIRECTORY)
set(LINOTRON_RUNTIME_DIRS "${qt_bin_dir}")
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE dll_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${dll_path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${dll} is")
    endif()
    get_filename_component(dll_dir "${dll_path}" DIRECTORY)
    get_filename_component(dll_dir "${dll_dir}" REALPATH)
    list(APPEND LINOTRON_RUNTIME_DIRS "${dll_dir}")
endforeach()
list(REMOVE_DUPLICATES LINOTRON_RUNTIME_DIRS)
