# Puts the page together: the module, the script and the style inline in
# the markup, and a Content-Security-Policy that allows those two by their
# hashes, WebAssembly, and nothing else: no other script or style, no
# request of any kind. Run as cmake -P, with MODULE, SCRIPT, STYLE,
# TEMPLATE, VERSION and OUTPUT defined.

# Base64 of the bytes a string of hex digits spells.
function(base64_of_hex hex_variable out_variable)
    set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
    string(LENGTH "${${hex_variable}}" length)
    set(text "")
    set(at 0)
    while(at LESS length)
        string(SUBSTRING "${${hex_variable}}" ${at} 6 group)
        string(LENGTH "${group}" digits)
        # A short last group is padded with zero bits, and with = for each
        # byte it lacks.
        if(digits EQUAL 2)
            string(APPEND group "0000")
        elseif(digits EQUAL 4)
            string(APPEND group "00")
        endif()
        math(EXPR value "0x${group}")
        foreach(shift 18 12 6 0)
            math(EXPR index "(${value} >> ${shift}) & 63")
            string(SUBSTRING "${alphabet}" ${index} 1 character)
            string(APPEND text "${character}")
        endforeach()
        if(digits EQUAL 2)
            string(REGEX REPLACE "..$" "==" text "${text}")
        elseif(digits EQUAL 4)
            string(REGEX REPLACE ".$" "=" text "${text}")
        endif()
        math(EXPR at "${at} + 6")
    endwhile()
    set(${out_variable} "${text}" PARENT_SCOPE)
endfunction()

# The source of a CSP hash: 'sha256-' and the base64 of the digest.
function(csp_hash content_variable out_variable)
    string(SHA256 digest "${${content_variable}}")
    base64_of_hex(digest encoded)
    set(${out_variable} "'sha256-${encoded}'" PARENT_SCOPE)
endfunction()

file(READ "${MODULE}" module_hex HEX)
base64_of_hex(module_hex module)
file(READ "${SCRIPT}" script)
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
