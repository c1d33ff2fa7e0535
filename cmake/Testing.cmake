# amb_add_test(name SOURCES a.cpp ... [LIBS lib ...] [LABELS pure|gl|x11|audio|net ...] [TIMEOUT s]
#              [OWN_PROGRAM])
# The sources join their folder's GoogleTest program: test_<folder> (the game's build of the
# engine, the default library), test_<folder>_library (LIBS ambrel, the shared library, which
# exports only its interface; or LIBS ambrel_internal, the same code as a static archive, for
# cases that drive its internals: one of the two per program) or test_<folder>_gl (LIBS
# amb_test_gl, whose one window then serves every case). Each program is linked once, with the
# sanitizer runtime, and every case in it is found after the build and registered as a CTest test
# of its own (<program>.Suite.Case), run in a process of its own; labels and time-outs of the
# grouped tests apply to each case. OWN_PROGRAM builds a program named <name> registered as one
# CTest test, for sources that need definitions, dependencies or test properties of their own.
# Every test also links tests/support's scratch directory. Label "pure" needs nothing; the others
# need a display (gl, x11), OpenAL Soft (audio) or loopback sockets (net).
find_package(GTest REQUIRED)
include(GoogleTest)

# In a sanitized tree the test programs' own sources are compiled without optimisation: optimising
# them took two thirds of that build's time, and the code they test keeps its flags.
if(AMB_SANITIZE)
  set(AMB_TEST_CODE_OPTIONS -O0)
endif()

# Unoptimised test objects carry their own copies of the inline functions they share with the
# libraries, and the linker keeps the first copy it meets: the game's static libraries are loaded
# whole before the test objects, so that the library code keeps its optimised copies (unoptimised
# ones made the world generation three times slower).
function(amb_link_libraries_first program)
  if(NOT AMB_TEST_CODE_OPTIONS)
    return()
  endif()
  get_target_property(_first ${program} AMB_LIBRARIES_FIRST)
  if(NOT _first)
    set(_first "")
  endif()
  foreach(_lib ${ARGN})
    set(_archives)
    if(_lib STREQUAL "halvane_core")
      set(_archives halvane_core ambrel_game)
    elseif(_lib STREQUAL "ambrel_game" OR _lib STREQUAL "amb_test_gl")
      set(_archives ambrel_game)
    endif()
    foreach(_a ${_archives})
      if(NOT _a IN_LIST _first)
        list(APPEND _first ${_a})
        target_link_options(${program} PRIVATE "LINKER:--whole-archive" "$<TARGET_FILE:${_a}>"
                                               "LINKER:--no-whole-archive")
      endif()
    endforeach()
  endforeach()
  set_target_properties(${program} PROPERTIES AMB_LIBRARIES_FIRST "${_first}")
endfunction()

