# Installation and the Debian package.
#
#   cmake --install build --prefix DIR   installs into DIR
#   (cd build && cpack -G DEB)           makes build/chengxin_<version>_<arch>.deb
#
# Layout under the prefix: the program in lib/chengxin/, its stores and skins
# in share/chengxin/{dat,skin} with links to them beside the program (it opens
# the word store beside itself and the rest relative to the folder it runs
# from), the launcher bin/chengxin that starts it from its folder, the desktop
# entry, icons, AppStream metainfo and the licences under share/doc/chengxin/.

set(CX_PACKAGE_NAME chengxin)
set(CX_PROGRAM_DIR lib/${CX_PACKAGE_NAME})
set(CX_SHARE_DIR share/${CX_PACKAGE_NAME})
set(CX_DOC_DIR share/doc/${CX_PACKAGE_NAME})
set(CX_APP_ID org.chengxin.chengxin)
set(CX_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)

# The newest entry of the package changelog names the version, the date and
# the maintainer of the package.
file(STRINGS ${CX_PACKAGING_DIR}/changelog cx_changelog)
list(GET cx_changelog 0 cx_head)
string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" CX_PACKAGE_VERSION "${cx_head}")
list(FILTER cx_changelog INCLUDE REGEX "^ -- ")
list(GET cx_changelog 0 cx_trailer)
string(REGEX REPLACE "^ -- (.+>)  .*" "\\1" CX_PACKAGE_MAINTAINER "${cx_trailer}")
# " -- Name <mail>  Sat, 12 Dec 2026 18:00:00 +0000" -> 2026-12-12 for the metainfo.
string(REGEX MATCH ">  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) " cx_date "${cx_trailer}")
set(cx_day ${CMAKE_MATCH_1})
set(cx_year ${CMAKE_MATCH_3})
set(cx_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND cx_months "${CMAKE_MATCH_2}" cx_month)
math(EXPR cx_month "${cx_month} + 1")
foreach(part cx_day cx_month)
  if(${part} LESS 10)
    set(${part} 0${${part}})
  endif()
endforeach()
set(CX_RELEASE_DATE ${cx_year}-${cx_month}-${cx_day})

