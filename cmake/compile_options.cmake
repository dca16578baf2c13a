# Options for this project's own targets. None of them reaches a host.
option(MORVANE_WERROR "Treat warnings as errors" OFF)

set(CMAKE_CXX_EXTENSIONS OFF)

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86|x86)$"
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(MORVANE_X86 ON)
else()
  set(MORVANE_X86 OFF)
endif()

if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wpedantic -Wshadow $<$<BOOL:${MORVANE_WERROR}>:-Werror>)
  # Checked arithmetic reads the IEEE status flags, so every operation has to be rounded as
  # written and none may be carried out on speculation. Nothing reads errno.
  add_compile_options(-ffp-contract=off -fno-fast-math -fno-math-errno)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-ftrapping-math -fno-semantic-interposition)
  else()
    add_compile_options(-ffp-exception-behavior=maytrap)
  endif()
endif()

if(MORVANE_X86 AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  # The x87 unit would round differently, and 32-bit hosts align the stack to four bytes only.
  add_compile_options(-msse2 -mfpmath=sse -mstackrealign)
endif()

if(MINGW AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  # GCC may split off a cold part of a function and leave it empty, with an unwind entry of no
  # length that starts where the next function does. The unwinder of 32-bit Windows programs may
  # then find that entry in place of the next function's, so an exception from there ends the
  # process.
  add_compile_options(-fno-reorder-blocks-and-partition)
endif()