function(_amb_test_program_setup program)
  target_link_libraries(${program} PRIVATE amb_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_options(${program} PRIVATE ${AMB_TEST_CODE_OPTIONS})
  target_compile_definitions(${program} PRIVATE AMB_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                                AMB_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  target_precompile_headers(${program} REUSE_FROM amb_test_pch)
endfunction()

function(amb_add_test name)
  cmake_parse_arguments(T "OWN_PROGRAM" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_LIBS)
    set(T_LIBS ambrel_game)
  endif()
  if(NOT T_LABELS)
    set(T_LABELS pure)
  endif()
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 600)
  endif()
  if(T_OWN_PROGRAM)
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS})
    amb_link_libraries_first(${name} ${T_LIBS})
    _amb_test_program_setup(${name})
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT})
    return()
  endif()

  get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(_program test_${_folder})
  set(_engine "")
  if(ambrel IN_LIST T_LIBS OR ambrel_internal IN_LIST T_LIBS)
    string(APPEND _program _library)
    set(_engine ambrel)
    if(ambrel_internal IN_LIST T_LIBS)
      set(_engine ambrel_internal)
    endif()
  elseif(amb_test_gl IN_LIST T_LIBS)
    string(APPEND _program _gl)
  endif()
  if(NOT TARGET ${_program})
    add_executable(${_program})
    _amb_test_program_setup(${_program})
    set_target_properties(${_program} PROPERTIES AMB_TEST_LABELS "" AMB_TEST_TIMEOUT 0 AMB_TEST_SOURCES ""
                                                 AMB_TEST_ENGINE "${_engine}")
    # A deferred call reads its arguments when it runs: the name goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _amb_discover_tests ${_program})")
  endif()
  # Both would give the program two copies of the engine's state.
  get_target_property(_program_engine ${_program} AMB_TEST_ENGINE)
  if(NOT _program_engine STREQUAL _engine)
    message(FATAL_ERROR "${name}: ${_program} links ${_program_engine}, not ${_engine}")
  endif()
  # A source that two tests of a folder share is compiled once.
  get_target_property(_known ${_program} AMB_TEST_SOURCES)
  foreach(_s ${T_SOURCES})
    get_filename_component(_abs ${_s} ABSOLUTE)
    if(NOT _abs IN_LIST _known)
      list(APPEND _known ${_abs})
      target_sources(${_program} PRIVATE ${_abs})
    endif()
  endforeach()
  target_link_libraries(${_program} PRIVATE ${T_LIBS})
  amb_link_libraries_first(${_program} ${T_LIBS})
  get_target_property(_labels ${_program} AMB_TEST_LABELS)
  list(APPEND _labels ${T_LABELS})
  list(REMOVE_DUPLICATES _labels)
  get_target_property(_timeout ${_program} AMB_TEST_TIMEOUT)
  if(T_TIMEOUT GREATER _timeout)
    set(_timeout ${T_TIMEOUT})
  endif()
  set_target_properties(${_program} PROPERTIES AMB_TEST_SOURCES "${_known}" AMB_TEST_LABELS "${_labels}"
                                               AMB_TEST_TIMEOUT ${_timeout})
endfunction()

# Called once a folder is read: registers every case of one of its programs.
function(_amb_discover_tests program)
  get_target_property(_labels ${program} AMB_TEST_LABELS)
  get_target_property(_timeout ${program} AMB_TEST_TIMEOUT)
  gtest_discover_tests(${program}
    TEST_PREFIX "${program}."
    EXTRA_ARGS --gtest_brief=1
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    PROPERTIES TIMEOUT ${_timeout}
    TEST_LIST ${program}_cases
    DISCOVERY_TIMEOUT 120)
  amb_label_discovered_tests(${program}_cases "${_labels}")
endfunction()

# A list-valued property does not survive gtest_discover_tests' own property arguments: the labels
# of the discovered cases in the variable named by `cases` are set from an include file instead.
function(amb_label_discovered_tests cases labels)
  set(_file ${CMAKE_CURRENT_BINARY_DIR}/${cases}_labels.cmake)
  file(WRITE ${_file} "if(${cases})\n  set_tests_properties(\${${cases}} PROPERTIES LABELS \"${labels}\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_file})
endfunction()

# GoogleTest's and the standard library's headers, parsed once for every test program.
# The header is compiled as the programs' sources are (position-independent executable code), and
# without definitions: the programs' own are added to it.
add_library(amb_test_pch OBJECT ${CMAKE_SOURCE_DIR}/tests/support/pch.cpp)
set_target_properties(amb_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
target_compile_options(amb_test_pch PRIVATE -fPIE ${AMB_TEST_CODE_OPTIONS})
target_link_libraries(amb_test_pch PRIVATE GTest::gtest GTest::gmock)
target_precompile_headers(amb_test_pch PRIVATE
  <gtest/gtest.h> <gmock/gmock.h>
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <filesystem> <fstream> <functional> <map>
  <memory> <optional> <set> <sstream> <string> <thread> <unordered_map> <vector>)
