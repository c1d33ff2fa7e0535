# The engine's sources are compiled twice:
#  - ambrel: the shared library (scene, platform, rendering, audio, networking), and
#    ambrel_internal, the same objects as a static archive for tests;
#  - ambrel_game: the game's build, linked statically into halvane, with the
#    game-only operations (AMB_GAME_BUILD) and without networking.
file(GLOB_RECURSE AMB_ALL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/source/*.cpp ${CMAKE_SOURCE_DIR}/source/*.c)
set(AMB_NET_SOURCES ${AMB_ALL_SOURCES})
list(FILTER AMB_NET_SOURCES INCLUDE REGEX "/source/network/")
set(AMB_GAME_SOURCES ${AMB_ALL_SOURCES})
list(FILTER AMB_GAME_SOURCES EXCLUDE REGEX "/source/network/")

include(GNUInstallDirs)
# The library's release: SOVERSION changes whenever a program built on the previous one could break.
set(AMBREL_VERSION 1.0.0)
set(AMBREL_SOVERSION 1)

# GL is public: the game draws with it. SDL2, OpenAL, FreeType and stb stay behind the engine's
# own headers: only the engine's sources include them.
set(AMB_PUBLIC_DEPS PkgConfig::GL Threads::Threads ${CMAKE_DL_LIBS})
set(AMB_PRIVATE_DEPS PkgConfig::SDL2 PkgConfig::OPENAL PkgConfig::FREETYPE PkgConfig::STB)

add_library(ambrel_game STATIC ${AMB_GAME_SOURCES})
target_include_directories(ambrel_game PUBLIC ${CMAKE_SOURCE_DIR}/source)
target_compile_definitions(ambrel_game PUBLIC AMB_GAME_BUILD=1)
target_link_libraries(ambrel_game PUBLIC ${AMB_PUBLIC_DEPS} PRIVATE ${AMB_PRIVATE_DEPS})

# The library's sources are compiled once, every symbol hidden but what the installed headers
# declare (cmake/Install.cmake). The shared library is made of these objects and so exports only
# its interface; ambrel_internal, a static archive of the same objects, serves the tests that
# drive the internals (the headless window backend, the socket layer).
add_library(ambrel_objects OBJECT ${AMB_ALL_SOURCES})
set_target_properties(ambrel_objects PROPERTIES C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
                                                VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(ambrel_objects PRIVATE ${AMB_PUBLIC_DEPS} ${AMB_PRIVATE_DEPS})
add_library(ambrel SHARED $<TARGET_OBJECTS:ambrel_objects>)
add_library(ambrel_internal STATIC $<TARGET_OBJECTS:ambrel_objects>)
target_include_directories(ambrel_objects PUBLIC ${CMAKE_SOURCE_DIR}/source)
target_include_directories(ambrel_internal PUBLIC ${CMAKE_SOURCE_DIR}/source)
target_include_directories(ambrel PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/source>
                                         $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ambrel>)
# The headers declare some members only in one build: programs see the library's layout.
foreach(_t ambrel_objects ambrel ambrel_internal)
  target_compile_definitions(${_t} PUBLIC AMB_LIBRARY_BUILD=1)
  target_compile_features(${_t} PUBLIC cxx_std_20)
endforeach()
set_target_properties(ambrel PROPERTIES VERSION ${AMBREL_VERSION} SOVERSION ${AMBREL_SOVERSION})
# An installed program finds GL the standard way; the tree keeps the pkg-config target.
target_link_libraries(ambrel PUBLIC $<BUILD_INTERFACE:PkgConfig::GL> $<INSTALL_INTERFACE:OpenGL::GL>
                                    Threads::Threads ${CMAKE_DL_LIBS}
                             PRIVATE ${AMB_PRIVATE_DEPS})
target_link_libraries(ambrel_internal PUBLIC ${AMB_PUBLIC_DEPS} PRIVATE ${AMB_PRIVATE_DEPS})
include(cmake/Install.cmake)

set_target_properties(ambrel_game ambrel_objects PROPERTIES UNITY_BUILD ${AMB_UNITY})
