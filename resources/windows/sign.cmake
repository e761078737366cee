# Signs a Windows program or installer in place with an Authenticode signature (osslsigncode):
#   cmake -DOSSLSIGNCODE=... -DCERT=cert.pem -DKEY=key.pem -DTIME=unix-time -DFILE=x.exe -P sign.cmake
# TIME is the signature's signing time: the sources' date rather than the clock's, so that a
# rebuild with the same key gives the same bytes.
set(signed "${FILE}.signed")
file(REMOVE "${signed}")
execute_process(COMMAND "${OSSLSIGNCODE}" sign -certs "${CERT}" -key "${KEY}" -h sha256
        -n "Кубоцвет" -time "${TIME}" -in "${FILE}" -out "${signed}"
    OUTPUT_VARIABLE output ERROR_VARIABLE output RESULT_VARIABLE failed)
if(failed)
    file(REMOVE "${signed}")
    message(FATAL_ERROR "osslsigncode could not sign ${FILE}: ${output}")
endif()
file(RENAME "${signed}" "${FILE}")
