# The SDL libraries the back end links, as one target, nebulark_sdl_libraries. Linux and the BSDs
# find them with pkg-config; Windows (the MinGW cross build, or vcpkg) and the browser (built by
# scripts/web/build-libs.sh) through their CMake packages, Windows with SDL2main for the WinMain
# entry point a windowed Windows program starts at.

# The oldest versions the code builds with; older ones would fail with compile errors.
set(NEBULARK_MINIMUM_VERSION_SDL2 2.24)
set(NEBULARK_MINIMUM_VERSION_SDL2_ttf 2.20)
# nebulark_require_version(LIBRARY FOUND_VERSION): one clear line when the library is too old.
function(nebulark_require_version library version)
  set(minimum ${NEBULARK_MINIMUM_VERSION_${library}})
  if(minimum AND version VERSION_LESS minimum)
    message(FATAL_ERROR "Nebulark needs ${library} ${minimum} or later; this system has ${version}.")
  endif()
endfunction()

add_library(nebulark_sdl_libraries INTERFACE)
if(WIN32 OR EMSCRIPTEN)
  find_package(SDL2 CONFIG REQUIRED)
  nebulark_require_version(SDL2 "${SDL2_VERSION}")
  if(WIN32)
    target_link_libraries(nebulark_sdl_libraries INTERFACE SDL2::SDL2main)
  endif()
  foreach(library ${NEBULARK_SDL_LIBRARIES})
    find_package(${library} CONFIG REQUIRED)
    nebulark_require_version(${library} "${${library}_VERSION}")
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
  foreach(library module IN ZIP_LISTS NEBULARK_SDL_LIBRARIES modules)
    nebulark_require_version(${library} "${SDL2_${module}_VERSION}")
  endforeach()
  target_link_libraries(nebulark_sdl_libraries INTERFACE PkgConfig::SDL2)
endif()
