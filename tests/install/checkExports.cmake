# cmake -DPREFIX=... -DSOURCE_DIR=... -P checkExports.cmake
#   (or -DBUILD_DIR=... -DWORK_DIR=... in place of PREFIX: installs the built library first)
# The installed library exports its interface and nothing else: every engine header under
# SOURCE_DIR/source that declares in namespace amb marks its declarations for export exactly when
# it is installed, the library's dynamic symbols include none of the hidden areas below, and they
# include the representative interface below and every GL entry-point variable.
cmake_minimum_required(VERSION 3.25)

include(${CMAKE_CURRENT_LIST_DIR}/runCommand.cmake)

if(BUILD_DIR)
  set(PREFIX ${WORK_DIR}/prefix)
  file(REMOVE_RECURSE ${WORK_DIR})
  run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX})
endif()
set(include ${PREFIX}/include/ambrel)
set(failures "")

# Headers: an installed one opens its declarations with the push and closes them with the pop;
# a header kept back pushes nothing, so what it declares stays hidden. A class declared between
# the two is exported, so one declared there without its definition must be defined in an
# installed header too.
set(push "#pragma GCC visibility push(default)")
set(pop "#pragma GCC visibility pop")
file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR}/source ${SOURCE_DIR}/source/*.h)
set(installed 0)
set(declared "")
set(defined "")
foreach(h ${headers})
  # Read whole: as a list of lines, a bracket in a comment would join lines.
  file(READ ${SOURCE_DIR}/source/${h} text)
  string(PREPEND text "\n")
  string(REGEX MATCHALL "\n#pragma GCC visibility push\\(default\\)\n" pushes "${text}")
  string(REGEX MATCHALL "\n#pragma GCC visibility pop\n" pops "${text}")
  list(LENGTH pushes pushes)
  list(LENGTH pops pops)
  if(EXISTS ${include}/${h})
    math(EXPR installed "${installed} + 1")
    if(text MATCHES "\nnamespace amb[ :]" AND (pushes EQUAL 0 OR NOT pushes EQUAL pops))
      string(APPEND failures "source/${h} is installed: its declarations go between \"${push}\" and \"${pop}\"\n")
    endif()
    string(REGEX MATCHALL "\n *(class|struct) [A-Za-z0-9_]+( final)?( :[^;{]*)? ?{" found "${text}")
    foreach(d ${found})
      string(REGEX REPLACE "^\n *(class|struct) ([A-Za-z0-9_]+).*" "\\2" d "${d}")
      list(APPEND defined ${d})
    endforeach()
    string(FIND "${text}" "${push}" begin)
    string(FIND "${text}" "${pop}" end REVERSE)
    if(begin GREATER -1 AND end GREATER begin)
      math(EXPR length "${end} - ${begin}")
      string(SUBSTRING "${text}" ${begin} ${length} region)
      string(REGEX MATCHALL "\n(class|struct) [A-Za-z0-9_]+;" found "${region}")
      foreach(d ${found})
        string(REGEX REPLACE "^\n(class|struct) ([A-Za-z0-9_]+).*" "\\2" d "${d}")
        list(APPEND declared "${d}|source/${h}")
      endforeach()
    endif()
  elseif(pushes GREATER 0)
    string(APPEND failures "source/${h} is not installed but exports its declarations (${push})\n")
  endif()
endforeach()
if(installed EQUAL 0)
  message(FATAL_ERROR "no engine header of ${SOURCE_DIR}/source installed under ${include}")
endif()
foreach(entry ${declared})
  string(REGEX REPLACE "\\|.*" "" name "${entry}")
  string(REGEX REPLACE ".*\\|" "" header "${entry}")
  if(NOT name IN_LIST defined)
    string(APPEND failures "${header} exports amb::${name}, which no installed header defines: "
                           "declare it before \"${push}\"\n")
  endif()
endforeach()

file(GLOB_RECURSE library ${PREFIX}/*/libambrel.so)
if(NOT library)
  message(FATAL_ERROR "no libambrel.so installed under ${PREFIX}")
