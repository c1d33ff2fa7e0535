# The engine's sources are compiled twice:
#  - ambrel: the shared library (scene, platform, rendering, audio, networking);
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

add_library(ambrel SHARED ${AMB_ALL_SOURCES})
set_target_properties(ambrel PROPERTIES VERSION ${AMBREL_VERSION} SOVERSION ${AMBREL_SOVERSION})
target_include_directories(ambrel PUBLIC $<BUILD_INTERFACE:${CMAKE_SOURCE_DIR}/source>
                                         $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/ambrel>)
# The headers declare some members only in one build: programs see the library's layout.
target_compile_definitions(ambrel PUBLIC AMB_LIBRARY_BUILD=1)
target_compile_features(ambrel PUBLIC cxx_std_20)
# An installed program finds GL the standard way; the tree keeps the pkg-config target.
target_link_libraries(ambrel PUBLIC $<BUILD_INTERFACE:PkgConfig::GL> $<INSTALL_INTERFACE:OpenGL::GL>
                                    Threads::Threads ${CMAKE_DL_LIBS}
                             PRIVATE ${AMB_PRIVATE_DEPS})
include(cmake/Install.cmake)

set_target_properties(ambrel_game ambrel PROPERTIES UNITY_BUILD ${AMB_UNITY})
