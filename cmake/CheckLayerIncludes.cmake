# Build-time check of one layer's includes (see TundravisLayers.cmake).
# Reads LAYER, GUI, ROOT, ALLOWED, ALL_DIRS and SOURCES from CONFIGURE and
# touches STAMP when every include goes along the allowed direction.
cmake_minimum_required(VERSION 3.25)
include(${CONFIG})

set(errors)
foreach(source IN LISTS SOURCES)
  file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  file(RELATIVE_PATH shown ${ROOT} ${source})
  foreach(line IN LISTS lines)
    if(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(header ${CMAKE_MATCH_1})
      # The layer folder the header lies in: the longest folder it starts with.
      set(owner "")
      foreach(dir IN LISTS ALL_DIRS)
        string(LENGTH "${dir}/" length)
        string(SUBSTRING "${header}" 0 ${length} head)
        string(LENGTH "${owner}" owner_length)
        if(head STREQUAL "${dir}/" AND length GREATER owner_length)
          set(owner ${dir})
        endif()
      endforeach()
      if(owner AND NOT owner IN_LIST ALLOWED)
        list(APPEND errors "${shown}: includes ${header}, but layer ${LAYER} may not use ${owner}/")
      endif()
    elseif(NOT GUI AND line MATCHES "#[ \t]*include[ \t]*<(QtWidgets|QtGui)/")
      list(APPEND errors "${shown}: includes a ${CMAKE_MATCH_1} header, but layer ${LAYER} has no window")
    endif()
  endforeach()
endforeach()

if(errors)
  list(JOIN errors "\n  " text)
  message(FATAL_ERROR "Includes against the direction of the layers:\n  ${text}\n"
    "See ARCHITECTURE.md for the layers and what each may include.")
endif()
file(TOUCH ${STAMP})
