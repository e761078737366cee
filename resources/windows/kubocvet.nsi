; The game's Windows installer, for NSIS 3 (makensis), built by the target kubocvet_installer:
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0.0 -DEXE=kubocvet.exe -DICON=kubocvet.ico
;            -DCOPYRIGHT=copyright.txt -DLICENCE=COPYING.txt -DWIZARD=installer-wizard.bmp
;            -DHEADER=installer-header.bmp -DOUTFILE=kubocvet-1.0.0.0-setup.exe
;            [-DSIGN=command_with_%1] kubocvet.nsi
; It installs either for the user who runs it, with no elevation, into
; %LOCALAPPDATA%\Programs, or for all users, with an administrator's rights, into the 64-bit
; Program Files folder; the uninstaller takes away exactly what it wrote.
; /S installs and uninstalls silently; /CurrentUser (the default) or /AllUsers choose for whom,
; /DESKTOP adds the desktop shortcut to a silent install, /D=FOLDER (last on the line) picks
; another folder. SIGN, where given, signs the uninstaller and the installer as they are written.

; 64-bit stubs: the program is 64-bit, and the installer then sees the 64-bit Program Files
; folder and registry as they are, with no redirection.
Target amd64-unicode
SetCompressor /SOLID lzma
; The installer starts with the rights of whoever runs it; only an install for all users asks
; for an administrator's, by starting itself once more, elevated.
RequestExecutionLevel user
ManifestDPIAware true
; The files keep no time of their own in the installer: it would be the build's, and two builds
; of the same sources would differ.
SetDateSave off

!ifdef SIGN
    !uninstfinalize '${SIGN}' = 0
    !finalize '${SIGN}' = 0
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include nsDialogs.nsh

!define NAME "Кубоцвет"
!define PUBLISHER "Команда «Кубоцвет»"
!define SHORTCUT "Кубоцвет.lnk"
; The key's name is the program's Latin name: registry tools show it beside the DisplayName.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kubocvet"

Name "${NAME}"
OutFile "${OUTFILE}"
BrandingText "${NAME} ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

; 1 for all users, 0 for the current user only.
Var AllUsers
Var ModeCurrentUser
Var ModeAllUsers
; The folder /D= named, which goes before the default of either mode.
Var FolderGiven

; -- Pages, in Russian ---------------------------------------------------------------------------
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${WIZARD}"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "${HEADER}"
!define MUI_HEADERIMAGE_UNBITMAP "${HEADER}"
!define MUI_ABORTWARNING
; The description under the list rather than beside it: the list is as wide as the page.
!define MUI_COMPONENTSPAGE_SMALLDESC
!define MUI_WELCOMEPAGE_TITLE "Установка игры «${NAME}» ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Программа установит игру «${NAME}» на этот компьютер и добавит её в меню «Пуск».$\r$\n$\r$\nНажмите «Далее», чтобы продолжить."
!define MUI_LICENSEPAGE_TEXT_TOP "«${NAME}» — свободная программа: её можно распространять и изменять на условиях GNU GPL версии 3 или более поздней."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Условия не требуют согласия, чтобы играть; нажмите «Далее», чтобы продолжить."
!define MUI_LICENSEPAGE_BUTTON "&Далее >"
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Запустить игру"
!define MUI_FINISHPAGE_RUN_FUNCTION StartGame

; After an elevated restart the welcome, licence and mode pages have been seen already.
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenElevated
!insertmacro MUI_PAGE_WELCOME
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipWhenElevated
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
Page custom ModePage ModePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

; -- The installer's own version record -----------------------------------------------------------
VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка игры «${NAME}»"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© 2026 ${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "OriginalFilename" "kubocvet-${VERSION}-setup.exe"

; -- For whom: the shell's folders, the registry's root and the default folder ----------------------
; SetShellVarContext chooses the folders ($SMPROGRAMS, $DESKTOP) and the root SHCTX: HKLM for
; all users, HKCU for the current one.
!macro UseMode
    ${If} $AllUsers = 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
!macroend

Function SetMode
    !insertmacro UseMode
    ${If} $AllUsers = 1
        StrCpy $INSTDIR "$PROGRAMFILES64\${NAME}"
        ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${Else}
        ; Where Windows puts the programs a user installs for himself.
        StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${NAME}"
        ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ${EndIf}
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${EndIf}
    ${If} $FolderGiven != ""
        StrCpy $INSTDIR $FolderGiven
    ${EndIf}
FunctionEnd

; Whether the process has an administrator's rights: with UAC, only an elevated one.
Function IsAdmin
    UserInfo::GetAccountType
    Pop $0
    ${If} $0 == "Admin"
        StrCpy $0 1
    ${Else}
        StrCpy $0 0
    ${EndIf}
FunctionEnd

