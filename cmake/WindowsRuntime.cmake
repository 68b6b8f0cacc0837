# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What the Windows build needs at run time beside its own files: the DLLs of
# the cross Qt and MinGW's runtime (for Wine's WINEPATH and for the setup),
# and the Wine wrapper that runs the build's programs.
get_filename_component(OMBRAVA_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
set(OMBRAVA_QT_BIN ${OMBRAVA_QT_PREFIX}/bin)
set(OMBRAVA_QT_PLUGINS ${OMBRAVA_QT_PREFIX}/plugins)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE stdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libwinpthread-1.dll
                OUTPUT_VARIABLE winpthread OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_dlls ${stdcxx} DIRECTORY)
get_filename_component(mingw_dlls ${winpthread} DIRECTORY)
if(NOT EXISTS ${gcc_dlls}/libstdc++-6.dll OR NOT EXISTS ${mingw_dlls}/libwinpthread-1.dll)
  # The compiler may name only the bare file; Debian's folders then.
  set(gcc_dlls /usr/lib/gcc/x86_64-w64-mingw32/12-posix)
  set(mingw_dlls /usr/x86_64-w64-mingw32/lib)
endif()
set(OMBRAVA_MINGW_RUNTIME ${gcc_dlls}/libstdc++-6.dll ${gcc_dlls}/libgcc_s_seh-1.dll
    ${mingw_dlls}/libwinpthread-1.dll)

set(OMBRAVA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
set(OMBRAVA_WINE_FONTS Z:${CMAKE_BINARY_DIR}/share/ombrava/fonts)
set(OMBRAVA_WINE_PATH "${OMBRAVA_QT_BIN}\;${gcc_dlls}\;${mingw_dlls}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run.sh
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
               WORLD_EXECUTE @ONLY)
set(OMBRAVA_WINE_RUN ${CMAKE_BINARY_DIR}/wine-run.sh)
