# Cross-building for 64-bit ARM on a Debian 12 root that has g++-aarch64-linux-gnu and the arm64 -dev packages
# (multiarch). The tests run under qemu-user. The bake tool starts rsvg-convert, which a program under qemu-user
# cannot spawn, so the content is baked by a bake tool built for the build machine (the bundles are the same bytes):
#   cmake -B build/arm64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
#       -DDUSTLINE_HOST_BAKE=/path/to/build/release/dustline-bake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_BUILD_TYPE Release CACHE STRING "")

# Libraries and pkg-config files come from the arm64 multiarch folders, programs from the build machine.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

find_program(QEMU_AARCH64 NAMES qemu-aarch64-static qemu-aarch64)
if(QEMU_AARCH64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${QEMU_AARCH64})
endif()
