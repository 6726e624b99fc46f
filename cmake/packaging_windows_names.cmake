# Read by cpack once per package kind.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/packaging_source_date.cmake)
