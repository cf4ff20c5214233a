# The web edition as users get it: one self-contained page,
# build-web/encircle.html, with the module, its scripts and its style inline
# (web/page.cmake puts it together).
set(web ${PROJECT_SOURCE_DIR}/web)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/encircle.html
    COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:encircle> -DPICTURE=${web}/picture.js -DSCRIPT=${web}/encircle.js -DSTYLE=${web}/encircle.css
            -DTEMPLATE=${web}/encircle.html.in -DVERSION=${PROJECT_VERSION} -DOUTPUT=${CMAKE_BINARY_DIR}/encircle.html
            -P ${web}/page.cmake
    DEPENDS encircle ${web}/picture.js ${web}/encircle.js ${web}/encircle.css ${web}/encircle.html.in ${web}/page.cmake
    COMMENT "Putting the page together: encircle.html"
    VERBATIM)
add_custom_target(encircle_page ALL DEPENDS ${CMAKE_BINARY_DIR}/encircle.html)
