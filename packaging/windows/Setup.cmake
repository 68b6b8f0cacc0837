# SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows setup: cmake --build --preset windows --target setup makes
# build/windows/Ombrava-<version>-setup.exe with NSIS (make-setup.sh: the
# installed tree, the DLLs the programs and the platform plugins need, the
# licence; ombrava.nsi: the setup itself).
find_program(OMBRAVA_MAKENSIS makensis REQUIRED)
find_program(OMBRAVA_OBJDUMP NAMES x86_64-w64-mingw32-objdump REQUIRED)
set(OMBRAVA_SETUP ${PROJECT_BINARY_DIR}/Ombrava-${PROJECT_VERSION}-setup.exe)
add_custom_target(setup
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/make-setup.sh ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}
          ${PROJECT_VERSION} ${OMBRAVA_SETUP} ${OMBRAVA_OBJDUMP} ${OMBRAVA_MAKENSIS} ${OMBRAVA_QT_PLUGINS}
          ${OMBRAVA_QT_BIN} ${OMBRAVA_MINGW_RUNTIME}
  COMMENT "Making ${OMBRAVA_SETUP}"
  VERBATIM)
add_dependencies(setup ombrava ombrava-almanac ombrava-praxe)
