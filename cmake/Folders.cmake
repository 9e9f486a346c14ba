# One library for the rules of each folder of src/, and one for the windows in its ui/.

# A precompiled header serves only files that are compiled with the same definitions as it was. So there are three
# levels (rules, windows, tests), and the definitions by which Qt announces its modules are left out.
foreach(module Core Gui Widgets Network PrintSupport WebEngineCore WebEngineWidgets WebChannel Pdf PdfWidgets Test
        Qml QmlModels QmlIntegration Quick QuickWidgets OpenGL Positioning Core5Compat)
    if(TARGET Qt6::${module})
        set_target_properties(Qt6::${module} PROPERTIES INTERFACE_COMPILE_DEFINITIONS "")
    endif()
endforeach()

function(pekova_precompile level)
    add_library(precompiled_${level} OBJECT ${CMAKE_SOURCE_DIR}/cmake/Precompiled.cpp)
    target_link_libraries(precompiled_${level} PRIVATE Qt6::Core)
    target_precompile_headers(precompiled_${level} PRIVATE ${ARGN})
endfunction()

set(rules_headers <algorithm> <array> <cmath> <functional> <map> <memory> <numeric> <optional> <set> <span>
    <unordered_map> <variant> <vector> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap> <QObject> <QSet>
    <QString> <QStringList> <QVariant>)
set(windows_headers ${rules_headers} <QApplication> <QBoxLayout> <QCheckBox> <QComboBox> <QDialog> <QGridLayout>
    <QHeaderView> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QPainter> <QPushButton> <QStyledItemDelegate> <QTableView>
    <QTimer> <QWidget>)
pekova_precompile(rules ${rules_headers})
pekova_precompile(windows ${windows_headers})
pekova_precompile(tests ${windows_headers} <QTest> <gtest/gtest.h> <gmock/gmock.h>)
target_link_libraries(precompiled_windows PRIVATE Qt6::Widgets)
target_link_libraries(precompiled_tests PRIVATE Qt6::Widgets Qt6::Test GTest::gmock)

# pekova_sources(<variable> <folder>): the folder's files, those of its sub-folders included.
function(pekova_sources variable folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(${variable} ${files} PARENT_SCOPE)
endfunction()

# moc does not notice by itself that a folder has a new header, so it looks again whenever CMake has run.
function(pekova_moc name)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
endfunction()

# pekova_library(<name> <level> SOURCES ... LINKS ...). A link must name a library that was declared earlier, which
# is what keeps the folders free of cycles.
function(pekova_library name level)
    cmake_parse_arguments(arg "" "" "SOURCES;LINKS" ${ARGN})
    foreach(link IN LISTS arg_LINKS)
        if(NOT TARGET ${link} AND NOT EXISTS ${link})
            message(FATAL_ERROR "${name} may link only what is declared before it, and ${link} is not")
        endif()
    endforeach()
    if(NOT arg_SOURCES MATCHES "\\.cpp")
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_LINKS})
        return()
    endif()
    add_library(${name} STATIC ${arg_SOURCES})
    pekova_moc(${name})
    set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON AUTOGEN_ORIGIN_DEPENDS OFF)
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC Qt6::Core ${arg_LINKS})
    target_precompile_headers(${name} REUSE_FROM precompiled_${level})
endfunction()

# pekova_folder(<name> LINKS ... [UI_LINKS ...]): the libraries <name> and, with UI_LINKS, <name>_ui.
function(pekova_folder name)
    cmake_parse_arguments(arg "" "" "LINKS;UI_LINKS" ${ARGN})
    pekova_sources(rules ${CMAKE_SOURCE_DIR}/src/${name})
    pekova_sources(windows ${CMAKE_SOURCE_DIR}/src/${name}/ui)
    if(windows)
        list(REMOVE_ITEM rules ${windows})
    endif()
    pekova_library(${name} rules SOURCES ${rules} LINKS ${arg_LINKS})
    if(arg_UI_LINKS)
        pekova_library(${name}_ui windows SOURCES ${windows} LINKS ${name} ${arg_UI_LINKS})
    endif()
endfunction()

# pekova_program(<name> <folder> <links>...): an executable in bin/.
function(pekova_program name folder)
    pekova_sources(sources ${folder})
    add_executable(${name} ${sources})
    pekova_moc(${name})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    target_link_libraries(${name} PRIVATE resources ${ARGN})
    target_precompile_headers(${name} REUSE_FROM precompiled_windows)
endfunction()
