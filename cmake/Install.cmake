# What `cmake --install` gives a program built on Ambrel: libambrel.so with its SONAME, the
# public headers under include/ambrel, a CMake package (find_package(Ambrel) -> Ambrel::ambrel)
# and ambrel.pc for pkg-config.
include(CMakePackageConfigHelpers)

# Headers no program includes: the window-system layer and its SDL and headless backends, the
# window's platform record and its context, the input writers, the OpenAL and socket helpers,
# the picture size checks and the noise lattice. An installed header must include only installed
# ones, and what it declares is the library's interface: it opens its declarations with
# `#pragma GCC visibility push(default)`, and everything else the library holds stays hidden
# (tests/install checks both). An internal class that an installed header names is declared
# before the pragma (window/window.h): a declaration inside would export the class.
set(AMB_INTERNAL_HEADERS
    "/source/platform/"
    "/source/window/windowImpl\\.h$"
    "/source/window/inputState\\.h$"
    "/source/graphics/glContext\\.h$"
    "/source/sound/alSupport\\.h$"
    "/source/network/socketInternal\\.h$"
    "/source/image/pictureCheck\\.h$"
    "/source/math/noiseLattice\\.h$")
file(GLOB_RECURSE AMB_PUBLIC_HEADERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/source/*.h)
foreach(_re ${AMB_INTERNAL_HEADERS})
  list(FILTER AMB_PUBLIC_HEADERS EXCLUDE REGEX "${_re}")
endforeach()
foreach(_h ${AMB_PUBLIC_HEADERS})
  file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR}/source ${_h})
  get_filename_component(_dir ${_rel} DIRECTORY)
  install(FILES ${_h} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ambrel/${_dir})
endforeach()

set(AMB_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Ambrel)
install(TARGETS ambrel EXPORT AmbrelTargets LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT AmbrelTargets NAMESPACE Ambrel:: DESTINATION ${AMB_CMAKE_DIR})
configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/package/AmbrelConfig.cmake.in
                              ${CMAKE_BINARY_DIR}/package/AmbrelConfig.cmake INSTALL_DESTINATION ${AMB_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/package/AmbrelConfigVersion.cmake VERSION ${AMBREL_VERSION}
                                 COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/package/AmbrelConfig.cmake ${CMAKE_BINARY_DIR}/package/AmbrelConfigVersion.cmake
        DESTINATION ${AMB_CMAKE_DIR})

# The prefix is found from the .pc file's own place, so `--prefix` at install time holds.
file(RELATIVE_PATH AMB_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
configure_file(${CMAKE_SOURCE_DIR}/cmake/package/ambrel.pc.in ${CMAKE_BINARY_DIR}/package/ambrel.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/package/ambrel.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
