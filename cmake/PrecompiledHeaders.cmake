# Precompiled headers for the libraries whose files mostly read Qt's headers: each library reads
# those headers once, precompiled, and every one of its C++ files starts from them. Off unless
# asked for: scripts/fuzz.sh turns them on for its clang build when no compiler cache is at hand.
# (GCC's precompiled headers, with debug information, are loaded whole by every file, which costs
# the many small files more than it saves the large ones.)
option(QUILLMERE_PRECOMPILED_HEADERS "Precompile Qt's headers for the Qt-heavy libraries" OFF)

if(QUILLMERE_PRECOMPILED_HEADERS)
  foreach(target IN ITEMS quillmere_toolkit quillmere_data quillmere_windows quillmere_library quillmere_library_tool)
    target_precompile_headers(${target} PRIVATE
        <QApplication> <QByteArray> <QImage> <QObject> <QPainter> <QScreen> <QString> <QTimer>
        <QWidget> <functional> <memory> <optional> <string> <vector>)
  endforeach()
endif()
