# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 compilers, posix thread model
# (std::thread and Qt's threads need it). Used for Qt's own build as well as the program's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(LINOTRON_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${LINOTRON_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LINOTRON_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${LINOTRON_MINGW_TRIPLE}-windres)

# Libraries and packages come from the MinGW root and from the prefixes given in
# CMAKE_PREFIX_PATH (Qt and GoogleTest built for Windows), never from the Linux system.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${LINOTRON_MINGW_TRIPLE} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
