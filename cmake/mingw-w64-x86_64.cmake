# SPDX-FileCopyrightText: 2026 The Velaro developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Cross-compiles for 64-bit Windows with Debian's mingw-w64 compilers (posix threads, which
# std::thread and Qt need). The libraries come from scripts/windows-deps.sh, whose prefix is
# VELARO_WINDOWS_PREFIX (default ~/.cache/velaro-windows).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(_velaro_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_velaro_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_velaro_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_velaro_triple}-windres)
set(CMAKE_AR ${_velaro_triple}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${_velaro_triple}-gcc-ranlib-posix CACHE FILEPATH "")

if(DEFINED ENV{VELARO_WINDOWS_PREFIX} AND NOT "$ENV{VELARO_WINDOWS_PREFIX}" STREQUAL "")
  set(VELARO_WINDOWS_PREFIX "$ENV{VELARO_WINDOWS_PREFIX}")
elseif(NOT VELARO_WINDOWS_PREFIX)
  set(VELARO_WINDOWS_PREFIX "$ENV{HOME}/.cache/velaro-windows")
endif()
# try_compile projects read this file again: hand them the prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELARO_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH "${VELARO_WINDOWS_PREFIX}" "${VELARO_WINDOWS_PREFIX}/qt"
    /usr/${_velaro_triple})
set(CMAKE_PREFIX_PATH "${VELARO_WINDOWS_PREFIX}/qt" "${VELARO_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Qt's cross build runs the host's moc, rcc and uic (Debian's qt6-base-dev-tools).
set(QT_HOST_PATH /usr CACHE PATH "")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "")

# pkg-config looks only at the Windows libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${VELARO_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The mingw runtime DLLs (libstdc++, libgcc, winpthread) live beside the compiler.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE _velaro_stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(VELARO_MINGW_RUNTIME_DIR "${_velaro_stdcxx}" DIRECTORY)
set(VELARO_MINGW_PTHREAD_DIR /usr/${_velaro_triple}/lib)

# CTest runs the tests under Wine (cmake/wine-emulator.sh sets up its prefix and DLL path).
set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/wine-emulator.sh")
