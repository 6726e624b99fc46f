# The Windows release, made by cpack in the build folder.
