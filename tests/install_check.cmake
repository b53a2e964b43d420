# Installs the build into a fresh prefix and starts the installed program from elsewhere,
# as a player would after "cmake --install": it must find its scenario files beside its
# bin and make the player's game directory from them.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P install_check.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/elsewhere)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
foreach(installed bin/subpatrol share/subpatrol/MAP share/subpatrol/LOG1 share/subpatrol/ORDER20
        share/applications/subpatrol.desktop share/icons/hicolor/64x64/apps/subpatrol.png)
  if(NOT EXISTS ${WORK_DIR}/prefix/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
file(WRITE ${WORK_DIR}/elsewhere/keys.txt "key Space\nkey Space\npasses 2\nkey Esc\nwait 1\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env HOME=${WORK_DIR}/home XDG_DATA_HOME=${WORK_DIR}/home/data
    ${WORK_DIR}/prefix/bin/subpatrol --headless --keys keys.txt
  WORKING_DIRECTORY ${WORK_DIR}/elsewhere RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed program failed (${status}): ${errors}")
endif()
if(NOT EXISTS ${WORK_DIR}/home/data/subpatrol/LOG1)
  message(FATAL_ERROR "the installed program made no game directory")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
