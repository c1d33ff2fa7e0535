# amb_add_fuzz(name SOURCES a.cpp ... [LIBS lib ...]): a libFuzzer target named
# fuzz_<dir> for fuzz/<dir>/; its seed corpus is fuzz/<dir>/corpus and found
# crashers are kept in fuzz/<dir>/regressions.
function(amb_add_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT F_LIBS)
    set(F_LIBS ambrel_game)
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  add_dependencies(fuzzers ${name})
endfunction()

# `cmake --build <tree> --target fuzzers` builds the fuzz targets and only what they link.
add_custom_target(fuzzers)
