# Puts the page together: the template with the core's JavaScript (its WebAssembly inside) and the
# page's own script in place of their markers. Run as a script:
#   cmake -DTEMPLATE=... -DCORE=... -DSCRIPT=... -DVERSION=... -DOUTPUT=... -P assemble_page.cmake
file(READ ${TEMPLATE} page)
file(READ ${CORE} core)
file(READ ${SCRIPT} script)
foreach(part core script)
  # Inside a <script> element, "</script" would end it early.
  string(FIND "${${part}}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "The ${part} holds </script and cannot stand inside the page")
  endif()
endforeach()
string(REPLACE "@FLAME_CORE_SCRIPT@" "${core}" page "${page}")
string(REPLACE "@FLAME_PAGE_SCRIPT@" "${script}" page "${page}")
string(REPLACE "@FLAME_VERSION@" "${VERSION}" page "${page}")
file(WRITE ${OUTPUT} "${page}")
