# Run by cpack on the .deb it has just made (CPACK_POST_BUILD_SCRIPTS),
# before it copies the package out and writes its checksum. CPack's ar
# writer gives the package's members (debian-binary, control.tar.gz,
# data.tar.gz) the modes of the temporary files it wrote them from, which
# follow the umask of whoever ran cpack, and has no setting for them. dpkg
# reads no member's mode: every member gets 100644, as dpkg-deb writes them.
file(WRITE "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode" "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  file(SIZE "${package}" package_size)
  # An ar archive: "!<arch>\n", then each member's 60-byte header (the mode,
  # in octal, from byte 40; the size from byte 48) and its data, padded to
  # an even length.
  set(header 8)
  while(header LESS package_size)
    math(EXPR mode_at "${header} + 40")
    math(EXPR size_at "${header} + 48")
    file(READ "${package}" member_size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${member_size}" member_size)
    execute_process(COMMAND dd of=${package} bs=1 seek=${mode_at} conv=notrunc status=none
      INPUT_FILE "${CPACK_TOPLEVEL_DIRECTORY}/ar-member-mode" COMMAND_ERROR_IS_FATAL ANY)
    math(EXPR header "${header} + 60 + (${member_size} + 1) / 2 * 2")
  endwhile()
endforeach()
