cmake_minimum_required(VERSION 3.25)
# Fails the build when a file includes a layer above its own. Run as a script:
#   cmake -DSOURCE_DIR=... -P check_layers.cmake
# Layers from the bottom: platform, movies, texts (the logic's words), transfer, ui; app (the window's logic) above them all,
# and app/widgets (its views) above app. The logic never includes a view; main() and the wiring of
# the program's services (app/program_services) stand with the views. sample/ writes movies
# with what movies/ knows of them.
set(allowed_platform platform)
set(allowed_movies platform movies)
set(allowed_texts platform movies texts)
set(allowed_transfer platform movies texts transfer)
set(allowed_ui platform movies texts transfer ui)
set(allowed_sample platform movies sample)

set(problems "")
foreach(layer platform movies texts transfer ui sample app)
  file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH name "${SOURCE_DIR}" "${file}")
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([a-z_]+)/[^\"]*\"" included "${line}")
      set(target "${CMAKE_MATCH_1}")
      if(layer STREQUAL "app")
        # The window's logic stays free of its views; only the views, main() and the wiring include them.
        if(included MATCHES "^\"app/widgets/" AND NOT name MATCHES "^app/(widgets/|main\\.cpp|program_services\\.)")
          list(APPEND problems "${name}: ${included} (the logic includes a view)")
        endif()
      elseif(NOT target IN_LIST allowed_${layer})
        list(APPEND problems "${name}: ${included} (${layer}/ may include only ${allowed_${layer}})")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  list(JOIN problems "\n  " text)
  message(FATAL_ERROR "Includes that cross a layer upward:\n  ${text}")
endif()
