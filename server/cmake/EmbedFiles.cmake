# ledgora_embed_files(<output.cpp> <function> <files...>)
# Generates <output.cpp> defining
#   std::vector<std::pair<std::string_view, std::string_view>> <function>()
# that returns (file name, contents) for each file, in the order given.
set(LEDGORA_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_files_script.cmake)

function(ledgora_embed_files output function)
    string(REPLACE ";" "|" files "${ARGN}")
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DFUNCTION=${function} "-DFILES=${files}"
                -P ${LEDGORA_EMBED_SCRIPT}
        DEPENDS ${ARGN} ${LEDGORA_EMBED_SCRIPT}
        COMMENT "Embedding ${function}"
        VERBATIM)
endfunction()
