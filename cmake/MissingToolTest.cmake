# kubocvet_missing_tool_test(NAME PACKAGES): in place of a check whose tool is missing, a test
# that fails and names the packages to install; the check is never skipped in silence.
include_guard(GLOBAL)

function(kubocvet_missing_tool_test name packages)
    add_test(NAME ${name} COMMAND ${CMAKE_COMMAND} -E echo "missing tool: install ${packages}")
    set_tests_properties(${name} PROPERTIES WILL_FAIL ON)
endfunction()
