# What the checks of a second build share, sourced: rebuild SOURCE FOLDER BUILD_TYPE [CMAKE_ARG...]
# configures the Windows tree anew in FOLDER and makes the program and the packages, without
# the tests.
rebuild() {
    local source=$1 folder=$2 type=$3
    shift 3
    rm -rf "$folder"
    mkdir -p "$(dirname "$folder")"
    cmake -S "$source" -B "$folder" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$source/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE="$type" -DKUBOCVET_TESTS=OFF "$@" >"$folder.log" 2>&1 \
        && cmake --build "$folder" --target package -j 2 >>"$folder.log" 2>&1 \
        || { cat "$folder.log" >&2; return 1; }
}
