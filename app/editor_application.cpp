#include "editor_application.h"

namespace aniframe {

EditorApplication::EditorApplication() : form_({window_, clock_, folders_, pictures_}) {
    window_.bind(form_);
}

void EditorApplication::start() {
    form_.Form_Load();
    window_.showCentred();
}

} // namespace aniframe
