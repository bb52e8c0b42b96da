# libFuzzer targets (the fuzz preset, clang only). With LEDGORA_FUZZ every library is compiled for
# coverage and with AddressSanitizer and UndefinedBehaviorSanitizer; each target is an executable
# named fuzz_<name> linked with libFuzzer's driver, and its seed corpus lives beside its source in
# corpus/<name>/ (inputs that once crashed it stay there). scripts/fuzz.sh builds and runs them all.
option(LEDGORA_FUZZ "Build the libFuzzer targets (clang)" OFF)

if(LEDGORA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "LEDGORA_FUZZ needs clang (libFuzzer); use the fuzz preset")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# ledgora_add_fuzzer(<name> SOURCES <files>... [LIBRARIES <targets>...])
# Adds the executable fuzz_<name> and records where its seed corpus is for scripts/fuzz.sh.
function(ledgora_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
    add_executable(fuzz_${name} ${arg_SOURCES})
    target_link_libraries(fuzz_${name} PRIVATE ${arg_LIBRARIES})
    target_compile_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    file(WRITE "${CMAKE_BINARY_DIR}/fuzz-corpora/${name}" "${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name}\n")
endfunction()
