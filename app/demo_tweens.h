#pragma once
// The tween gallery of the demo: the gallery scene (assets/scenes/tween_gallery.json), a row of
// objects each playing one animation type from its scene data, told as transcript lines of what
// each object's property is at a few moments, with a snapshot at each.
#include <filesystem>
#include <functional>
#include <string>

namespace hallpass::app {

int RunTweenGallery(const std::filesystem::path& outDir, const std::function<void(const std::string&)>& line);

}  // namespace hallpass::app
