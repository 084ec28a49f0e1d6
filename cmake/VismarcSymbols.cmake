# vismarc_symbol_map(<target> <template>)
#
# Links the shared library <target> with the linker version script made from
# <template> (@VISMARC_SYMBOL_VERSION@ filled in): what it exports, and the
# version node those symbols carry, so that a later minor version can add
# symbols under a node of its own. ELF platforms only.
function(vismarc_symbol_map target template)
  if(APPLE OR WIN32)
    return()
  endif()
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  configure_file(${template} ${map} @ONLY)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
  # A call or virtual table entry of the library's own (not inline) functions
  # is bound when it is linked: the loader then looks up only what the
  # library takes from others, which at program start is hundreds of lookups
  # fewer for the runtime.
  target_link_options(${target} PRIVATE "LINKER:-Bsymbolic-functions")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()
