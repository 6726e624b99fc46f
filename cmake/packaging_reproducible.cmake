# What every package of the project shares: the same bytes from the same
# commit, wherever and whenever it is made, and beside it its SHA-256
# checksum (PACKAGE.sha256, as sha256sum -c reads it) to check a download
# or a rebuild by.
set(CPACK_PACKAGE_CHECKSUM SHA256)

# Where cpack finds the commit whose time the packages carry
# (packaging_source_date.cmake).
set(CPACK_ORVANE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
# Folders the install makes get these modes whatever the umask of whoever
# packs; files already get theirs from the install rules.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
