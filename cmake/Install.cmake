# The program finds its sample library (and, in a folder of the user's, its settings file) beside
# its real program file, so program, tool and sample library go into one folder:
#   <prefix>/lib/quillmere/{quillmere,quillmere-library,quillmere.cfl}
#   <prefix>/bin/{quillmere,quillmere-library}     symbolic links into that folder
#   <prefix>/share/applications/quillmere-settings.desktop   runs "quillmere /c"
# The prefix defaults to ~/.local, a per-user install that keeps the settings beside the program.
# A system-wide prefix (--prefix /usr/local, the Debian package's /usr) works for every user: each
# keeps their settings in ~/.config/quillmere/. An existing quillmere.cfl is never replaced, so a
# library the user built stays.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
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

# For the desktop: the icon (drawn as tools/icons/quillmere.svg; the PNG files are that drawing
# rendered by rsvg-convert at each size, for icon loaders that read no SVG), the AppStream
# description that software centres list, the user guide and the licence.
#   <prefix>/share/icons/hicolor/{scalable,<N>x<N>}/apps/quillmere.{svg,png}
#   <prefix>/share/metainfo/example.tolvane.quillmere.metainfo.xml
#   <prefix>/share/doc/quillmere/{user-guide.md,LICENSE}  (the Debian package has its own licence
#                                                          file, debian/copyright, instead)
set(QUILLMERE_ICONS_FOLDER ${CMAKE_CURRENT_LIST_DIR}/../tools/icons)
install(FILES ${QUILLMERE_ICONS_FOLDER}/quillmere.svg DESTINATION share/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
    install(FILES ${QUILLMERE_ICONS_FOLDER}/quillmere-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME quillmere.png)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../tools/example.tolvane.quillmere.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../docs/user-guide.md DESTINATION share/doc/quillmere)
option(QUILLMERE_INSTALL_LICENSE "Install LICENSE into share/doc/quillmere" ON)
if(QUILLMERE_INSTALL_LICENSE)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/../LICENSE DESTINATION share/doc/quillmere)
endif()

# For the screen-saver hosts:
#   <prefix>/share/xscreensaver/config/quillmere.xml   XScreenSaver's settings description
#   <prefix>/libexec/xsecurelock/saver_quillmere       xsecurelock's saver, execs "quillmere -root"
#   <prefix>/libexec/xscreensaver/quillmere            XScreenSaver's hack folder on Debian: a link
#   <prefix>/share/man/man6/quillmere.6                 the manual pages
#   <prefix>/share/man/man1/quillmere-library.1
set(QUILLMERE_HOSTS_FOLDER ${CMAKE_CURRENT_LIST_DIR}/../tools/hosts)
install(FILES ${QUILLMERE_HOSTS_FOLDER}/quillmere.xml DESTINATION share/xscreensaver/config)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/../docs/quillmere-library.1 DESTINATION share/man/man1)
install(CODE "
    set(hacks \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/libexec/xscreensaver\")
    file(MAKE_DIRECTORY \"\${hacks}\")
    message(STATUS \"Linking: \${hacks}/quillmere\")
    file(CREATE_LINK \"../../${QUILLMERE_PROGRAM_FOLDER}/quillmere\" \"\${hacks}/quillmere\" SYMBOLIC)
")
install(CODE "
    set(QUILLMERE_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${QUILLMERE_PROGRAM_FOLDER}/quillmere\")
    set(QUILLMERE_SAVER_PATH \"\${CMAKE_INSTALL_PREFIX}/libexec/xsecurelock/saver_quillmere\")
    set(saver \"\$ENV{DESTDIR}\${QUILLMERE_SAVER_PATH}\")
    message(STATUS \"Installing: \${saver}\")
    configure_file(\"${QUILLMERE_HOSTS_FOLDER}/saver_quillmere.in\" \"\${saver}\" @ONLY)
    # The manual page names this installation's own saver and guide.
    set(QUILLMERE_GUIDE_PATH \"\${CMAKE_INSTALL_PREFIX}/share/doc/quillmere/user-guide.md\")
    set(page \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/man/man6/quillmere.6\")
    message(STATUS \"Installing: \${page}\")
    configure_file(\"${CMAKE_CURRENT_LIST_DIR}/../docs/quillmere.6.in\" \"\${page}\" @ONLY)
    file(CHMOD \"\${saver}\" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
         GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
")

# Where the program is, for the hosts' configuration, when the new bin folder is not on the PATH
# yet (a first install into ~/.local/bin is only on it from the next login): the XScreenSaver line
# must then name the program in full.
install(CODE "
    cmake_policy(SET CMP0057 NEW)
    if(NOT DEFINED ENV{DESTDIR} OR \"\$ENV{DESTDIR}\" STREQUAL \"\")
        set(bin \"\${CMAKE_INSTALL_PREFIX}/bin\")
        string(REPLACE \":\" \";\" path_folders \"\$ENV{PATH}\")
        if(NOT bin IN_LIST path_folders)
            message(NOTICE \"\\nquillmere is installed as \${bin}/quillmere, but \${bin} is not on \"
                           \"the PATH yet (it usually is from the next login). Until then run it as \"
                           \"\${bin}/quillmere, and in XScreenSaver's programs list write: \"
                           \"\${bin}/quillmere --root\\n\")
        endif()
    endif()
")
