# The documents (label docs), in a native build: the manual page, linted
# and rendered without a warning; README and LISEZMOI against the files and
# the program that they quote (check-documents.cmake).

if(par_valeur_native_posix)
  find_program(PAR_VALEUR_MANDOC mandoc)
  find_program(PAR_VALEUR_MAN man)
  set(manual_page "${par_valeur_BINARY_DIR}/par_valeur.1")
  if(PAR_VALEUR_MANDOC)
    add_test(NAME manual_page_lint COMMAND "${PAR_VALEUR_MANDOC}" -T lint -W warning "${manual_page}")
    set_tests_properties(manual_page_lint PROPERTIES LABELS docs)
  else()
    message(STATUS "par_valeur: no mandoc, so the manual page is not linted")
  endif()
  # man-db's man renders a file and reports groff's warnings; macOS's and
  # the BSDs' man have no such options.
  set(man_db FALSE)
  if(PAR_VALEUR_MAN)
    execute_process(COMMAND "${PAR_VALEUR_MAN}" --help OUTPUT_VARIABLE man_help ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0 AND man_help MATCHES "--warnings" AND man_help MATCHES "--local-file")
      set(man_db TRUE)
    endif()
  endif()
  if(man_db)
    add_test(NAME manual_page_renders
             COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 "${CMAKE_COMMAND}" ${expect} STATUS 0 LINES 0 --
                     sh -c "\"$1\" --warnings -l \"$2\" 2>&1 >/dev/null" sh "${PAR_VALEUR_MAN}" "${manual_page}")
    set_tests_properties(manual_page_renders PROPERTIES LABELS docs)
  else()
    message(STATUS "par_valeur: no man-db (its man --warnings -l), so the rendering of the manual page is not checked")
  endif()

  if(NOT par_valeur_main_cpp STREQUAL "lesson")
    return()
  endif()
  set(checker "")
  if(par_valeur_has_suite)
    set(checker "-DCHECKER=$<TARGET_FILE:par_valeur_tests>")
  else()
    message(STATUS "par_valeur: no checker in this tree, so what the documents show of it is not checked")
  endif()
  add_test(NAME documents COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${par_valeur_SOURCE_DIR}"
                                  "-DPROGRAM=$<TARGET_FILE:par_valeur>" ${checker} "-DCXX=${CMAKE_CXX_COMPILER}"
                                  -P "${CMAKE_CURRENT_SOURCE_DIR}/check-documents.cmake")
  set_tests_properties(documents PROPERTIES LABELS docs)
endif()
