# cmake -P script: stages the helper and the read-me and zips them.
# In: HELPER HOST README VERSION STAGE FOLDER HELPER_NAME ZIP [STRIP]. Needs python3 (scripts/setup.sh).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE}/${FOLDER})
set(staged ${STAGE}/${FOLDER}/${HELPER_NAME})
file(COPY_FILE ${HELPER} ${staged})
# Players get no symbols; the resources, the host among them, stay as they are.
if(STRIP)
  execute_process(COMMAND ${STRIP} ${staged} RESULT_VARIABLE strip_result)
  if(NOT strip_result EQUAL 0)
    message(FATAL_ERROR "package: ${STRIP} failed on ${staged}")
  endif()
endif()

# The helper must carry this very host build, byte for byte, or players get a stale game window.
file(READ ${HOST} host_hex HEX)
file(READ ${staged} helper_hex HEX)
string(FIND "${helper_hex}" "${host_hex}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "package: ${HELPER} does not carry the host program ${HOST}")
endif()

# Notepad on every Windows reads UTF-8 with a byte-order mark and CR LF lines.
file(READ ${README} text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")
string(REPLACE "@VERSION@" "${VERSION}" text "${text}")
string(ASCII 239 187 191 bom)
file(WRITE ${STAGE}/${FOLDER}/使用说明.txt "${bom}${text}")

get_filename_component(zip_dir ${ZIP} DIRECTORY)
file(MAKE_DIRECTORY ${zip_dir})
file(REMOVE ${ZIP})
find_program(PYTHON3 python3 REQUIRED)
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/make_zip.py ${ZIP} ${STAGE} ${FOLDER}
                RESULT_VARIABLE zip_result)
if(NOT zip_result EQUAL 0)
  message(FATAL_ERROR "package: writing ${ZIP} failed (${zip_result})")
endif()
message(STATUS "package: ${ZIP}")
