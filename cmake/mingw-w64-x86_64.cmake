# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers (g++-mingw-w64-x86-64-posix).
# The POSIX thread model gives std::thread and std::mutex their full implementation.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(NEBULARK_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${NEBULARK_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${NEBULARK_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${NEBULARK_MINGW_TRIPLET}-windres)
set(CMAKE_STRIP /usr/bin/${NEBULARK_MINGW_TRIPLET}-strip)

# Headers and libraries come from the MinGW tree and from the prefixes given in CMAKE_PREFIX_PATH
# (the cross-built SDL libraries), never from the build machine; programs from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${NEBULARK_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The cross-built libraries' prefix (-DNEBULARK_WINDOWS_LIBS=DIR) is searched like the MinGW tree.
if(NEBULARK_WINDOWS_LIBS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${NEBULARK_WINDOWS_LIBS})
endif()
