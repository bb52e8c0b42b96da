# AddressSanitizer and UndefinedBehaviorSanitizer over everything this build compiles (the asan
# preset). Qt and the other system libraries are not instrumented; what they report about themselves
# is silenced only by the documented files in cmake/sanitizers/, never a fault of ours.
option(LEDGORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(LEDGORA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
