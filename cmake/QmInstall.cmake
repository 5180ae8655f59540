# Installation and the Debian package. `cmake --install BUILD [--prefix P]` puts the player
# and the tools in P/bin and the bundled production in P/share/quillmarsh, where the player
# plays it from any folder without a quillmarsh.ini of its own (or, named, with
# `quillmarsh --production P/share/quillmarsh`); `cpack -G DEB` (in the build
# folder) makes the .deb, which installs under /usr.

include(GNUInstallDirs)

install(TARGETS quillmarsh qmpack qmassets qmcompose qmmod RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# What the production target leaves beside the player: production/CMakeLists.txt names its
# outputs in the global property QM_PRODUCTION_OUTPUTS (files, and folders ending in "/"
# whose contents are installed).
get_property(qm_production_outputs GLOBAL PROPERTY QM_PRODUCTION_OUTPUTS)
if(NOT qm_production_outputs)
  set(qm_production_outputs ${CMAKE_BINARY_DIR}/quillmarsh.dat ${CMAKE_BINARY_DIR}/quillmarsh.xm
                            ${CMAKE_BINARY_DIR}/quillmarsh.ini)
endif()
foreach(output ${qm_production_outputs})
  if(output MATCHES "/$")
    string(REGEX REPLACE "/$" "" folder ${output})
    get_filename_component(name ${folder} NAME)
    install(DIRECTORY ${output} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmarsh/${name})
  else()
    install(FILES ${output} DESTINATION ${CMAKE_INSTALL_DATADIR}/quillmarsh)
  endif()
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillmarsh)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the quillmarsh project")
set(CPACK_PACKAGE_CONTACT "quillmarsh maintainers <quillmarsh@users.noreply.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "real-time demo player with a bundled production and its tools")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "quillmarsh plays a production: software-rendered 2D and 3D effects in a 512 x 256 frame,\n"
    "timed by a text script on the position of a tracker module, in a window with sound or\n"
    "headless into a video. It carries an editor for the production's sync splines, a live\n"
    "reload for authors, and the tools to pack a production's data archive. The bundled\n"
    "production plays with: quillmarsh")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libxmp4, libjpeg62-turbo")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ffmpeg")
include(CPack)
