# The browser build's stand-ins, checked natively against what they stand in for: the save
# cipher against OpenSSL (Crypt.cpp compiled over the shim in src/engine/web/shim must write and
# read the same save text) and the floating-point <charconv> against the standard library's.
find_package(GTest REQUIRED)
include(GoogleTest)
# Crypt.cpp over the shim, in a library of its own: the tests themselves include OpenSSL's real
# openssl/evp.h, so the shim's folder must not be on their search path.
add_library(railyard_web_crypt_over_shim OBJECT web/test/CryptOverShim.cpp)
target_include_directories(railyard_web_crypt_over_shim BEFORE PRIVATE src/engine/web/shim)
target_include_directories(railyard_web_crypt_over_shim PRIVATE src)
target_compile_definitions(railyard_web_crypt_over_shim PRIVATE
    RAILYARD_SAVE_KEY="${RAILYARD_SAVE_KEY}" RAILYARD_SAVE_IV="${RAILYARD_SAVE_IV}")
add_executable(railyard_web_shim_tests
    web/test/CipherShimTest.cpp
    web/test/FloatTextTest.cpp
    src/engine/Log.cpp
    src/engine/web/Aes128Cbc.cpp
    $<TARGET_OBJECTS:railyard_web_crypt_over_shim>)
target_include_directories(railyard_web_shim_tests PRIVATE src)
target_compile_options(railyard_web_shim_tests PRIVATE ${RAILYARD_WARNINGS})
target_compile_definitions(railyard_web_shim_tests PRIVATE
    RAILYARD_SAVE_KEY="${RAILYARD_SAVE_KEY}" RAILYARD_SAVE_IV="${RAILYARD_SAVE_IV}")
target_link_libraries(railyard_web_shim_tests PRIVATE GTest::gtest_main OpenSSL::Crypto)
gtest_discover_tests(railyard_web_shim_tests DISCOVERY_TIMEOUT 60)
