# The SDL libraries the back end links, as one target, nebulark_sdl_libraries. Linux and the BSDs
# find them with pkg-config; Windows (the MinGW cross build, or vcpkg) through their CMake packages,
# with SDL2main for the WinMain entry point a windowed Windows program starts at.
add_library(nebulark_sdl_libraries INTERFACE)
if(WIN32)
  find_package(SDL2 CONFIG REQUIRED)
  target_link_libraries(nebulark_sdl_libraries INTERFACE SDL2::SDL2main)
  foreach(library ${NEBULARK_SDL_LIBRARIES})
    find_package(${library} CONFIG REQUIRED)
    # Static builds name their target library::library-static; vcpkg's shared ones library::library.
    if(TARGET ${library}::${library})
      target_link_libraries(nebulark_sdl_libraries INTERFACE ${library}::${library})
    else()
      target_link_libraries(nebulark_sdl_libraries INTERFACE ${library}::${library}-static)
    endif()
  endforeach()
else()
  find_package(PkgConfig REQUIRED)
  list(TRANSFORM NEBULARK_SDL_LIBRARIES REPLACE "^SDL2$" sdl2 OUTPUT_VARIABLE modules)
  pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET ${modules})
  target_link_libraries(nebulark_sdl_libraries INTERFACE PkgConfig::SDL2)
endif()
