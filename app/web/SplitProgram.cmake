# Cuts the browser program in its two parts: wasm-split keeps in the first part (FIRST) the
# functions named in LIST, one a line, and puts every other function of the whole program
# (WHOLE) in the second (SECOND). A listed name the program no longer has (the code changed
# since the list was made) is said in one line rather than one warning each: such a list still
# cuts a program that plays right, and tools/first-part.sh makes it again.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${WASM_SPLIT}" --enable-mutable-globals --export-prefix=%
                        "--keep-funcs=@${LIST}" "${WHOLE}" -o1 "${FIRST}" -o2 "${SECOND}"
                RESULT_VARIABLE failed ERROR_VARIABLE said)
string(REGEX MATCHALL "warning: function [^\n]* does not exist" gone "${said}")
string(REGEX REPLACE "warning: function [^\n]* does not exist\n?" "" said "${said}")
if(said)
  message("${said}")
endif()
if(failed)
  message(FATAL_ERROR "wasm-split could not cut the program")
endif()
list(LENGTH gone count)
if(count GREATER 0)
  get_filename_component(name "${LIST}" NAME)
  message("${count} functions of ${name} are no longer in the program: tools/first-part.sh makes the list again")
endif()
