# The fuzz build: libFuzzer with AddressSanitizer and UndefinedBehaviorSanitizer.
# Everything, the library included, is compiled with coverage instrumentation, so
# the fuzzer sees the branches taken inside the decoders; only the fuzz targets
# link libFuzzer's driver (see fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "SKYGLEAN_FUZZ needs clang++ (libFuzzer); use the preset fuzz")
endif()

add_compile_options(
  -fsanitize=fuzzer-no-link,address,undefined
  -fno-sanitize-recover=all
  -fno-omit-frame-pointer
  -g)
add_link_options(-fsanitize=address,undefined)

# The link flag of the fuzz targets themselves.
set(SKYGLEAN_FUZZ_LINK_FLAGS -fsanitize=fuzzer,address,undefined)
