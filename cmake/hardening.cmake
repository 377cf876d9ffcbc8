# Debian's hardening flags, as dpkg-buildflags hands them to every package of the
# distribution: the stack protector, fortified C library calls, format checks, and
# an offset table resolved at start-up and then made read-only.
# Only the optimised build types take them: _FORTIFY_SOURCE needs optimisation, and
# the Debug build is the sanitized one at -O0, where the sanitizers do that work.
# The build type keeps choosing the optimisation and debug levels, so dpkg's -O and
# -g are left out.
function(aniframe_add_hardening_flags)
  find_program(ANIFRAME_DPKG_BUILDFLAGS dpkg-buildflags)
  if(NOT ANIFRAME_DPKG_BUILDFLAGS)
    message(STATUS "dpkg-buildflags not found: building without Debian's hardening flags")
    return()
  endif()
  set(optimised "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  foreach(variable CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=hardening=+all reproducible=-all"
              ${ANIFRAME_DPKG_BUILDFLAGS} --get ${variable}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    list(FILTER flags EXCLUDE REGEX "^-(O.*|g)$")
    foreach(flag IN LISTS flags)
      if(variable STREQUAL "LDFLAGS")
        add_link_options("$<${optimised}:${flag}>")
      else()
        add_compile_options("$<${optimised}:${flag}>")
      endif()
    endforeach()
  endforeach()
endfunction()
