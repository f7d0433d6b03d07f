# What every target of the web build shares, set before any is made.

# GoogleTest from the sources that Debian's libgtest-dev ships.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

# Programs run under node with the real file system and the program's exit
# status. Their wasm is read from disk as the program starts: node has a
# fetch of its own, which the asynchronous start would try on a file's path.
add_link_options(-sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0
                 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1 -sNODERAWFS=1)
