# Runs the build's include check on small sources: includes along the layer
# direction pass; an include of a higher layer, or of a Qt GUI header in a
# layer without a window, fails with a message that names the file.
# Needs CHECK (the check script) and WORK (a scratch folder).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/model/Good.cpp
  "#include \"model/Good.h\"\n#include \"storage/TcStorage.h\"\n#include \"modelling/Other.h\"\n#include <QString>\n")
file(WRITE ${WORK}/model/Upward.cpp "#include \"storage/TcStorage.h\"\n  #  include \"calc/rows/TWaterModel.h\"\n")
file(WRITE ${WORK}/model/Widget.cpp "#include <QtWidgets/QWidget>\n")
file(WRITE ${WORK}/model/Sql.cpp "#include \"storage/TcDbHelper.h\"\n")
file(WRITE ${WORK}/model/Engine.cpp "#include \"platform/jet/JetDatabase.h\"\n")

function(run_check name gui sources expect_ok expect_text)
  set(forbidden "${FORBIDDEN}")
  set(exempt "${EXEMPT}")
  set(config ${WORK}/${name}.cmake)
  set(stamp ${WORK}/${name}.checked)
  file(WRITE ${config}
    "set(LAYER \"model\")\nset(GUI \"${gui}\")\nset(ROOT \"${WORK}\")\n"
    "set(ALLOWED \"model;storage;base\")\nset(ALL_DIRS \"base;storage;model;calc;shell\")\n"
    "set(SOURCES \"${sources}\")\nset(FORBIDDEN \"${forbidden}\")\nset(EXEMPT \"${exempt}\")\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DCONFIG=${config} -DSTAMP=${stamp} -P ${CHECK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expect_ok AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the check failed on allowed includes:\n${err}")
  endif()
  if(NOT expect_ok)
    if(rc EQUAL 0 OR EXISTS ${stamp})
      message(FATAL_ERROR "${name}: the check passed an include against the direction")
    endif()
    string(FIND "${err}" "${expect_text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the message lacks \"${expect_text}\":\n${err}")
    endif()
  endif()
endfunction()

run_check(allowed FALSE "${WORK}/model/Good.cpp" TRUE "")
run_check(upward FALSE "${WORK}/model/Good.cpp;${WORK}/model/Upward.cpp" FALSE
  "model/Upward.cpp: includes calc/rows/TWaterModel.h, but layer model may not use calc/")
run_check(widgets FALSE "${WORK}/model/Widget.cpp" FALSE "model/Widget.cpp: includes a QtWidgets header")
run_check(widgets_in_gui TRUE "${WORK}/model/Widget.cpp" TRUE "")

# A window layer may not reach the database itself, unless the source is exempt.
set(FORBIDDEN "storage/TcDbHelper.h;platform/jet/")
run_check(sql_in_window TRUE "${WORK}/model/Good.cpp;${WORK}/model/Sql.cpp" FALSE
  "model/Sql.cpp: includes storage/TcDbHelper.h, but layer model reaches the database only through the core")
run_check(engine_in_window TRUE "${WORK}/model/Engine.cpp" FALSE
  "model/Engine.cpp: includes platform/jet/JetDatabase.h, but layer model reaches the database only through the core")
set(EXEMPT "${WORK}/model/Sql.cpp")
run_check(sql_exempt TRUE "${WORK}/model/Sql.cpp" TRUE "")
