# The language modules Language_FR.qm and Language_EN.qm. Each is made by lrelease from every
# catalog of its language: the string table's (resources/lang/strings_XX.ts) and those listed
# in ONDAPOST_LANGUAGE_CATALOGS_XX (the widgets add theirs with one line each, e.g.
# list(APPEND ONDAPOST_LANGUAGE_CATALOGS_FR ${PROJECT_SOURCE_DIR}/resources/lang/ui_FR.ts)
# before this file is included; a listed catalog that does not exist yet is skipped).
#
# The modules land in ONDAPOST_LANGUAGE_BUILD_DIR (the build tree's staged copy of the installed
# files, from which the program fills its program folder) and are installed with those files.
set(ONDAPOST_LANGUAGE_BUILD_DIR "${ONDAPOST_STAGED_DATA_DIR}" CACHE PATH
    "Build-tree folder of the language modules")
set(ONDAPOST_LANGUAGE_DIR "${PROJECT_SOURCE_DIR}/resources/lang")

set(language_modules)
foreach(code FR EN)
  set(catalogs ${ONDAPOST_LANGUAGE_DIR}/strings_${code}.ts)
  foreach(extra IN LISTS ONDAPOST_LANGUAGE_CATALOGS_${code})
    if(EXISTS ${extra})
      list(APPEND catalogs ${extra})
    endif()
  endforeach()
  foreach(extra ${ONDAPOST_LANGUAGE_DIR}/ui_${code}.ts)
    if(EXISTS ${extra} AND NOT extra IN_LIST catalogs)
      list(APPEND catalogs ${extra})
    endif()
  endforeach()
  set(module ${ONDAPOST_LANGUAGE_BUILD_DIR}/Language_${code}.qm)
  add_custom_command(OUTPUT ${module}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ONDAPOST_LANGUAGE_BUILD_DIR}
      COMMAND Qt6::lrelease -silent ${catalogs} -qm ${module}
      DEPENDS ${catalogs}
      COMMENT "Language module Language_${code}.qm"
      VERBATIM)
  list(APPEND language_modules ${module})
endforeach()

add_custom_target(language_modules ALL DEPENDS ${language_modules})
set_property(GLOBAL PROPERTY ONDAPOST_LANGUAGE_MODULES ${language_modules})
install(FILES ${language_modules} DESTINATION ${ONDAPOST_DATA_DESTINATION})
