# Compiles the files named in a manifest into a C++ source that defines one resource table.
# Manifest lines: TYPE NAME FILE [cp1251]; FILE is relative to the manifest; "cp1251" stores a UTF-8
# text file as Windows-1251 bytes; "#" starts a comment.
function(zen_add_resources target manifest function_name)
  get_filename_component(manifest_abs "${manifest}" ABSOLUTE)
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
  set(out "${CMAKE_CURRENT_BINARY_DIR}/${target}_data.cpp")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND resgen "${manifest_abs}" "${out}" "${function_name}"
    DEPENDS resgen ${inputs}
    COMMENT "Compiling resources of ${target}")
  add_library(${target} STATIC "${out}")
  target_link_libraries(${target} PUBLIC zen_platform)
endfunction()
