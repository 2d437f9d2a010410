# The web host's libraries, for a build with emscripten (see scripts/web).
#
# Nothing of the machine's /usr/include may reach the compiler (it is the host's libc):
# the header-only libraries come in through a folder of their own that links only their
# folders, and Bullet is compiled from its Debian source package (PITLANE_BULLET_SOURCE,
# the unpacked source tree that scripts/web fetches).
set(PITLANE_BULLET_SOURCE "" CACHE PATH "Bullet's unpacked source tree (the web build)")
if(NOT EXISTS "${PITLANE_BULLET_SOURCE}/src/btBulletDynamicsCommon.h")
  message(FATAL_ERROR "PITLANE_BULLET_SOURCE must name Bullet's source tree (scripts/web fetches it)")
endif()

set(web_include "${CMAKE_BINARY_DIR}/web-include")
file(MAKE_DIRECTORY "${web_include}")
foreach(lib glm nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${lib}")
    message(FATAL_ERROR "/usr/include/${lib} is missing: run scripts/deps")
  endif()
  if(NOT EXISTS "${web_include}/${lib}")
    file(CREATE_LINK "/usr/include/${lib}" "${web_include}/${lib}" SYMBOLIC)
  endif()
endforeach()
add_library(pitlane_web_headers INTERFACE)
target_include_directories(pitlane_web_headers SYSTEM INTERFACE "${web_include}"
                           "${web_include}/stb")

# Bullet's three libraries the game uses, from its one-file-per-library sources.
add_library(pitlane_bullet STATIC
  "${PITLANE_BULLET_SOURCE}/src/btLinearMathAll.cpp"
  "${PITLANE_BULLET_SOURCE}/src/btBulletCollisionAll.cpp"
  "${PITLANE_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp")
target_include_directories(pitlane_bullet SYSTEM PUBLIC "${PITLANE_BULLET_SOURCE}/src")
target_compile_options(pitlane_bullet PRIVATE -w)

# C++ exceptions carry content errors to the one place that reports them: the browser's
# own wasm exceptions, which cost far less than emulating them in JavaScript.
add_compile_options(-fwasm-exceptions)
# Its libc++ has coroutines only in std::experimental (platform/scene/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)

set(PITLANE_HOST_LIBS pitlane_web_headers pitlane_bullet)

# The program as the page loads it: pitlane.js, pitlane.wasm and pitlane.data (content/
# and the interface's fonts, under the paths the desktop reads them from).
function(pitlane_web_program target)
  set(fonts "${PITLANE_WEB_FONTS}")
  if(NOT fonts)
    set(fonts "/usr/share/fonts/truetype/dejavu")
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=33554432
    -sMIN_WEBGL_VERSION=2
    -sMAX_WEBGL_VERSION=2
    -sEXIT_RUNTIME=0
    -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,addRunDependency,removeRunDependency
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -lidbfs.js
    "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
    "--preload-file=${fonts}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
    "--preload-file=${fonts}/DejaVuSans-Bold.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")
endfunction()
