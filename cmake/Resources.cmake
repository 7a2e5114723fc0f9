# The manifest and the files it names. Manifest lines: TYPE NAME FILE [cp1251]; FILE is relative to
# the manifest; "cp1251" stores a UTF-8 text file as Windows-1251 bytes; "#" starts a comment.
function(zen_resource_inputs manifest_abs out)
  get_filename_component(manifest_dir "${manifest_abs}" DIRECTORY)
  file(STRINGS "${manifest_abs}" lines)
  set(inputs "${manifest_abs}")
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(REGEX REPLACE "[ \t]+" ";" fields "${line}")
    list(GET fields 2 file)
    list(APPEND inputs "${manifest_dir}/${file}")
  endforeach()
  set(${out} ${inputs} PARENT_SCOPE)
endfunction()

# Compiles the files named in a manifest into a C++ source that defines one resource table.
function(zen_add_resources target manifest function_name)
  get_filename_component(manifest_abs "${manifest}" ABSOLUTE)
  zen_resource_inputs("${manifest_abs}" inputs)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_data.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND resgen "${manifest_abs}" "${out}" "${function_name}"
    DEPENDS resgen ${inputs}
    COMMENT "Compiling resources of ${target}")
  add_library(${target} STATIC "${out}")
  target_link_libraries(${target} PUBLIC zen_platform)
endfunction()

# Appends the files named in a manifest to a program's file as its resource table, which another
# program reads through tResourceModule::OpenFile. The program is linked again when they change, so
# that they are appended again.
function(zen_append_resources target manifest)
  get_filename_component(manifest_abs "${manifest}" ABSOLUTE)
  zen_resource_inputs("${manifest_abs}" inputs)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${inputs})
  add_dependencies(${target} resgen)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND resgen --append "${manifest_abs}" "$<TARGET_FILE:${target}>"
    COMMENT "Appending the resources of ${target}")
endfunction()
