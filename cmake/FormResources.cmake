# add_form_resources(<target> <name> <file> [<name> <file> ...])
#
# Embeds files into <target> as the table that the form runtime reads layouts and
# cursors from. Nothing needs registering at start-up: the generated source
# defines `form_resources()`, declared in vismarc/formrt/resources.h, which a program
# passes to run_main_form() and a library exports through FORMRT_RESOURCES_EXPORT.
# The embedding script, found beside this file wherever the project is included from.
set(FORM_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)

function(add_form_resources target)
  set(args ${ARGN})
  list(LENGTH args n)
  math(EXPR odd "${n} % 2")
  if(n EQUAL 0 OR odd)
    message(FATAL_ERROR "add_form_resources: pairs of name and file expected")
  endif()
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_form_resources.cpp)
  set(pairs "")
  set(files "")
  math(EXPR last "${n} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET args ${i} name)
    list(GET args ${j} file)
    get_filename_component(file ${file} ABSOLUTE)
    list(APPEND pairs "${name}=${file}")
    list(APPEND files ${file})
    # A layout goes with the tables read from it, under "#<name>", where the
    # build has the reader's tool (a runtime that exports its insides): the
    # first open of its form then loads them instead of reading the text.
    if(TARGET layout_tables AND file MATCHES "\\.layout$")
      set(tables ${CMAKE_CURRENT_BINARY_DIR}/${target}_${name}.tables)
      file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
      add_custom_command(
        OUTPUT ${tables}
        COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                $<TARGET_FILE:layout_tables> ${file} ${shown} ${tables}
        DEPENDS ${file} layout_tables
        COMMENT "Reading the layout ${name} into its tables"
        VERBATIM)
      list(APPEND pairs "#${name}=${tables}")
      list(APPEND files ${tables})
    endif()
  endforeach()
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} "-DPAIRS=${pairs}" -DROOT=${PROJECT_SOURCE_DIR}
            -P ${FORM_RESOURCES_SCRIPT}
    DEPENDS ${files} ${FORM_RESOURCES_SCRIPT}
    COMMENT "Embedding form resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

# add_dialog_program(<target> <program> <layout>)
#
# A dialog's program, built into Vismarc (vismarc/): the .cpp files of the
# calling folder as an object library, with the program's name and its layout
# file, which Vismarc embeds as the program's resource.
function(add_dialog_program target program layout)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} OBJECT ${sources})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE engine formrt)
  set_target_properties(${target} PROPERTIES
    FORM_PROGRAM ${program}
    FORM_LAYOUT ${CMAKE_CURRENT_SOURCE_DIR}/${layout})
endfunction()
