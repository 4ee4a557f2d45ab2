# Installs the build into a new prefix, moves the prefix elsewhere, and plays a short script with the installed
# developers' program from a folder of its own. Where a private mount namespace can be had, the source tree (and the
# build inside it) is hidden while the program runs, so that it cannot lean on anything left there.
# cmake -DBUILD=<build folder> -DSOURCE=<source folder> -P Install.cmake
foreach(variable BUILD SOURCE)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "give -D${variable}=...")
    endif()
endforeach()

function(fail)
    file(REMOVE_RECURSE ${work})
    list(JOIN ARGN "" text)
    message(FATAL_ERROR "${text}")
endfunction()

execute_process(COMMAND mktemp -d --tmpdir dustline-install.XXXXXX OUTPUT_VARIABLE work OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${work}/first OUTPUT_QUIET RESULT_VARIABLE result)
if(result)
    fail("cmake --install failed: ${result}")
endif()
file(MAKE_DIRECTORY ${work}/moved)
file(RENAME ${work}/first ${work}/moved/dustline)
set(prefix ${work}/moved/dustline)

foreach(file
        bin/dustline bin/dustline-dev
        share/dustline/content/project.json share/dustline/content/deployment.json
        share/dustline/content/resources.nimbi3d
        share/applications/dustline.desktop
        share/icons/hicolor/scalable/apps/dustline.svg share/icons/hicolor/256x256/apps/dustline.png
        share/doc/dustline/Play-Bold.ttf.licence.txt share/doc/dustline/DejaVuSans.ttf.licence.txt)
    if(NOT EXISTS ${prefix}/${file})
        fail("the install lacks ${file}")
    endif()
endforeach()

# Nothing installed may point back at where it was built.
file(GLOB_RECURSE installed ${prefix}/*)
foreach(file IN LISTS installed)
    file(STRINGS ${file} mentions REGEX "${SOURCE}")
    if(mentions)
        list(GET mentions 0 first)
        fail("${file} refers to the source tree: ${first}")
    endif()
endforeach()

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/share/applications/dustline.desktop
    OUTPUT_VARIABLE complaints ERROR_VARIABLE complaints RESULT_VARIABLE result)
if(result)
    fail("the desktop entry is not valid:\n${complaints}")
endif()

file(WRITE ${work}/reach-main.play "until Main\nreport\n")
file(MAKE_DIRECTORY ${work}/home)
set(run ${prefix}/bin/dustline-dev --headless --strict --script ${work}/reach-main.play)
set(hide sh -c "mount -t tmpfs none \"$1\" && shift && exec \"$@\"" hide ${SOURCE})
execute_process(COMMAND unshare --mount --map-root-user ${hide} true RESULT_VARIABLE cannot_hide OUTPUT_QUIET
    ERROR_QUIET)
if(NOT cannot_hide)
    set(run unshare --mount --map-root-user ${hide} ${run})
else()
    message(STATUS "no private mount namespace here: the source tree stays visible to the installed program")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME HOME=${work}/home ${run}
    WORKING_DIRECTORY ${work} OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 300)
if(result)
    fail("the installed dustline-dev failed (${result}):\n${output}\n${errors}")
endif()
if(NOT output MATCHES "\"errors\":0" OR NOT output MATCHES "\"texts\":\\[[^]]*\"DUSTLINE\"")
    fail("the installed dustline-dev did not report the first screen without errors:\n${output}\n${errors}")
endif()
file(REMOVE_RECURSE ${work})
