# One library per layer, read from tools/layers/layers.txt, the same table that
# tools/layers/check_layers.py holds the includes to.
#
# Each layer's library is runner_<layer>; it links the layers it stands on. Every .cpp
# under a layer's folders belongs to it (globbed, so adding a file needs no edit here),
# except the files of a longer table entry (shared/enums inside run/ belongs to the shared
# layer) and of a folder with a CMakeLists.txt of its own: such a folder builds its own
# target (a back end with extra libraries, say) and is added after its layer exists, so
# it can link it.
#
#   runner_layers(TABLE <file> ROOT <dir> [PROGRAMS <layer>...])
#     defines runner_<layer> for every layer but the PROGRAMS layers (whose sources are
#     programs with a main of their own, built by the caller) and sets, in the caller's scope,
#     RUNNER_LAYERS (bottom first), RUNNER_LAYER_ROOTS (the top-level folders the table
#     names) and RUNNER_LAYER_SUBDIRS (the folders with their own CMakeLists.txt, for the
#     caller to add_subdirectory once the libraries exist).

function(runner_layers)
  cmake_parse_arguments(ARG "" "TABLE;ROOT" "PROGRAMS" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${ARG_TABLE}")
  file(STRINGS "${ARG_TABLE}" lines)

  set(layers)
  set(entries)
  set(allowances)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    string(REPLACE "|" ";" columns "${line}")
    list(GET columns 0 name)
    string(STRIP "${name}" name)
    if(name STREQUAL "allow")
      list(GET columns 1 edge)
      list(APPEND allowances "${edge}")
      continue()
    endif()
    list(LENGTH columns count)
    if(NOT count EQUAL 3)
      message(FATAL_ERROR "layer table: expected 'layer | stands on | folders': ${line}")
    endif()
    list(GET columns 1 below)
    list(GET columns 2 folders)
    separate_arguments(below UNIX_COMMAND "${below}")
    separate_arguments(folders UNIX_COMMAND "${folders}")
    list(APPEND layers ${name})
    set(below_${name} ${below})
    set(folders_${name} ${folders})
    list(APPEND entries ${folders})
  endforeach()

  # Folders that build a target of their own.
  set(subdirs)
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${ARG_ROOT}/${entry}")
      file(GLOB_RECURSE own CONFIGURE_DEPENDS "${ARG_ROOT}/${entry}/*/CMakeLists.txt")
      foreach(file IN LISTS own)
        get_filename_component(dir "${file}" DIRECTORY)
        list(APPEND subdirs "${dir}")
      endforeach()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES subdirs)

  foreach(name IN LISTS layers)
    if(name IN_LIST ARG_PROGRAMS)
      continue()
    endif()
    set(sources)
    foreach(entry IN LISTS folders_${name})
      if(entry MATCHES "\\.cpp$")
        list(APPEND sources "${ARG_ROOT}/${entry}")
        continue()
      endif()
      if(NOT IS_DIRECTORY "${ARG_ROOT}/${entry}")
        continue()
      endif()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS "${ARG_ROOT}/${entry}/*.cpp")
      # A longer entry inside this one belongs to its own layer.
      foreach(other IN LISTS entries)
        string(FIND "${other}" "${entry}/" at)
        if(at EQUAL 0)
          list(FILTER found EXCLUDE REGEX "^${ARG_ROOT}/${other}/")
        endif()
      endforeach()
      foreach(dir IN LISTS subdirs)
        list(FILTER found EXCLUDE REGEX "^${dir}/")
      endforeach()
      list(APPEND sources ${found})
    endforeach()

    set(target runner_${name})
    set(links)
    foreach(lower IN LISTS below_${name})
      list(APPEND links runner_${lower})
    endforeach()
    if(sources)
      add_library(${target} STATIC ${sources})
      target_compile_options(${target} PRIVATE ${RUNNER_WARNINGS})
      target_link_libraries(${target} PUBLIC ${links})
    else()
      add_library(${target} INTERFACE)
      target_link_libraries(${target} INTERFACE ${links})
    endif()
  endforeach()

  # A back edge the table still lets through also needs its link, or the linker may meet
  # the caller after the library it calls. Static libraries may link in a cycle.
  foreach(edge IN LISTS allowances)
    string(REGEX MATCH "^ *([^ ]+) *-> *([^ ]+) *$" matched "${edge}")
    if(NOT matched)
      message(FATAL_ERROR "layer table: expected 'allow | from -> to': ${edge}")
    endif()
    set(from "${CMAKE_MATCH_1}")
    set(to "${CMAKE_MATCH_2}")
    if(from MATCHES "^(tests|bench)/")
      continue()  # the test programs link every layer
    endif()
    _runner_layer_of("${from}" from_layer)
    _runner_layer_of("${to}" to_layer)
    if(from_layer AND to_layer AND NOT from_layer STREQUAL to_layer
       AND TARGET runner_${from_layer} AND TARGET runner_${to_layer})
      get_target_property(kind runner_${from_layer} TYPE)
      if(kind STREQUAL "STATIC_LIBRARY")
        target_link_libraries(runner_${from_layer} PUBLIC runner_${to_layer})
      endif()
    endif()
  endforeach()

  set(roots)
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "/.*$" "" root "${entry}")
    list(APPEND roots ${root})
  endforeach()
  list(REMOVE_DUPLICATES roots)

  set(RUNNER_LAYERS ${layers} PARENT_SCOPE)
  set(RUNNER_LAYER_ROOTS ${roots} PARENT_SCOPE)
  set(RUNNER_LAYER_SUBDIRS ${subdirs} PARENT_SCOPE)
endfunction()

# The layer of a source path (tests/ paths as the file they test), by the longest entry.
macro(_runner_layer_of path out)
  set(_path "${path}")
  string(REGEX REPLACE "^tests/" "" _path "${_path}")
  set(${out} "")
  set(_best 0)
  foreach(_layer IN LISTS layers)
    foreach(_entry IN LISTS folders_${_layer})
      string(LENGTH "${_entry}" _length)
      if(_path STREQUAL _entry OR _path MATCHES "^${_entry}/")
        if(_length GREATER _best)
          set(_best ${_length})
          set(${out} ${_layer})
        endif()
      endif()
    endforeach()
  endforeach()
endmacro()

# Every build runs the include check again whenever a source, the table or the check
# changes, so an include against the table fails the build where it was written.
function(runner_layer_check)
  cmake_parse_arguments(ARG "" "TABLE;ROOT;SCRIPT;PYTHON" "FOLDERS" ${ARGN})
  set(sources)
  foreach(folder IN LISTS ARG_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${ARG_ROOT}/${folder}/*.h" "${ARG_ROOT}/${folder}/*.hpp" "${ARG_ROOT}/${folder}/*.cpp"
      "${ARG_ROOT}/${folder}/*.cc" "${ARG_ROOT}/${folder}/*.inl")
    list(APPEND sources ${found})
  endforeach()
  set(stamp "${CMAKE_BINARY_DIR}/layers.checked")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${ARG_PYTHON}" "${ARG_SCRIPT}" --root "${ARG_ROOT}" --table "${ARG_TABLE}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS ${sources} "${ARG_TABLE}" "${ARG_SCRIPT}"
    COMMENT "Checking includes against the layer table"
    VERBATIM)
  add_custom_target(layer_check ALL DEPENDS "${stamp}")
endfunction()
