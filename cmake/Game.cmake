# Halvane: every game directory goes into halvane_core (so tests can link it);
# the program adds only its entry point.
set(HV_GAME_DIRS common assets_api terra donjon living magic monsters gui ambience game)
set(HV_SOURCES)
foreach(_d ${HV_GAME_DIRS})
  file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_d}/*.cpp)
  list(APPEND HV_SOURCES ${_s})
endforeach()
list(FILTER HV_SOURCES EXCLUDE REGEX "/game/main\\.cpp$")

if(HV_SOURCES)
  add_library(halvane_core STATIC ${HV_SOURCES})
else()
  add_library(halvane_core INTERFACE)
endif()
if(HV_SOURCES)
  target_include_directories(halvane_core PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(halvane_core PUBLIC ambrel_game)
  set_target_properties(halvane_core PROPERTIES UNITY_BUILD ${AMB_UNITY})
  # Sources whose file-local names clash with a neighbour's in a unity batch are compiled alone.
  set_source_files_properties(
    ${CMAKE_SOURCE_DIR}/gui/playerGuiItemsBar.cpp ${CMAKE_SOURCE_DIR}/living/characterStates.cpp
    ${CMAKE_SOURCE_DIR}/living/characterUpdate.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
else()
  target_include_directories(halvane_core INTERFACE ${CMAKE_SOURCE_DIR})
  target_link_libraries(halvane_core INTERFACE ambrel_game)
endif()

if(EXISTS ${CMAKE_SOURCE_DIR}/game/main.cpp)
  add_executable(halvane ${CMAKE_SOURCE_DIR}/game/main.cpp)
  target_link_libraries(halvane PRIVATE halvane_core)
endif()
