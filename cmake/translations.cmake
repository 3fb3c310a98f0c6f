# The program's own translation: translations/*.ts (Russian source texts) compiled with
# lrelease into .qm files at build time and embedded as resources under
# :/translations, so the window, zelctl and the tests find them without installing.
# Debian ships lupdate/lrelease in qt6-l10n-tools; the CMake helpers of Qt's
# LinguistTools live in a heavier development package, so the tools are called directly.
find_program(ZEL_LRELEASE NAMES lrelease lrelease-qt6
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} REQUIRED)
find_program(ZEL_LUPDATE NAMES lupdate lupdate-qt6
             HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})

# Adds the compiled translations to target's resources.
function(zel_add_translations target)
  file(GLOB ts_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/*.ts)
  set(qm_dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
  set(qm_files)
  foreach(ts IN LISTS ts_files)
    get_filename_component(base ${ts} NAME_WE)
    set(qm ${qm_dir}/${base}.qm)
    add_custom_command(OUTPUT ${qm}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${qm_dir}
                       COMMAND ${ZEL_LRELEASE} -silent ${ts} -qm ${qm}
                       DEPENDS ${ts} VERBATIM)
    list(APPEND qm_files ${qm})
  endforeach()
  set_source_files_properties(${qm_files} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} zel_translations PREFIX /translations BASE ${qm_dir} FILES ${qm_files})
endfunction()

# Brings translations/*.ts up to date with the sources (new texts come in unfinished;
# texts gone from the sources are marked vanished and then dropped).
if(ZEL_LUPDATE)
  file(GLOB ts_all CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/translations/*.ts)
  add_custom_target(update_translations
                    COMMAND ${ZEL_LUPDATE} -locations none -no-obsolete ${CMAKE_SOURCE_DIR}/src -ts ${ts_all}
                    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} VERBATIM)
endif()
