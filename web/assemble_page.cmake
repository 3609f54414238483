# Puts the page together: the template with the core's JavaScript (its WebAssembly inside) and the
# page's own script in place of their markers. With -DSITE=ON, the page of the installable site:
# its manifest and icon linked, and its policy letting the service worker, the manifest and the
# icons come from the site; the service worker written beside it, named after the page's contents.
# Run as a script:
#   cmake -DTEMPLATE=... -DCORE=... -DSCRIPT=... -DVERSION=... -DOUTPUT=... [-DSITE=ON
#         -DWORKER=... -DWORKER_OUTPUT=...] -P assemble_page.cmake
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
if(SITE)
  string(REPLACE "@FLAME_SITE_POLICY@" "; worker-src 'self'; manifest-src 'self'; img-src 'self'"
         page "${page}")
  string(REPLACE "@FLAME_SITE_HEAD@"
         "\n<link rel=\"manifest\" href=\"manifest.webmanifest\">\n<link rel=\"icon\" href=\"icon-192.png\">\n<meta name=\"theme-color\" content=\"#c0392b\">"
         page "${page}")
  string(SHA256 digest "${page}")
  string(SUBSTRING "${digest}" 0 16 digest)
  file(READ ${WORKER} worker)
  string(REPLACE "@FLAME_SITE_CACHE@" "flame-${VERSION}-${digest}" worker "${worker}")
  file(WRITE ${WORKER_OUTPUT} "${worker}")
else()
  string(REPLACE "@FLAME_SITE_POLICY@" "" page "${page}")
  string(REPLACE "@FLAME_SITE_HEAD@" "" page "${page}")
endif()
file(WRITE ${OUTPUT} "${page}")
