# A program's page: add_program_page(<program> SOURCES <module sources>
# FILES <the page's own files>), called from <program>/web/. It builds
#   - the page's module from SOURCES on <program>_core and toolkit_web:
#     build-web/site/<program>.js and .wasm, and the same with the wasm
#     inside the script for the single file;
#   - the site's files in build-web/site/: the page's own FILES (its
#     <program>.html, style sheet and script), the shell's style sheet and
#     script, <program>-texts.js (the texts of <program>/i18n/ and
#     toolkit/i18n/) and help/<program>-page.<code>.html (the page's help,
#     from <program>/web/help/page.<code>.html, or the window's
#     <program>/help/about.<code>.html while the page has none);
#   - build-web/single/<program>.html: the page in one file, everything inlined
#     (the notes editor, site/codemirror.js and .css, too).
# The target <program>_site makes them all.
# The address where a school serves the site (https://.../), if it is known
# when the pages are built: a page opened from its one file then offers the
# site's link to a run beside its own.
set(WEB_SITE_ADDRESS "" CACHE STRING "The address where the web site is served, for links copied from the one file")

# The notes box's editor: it lays out only the lines in view, where a
# textarea lays out its whole text on every change. Debian's libjs-codemirror,
# made smaller for the pages with Debian's terser.
find_path(CODEMIRROR_DIR codemirror.js PATHS /usr/share/javascript/codemirror/lib NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(TERSER_DIR terser/package.json PATHS /usr/share/nodejs NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_program(NODE_PROGRAM node nodejs NO_CMAKE_FIND_ROOT_PATH)
if(NOT CODEMIRROR_DIR OR NOT TERSER_DIR OR NOT NODE_PROGRAM)
  message(FATAL_ERROR "the pages need Debian's libjs-codemirror, node-terser and nodejs (scripts/bootstrap installs them)")
endif()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/site/codemirror.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/site
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${TERSER_DIR} ${NODE_PROGRAM} ${CMAKE_CURRENT_LIST_DIR}/minify_script.js
          ${CODEMIRROR_DIR}/codemirror.js ${CMAKE_BINARY_DIR}/site/codemirror.js
  COMMAND ${CMAKE_COMMAND} -E copy ${CODEMIRROR_DIR}/codemirror.css ${CMAKE_BINARY_DIR}/site/codemirror.css
  DEPENDS ${CODEMIRROR_DIR}/codemirror.js ${CODEMIRROR_DIR}/codemirror.css ${CMAKE_CURRENT_LIST_DIR}/minify_script.js
  COMMENT "The notes editor for the pages")
add_custom_target(notes_editor ALL DEPENDS ${CMAKE_BINARY_DIR}/site/codemirror.js)

function(add_program_page program)
  set(shell_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  cmake_parse_arguments(PAGE "" "" "SOURCES;FILES" ${ARGN})
  # The page runs in a browser, not under node: none of the node settings of
  # the web build's programs.
  set_property(DIRECTORY PROPERTY LINK_OPTIONS "")
  string(SUBSTRING ${program} 0 1 first)
  string(SUBSTRING ${program} 1 -1 rest)
  string(TOUPPER ${first} first)
  set(link_options
      -sENVIRONMENT=web
      -sMODULARIZE=1
      -sEXPORT_NAME=create${first}${rest}Module
      -sALLOW_MEMORY_GROWTH=1
      -sEXPORTED_FUNCTIONS=_malloc,_free
      -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8
      -sINCOMING_MODULE_JS_API=[]
      -sDYNAMIC_EXECUTION=0
      -Os)

  add_library(${program}_page_code OBJECT ${PAGE_SOURCES})
  target_link_libraries(${program}_page_code PUBLIC ${program}_core toolkit_web)
  target_compile_options(${program}_page_code PRIVATE -Wall -Wextra -Os)
  set(objects $<TARGET_OBJECTS:${program}_page_code> $<TARGET_OBJECTS:toolkit_web>)
  # The site's module, and the single file's (the wasm inside the script).
  add_executable(${program}_page ${objects})
  add_executable(${program}_page_single ${objects})
  target_link_options(${program}_page_single PRIVATE -sSINGLE_FILE=1)
  foreach(target ${program}_page ${program}_page_single)
    target_link_libraries(${target} PRIVATE ${program}_core)
    target_link_options(${target} PRIVATE ${link_options})
  endforeach()
  set_target_properties(${program}_page PROPERTIES OUTPUT_NAME ${program}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)
  set_target_properties(${program}_page_single PROPERTIES OUTPUT_NAME ${program}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/single-module)

  set(site ${CMAKE_BINARY_DIR}/site)
  set(texts_ts ${CMAKE_SOURCE_DIR}/${program}/i18n/${program}_en.ts ${CMAKE_SOURCE_DIR}/${program}/i18n/${program}_ja.ts
               ${CMAKE_SOURCE_DIR}/toolkit/i18n/toolkit_en.ts ${CMAKE_SOURCE_DIR}/toolkit/i18n/toolkit_ja.ts)
  set(files)
  foreach(file ${PAGE_FILES})
    list(APPEND files ${CMAKE_CURRENT_SOURCE_DIR}/${file})
  endforeach()
  list(APPEND files ${shell_dir}/shell.css ${shell_dir}/shell.js)
  set(outputs ${site}/${program}-texts.js)
  foreach(file ${files})
    get_filename_component(name ${file} NAME)
    list(APPEND outputs ${site}/${name})
  endforeach()
  # The page's help: its own (<program>/web/help/page.<code>.html), which tells
  # what the page has and does; a program with none yet gets its window's.
  set(help_copies)
  set(help_pages)
  foreach(code en ja)
    file(GLOB help_page CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${program}/web/help/page.${code}.html)
    if(NOT help_page)
      set(help_page ${CMAKE_SOURCE_DIR}/${program}/help/about.${code}.html)
    endif()
    list(APPEND help_pages ${help_page})
    list(APPEND outputs ${site}/help/${program}-page.${code}.html)
    list(APPEND help_copies COMMAND ${CMAKE_COMMAND} -E copy ${help_page} ${site}/help/${program}-page.${code}.html)
  endforeach()

  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${site}/help
    COMMAND ${Python3_EXECUTABLE} ${shell_dir}/page_texts.py --site-address=${WEB_SITE_ADDRESS} ${site}/${program}-texts.js ${texts_ts}
    COMMAND ${CMAKE_COMMAND} -E copy ${files} ${site}/
    ${help_copies}
    DEPENDS ${files} ${texts_ts} ${help_pages} ${shell_dir}/page_texts.py
    COMMENT "${program}'s page: the site's files")

  set(single ${CMAKE_BINARY_DIR}/single/${program}.html)
  add_custom_command(
    OUTPUT ${single}
    COMMAND ${Python3_EXECUTABLE} ${shell_dir}/inline_page.py
            ${site}/${program}.html ${CMAKE_BINARY_DIR}/single-module/${program}.js ${single}
    DEPENDS ${outputs} ${program}_page_single notes_editor ${shell_dir}/inline_page.py
    COMMENT "${program}'s page in one file")

  add_custom_target(${program}_site ALL DEPENDS ${outputs} ${single} ${program}_page)
endfunction()
