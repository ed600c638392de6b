# The layers of the program. Each layer is one library (or executable) built
# from every source under its folders; it links only the layers it names, and
# its sources may include only headers of its own folders and of the layers
# below it. The includes are checked at build time, so an include against the
# direction fails the build, and a layer without a window may not include a
# header of Qt's GUI modules.
#
#   tundravis_layer(<name> DIRS <folder>... [DEPENDS <layer>...] [LIBS <target>...]
#                   [GUI] [NO_SQL] [EXECUTABLE <target>] [EXCLUDE <file>...])
#
# A NO_SQL layer (the windows) may not include the database access headers
# (TcWindowSql.cmake): it reads through the core and changes data only through
# the operations of the ops layer.
#
# Folders are relative to src/. A layer is declared after the layers it
# depends on. Its target is tundravis_<name> unless EXECUTABLE names one; a
# layer whose folders hold no source yet is an interface library, so that the
# layers above it can already name it.

set(TUNDRAVIS_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/CheckLayerIncludes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TcWindowSql.cmake)

function(tundravis_layer name)
  cmake_parse_arguments(L "GUI;NO_SQL" "EXECUTABLE" "DIRS;DEPENDS;LIBS;EXCLUDE" ${ARGN})
  set(sources)
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  foreach(excluded IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${excluded})
  endforeach()

  set(allowed ${L_DIRS})
  set(gui ${L_GUI})
  set(dep_targets)
  foreach(dep IN LISTS L_DEPENDS)
    get_property(known GLOBAL PROPERTY TUNDRAVIS_LAYER_${dep}_DECLARED)
    if(NOT known)
      message(FATAL_ERROR "Layer ${name} depends on ${dep}, which is not declared before it")
    endif()
    get_property(dep_allowed GLOBAL PROPERTY TUNDRAVIS_LAYER_${dep}_ALLOWED)
    get_property(dep_gui GLOBAL PROPERTY TUNDRAVIS_LAYER_${dep}_GUI)
    if(dep_gui AND NOT L_GUI)
      message(FATAL_ERROR "Layer ${name} has no window but depends on the GUI layer ${dep}")
    endif()
    list(APPEND allowed ${dep_allowed})
    list(APPEND dep_targets tundravis_${dep})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_DECLARED TRUE)
  set_property(GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_ALLOWED ${allowed})
  set_property(GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_GUI ${L_GUI})
  set_property(GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_NO_SQL ${L_NO_SQL})
  set_property(GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_SOURCES ${sources})
  set_property(GLOBAL APPEND PROPERTY TUNDRAVIS_LAYERS ${name})
  set_property(GLOBAL APPEND PROPERTY TUNDRAVIS_LAYER_DIRS ${L_DIRS})

  set(qt Qt6::Core)
  if(L_GUI)
    set(qt Qt6::Widgets)
  endif()
  set(cpp ${sources})
  list(FILTER cpp INCLUDE REGEX "\\.cpp$")
  if(L_EXECUTABLE)
    set(target ${L_EXECUTABLE})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${dep_targets} ${qt} ${L_LIBS})
  elseif(cpp)
    set(target tundravis_${name})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${dep_targets} ${qt} PRIVATE ${L_LIBS})
  else()
    set(target tundravis_${name})
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${dep_targets} ${qt} ${L_LIBS})
  endif()
  set_property(GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_TARGET ${target})
endfunction()

# Adds the include check of every declared layer; called once all are declared.
function(tundravis_check_layers)
  get_property(layers GLOBAL PROPERTY TUNDRAVIS_LAYERS)
  get_property(all_dirs GLOBAL PROPERTY TUNDRAVIS_LAYER_DIRS)
  foreach(name IN LISTS layers)
    get_property(sources GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_SOURCES)
    get_property(target GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_TARGET)
    if(NOT sources)
      continue()
    endif()
    get_property(allowed GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_ALLOWED)
    get_property(gui GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_GUI)
    get_property(no_sql GLOBAL PROPERTY TUNDRAVIS_LAYER_${name}_NO_SQL)
    set(forbidden)
    set(exempt)
    if(no_sql)
      set(forbidden ${TUNDRAVIS_SQL_HEADERS})
      list(TRANSFORM TUNDRAVIS_SQL_EXEMPT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE exempt)
    endif()
    set(config ${CMAKE_BINARY_DIR}/layers/${name}.cmake)
    set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
    file(CONFIGURE OUTPUT ${config} CONTENT
      "set(LAYER \"${name}\")\nset(GUI \"${gui}\")\nset(ROOT \"${CMAKE_CURRENT_SOURCE_DIR}\")\nset(ALLOWED \"${allowed}\")\nset(ALL_DIRS \"${all_dirs}\")\nset(SOURCES \"${sources}\")\nset(FORBIDDEN \"${forbidden}\")\nset(EXEMPT \"${exempt}\")\n")
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -DSTAMP=${stamp} -P ${TUNDRAVIS_LAYER_CHECK}
      DEPENDS ${sources} ${config} ${TUNDRAVIS_LAYER_CHECK}
      COMMENT "Checking the includes of layer ${name}"
      VERBATIM)
    add_custom_target(tundravis_${name}_includes DEPENDS ${stamp})
    add_dependencies(${target} tundravis_${name}_includes)
  endforeach()
endfunction()
