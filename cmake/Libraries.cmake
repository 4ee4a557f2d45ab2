find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
pkg_check_modules(WRAPPED REQUIRED IMPORTED_TARGET
    sdl2 glesv2 egl bullet freetype2 raqm openal pugixml libzip libcurl stb)
find_library(TINYGLTF tinygltf REQUIRED)

# The maths types and fmt show through the engine's headers.
add_library(shown_libraries INTERFACE)
target_link_libraries(shown_libraries INTERFACE fmt::fmt Threads::Threads)
target_compile_definitions(shown_libraries INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED GLM_FORCE_XYZW_ONLY)

# These stay inside the folders that wrap them.
add_library(wrapped_libraries INTERFACE)
target_link_libraries(wrapped_libraries INTERFACE PkgConfig::WRAPPED ${TINYGLTF})
