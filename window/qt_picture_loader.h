#pragma once

#include "platform.h"

namespace window {

// Reads other pictures through Qt's image readers, blended over a background.
class QtPictureLoader : public editor::PictureLoader {
  public:
    explicit QtPictureLoader(editor::Colour background = 0xFFFFFF) : background_(background) {}
    std::optional<editor::Picture> load(const std::filesystem::path& path) override;

  private:
    editor::Colour background_;
};

} // namespace window
