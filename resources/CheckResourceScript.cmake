# Compiles the Windows resource script with the MinGW resource compiler to the object file a
# MinGW link takes, links that alone into a module of resources and nothing else, and checks
# what the module carries, as a Windows build's program carries it.
#   cmake -DWINDRES=... -DLINKER=... -DPREPROCESSOR=... -DSCRIPT=... -DOUTPUT=... -DCHECK=...
#         -DICO=... -DVERSION=... -P CheckResourceScript.cmake
set(preprocess --preprocessor=${PREPROCESSOR} --preprocessor-arg=-E --preprocessor-arg=-xc
    --preprocessor-arg=-DRC_INVOKED)
execute_process(COMMAND "${WINDRES}" ${preprocess} -O coff -i "${SCRIPT}" -o "${OUTPUT}.coff"
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${WINDRES} cannot compile ${SCRIPT}")
endif()
# A DLL without code: no entry point, and so no C runtime to link.
execute_process(COMMAND "${LINKER}" --dll -e 0 -o "${OUTPUT}.dll" "${OUTPUT}.coff" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "${LINKER} cannot link the compiled resources")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "WINDRES=${WINDRES}"
        bash "${CHECK}" game "${OUTPUT}.dll" "${ICO}" "${VERSION}"
    RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the compiled resources are not as they should be")
endif()
