include(CMakePackageConfigHelpers)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/morvane)
install(TARGETS morvane EXPORT morvane)
install(DIRECTORY include/morvane TYPE INCLUDE)
install(EXPORT morvane NAMESPACE morvane:: FILE morvane-config.cmake DESTINATION ${package_dir})
write_basic_package_version_file(morvane-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/morvane-config-version.cmake DESTINATION ${package_dir})

# Paths relative to the .pc file keep it right under `cmake --install --prefix`.
file(RELATIVE_PATH include_from_pkgconfig
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(cmake/morvane.pc.in morvane.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/morvane.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
