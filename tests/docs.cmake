# The documents (label docs), in a native build: the manual pages, English
# and French, linted, rendered without a warning and found by man once
# installed; the learner's road to the checker; the documents against the
# files and the programs that they quote (check-documents.cmake).

if(par_valeur_native_posix)
  find_program(PAR_VALEUR_MANDOC mandoc)
  find_program(PAR_VALEUR_MAN man)
  # The manual pages, in English and in French: each linted and rendered.
  set(manual_pages "manual_page|${par_valeur_BINARY_DIR}/par_valeur.1"
                   "manual_page_fr|${par_valeur_BINARY_DIR}/fr/par_valeur.1")
  # man-db's man renders a file and reports groff's warnings; macOS's and
  # the BSDs' man have no such options.
  set(man_db FALSE)
  if(PAR_VALEUR_MAN)
    execute_process(COMMAND "${PAR_VALEUR_MAN}" --help OUTPUT_VARIABLE man_help ERROR_QUIET RESULT_VARIABLE status)
    if(status EQUAL 0 AND man_help MATCHES "--warnings" AND man_help MATCHES "--local-file")
      set(man_db TRUE)
    endif()
  endif()
  if(NOT PAR_VALEUR_MANDOC)
    message(STATUS "par_valeur: no mandoc, so the manual pages are not linted")
  endif()
  if(NOT man_db)
    message(STATUS "par_valeur: no man-db (its man --warnings -l), so the rendering of the manual pages is not checked")
  endif()
  foreach(entry IN LISTS manual_pages)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 name)
    list(GET entry 1 manual_page)
    if(PAR_VALEUR_MANDOC)
      add_test(NAME ${name}_lint COMMAND "${PAR_VALEUR_MANDOC}" -T lint -W warning "${manual_page}")
      set_tests_properties(${name}_lint PROPERTIES LABELS docs)
    endif()
    if(man_db)
      add_test(NAME ${name}_renders
               COMMAND "${CMAKE_COMMAND}" -E env MANWIDTH=80 "${CMAKE_COMMAND}" ${expect} STATUS 0 LINES 0 --
                       sh -c "\"$1\" --warnings -l \"$2\" 2>&1 >/dev/null" sh "${PAR_VALEUR_MAN}" "${manual_page}")
      set_tests_properties(${name}_renders PROPERTIES LABELS docs)
    endif()
  endforeach()
  # Installed, each page is where man finds it in its language: man -L fr
  # (--locale=fr: cmake takes -L for its own) gives the French one, and the
  # English one with en.
  if(man_db)
    set(installed "${CMAKE_CURRENT_BINARY_DIR}/installed")
    foreach(entry "fr|^PAR_VALEUR\\(1\\) +Commandes utilisateur +PAR_VALEUR\\(1\\)\n+NOM\n +par_valeur +- +montrer ce que"
                  "en|^PAR_VALEUR\\(1\\) +User Commands +PAR_VALEUR\\(1\\)\n+NAME\n +par_valeur +- +show what")
      string(REPLACE "|" ";" entry "${entry}")
      list(GET entry 0 language)
      list(GET entry 1 first_lines)
      add_test(NAME manual_page_installed_${language}
               COMMAND sh -c "rm -rf \"$1\" && \"$2\" --install \"$3\" --config \"$4\" --prefix \"$1\" >/dev/null && \"$2\" -E env MANPATH=\"$1/share/man\" MANWIDTH=80 LC_ALL=C.UTF-8 \"$2\" -P \"$5\" STATUS 0 MATCH \"$6\" -- \"$7\" --locale=\"$8\" --pager=cat par_valeur"
                       sh "${installed}-${language}" "${CMAKE_COMMAND}" "${par_valeur_BINARY_DIR}" "$<CONFIG>"
                       "${CMAKE_CURRENT_SOURCE_DIR}/expect.cmake" "${first_lines}" "${PAR_VALEUR_MAN}" ${language})
      set_tests_properties(manual_page_installed_${language} PROPERTIES LABELS docs)
    endforeach()
  endif()

  # The learner's road to the checker, with a learner's warning in main.cpp.
  # It configures a tree of its own with the system's compiler, as a
  # learner does: one tree of ours runs it, the one built by that compiler;
  # the sanitized and Clang trees would only repeat it.
  if(par_valeur_suite_runs AND NOT CMAKE_CROSSCOMPILING AND NOT PAR_VALEUR_SANITIZE
     AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_test(NAME learner_road_warnings_not_errors
             COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${par_valeur_SOURCE_DIR}"
                     "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/learner-road" "-DCHECKER=$<TARGET_FILE:par_valeur_tests>"
                     -P "${CMAKE_CURRENT_SOURCE_DIR}/check-learner-road.cmake")
    # Two configurations of the project and a build: among the longest, so it starts first.
    set_tests_properties(learner_road_warnings_not_errors PROPERTIES LABELS docs COST 10)
  endif()

  if(NOT par_valeur_main_cpp STREQUAL "lesson")
    return()
  endif()
  set(checker "")
  if(par_valeur_has_suite AND TARGET par_valeur_by_reference)
    set(checker "-DCHECKER=$<TARGET_FILE:par_valeur_tests>" "-DEXERCISE=$<TARGET_FILE:par_valeur_by_reference>"
                "-DBINARY_DIR=${par_valeur_BINARY_DIR}" "-DCONFIG=$<CONFIG>")
  else()
    message(STATUS "par_valeur: no checker in this tree, so what the documents show of it is not checked")
  endif()
  add_test(NAME documents COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${par_valeur_SOURCE_DIR}"
                                  "-DPROGRAM=$<TARGET_FILE:par_valeur>" ${checker} "-DCXX=${CMAKE_CXX_COMPILER}"
                                  -P "${CMAKE_CURRENT_SOURCE_DIR}/check-documents.cmake")
  set_tests_properties(documents PROPERTIES LABELS docs)
endif()
