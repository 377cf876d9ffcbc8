#include "editor_application.h"

namespace aniframe {

EditorApplication::EditorApplication()
    : form_({window_, clock_, folders_, pictures_, formats::systemFrames(), folderWatch_,
             editor::systemNewFolders(), desktopCursors_}) {
    window_.bind(form_);
    followFolders();
}

void EditorApplication::start() {
    form_.Form_Load();
    window_.showCentred();
}

// The event loop wakes when the folder shown changes on disk, and the form
// shows it again.
void EditorApplication::followFolders() {
    if (folderWatch_.descriptor() < 0)
        return;
    folderEvents_ =
        std::make_unique<QSocketNotifier>(folderWatch_.descriptor(), QSocketNotifier::Read);
    QObject::connect(folderEvents_.get(), &QSocketNotifier::activated, [this] {
        if (folderWatch_.takeChanges())
            form_.folderContentsChanged();
    });
}

} // namespace aniframe