; -- What it installs ----------------------------------------------------------------------------
Section "Игра" SectionGame
    SectionIn RO
    !insertmacro UseMode
    SetOutPath "$INSTDIR"
    File "/oname=kubocvet.exe" "${EXE}"
    File "/oname=copyright.txt" "${COPYRIGHT}"
    File "/oname=COPYING.txt" "${LICENCE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\kubocvet.exe" "" "$INSTDIR\kubocvet.exe" 0

    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kubocvet.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
    ; The size the list of programs shows, in KiB: what the folder holds.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Ярлык на рабочем столе" SectionDesktop
    !insertmacro UseMode
    CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\kubocvet.exe" "" "$INSTDIR\kubocvet.exe" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionGame} "Сама игра и ярлык в меню «Пуск»."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Ярлык игры на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Function .onInit
    ; With no InstallDir in the script, only /D= sets the folder before this.
    StrCpy $FolderGiven $INSTDIR
    ${GetParameters} $R9
    ClearErrors
    ${GetOptions} $R9 "/DESKTOP" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SectionDesktop}
    ${EndIf}
    StrCpy $AllUsers 0
    ClearErrors
    ${GetOptions} $R9 "/AllUsers" $1
    ${IfNot} ${Errors}
        StrCpy $AllUsers 1
    ${EndIf}
    ; An install for everyone writes where only an administrator may: a silent one without
    ; the rights stops here rather than half-way.
    Call IsAdmin
    ${If} $AllUsers = 1
    ${AndIf} $0 = 0
    ${AndIf} ${Silent}
        SetErrorLevel 740   ; ERROR_ELEVATION_REQUIRED
        Quit
    ${EndIf}
    Call SetMode
FunctionEnd

Function SkipWhenElevated
    ClearErrors
    ${GetOptions} $R9 "/Elevated" $1
    ${IfNot} ${Errors}
        Abort
    ${EndIf}
FunctionEnd

; -- The choice for whom -------------------------------------------------------------------------
Function ModePage
    Call SkipWhenElevated
    !insertmacro MUI_HEADER_TEXT "Для кого установить" "Игру можно установить только для себя или для всех пользователей компьютера."
    nsDialogs::Create 1018
    Pop $0
    ${NSD_CreateLabel} 0 0 100% 24u "Для себя установка не требует прав администратора. Для всех пользователей Windows попросит их подтвердить."
    Pop $0
    ${NSD_CreateRadioButton} 10u 32u 100% 12u "Только для меня"
    Pop $ModeCurrentUser
    ${NSD_CreateRadioButton} 10u 50u 100% 12u "Для всех пользователей (нужны права администратора)"
    Pop $ModeAllUsers
    ${If} $AllUsers = 1
        ${NSD_Check} $ModeAllUsers
    ${Else}
        ${NSD_Check} $ModeCurrentUser
    ${EndIf}
    nsDialogs::Show
FunctionEnd

Function ModePageLeave
    ${NSD_GetState} $ModeAllUsers $AllUsers
    ${If} $AllUsers = ${BST_CHECKED}
        StrCpy $AllUsers 1
    ${Else}
        StrCpy $AllUsers 0
    ${EndIf}
    Call IsAdmin
    ${If} $AllUsers = 1
    ${AndIf} $0 = 0
        ; The rest of the wizard runs in an elevated copy of the installer; this one only
        ; waits for it and ends.
        HideWindow
        ClearErrors
        ExecShellWait "runas" "$EXEPATH" "/AllUsers /Elevated"
        ${If} ${Errors}
            ; Elevation refused: back to the choice.
            ShowWindow $HWNDPARENT ${SW_SHOW}
            BringToFront
            StrCpy $AllUsers 0
            Abort
        ${EndIf}
        Quit
    ${EndIf}
    Call SetMode
FunctionEnd

; The finish page's "start the game": never with an administrator's rights. An elevated
; installer asks the desktop's shell to start it, which does so as the desktop's user.
Function StartGame
    Call IsAdmin
    ${If} $0 = 1
        Exec '"$WINDIR\explorer.exe" "$INSTDIR\kubocvet.exe"'
    ${Else}
        Exec '"$INSTDIR\kubocvet.exe"'
    ${EndIf}
FunctionEnd

; -- What it takes away: only what the sections above wrote -----------------------------------------
Function un.onInit
    ; It is the install for all users if the machine's entry names this folder.
    StrCpy $AllUsers 0
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        StrCpy $AllUsers 1
        UserInfo::GetAccountType
        Pop $0
        ${If} $0 != "Admin"
            ${If} ${Silent}
                SetErrorLevel 740   ; ERROR_ELEVATION_REQUIRED
                Quit
            ${EndIf}
            ; The uninstaller, started again from its folder with the rights it needs.
            ExecShell "runas" "$INSTDIR\uninstall.exe"
            Quit
        ${EndIf}
    ${EndIf}
    !insertmacro UseMode
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$DESKTOP\${SHORTCUT}"
    Delete "$INSTDIR\kubocvet.exe"
    Delete "$INSTDIR\copyright.txt"
    Delete "$INSTDIR\COPYING.txt"
    Delete "$INSTDIR\uninstall.exe"
    ; Not /r: a file that someone else put into the folder stays, and so does the folder.
    RMDir "$INSTDIR"
    ${If} $AllUsers = 0
        ; The user's folder of programs, where the install made it and nothing else is in it.
        RMDir "$LOCALAPPDATA\Programs"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
