# The browser build (the `web` preset, emscripten): the engine layer without the desktop
# backends, the game, and the page's front end, laid out in ${LM_WEB_OUT} as the folder to serve.
set(LM_WEB_OUT "${CMAKE_BINARY_DIR}/site")
# Errors of bad input are caught where they are read: exceptions must be catchable (the
# browser's own WebAssembly exceptions: every current phone browser has them).
set(LM_WEB_FLAGS -Wno-deprecated-experimental-coroutine)
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Header-only libraries from the system, without the rest of /usr/include (which is the host's).
set(LM_WEB_SYSTEM_INCLUDE "${CMAKE_BINARY_DIR}/system-include")
file(MAKE_DIRECTORY "${LM_WEB_SYSTEM_INCLUDE}")
file(CREATE_LINK /usr/include/nlohmann "${LM_WEB_SYSTEM_INCLUDE}/nlohmann" SYMBOLIC)
add_library(lm_web_nlohmann INTERFACE)
target_include_directories(lm_web_nlohmann SYSTEM INTERFACE "${LM_WEB_SYSTEM_INCLUDE}")

add_library(lm_warnings INTERFACE)
target_compile_options(lm_warnings INTERFACE -Wall -Wextra -Wpedantic -Wno-unused-parameter
                                             ${LM_WEB_FLAGS})
if(LM_WERROR)
  target_compile_options(lm_warnings INTERFACE -Werror)
endif()

# The engine layer alone. In the page's file system the assets sit under /assets (preloaded
# with the module).
file(GLOB LM_ENGINE_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
add_library(lm_engine STATIC ${LM_ENGINE_SOURCES})
target_include_directories(lm_engine PUBLIC src)
target_compile_definitions(lm_engine PUBLIC
  LM_ASSETS_DIR="/assets" LM_GENERATED_ASSETS_DIR="/generated-assets"
  LM_GAME_VERSION="${PROJECT_VERSION}")
target_link_libraries(lm_engine PUBLIC lm_warnings)

# The backends the page puts together: JSON (which the engine's notification schedule reads
# through its interface, so the engine links it), and the rest for the page's composition root.
file(GLOB LM_JSON_SOURCES CONFIGURE_DEPENDS src/platform/json/*.cpp)
add_library(lm_json STATIC ${LM_JSON_SOURCES})
target_link_libraries(lm_json PUBLIC lm_engine PRIVATE lm_web_nlohmann)
target_link_libraries(lm_engine PUBLIC lm_json)
file(GLOB LM_WEB_BACKEND_SOURCES CONFIGURE_DEPENDS
  src/platform/headless/*.cpp src/platform/simads/*.cpp src/platform/web/*.cpp
  src/platform/posix/DataDirectory.cpp src/platform/posix/DirectoryDataFiles.cpp)
add_library(lm_web_backends STATIC ${LM_WEB_BACKEND_SOURCES})
target_link_libraries(lm_web_backends PUBLIC lm_engine PRIVATE lm_web_nlohmann)

file(GLOB_RECURSE LM_GAME_SOURCES CONFIGURE_DEPENDS
  src/game/*.cpp src/screens/*.cpp src/ui/*.cpp src/scene/*.cpp src/reskin/*.cpp src/services/*.cpp)
add_library(lm_game STATIC ${LM_GAME_SOURCES})
target_link_libraries(lm_game PUBLIC lm_engine)

# --- the page: the module, its preloaded data, and the files served beside it -----------------
# The sound generator runs on the build machine, so it is built with the host's compiler.
set(LM_HOST_CXX "c++" CACHE STRING "The build machine's C++ compiler (for the sound generator)")
file(GLOB LM_SFX_SYNTH_SOURCES CONFIGURE_DEPENDS tools/sfx-synth/*.cpp)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/host/sfx-synth
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${LM_HOST_CXX} -std=c++20 -O2 ${LM_SFX_SYNTH_SOURCES} -o ${CMAKE_BINARY_DIR}/host/sfx-synth
  DEPENDS ${LM_SFX_SYNTH_SOURCES}
  COMMENT "Building the sound generator for the build machine")
file(GLOB_RECURSE LM_WEB_ASSET_FILES CONFIGURE_DEPENDS assets/* src/web/page/*
     packaging/icons/*.svg)
add_custom_command(
  OUTPUT ${LM_WEB_OUT}/.assets-stamp
  COMMAND ${CMAKE_BINARY_DIR}/host/sfx-synth ${CMAKE_BINARY_DIR}/sounds-wav
  COMMAND ${CMAKE_SOURCE_DIR}/src/web/make-page-files.sh ${CMAKE_SOURCE_DIR}
          ${CMAKE_BINARY_DIR}/sounds-wav ${LM_WEB_OUT}
  COMMAND ${CMAKE_COMMAND} -E touch ${LM_WEB_OUT}/.assets-stamp
  DEPENDS ${CMAKE_BINARY_DIR}/host/sfx-synth ${LM_WEB_ASSET_FILES} src/web/make-page-files.sh
  COMMENT "Laying out the page's files (art, data, fonts, sounds)")
add_custom_target(lm_web_page_files ALL DEPENDS ${LM_WEB_OUT}/.assets-stamp)

file(GLOB LM_WEB_FRONT_END_SOURCES CONFIGURE_DEPENDS src/web/*.cpp)
add_executable(landmark-web apps/landmark-web/main.cpp ${LM_WEB_FRONT_END_SOURCES})
target_link_libraries(landmark-web PRIVATE lm_game lm_web_backends lm_web_nlohmann)
set_target_properties(landmark-web PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${LM_WEB_OUT})
target_link_options(landmark-web PRIVATE
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
  "-sEXPORTED_RUNTIME_METHODS=allocateUTF8,UTF8ToString"
  "-sEXPORTED_FUNCTIONS=_main,_lm_pointer,_lm_page_hidden,_lm_back,_lm_key,_lm_describe,_lm_a11y_focus,_lm_a11y_activate,_lm_a11y_describe,_lm_frame_count,_lm_heap_allocations,_malloc,_free"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/data@/assets/data"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets/art@/assets/art")
set_property(TARGET landmark-web APPEND PROPERTY LINK_DEPENDS ${LM_WEB_ASSET_FILES})
add_dependencies(landmark-web lm_web_page_files)

# --- the installable offline app: every file at a versioned address, and the service worker ----
# Workbox from tools/web (scripts/install-web-deps.sh installs it); cheap, so it runs each build.
find_program(LM_NODE node REQUIRED)
add_custom_target(lm_web_service_worker ALL
  COMMAND ${LM_NODE} ${CMAKE_SOURCE_DIR}/tools/web/build-service-worker.mjs ${LM_WEB_OUT}
  COMMENT "Versioning the page's files and writing its service worker (Workbox)" VERBATIM)
add_dependencies(lm_web_service_worker landmark-web lm_web_page_files)

# --- the store's contract in the browser (tests/web/play.test.js runs it) ---------------------
set(LM_WEB_GTEST /usr/src/googletest/googletest)
if(EXISTS ${LM_WEB_GTEST}/src/gtest-all.cc)
  add_library(lm_web_gtest STATIC ${LM_WEB_GTEST}/src/gtest-all.cc)
  target_include_directories(lm_web_gtest SYSTEM PUBLIC ${LM_WEB_GTEST}/include
                             PRIVATE ${LM_WEB_GTEST})
  target_compile_definitions(lm_web_gtest PUBLIC GTEST_HAS_PTHREAD=0)
  set(LM_WEB_TESTS_OUT "${CMAKE_BINARY_DIR}/site-tests")
  add_executable(landmark-web-store-test tests/web/store/WebStoreContract.cpp)
  target_include_directories(landmark-web-store-test PRIVATE tests)
  target_link_libraries(landmark-web-store-test PRIVATE lm_web_backends lm_web_gtest)
  set_target_properties(landmark-web-store-test PROPERTIES SUFFIX ".js"
                        RUNTIME_OUTPUT_DIRECTORY ${LM_WEB_TESTS_OUT})
  target_link_options(landmark-web-store-test PRIVATE
    -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=allocateUTF8,UTF8ToString")
  add_custom_target(lm_web_test_pages ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LM_WEB_TESTS_OUT}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/tests/web/store/store.html
            ${CMAKE_SOURCE_DIR}/src/web/page/landmark.js ${LM_WEB_TESTS_OUT}/)
endif()
