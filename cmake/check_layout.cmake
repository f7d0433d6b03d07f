# What a file's folder lets it include, checked over the whole tree:
#   core/     nothing of Qt or emscripten, nothing of our desktop/ or web/;
#   desktop/  nothing of emscripten, nothing of our web/;
#   web/      nothing of Qt, nothing of our desktop/.
# Usage: cmake -DROOT=<source tree> -P check_layout.cmake
# Ends with an error that names every file and include out of place.
if(NOT ROOT)
  message(FATAL_ERROR "check_layout.cmake: give -DROOT=<source tree>")
endif()

set(qt_header "[<\"](Q[A-Z][A-Za-z0-9]*|Qt[A-Za-z0-9]*/[^>\"]*|Qt[A-Za-z0-9]*)[>\"]")
set(emscripten_header "[<\"]emscripten[/.>]")
set(refused_core "${qt_header}|${emscripten_header}|[<\"][^>\"]*/(desktop|web)/")
set(refused_desktop "${emscripten_header}|[<\"][^>\"]*/web/")
set(refused_web "${qt_header}|[<\"][^>\"]*/desktop/")

set(faults "")
foreach(kind core desktop web)
  file(GLOB_RECURSE files LIST_DIRECTORIES false
       "${ROOT}/toolkit/${kind}/*" "${ROOT}/meansim/${kind}/*" "${ROOT}/battlesim/${kind}/*"
       "${ROOT}/commutesim/${kind}/*" "${ROOT}/tests/*/${kind}/*")
  foreach(file ${files})
    if(NOT file MATCHES "\\.(h|hpp|cpp|cc)$" OR file MATCHES "/node_modules/")
      continue()
    endif()
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*" "" header "${line}")
      if(header MATCHES "^(${refused_${kind}})")
        file(RELATIVE_PATH name "${ROOT}" "${file}")
        string(APPEND faults "  ${name}: ${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes out of place (core/ is for neither platform, "
                      "desktop/ is Qt's, web/ the browser's):\n${faults}")
endif()
