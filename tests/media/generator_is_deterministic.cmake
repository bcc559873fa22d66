# Runs the media generator twice, each time into a fresh folder, and fails on any file that is
# missing from one run or differs by a single byte, naming every such file.
#   cmake -DGENERATOR=... -DSOURCE=<media folder> -DFONT=... -DWORK=<scratch folder> -P this file
cmake_minimum_required(VERSION 3.20)
foreach(input GENERATOR SOURCE FONT WORK)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "generator_is_deterministic.cmake needs -D${input}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
foreach(run first second)
  file(MAKE_DIRECTORY "${WORK}/${run}")
  # The same setting as the build's own run of the generator.
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E env OMP_NUM_THREADS=1 "${GENERATOR}" --source "${SOURCE}" --out "${WORK}/${run}"
            --font "${FONT}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator's ${run} run failed: ${status}")
  endif()
  file(GLOB_RECURSE ${run}_files LIST_DIRECTORIES false RELATIVE "${WORK}/${run}" "${WORK}/${run}/*")
  list(SORT ${run}_files)
endforeach()

list(LENGTH first_files count)
if(NOT "media_data.cpp" IN_LIST first_files OR count LESS 2)
  message(FATAL_ERROR "the generator wrote no data file (${count} files in ${WORK}/first)")
endif()

set(differing)
foreach(file IN LISTS first_files second_files)
  if(file IN_LIST differing)
    continue()
  endif()
  if(NOT EXISTS "${WORK}/first/${file}" OR NOT EXISTS "${WORK}/second/${file}")
    list(APPEND differing "${file}")
    continue()
  endif()
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${WORK}/first/${file}" "${WORK}/second/${file}"
                  RESULT_VARIABLE same OUTPUT_QUIET ERROR_QUIET)
  if(NOT same EQUAL 0)
    list(APPEND differing "${file}")
  endif()
endforeach()

if(differing)
  list(JOIN differing "\n  " listed)
  message(FATAL_ERROR "two runs of the generator differ (or one lacks the file) in:\n  ${listed}\n"
                      "the runs are kept in ${WORK}")
endif()
file(REMOVE_RECURSE "${WORK}")
message(STATUS "${count} files, byte for byte the same in both runs")