endif()
run(nm -D --defined-only -C ${library})
# One symbol a list item: a semicolon or a bracket in a name would split or join items.
string(REPLACE ";" "," out "${out}")
string(REPLACE "[" "(" out "${out}")
string(REPLACE "]" ")" out "${out}")
string(REGEX REPLACE "\n$" "" out "${out}")
string(REPLACE "\n" ";" symbols "${out}")
list(LENGTH symbols count)
message(STATUS "${library}: ${count} symbols exported")

# What stays inside the library (area, pattern in a demangled name).
set(hidden
    "window-system layer|amb::platform::"
    "SDL event translation|translateEvent"
    "headless test backend|[Hh]eadless"
    "window platform record|amb::WindowImpl"
    "window procedure|amb::windowProcedure"
    "input state writers|amb::inputState::"
    "window GL context|amb::GLContext"
    "socket layer|amb::SocketInternal"
    "picture size checks|amb::detail::"
    "noise lattice|amb::noise_lattice::"
    "private dependency types|SDL_|FT_[A-Z]|ALC[a-z]|stbi"
    "file-local code|anonymous namespace")
# Clang exports the operators that std's templates define as friends whatever their arguments
# (libstdc++ marks namespace std for export): they name a hidden type but give none of it away.
set(named ${symbols})
list(FILTER named EXCLUDE REGEX "^[0-9a-f]+ W std::operator")
foreach(entry ${hidden})
  string(FIND "${entry}" "|" bar)
  string(SUBSTRING "${entry}" 0 ${bar} area)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${entry}" ${bar} -1 pattern)
  set(hits ${named})
  list(FILTER hits INCLUDE REGEX "^[0-9a-f]+ [A-Za-z] .*(${pattern})")
  if(hits)
    list(LENGTH hits n)
    list(GET hits 0 first)
    string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" first "${first}")
    string(APPEND failures "${n} symbols of the ${area} exported, e.g. ${first}\n")
  endif()
endforeach()

# The interface: a few classes and functions of each area (demangled names, type letter), then
# every GL entry-point variable of the installed list, which the library fills and programs call.
set(interface
    "T amb::Object::placeMeeting\\("
    "T amb::InstanceContainer::"
    "T amb::Collision::intersect\\(amb::Disk const&, amb::ConvexPolygon const&, float, float\\)"
    "T amb::CollisionGrid::"
    "T amb::StreamData::"
    "T amb::StringTreeParser::parseFile\\("
    "T amb::Xml::"
    "T amb::Image::mirror\\(\\)"
    "[BDR] amb::Color::Aquamarine$"
    "T amb::Perlin3::"
    "T amb::Window::Window\\(int, int, "
    "B amb::Window::_mainWindow$"
    "T amb::keyCheck\\(int\\)$"
    "T amb::framerateUpdate\\(\\)$"
    "T amb::View::update\\(amb::Window const&\\) const$"
    "T amb::Extension::get\\(\\)$"
    "T amb::Texture::"
    "T amb::Shader::"
    "T amb::Font::"
    "T amb::Sound::play\\("
    "[VD] vtable for amb::SoundGenerator$"
    "T amb::Music::"
    "T amb::TexturePacker::"
    "T amb::PartSystem::"
    "T amb::SocketTcp::connect\\("
    "T amb::SocketSelector::"
    "T amb::Http::get\\("
    "T amb::Irc::")
file(READ ${include}/graphics/glEntryPoints.h text)
string(REGEX MATCHALL "X\\(PFN[A-Z0-9]+PROC, gl[A-Za-z0-9]+\\)" entries "${text}")
set(entryPoints glBlendFuncSeparate)
foreach(e ${entries})
  string(REGEX REPLACE "X\\(PFN[A-Z0-9]+PROC, (gl[A-Za-z0-9]+)\\)" "\\1" name "${e}")
  list(APPEND entryPoints ${name})
endforeach()
list(LENGTH entryPoints n)
if(n LESS 100)
  message(FATAL_ERROR "${include}/graphics/glEntryPoints.h lists ${n} GL entry points")
endif()
foreach(name ${entryPoints})
  list(APPEND interface "B amb::${name}$")
endforeach()
foreach(pattern ${interface})
  set(hits ${symbols})
  list(FILTER hits INCLUDE REGEX "^[0-9a-f]+ ${pattern}")
  if(NOT hits)
    string(APPEND failures "not exported: ${pattern}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
