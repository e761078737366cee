# Compiles the Windows resource script with the MinGW resource compiler, both to a resource
# file (OUTPUT.res) and to the object file a MinGW link takes (OUTPUT.coff), and checks what
# the resource file holds.
#   cmake -DWINDRES=... -DPREPROCESSOR=... -DSCRIPT=... -DOUTPUT=... -DCHECK=... -DVERSION=...
#         -P CheckResourceScript.cmake
set(preprocess --preprocessor=${PREPROCESSOR} --preprocessor-arg=-E --preprocessor-arg=-xc
    --preprocessor-arg=-DRC_INVOKED)
foreach(format res coff)
    execute_process(COMMAND "${WINDRES}" ${preprocess} -O ${format} -i "${SCRIPT}" -o "${OUTPUT}.${format}"
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${WINDRES} cannot compile ${SCRIPT} to ${format}")
    endif()
endforeach()
execute_process(COMMAND "${CHECK}" "${OUTPUT}.res" "${VERSION}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "the compiled resources are not as they should be")
endif()
