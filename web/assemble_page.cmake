# Puts the page together: the template with, in place of their markers, the core's JavaScript and
# its WebAssembly (packed by pack_core.mjs), the page's own scripts (its modules joined by
# bundle_page.mjs: the opening's and the rest) and the stat tables of the page's settings (as
# stat_tables.mjs asks the core for them). With -DSITE=ON, the page of the installable site:
# its manifest and icon linked, and its policy letting the service worker, the manifest and the
# icons come from the site; the service worker written beside it, named after the page's contents.
# Run as a script:
#   cmake -DTEMPLATE=... -DCORE=... -DCORE_WASM=... -DOPENING=opening_script.js
#         -DSCRIPT=page_script.js -DSTAT_TABLES=stat_tables.json -DVERSION=... -DOUTPUT=...
#         [-DSITE=ON -DWORKER=... -DWORKER_OUTPUT=...] -P assemble_page.cmake
file(READ ${TEMPLATE} page)
file(READ ${CORE} core)
file(READ ${CORE_WASM} core_wasm)
file(READ ${OPENING} opening)
file(READ ${SCRIPT} script)
file(READ ${STAT_TABLES} stat_tables)
foreach(part core opening script stat_tables)
  # Inside a <script> element, "</script" would end it early.
  string(FIND "${${part}}" "</script" closing)
  if(NOT closing EQUAL -1)
    message(FATAL_ERROR "The ${part} holds </script and cannot stand inside the page")
  endif()
endforeach()
# A source of the Content Security Policy: 'sha256-' and the base64 of the SHA-256 of `text`.
function(policy_hash text out)
  string(SHA256 hex "${text}")
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  set(encoded "")
  # 32 bytes: ten groups of three bytes, then two bytes and one "=".
  foreach(at RANGE 0 62 6)
    string(SUBSTRING "${hex}" ${at} 6 group)
    string(LENGTH "${group}" digits)
    if(digits EQUAL 4)
      set(group "${group}00")
    endif()
    math(EXPR value "0x${group}")
    foreach(shift 18 12 6 0)
      math(EXPR index "(${value} >> ${shift}) & 63")
      string(SUBSTRING "${alphabet}" ${index} 1 letter)
      string(APPEND encoded "${letter}")
    endforeach()
  endforeach()
  string(SUBSTRING "${encoded}" 0 43 encoded)
  set(${out} "'sha256-${encoded}='" PARENT_SCOPE)
endfunction()

# The style between <style> and </style>, as the browser hashes it.
string(FIND "${page}" "<style>" style_start)
string(FIND "${page}" "</style>" style_end)
math(EXPR style_start "${style_start} + 7")
math(EXPR style_length "${style_end} - ${style_start}")
string(SUBSTRING "${page}" ${style_start} ${style_length} style)
policy_hash("${style}" style_hash)
policy_hash("${core}" core_hash)
policy_hash("${opening}" opening_hash)
policy_hash("${script}" script_hash)
string(REPLACE "@FLAME_STYLE_HASH@" "${style_hash}" page "${page}")
string(REPLACE "@FLAME_SCRIPT_HASHES@" "${core_hash} ${opening_hash} ${script_hash}" page "${page}")
string(REPLACE "@FLAME_CORE_SCRIPT@" "${core}" page "${page}")
string(REPLACE "@FLAME_CORE_WASM@" "${core_wasm}" page "${page}")
string(REPLACE "@FLAME_OPENING_SCRIPT@" "${opening}" page "${page}")
string(REPLACE "@FLAME_PAGE_SCRIPT@" "${script}" page "${page}")
string(REPLACE "@FLAME_STAT_TABLES@" "${stat_tables}" page "${page}")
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
