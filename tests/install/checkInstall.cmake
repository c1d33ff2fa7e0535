# cmake -DBUILD_DIR=... -DWORK_DIR=... -DPROJECT_DIR=... -DCXX=... -P checkInstall.cmake
# Installs the built library into WORK_DIR/prefix, then compiles each installed header alone
# with the flags of find_package(Ambrel), and all of them with those of pkg-config.
include(${CMAKE_CURRENT_LIST_DIR}/runCommand.cmake)

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

file(GLOB_RECURSE headers RELATIVE ${prefix}/include/ambrel ${prefix}/include/ambrel/*.h)
list(LENGTH headers count)
if(count EQUAL 0)
  message(FATAL_ERROR "no header installed under ${prefix}/include/ambrel")
endif()
message(STATUS "${count} headers installed")

run(${CMAKE_COMMAND} -S ${PROJECT_DIR} -B ${WORK_DIR}/package -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/package -j 2)

set(ENV{PKG_CONFIG_PATH} ${prefix}/lib/pkgconfig)
run(pkg-config --cflags ambrel)
separate_arguments(cflags UNIX_COMMAND "${out}")
set(all ${WORK_DIR}/all.cpp)
file(WRITE ${all} "")
foreach(h ${headers})
  file(APPEND ${all} "#include \"${h}\"\n")
endforeach()
run(${CXX} -std=c++20 -fsyntax-only ${cflags} ${all})
