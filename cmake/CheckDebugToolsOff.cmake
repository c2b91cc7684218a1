# Compiles the debug-tool sources with the switch off, as a release build
# does, and fails when an object still defines or calls the debug panel, a
# cheat or a purchase reset. testScript.cpp is compiled once with the switch
# on as well, so a check that finds nothing at all cannot pass unnoticed.
# -DCXX=<compiler> -DSOURCE_DIR=<repo> -DWORK_DIR=<dir> -DSOURCES=<a,b,...>
string(REPLACE "," ";" SOURCES "${SOURCES}")
set(flags -std=c++20 -DENG_WITH_SDL=1 -DQB_APP_VERSION="0" -I${SOURCE_DIR} -isystem /usr/include/SDL2)
set(banned "testScript::|MyGameManager::(OpenLevel|Levelclose5|FastPass|HarvestRightNow|AddDaoJu10|CompleteAllMission|UpGradePass|ChangeToAimMap)|MyUIManager::Reset(FirstPur|FiftyFifty)|Jsons::(FixLevelFileHandCardCount|GuidanceConfigCreate)")
file(MAKE_DIRECTORY ${WORK_DIR})

function(compile src define out)
  execute_process(COMMAND ${CXX} ${flags} -DQB_DEBUG_TOOLS=${define} -c ${SOURCE_DIR}/${src} -o ${out}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${src} does not compile with QB_DEBUG_TOOLS=${define}:\n${err}")
  endif()
  execute_process(COMMAND nm -C ${out} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm failed on ${out}")
  endif()
  set(symbols "${symbols}" PARENT_SCOPE)
endfunction()

compile(game/services/testScript.cpp 1 ${WORK_DIR}/control.o)
if(NOT symbols MATCHES "testScript::ChangeTimeOut")
  message(FATAL_ERROR "the control object lacks testScript::ChangeTimeOut: the check would see nothing")
endif()

foreach(src ${SOURCES})
  string(MAKE_C_IDENTIFIER ${src} name)
  compile(${src} 0 ${WORK_DIR}/${name}.o)
  string(REGEX MATCHALL "[^\n]*(${banned})[^\n]*" found "${symbols}")
  if(found)
    message(FATAL_ERROR "${src} with the debug tools off still holds:\n${found}")
  endif()
  message(STATUS "${src}: no debug tools")
endforeach()
