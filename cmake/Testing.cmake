# Tests: native ones run directly; Windows ones run under Wine through scripts/wine-run.sh.
if(BUILD_TESTING)
  if(WIN32)
    set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    set(LANCHE_GTEST GTest::gtest GTest::gtest_main)
    if(NOT TARGET GTest::gtest)
      add_library(GTest::gtest ALIAS gtest)
      add_library(GTest::gtest_main ALIAS gtest_main)
    endif()
  else()
    find_package(GTest REQUIRED)
    set(LANCHE_GTEST GTest::gtest GTest::gtest_main)
  endif()
endif()

# Which Wine runs this build's programs (scripts/wine-env.sh reads it).
if(WIN32)
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    file(WRITE ${CMAKE_BINARY_DIR}/wine-arch "win32\n")
  else()
    file(WRITE ${CMAKE_BINARY_DIR}/wine-arch "win64\n")
  endif()
endif()

# lanche_test_code(target): the test programs' own code is compiled without optimisation. It
# only drives the libraries, which keep theirs, and so compiles in half the time (most of
# each build's time goes to the tests).
function(lanche_test_code target)
  if(NOT MSVC)
    target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:-O0>)
  endif()
endfunction()

# lanche_add_test(name SOURCES ... LIBS ...): one gtest binary registered as one ctest test
# (launching Wine costs about a second, so cases are grouped per binary). Test sources are
# named <What>Test.cpp, or <What>Test_win.cpp / <What>Test_linux.cpp for one platform; other
# files in tests/ are fixtures shared by the tests.
function(lanche_add_test name)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  lanche_test_code(${name})
  # Every test program may use the fakes: the in-memory target and the headless windows.
  target_link_libraries(${name} PRIVATE ${T_LIBS} engine_testing ui_testing ${LANCHE_GTEST})
  if(WIN32)
    add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-run.sh $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "LANCHE_BUILD_DIR=${CMAKE_BINARY_DIR}")
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
endfunction()

# lanche_add_test_server(fixture SERVER script.py FOR test ENV variable): a loopback server
# that ctest starts before `test` and stops after it; the test finds the server's state file
# (host, port, pid) through the environment variable.
function(lanche_add_test_server fixture)
  cmake_parse_arguments(S "" "SERVER;FOR;ENV" "" ${ARGN})
  set(state ${CMAKE_CURRENT_BINARY_DIR}/${fixture}.state)
  set(script ${CMAKE_SOURCE_DIR}/scripts/test-server.sh)
  add_test(NAME ${fixture}_start COMMAND ${script} start ${state} ${S_SERVER})
  add_test(NAME ${fixture}_stop COMMAND ${script} stop ${state})
  set_tests_properties(${fixture}_start PROPERTIES FIXTURES_SETUP ${fixture})
  set_tests_properties(${fixture}_stop PROPERTIES FIXTURES_CLEANUP ${fixture})
  set_tests_properties(${S_FOR} PROPERTIES FIXTURES_REQUIRED ${fixture})
  set_property(TEST ${S_FOR} APPEND PROPERTY ENVIRONMENT "${S_ENV}=${state}")
endfunction()
