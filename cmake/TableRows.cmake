# Rows of the tables that the build and the test scripts keep as lists of "|"-parted strings.

# Sets the variables named after ROW to its fields, which "|" parts: take_row(ROW name...).
function(take_row row)
    string(REPLACE "|" ";" fields "${row}")
    set(index 0)
    foreach(name ${ARGN})
        list(GET fields ${index} value)
        set(${name} "${value}" PARENT_SCOPE)
        math(EXPR index "${index} + 1")
    endforeach()
endfunction()
