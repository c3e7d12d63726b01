# The Debian package of the whole suite: `cpack -G DEB` in a build folder
# (scripts/package.sh does it in release mode).
set(CPACK_PACKAGE_NAME cinedex)
set(CPACK_PACKAGE_VENDOR "Korvex")
set(CPACK_PACKAGE_CONTACT "Cinedex developers <packaging@cinedex.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.cinedex.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "film catalogue with report template designer and XML editor")
set(CPACK_PACKAGE_DESCRIPTION
    "A Czech desktop suite for a private film collection kept on CDs and DVDs.
Cinedex keeps the catalogue: media, films, covers, search, CSV export,
printing through report templates, ZIP backup and film facts fetched from
film web sites. Layoutdesk designs the report templates; Tagsmith edits XML
as text and converts between Czech code pages. The data stays in
Windows-1250 XML files in the user's data folder.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION video)
# The libraries the programs link come from dpkg-shlibdeps; what Qt loads at
# run time (Czech dialog texts, image plugins) and the TLS roots do not.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ca-certificates, qt6-translations-l10n, qt6-image-formats-plugins")

include(CPack)
