# The Windows release, made by `cpack` in the build folder: a zip that runs
# from wherever it is unpacked, and an installer with a Start menu entry and
# an uninstaller.
set(ORVANE_RELEASE_README ${CMAKE_CURRENT_LIST_DIR}/../assets/windows-readme.txt)
install(FILES ${ORVANE_RELEASE_README} DESTINATION . RENAME README.txt)

set(CPACK_PACKAGE_NAME "OrvaneCalculator")
set(CPACK_PACKAGE_VENDOR "${ORVANE_COMPANY_NAME}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A small skinned desktop calculator")
set(CPACK_PACKAGE_FILE_NAME "orvane-calculator-${PROJECT_VERSION}-windows-x64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${ORVANE_PRODUCT_NAME}")
set(CPACK_RESOURCE_FILE_README ${ORVANE_RELEASE_README})
set(CPACK_GENERATOR ZIP)
# The installer's commands below hold quotes, backslashes and dollars: cpack
# must get them as written.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

find_program(ORVANE_MAKENSIS makensis)
if(ORVANE_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
  set(CPACK_NSIS_EXECUTABLE ${ORVANE_MAKENSIS})
  set(CPACK_NSIS_PACKAGE_NAME "${ORVANE_PRODUCT_NAME}")
  set(CPACK_NSIS_DISPLAY_NAME "${ORVANE_PRODUCT_NAME}")
  # A 64-bit installer: the program is one, and a 64-bit-only Wine cannot
  # run the default 32-bit installer at all.
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_LIST_DIR}/../assets/icon.ico)
  set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_LIST_DIR}/../assets/icon.ico)
  # The installer and its uninstaller draw themselves at the screen's own
  # pixels: without this, Windows at 150 % or 200 % stretches the 96-DPI
  # drawing of every page as a bitmap.
  set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
  # The product's own pictures in place of NSIS's, drawn at twice the size
  # the pages show them at 100 % (assets/make_assets.py), so that they are
  # only ever shrunk to the page, up to 200 %.
  set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${CMAKE_CURRENT_LIST_DIR}/../assets/installer-welcome.bmp)
  set(CPACK_NSIS_MUI_HEADERIMAGE ${CMAKE_CURRENT_LIST_DIR}/../assets/installer-header.bmp)
  # The header's picture (the icon, at its right edge) at the right of each
  # page's title, as Windows' own wizards have it.
  string(APPEND CPACK_NSIS_DEFINES "\n!define MUI_HEADERIMAGE_RIGHT")
  set(CPACK_NSIS_INSTALLED_ICON_NAME "orvane-calculator.exe")
  # The Start menu entry, to the program at the top of the install folder,
  # where the zip has it too.
  set(CPACK_NSIS_MENU_LINKS "orvane-calculator.exe" "${ORVANE_PRODUCT_NAME}")
  # No licence has been chosen yet: a page to agree to would have nothing
  # true to say.
  set(CPACK_NSIS_IGNORE_LICENSE_PAGE ON)
  # What Apps & features shows beside the name CPack writes: where the
  # program lies and how much room it takes (in KiB, as Windows counts it).
  set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\${ORVANE_PRODUCT_NAME}")
  string(CONCAT CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "WriteRegStr SHCTX \"${uninstall_key}\" \"InstallLocation\" \"$INSTDIR\"\n"
    "\${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2\n"
    "WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" \"$0\"")
  string(APPEND CPACK_NSIS_DEFINES "\n!include \"FileFunc.nsh\"")
  # The installer would keep each file's time, and cpack writes some of them
  # (the options page) anew on every run: without them the same commit
  # makes the same installer, and an installed file is dated by its install.
  string(APPEND CPACK_NSIS_DEFINES "\nSetDateSave off")
  # The product's name at the foot of every page, where NSIS's own stands by
  # default. Written out here: CPACK_NSIS_BRANDING_TEXT always asks for
  # /TRIM, which makensis refuses to do anywhere but on Windows.
  string(APPEND CPACK_NSIS_DEFINES "\nBrandingText \"${ORVANE_PRODUCT_NAME}\"")
  # The vendor's key holds nothing but the program's, which CPack's
  # uninstaller has deleted by the time this runs: the empty key goes too.
  set(CPACK_NSIS_DELETE_ICONS_EXTRA "DeleteRegKey /ifempty SHCTX \"Software\\${ORVANE_COMPANY_NAME}\"")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/packaging_reproducible.cmake)
# The installer's name says what it is, beside the zip of the same release;
# the release's time is read there too.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/packaging_windows_names.cmake)

include(CPack)
