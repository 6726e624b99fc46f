# The version resource that Explorer shows in a Windows program's Properties.
# Its numbers are the project's version (project() in CMakeLists.txt); the
# names are set here once, for the resource and the installer alike.
set(ORVANE_PRODUCT_NAME "Orvane Calculator")
set(ORVANE_COMPANY_NAME "Orvane")
set(ORVANE_COPYRIGHT "Copyright (C) 2026 Orvane. All rights reserved.")

# The project's version in the four numbers that Windows writes versions in,
# for the version resources and the program's manifest.
foreach(part IN ITEMS MAJOR MINOR PATCH TWEAK)
  set(ORVANE_VERSION_${part} "${PROJECT_VERSION_${part}}")
  if(ORVANE_VERSION_${part} STREQUAL "")
    set(ORVANE_VERSION_${part} 0)
  endif()
endforeach()

# Gives TARGET a VERSIONINFO that calls it DESCRIPTION.
function(orvane_add_version_resource target description)
  set(ORVANE_FILE_DESCRIPTION "${description}")
  get_target_property(output_name ${target} OUTPUT_NAME)
  if(NOT output_name)
    set(output_name ${target})
  endif()
  set(ORVANE_ORIGINAL_FILENAME "${output_name}${CMAKE_EXECUTABLE_SUFFIX}")
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}_version.rc)
  configure_file(${PROJECT_SOURCE_DIR}/windows/version_info.rc.in ${script} @ONLY)
  target_sources(${target} PRIVATE ${script})
endfunction()
