# The Windows build's test programs run here under Wine: CTest and GoogleTest's discovery start
# each one through wine-run.sh, made here for this build from wine-run.sh.in.
include(${CMAKE_CURRENT_LIST_DIR}/WindowsRuntime.cmake)

# Debian keeps wine64 and wineserver in Wine's own folder, off the PATH.
find_program(LINOTRON_WINE wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
find_program(LINOTRON_WINESERVER wineserver PATHS /usr/lib/wine NO_DEFAULT_PATH REQUIRED)
set(LINOTRON_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine")
# Wine's own fonts (Tahoma, the bitmap "MS Sans Serif", ...) and user's folders of its own
# in each prefix.
set(LINOTRON_WINE_PREPARE_PREFIX "${CMAKE_CURRENT_LIST_DIR}/wine-prefix.sh")

# Wine's search path for DLLs, in Windows's form: Z: is the Linux root.
set(LINOTRON_WINE_PATH "")
foreach(dir IN LISTS LINOTRON_RUNTIME_DIRS)
    string(REPLACE "/" "\\" dir "Z:${dir}")
    list(APPEND LINOTRON_WINE_PATH "${dir}")
endforeach()

# Qt's offscreen platform on Windows reads the fonts of one folder: it gets the fonts that the
# Linux tests get for "MS Sans Serif" (Liberation Sans, then DejaVu Sans) and for the results
# (PT Sans Narrow).
set(LINOTRON_WINE_FONTS "${CMAKE_BINARY_DIR}/wine-fonts")
file(MAKE_DIRECTORY "${LINOTRON_WINE_FONTS}")
file(GLOB fonts /usr/share/fonts/truetype/liberation/LiberationSans-*.ttf
     /usr/share/fonts/truetype/dejavu/DejaVuSans*.ttf
     /usr/share/fonts/truetype/paratype/PTN*.ttf)
if(NOT fonts)
    message(FATAL_ERROR "Liberation Sans and DejaVu Sans are missing (fonts-liberation, fonts-dejavu-core)")
endif()
foreach(font IN LISTS fonts)
    get_filename_component(name "${font}" NAME)
    file(CREATE_LINK "${font}" "${LINOTRON_WINE_FONTS}/${name}" SYMBOLIC)
endforeach()
string(REPLACE "/" "\\" LINOTRON_WINE_FONTS_WINDOWS "Z:${LINOTRON_WINE_FONTS}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run.sh)
# GoogleTest's programs list their tests when CTest starts rather than right after linking,
# so that Wine's start-up does not compete with the compilers for the listing's time limit.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)

# The prefix is made now, once, so that no test's time limit pays for it.
execute_process(COMMAND ${CMAKE_BINARY_DIR}/wine-run.sh RESULT_VARIABLE wine_ready)
if(NOT wine_ready EQUAL 0)
    message(FATAL_ERROR "Wine could not make its prefix ${LINOTRON_WINE_PREFIX}")
endif()
