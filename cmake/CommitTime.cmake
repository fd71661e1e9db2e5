# Sets SOURCE_DATE_EPOCH, unless it is set, to the time of the source's
# commit: in a source archive, the number that git archive wrote into
# cmake/commit-time; in a clone, git's. Read by cpack before it packages
# (MinGW's strip writes that time, or else the current one, into a Windows
# executable), and by the target dist.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  file(STRINGS "${CPACK_PAR_VALEUR_SOURCE_DIR}/cmake/commit-time" commit_time LIMIT_COUNT 1)
  if(NOT commit_time MATCHES "^[0-9]+$" AND CPACK_PAR_VALEUR_GIT)
    execute_process(
      COMMAND "${CPACK_PAR_VALEUR_GIT}" log -1 --format=%ct
      WORKING_DIRECTORY "${CPACK_PAR_VALEUR_SOURCE_DIR}"
      OUTPUT_VARIABLE commit_time
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT commit_time MATCHES "^[0-9]+$")
    message(FATAL_ERROR "No commit time for the archives' files: set SOURCE_DATE_EPOCH")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${commit_time}")
endif()
