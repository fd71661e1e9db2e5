# The transcript: each check of the checker as a test of its own, named
# check.ID, run on this build's program (label transcript); the program on
# a terminal, read back from a tmux pane's screen (label terminal); and the
# two forms of an address, tried on the transcript alone.

if(par_valeur_suite_runs AND par_valeur_main_cpp STREQUAL "lesson" AND NOT par_valeur_checks_one_by_one)
  message(STATUS "par_valeur: under the 32-bit Wine, the transcript's checks run as one test, transcript")
  par_valeur_add_suite_run(transcript PROGRAM "$<TARGET_FILE:par_valeur>" LABEL transcript)
elseif(par_valeur_suite_runs AND par_valeur_main_cpp STREQUAL "lesson")
  # The checks are listed when the tests run, not when the checker is
  # built: building needs no Wine, and the checker's build, the longest,
  # waits on no other target (discover-checks.cmake).
  set(lister ${par_valeur_suite_launcher} "$<TARGET_FILE:par_valeur_tests>")
  set(command ${lister} "--program=${par_valeur_path_prefix}$<TARGET_FILE:par_valeur>" ${par_valeur_emulator_args}
              --strict "--address-form=${par_valeur_address_form}")
  set(properties ${par_valeur_suite_properties} LABELS transcript)
  file(GENERATE OUTPUT "${CMAKE_CURRENT_BINARY_DIR}/checks-$<CONFIG>.cmake"
       CONTENT "set(lister [==[${lister}]==])\nset(command [==[${command}]==])\nset(properties [==[${properties}]==])
include([==[${CMAKE_CURRENT_SOURCE_DIR}/discover-checks.cmake]==])\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/checks-\${CTEST_CONFIGURATION_TYPE}.cmake")
endif()

if(par_valeur_suite_runs)

  # A stand-in for an MSVC build passes with --address-form=msvc and fails
  # without it, and this build's program fails with the other form than
  # its own, each for the address alone; the lesson's checks take it as
  # it is.
  add_executable(msvc_addresses msvc-addresses.cpp)
  if(MINGW)
    target_link_options(msvc_addresses PRIVATE -static)
  endif()
  par_valeur_add_suite_run(address_form_msvc_accepted PROGRAM "$<TARGET_FILE:msvc_addresses>" ADDRESS_FORM msvc
                           LABEL transcript ARGS ${par_valeur_transcript_only})
  par_valeur_add_suite_run(address_form_msvc_accepted_by_the_lesson PROGRAM "$<TARGET_FILE:msvc_addresses>" LESSON
                           LABEL transcript)
  if(MSVC)
    set(other_address_form stream)
    set(own_address "[0-9A-F]+")
  else()
    set(other_address_form msvc)
    set(own_address "0x[0-9a-f]+")
  endif()
  par_valeur_add_suite_run(
    address_form_msvc_rejected_by_default PROGRAM "$<TARGET_FILE:msvc_addresses>" ADDRESS_FORM stream
    LABEL transcript ARGS --lang=en
    EXPECT STATUS 1 MATCH "\nFAULT  The address of i, \"[0-9A-F]+\", is not in the form of the platform's stream")
  if(par_valeur_main_cpp STREQUAL "lesson")
    par_valeur_add_suite_run(
      address_form_other_rejected PROGRAM "$<TARGET_FILE:par_valeur>" ADDRESS_FORM ${other_address_form}
      LABEL transcript ARGS --lang=en
      EXPECT STATUS 1 MATCH "\nFAULT  The address of i, \"${own_address}\", is not in the form of the platform's stream"
             COUNT "\nFAULT  " TIMES 1)
  endif()
endif()

# The terminal: a Windows program gets Wine's console there.
find_program(PAR_VALEUR_TMUX tmux)
if(CMAKE_HOST_UNIX AND par_valeur_runs_programs AND (par_valeur_on_wine OR NOT WIN32) AND par_valeur_main_cpp STREQUAL "lesson")
  if(PAR_VALEUR_TMUX)
    # The program is started as the suite starts it: under Wine's runner, or qemu-user.
    set(starter ${CMAKE_CROSSCOMPILING_EMULATOR})
    if(par_valeur_on_wine)
      set(starter ${par_valeur_wine_run})
    endif()
    add_test(NAME terminal COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/terminal-test.sh" ${starter} "$<TARGET_FILE:par_valeur>")
    set_tests_properties(terminal PROPERTIES ${par_valeur_suite_properties} TIMEOUT 180 LABELS terminal)
  else()
    message(STATUS "par_valeur: no tmux, so the test on a terminal is left out")
  endif()
endif()
