# The language modules Language_FR.qm and Language_EN.qm, each made by lrelease from the
# catalogs of its language in this folder: the string table's (strings_XX.ts) first, then the
# texts of the features and of the Designer forms.
#
# The modules land in ONDAPOST_LANGUAGE_BUILD_DIR (the build tree's staged copy of the installed
# files, from which the program fills its program folder) and are installed with those files.
set(ONDAPOST_LANGUAGE_BUILD_DIR "${ONDAPOST_STAGED_DATA_DIR}" CACHE PATH
    "Build-tree folder of the language modules")
set(ONDAPOST_LANGUAGE_DIR "${CMAKE_CURRENT_LIST_DIR}")

set(language_modules)
foreach(code FR EN)
  set(catalogs)
  foreach(part strings recipients settings send datafiles cli ui provider)
    list(APPEND catalogs ${ONDAPOST_LANGUAGE_DIR}/${part}_${code}.ts)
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
install(FILES ${language_modules} DESTINATION ${ONDAPOST_DATA_DESTINATION} COMPONENT program)
