# Per-user install. The program keeps its library and settings file beside its real program file,
# so program, tool and sample library go into one user-writable folder:
#   <prefix>/lib/quillmere/{quillmere,quillmere-library,quillmere.cfl}
#   <prefix>/bin/{quillmere,quillmere-library}     symbolic links into that folder
#   <prefix>/share/applications/quillmere-settings.desktop   runs "quillmere /c"
# The prefix defaults to ~/.local (also when it was left at CMake's system-wide /usr/local, where
# the settings file could not be written). An existing quillmere.cfl is never replaced, so a library
# the user built stays.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT OR CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
    if(DEFINED ENV{HOME})
        set(CMAKE_INSTALL_PREFIX "$ENV{HOME}/.local" CACHE PATH "Install prefix" FORCE)
    endif()
endif()
set(QUILLMERE_PROGRAM_FOLDER "lib/quillmere" CACHE STRING
    "Folder of the program, its tool and its data files, relative to the install prefix")

install(TARGETS quillmere quillmere-library RUNTIME DESTINATION ${QUILLMERE_PROGRAM_FOLDER})

set(QUILLMERE_DESKTOP_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/../tools/quillmere-settings.desktop.in)
set(QUILLMERE_BUILT_LIBRARY ${CMAKE_BINARY_DIR}/quillmere.cfl)
install(CODE "
    set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
    set(folder \"\${root}/${QUILLMERE_PROGRAM_FOLDER}\")
    if(EXISTS \"\${folder}/quillmere.cfl\")
        message(STATUS \"Keeping: \${folder}/quillmere.cfl\")
    else()
        message(STATUS \"Installing: \${folder}/quillmere.cfl\")
        file(COPY \"${QUILLMERE_BUILT_LIBRARY}\" DESTINATION \"\${folder}\")
    endif()

    file(MAKE_DIRECTORY \"\${root}/bin\")
    foreach(program quillmere quillmere-library)
        message(STATUS \"Linking: \${root}/bin/\${program}\")
        file(CREATE_LINK \"../${QUILLMERE_PROGRAM_FOLDER}/\${program}\" \"\${root}/bin/\${program}\"
             SYMBOLIC)
    endforeach()

    set(QUILLMERE_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${QUILLMERE_PROGRAM_FOLDER}/quillmere\")
    message(STATUS \"Installing: \${root}/share/applications/quillmere-settings.desktop\")
    configure_file(\"${QUILLMERE_DESKTOP_TEMPLATE}\"
                   \"\${root}/share/applications/quillmere-settings.desktop\" @ONLY)
")

# For the screen-saver hosts:
#   <prefix>/share/xscreensaver/config/quillmere.xml   XScreenSaver's settings description
#   <prefix>/libexec/xsecurelock/saver_quillmere       xsecurelock's saver, execs "quillmere -root"
#   <prefix>/share/man/man6/quillmere.6                 the manual page
set(QUILLMERE_HOSTS_FOLDER ${CMAKE_CURRENT_LIST_DIR}/../tools/hosts)
install(FILES ${QUILLMERE_HOSTS_FOLDER}/quillmere.xml DESTINATION share/xscreensaver/config)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../docs/quillmere.6 DESTINATION share/man/man6)
install(CODE "
    set(QUILLMERE_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${QUILLMERE_PROGRAM_FOLDER}/quillmere\")
    set(QUILLMERE_SAVER_PATH \"\${CMAKE_INSTALL_PREFIX}/libexec/xsecurelock/saver_quillmere\")
    set(saver \"\$ENV{DESTDIR}\${QUILLMERE_SAVER_PATH}\")
    message(STATUS \"Installing: \${saver}\")
    configure_file(\"${QUILLMERE_HOSTS_FOLDER}/saver_quillmere.in\" \"\${saver}\" @ONLY)
    file(CHMOD \"\${saver}\" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
")
