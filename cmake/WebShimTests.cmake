# The browser build's stand-in, checked natively against what it stands in for: the
# floating-point <charconv> of src/engine/web (emscripten 3.1.6's libc++ has only the integer
# half) against the standard library's. The save cipher needs no such check: the browser build
# runs the same Crypt.cpp over OpenSSL's own libcrypto, built for wasm (web/build-deps.sh), and
# its browser test reads a save the page wrote with this machine's OpenSSL.
find_package(GTest REQUIRED)
include(GoogleTest)
add_executable(railyard_web_shim_tests web/test/FloatTextTest.cpp)
target_include_directories(railyard_web_shim_tests PRIVATE src)
target_compile_options(railyard_web_shim_tests PRIVATE ${RAILYARD_WARNINGS})
target_link_libraries(railyard_web_shim_tests PRIVATE GTest::gtest_main)
gtest_discover_tests(railyard_web_shim_tests DISCOVERY_TIMEOUT 60)
