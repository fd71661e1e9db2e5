# Run by CTest before the tests (the directory's TEST_INCLUDE_FILES): asks
# the checker for its checks (--list-checks) and adds a test for each,
# named by its identifier, that runs that check alone (--only=ID). The
# file that includes this one sets `command` (the checker as the suite runs
# it, with its arguments), `lister` (the checker as it lists) and
# `properties` (the tests' properties).
execute_process(COMMAND ${lister} --list-checks --lang=en RESULT_VARIABLE status OUTPUT_VARIABLE listed
                ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR listed STREQUAL "")
  # A checker that cannot list its checks is a test that fails, not a
  # suite that quietly has none.
  add_test(checks_listed "${CMAKE_COMMAND}" -E echo "--list-checks: status ${status}: ${errors}")
  set_tests_properties(checks_listed PROPERTIES WILL_FAIL TRUE LABELS transcript)
  return()
endif()
string(REPLACE "\n" ";" lines "${listed}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([a-z0-9-]+)\t")
    set(id "${CMAKE_MATCH_1}")
    add_test(check.${id} ${command} --only=${id})
    set_tests_properties(check.${id} PROPERTIES ${properties})
  endif()
endforeach()
