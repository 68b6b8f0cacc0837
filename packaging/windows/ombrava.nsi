; SPDX-FileCopyrightText: 2024-2026 Ombrava maintainers
;
; SPDX-License-Identifier: GPL-3.0-or-later

; The Windows setup of Ombrava (made by make-setup.sh): 64-bit, for all users,
; into Program Files\Ombrava, with a Start-menu entry and an uninstaller.
; makensis -DVERSION=<version> -DROOT=<tree> -DOUTFILE=<setup.exe> ombrava.nsi

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ombrava"

Name "Ombrava ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Ombrava"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!insertmacro MUI_PAGE_LICENSE "${ROOT}/licence.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Czech"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Section "Ombrava"
  SetOutPath "$INSTDIR"
  File "${ROOT}/licence.txt"
  SetOutPath "$INSTDIR\bin"
  File /r "${ROOT}/bin/*"
  SetOutPath "$INSTDIR\share"
  File /r "${ROOT}/share/*"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Ombrava"
  CreateShortcut "$SMPROGRAMS\Ombrava\Ombrava.lnk" "$INSTDIR\bin\ombrava.exe"
  CreateShortcut "$SMPROGRAMS\Ombrava\Odinstalovat Ombravu.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Ombrava"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Ombrava maintainers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\bin\ombrava.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Removes what the setup put there; the user's working folder and drive C's
; almanac stay.
Section "Uninstall"
  RMDir /r "$INSTDIR\bin"
  RMDir /r "$INSTDIR\lib"
  RMDir /r "$INSTDIR\share"
  Delete "$INSTDIR\licence.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Ombrava\Ombrava.lnk"
  Delete "$SMPROGRAMS\Ombrava\Odinstalovat Ombravu.lnk"
  RMDir "$SMPROGRAMS\Ombrava"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
