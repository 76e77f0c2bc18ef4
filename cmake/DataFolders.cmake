# Copies the folders the program reads at run time (templates, the Arduino
# runtime, block pictures, help pages) beside the built executables.
set(MENULOOM_DATA_FOLDERS Templates Libraries Modules help)

set(_data_files)
foreach(folder IN LISTS MENULOOM_DATA_FOLDERS)
    file(GLOB_RECURSE _files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*")
    list(APPEND _data_files ${_files})
endforeach()
# The palette's fallback icon sits beside the program itself.
set(MENULOOM_DATA_FILES resources/plugin.png)
foreach(file IN LISTS MENULOOM_DATA_FILES)
    list(APPEND _data_files ${CMAKE_SOURCE_DIR}/${file})
endforeach()

set(_stamp ${CMAKE_BINARY_DIR}/data-folders.stamp)
set(_copy_commands)
foreach(folder IN LISTS MENULOOM_DATA_FOLDERS)
    list(APPEND _copy_commands
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder}
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/${folder}
                ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/${folder})
endforeach()
foreach(file IN LISTS MENULOOM_DATA_FILES)
    list(APPEND _copy_commands
        COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${file} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/)
endforeach()
add_custom_command(OUTPUT ${_stamp}
    ${_copy_commands}
    COMMAND ${CMAKE_COMMAND} -E touch ${_stamp}
    DEPENDS ${_data_files}
    COMMENT "Copying data folders beside the executables")
add_custom_target(menuloom_data DEPENDS ${_stamp})

# Every executable target calls this so its data folders are always current.
function(menuloom_executable target)
    add_dependencies(${target} menuloom_data)
endfunction()
