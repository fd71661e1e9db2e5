# Checks a Windows executable that nothing here can run: run with
#   cmake -DEXE=par_valeur.exe -DOBJDUMP=i686-w64-mingw32-objdump -DBITS=32 \
#         -DWINDRES=i686-w64-mingw32-windres -DVERSION=X.Y.Z -P check-windows-exe.cmake
# It must be a PE image for the expected machine, a console program, and
# import only from DLLs that every Windows has, so that it runs from a bare
# folder: a DLL of the MinGW runtime (libstdc++, libgcc, winpthread) fails it.
# It must also carry the version information that Explorer shows, for this
# version, and a manifest that runs it as its invoker.

foreach(var EXE OBJDUMP BITS WINDRES VERSION)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "usage: cmake -DEXE=... -DOBJDUMP=... -DBITS=32|64 -DWINDRES=... -DVERSION=... -P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
endforeach()

execute_process(
  COMMAND "${OBJDUMP}" -f -p "${EXE}"
  OUTPUT_VARIABLE headers
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -f -p ${EXE} failed: ${result}")
endif()

if(BITS EQUAL 32)
  set(format "pei-i386")
  set(architecture "i386")
else()
  set(format "pei-x86-64")
  set(architecture "i386:x86-64")
endif()

set(failures "")
if(NOT headers MATCHES "file format ${format}\n")
  string(APPEND failures "not a ${format} image\n")
endif()
if(NOT headers MATCHES "\narchitecture: ${architecture},")
  string(APPEND failures "not built for ${architecture}\n")
endif()
if(NOT headers MATCHES "\nSubsystem[ \t]+00000003[ \t]+\\(Windows CUI\\)")
  string(APPEND failures "not a console (Windows CUI) program\n")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${headers}")
if(NOT imports)
  string(APPEND failures "no imported DLL found\n")
endif()
foreach(import IN LISTS imports)
  string(REPLACE "DLL Name: " "" dll "${import}")
  string(TOLOWER "${dll}" dll_lower)
  if(NOT dll_lower MATCHES "^(kernel32|msvcrt|ucrtbase)\\.dll$"
     AND NOT dll_lower MATCHES "^api-ms-win-crt-[a-z0-9-]+\\.dll$")
    string(APPEND failures "imports ${dll}, which Windows does not ship\n")
  endif()
endforeach()

# windres turns the resources back into a resource script.
execute_process(
  COMMAND "${WINDRES}" -i "${EXE}" -O rc
  OUTPUT_VARIABLE resources
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  string(APPEND failures "${WINDRES} could not read its resources: ${result}\n")
endif()
string(REPLACE "." ", " version_numbers "${VERSION}")
foreach(
  expected IN
  ITEMS " FILEVERSION ${version_numbers}, 0\n"
        " PRODUCTVERSION ${version_numbers}, 0\n"
        "VALUE \"FileVersion\", \"${VERSION}\"\n"
        "VALUE \"ProductVersion\", \"${VERSION}\"\n"
        "VALUE \"ProductName\", \"par_valeur\"\n"
        "VALUE \"OriginalFilename\", \"par_valeur.exe\"\n"
        "VALUE \"FileDescription\", \""
        "VALUE \"LegalCopyright\", \"Copyright "
        "1 24 /* RT_MANIFEST */"
        "<requestedExecutionLevel level=\"\"asInvoker\"\"")
  string(FIND "${resources}" "${expected}" found)
  if(found EQUAL -1)
    string(STRIP "${expected}" expected)
    string(APPEND failures "no ${expected} in its resources\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${EXE}:\n${failures}")
endif()
string(REPLACE "DLL Name: " "" imports "${imports}")
string(REPLACE ";" ", " imports "${imports}")
message(STATUS "${EXE}: ${format} for ${architecture}, Windows CUI, imports ${imports}, version ${VERSION}, manifest")
