# Read by cpack before it makes a package. Every time a package carries (its
# files', its archive members', gzip's) is SOURCE_DATE_EPOCH, which cpack
# takes from the environment, so that the same commit packs to the same
# bytes. A fresh clone has no time of its own to give: with none
# set, the commit's own time stands in.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  # A checkout owned by another user (a root CI job over someone's clone) is
  # still read.
  execute_process(COMMAND git -c safe.directory=* log -1 --format=%ct
    WORKING_DIRECTORY "${CPACK_ORVANE_SOURCE_DIR}"
    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE git_failed ERROR_QUIET)
  if(git_failed OR NOT commit_time MATCHES "^[0-9]+$")
    message(WARNING "Neither SOURCE_DATE_EPOCH nor a git checkout in ${CPACK_ORVANE_SOURCE_DIR}: "
      "the package carries today's times and will not match another build.")
  else()
    set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
  endif()
endif()
# A zip keeps its files' times in local time as well: they are the same
# times only in one time zone.
set(ENV{TZ} UTC0)
