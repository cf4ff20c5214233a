# Puts the page together: the module, the script and the style inline in
# the markup, and a Content-Security-Policy that allows those two by their
# hashes, WebAssembly, and nothing else: no other script or style, no
# request of any kind. Run as cmake -P, with MODULE, PICTURE, SCRIPT,
# STYLE, TEMPLATE, VERSION and OUTPUT defined.

# CMake has no base64 of its own: coreutils' base64, and basenc for the
# digest's hex digits, which every Debian machine has.
function(run_pipeline out_variable)
    execute_process(${ARGN} OUTPUT_VARIABLE output RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "page: '${ARGN}' failed (${status}); coreutils 8.31 or later has base64 and basenc")
    endif()
    set(${out_variable} "${output}" PARENT_SCOPE)
endfunction()

# The source of a CSP hash: 'sha256-' and the base64 of the digest.
function(csp_hash content_variable out_variable)
    string(SHA256 digest "${${content_variable}}")
    # basenc reads base 16 in capitals.
    string(TOUPPER "${digest}" digest)
    run_pipeline(encoded COMMAND printf %s "${digest}" COMMAND basenc --base16 -d COMMAND base64 -w0)
    set(${out_variable} "'sha256-${encoded}'" PARENT_SCOPE)
endfunction()

run_pipeline(module COMMAND base64 -w0 "${MODULE}")
# One script: the picture's functions and constants first, so that they
# are there when the page's own code, which ends by drawing, runs.
file(READ "${PICTURE}" picture)
file(READ "${SCRIPT}" script)
string(PREPEND script "${picture}")
# The script's lines that are only a comment, and its indentation, are for
# its readers, not its users: they are left out of the page, which keeps
# its size within its goal. (No string of the script spans lines, so none
# is cut.)
string(REGEX REPLACE "(^|\n)[ ]*//[^\n]*" "" script "${script}")
string(REGEX REPLACE "\n[ ]+" "\n" script "${script}")
string(REPLACE "@ENCIRCLE_MODULE@" "${module}" script "${script}")
file(READ "${STYLE}" style)
csp_hash(script script_hash)
csp_hash(style style_hash)

set(csp "default-src 'none'; script-src ${script_hash} 'wasm-unsafe-eval'; style-src ${style_hash}; ")
string(APPEND csp "img-src 'none'; connect-src 'none'; base-uri 'none'; form-action 'none'")
file(READ "${TEMPLATE}" page)
string(REPLACE "@ENCIRCLE_CSP@" "${csp}" page "${page}")
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" page "${page}")
string(REPLACE "@ENCIRCLE_STYLE@" "${style}" page "${page}")
string(REPLACE "@ENCIRCLE_SCRIPT@" "${script}" page "${page}")
file(WRITE "${OUTPUT}" "${page}")
