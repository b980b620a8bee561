# The third-party libraries of the web build, under the names the layers link: pugixml,
# libpng (with zlib) and FreeType built for wasm by scripts/web-deps into NAVORA_WEB_DEPS;
# EGL and OpenGL ES 2.0 come with the toolchain (its EGL and WebGL emulation); jni.h is only
# read, so the JNI translations of the shared layers still compile (the page never links them:
# nothing of the web binding calls into them).
set(NAVORA_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Prefix of the wasm libraries built by scripts/web-deps")
if(NOT EXISTS "${NAVORA_WEB_DEPS}/lib/libpugixml.a")
  message(FATAL_ERROR "${NAVORA_WEB_DEPS} holds no wasm libraries: run scripts/web-deps")
endif()

function(navora_web_library name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set(files)
  foreach(lib IN LISTS ARGN)
    list(APPEND files "${NAVORA_WEB_DEPS}/lib/${lib}")
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${NAVORA_WEB_DEPS}/include"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()
navora_web_library(PkgConfig::PUGIXML libpugixml.a)
navora_web_library(PNG::PNG libpng16.a libz.a)
navora_web_library(Freetype::Freetype libfreetype.a)
set_property(TARGET Freetype::Freetype APPEND PROPERTY
  INTERFACE_INCLUDE_DIRECTORIES "${NAVORA_WEB_DEPS}/include/freetype2")
add_library(PkgConfig::EGL INTERFACE IMPORTED GLOBAL)
add_library(PkgConfig::GLES2 INTERFACE IMPORTED GLOBAL)

find_path(JNI_INCLUDE_DIR jni.h
  HINTS "$ENV{JAVA_HOME}/include" /usr/lib/jvm/default-java/include /usr/lib/jvm/java-17-openjdk-amd64/include
  NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(JNI_MD_INCLUDE_DIR jni_md.h HINTS "${JNI_INCLUDE_DIR}/linux" NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(JNI_INCLUDE_DIRS "${JNI_INCLUDE_DIR}" "${JNI_MD_INCLUDE_DIR}")
