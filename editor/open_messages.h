#pragma once

#include "error.h"
#include "text.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace editor {

// What the user is told when an animation cannot be opened, or was opened
// with something changed. Each refusal ends by saying that nothing was opened.
Text unreadableAnimationMessage(const std::filesystem::path& path, const formats::Error& error);
Text malformedAnimationMessage(const std::filesystem::path& path, const formats::Error& error);
Text tooManyFramesMessage(const std::filesystem::path& path, std::size_t frames, std::size_t listed,
                          std::size_t limit);
Text tooManyStepsMessage(const std::filesystem::path& path, std::size_t steps, std::size_t limit);
Text frameFolderMessage(const formats::Error& error);
Text shortenedDelaysMessage(std::size_t steps, std::uint32_t limit);

} // namespace editor
