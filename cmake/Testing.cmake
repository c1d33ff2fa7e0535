# amb_add_test(name SOURCES a.cpp ... [LIBS lib ...] [LABELS pure|gl|x11|audio|net ...] [TIMEOUT s])
# One GoogleTest executable registered as one CTest test. Default library: the
# game's build of the engine; every test also links tests/support's scratch
# directory. Label "pure" needs nothing; the others need a display (gl, x11),
# OpenAL Soft (audio) or loopback sockets (net).
find_package(GTest REQUIRED)
function(amb_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LIBS)
    set(T_LIBS ambrel_game)
  endif()
  if(NOT T_LABELS)
    set(T_LABELS pure)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} amb_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE AMB_SOURCE_DIR="${CMAKE_SOURCE_DIR}" AMB_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT})
endfunction()
