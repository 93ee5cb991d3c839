# Installs the build into PREFIX (emptied first) and runs the installed program from there:
# its version, then a short headless run that must find the installed assets on its own.
#   cmake -DBUILD=<build dir> -DPREFIX=<empty dir> -DVERSION=<x.y.z> -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

foreach(f bin/parkour share/parkour/assets/ProjectSettings/Project.json share/applications/parkour.desktop
          share/icons/hicolor/scalable/apps/parkour.svg)
  if(NOT EXISTS ${PREFIX}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${PREFIX}/share/applications/parkour.desktop entry)
if(NOT entry MATCHES "\nExec=${PREFIX}/bin/parkour\n" OR NOT entry MATCHES "\nIcon=parkour\n")
  message(FATAL_ERROR "the launcher entry does not start the installed program:\n${entry}")
endif()

execute_process(COMMAND ${PREFIX}/bin/parkour --version OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "parkour ${VERSION}\n")
  message(FATAL_ERROR "parkour --version printed '${out}' (exit ${rc})")
endif()

# Run from elsewhere, with no --assets: the program must take the installed copy.
execute_process(COMMAND ${PREFIX}/bin/parkour --headless --frames 30 --data-dir ${PREFIX}/data
                        --log ${PREFIX}/run.log
                WORKING_DIRECTORY ${PREFIX}/share RESULT_VARIABLE rc)
file(READ ${PREFIX}/run.log log)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program failed (exit ${rc}):\n${log}")
endif()
if(NOT log MATCHES "assets ${PREFIX}/share/parkour/assets,")
  message(FATAL_ERROR "the installed program did not use its installed assets:\n${log}")
endif()
if(log MATCHES "\\[error\\]")
  message(FATAL_ERROR "the installed program logged an error:\n${log}")
endif()
