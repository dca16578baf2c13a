# The README's programs are copies of those that are built and run.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../README.md readme)
foreach(example first_fit.cpp first_fit.vbs)
  file(READ ${CMAKE_CURRENT_LIST_DIR}/${example} program)
  string(FIND "${readme}" "${program}" position)
  if(position EQUAL -1)
    message(FATAL_ERROR "README.md does not show examples/${example} as it is.")
  endif()
endforeach()
