# The Windows release, made by `cpack` in the build folder: a zip that runs
# from wherever it is unpacked, and an installer with a Start menu entry and
# an uninstaller.
set(ORVANE_RELEASE_README ${CMAKE_CURRENT_LIST_DIR}/../assets/windows-readme.txt)
install(PROGRAMS ${CMAKE_BINARY_DIR}/orvane-calculator.exe DESTINATION . OPTIONAL)
install(FILES ${ORVANE_RELEASE_README} DESTINATION . RENAME README.txt)

set(CPACK_PACKAGE_NAME "OrvaneCalculator")
set(CPACK_PACKAGE_VENDOR "Orvane")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "A small skinned desktop calculator")
set(CPACK_PACKAGE_FILE_NAME "orvane-calculator-${PROJECT_VERSION}-windows-x64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY "Orvane Calculator")
set(CPACK_PACKAGE_EXECUTABLES "orvane-calculator" "Orvane Calculator")
set(CPACK_RESOURCE_FILE_README ${ORVANE_RELEASE_README})
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

find_program(ORVANE_MAKENSIS makensis)
if(ORVANE_MAKENSIS)
  list(APPEND CPACK_GENERATOR NSIS)
  set(CPACK_NSIS_EXECUTABLE ${ORVANE_MAKENSIS})
  set(CPACK_NSIS_PACKAGE_NAME "Orvane Calculator")
  set(CPACK_NSIS_DISPLAY_NAME "Orvane Calculator")
  # A 64-bit installer: the program is one, and a 64-bit-only Wine cannot
  # run the default 32-bit installer at all.
  set(CPACK_NSIS_DEFINES "Target amd64-unicode")
  set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
  set(CPACK_NSIS_MUI_ICON ${CMAKE_CURRENT_LIST_DIR}/../assets/icon.ico)
  set(CPACK_NSIS_MUI_UNIICON ${CMAKE_CURRENT_LIST_DIR}/../assets/icon.ico)
  set(CPACK_NSIS_INSTALLED_ICON_NAME "orvane-calculator.exe")
endif()

# The installer's name says what it is, beside the zip of the same release.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/packaging_windows_names.cmake)

include(CPack)
