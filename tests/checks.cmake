# The checks on recorded runs (checks/recorded_runs.cpp): the checker's
# library, and no program started, so the edges of each check are tried
# as no real program shows them.

if(par_valeur_suite_runs)
  add_executable(checks_on_recorded_runs "${CMAKE_CURRENT_SOURCE_DIR}/checks/recorded_runs.cpp")
  target_link_libraries(checks_on_recorded_runs PRIVATE par_valeur_checker)
  set_target_properties(checks_on_recorded_runs PROPERTIES CXX_STANDARD 17 CXX_STANDARD_REQUIRED ON
                                                           CXX_EXTENSIONS OFF)
  par_valeur_sanitize(checks_on_recorded_runs THREADS)
  if(PAR_VALEUR_WARNINGS)
    par_valeur_warnings(checks_on_recorded_runs)
  endif()
  if(MINGW)
    target_link_options(checks_on_recorded_runs PRIVATE -static)
  endif()
  set_property(TARGET checks_on_recorded_runs PROPERTY CROSSCOMPILING_EMULATOR ${par_valeur_suite_launcher})
  add_test(NAME checks_on_recorded_runs COMMAND checks_on_recorded_runs)
  set_tests_properties(checks_on_recorded_runs PROPERTIES ${par_valeur_suite_properties} LABELS checker)
endif()
