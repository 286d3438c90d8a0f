# The asset tree in ${ZORVI_ASSET_DIR}: pictures rendered from the SVG sources under assets/src, sounds
# synthesised by tools/soundgen.py, and every other file under assets/ copied as it is.
#   assets/src/X.svg      -> X.png   (rsvg-convert)
#   assets/src/X.jpg.svg  -> X.jpg   (rsvg-convert | pngtopnm | cjpeg)
#   music/<name>          <- tools/soundgen.py <name>
# Each file is its own build step, so Ninja renders them in parallel and redoes only what changed.

find_program(ZORVI_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ZORVI_CJPEG cjpeg REQUIRED)
find_program(ZORVI_PNGTOPNM pngtopnm REQUIRED)
find_program(ZORVI_SOX sox REQUIRED)
find_program(ZORVI_LAME lame REQUIRED)
find_program(ZORVI_BASH bash REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(zorvi_assets_in ${CMAKE_SOURCE_DIR}/assets)
set(zorvi_svg2jpg ${CMAKE_SOURCE_DIR}/tools/svg2jpg.sh)
set(zorvi_soundgen ${CMAKE_SOURCE_DIR}/tools/soundgen.py)
set(zorvi_asset_outputs)

# Registers one output of the tree; two sources for one path are a mistake worth stopping for.
function(zorvi_asset_output path source)
  if(DEFINED zorvi_asset_from_${path})
    message(FATAL_ERROR "assets: ${path} comes from both ${zorvi_asset_from_${path}} and ${source}")
  endif()
  set(zorvi_asset_from_${path} ${source} PARENT_SCOPE)
  get_filename_component(dir ${ZORVI_ASSET_DIR}/${path} DIRECTORY)
  file(MAKE_DIRECTORY ${dir})
  set(zorvi_asset_outputs ${zorvi_asset_outputs} ${ZORVI_ASSET_DIR}/${path} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE zorvi_svgs CONFIGURE_DEPENDS RELATIVE ${zorvi_assets_in}/src ${zorvi_assets_in}/src/*.svg)
foreach(svg IN LISTS zorvi_svgs)
  string(REGEX REPLACE "\\.svg$" "" picture ${svg})
  if(picture MATCHES "\\.jpg$")
    zorvi_asset_output(${picture} assets/src/${svg})
    add_custom_command(
      OUTPUT ${ZORVI_ASSET_DIR}/${picture}
      COMMAND ${ZORVI_BASH} ${zorvi_svg2jpg} ${zorvi_assets_in}/src/${svg} ${ZORVI_ASSET_DIR}/${picture}
      DEPENDS ${zorvi_assets_in}/src/${svg} ${zorvi_svg2jpg}
      COMMENT "Rendering ${picture}"
      VERBATIM)
  else()
    set(picture ${picture}.png)
    zorvi_asset_output(${picture} assets/src/${svg})
    add_custom_command(
      OUTPUT ${ZORVI_ASSET_DIR}/${picture}
      COMMAND ${ZORVI_RSVG_CONVERT} -o ${ZORVI_ASSET_DIR}/${picture} ${zorvi_assets_in}/src/${svg}
      DEPENDS ${zorvi_assets_in}/src/${svg}
      COMMENT "Rendering ${picture}"
      VERBATIM)
  endif()
endforeach()

# The script names its own sounds; re-run the configuration when it changes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zorvi_soundgen})
execute_process(COMMAND ${Python3_EXECUTABLE} ${zorvi_soundgen} --list
                OUTPUT_VARIABLE zorvi_sounds OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" zorvi_sounds "${zorvi_sounds}")
foreach(sound IN LISTS zorvi_sounds)
  zorvi_asset_output(music/${sound} tools/soundgen.py)
  add_custom_command(
    OUTPUT ${ZORVI_ASSET_DIR}/music/${sound}
    COMMAND ${Python3_EXECUTABLE} ${zorvi_soundgen} ${sound} ${ZORVI_ASSET_DIR}/music/${sound}
    DEPENDS ${zorvi_soundgen}
    COMMENT "Synthesising music/${sound}"
    VERBATIM)
endforeach()

# Everything else under assets/ (layouts, property lists, particle files) goes in unchanged.
file(GLOB_RECURSE zorvi_plain_files CONFIGURE_DEPENDS LIST_DIRECTORIES false RELATIVE ${zorvi_assets_in}
     ${zorvi_assets_in}/*)
list(FILTER zorvi_plain_files EXCLUDE REGEX "^src/")
list(FILTER zorvi_plain_files EXCLUDE REGEX "(^|/)\\.")
list(REMOVE_ITEM zorvi_plain_files README.md)
foreach(file IN LISTS zorvi_plain_files)
  zorvi_asset_output(${file} assets/${file})
  add_custom_command(
    OUTPUT ${ZORVI_ASSET_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${zorvi_assets_in}/${file} ${ZORVI_ASSET_DIR}/${file}
    DEPENDS ${zorvi_assets_in}/${file}
    COMMENT "Copying ${file}"
    VERBATIM)
endforeach()

add_custom_target(assets ALL DEPENDS ${zorvi_asset_outputs})

# The committed SVG sources must be what tools/artgen draws today.
add_test(NAME assets_sources_current COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/artgen --check)
