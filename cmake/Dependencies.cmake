# Third-party libraries, all from Debian packages (see build.sh for the list).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(GL REQUIRED IMPORTED_TARGET gl)
# libstb-dev ships headers plus one shared object with the implementations.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