# What the program's own code and artwork are licensed under, and the SPDX
# expression of the whole package: the program and the data of NOTICE.
set(CX_PROGRAM_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX licence of the program's own code and artwork")
set(CX_PROGRAM_LICENSE_TEXT
    "The program's own code and artwork carry no licence grant (${CX_PROGRAM_LICENSE}): all rights are reserved by their authors."
    CACHE STRING "The copyright file's sentence on the program's own licence")
set(CX_PROJECT_LICENSE
    "${CX_PROGRAM_LICENSE} AND Unicode-DFS-2016 AND LGPL-3.0-only AND Apache-2.0 AND MIT AND ISC AND CC-BY-SA-4.0 AND Arphic-1999 AND LicenseRef-JunDa-frequency-list")

# The stores are built from the open data by this build's cxtool when they are
# missing or older than it, into the build tree.
set(CX_STORE_DIR ${CMAKE_BINARY_DIR}/dat CACHE PATH "Folder the stores are built into and installed from")
set(CX_SKIN_DIR ${CMAKE_BINARY_DIR}/skin)

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(cx_exec_perms OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(TARGETS chengxin RUNTIME DESTINATION ${CX_PROGRAM_DIR})

install(CODE "
  set(stores \"${CX_STORE_DIR}\")
  set(cxtool \"$<TARGET_FILE:cxtool>\")
  if(NOT EXISTS \"\${stores}/lxwd.dat\" OR \"\${cxtool}\" IS_NEWER_THAN \"\${stores}/lxwd.dat\")
    message(STATUS \"Building the stores into \${stores}\")
    execute_process(COMMAND \"\${cxtool}\" build-stores --out \"\${stores}\" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"cxtool build-stores failed; the stores are needed to install\")
    endif()
  endif()
")
install(DIRECTORY ${CX_STORE_DIR}/ DESTINATION ${CX_SHARE_DIR}/dat)
install(DIRECTORY ${CX_SKIN_DIR}/ DESTINATION ${CX_SHARE_DIR}/skin FILES_MATCHING PATTERN "*.skn")

install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  foreach(folder dat skin)
    file(REMOVE \"\${root}/${CX_PROGRAM_DIR}/\${folder}\")
    file(CREATE_LINK \"../../${CX_SHARE_DIR}/\${folder}\" \"\${root}/${CX_PROGRAM_DIR}/\${folder}\" SYMBOLIC)
  endforeach()

  # The launcher and the desktop entry name the folder chosen at install time.
  set(CX_PROGRAM_DIR \"\${CMAKE_INSTALL_PREFIX}/${CX_PROGRAM_DIR}\")
  set(CX_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/bin/${CX_PACKAGE_NAME}\")
  configure_file(\"${CX_PACKAGING_DIR}/chengxin.sh.in\" \"\${root}/bin/${CX_PACKAGE_NAME}\" @ONLY
    FILE_PERMISSIONS ${cx_exec_perms})
  configure_file(\"${CX_PACKAGING_DIR}/chengxin.desktop.in\"
    \"\${root}/share/applications/${CX_PACKAGE_NAME}.desktop\" @ONLY)
  message(STATUS \"Installing: launcher and desktop entry for \${CX_PROGRAM_DIR}\")
")

configure_file(${CX_PACKAGING_DIR}/chengxin.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${CX_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${CX_APP_ID}.metainfo.xml DESTINATION share/metainfo)

# The icon drawn at each size by cxartwork: chengxin.png (256) and chengxin-<size>.png.
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/chengxin.png DESTINATION share/icons/hicolor/256x256/apps)
foreach(size 16 22 24 32 48 64 128)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/chengxin-${size}.png
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME chengxin.png)
endforeach()

# share/doc: NOTICE, the copyright file (the program's licence, NOTICE and the
# licence texts that /usr/share/common-licenses lacks) and the changelog.
configure_file(${CX_PACKAGING_DIR}/copyright.in ${CMAKE_BINARY_DIR}/packaging/copyright.head @ONLY)
file(GLOB cx_licence_texts CONFIGURE_DEPENDS ${CX_PACKAGING_DIR}/licences/*)
install(FILES ${PROJECT_SOURCE_DIR}/NOTICE DESTINATION ${CX_DOC_DIR})
install(CODE "
  set(doc \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CX_DOC_DIR}\")
  file(READ \"${CMAKE_BINARY_DIR}/packaging/copyright.head\" text)
  file(READ \"${PROJECT_SOURCE_DIR}/NOTICE\" notice)
  string(APPEND text \"\${notice}\")
  foreach(licence ${cx_licence_texts})
    file(READ \"\${licence}\" body)
    get_filename_component(name \"\${licence}\" NAME)
    string(APPEND text \"\\n\\n---------------------------------------------------------------------------\\n\${name}\\n\\n\${body}\")
  endforeach()
  file(WRITE \"\${doc}/copyright\" \"\${text}\")
  execute_process(COMMAND gzip -9nc \"${CX_PACKAGING_DIR}/changelog\" OUTPUT_FILE \"\${doc}/changelog.gz\"
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR \"gzip failed on the changelog\")
  endif()
")

set(CPACK_PACKAGE_NAME ${CX_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${CX_PACKAGE_VERSION})
set(CPACK_PACKAGE_VENDOR "Chengxin developers")
set(CPACK_PACKAGE_CONTACT "${CX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Chinese dictionary: characters, words, idioms, sayings and riddles")
set(CPACK_PACKAGE_DESCRIPTION
    "澄心辞苑 (Chengxin) is an offline reference for the Chinese language: a
character dictionary with traditional forms, radicals, Wubi codes, pinyin
and explanations, a word dictionary, idioms, allegorical sayings (xiehouyu),
lantern riddles, a classical-word glossary and an antonym dictionary. Words
are found by Chinese characters, pinyin with or without tones, initials or
English words. It plays the stroke order of characters, prints practice
sheets, reads characters and words aloud and comes with five skins.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_THREADS 2)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Most of the package is the encrypted word store, which no compressor
# shrinks: gzip is many times faster than xz on it for about the same size
# (lintian refuses zstd).
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; the data the program reads at run
# time does not show in its links: the CJK fonts its faces fall back to and
# espeak-ng's voices. The clerical and Calibri-metric faces are welcome but
# have fallbacks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, espeak-ng-data")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-arphic-ukai, fonts-arphic-uming, fonts-crosextra-carlito")
include(CPack)
