# Read by CPack once per generator.
if(CPACK_GENERATOR STREQUAL "NSIS")
    # The installer's name says what it is; the program is 64-bit, and so is the installer
    # (which lets it run under a 64-bit-only Wine too).
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
endif()

# Stripping stamps every program and DLL with the time of day. One time, the last commit's
# unless SOURCE_DATE_EPOCH gives one, keeps the installer's and the zip's files the same.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    set(ENV{SOURCE_DATE_EPOCH} "${CPACK_LINOTRON_SOURCE_DATE_EPOCH}")
endif()
