# Fails unless every DLL that PROGRAM imports is one of Windows' own.
cmake_policy(VERSION 3.25)
set(system_dlls
  kernel32 user32 gdi32 ole32 oleaut32 msvcrt advapi32 shell32 comctl32 comdlg32
  shlwapi uxtheme dwmapi shcore imm32 version winmm msimg32 ws2_32 oleacc)

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed: ${status}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM} imports no DLL at all: not a Windows program?")
endif()

set(foreign "")
foreach(line IN LISTS imports)
  string(REGEX REPLACE "^DLL Name: " "" dll "${line}")
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  if(NOT name IN_LIST system_dlls)
    list(APPEND foreign "${dll}")
  endif()
  list(APPEND found "${dll}")
endforeach()
if(foreign)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not bring: ${foreign} (all: ${found})")
endif()
message(STATUS "${PROGRAM} imports only ${found}")
